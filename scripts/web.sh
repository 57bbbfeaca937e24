#!/usr/bin/env bash
# Builds the game for web browsers (the `web` preset, emscripten) into
# build/web/site and serves that folder at http://127.0.0.1:PORT/ (default
# 8000) with Python's http.server, on the loopback address only.
#
#   scripts/web.sh [--build-only] [--port PORT]
#
# The folder is plain static files: any web server can serve it as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

port=8000
serve=1
while (($#)); do
  case "$1" in
    --build-only) serve=0; shift ;;
    --port) port="$2"; shift 2 ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

scripts/setup.sh
export NODE_PATH=/usr/share/nodejs  # emscripten's JavaScript optimiser needs acorn from there
cmake --preset web >/dev/null
cmake --build --preset web -j "${SYN_JOBS:-4}"
site=build/web/site
((serve)) || exit 0
echo "The game: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
