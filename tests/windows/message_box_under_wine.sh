#!/bin/bash
# synonyms.exe alone in a folder (no data files), started as Explorer starts
# it (no console, no standard handles: wine's `start`), shows why it failed
# in one error box ("Синонимы: ошибка"), waits for its OK and ends with exit
# code 1; started with its output sent to a file it shows no box and ends by
# itself, the failure in the file. Skipped (77) without Xvfb, xdotool or
# xwininfo. The box needs a wine server started with the X display: this
# test runs alone.
#
# usage: message_box_under_wine.sh BUILD_DIR        exit 0 pass, 1 fail, 77 skipped
BUILD=$(cd "${1:?usage: message_box_under_wine.sh BUILD_DIR}" && pwd)
. "$(dirname "$0")/wine_session.sh"
. "$SOURCES/scripts/x_server.sh"
TITLE="Синонимы: ошибка"  # apart from the game window's title
for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (Debian: xvfb, xdotool, x11-utils)"; exit 77; }
done
[ -f "$BUILD/synonyms.exe" ] || fail "$BUILD/synonyms.exe is not built"

WINESERVER="${WINE%/*}/wineserver"
XVFB_PID=""
# The programs this test started under wine are this prefix's only ones.
trap '"$WINESERVER" -k 2>/dev/null; [ -n "$XVFB_PID" ] && kill "$XVFB_PID"; wait; rm -rf "$WORK"' EXIT
"$WINESERVER" -w
start_xvfb 1024x768x24 || fail "Xvfb did not start: $(cat "$WORK/xvfb.err")"

desktop="$WORK/Рабочий стол"
mkdir -p "$desktop"
cp "$BUILD/synonyms.exe" "$desktop/"
cd "$desktop" || fail "no folder $desktop"

on_wine start /wait /unix "$desktop/synonyms.exe" </dev/null >"$WORK/start.out" 2>&1 &
started=$!
wait_for_window_titled "$TITLE" "$started" || fail "no message box titled $TITLE came before the program ended"
[ "$(wc -l <<<"$BOX")" = 1 ] || fail "more than one box: $BOX"
kill -0 "$started" 2>/dev/null || fail "the program did not wait for the box's OK"
xdotool windowfocus --sync "$BOX" key Return
wait_for_end "$started" || fail "the program did not end after the box's OK"
[ "$ENDED_WITH" = 1 ] || fail "exit code $ENDED_WITH, not 1, after the box's OK"
echo "ok: started without a console, synonyms.exe alone shows its failure in a box, exit code 1"

on_wine ./synonyms.exe </dev/null >"$WORK/game.out" 2>"$WORK/game.err" &
started=$!
wait_for_end "$started" || fail "with its output in a file, the program waited (for a box?)"
[ "$ENDED_WITH" = 1 ] || fail "exit code $ENDED_WITH, not 1, with the output in a file"
grep -qF "NOT FOUND !" "$WORK/game.out" || fail "the failure is not in the output file: $(cat "$WORK/game.out")"
[ -z "$(windows_titled "$TITLE")" ] || fail "a box came although the output went to a file"
echo "ok: with its output in a file it shows no box"
