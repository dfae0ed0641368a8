# Apt helpers for tools/setup.sh (sourced; "$sudo" is empty for root, else "sudo").

package_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# The installed version of a package, or nothing.
installed_version() {
  package_installed "$1" && dpkg-query -W -f='${Version}' "$1"
}

# The version apt would install by default, or nothing.
candidate_version() {
  apt-cache policy "$1" 2>/dev/null | awk '$1 == "Candidate:" && $2 != "(none)" { print $2 }'
}

apt_lists_fresh=""
apt_update() {
  [ -n "$apt_lists_fresh" ] && return 0
  $sudo apt-get update -qq
  apt_lists_fresh=1
}

# apt_install [apt-get options] package...
apt_install() {
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

# install_missing package...: installs those of the packages that are not installed yet,
# saying which; silent when all are there. A caller that needs a foreign architecture
# adds it first.
install_missing() {
  local missing=() package
  for package in "$@"; do
    package_installed "$package" || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  apt_update
  apt_install "${missing[@]}"
}

apt_source_files() {
  ls /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null || true
}

# Adds the release's backports suite to apt's sources, on the mirror that the machine's own
# sources use for the release (deb822 .sources files or one-line .list files), so that no
# mirror is fixed here. Backports are never preferred by default: packages come from there
# only when asked for with -t <codename>-backports.
add_backports_suite() {
  local codename=$1 suite=$1-backports
  local files
  mapfile -t files < <(apt_source_files)
  [ ${#files[@]} -gt 0 ] || return 1
  grep -Eqs "^[^#]*[[:space:]]$suite([[:space:]]|\$)" "${files[@]}" && return 0

  local found uri extra deb822_files one_line_files
  mapfile -t deb822_files < <(printf '%s\n' "${files[@]}" | grep '\.sources$')
  mapfile -t one_line_files < <(printf '%s\n' "${files[@]}" | grep -v '\.sources$')
  found=$(deb822_release_source "$codename" "${deb822_files[@]}")
  if [ -n "$found" ]; then
    IFS=$'\t' read -r uri extra <<<"$found"
    {
      echo "# The release's backports, for the x86 emulator that tools/setup.sh installs with -t $suite."
      echo "Types: deb"
      echo "URIs: $uri"
      echo "Suites: $suite"
      echo "Components: main"
      [ -z "$extra" ] || echo "Signed-By: $extra"
    } | $sudo tee "/etc/apt/sources.list.d/$suite.sources" >/dev/null
    apt_lists_fresh=""
    return 0
  fi
  found=$(one_line_release_source "$codename" "${one_line_files[@]}")
  if [ -n "$found" ]; then
    IFS=$'\t' read -r uri extra <<<"$found"
    {
      echo "# The release's backports, for the x86 emulator that tools/setup.sh installs with -t $suite."
      echo "deb ${extra:+$extra }$uri $suite main"
    } | $sudo tee "/etc/apt/sources.list.d/$suite.list" >/dev/null
    apt_lists_fresh=""
    return 0
  fi
  return 1
}

# Prints "URI<tab>Signed-By" of the first enabled deb822 stanza that serves the release itself.
# An inline key (Signed-By on continuation lines) is not copied; apt's keyrings then apply.
deb822_release_source() {
  local codename=$1; shift
  [ $# -gt 0 ] || return 0
  awk -v codename="$codename" '
    function flush() {
      if (!found && enabled != "no" && (" " types " ") ~ / deb / && (" " suites " ") ~ (" " codename " ") && uris != "") {
        split(uris, list, " "); print list[1] "\t" signed; found = 1
      }
      types = suites = uris = signed = enabled = ""
    }
    FNR == 1 && NR > 1 { flush() }
    /^[[:space:]]*$/ { flush(); next }
    /^#/ || /^[[:space:]]/ { next }
    {
      colon = index($0, ":"); key = tolower(substr($0, 1, colon - 1)); value = substr($0, colon + 1)
      gsub(/[[:space:]]+/, " ", value); gsub(/^ | $/, "", value)
      if (key == "types") types = value
      else if (key == "suites") suites = value
      else if (key == "uris") uris = value
      else if (key == "signed-by") signed = value
      else if (key == "enabled") enabled = tolower(value)
    }
    END { flush() }' "$@"
}

# Prints "URI<tab>[options]" of the first one-line "deb" entry that serves the release itself.
one_line_release_source() {
  local codename=$1; shift
  [ $# -gt 0 ] || return 0
  awk -v codename="$codename" '
    $1 == "deb" {
      i = 2; options = ""
      if ($2 ~ /^\[/) {
        while (i < NF && $i !~ /\]$/) { options = options $i " "; i++ }
        options = options $i; i++
      }
      if ($(i + 1) == codename) { print $i "\t" options; exit }
    }' "$@"
}
