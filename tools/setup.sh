#!/usr/bin/env bash
# Installs what building and testing need on a fresh Debian machine: the i386 architecture,
# Wine, the mingw-w64 cross compiler, GoogleTest's sources, CMake, Ninja, zip and unzip.
# Idempotent, and silent when everything is present.
#
# Wine runs the 32-bit test programs as 32-bit x86 Linux processes. Where the kernel cannot
# run those (x86-64 kernels with IA-32 emulation off, arm64), the script also installs a
# user-mode x86 emulator and registers it for i386 programs with binfmt_misc
# (tools/i386-emulator.sh).
#
#   tools/setup.sh                    set up; the emulator only where 32-bit programs fail
#   tools/setup.sh --force-emulator   set up the emulated path even where they run natively
#   tools/setup.sh --remove-emulator  remove the emulator's registration again
set -euo pipefail
here=$(dirname "$0")

mode=auto
case "${1:-}" in
  "") ;;
  --force-emulator) mode=force ;;
  --remove-emulator) mode=remove ;;
  *) echo "usage: $0 [--force-emulator | --remove-emulator]" >&2; exit 2 ;;
esac

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
source "$here/apt.sh"
source "$here/i386-emulator.sh"

if [ "$mode" = remove ]; then
  remove_emulator_registration
  exit 0
fi

# zip and unzip pack and check the release (tools/dist.sh, tests/check_dist.sh).
packages=(cmake ninja-build g++-mingw-w64-i686-posix googletest wine wine32:i386 binutils-mingw-w64-i686 zip unzip)
dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
install_missing "${packages[@]}"

# binfmt_misc is consulted before the kernel's own ELF loader, so a registration of the
# emulator takes over i386 programs even on a machine that runs them natively.
if [ "$mode" = force ]; then
  set_up_emulator
  echo "i386 programs now run under $(running_emulator_version); 'tools/setup.sh --remove-emulator' undoes that."
elif ! runs_i386; then
  echo "This machine does not run 32-bit x86 programs: setting up the x86 emulator for Wine"
  set_up_emulator
elif emulator_registered && ! registration_current; then
  # Registered earlier, but not with the installed emulator (an upgrade, say): register again.
  set_up_emulator
fi
