#!/bin/bash
# Processor use of the real window program under Xvfb, as a share of one
# core over MEASURE_S seconds, side by side with the bare SDL reference
# (bench/window/bare_sdl_window.cpp, an SDL2 window with the game's hint
# that wakes every 55 ms, as the game's window waits) at the same time, in
# an X server of its own:
#   - while the title picture waits for a key,
#   - while the instructions screen waits for a key,
#   - while a round waits for keys (level 1, the clock stepping every 2.5 s),
#     before any tone has sounded,
#   - and while the second round waits, after the first has ended with its
#     sounds (wrong letters step its clock to the end).
# Audio runs through SDL's dummy driver. RUNS sessions, each with its own X
# server; one line per figure and run, then min/median/max over the runs.
#
# usage: scripts/measure_cpu.sh [BUILD_DIR] [RUNS]     (default: build/release, 3)
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$HERE/../build/release}" && pwd)
RUNS=${2:-3}
MEASURE_S=10
# shellcheck source=window_session.sh
. "$HERE/window_session.sh"

session_check_tools
session_build_tools
RESULTS="$WORK/results"

# Percent of one core that the game, its X server, the reference and the
# reference's X server used over MEASURE_S seconds; appends
# "screen|what|percent" lines to RESULTS.
measure() {
  local screen=$1 g0 x0 r0 rx0 g1 x1 r1 rx1
  g0=$(session_cpu_ns "$GAME_PID"); x0=$(session_cpu_ns "$XVFB_PID")
  r0=$(session_cpu_ns "$REF_PID"); rx0=$(session_cpu_ns "$REF_XVFB_PID")
  sleep "$MEASURE_S"
  g1=$(session_cpu_ns "$GAME_PID"); x1=$(session_cpu_ns "$XVFB_PID")
  r1=$(session_cpu_ns "$REF_PID"); rx1=$(session_cpu_ns "$REF_XVFB_PID")
  kill -0 "$GAME_PID" 2>/dev/null || session_fail "the program ended during the measurement"
  awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v r=$((r1 - r0)) -v rx=$((rx1 - rx0)) -v s="$MEASURE_S" \
      -v screen="$screen" 'BEGIN {
    printf "%s|program + X server|%.3f\n", screen, 100 * (g + x) / (1e9 * s)
    printf "%s|program alone|%.3f\n", screen, 100 * g / (1e9 * s)
    printf "%s|bare SDL reference + its X server|%.3f\n", screen, 100 * (r + rx) / (1e9 * s)
    printf "%s|bare SDL reference|%.3f\n", screen, 100 * r / (1e9 * s)
  }' | tee -a "$RESULTS" | awk -F'|' -v run="$run" '{ printf "run %d: CPU while %s, %s (%% of one core): %s\n", run, $1, $2, $3 }'
}

for run in $(seq "$RUNS"); do
  session_start_x
  session_start_reference
  session_start  # the game, focused, at its title
  measure "the title waits"
  session_key space
  sleep 2
  measure "the instructions wait"
  session_key space
  sleep 1
  session_to_round
  measure "a round waits for keys"
  session_end_round
  measure "round 2 waits for keys"
  session_quit
  session_stop_x
done

echo "over $RUNS runs, min / median / max (% of one core):"
sort -t'|' -k1,1 -k2,2 -k3,3n "$RESULTS" | awk -F'|' '
  function flush() {
    if (n == 0) return
    printf "CPU while %s, %s: %.3f / %.3f / %.3f\n", key1, key2, v[1], (n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2), v[n]
  }
  { if ($1 != key1 || $2 != key2) { flush(); n = 0; key1 = $1; key2 = $2 } v[++n] = $3 }
  END { flush() }'
