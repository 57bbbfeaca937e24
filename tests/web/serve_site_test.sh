#!/bin/bash
# scripts/serve_site.sh as its callers use it: a script under
# `set -euo pipefail` serves a folder, reads the page from SITE_URL and ends;
# its exit code must stay its own (0 after a good run, its own code after
# `exit N`), and the server must be gone once it has ended.
#
# usage: serve_site_test.sh BUILD_DIR SOURCE_DIR     exit 0 pass, 1 fail, 77 skipped
set -u
BUILD=$(cd "${1:?usage: serve_site_test.sh BUILD_DIR SOURCE_DIR}" && pwd)
SOURCE=$(cd "${2:?usage: serve_site_test.sh BUILD_DIR SOURCE_DIR}" && pwd)
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is missing"; exit 77; }

# The scratch folder lies outside the build tree, which the tests may not write.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/syn-serve-site.XXXXXX") || exit 1
mkdir -p "$WORK/site"
echo '<p>served page</p>' >"$WORK/site/index.html"

fail() { echo "FAIL: $* (the work is in $WORK)"; exit 1; }

# A caller that serves the folder, checks the page and ends with `$1`.
cat >"$WORK/caller.sh" <<CALLER
set -euo pipefail
. "$SOURCE/scripts/serve_site.sh"
serve_site "$WORK/site" "$WORK/server.log"
echo "\$SITE_SERVER_PID" >"$WORK/server.pid"
python3 -c "import sys, urllib.request; sys.stdout.write(urllib.request.urlopen(sys.argv[1]).read().decode())" \\
  "\$SITE_URL" >"$WORK/page.html"
\$1
CALLER

for case in "true:0" "exit 3:3"; do
  ending=${case%:*} expected=${case##*:}
  rm -f "$WORK/server.pid" "$WORK/page.html"
  timeout 30 bash "$WORK/caller.sh" "$ending"
  code=$?
  [ "$code" -eq "$expected" ] || fail "a caller ending with '$ending' exited with $code, not $expected"
  grep -q 'served page' "$WORK/page.html" || fail "the page was not served: $(cat "$WORK/server.log")"
  server=$(cat "$WORK/server.pid")
  ! kill -0 "$server" 2>/dev/null || fail "the server $server still runs after its caller ended"
  echo "ok: a caller ending with '$ending' exits with $expected, the server stopped"
done
rm -rf "$WORK"
echo "PASS"
exit 0
