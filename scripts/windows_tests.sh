#!/usr/bin/env bash
# The Windows build's tests under wine (scripts/windows.sh builds and packages
# first): the unit tests, the replay against the build machine's, the zip,
# the installer, a read-only medium and the window in Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
((jobs > 4)) && jobs=4
export WINEPREFIX="$PWD/build/windows/wine" WINEDEBUG=-all
# A first prefix is made once (about 10 s), before the tests start wine at once.
[ -f "$WINEPREFIX/system.reg" ] || /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
ctest --preset windows -j "$jobs" --no-tests=error
