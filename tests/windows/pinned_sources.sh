#!/bin/bash
# The libraries' sources unpack from a folder fetched before, with the network
# cut (a network namespace of its own, where the system allows one), and a
# folder that differs from the pins in any way is refused: a changed tarball,
# a .dsc of other content, a package missing.
#
# usage: pinned_sources.sh SOURCES_DIR   (a folder scripts/windows_sources.sh fetched)
set -u
FETCHED="${1:?usage: pinned_sources.sh SOURCES_DIR}"
TOOL="$(cd "$(dirname "$0")/../.." && pwd)/scripts/windows_sources.sh"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
if [ ! -d "$FETCHED" ]; then
  echo "no fetched sources in $FETCHED (the libraries were built from elsewhere): skipped"
  exit 77
fi
WORK=$(mktemp -d "${TMPDIR:-/tmp}/synonyms-sources.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

offline=()
if unshare -n true 2>/dev/null; then
  offline=(unshare -n)
else
  echo "no network namespace here: the sources unpack with the network up"
fi
"${offline[@]}" "$TOOL" unpack "$FETCHED" "$WORK/unpacked" >"$WORK/out" 2>&1 ||
  fail "the fetched sources do not unpack offline: $(cat "$WORK/out")"
for f in libsdl2/include/SDL.h zlib/zlib.h libpng1.6/png.h; do
  [ -f "$WORK/unpacked/$f" ] || fail "unpacking made no $f"
done

# Each damage, and the words the refusal must name it by.
damage_tarball() { printf 'x' | dd of="$(ls "$1"/zlib_*.orig.tar.*)" bs=1 seek=4096 conv=notrunc 2>/dev/null; }
damage_dsc() { echo " " >>"$(ls "$1"/libpng1.6_*.dsc)"; }
drop_package() { rm "$(ls "$1"/libsdl2_*.dsc)"; }
for case in "damage_tarball|has checksum" "damage_dsc|not the pinned" "drop_package|lacks libsdl2"; do
  damage="${case%%|*}" said="${case#*|}"
  copy="$WORK/$damage"
  cp -r "$FETCHED" "$copy"
  "$damage" "$copy"
  if "${offline[@]}" "$TOOL" unpack "$copy" "$WORK/unpacked-$damage" >"$WORK/out" 2>&1; then
    fail "sources with $damage unpack"
  fi
  grep -qF "$said" "$WORK/out" || fail "the refusal of $damage does not say \"$said\": $(cat "$WORK/out")"
  rm -rf "$copy"
done
echo "The pinned sources unpack offline, and changed ones are refused."
