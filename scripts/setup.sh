#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when
# any is missing. Runs apt-get as root (directly, or through sudo).
set -euo pipefail
packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libpng-dev
          hershey-fonts-data xvfb xauth xdotool imagemagick strace clang-14 libclang-rt-14-dev
          libxtst-dev libxdamage-dev)  # the last two: the window measurements' outside probe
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
