# Shared by the window measurements (sourced, not run): a private Xvfb and
# the real `synonyms` in a scratch copy of the game folder (x_server.sh), the
# measuring tools of bench/window (built into the scratch folder), and helpers
# to type into the game. The caller sets BUILD (the build folder) and may set
# GAME_ENV (extra "NAME=value" words for the program). WORK, the scratch
# folder, is made outside the build folder and removed at the end.
#
# Only the processes started here are ended, by their process ids.

XVFB_PID=""
GAME_PID=""
REF_PID=""
REF_XVFB_PID=""
WID=""
WORK=$(mktemp -d "${TMPDIR:-/tmp}/synonyms-measure.XXXXXX")
SOURCES=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=x_server.sh
. "$SOURCES/scripts/x_server.sh"

session_cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
  [ -n "$REF_PID" ] && kill "$REF_PID" 2>/dev/null
  [ -n "$REF_XVFB_PID" ] && kill "$REF_XVFB_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap session_cleanup EXIT

session_fail() {
  echo "error: $*" >&2
  exit 1
}

session_check_tools() {
  for tool in Xvfb xdotool import identify g++ pkg-config; do
    command -v "$tool" >/dev/null 2>&1 || session_fail "$tool is missing (scripts/setup.sh installs it)"
  done
  [ -x "$BUILD/synonyms" ] || session_fail "$BUILD/synonyms is not built"
  for file in SYN_N_R.LET Help.Pic Work3.Pic Zag.Pic Zast.Pic; do
    [ -f "$BUILD/game/$file" ] || session_fail "$BUILD/game has no $file"
  done
}

# Builds the bare SDL reference and the outside key probe (bench/window).
session_build_tools() {
  mkdir -p "$WORK/tools"
  g++ -std=c++20 -O2 -o "$WORK/tools/bare_sdl_window" "$SOURCES/bench/window/bare_sdl_window.cpp" \
    $(pkg-config --cflags --libs sdl2) || session_fail "cannot build the bare SDL reference"
  g++ -std=c++20 -O2 -o "$WORK/tools/key_to_damage" "$SOURCES/bench/window/key_to_damage.cpp" \
    -lXtst -lXdamage -lX11 || session_fail "cannot build the key probe"
}

# Starts the bare SDL reference window in an X server of its own (REF_XVFB_PID),
# so that the game's frames never reach it or its server.
session_start_reference() {
  new_xvfb reference-xvfb 1600x1200x24 || session_fail "the reference's Xvfb did not start"
  REF_XVFB_PID=$NEW_XVFB_PID
  DISPLAY=$NEW_DISPLAY "$WORK/tools/bare_sdl_window" >"$WORK/reference.out" 2>&1 &
  REF_PID=$!
  DISPLAY=$NEW_DISPLAY timeout 20 xdotool search --sync --onlyvisible --pid "$REF_PID" >/dev/null 2>&1 ||
    session_fail "the reference window did not appear"
}

# Starts Xvfb (once) and the program, and waits until the title picture is shown.
session_start() {
  rm -rf "$WORK/game"
  mkdir -p "$WORK/game"
  cp "$BUILD"/game/SYN_N_R.LET "$BUILD"/game/*.Pic "$WORK/game/"
  [ -n "$XVFB_PID" ] || session_start_x

  # shellcheck disable=SC2086  # GAME_ENV is a list of words
  start_game_window "$WORK/game" XDG_CONFIG_HOME="$WORK/config" ${GAME_ENV:-} "$BUILD/synonyms" ||
    session_fail "the game window did not appear"

  local deadline=$((SECONDS + 20))
  until import -window "$WID" "$WORK/title.png" 2>/dev/null &&
      [ "$(identify -format '%k' "$WORK/title.png")" -gt 4 ]; do
    [ $SECONDS -lt $deadline ] || session_fail "the title picture did not appear"
    sleep 0.3
  done
  sleep 1  # the other pictures load while the title shows
}

session_start_x() {
  start_xvfb 1600x1200x24 || session_fail "Xvfb did not start"
}

# Ends the session's X server (and so whatever still runs in it).
session_stop_x() {
  [ -n "$REF_PID" ] && kill "$REF_PID" 2>/dev/null
  [ -n "$REF_XVFB_PID" ] && kill "$REF_XVFB_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  REF_PID=""
  REF_XVFB_PID=""
  XVFB_PID=""
}

session_key() { xdotool key --clearmodifiers "$@"; }

# From the name entry to a round at level 1 (the longest clock steps).
session_to_round() {
  xdotool type --delay 100 "cpu"
  session_key Return
  sleep 1
  session_key 1 Return
  sleep 2
}

# Ends a round at level 1 with wrong letters (each steps the clock; the 20th
# step ends it) and waits through its end (the sounds and the pause) until the
# next round has started.
session_end_round() {
  local pool=(q x j y z) letters=() i
  for ((i = 0; i < 24; i++)); do letters+=("${pool[i % 5]}"); done
  xdotool key --delay 100 "${letters[@]}"
  sleep 6
}

# From the title to the name entry's empty box.
session_to_name_entry() {
  session_key space   # the title
  sleep 1
  session_key space   # the instructions
  sleep 1
}

# Processor time (nanoseconds) the process has used so far, all threads, from
# the scheduler's own accounting (clock ticks are too coarse for a process
# that wakes often and briefly).
session_cpu_ns() {
  local total=0 task
  for task in /proc/"$1"/task/*; do
    total=$((total + $(cut -d' ' -f1 "$task/schedstat")))
  done
  echo "$total"
}

# Ends the program as F10 does (or, where F10 means nothing, as SIGTERM
# does) and waits for it.
session_quit() {
  session_key F10
  for _ in $(seq 50); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$GAME_PID" 2>/dev/null && kill -TERM "$GAME_PID"
  wait "$GAME_PID" 2>/dev/null
  GAME_PID=""
}
