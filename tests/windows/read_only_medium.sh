#!/bin/bash
# The unzipped game on a read-only medium (a FAT image mounted read-only, as
# a write-protected stick or a disc) plays from it and saves its results into
# %APPDATA%\Synonyms, never trying the medium; the results are the build
# machine's replay's. It is started twice: from another folder, and in its
# own folder on the medium, as Explorer starts a program. Skipped (77)
# without fusefat and /dev/fuse.
#
# usage: read_only_medium.sh BUILD_DIR        exit 0 pass, 1 fail, 77 skipped
BUILD=$(cd "${1:?usage: read_only_medium.sh BUILD_DIR}" && pwd)
. "$(dirname "$0")/wine_session.sh"

for tool in fusefat mkfs.vfat fusermount; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (Debian: fusefat, dosfstools)"; exit 77; }
done
[ -w /dev/fuse ] || { echo "SKIP: no /dev/fuse to mount a FAT image with"; exit 77; }
[ -d "$PACKAGE" ] || fail "$PACKAGE is not built (scripts/windows_package.sh)"

medium="$WORK/medium"
mkdir -p "$medium"
trap 'fusermount -u "$medium" 2>/dev/null; rm -rf "$WORK"' EXIT
truncate -s 16M "$WORK/fat.img"
mkfs.vfat "$WORK/fat.img" >/dev/null
fusefat -o rw+ "$WORK/fat.img" "$medium" >/dev/null 2>&1 || fail "cannot mount the FAT image"
cp -r "$PACKAGE"/* "$medium/"
fusermount -u "$medium"
fusefat -o ro "$WORK/fat.img" "$medium" >/dev/null 2>&1 || fail "cannot mount the FAT image read-only"
touch "$medium/probe" 2>/dev/null && fail "the medium is not read-only"

own=$(player_folder "$medium/synonyms-replay.exe")
rm -rf "$own"
play_native_then_under_wine "$medium/synonyms-replay.exe" "medium's"
grep -q "cannot" "$WORK/wine.out" && fail "the replay from the medium reported: $(cat "$WORK/wine.out")"
cmp -s "$WORK/linux/STAT_SYN.dat" "$own/STAT_SYN.dat" ||
  fail "the game on a read-only medium did not save the native replay's results into $own"
rm -rf "$own"
(cd "$medium" && on_wine "$medium/synonyms-replay.exe" --shots "$WORK/elsewhere" "$SCRIPT") >"$WORK/wine.out" 2>&1 ||
  fail "the replay started in its own folder on the medium failed: $(cat "$WORK/wine.out")"
cmp -s "$WORK/linux/STAT_SYN.dat" "$own/STAT_SYN.dat" ||
  fail "the game started in its own folder on a read-only medium did not save the native replay's results into $own"
rm -rf "$own"
echo "The game on a read-only medium saves into %APPDATA%\\Synonyms, started anywhere."
