#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when
# any is missing, and the browser tests' npm packages (tests/web, as
# package-lock.json pins them). Runs apt-get as root (directly, or through sudo).
set -euo pipefail
packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libpng-dev
          hershey-fonts-data xvfb xauth xdotool imagemagick strace clang-14 libclang-rt-14-dev
          util-linux  # setpriv, for the tests that play as a second user
          emscripten node-acorn chromium)  # the web page and its browser tests
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v npm >/dev/null 2>&1 || missing+=(npm)  # a node from elsewhere may bring its own
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# puppeteer-core drives the installed Chromium; it downloads no browser.
web_tests="$(dirname "$0")/../tests/web"
if [ ! -d "$web_tests/node_modules/puppeteer-core" ]; then
  (cd "$web_tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
