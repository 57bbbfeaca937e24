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

# A whole game at level 2 that plays on any word list: each round types a few
# common letters and runs out of time, then the total, the results table and
# "НЕТ" at the play-again prompt, which saves.
ANY_LIST_SCRIPT="$WORK/any-list.replay"
{
  printf '%s\n' "wait 500" "key x" "wait 500" "key Space" "wait 500" "type Anna" "key Enter" "wait 500" \
    "key 2" "key Enter"
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    echo "wait 1000"
    for letter in e n r s t a i l; do printf '%s\n' "key $letter" "wait 300"; done
    echo "wait 30000"
  done
  printf '%s\n' "wait 5000" "key Enter" "wait 1000" "key Down" "key Enter" "wait 1000"
} >"$ANY_LIST_SCRIPT"

# A fresh folder with the game's data files and its library of word lists.
game_folder() {
  mkdir -p "$1"
  cp "$GAME_DATA"/SYN_N_R.LET "$GAME_DATA"/*.Pic "$1/"
  cp -r "$GAME_DATA"/lists "$1/"
}

# The build machine's replay of the scripted game in FOLDER, shots in SHOTS,
# with the replay's OPTIONS (such as --words NAME). The game is $SCRIPT, or
# GAME_SCRIPT when that is set.
native_game() {
  local folder=$1 shots=$2
  shift 2
  mkdir -p "$shots"
  "$NATIVE_REPLAY" --dir "$folder" --shots "$shots" "$@" "${GAME_SCRIPT:-$SCRIPT}" >"$WORK/native.out" 2>&1 ||
    fail "the native replay failed: $(cat "$WORK/native.out")"
}

# The scripted game (as native_game's) played twice, with the replay's OPTIONS: by the build
# machine's replay in a fresh game folder ($WORK/linux, shots in
# $WORK/linux-shots), then by REPLAY.exe under wine started in a fresh
# $WORK/elsewhere (its shots there, its output in $WORK/wine.out); fails
# saying "the WHAT replay failed" when that one fails.
play_native_then_under_wine() {
  local replay=$1 what=$2
  shift 2
  rm -rf "$WORK/linux" "$WORK/linux-shots" "$WORK/elsewhere"
  game_folder "$WORK/linux"
  native_game "$WORK/linux" "$WORK/linux-shots" "$@"
  mkdir -p "$WORK/elsewhere"
  (cd "$WORK/elsewhere" && on_wine "$replay" --shots "$WORK/elsewhere" "$@" "${GAME_SCRIPT:-$SCRIPT}") \
    >"$WORK/wine.out" 2>&1 ||
    fail "the $what replay failed: $(cat "$WORK/wine.out")"
}

# The results file the build machine's replay saved in $WORK/linux.
native_results() {
  local saved
  saved=$(cd "$WORK/linux" && ls STAT_*.dat)
  [ "$(wc -w <<<"$saved")" = 1 ] || fail "the native replay saved not one results file: $saved"
  echo "$saved"
}

# The names of the shipped word lists, from their catalogue.
shipped_lists() { sed -n 's/^\([a-z0-9-]*\) \*.*/\1/p' "$SOURCES/gamedata/lists/lists.txt"; }

# PROGRAM.exe --list-words names every shipped list.
expect_every_list() {
  local listed name
  listed=$(on_wine "$1" --list-words 2>&1) || fail "$1 --list-words failed: $listed"
  listed=$(tr -d '\r' <<<"$listed")
  for name in $(shipped_lists); do
    grep -q "^$name " <<<"$listed" || fail "$1 --list-words does not name the list $name: $listed"
  done
}

# Every file of folder A, in its subfolders too, is in folder B with the same bytes.
same_files() {
  local a=$1 b=$2 f
  for f in "$a"/*; do
    if [ -d "$f" ]; then
      same_files "$f" "$b/${f##*/}"
      continue
    fi
    cmp -s "$f" "$b/${f##*/}" || fail "${f##*/} differs between $a and $b"
  done
}
