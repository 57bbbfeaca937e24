#!/bin/bash
# An installed tree (the replay program beside its share/games/synonyms data)
# played from a folder without game files, while the player's own folder
# holds two spellings of the word list's name, neither the exact one: the
# lookup cannot choose between them, so the player's folder does not hold the
# list, and the installed one is read (the title is reached, not " NOT FOUND !").
#
# usage: case_twins_installed.sh BUILD_DIR     exit 0 pass, 1 fail, 77 skipped
set -u

BUILD=$(cd "${1:?usage: case_twins_installed.sh BUILD_DIR}" && pwd)
SKIP=77
[ -x "$BUILD/synonyms-replay" ] && [ -f "$BUILD/game/SYN_N_R.LET" ] ||
  { echo "SKIP: the replay program or the game data is not built"; exit $SKIP; }

# The scratch folder lies outside the build tree, which the tests may not write.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/syn-case-twins.XXXXXX") || exit 1
OWN="$WORK/home/.local/share/synonyms"
mkdir -p "$WORK/usr/bin" "$WORK/usr/share/games/synonyms" "$OWN" "$WORK/no-game-files"
cp "$BUILD/synonyms-replay" "$WORK/usr/bin/"
cp "$BUILD"/game/SYN_N_R.LET "$BUILD"/game/*.Pic "$WORK/usr/share/games/synonyms/"
printf 'no list\r\n' >"$OWN/syn_n_r.let"
printf 'no list\r\n' >"$OWN/Syn_N_R.LET"
printf 'wait 500\n' >"$WORK/title.replay"

out=$(cd "$WORK/no-game-files" &&
  env -u XDG_DATA_HOME HOME="$WORK/home" "$WORK/usr/bin/synonyms-replay" "$WORK/title.replay" 2>&1)
[ "$out" = "script ended" ] ||
  { echo "FAIL: the installed word list was not read: $out (the work is in $WORK)"; exit 1; }
rm -rf "$WORK"
echo "PASS: the case twins in the player's folder leave the installed word list"
