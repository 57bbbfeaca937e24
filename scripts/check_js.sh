#!/usr/bin/env bash
# Fails, naming each finding, when the page's JavaScript (frontends/web/site,
# the bridge page_bridge.js, the service worker made from sw.js.in) does not
# check: its types as its JSDoc gives them (tsc, with the declarations of
# what the scripts share in frontends/web/check/page.d.ts), and the lint rules
# of frontends/web/check/eslint.config.mjs. Both tools are the ones
# frontends/web/check/package-lock.json pins (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
check=frontends/web/check
if [ ! -x "$check/node_modules/.bin/tsc" ] || [ ! -x "$check/node_modules/.bin/eslint" ]; then
  echo "check_js: the checkers are not installed: scripts/setup.sh installs them" >&2
  exit 1
fi
# The worker as the build makes it from its template (site_version.cmake),
# with no files listed.
cmake -DSITE=build/js-check -DFILES= -DTEMPLATE=frontends/web/site/sw.js.in -P frontends/web/site_version.cmake
failed=0
"$check/node_modules/.bin/tsc" -p "$check/tsconfig.json" || failed=1
"$check/node_modules/.bin/tsc" -p "$check/tsconfig.worker.json" || failed=1
"$check/node_modules/.bin/eslint" --config "$check/eslint.config.mjs" --max-warnings 0 \
  frontends/web/site/*.js frontends/web/page_bridge.js build/js-check/sw.js || failed=1
if [ "$failed" -ne 0 ]; then
  echo "check_js: the page's JavaScript has the findings above" >&2
  exit 1
fi
