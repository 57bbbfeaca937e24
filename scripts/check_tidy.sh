#!/usr/bin/env bash
# Runs clang-tidy-14 with the checks of .clang-tidy over the project's own
# sources (the programs, the floors and the tools; not the tests, the
# benchmarks or generated code), in parallel, each source on its own with the
# flags of its unity file in a build folder's compile database
# (scripts/tidy_database.py). Fails on any finding.
#
#   scripts/check_tidy.sh [BUILD_DIR]     (default build/release, configured and built)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build/release}
[ -f "$build/compile_commands.json" ] || { echo "check_tidy: no $build/compile_commands.json" >&2; exit 2; }
database="$build/tidy-database"
python3 scripts/tidy_database.py "$build" "$database"
# Matches each source's absolute path in the compile database.
own="^$root/(?!(build|tests|bench|fuzz)/).*\\.cpp\$"
if ! run-clang-tidy-14 -p "$database" -j "$(nproc 2>/dev/null || echo 2)" -quiet "$own" \
    >"$build/clang-tidy.log" 2>&1; then
  grep -E '(warning|error):' "$build/clang-tidy.log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2
  echo "check_tidy: findings above (all of clang-tidy's output: $build/clang-tidy.log)" >&2
  exit 1
fi
echo "clang-tidy: no findings"
