#!/bin/bash
# One build packaged twice, under another umask and time zone, gives the same
# zip and installer byte for byte; the programs carry no link time (the
# build's 0, the packaged ones' the packages' time) and are stripped in the
# packages while the build folder keeps their symbols.
#
# usage: packages_reproducible.sh BUILD_DIR
set -u
BUILD=$(cd "${1:?usage: packages_reproducible.sh BUILD_DIR}" && pwd)
SOURCES=$(cd "$(dirname "$0")/../.." && pwd)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/synonyms-packages.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

(umask 022 && TZ=UTC0 "$SOURCES/scripts/windows_package.sh" "$WORK/first") >"$WORK/out" 2>&1 ||
  fail "packaging failed: $(cat "$WORK/out")"
(umask 077 && TZ=XYZ-9 "$SOURCES/scripts/windows_package.sh" "$WORK/second") >"$WORK/out" 2>&1 ||
  fail "packaging failed: $(cat "$WORK/out")"
count=0
for package in "$WORK"/first/*.zip "$WORK"/first/*-setup.exe; do
  cmp -s "$package" "$WORK/second/${package##*/}" ||
    fail "${package##*/} differs between two packagings of one build"
  count=$((count + 1))
done
((count == 2)) || fail "the packaging made no zip and installer"

# The time stamp in a program's PE header.
link_time() {
  local header
  header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  od -An -tu4 -j$((header + 8)) -N4 "$1" | tr -d ' '
}
packages_time=$(cmake -DTIMES="$BUILD/package_times.cmake" -P "$SOURCES/packaging/print_source_date.cmake")
stage=$(ls -d "$WORK"/first/*/)
for program in synonyms synonyms-replay synonyms-wordlist; do
  [ "$(link_time "$BUILD/$program.exe")" = 0 ] || fail "the build's $program.exe carries its link time"
  [ "$(link_time "$stage/$program.exe")" = "$packages_time" ] ||
    fail "the packaged $program.exe carries the time $(link_time "$stage/$program.exe"), not $packages_time"
  x86_64-w64-mingw32-nm "$stage/$program.exe" 2>&1 | grep -q "no symbols" ||
    fail "the packaged $program.exe is not stripped"
  x86_64-w64-mingw32-nm "$BUILD/$program.exe" 2>/dev/null | grep -q " main$" ||
    fail "the build's $program.exe has lost its symbols"
done
echo "Two packagings of one build are the same; the packaged programs are stripped."
