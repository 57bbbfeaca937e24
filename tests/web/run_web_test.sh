#!/bin/bash
# Runs one scenario of browser_test.mjs: the page built in WEB_BUILD/site,
# copied with the test word list beside it and served by scripts/web.sh on
# a free loopback port, in Debian's Chromium driven by puppeteer-core; the
# reference pages and results file come from the headless replay of
# whole_game.replay in BUILD_DIR.
#
# Skipped (77) when the page is not built or the browser or puppeteer-core is
# missing: scripts/test.sh installs both and builds the page first.
#
# SCRIPT is the test script beside this one that holds the scenario,
# browser_test.mjs unless given.
#
# usage: run_web_test.sh SCENARIO BUILD_DIR WEB_BUILD [SCRIPT]     exit 0 pass, 1 fail, 77 skipped
set -u
SCENARIO=${1:?usage: run_web_test.sh SCENARIO BUILD_DIR WEB_BUILD [SCRIPT]}
BUILD=$(cd "${2:?}" && pwd)
WEB=${3:?}
SCRIPT=${4:-browser_test.mjs}
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)

fail() { echo "FAIL: $*${WORK:+ (the work is in $WORK)}"; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
case "$SCENARIO" in
  firefox-*) [ -x /usr/bin/firefox-esr ] || skip "/usr/bin/firefox-esr is missing (scripts/setup.sh installs it)" ;;
esac
[ -x /usr/bin/chromium ] || skip "/usr/bin/chromium is missing (scripts/setup.sh installs it)"
[ -d "$HERE/node_modules/puppeteer-core" ] || skip "puppeteer-core is missing (scripts/setup.sh installs it)"
[ -f "$WEB/site/synonyms.wasm" ] || skip "the page is not built in $WEB/site (scripts/web.sh --build-only)"

# The scratch folder lies outside the build tree, which the tests may not write.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/syn-web-$SCENARIO.XXXXXX") || exit 1
mkdir -p "$WORK/ref" "$WORK/game-replay"
cp -r "$WEB/site" "$WORK/site"
cp "$HERE/fixture_words.txt" "$HERE/fixture_bad_words.txt" "$WORK/"
"$BUILD/synonyms-wordlist" build "$HERE/fixture_words.txt" "$WORK/site/fixture.LET" ||
  fail "the test word list does not build"
cp "$WORK/site/fixture.LET" "$WORK/game-replay/SYN_N_R.LET"
cp "$BUILD"/game/*.Pic "$WORK/game-replay/"
"$BUILD/synonyms-replay" --dir "$WORK/game-replay" --shots "$WORK/ref" "$HERE/whole_game.replay" \
  >"$WORK/replay.out" 2>&1 || { cat "$WORK/replay.out"; fail "the replay of whole_game.replay failed"; }
# The practice scenario's review: the same game played with --practice shows
# it where the classic game shows its results table (the script ends there).
if [ "$SCENARIO" = practice ]; then
  mkdir -p "$WORK/practice-replay" "$WORK/practice-ref"
  cp "$WORK/site/fixture.LET" "$WORK/practice-replay/SYN_N_R.LET"
  cp "$BUILD"/game/*.Pic "$WORK/practice-replay/"
  "$BUILD/synonyms-replay" --practice --dir "$WORK/practice-replay" --shots "$WORK/practice-ref" \
    "$HERE/whole_game.replay" >"$WORK/practice-replay.out" 2>&1
  cp "$WORK/practice-ref/results.png" "$WORK/ref/review.png" || { cat "$WORK/practice-replay.out"; fail "no review"; }
fi

# shellcheck source=../../scripts/serve_site.sh
. "$ROOT/scripts/serve_site.sh"
serve_site "$WORK/site" "$WORK/server.log"
SYN_BUILD_DIR="$BUILD" node "$HERE/$SCRIPT" "$SCENARIO" "$SITE_URL" "$WORK"
code=$?
[ "$code" -eq 0 ] && rm -rf "$WORK"
exit "$code"
