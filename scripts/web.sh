#!/usr/bin/env bash
# Builds the game for web browsers (the `web` preset, emscripten) into
# build/web/site and serves that folder at http://127.0.0.1:PORT/ (default
# 8000) with Python's http.server, on the loopback address only.
#
#   scripts/web.sh [--build-only | --serve-only [--site DIR]] [--port PORT]
#
# --serve-only serves a folder built before (default build/web/site) without
# building; the browser tests use it.
#
# The folder is plain static files: any web server can serve it as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

port=8000
build=1
serve=1
site=build/web/site
while (($#)); do
  case "$1" in
    --build-only) serve=0; shift ;;
    --serve-only) build=0; shift ;;
    --site) site="$2"; shift 2 ;;
    --port) port="$2"; shift 2 ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

if ((build)); then
  scripts/setup.sh web
  export NODE_PATH=/usr/share/nodejs  # emscripten's JavaScript optimiser needs acorn from there
  cmake --preset web >/dev/null
  cmake --build --preset web -j "${SYN_JOBS:-4}"
fi
((serve)) || exit 0
[ -f "$site/index.html" ] || { echo "web.sh: no page in $site (build it first)" >&2; exit 1; }
echo "The game: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
