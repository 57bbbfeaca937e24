#!/bin/bash
# Pins every page the game shows by its pixels: plays the three scripted games
# that the documentation's screenshots, the window's test and the page's test
# are made from (docs/screens/screens.replay, tests/window/walkthrough.replay,
# tests/web/whole_game.replay, each in the game folder its own test gives it),
# and compares a digest of each shot's pixels (ImageMagick's signature, a
# SHA-256 of the decoded pixels, whatever the PNG's encoding) with
# pinned_pages.txt. The window and the page are compared with these replays
# pixel for pixel by their own tests, so their frames are pinned too.
#
# A change of any pixel fails here until the digests are made again on
# purpose, after looking at the changed pages:
#   tests/headless/pinned_pages.sh BUILD_DIR --update
# writes pinned_pages.txt anew and names the changed pages' PNGs.
#
# usage: pinned_pages.sh BUILD_DIR [--update]     exit 0 pass, 1 fail, 77 skipped
set -u
BUILD=$(cd "${1:?usage: pinned_pages.sh BUILD_DIR [--update]}" && pwd)
UPDATE=${2:-}
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
PINNED="$HERE/pinned_pages.txt"

fail() { echo "FAIL: $*"; exit 1; }
command -v identify >/dev/null 2>&1 || { echo "SKIP: identify is missing (Debian: imagemagick)"; exit 77; }
for program in synonyms-replay synonyms-wordlist; do
  [ -x "$BUILD/$program" ] || { echo "SKIP: $BUILD/$program is not built"; exit 77; }
done

# The scratch folder lies outside the build tree, which the tests may not write.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/syn-pinned-pages.XXXXXX") || exit 1
mkdir -p "$WORK/screens" "$WORK/walkthrough" "$WORK/whole_game" "$WORK/game" "$WORK/fixture-game"

# The documentation's game, in a folder whose results hold five earlier games.
"$ROOT/docs/screens/make.sh" "$BUILD" "$WORK/screens" >"$WORK/screens.out" 2>&1 ||
  { cat "$WORK/screens.out"; fail "docs/screens/make.sh could not play screens.replay"; }
# The window's walk, in a copy of the built game folder.
cp "$BUILD"/game/SYN_N_R.LET "$BUILD"/game/*.Pic "$WORK/game/"
"$BUILD/synonyms-replay" --dir "$WORK/game" --shots "$WORK/walkthrough" \
  "$ROOT/tests/window/walkthrough.replay" >"$WORK/walkthrough.out" 2>&1 ||
  { cat "$WORK/walkthrough.out"; fail "walkthrough.replay could not be played"; }
# The page's whole game, on the page test's word list.
"$BUILD/synonyms-wordlist" build "$ROOT/tests/web/fixture_words.txt" "$WORK/fixture-game/SYN_N_R.LET" \
  >/dev/null || fail "the page test's word list does not build"
cp "$BUILD"/game/*.Pic "$WORK/fixture-game/"
"$BUILD/synonyms-replay" --dir "$WORK/fixture-game" --shots "$WORK/whole_game" \
  "$ROOT/tests/web/whole_game.replay" >"$WORK/whole_game.out" 2>&1 ||
  { cat "$WORK/whole_game.out"; fail "whole_game.replay could not be played"; }

(cd "$WORK" && identify -format '%d/%t %#\n' screens/*.png walkthrough/*.png whole_game/*.png) |
  LC_ALL=C sort >"$WORK/digests.txt" || fail "the shots could not be read"
[ -s "$WORK/digests.txt" ] || fail "the replays made no shots"

if [ "$UPDATE" = --update ]; then
  changed=$(LC_ALL=C join -a 1 -e none -o 0,1.2,2.2 "$WORK/digests.txt" "$PINNED" 2>/dev/null |
            awk '$2 != $3 { print $1 }')
  cp "$WORK/digests.txt" "$PINNED"
  echo "wrote $PINNED ($(wc -l <"$PINNED") pages)"
  for page in $changed; do echo "changed: $WORK/$page.png"; done
  exit 0
fi
[ -f "$PINNED" ] || fail "$PINNED is missing: make it with --update"
if ! diff -u "$PINNED" "$WORK/digests.txt" >"$WORK/diff.txt"; then
  cat "$WORK/diff.txt"
  fail "pages above changed (their PNGs are in $WORK); look at them, then: $0 $BUILD --update"
fi
rm -rf "$WORK"
echo "PASS: $(wc -l <"$PINNED") pages as pinned"
