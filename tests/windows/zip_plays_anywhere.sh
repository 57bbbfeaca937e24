#!/bin/bash
# The zip, unzipped into a folder named in Cyrillic and started from another
# folder, plays there and keeps its results beside the program (a portable
# game), the same as the build machine's replay, with the classic list and
# with a shipped one; its tools run.
#
# usage: zip_plays_anywhere.sh BUILD_DIR
BUILD=$(cd "${1:?usage: zip_plays_anywhere.sh BUILD_DIR}" && pwd)
. "$(dirname "$0")/wine_session.sh"

zip="$PACKAGE.zip"
[ -f "$zip" ] || fail "$zip is not built (scripts/windows_package.sh)"
mkdir -p "$WORK/Мои игры"
(cd "$WORK/Мои игры" && unzip -q "$zip")
game="$WORK/Мои игры/${PACKAGE##*/}"
for f in synonyms.exe synonyms-replay.exe synonyms-wordlist.exe SYN_N_R.LET Zast.Pic LICENSE.txt README.txt; do
  [ -f "$game/$f" ] || fail "the zip has no $f"
done

play_native_then_under_wine "$game/synonyms-replay.exe" unzipped
cmp -s "$WORK/linux/STAT_SYN.dat" "$game/STAT_SYN.dat" ||
  fail "the unzipped game kept no results file beside the program equal to the native one"
same_files "$WORK/linux-shots" "$WORK/elsewhere"

expect_every_list "$game/synonyms.exe"
GAME_SCRIPT=$ANY_LIST_SCRIPT play_native_then_under_wine "$game/synonyms-replay.exe" "unzipped b1" --words b1
results=$(native_results)
cmp -s "$WORK/linux/$results" "$game/$results" ||
  fail "the unzipped game's list b1 kept no $results beside the program equal to the native one"

on_wine "$game/synonyms.exe" --version | tr -d '\r' | grep -qx "synonyms $VERSION" ||
  fail "synonyms.exe --version does not print its version"
# The window program takes a Cyrillic folder from its wide command line and
# says so in UTF-8.
on_wine "$game/synonyms.exe" --game-dir "$game" --help | grep -qF "Game files: $game (given with --game-dir)" ||
  fail "synonyms.exe --game-dir does not name the Cyrillic folder it was given"
on_wine "$game/synonyms-wordlist.exe" check "$game/SYN_N_R.LET" >"$WORK/wordlist.out" 2>&1 ||
  fail "synonyms-wordlist.exe finds fault with the shipped word list: $(cat "$WORK/wordlist.out")"
echo "The unzipped game plays from a Cyrillic folder and keeps its results beside the program."
