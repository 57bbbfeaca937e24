#!/bin/bash
# The page's generated files are the same, byte for byte, from one build to
# the next: frontends/web/site_icons.cmake run twice, a second apart (the
# time PNG writers stamp has seconds), gives the same icons, and the
# same as the page's build in WEB_BUILD/site when there is one (built
# earlier by the test command, with this build's painter); that build's
# synonyms.js names its data by the data's digest (package_id.cmake), not
# by the random id the linker gives it. The page's other files are copies
# of the tree's, the linker's output and the service worker made from their
# digests.
#
# usage: site_files_test.sh BUILD_DIR SOURCE_DIR WEB_BUILD_DIR
#        exit 0 pass, 1 fail, 77 skipped (ImageMagick is missing)
set -u

BUILD=$(cd "${1:?usage: site_files_test.sh BUILD_DIR SOURCE_DIR WEB_BUILD_DIR}" && pwd)
SOURCE=$(cd "${2:?usage: site_files_test.sh BUILD_DIR SOURCE_DIR WEB_BUILD_DIR}" && pwd)
WEB_BUILD=${3:?usage: site_files_test.sh BUILD_DIR SOURCE_DIR WEB_BUILD_DIR}
command -v convert-im6.q16 >/dev/null 2>&1 || command -v convert >/dev/null 2>&1 ||
  { echo "SKIP: ImageMagick's convert is not installed"; exit 77; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/syn-site-icons.XXXXXX") || exit 1
fail() {
  echo "FAIL: $*"
  echo "(the work is in $WORK)"
  exit 1
}
for build in first second; do
  [ "$build" = first ] || sleep 1
  cmake -DPAINTER="$BUILD/tools/picture_painter/synonyms-painter" -DOUT="$WORK/$build" \
    -DWORK="$WORK/$build-work" -P "$SOURCE/frontends/web/site_icons.cmake" >"$WORK/$build.out" 2>&1 ||
    { cat "$WORK/$build.out"; fail "the $build build of the icons failed"; }
done
for icon in icon-192.png icon-512.png icon-maskable-512.png; do
  cmp "$WORK/first/$icon" "$WORK/second/$icon" || fail "two builds of $icon differ"
  if [ -f "$WEB_BUILD/site/$icon" ]; then
    cmp "$WORK/first/$icon" "$WEB_BUILD/site/$icon" ||
      fail "$icon differs from the page's build in $WEB_BUILD/site (is that build of this tree?)"
  fi
done
echo "ok: two builds of the page's icons are the same, byte for byte$([ -f "$WEB_BUILD/site/icon-512.png" ] &&
  echo ", and the same as the page's build's")"
if [ -f "$WEB_BUILD/site/synonyms.js" ]; then
  cp "$WEB_BUILD/site/synonyms.js" "$WORK/synonyms.js"
  cmake -DJS="$WORK/synonyms.js" -DDATA="$WEB_BUILD/site/synonyms.data" \
    -P "$SOURCE/frontends/web/package_id.cmake" >"$WORK/package-id.out" 2>&1 ||
    { cat "$WORK/package-id.out"; fail "package_id.cmake failed"; }
  cmp -s "$WORK/synonyms.js" "$WEB_BUILD/site/synonyms.js" ||
    fail "the page's synonyms.js names its data by another id than the data's digest: $(grep -o 'package_uuid"\?:"[^"]*"' "$WEB_BUILD/site/synonyms.js")"
  echo "ok: the page's synonyms.js names its data by the data's digest"
fi
rm -rf "$WORK"
echo "PASS"
exit 0
