#!/usr/bin/env bash
# Figures of the game's page: builds it (scripts/web.sh), prints the size of
# each file and of the whole page as a static server sends it (gzip), then
# serves it on a free loopback port and measures in headless Chromium the
# time to the title, the key polling's pass rate in a round and the
# processor share of the browser's processes while the round waits
# (bench/web/page_bench.cjs); then the first visit's time to the title on a
# slow link, with the service worker and without (bench/web/first_visit_bench.mjs).
#
#   scripts/web_benchmarks.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --build-only >/dev/null
site=build/web/site

echo "# $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) processors, $(chromium --version 2>/dev/null)"
total=0
for f in "$site"/*; do
  case "$f" in *.gz|*.br) continue ;; esac  # the compressed forms of the others
  raw=$(stat -c %s "$f")
  packed=$(gzip -9 -c "$f" | wc -c)
  total=$((total + packed))
  printf 'transfer size of %s: %d bytes gzip (%d bytes as stored)\n' "$(basename "$f")" "$packed" "$raw"
done
printf 'transfer size of the whole page: %d bytes gzip (%.2f MB; goal at most 1.5 MB)\n' \
  "$total" "$(awk -v b="$total" 'BEGIN { print b / 1e6 }')"

# shellcheck source=serve_site.sh
. scripts/serve_site.sh
serve_site "$site" /dev/null
node bench/web/page_bench.cjs "$SITE_URL"
node bench/web/first_visit_bench.mjs "$site"
