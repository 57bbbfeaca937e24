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
# "b" ends a round at once. Each key is typed once the window shows the page
# the headless replay of the same keys shows at that point (window_pages.sh);
# for the screens after a game, "b" is typed until the results table shows
# (which ignores it). Exit 77 (skipped) without Xvfb, xdotool, ImageMagick
# or the programs.
set -uo pipefail

build=$(cd "${1:?usage: sigterm_ways_out.sh BUILD_DIR SCREEN}" && pwd)
screen=${2:?usage: sigterm_ways_out.sh BUILD_DIR SCREEN}
results=STAT_SYN.dat

for tool in Xvfb xdotool import convert compare identify; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
for program in synonyms synonyms-replay; do
  [ -x "$build/$program" ] || { echo "SKIP: $build/$program is not built"; exit 77; }
done
for f in Help.Pic Work3.Pic Zag.Pic Zast.Pic; do
  [ -f "$build/game/$f" ] || { echo "SKIP: no $build/game/$f"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/syn-sigterm.XXXXXX")
WORK=$work GAME_PID="" XVFB_PID="" WID="" STEP_TIMEOUT_S=${SYN_WINDOW_STEP_TIMEOUT_S:-20}
cleanup() {
  [ -n "$GAME_PID" ] && kill -KILL "$GAME_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL ($screen): $*"; [ -s "$work/game.err" ] && cat "$work/game.err"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/x_server.sh
. "$here/../../scripts/x_server.sh"
# shellcheck source=../window/window_pages.sh
. "$here/../window/window_pages.sh"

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

# The pages to wait for, from the headless replay of the keys typed below
# (ten rounds of "b" at six seconds each, then the screens after the game).
mkdir -p "$work/ref" "$work/replay"
cp "$game"/{SYN_N_R.LET,Help.Pic,Work3.Pic,Zag.Pic,Zast.Pic} "$work/replay/"
{
  printf '%s\n' "wait 2000" "key Space" "wait 1000" "shot instructions" "key Space" "wait 1000" \
    "shot name_empty" "type Anna" "wait 1000" "shot name" "key Enter" "wait 1000" "shot level_empty" \
    "key 3" "wait 1000" "shot level" "key Enter" "wait 2000" "shot round"
  case "$screen" in
    round_f1) printf '%s\n' "key F1" "wait 1000" "shot round_f1" ;;
    round_f2) printf '%s\n' "key F2" "wait 1000" "shot round_f2" ;;
    round_end_pause) printf '%s\n' "key b" "wait 1500" "shot round_end_pause" ;;
    results_table | play_again | closing_box)
      for _ in 1 2 3 4 5 6 7 8 9 10; do printf '%s\n' "key b" "wait 6000"; done
      printf '%s\n' "wait 4000" "shot results_table" "key Enter" "wait 1000" "shot play_again" \
        "key Down" "key Enter" "wait 1000" "shot closing_box" ;;
  esac
  echo close
} >"$work/keys.replay"
"$build/synonyms-replay" --dir "$work/replay" --shots "$work/ref" "$work/keys.replay" >"$work/replay.out" 2>&1 ||
  fail "the headless replay failed: $(cat "$work/replay.out")"

start_xvfb 1600x1200x24 || { echo "SKIP: Xvfb did not start: $(cat "$work/xvfb.err")"; exit 77; }
start_game_window "$game" XDG_CONFIG_HOME="$work/config" "$build/synonyms" ||
  fail "the game window did not appear"

# What may differ from the replay: on the board the clock's bar and the
# score (real time against the replay's), in the table the total.
PAUSE_MASKS=("0,0 639,283" "0,317 639,349")  # the meaning box is compared
TABLE_MASKS=("0,0 639,235" "0,258 639,349")  # the line asking for Enter is compared

to_title() { wait_for_title; sleep 1; }  # the other pictures load while the title shows
to_instructions() { to_title; press space; expect_page instructions; }
to_name() { to_instructions; press space; expect_page name_empty; }
to_level() { to_name; xdotool type --delay 100 Anna; expect_page name; press Return; expect_page level_empty; }
to_round() { to_level; press 3; expect_page level; press Return; expect_page round "${ROUND_MASKS[@]}"; }
to_results_table() {
  to_round
  local deadline=$((SECONDS + 180))
  # A round takes about five seconds: the screen is looked at every two.
  until page_shows results_table "${TABLE_MASKS[@]}"; do
    [ $SECONDS -lt $deadline ] || fail "the results table did not appear"
    kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended during the game"
    for _ in 1 2 3 4; do xdotool key b; sleep 0.5; done
  done
  echo "ok: results_table"
}

# row1: whether row 1 is in use when the signal comes; game_over: whether a
# game has been ranked into the table.
row1=yes game_over=no
case "$screen" in
  title) to_title; row1=no ;;
  instructions) to_instructions; row1=no ;;
  name) to_name; row1=no ;;
  level) to_level; row1=no ;;
  round) to_round ;;
  round_f1) to_round; press F1; expect_page round_f1 ;;
  round_f2) to_round; press F2; expect_page round_f2 ;;
  round_end_pause) to_round; xdotool key b; expect_page round_end_pause "${PAUSE_MASKS[@]}" ;;
  results_table) to_results_table; game_over=yes ;;
  play_again) to_results_table; press Return; expect_page play_again; game_over=yes ;;
  closing_box) to_results_table; press Return; expect_page play_again; press Down; press Return
               expect_page closing_box; game_over=yes ;;
  *) echo "unknown screen $screen"; exit 2 ;;
esac

kill -TERM "$GAME_PID" 2>/dev/null || fail "the program had ended before the signal"
status=0
for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the program did not end within 10 s of SIGTERM"
wait "$GAME_PID" || status=$?
GAME_PID=""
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
extra=$(cd "$game" && ls -A | grep -vxE 'SYN_N_R.LET|Help.Pic|Work3.Pic|Zag.Pic|Zast.Pic|STAT_SYN.dat|LEARN_SYN.txt(.lock)?')
[ -z "$extra" ] || fail "files appeared in the game folder: $extra"
echo "PASS ($screen): exit 0, results file $([ "$row1" = yes ] && echo written || echo untouched)"
