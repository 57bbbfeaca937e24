# Shared by the page's tests and measurements (sourced, not run): serves a
# built page with scripts/web.sh on a free loopback port.

# Serves the folder SITE, the server's output in LOG; sets SITE_URL once the
# server answers (or after 5 s) and stops the server when the shell exits.
# The server ended that way is no failure of the caller: under `set -e` the
# caller's exit code stays its own.
serve_site() {
  local site=$1 log=$2 port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  "$(dirname "${BASH_SOURCE[0]}")/web.sh" --serve-only --site "$site" --port "$port" >"$log" 2>&1 &
  SITE_SERVER_PID=$!
  trap 'kill "$SITE_SERVER_PID" 2>/dev/null; wait "$SITE_SERVER_PID" 2>/dev/null || true' EXIT
  local _
  for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.1
  done
  SITE_URL="http://127.0.0.1:$port/"
}
