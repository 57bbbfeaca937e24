#!/bin/bash
# Processor use of the real window program under Xvfb, as a share of one
# core over 10 s, the X server's share counted too:
#   - while a screen waits for a key (the instructions screen),
#   - while a round waits for keys (level 1, the clock stepping every 2.5 s).
# Audio runs through SDL's dummy driver. One figure a line.
#
# usage: scripts/measure_cpu.sh [BUILD_DIR]     (default: build/release)
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$HERE/../build/release}" && pwd)
WORK="$BUILD/measure-cpu"
MEASURE_S=10
# shellcheck source=window_session.sh
. "$HERE/window_session.sh"

session_check_tools

# Percent of one core that processes $1 and $2 used over MEASURE_S seconds.
measure() {
  local g0 x0 g1 x1
  g0=$(session_cpu_ns "$GAME_PID"); x0=$(session_cpu_ns "$XVFB_PID")
  sleep "$MEASURE_S"
  g1=$(session_cpu_ns "$GAME_PID"); x1=$(session_cpu_ns "$XVFB_PID")
  kill -0 "$GAME_PID" 2>/dev/null || session_fail "the program ended during the measurement"
  awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v s="$MEASURE_S" -v what="$1" 'BEGIN {
    printf "CPU while %s, program + X server (%% of one core): %.2f\n", what, 100 * (g + x) / (1e9 * s)
    printf "CPU while %s, program alone (%% of one core): %.2f\n", what, 100 * g / (1e9 * s)
  }'
}

session_start
session_key space  # the title
sleep 2
measure "a screen waits"

session_key space  # the instructions
sleep 1
xdotool type --delay 100 "cpu"
session_key Return
sleep 1
session_key 1 Return  # level 1: the longest steps of the round clock
sleep 2
measure "a round waits for keys"
session_quit
