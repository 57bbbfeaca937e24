#!/bin/bash
# Makes the screenshots of docs/screens: the game of screens.replay, played in a
# scratch copy of the built game folder whose results file already holds five
# earlier games, so the results table has rows to rank the new total among;
# the review of the scripted practice game (tests/learning/practice.replay);
# then the page's screenshots in a browser, its progress panel on the
# practice game's record.
#   docs/screens/make.sh [BUILD [SHOTS]]   (BUILD: the build folder, build/release;
#                                           SHOTS: write the replay's shots there
#                                           instead, and no page's screenshots)
set -euo pipefail
build=${1:-build/release}
here=$(cd "$(dirname "$0")" && pwd)
shots=${2:-$here}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build"/game/SYN_N_R.LET "$build"/game/*.Pic "$work"/

octal() { printf '\\%03o' "$1"; }
# One record of the results file: the name's length, its 17 bytes (code page
# 866, zeros after it), the score as 16 bits, low byte first.
record() {
  local bytes len
  bytes=$(printf %s "$1" | iconv -f UTF-8 -t CP866 | od -An -v -to1 | tr -s ' \n' '\\\\')
  len=$(printf %s "$1" | iconv -f UTF-8 -t CP866 | wc -c)
  printf "$(octal "$len")${bytes%\\}"
  head -c $((17 - len)) /dev/zero
  printf "$(octal $(($2 & 255)))$(octal $((($2 >> 8) & 255)))"
}
{
  record "МАША" 320
  record "ПЕТЯ" 250
  record "Hans" 180
  record "ОЛЯ" 90
  record "Grete" 40
  for _ in $(seq 6 16); do printf '\021.................\377\377'; done
} >"$work"/STAT_SYN.dat

"$build"/synonyms-replay --dir "$work" --shots "$shots" "$here"/screens.replay
[ "$shots" = "$here" ] || exit 0

# The review after a practice game, from the scripted practice game.
mkdir "$work"/practice "$work"/practice-shots
cp "$build"/game/SYN_N_R.LET "$build"/game/*.Pic "$work"/practice/
"$build"/synonyms-replay --practice --dir "$work"/practice --shots "$work"/practice-shots \
  "$here"/../../tests/learning/practice.replay
cp "$work"/practice-shots/review.png "$here"/review.png

# The page in a browser, when it is built (scripts/web.sh --build-only) and the
# browser tests' packages are there (scripts/setup.sh).
site=${build%/*}/web/site
if [ -f "$site/synonyms.wasm" ] && [ -d tests/web/node_modules/puppeteer-core ]; then
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  scripts/web.sh --serve-only --site "$site" --port "$port" >/dev/null 2>&1 &
  server=$!
  trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
  sleep 1
  node tests/web/page_screenshots.mjs "http://127.0.0.1:$port/" "$here" "$work"/practice/LEARN_SYN.txt
fi
