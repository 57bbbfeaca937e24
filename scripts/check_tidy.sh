#!/usr/bin/env bash
# Runs clang-tidy-14 with the checks of .clang-tidy over the project's own
# sources (the programs, the floors and the tools; not the tests, the
# benchmarks or generated code) and every header of the project's own (the
# tests' too), in parallel, from a built build folder's compile database:
# the unity files that hold the sources, as the build compiles them, and a
# file for each header no checked source of its name reads
# (scripts/tidy_database.py), so that each batch's headers are read once.
# Fails on any finding.
#
#   scripts/check_tidy.sh [BUILD_DIR]     (default build/release, configured and built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
[ -f "$build/compile_commands.json" ] || { echo "check_tidy: no $build/compile_commands.json" >&2; exit 2; }
database="$build/tidy-database"
python3 scripts/tidy_database.py . "$build" "$database"
if ! run-clang-tidy-14 -p "$database" -j "$(nproc 2>/dev/null || echo 2)" -quiet \
    >"$build/clang-tidy.log" 2>&1; then
  grep -E '(warning|error):' "$build/clang-tidy.log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2
  echo "check_tidy: findings above (all of clang-tidy's output: $build/clang-tidy.log)" >&2
  exit 1
fi
echo "clang-tidy: no findings"
