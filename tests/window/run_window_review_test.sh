#!/bin/bash
# The review after a practice game in the real window: runs `synonyms
# --practice` under Xvfb on the browser tests' word list (every answer is
# ä b c d in some order, so typing those four letters wins any round), plays
# the ten rounds with xdotool (ä typed as itself and as Ctrl+A, round by
# round), and waits until the window shows, pixel for pixel, the review the
# headless replay of the same game with --practice shows, then the results
# table and "play again?" of the classic replay, and ends the game with "НЕТ".
# window_pages.sh says how a capture is compared with a replay's page.
#
# What differs between the window and the replay is masked: the word the
# clock-seeded draw gives on the round board (as run_window_test.sh masks
# it), all of the won round's board but its score box, and on the review
# the ten words, answers and meanings the draw gave; the rest of the review
# (its frame, title, points, the found marks' colours, the key line) is
# compared.
#
# usage: run_window_review_test.sh BUILD_DIR        exit 0 pass, 1 fail, 77 skipped
set -u

BUILD=$(cd "${1:?usage: run_window_review_test.sh BUILD_DIR}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
WEB_TESTS="$HERE/../web"
SKIP=77
STEP_TIMEOUT_S=${SYN_WINDOW_STEP_TIMEOUT_S:-20}

for tool in Xvfb xdotool import convert compare identify; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (Debian: xvfb, xdotool, imagemagick)"
    exit $SKIP
  fi
done
for program in synonyms synonyms-replay synonyms-wordlist; do
  if [ ! -x "$BUILD/$program" ]; then
    echo "SKIP: $BUILD/$program is not built"
    exit $SKIP
  fi
done
for file in Help.Pic Work3.Pic Zag.Pic Zast.Pic; do
  if [ ! -f "$BUILD/game/$file" ]; then
    echo "SKIP: the game folder $BUILD/game has no $file"
    exit $SKIP
  fi
done

# The scratch folder lies outside the build tree, which the tests may not write.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/syn-window-review.XXXXXX") || exit 1
mkdir -p "$WORK/ref" "$WORK/practice-ref" "$WORK/game-window" "$WORK/game-replay" "$WORK/practice-replay"

# shellcheck source=test_session.sh
. "$HERE/test_session.sh"

"$BUILD/synonyms-wordlist" build "$WEB_TESTS/fixture_words.txt" "$WORK/game-window/SYN_N_R.LET" \
  >"$WORK/wordlist.out" 2>&1 || fail "the browser tests' word list does not build"
for folder in game-window game-replay practice-replay; do
  cp "$BUILD"/game/*.Pic "$WORK/$folder/"
  [ "$folder" = game-window ] || cp "$WORK/game-window/SYN_N_R.LET" "$WORK/$folder/"
done

# The reference pages: the classic game's (results table, "play again?") and
# the practice game's review, which its replay shows where the classic one
# shows the results table (the script, a classic game's, ends there with the
# practice game still running).
"$BUILD/synonyms-replay" --dir "$WORK/game-replay" --shots "$WORK/ref" "$WEB_TESTS/whole_game.replay" \
  >"$WORK/replay.out" 2>&1 || { cat "$WORK/replay.out"; fail "the replay of whole_game.replay failed"; }
"$BUILD/synonyms-replay" --practice --dir "$WORK/practice-replay" --shots "$WORK/practice-ref" \
  "$WEB_TESTS/whole_game.replay" >"$WORK/practice-replay.out" 2>&1
cp "$WORK/practice-ref/results.png" "$WORK/ref/review.png" ||
  { cat "$WORK/practice-replay.out"; fail "the replay with --practice shows no review"; }

# shellcheck source=../../scripts/x_server.sh
. "$HERE/../../scripts/x_server.sh"
# shellcheck source=window_pages.sh
. "$HERE/window_pages.sh"

# All of the won round's board but its score box ("ВАШ РЕЗУЛЬТАТ - 30 !").
WON_MASKS=("0,0 639,117" "0,156 639,349" "0,118 212,155" "558,118 639,155")
# The review's words, answers and meanings.
REVIEW_MASKS=("190,48 410,264")

# Waits at most `seconds` for the won round's board.
shows_won_round() {
  local deadline=$((SECONDS + $1))
  while [ $SECONDS -lt $deadline ]; do
    page_shows round1_won "${WON_MASKS[@]}" && return 0
    sleep 0.2
  done
  return 1
}

# Wins round `n`: ä as itself in odd rounds, as Ctrl+A in even ones, then b c
# d. A round empties the keyboard buffer a moment after its board shows, so
# the letters are typed again when they did not win it.
win_round() {
  local n=$1 _
  for _ in 1 2 3 4 5; do
    if [ $((n % 2)) -eq 1 ]; then
      xdotool type --delay 100 "äbcd"
    else
      press ctrl+a
      xdotool type --delay 100 "bcd"
    fi
    if shows_won_round 3; then
      echo "ok: round $n won"
      # The result shows for three seconds, then the next board.
      local deadline=$((SECONDS + STEP_TIMEOUT_S))
      while page_shows round1_won "${WON_MASKS[@]}"; do
        [ $SECONDS -lt $deadline ] || fail "round $n never ended"
        sleep 0.2
      done
      sleep 1
      return 0
    fi
    kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended in round $n"
  done
  fail "round $n was not won by its four letters (last capture: $PAGE_DIFF pixels differ)"
}

start_xvfb 1600x1200x24 || fail "Xvfb did not start: $(cat "$WORK/xvfb.err")"
start_game_window "$WORK/game-window" XDG_CONFIG_HOME="$WORK/config" "$BUILD/synonyms" --practice ||
  fail "the game window did not appear"

wait_for_title
sleep 1  # the other pictures load while the title shows
press space
expect_page instructions
press space
sleep 1
xdotool type --delay 150 "Тест"
expect_page name
press Return
sleep 1
press 1
expect_page level
press Return
expect_page round "${ROUND_MASKS[@]}"
for n in 1 2 3 4 5 6 7 8 9 10; do win_round "$n"; done
expect_page review "${REVIEW_MASKS[@]}"
press space
expect_page results
press Return
expect_page play_again
press Down
press Return
wait_for_end "$GAME_PID" || fail "\"НЕТ\" did not end the program"
GAME_PID=""
[ "$ENDED_WITH" -eq 0 ] || fail "the program ended with exit code $ENDED_WITH"
grep -q "	practice	" "$WORK/game-window"/LEARN_*.txt || fail "the window's record holds no practice rounds"
echo "ok: \"НЕТ\" ended the program with exit code 0, the record holding the practice rounds"
end_started_processes
rm -rf "$WORK"
echo "PASS"
exit 0
