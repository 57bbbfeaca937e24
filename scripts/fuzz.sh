#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14 (address and undefined-behaviour
# sanitizers) in build/fuzz and runs each on its corpus for a bounded time.
#
#   scripts/fuzz.sh [--seconds N] [--build-only] [TARGET...]     TARGET: word_list results picture
#
# The committed corpus under fuzz/corpus/TARGET is only read; what a run
# learns goes to build/fuzz/corpus/TARGET, and a crashing input is written to
# build/fuzz/crashes/TARGET (copy it into fuzz/corpus/TARGET to keep it as a
# test case). Exits non-zero when a fuzzer finds a crash.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
build_only=0
targets=()
while (($#)); do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --seconds=*) seconds="${1#*=}"; shift ;;
    --build-only) build_only=1; shift ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
((${#targets[@]})) || targets=(word_list results picture)

build=build/fuzz
# Each input goes through a file, as the game loads it: in memory, where the
# system has a folder there, that costs less than the decoding.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
# Optimised, with line tables only: enough for the sanitizers' backtraces.
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DSYN_BUILD_FUZZERS=ON -DSYN_BUILD_TESTS=OFF -DSYN_BUILD_SDL=OFF -DSYN_BUILD_BENCHMARKS=OFF \
  -DSYN_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]/#/fuzz_}"
((build_only)) && exit 0

# Inputs of the picture target are whole files: a 2,048-byte header first.
declare -A max_len=([word_list]=16384 [results]=1024 [picture]=70000)
declare -A goal=([picture]=10000)  # executions a second
status=0
for t in "${targets[@]}"; do
  work="$build/corpus/$t"
  crashes="$build/crashes/$t"
  mkdir -p "$work" "$crashes"
  echo "== fuzz_$t for ${seconds}s"
  if ! "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len="${max_len[$t]}" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" \
      "$work" "fuzz/corpus/$t" 2>"$build/fuzz_$t.log"; then
    status=1
    tail -n 40 "$build/fuzz_$t.log"
    echo "fuzz_$t found a problem: $(ls "$crashes")"
  else
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$build/fuzz_$t.log" | tr '\n' ' '
    rate=$(grep -E 'DONE' "$build/fuzz_$t.log" | tail -n 1 | sed -n 's/.*exec\/s: \([0-9]*\).*/\1/p')
    echo "exec/s: ${rate:-?}${goal[$t]:+ (goal: at least ${goal[$t]})}"
  fi
done
exit "$status"
