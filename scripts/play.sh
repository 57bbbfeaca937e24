#!/usr/bin/env bash
# Builds the game and starts it in its game folder (build/release/game), which
# holds the word list, the pictures and the results file.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play  # the tests' packages come with ./scripts/test.sh
cmake --preset release -DSYN_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build --preset release
cd build/release/game
exec ../synonyms "$@"
