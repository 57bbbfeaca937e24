# Sourced by the window and package tests, before they start anything: on
# exit, ends the processes the test started, by the ids it keeps in GAME_PID,
# WESTON_PID and XVFB_PID (the game first, by SIGKILL: a test that ends with
# the game still running has failed, and nothing the game would save counts);
# fail reports a fault with the scratch folder WORK and the program's
# standard error, and ends the test.

GAME_PID="" WESTON_PID="" XVFB_PID=""
end_started_processes() {
  [ -n "$GAME_PID" ] && kill -KILL "$GAME_PID" 2>/dev/null
  [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
}
trap end_started_processes EXIT

fail() {
  echo "FAIL: $*"
  echo "(the work is in $WORK: captures, differences and the programs' output)"
  [ -s "$WORK/game.err" ] && { echo "--- the program's standard error:"; cat "$WORK/game.err"; }
  exit 1
}
