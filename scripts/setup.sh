#!/usr/bin/env bash
# Installs the Debian packages that are missing, running apt-get as root
# (directly, or through sudo).
#
#   setup.sh play   what building and playing the game need
#   setup.sh        that, and what the tests, benchmarks and fuzzers need
set -euo pipefail
play_packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev hershey-fonts-data)
# util-linux: setpriv, for the tests that play as a second user.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick strace
               clang-14 libclang-rt-14-dev util-linux dpkg-dev file desktop-file-utils appstream
               man-db weston
               libxtst-dev libxdamage-dev)  # the last two: the window measurements' outside probe
packages=("${play_packages[@]}")
case "${1:-all}" in
  play) ;;
  all) packages+=("${test_packages[@]}") ;;
  *) echo "usage: setup.sh [play]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
