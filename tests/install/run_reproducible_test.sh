#!/bin/bash
# The package is reproducible: the source tree copied to another path (a
# longer one, below the build folder), configured with the same preset and
# built there, gives the same .deb, byte for byte, as the tree under test,
# with SOURCE_DATE_EPOCH set alike (the last commit's time, or the release
# day when the tree is not a git checkout), and each made under a umask of
# its own (077 and 002) by cpack. diffoscope, when installed, shows
# what differs (for two minutes at most).
#
# The copy keeps its build between runs and its files keep their times, so a
# run after a small change rebuilds only what changed; the copy's build has
# no tests (the programs are the same either way).
#
# usage: run_reproducible_test.sh BUILD_DIR SOURCE_DIR VERSION
#        exit 0 pass, 1 fail, 77 skipped (a tool is missing)
set -u

BUILD=$(cd "${1:?usage: run_reproducible_test.sh BUILD_DIR SOURCE_DIR VERSION}" && pwd)
SOURCE=$(cd "${2:?usage: run_reproducible_test.sh BUILD_DIR SOURCE_DIR VERSION}" && pwd)
VERSION=${3:?usage: run_reproducible_test.sh BUILD_DIR SOURCE_DIR VERSION}
SKIP=77
for tool in cmake cpack tar cmp; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit $SKIP; }
done
# Installing and packaging write into the build tree (the install's
# manifest, the staged desktop entry, cpack's pre-install build): a user who
# may not write it (the tests run as an ordinary user, the build the
# super-user's) cannot install from it at all.
[ -w "$BUILD" ] || { echo "SKIP: this user may not write the build tree $BUILD, as installing does"; exit $SKIP; }

WORK="$BUILD/reproducible-test"
OTHER="$WORK/a-second-tree-at-another-path/synonyms"
fail() {
  echo "FAIL: $*"
  echo "(the work is in $WORK)"
  exit 1
}
rm -rf "$WORK/first" "$WORK/second"
mkdir -p "$OTHER"

# The same files as the tree under test (its uncommitted changes included).
find "$OTHER" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
if git -C "$SOURCE" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$SOURCE" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' files |
    tar -c --null -T - -f -) | tar -x -C "$OTHER" -f - || fail "the tree could not be copied"
  epoch=$(git -C "$SOURCE" log -1 --format=%ct)
else
  (cd "$SOURCE" && tar -c --exclude=./build -f - .) | tar -x -C "$OTHER" -f - ||
    fail "the tree could not be copied"
  epoch=""  # package_times.cmake's own choice: the release day
fi

# The package of the tree under test, and of the copy.
export SOURCE_DATE_EPOCH=$epoch
[ -n "$epoch" ] || unset SOURCE_DATE_EPOCH
(umask 077 && cd "$BUILD" && cpack -G DEB -B "$WORK/first") >"$WORK/first.out" 2>&1 ||
  { cat "$WORK/first.out"; fail "cpack could not make the first package"; }
(cd "$OTHER" && cmake --preset release -DSYN_BUILD_TESTS=OFF && cmake --build --preset release) \
  >"$WORK/second-build.out" 2>&1 || { tail -n 30 "$WORK/second-build.out"; fail "the copy did not build"; }
(umask 002 && cd "$OTHER/build/release" && cpack -G DEB -B "$WORK/second") >"$WORK/second.out" 2>&1 ||
  { cat "$WORK/second.out"; fail "cpack could not make the second package"; }

first=$(ls "$WORK"/first/synonyms_"$VERSION"_*.deb 2>/dev/null | head -n1)
second=$(ls "$WORK"/second/synonyms_"$VERSION"_*.deb 2>/dev/null | head -n1)
[ -n "$first" ] && [ -n "$second" ] || fail "a package is missing"
if ! cmp -s "$first" "$second"; then
  if command -v diffoscope >/dev/null 2>&1; then
    timeout 120 diffoscope --text "$WORK/diffoscope.txt" "$first" "$second" >/dev/null 2>&1
    head -n 60 "$WORK/diffoscope.txt"
  fi
  fail "the packages of $SOURCE and of $OTHER differ"
fi
echo "ok: the packages built at two paths under two umasks are the same, byte for byte ($(basename "$first"))"
echo "PASS"
exit 0
