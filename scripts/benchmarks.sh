#!/usr/bin/env bash
# Builds the benchmarks (optimised, in build/bench) and prints each figure as
# one line: the display's bulk operations against memcpy (goal: picture
# decoding and the page copy each at most 5 x a memcpy of the same bytes,
# beside the picture stream expanded with no adapter), the rendering of
# the shown page, the pace of key polling, the round loop's passes a second
# on an idle machine and beside a process that loads every processor, the
# time from start to the title, and the real time the replay tool takes for
# a whole game of ten rounds. The window's CPU use and key latency are
# measured by scripts/measure_cpu.sh and scripts/measure_latency.sh.
#
#   scripts/benchmarks.sh [--verbose]     (--verbose: Google Benchmark's tables too)
set -euo pipefail
cd "$(dirname "$0")/.."
verbose=0
[ "${1:-}" = --verbose ] && verbose=1

build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSYN_BUILD_BENCHMARKS=ON -DSYN_BUILD_TESTS=OFF \
  -DSYN_BUILD_SDL=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target synonyms_bench synonyms-replay gamedata \
  >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }

bench() {  # filter, then a prefix for its line
  local filter=$1 prefix=${2:-} line table=/dev/null
  ((verbose)) && table=/dev/stderr
  "$build/synonyms_bench" --benchmark_filter="$filter" 2>"$table" | while IFS= read -r line; do
    printf '%s%s\n' "$prefix" "$line"
  done
}

echo "# $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
bench 'BM_DecodePicture|BM_ExpandRuns|BM_ColumnsToRows|BM_CopyWorkPage|BM_RenderShownPage|BM_KeyPressedPacing|BM_StartToTitle'
bench 'BM_RoundLoopPassRate' 'idle machine: '

load_count=$(nproc 2>/dev/null || echo 2)
bench/load_machine.sh 120 "$load_count" &
load_pid=$!
trap 'kill "$load_pid" 2>/dev/null; wait "$load_pid" 2>/dev/null' EXIT
sleep 1
bench 'BM_RoundLoopPassRate' "beside a process with $load_count busy loops (bench/load_machine.sh): "
kill "$load_pid" 2>/dev/null
wait "$load_pid" 2>/dev/null || true
trap - EXIT

# The replay tool as a whole process, in a private copy of the game folder.
work=$(mktemp -d "${TMPDIR:-/tmp}/syn-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
printf 'wait 500\nclose\n' >"$work/title.replay"
median_ms() {  # runs, script; prints the median wall time in ms
  local runs=$1 script=$2 times=() start end
  for _ in $(seq "$runs"); do
    rm -rf "$work/game"
    mkdir -p "$work/game"
    cp "$build"/game/{SYN_N_R.LET,Help.Pic,Work3.Pic,Zag.Pic,Zast.Pic} "$work/game/"
    start=$(date +%s%N)
    "$build/synonyms-replay" --dir "$work/game" --shots "$work/shots" "$script" >"$work/out.txt" 2>&1 ||
      { echo "synonyms-replay failed on $script:"; cat "$work/out.txt"; exit 1; } >&2
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.1f", t[int((NR + 1) / 2)] / 1000 }'
}
echo "replay tool, whole scripted game of ten rounds (bench/ten_rounds.replay): median $(median_ms 9 bench/ten_rounds.replay) ms of 9 runs"
echo "replay tool, process start to the title and out again: median $(median_ms 9 "$work/title.replay") ms of 9 runs"
