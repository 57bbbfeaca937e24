#!/bin/bash
# The window under a Wayland compositor: `synonyms` with
# SDL_VIDEODRIVER=wayland and no X display, in Debian's weston. The game must
# show its title, take keys up to a round, and end through its orderly end on
# SIGTERM, exit code 0, with the results saved (the game folder holds an old
# table, so row 1 is in use once the results are read). Its app id, read
# from the client's protocol log (WAYLAND_DEBUG), is the desktop entry's id.
# The window's place, which a Wayland window cannot know, stays as an X11
# session saved it, and the next session, on X11, opens the window there.
#
# weston runs with its X11 backend inside a private Xvfb rather than with its
# headless backend: the headless backend offers no input seat, and Debian 12's
# SDL (2.26) crashes while starting its Wayland video driver when the
# compositor has no seat. Xvfb serves only as weston's screen and keyboard:
# the game itself is a Wayland client.
#
# Every step waits for a sign from the game rather than for a fixed time, so
# that a loaded machine only makes the test slower: the keys start once the
# game's window has the keyboard (the protocol log's last keyboard focus
# event is an enter), and each key waits until the game has drawn its effect
# (the program's key log, SYN_LATENCY_LOG, gains a line per key once the
# frame after it is shown; the game shows nothing between taking a key and
# its next wait for one, where a new page first empties the keyboard), so no
# key falls into that emptying, and SIGTERM comes once the level's Enter has
# had the results read. The X server's keyboard focus is never moved: the
# pointer rests over weston's window, which so takes the keys by the
# server's default focus. weston 10 answers a move of the X focus onto its
# window with a keyboard leave to the game, and under load now and then with
# no enter after it, when the keys reach no one.
#
# usage: run_wayland_test.sh BUILD_DIR SOURCE_DIR
#        exit 0 pass, 1 fail, 77 skipped (a tool is missing)
set -u

BUILD=$(cd "${1:?usage: run_wayland_test.sh BUILD_DIR SOURCE_DIR}" && pwd)
SOURCE=$(cd "${2:?usage: run_wayland_test.sh BUILD_DIR SOURCE_DIR}" && pwd)
SKIP=77
# Only a hang reaches it: a sanitizer build on a loaded machine takes seconds.
STEP_TIMEOUT_S=${SYN_WINDOW_STEP_TIMEOUT_S:-60}
SOCKET=synonyms-test

for tool in weston Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (Debian: weston, xvfb, xdotool, imagemagick)"; exit $SKIP; }
done
[ -x "$BUILD/synonyms" ] && [ -x "$BUILD/synonyms-replay" ] || { echo "SKIP: the programs are not built"; exit $SKIP; }

# The scratch folder lies outside the build tree, which the tests may not write.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/syn-wayland.XXXXXX") || exit 1
mkdir -p "$WORK/game" "$WORK/ref" "$WORK/run"
chmod 700 "$WORK/run"
cp "$BUILD"/game/SYN_N_R.LET "$BUILD"/game/*.Pic "$WORK/game/"
# shellcheck source=../faults/old_table.sh
. "$SOURCE/tests/faults/old_table.sh"
old_table >"$WORK/game/STAT_SYN.dat"

# shellcheck source=test_session.sh
. "$SOURCE/tests/window/test_session.sh"

# The title page, and the count of its commonest colour.
printf 'wait 1000\nshot title\nkey Space\nwait 500\nkey F10\n' >"$WORK/title.replay"
"$BUILD/synonyms-replay" --dir "$WORK/game" --shots "$WORK/ref" "$WORK/title.replay" \
  >"$WORK/replay.out" 2>&1 || fail "the replay of the title failed: $(cat "$WORK/replay.out")"
read -r title_count title_colour < <(convert "$WORK/ref/title.png" -format %c histogram:info:- |
  sort -rn | head -n1 | sed -E 's/^ *([0-9]+):.*(#[0-9A-Fa-f]{6}).*/\1 \2/')
cp "$WORK/game/STAT_SYN.dat" "$WORK/old.dat"  # F10 before a game left the table as it was

# shellcheck source=../../scripts/x_server.sh
. "$SOURCE/scripts/x_server.sh"
start_xvfb 1280x1024x24 || fail "Xvfb did not start: $(cat "$WORK/xvfb.err")"
X_DISPLAY=$DISPLAY
xdotool mousemove 512 384  # inside weston's window, before it opens

# The window's place, as an X11 session saved it.
SETTINGS="$WORK/config/synonyms/window.conf"
mkdir -p "$WORK/config/synonyms"
printf 'fullscreen=0\nwidth=800\nheight=600\nx=50\ny=40\n' >"$SETTINGS"

export XDG_RUNTIME_DIR="$WORK/run"
# The desktop shell places the window itself, without telling it where, and
# gives it the keys.
DISPLAY=$X_DISPLAY weston --backend=x11-backend.so --shell=desktop-shell.so --socket=$SOCKET \
  --idle-time=0 --use-pixman \
  --width=1024 --height=768 --no-config --log="$WORK/weston.log" >/dev/null 2>&1 &
WESTON_PID=$!

# Waits until the command given succeeds; fails with `what` after STEP_TIMEOUT_S.
wait_until() {
  local what=$1 deadline=$((SECONDS + STEP_TIMEOUT_S))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "$what (waited $STEP_TIMEOUT_S s)"
    sleep 0.2
  done
}
wait_until "weston did not start" test -S "$WORK/run/$SOCKET"

