#!/usr/bin/env bash
# Figures of the game's page: builds it (scripts/web.sh), prints the size of
# each file and of the whole page as a static server sends it (gzip), then
# serves it on a free loopback port and measures in headless Chromium the
# time to the title, the key polling's pass rate in a round and the
# processor share of the browser's processes while the round waits
# (bench/web/page_bench.cjs).
#
#   scripts/web_benchmarks.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --build-only >/dev/null
site=build/web/site

echo "# $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) processors, $(chromium --version 2>/dev/null)"
total=0
for f in "$site"/*; do
  raw=$(stat -c %s "$f")
  packed=$(gzip -9 -c "$f" | wc -c)
  total=$((total + packed))
  printf 'transfer size of %s: %d bytes gzip (%d bytes as stored)\n' "$(basename "$f")" "$packed" "$raw"
done
printf 'transfer size of the whole page: %d bytes gzip (%.2f MB; goal at most 1.5 MB)\n' \
  "$total" "$(awk -v b="$total" 'BEGIN { print b / 1e6 }')"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
scripts/web.sh --serve-only --port "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
node bench/web/page_bench.cjs "http://127.0.0.1:$port/"
