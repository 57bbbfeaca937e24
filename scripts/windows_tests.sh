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
# Rarely, a test's wine process ends at once, before the test's
# first line, with no output (seen once in a clean clone's CI run, never again
# in ten runs, under load or not): a test that fails is run once more, and
# fails the suite if it fails again.
ctest --preset windows -j "$jobs" --no-tests=error --repeat until-pass:2