# In the sanitize build the leak check is left to the X11 window tests: the
# Wayland libraries (libwayland-client, libdecor, plugins they load and unload)
# keep memory at quit that is none of the program's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
(cd "$WORK/game" && exec env -u DISPLAY WAYLAND_DISPLAY=$SOCKET SDL_VIDEODRIVER=wayland \
  WAYLAND_DEBUG=client SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$WORK/config" \
  SYN_LATENCY_LOG="$WORK/keys.log" "$BUILD/synonyms") \
  >"$WORK/game.out" 2>"$WORK/game.err" &
GAME_PID=$!

# The title: the compositor's screen shows at least as many pixels of the
# title's commonest colour as the page has (the window is larger than it).
export DISPLAY=$X_DISPLAY
deadline=$((SECONDS + STEP_TIMEOUT_S))
while :; do
  kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended at start-up"
  if import -window root "$WORK/screen.png" 2>/dev/null; then
    shown=$(convert "$WORK/screen.png" -fill black +opaque "$title_colour" -fill white \
      -opaque "$title_colour" -format '%[fx:round(mean*w*h)]' info:)
    [ "${shown:-0}" -ge "$title_count" ] && break
  fi
  [ $SECONDS -lt $deadline ] || fail "the title did not appear ($shown of $title_count pixels of $title_colour)"
  sleep 0.3
done
echo "ok: title shown under Wayland"

weston_window=$(xdotool search --class weston 2>/dev/null | head -n1)
[ -n "$weston_window" ] || fail "weston's window is not on the X display"
eval "$(xdotool getmouselocation --shell)"
[ "$WINDOW" = "$weston_window" ] || fail "the pointer is not over weston's window, which would not get the keys"
game_runs() { kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended before the round"; }
game_has_keyboard() {
  game_runs
  grep -E '^\[ *[0-9.]+\] wl_keyboard@[0-9]+\.(enter|leave)\(' "$WORK/game.err" | tail -n1 | grep -q '\.enter('
}
wait_until "the game's window never got the keyboard" game_has_keyboard

keys_typed=0
keys_shown() { game_runs; [ -f "$WORK/keys.log" ] && [ "$(wc -l <"$WORK/keys.log")" -ge "$keys_typed" ]; }
# `count` keys typed by xdotool (the other words), then their effect waited for.
typed() {
  local count=$1
  shift
  xdotool "$@"
  keys_typed=$((keys_typed + count))
  wait_until "the game did not show the effect of: $* (did the keys reach it?)" keys_shown
}
typed 1 key space           # the title
typed 1 key space           # the instructions
typed 5 type --delay 100 Wanda
typed 1 key Return          # the name
typed 1 key 1
typed 1 key Return          # the level: the results are read, the round begins

kill -TERM "$GAME_PID" 2>/dev/null || fail "the program had ended before the signal"
program_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }
wait_until "the program did not end after SIGTERM" program_ended
wait "$GAME_PID"
code=$?
GAME_PID=""
# The protocol log leaves the program's own messages in game.err.
grep -E '^\[ *[0-9.]+\] ' "$WORK/game.err" >"$WORK/wayland-debug.log"
sed -i -E '/^\[ *[0-9.]+\] /d' "$WORK/game.err"
[ "$code" -eq 0 ] || fail "exit code $code after SIGTERM"
desktop_id=$(basename "$BUILD"/packaging/*.desktop.in .desktop.in)
grep -qF "set_app_id(\"$desktop_id\")" "$WORK/wayland-debug.log" ||
  fail "the window's app id is not the desktop entry's id $desktop_id: $(grep -m1 set_app_id "$WORK/wayland-debug.log")"
echo "ok: the window's app id is $desktop_id"
# The old table pads its names with EEh, a save with zeros: saved means changed.
! cmp -s "$WORK/game/STAT_SYN.dat" "$WORK/old.dat" ||
  fail "the results were not saved (did the keys reach the game?)"
grep -aq Boris "$WORK/game/STAT_SYN.dat" || fail "the saved table lost its rows"
echo "ok: SIGTERM ended the game with exit code 0 and the results saved"

# A Wayland window cannot know its place: the session keeps the place saved
# before, and the next session, on X11, opens the window there.
[ "$(sed -n 's/^x=//p' "$SETTINGS"),$(sed -n 's/^y=//p' "$SETTINGS")" = "50,40" ] ||
  fail "the Wayland session did not keep the saved place: $(tr '\n' ' ' <"$SETTINGS")"
start_game_window "$WORK/game" SDL_VIDEODRIVER=x11 XDG_CONFIG_HOME="$WORK/config" "$BUILD/synonyms" ||
  fail "the window did not appear on X11"
deadline=$((SECONDS + STEP_TIMEOUT_S))
until eval "$(xdotool getwindowgeometry --shell "$WID")" && [ "$X,$Y" = "50,40" ]; do
  [ $SECONDS -lt $deadline ] || fail "the X11 session opened its window at $X,$Y, not at the saved 50,40"
  sleep 0.2
done
kill -TERM "$GAME_PID"
wait "$GAME_PID" || fail "exit code $? after SIGTERM on X11"
GAME_PID=""
echo "ok: the place saved before the Wayland session is where the next X11 session opens its window"
end_started_processes
rm -rf "$WORK"
echo "PASS"
exit 0
