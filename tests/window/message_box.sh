#!/bin/bash
# Started without a terminal (standard error sent to a file, as a desktop's
# menu starts it) in an empty game folder, the window program ends as always
# (exit code 1, the text screen's " NOT FOUND !" on standard output) but first
# shows that failure in one error box ("Синонимы: ошибка"), and waits for
# its OK; the box's text is the failure (SYN_MESSAGE_BOX_LOG). With standard
# error on a terminal it shows no box. Skipped (77) without Xvfb, xdotool,
# xwininfo or script.
#
# usage: message_box.sh BUILD_DIR        exit 0 pass, 1 fail, 77 skipped
set -u

BUILD=$(cd "${1:?usage: message_box.sh BUILD_DIR}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
TITLE="Синонимы: ошибка"  # apart from the game window's title
for tool in Xvfb xdotool xwininfo script; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (Debian: xvfb, xdotool, x11-utils, util-linux)"; exit 77; }
done

# The scratch folder lies outside the build tree, which the tests may not write.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/syn-message-box.XXXXXX") || exit 1
mkdir -p "$WORK/empty" "$WORK/home"
# shellcheck source=test_session.sh
. "$HERE/test_session.sh"
# shellcheck source=../../scripts/x_server.sh
. "$HERE/../../scripts/x_server.sh"
start_xvfb 1024x768x24 || fail "Xvfb did not start: $(cat "$WORK/xvfb.err")"

# The program in the empty folder, as a desktop starts it: no terminal, with
# the extra NAME=value words given.
start_without_terminal() {
  (cd "$WORK/empty" && exec env -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$WORK/home" \
    SDL_AUDIODRIVER=dummy "$@" "$BUILD/synonyms" --game-dir "$WORK/empty") \
    </dev/null >"$WORK/game.out" 2>"$WORK/game.err" &
  GAME_PID=$!
}
expect_failed_start() {
  wait_for_end "$GAME_PID" || fail "the program did not end $1"
  GAME_PID=""
  [ "$ENDED_WITH" = 1 ] || fail "exit code $ENDED_WITH, not 1, $1"
  grep -qF "NOT FOUND !" "$WORK/game.out" || fail "the text screen's failure is not on standard output $1"
}

start_without_terminal
wait_for_window_titled "$TITLE" "$GAME_PID" || fail "no message box titled $TITLE came before the program ended"
[ "$(wc -l <<<"$BOX")" = 1 ] || fail "more than one box: $BOX"
kill -0 "$GAME_PID" 2>/dev/null || fail "the program did not wait for the box's OK"
xdotool windowfocus --sync "$BOX" key Return
expect_failed_start "after the box's OK"
[ -z "$(windows_titled "$TITLE")" ] || fail "the box stayed after its OK"
echo "ok: without a terminal the failure is shown in a box, and the exit code stays 1"

start_without_terminal SYN_MESSAGE_BOX_LOG="$WORK/box.log"
expect_failed_start "with the box's text logged"
[ "$(cat "$WORK/box.log")" = "error:  NOT FOUND !" ] || fail "the box's text: $(cat "$WORK/box.log")"
echo "ok: the box says what the text screen said"

# On a terminal (script's own), the same failure shows no box: the program
# ends by itself.
(cd "$WORK/empty" && exec env -u WAYLAND_DISPLAY HOME="$WORK/home" SDL_AUDIODRIVER=dummy \
  script -qec "'$BUILD/synonyms' --game-dir '$WORK/empty'" /dev/null) </dev/null >"$WORK/game.out" 2>&1 &
GAME_PID=$!
expect_failed_start "on a terminal, with no box to wait for"
echo "ok: on a terminal no box is shown"
rm -rf "$WORK"
echo "PASS"
exit 0
