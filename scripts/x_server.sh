# Shared by the window tests and measurements (sourced, not run): a private
# Xvfb on a free display and the game's window in it. The caller sets WORK,
# the scratch folder that receives the server's and the program's output.

# Starts an Xvfb with the screen GEOMETRY on a free display, which it names
# in $WORK/NAME (its errors in $WORK/NAME.err); sets NEW_XVFB_PID and
# NEW_DISPLAY. Fails when no display is reported within 10 s.
new_xvfb() {
  local name=$1 geometry=$2 _
  rm -f "$WORK/$name"
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3>"$WORK/$name" 2>"$WORK/$name.err" &
  NEW_XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$WORK/$name" ] && break
    sleep 0.1
  done
  [ -s "$WORK/$name" ] || return 1
  NEW_DISPLAY=":$(head -n1 "$WORK/$name")"
}

# Starts the session's Xvfb with the screen GEOMETRY (e.g. 1600x1200x24), sets
# XVFB_PID and exports DISPLAY. Fails as new_xvfb does (the server's errors
# are in $WORK/xvfb.err).
start_xvfb() {
  new_xvfb xvfb "$1"
  local started=$?
  XVFB_PID=$NEW_XVFB_PID
  [ "$started" -eq 0 ] || return 1
  export DISPLAY=$NEW_DISPLAY
}

# Runs `env SDL_AUDIODRIVER=dummy COMMAND...` in FOLDER (COMMAND: NAME=value
# words, then the program and its arguments), its output in $WORK/game.out
# and $WORK/game.err; sets GAME_PID, and WID once the window is shown, and
# gives the window the keys. Fails when no window shows within 20 s.
start_game_window() {
  local folder=$1
  shift
  (cd "$folder" && exec env SDL_AUDIODRIVER=dummy "$@") >"$WORK/game.out" 2>"$WORK/game.err" &
  GAME_PID=$!
  WID=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n1)
  [ -n "$WID" ] || return 1
  xdotool windowfocus "$WID"
}

# The ids of the top-level windows titled TITLE (exactly), one a line.
windows_titled() {
  xwininfo -root -children 2>/dev/null | sed -n "s/^ *\(0x[0-9a-f]*\) \"$1\": .*/\1/p"
}

# Waits at most 20 s for one window titled TITLE while the process PID runs;
# sets BOX to its id. Fails when PID ends first or no such window shows.
wait_for_window_titled() {
  local title=$1 pid=$2 deadline=$((SECONDS + 20))
  BOX=""
  until BOX=$(windows_titled "$title") && [ -n "$BOX" ]; do
    kill -0 "$pid" 2>/dev/null || return 1
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

# Waits at most 20 s for the process PID to end (it must be the caller's
# child); sets ENDED_WITH to its exit code. Fails when it still runs.
wait_for_end() {
  local pid=$1 deadline=$((SECONDS + 20))
  while kill -0 "$pid" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
  wait "$pid"
  ENDED_WITH=$?
}
