#!/usr/bin/env bash
# SIGTERM to the real program on one of the screens that wait: the window
# program under Xvfb, keys typed with xdotool, then SIGTERM. The program must
# end with exit code 0, leave the results file untouched while row 1 is
# empty (before the results file is read) and write it when row 1 is in use,
# never shorter than it was.
#
#   sigterm_ways_out.sh BUILD_DIR SCREEN
#   SCREEN: title instructions name level round round_f1 round_f2
#           round_end_pause results_table play_again closing_box
#
# The game folder's word list holds ten entries whose answer is "ab", so a
# "b" ends a round at once; for the screens after a game, "b" is typed every
# half second until the game has surely reached its results table (which
# ignores it). Exit 77 (skipped) without Xvfb, xdotool or the window program.
set -uo pipefail

build=$(cd "${1:?usage: sigterm_ways_out.sh BUILD_DIR SCREEN}" && pwd)
screen=${2:?usage: sigterm_ways_out.sh BUILD_DIR SCREEN}
results=STAT_SYN.dat

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -x "$build/synonyms" ] || { echo "SKIP: $build/synonyms is not built"; exit 77; }
for f in Help.Pic Work3.Pic Zag.Pic Zast.Pic; do
  [ -f "$build/game/$f" ] || { echo "SKIP: no $build/game/$f"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/syn-sigterm.XXXXXX")
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL ($screen): $*"; [ -s "$work/game.err" ] && cat "$work/game.err"; exit 1; }

game="$work/game"
mkdir -p "$game"
cp "$build"/game/{Help.Pic,Work3.Pic,Zag.Pic,Zast.Pic} "$game/"
{
  printf '200\r\n10\r\n'
  for _ in 1 2 3 4 5 6 7 8 9 10; do printf 'Wort*ab*Bedeutung\r\n'; done
} >"$game/SYN_N_R.LET"
# shellcheck source=old_table.sh
. "$(dirname "$0")/old_table.sh"
old_table >"$game/$results"
cp "$game/$results" "$work/old.dat"
old_inode=$(stat -c %i "$game/$results")

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "SKIP: Xvfb did not start: $(cat "$work/xvfb.err")"; exit 77; }
export DISPLAY=":$(head -n1 "$work/display")"

(cd "$game" && exec env SDL_AUDIODRIVER=dummy "$build/synonyms") >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" 2>/dev/null | head -n1)
[ -n "$wid" ] || fail "the game window did not appear"
xdotool windowfocus "$wid" 2>/dev/null
sleep 1.5  # the title is up and the pictures are loaded

press() { xdotool key --clearmodifiers "$@"; sleep "${pause:-1}"; }
to_instructions() { press space; }
to_name() { to_instructions; press space; }
to_level() { to_name; xdotool type --delay 100 Anna; press Return; }
to_round() { to_level; press 3; pause=2 press Return; }
to_results_table() {
  to_round
  for _ in $(seq 140); do xdotool key b; sleep 0.5; done
}

# row1: whether row 1 is in use when the signal comes; game_over: whether a
# game has been ranked into the table.
row1=yes game_over=no
case "$screen" in
  title) row1=no ;;
  instructions) to_instructions; row1=no ;;
  name) to_name; row1=no ;;
  level) to_level; row1=no ;;
  round) to_round ;;
  round_f1) to_round; press F1 ;;
  round_f2) to_round; press F2 ;;
  round_end_pause) to_round; xdotool key b; sleep 2 ;;
  results_table) to_results_table; game_over=yes ;;
  play_again) to_results_table; press Return; game_over=yes ;;
  closing_box) to_results_table; press Return; xdotool key Down; xdotool key Return; sleep 1; game_over=yes ;;
  *) echo "unknown screen $screen"; exit 2 ;;
esac

kill -TERM "$game_pid" 2>/dev/null || fail "the program had ended before the signal"
status=0
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the program did not end within 10 s of SIGTERM"
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "exit code $status"

new_inode=$(stat -c %i "$game/$results")
if [ "$row1" = no ]; then
  cmp -s "$game/$results" "$work/old.dat" && [ "$new_inode" = "$old_inode" ] ||
    fail "the results file changed although row 1 was empty"
else
  # The old table pads its names with EEh, a save with zeros: saved means changed.
  ! cmp -s "$game/$results" "$work/old.dat" || fail "the results file was not saved"
  [ "$new_inode" = "$old_inode" ] || fail "the results file was replaced, not updated in place"
  [ "$(stat -c %s "$game/$results")" -eq "$(stat -c %s "$work/old.dat")" ] || fail "the results file changed its length"
  [ "$(tail -c 21 "$game/$results")" = "bytes after the table" ] || fail "the bytes after the table were lost"
  for name in Boris Vera Galina; do grep -aq "$name" "$game/$results" || fail "$name is missing from the saved table"; done
  if [ "$game_over" = yes ]; then
    grep -aq Anna "$game/$results" || fail "the game's total is missing from the saved table"
  fi
fi
extra=$(cd "$game" && ls -A | grep -vxE 'SYN_N_R.LET|Help.Pic|Work3.Pic|Zag.Pic|Zast.Pic|STAT_SYN.dat')
[ -z "$extra" ] || fail "files appeared in the game folder: $extra"
echo "PASS ($screen): exit 0, results file $([ "$row1" = yes ] && echo written || echo untouched)"
