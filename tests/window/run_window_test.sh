#!/bin/bash
# End-to-end test of the real window: runs `synonyms` under Xvfb in a copy of
# the game folder, types through the title, the instructions, a name and a
# level with xdotool, and after each step waits until the window, captured
# with ImageMagick's import and scaled back to 640 x 350, shows exactly the
# page the headless replay of walkthrough.replay shows at that step.
#
# How the capture is scaled back: the window shows the page through a whole-
# number nearest-neighbour stage (at least 2x in each direction once the
# window is 640 x 480 or larger) and then a linear stage. The window pixel
# nearest to the centre of each page pixel is therefore a pure copy of it,
# never a blend with its neighbours, and ImageMagick's -sample picks exactly
# that pixel. So the comparison is pixel-exact, with no tolerance.
#
# What differs between the two runs is masked: the round board shows a word
# drawn from the clock-seeded random sequence (the window runs on the real
# time of day, the replay on 12:00:00), so the word, the row of circles and
# the round's maximum score are left out of the last comparison, and so is
# the clock bar, whose first step (2.5 s into a level-1 round) a slow machine
# may capture; everything else on the board (picture, texts, letter bar) is
# compared.
#
# usage: run_window_test.sh BUILD_DIR        exit 0 pass, 1 fail, 77 skipped
set -u

BUILD=$(cd "${1:?usage: run_window_test.sh BUILD_DIR}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
SKIP=77
STEP_TIMEOUT_S=${SYN_WINDOW_STEP_TIMEOUT_S:-20}

for tool in Xvfb xdotool import convert compare identify; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (Debian: xvfb, xdotool, imagemagick)"
    exit $SKIP
  fi
done
for program in synonyms synonyms-replay; do
  if [ ! -x "$BUILD/$program" ]; then
    echo "SKIP: $BUILD/$program is not built"
    exit $SKIP
  fi
done
for file in SYN_N_R.LET Help.Pic Work3.Pic Zag.Pic Zast.Pic; do
  if [ ! -f "$BUILD/game/$file" ]; then
    echo "SKIP: the game folder $BUILD/game has no $file"
    exit $SKIP
  fi
done

# The scratch folder lies outside the build tree, which the tests may not write.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/syn-window.XXXXXX") || exit 1
mkdir -p "$WORK/ref" "$WORK/game-window" "$WORK/game-replay"
cp "$BUILD"/game/SYN_N_R.LET "$BUILD"/game/*.Pic "$WORK/game-window/"
cp "$BUILD"/game/SYN_N_R.LET "$BUILD"/game/*.Pic "$WORK/game-replay/"

# shellcheck source=test_session.sh
. "$HERE/test_session.sh"

# The reference pages.
if ! "$BUILD/synonyms-replay" --dir "$WORK/game-replay" --shots "$WORK/ref" \
    "$HERE/walkthrough.replay" >"$WORK/replay.out" 2>&1; then
  cat "$WORK/replay.out"
  fail "the headless replay of walkthrough.replay failed"
fi

# shellcheck source=../../scripts/x_server.sh
. "$HERE/../../scripts/x_server.sh"
# capture, masked, expect_page, walk_to_round and expect_f10_ends_program
# (WORK, WID, GAME_PID, STEP_TIMEOUT_S).
# shellcheck source=window_pages.sh
. "$HERE/window_pages.sh"

# A private X server on a free display.
start_xvfb 1600x1200x24 || fail "Xvfb did not start: $(cat "$WORK/xvfb.err")"
start_game_window "$WORK/game-window" XDG_CONFIG_HOME="$WORK/config" "$BUILD/synonyms" ||
  fail "the game window did not appear"

walk_to_round
expect_f10_ends_program
[ -e "$WORK/game-window/STAT_SYN.dat" ] &&
  fail "F10 before the first game's end wrote a results file"
echo "ok: F10 ended the program with exit code 0"
end_started_processes
rm -rf "$WORK"
echo "PASS"
exit 0
