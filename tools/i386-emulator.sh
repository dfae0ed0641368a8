# The user-mode x86 emulator that runs Wine's 32-bit programs on machines whose kernel cannot
# run 32-bit x86 code (x86-64 kernels with IA-32 emulation off, arm64). Sourced by
# tools/setup.sh; needs "$sudo" and the helpers of tools/apt.sh.
#
# Debian's qemu-user-static, registered with binfmt_misc for i386 ELF programs. Version 8 or
# later: 7.2 walks its page table over Wine's large address reservations and spends about
# 49 s of CPU on every Wine process start. Where the release's own package is older, it comes
# from the release's backports suite.

emulator_package=qemu-user-static
emulator_min_version=8~
binfmt_dir=/proc/sys/fs/binfmt_misc
binfmt_name=qemu-i386
binfmt_entry=$binfmt_dir/$binfmt_name
# i386 ELF executables and shared objects (ET_EXEC, ET_DYN), as the emulator's own binfmt
# configuration matches them. The kernel decodes the \x escapes.
i386_magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
i386_mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
# A 32-bit program that is there once wine32 is installed: the i386 dynamic loader.
i386_loader=/lib/ld-linux.so.2

runs_i386() {
  "$i386_loader" --version >/dev/null 2>&1
}

emulator_registered() {
  [ -e "$binfmt_entry" ]
}

# Debian's binfmt entry point for i386 when there is one: by its name the emulator knows that
# binfmt_misc preserves argv[0], also on kernels older than 5.12 that do not say so.
emulator_path() {
  local binfmt_entry_point=/usr/libexec/qemu-binfmt/i386-binfmt-P
  if [ -x "$binfmt_entry_point" ]; then echo "$binfmt_entry_point"; return; fi
  command -v qemu-i386-static || command -v qemu-i386 || true
}

# The version line of the emulator that runs i386 programs now: the emulator answers
# QEMU_VERSION in its environment, whichever program it was started for.
running_emulator_version() {
  QEMU_VERSION=1 "$i386_loader" 2>/dev/null | sed -n '1{/^qemu-/p}'
}

emulator_new_enough() {
  local version
  version=$(installed_version "$emulator_package") || return 1
  dpkg --compare-versions "${version#*:}" ge "$emulator_min_version"
}

install_emulator() {
  emulator_new_enough && return 0
  apt_update
  local candidate codename
  candidate=$(candidate_version "$emulator_package")
  if [ -n "$candidate" ] && dpkg --compare-versions "${candidate#*:}" ge "$emulator_min_version"; then
    echo "Installing: $emulator_package"
    apt_install "$emulator_package"
  else
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ -n "$codename" ] || return 1
    add_backports_suite "$codename" || return 1
    apt_update
    echo "Installing: $emulator_package from $codename-backports (the release's own ${candidate:-package} is older than 8)"
    apt_install -t "$codename-backports" "$emulator_package" || return 1
  fi
  emulator_new_enough
}

# True when the registration is enabled, uses the fix-binary flag and runs the installed
# emulator. With F the kernel keeps the binary it opened at registration, so after an upgrade
# the registered emulator is no longer the installed one even though the path is the same.
registration_current() {
  local interpreter
  interpreter=$(emulator_path)
  [ -n "$interpreter" ] && [ -r "$binfmt_entry" ] || return 1
  grep -qx enabled "$binfmt_entry" &&
    grep -qx "interpreter $interpreter" "$binfmt_entry" &&
    grep -q '^flags: .*F' "$binfmt_entry" &&
    [ "$(running_emulator_version)" = "$("$(readlink -f "$interpreter")" --version 2>/dev/null | sed -n 1p)" ]
}

register_emulator() {
  local interpreter
  interpreter=$(emulator_path)
  [ -n "$interpreter" ] || return 1
  if [ ! -e "$binfmt_dir/register" ]; then
    $sudo mount -t binfmt_misc binfmt_misc "$binfmt_dir" || return 1
  fi
  if emulator_registered; then
    echo -1 | $sudo tee "$binfmt_entry" >/dev/null || return 1
  fi
  echo "Registering $interpreter for i386 programs with binfmt_misc"
  # F: the kernel opens the emulator now, so Wine's child processes find it in any mount
  # namespace; P: the program keeps its own argv[0].
  printf ':%s:M::%s:%s:%s:FP' "$binfmt_name" "$i386_magic" "$i386_mask" "$interpreter" |
    $sudo tee "$binfmt_dir/register" >/dev/null
}

fail_without_emulator() {
  cat >&2 <<MESSAGE
tools/setup.sh: $1
Wine runs this project's 32-bit test programs, and this machine cannot run 32-bit x86
programs without a user-mode x86 emulator. To set one up by hand, as root:
  apt-get install $emulator_package     # version 8 or later; on Debian 12 from its backports:
                                        #   apt-get install -t bookworm-backports $emulator_package
  apt-get install wine64                # on x86-64, so that the Wine server runs natively
  mount -t binfmt_misc binfmt_misc $binfmt_dir   # unless mounted already
  printf '%s' ':$binfmt_name:M::$i386_magic:$i386_mask:/usr/bin/qemu-i386-static:FP' > $binfmt_dir/register
In a container, binfmt_misc belongs to the host's kernel: register the emulator on the host.
Then check with: $i386_loader --version
MESSAGE
  exit 1
}

# Installs the emulator (and, on x86-64, wine64, so that the Wine server runs natively, as
# Debian's wineserver prefers the 64-bit one), registers it, and checks that Wine's 32-bit
# loader starts.
set_up_emulator() {
  install_emulator ||
    fail_without_emulator "no $emulator_package of version 8 or later could be installed."
  if [ "$(dpkg --print-architecture)" = amd64 ] && ! package_installed wine64; then
    echo "Installing: wine64"
    apt_update
    apt_install wine64
  fi
  registration_current || register_emulator ||
    fail_without_emulator "registering $(emulator_path) with binfmt_misc failed (is $binfmt_dir writable here?)."
  runs_i386 && wine --version >/dev/null 2>&1 ||
    fail_without_emulator "32-bit programs still do not run with $(emulator_path) registered."
}

remove_emulator_registration() {
  if emulator_registered; then
    echo -1 | $sudo tee "$binfmt_entry" >/dev/null
    echo "Removed the binfmt_misc registration of the x86 emulator ($binfmt_name)"
  fi
  runs_i386 ||
    echo "This machine does not run 32-bit x86 programs without the emulator; the next 'make test' registers it again."
}
