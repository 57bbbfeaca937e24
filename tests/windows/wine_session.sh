# Shared by the Windows build's script tests (sourced, not run): the programs
# under wine and the build machine's own replay to compare them with.
# The caller sets BUILD (the Windows build folder); WORK, a scratch folder,
# is made here and removed at the end.
set -u
SOURCES=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WINE=/usr/lib/wine/wine64
NATIVE_REPLAY="$BUILD/host/synonyms-replay"
GAME_DATA="$BUILD/host/game"
SCRIPT="$SOURCES/docs/screens/screens.replay"
VERSION=$(sed -n 's/^project(synonyms VERSION \([0-9.]*\).*/\1/p' "$SOURCES/CMakeLists.txt")
PACKAGE="$BUILD/package/synonyms-$VERSION-windows-x64"
export WINEPREFIX="${WINEPREFIX:-$BUILD/wine}" WINEDEBUG=-all
WORK=$(mktemp -d "${TMPDIR:-/tmp}/synonyms-windows.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs a Windows program: wine PROGRAM ARGS...
on_wine() { "$WINE" "$@"; }

# The Unix path of a Windows one.
unix_path() { "$WINE" winepath -u "$1" 2>/dev/null; }

# The player's own folder of the installed game (%APPDATA%\Synonyms), as the
# program PROGRAM.exe says in its --help.
player_folder() {
  local windows
  windows=$(on_wine "$1" --help | sed -n 's/^Your files: \(.*\) (the results.*/\1/p' | tr -d '\r')
  [ -n "$windows" ] || fail "$1 --help names no folder of the player's files"
  unix_path "$windows"
}

# A fresh folder with the game's data files.
game_folder() {
  mkdir -p "$1"
  cp "$GAME_DATA"/SYN_N_R.LET "$GAME_DATA"/*.Pic "$1/"
}

# The build machine's replay of the scripted game in FOLDER, shots in SHOTS.
native_game() {
  mkdir -p "$2"
  "$NATIVE_REPLAY" --dir "$1" --shots "$2" "$SCRIPT" >"$WORK/native.out" 2>&1 ||
    fail "the native replay failed: $(cat "$WORK/native.out")"
}

# The scripted game played twice: by the build machine's replay in a fresh
# game folder ($WORK/linux, shots in $WORK/linux-shots), then by REPLAY.exe
# under wine started in $WORK/elsewhere (its shots there, its output in
# $WORK/wine.out); fails saying "the WHAT replay failed" when that one fails.
play_native_then_under_wine() {
  local replay=$1 what=$2
  game_folder "$WORK/linux"
  native_game "$WORK/linux" "$WORK/linux-shots"
  mkdir -p "$WORK/elsewhere"
  (cd "$WORK/elsewhere" && on_wine "$replay" --shots "$WORK/elsewhere" "$SCRIPT") >"$WORK/wine.out" 2>&1 ||
    fail "the $what replay failed: $(cat "$WORK/wine.out")"
}

# Every file of folder A is in folder B with the same bytes.
same_files() {
  local a=$1 b=$2 f
  for f in "$a"/*; do
    cmp -s "$f" "$b/${f##*/}" || fail "${f##*/} differs between $a and $b"
  done
}
