#!/bin/bash
# Time from a key's arrival in the real window program to the presentation
# of the frame that shows its effect, under Xvfb. The program logs both
# times itself (SYN_LATENCY_LOG); xdotool types letters and Backspaces at
# the name entry, where every key changes the picture. One figure a line.
#
# usage: scripts/measure_latency.sh [BUILD_DIR] [KEYS]   (default: build/release, 96)
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$HERE/../build/release}" && pwd)
KEYS=${2:-96}
WORK="$BUILD/measure-latency"
KEY_GAP_S=0.12  # well above the 60-a-second frame limit
# shellcheck source=window_session.sh
. "$HERE/window_session.sh"

session_check_tools
LOG="$WORK/latency.log"
GAME_ENV="SYN_LATENCY_LOG=$LOG"
session_start
session_to_name_entry
# Only the keys typed from here on are counted (not those of the screens before).
logged_before=$(wc -l <"$LOG" 2>/dev/null || echo 0)
# Sixteen letters fill the field all but one (the 17th would end the entry);
# Backspaces empty it again.
letters=abcdefghijklmnop
sent=0
while [ $sent -lt "$KEYS" ]; do
  for ((i = 0; i < 16 && sent < KEYS; i++, sent++)); do
    session_key "${letters:i:1}"
    sleep "$KEY_GAP_S"
  done
  for ((i = 0; i < 16 && sent < KEYS; i++, sent++)); do
    session_key BackSpace
    sleep "$KEY_GAP_S"
  done
done
sleep 0.5
session_quit

[ -s "$LOG" ] || session_fail "the program logged no key"
tail -n +$((logged_before + 1)) "$LOG" | sort -n -k3 | awk -v sent="$KEYS" '
  { v[NR] = $3 }
  END {
    n = NR
    if (n == 0) exit 1
    mid = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    p95 = v[int(0.95 * n + 0.999999)]
    printf "key-to-frame latency, median (ms): %.2f\n", mid / 1000
    printf "key-to-frame latency, 95th percentile (ms): %.2f\n", p95 / 1000
    printf "key-to-frame latency, worst (ms): %.2f\n", v[n] / 1000
    printf "keys measured: %d of %d sent\n", n, sent
  }'
