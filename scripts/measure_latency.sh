#!/bin/bash
# Time from a key to the presented frame that shows its effect, in the real
# window program under Xvfb, measured two ways in the same session:
#   - from outside: bench/window/key_to_damage.cpp injects each key into the
#     X server (XTEST) and times it to the window's first damage (XDAMAGE);
#   - from the program's own log (SYN_LATENCY_LOG, frontends/sdl/latency_log.h):
#     the key's arrival from the window system to the end of the presentation
#     of the first frame after the game took it.
# First at the name entry (letters and Backspaces, each of which redraws the
# field), then in rounds at level 1 (letters that are echoed in the board's
# corner, 19 a round, then a pause for the round's end). One figure a line.
#
# usage: scripts/measure_latency.sh [BUILD_DIR] [KEYS]   (default: build/release, 96)
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:-$HERE/../build/release}" && pwd)
KEYS=${2:-96}
KEY_GAP_MS=120  # well above the 60-a-second frame limit
ROUND_KEYS=19   # letters a round takes; its clock runs out at the 20th step
# shellcheck source=window_session.sh
. "$HERE/window_session.sh"

session_check_tools
session_build_tools
LOG="$WORK/latency.log"
GAME_ENV="SYN_LATENCY_LOG=$LOG"

# Median, 95th percentile and worst of the numbers (microseconds) on stdin.
summarise() {
  sort -n | awk -v what="$1" -v sent="$2" '
    { v[++n] = $1 }
    END {
      if (n == 0) { printf "%s: nothing measured\n", what; exit }
      mid = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
      p95 = v[int(0.95 * n + 0.999999)]
      printf "%s, median / 95th percentile / worst (ms): %.2f / %.2f / %.2f (%d of %d keys)\n",
        what, mid / 1000, p95 / 1000, v[n] / 1000, n, sent
    }'
}

logged() { wc -l <"$LOG" 2>/dev/null || echo 0; }

# Injects the keysyms given; the outside figures go to $WORK/$1.probe and the
# program's log lines for these keys to $WORK/$1.log.
probe() {
  local name=$1 before
  shift
  before=$(logged)
  "$WORK/tools/key_to_damage" "$WID" "$KEY_GAP_MS" "$@" >>"$WORK/$name.probe" ||
    session_fail "the key probe failed"
  sleep 0.3
  tail -n +$((before + 1)) "$LOG" | cut -d' ' -f3 >>"$WORK/$name.log"
}

session_start
session_to_name_entry

# Sixteen letters fill the field all but one (the 17th would end the entry);
# Backspaces empty it again.
keys=()
while [ ${#keys[@]} -lt "$KEYS" ]; do
  for l in a b c d e f g h i j k l m n o p; do keys+=("$l"); done
  for _ in $(seq 16); do keys+=(BackSpace); done
done
probe name "${keys[@]:0:$KEYS}"
for _ in $(seq 16); do session_key BackSpace; done  # an empty field again

session_to_round
sent=0
round_letters=(q x j y z)
while [ $sent -lt "$KEYS" ]; do
  batch=()
  for ((i = 0; i < ROUND_KEYS && sent < KEYS; i++, sent++)); do batch+=("${round_letters[i % 5]}"); done
  probe round "${batch[@]}"
  sleep 9  # the round runs out, its end plays, the next one starts
done
session_quit

grep -v none "$WORK/name.probe" | summarise "name entry, key to damage (outside)" "$KEYS"
summarise "name entry, key to frame (program's log)" "$KEYS" <"$WORK/name.log"
grep -v none "$WORK/round.probe" | summarise "round, key to damage (outside)" "$KEYS"
summarise "round, key to frame (program's log)" "$KEYS" <"$WORK/round.log"
