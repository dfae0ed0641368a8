#!/usr/bin/env bash
# Installs what the clang build and the static analysis need on top of tools/setup.sh:
# Debian's clang (which targets i686-w64-mingw32 with the mingw-w64 headers and libstdc++
# that setup.sh installs) and clang-tidy. Idempotent, and silent when both are present.
set -euo pipefail
here=$(dirname "$0")

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
source "$here/apt.sh"

install_missing clang clang-tidy
