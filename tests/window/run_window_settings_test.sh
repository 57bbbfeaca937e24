#!/bin/bash
# The window's settings kept between runs (Xvfb, xdotool): each run starts
# `synonyms` in a copy of the game folder with its settings in a scratch
# $XDG_CONFIG_HOME, reads the window's geometry once it is shown, and ends it
# with SIGTERM. Full screen chosen with --fullscreen comes back by itself in
# the next run until --window (as the program saw its window: without a
# window manager Xvfb may not show it); a size and place in the file are taken; a file
# not understood, a pipe or a link to a device gives the default window.
#
# usage: run_window_settings_test.sh BUILD_DIR     exit 0 pass, 1 fail, 77 skipped
set -u

BUILD=$(cd "${1:?usage: run_window_settings_test.sh BUILD_DIR}" && pwd)
SKIP=77
SCREEN_W=1024 SCREEN_H=768
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit $SKIP; }
done
[ -x "$BUILD/synonyms" ] || { echo "SKIP: $BUILD/synonyms is not built"; exit $SKIP; }

# The scratch folder lies outside the build tree, which the tests may not write.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/syn-window-settings.XXXXXX") || exit 1
mkdir -p "$WORK/game"
cp "$BUILD"/game/SYN_N_R.LET "$BUILD"/game/*.Pic "$WORK/game/"
SETTINGS="$WORK/config/synonyms/window.conf"

# shellcheck source=test_session.sh
. "$(dirname "$0")/test_session.sh"

# shellcheck source=../../scripts/x_server.sh
. "$(dirname "$0")/../../scripts/x_server.sh"
start_xvfb "${SCREEN_W}x${SCREEN_H}x24" || { echo "SKIP: Xvfb did not start"; exit $SKIP; }

# Runs the game with the given options; sets GEOMETRY to "W H X Y" of its window.
# What its message box would show (standard error is no terminal here) is in
# $WORK/box.log.
run_game() {
  rm -f "$WORK/box.log"
  (cd "$WORK/game" && exec env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$WORK/config" \
    SYN_MESSAGE_BOX_LOG="$WORK/box.log" "$BUILD/synonyms" "$@") >"$WORK/game.out" 2>"$WORK/game.err" &
  GAME_PID=$!
  local wid
  wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n1)
  [ -n "$wid" ] || fail "the game window did not appear ($*)"
  sleep 1.5  # full screen and the window manager's placing settle
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  GEOMETRY="$WIDTH $HEIGHT $X $Y"
  kill -TERM "$GAME_PID"
  wait "$GAME_PID" || fail "exit code $? after SIGTERM ($*)"
  GAME_PID=""
}
setting() { sed -n "s/^$1=//p" "$SETTINGS"; }

# Full screen is read back from the program's own view of its window: with
# no window manager on the X server the screen itself may not follow.
run_game --fullscreen
[ "$(setting fullscreen)" = 1 ] || fail "full screen was not kept: $(cat "$SETTINGS")"
echo "ok: --fullscreen, and it is kept"

run_game
[ "$(setting fullscreen)" = 1 ] || fail "the next run did not start full screen: $(cat "$SETTINGS")"
echo "ok: the next run starts full screen by itself"

run_game --window
read -r w h _ _ <<<"$GEOMETRY"
[ "$w" -lt "$SCREEN_W" ] && [ "$h" -lt "$SCREEN_H" ] || fail "--window gave $GEOMETRY"
[ "$(setting fullscreen)" = 0 ] || fail "--window was not kept: $(cat "$SETTINGS")"
echo "ok: --window, and it is kept"

printf 'fullscreen=0\nwidth=800\nheight=600\nx=50\ny=40\n' >"$SETTINGS"
run_game
[ "$GEOMETRY" = "800 600 50 40" ] || fail "the kept size and place 800 600 50 40 gave $GEOMETRY"
[ "$(setting width)x$(setting height)+$(setting x)+$(setting y)" = "800x600+50+40" ] ||
  fail "the size and place were not kept: $(cat "$SETTINGS")"
echo "ok: the kept size and place are taken and kept"

printf 'width=wide\n\0\377 garbage\n' >"$SETTINGS"
run_game
read -r w h _ _ <<<"$GEOMETRY"
[ $((w * 3)) -eq $((h * 4)) ] && [ "$w" -lt "$SCREEN_W" ] || fail "a file not understood gave $GEOMETRY"
echo "ok: a file not understood gives the default window ($w x $h)"

# A pipe, or a link to a device without end, as the settings file: the window
# opens at once as by default, the reason is on standard error and in a
# warning box at the end (standard error being no terminal), and the run's
# own settings take the planted file's place.
for planted in pipe zeros; do
  rm -f "$SETTINGS"
  case $planted in
    pipe) mkfifo "$SETTINGS" ;;
    zeros) ln -s /dev/zero "$SETTINGS" ;;
  esac
  run_game
  read -r w h _ _ <<<"$GEOMETRY"
  [ $((w * 3)) -eq $((h * 4)) ] && [ "$w" -lt "$SCREEN_W" ] || fail "a $planted as the settings file gave $GEOMETRY"
  grep -q "window settings not read.*not a regular file" "$WORK/game.err" ||
    fail "a $planted as the settings file was not reported"
  grep -q "^warning: synonyms: window settings not read.*not a regular file" "$WORK/box.log" ||
    fail "a $planted as the settings file was not shown in a warning box: $(cat "$WORK/box.log" 2>&1)"
  [ -f "$SETTINGS" ] && [ ! -L "$SETTINGS" ] && [ "$(setting width)" = "$w" ] ||
    fail "the settings did not replace the $planted: $(ls -l "$SETTINGS")"
  echo "ok: a $planted as the settings file gives the default window, and is replaced"
done
end_started_processes
rm -rf "$WORK"
echo "PASS"
exit 0
