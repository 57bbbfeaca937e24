#!/bin/bash
# The scripted game of docs/screens, replayed under wine, leaves the same
# results file and screenshots as the build machine's replay, byte for byte:
# when the results file is created and when an existing one is updated (in a
# folder named in Cyrillic, given on the command line).
#
# usage: replay_matches_linux.sh BUILD_DIR
BUILD=$(cd "${1:?usage: replay_matches_linux.sh BUILD_DIR}" && pwd)
. "$(dirname "$0")/wine_session.sh"

# First creation.
game_folder "$WORK/linux/game"
game_folder "$WORK/wine/game"
native_game "$WORK/linux/game" "$WORK/linux/shots"
mkdir -p "$WORK/wine/shots"
on_wine "$BUILD/synonyms-replay.exe" --dir "$WORK/wine/game" --shots "$WORK/wine/shots" "$SCRIPT" \
  >"$WORK/wine.out" 2>&1 || fail "the replay under wine failed: $(cat "$WORK/wine.out")"
[ -f "$WORK/wine/game/STAT_SYN.dat" ] || fail "the replay under wine saved no results file"
same_files "$WORK/linux/game" "$WORK/wine/game"
same_files "$WORK/linux/shots" "$WORK/wine/shots"
[ "$(ls "$WORK/wine/shots" | wc -l)" -ge 9 ] || fail "the replay under wine took too few screenshots"

# An update of the table the first game left.
game_folder "$WORK/linux-2/game"
game_folder "$WORK/Игорь/Игра"
cp "$WORK/linux/game/STAT_SYN.dat" "$WORK/linux-2/game/"
cp "$WORK/linux/game/STAT_SYN.dat" "$WORK/Игорь/Игра/"
native_game "$WORK/linux-2/game" "$WORK/linux-2/shots"
mkdir -p "$WORK/Снимки"
on_wine "$BUILD/synonyms-replay.exe" --dir "$WORK/Игорь/Игра" --shots "$WORK/Снимки" "$SCRIPT" \
  >"$WORK/wine.out" 2>&1 || fail "the replay under wine failed: $(cat "$WORK/wine.out")"
cmp -s "$WORK/linux/game/STAT_SYN.dat" "$WORK/linux-2/game/STAT_SYN.dat" &&
  fail "the second game did not change the results file"
same_files "$WORK/linux-2/game" "$WORK/Игорь/Игра"
same_files "$WORK/linux-2/shots" "$WORK/Снимки"
echo "The replay under wine matches the build machine's, byte for byte."
