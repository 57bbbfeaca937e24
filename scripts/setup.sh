#!/usr/bin/env bash
# Installs the Debian packages that are missing, running apt-get as root
# (directly, or through sudo), the browser tests' npm packages (tests/web)
# and the checkers of the page's JavaScript (frontends/web/check), each as
# its package-lock.json pins them.
#
#   setup.sh play   what building and playing the game need
#   setup.sh web    that, and what building and serving the web page need
#   setup.sh        all of it, and what the tests, benchmarks and fuzzers need
#   setup.sh windows  what the Windows build and its tests under wine need (scripts/windows.sh)
set -euo pipefail
mode="${1:-all}"
play_packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev hershey-fonts-data)
# the web page, its icons (doubled by imagemagick), the editor's QR codes
# (node-qrcode-generator), and the server of scripts/web.sh
web_packages=(emscripten node-acorn node-qrcode-generator node-terser imagemagick python3)
# util-linux: setpriv, for the tests that play as a second user.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick strace
               clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14
               util-linux dpkg-dev file desktop-file-utils appstream
               man-db weston x11-utils
               xfonts-base  # the fonts of the window's message box under Xvfb (SDL draws it with X's own)
               lintian devscripts diffoscope-minimal librsvg2-bin  # the package's checks
               debhelper mmdebstrap        # Debian's build of the release tarball (scripts/debian_package.sh)
               libxtst-dev libxdamage-dev  # the window measurements' outside probe
               chromium firefox-esr        # the browser tests
               zbar-tools)                 # which read the editor's QR code back
# The Windows build: the cross compilers, wine, the installer's maker; the
# window and its message box under wine (Xvfb...) and a read-only medium (fusefat) for its tests.
windows_packages=(cmake make python3 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
                  mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 googletest wine64 nsis zip unzip
                  libpng-dev hershey-fonts-data xvfb xauth xdotool x11-utils imagemagick fusefat dosfstools)
packages=("${play_packages[@]}")
case "$mode" in
  play) ;;
  windows) packages=("${windows_packages[@]}" g++) ;;
  web) packages+=("${web_packages[@]}") ;;
  all) packages+=("${web_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: setup.sh [play|web|windows]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "$mode" = all ]; then
  command -v npm >/dev/null 2>&1 || missing+=(npm)  # a node from elsewhere may bring its own
fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  # Another installer may hold the package manager's lock: wait for it.
  wait_lock=(-o DPkg::Lock::Timeout=900)
  "${as_root[@]}" apt-get "${wait_lock[@]}" update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get "${wait_lock[@]}" install -y -q \
    --no-install-recommends "${missing[@]}"
fi

# puppeteer-core drives the installed Chromium; it downloads no browser.
web_tests="$(dirname "$0")/../tests/web"
if [ "$mode" = all ] && [ ! -d "$web_tests/node_modules/puppeteer-core" ]; then
  (cd "$web_tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
# tsc and eslint, for scripts/check_js.sh.
js_check="$(dirname "$0")/../frontends/web/check"
if [ "$mode" = all ] && { [ ! -x "$js_check/node_modules/.bin/tsc" ] || [ ! -x "$js_check/node_modules/.bin/eslint" ]; }; then
  (cd "$js_check" && npm ci --no-audit --no-fund --loglevel=error)
fi
