#!/usr/bin/env bash
# Checks the floors' includes, builds everything and runs every test: the page for browsers (whose tests
# run in the optimised build's suite), the optimised build, then the whole
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer (the window
# program and its tests under Xvfb included), then each fuzzer for a short
# bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
python3 scripts/check_layers.py  # every include runs down through the floors
jobs=$(nproc 2>/dev/null || echo 2)
scripts/web.sh --build-only
cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs" --no-tests=error
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs" --no-tests=error
if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh --seconds 20
fi
echo "All tests passed."
