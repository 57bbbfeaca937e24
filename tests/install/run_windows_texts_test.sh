#!/bin/bash
# What the Windows packages carry beside the programs, made here without a
# Windows build: the Windows text (its version the project's, as Notepad
# reads it: UTF-8 with a byte order mark, Windows' line ends), the rules of
# play without their Linux start, the notices of the libraries linked in
# (from their licence files and the MinGW-w64 package's copyright file), and
# the winget and scoop manifests from a release's SHA256SUMS, whose check
# refuses a manifest that lacks a required field or names another digest.
# Skipped (77) without python3's yaml module.
#
# usage: run_windows_texts_test.sh SOURCE_DIR VERSION
set -u
SOURCES=$(cd "${1:?usage: run_windows_texts_test.sh SOURCE_DIR VERSION}" && pwd)
VERSION=${2:?usage: run_windows_texts_test.sh SOURCE_DIR VERSION}
python3 -c 'import yaml' 2>/dev/null || { echo "no python3 yaml module: skipped"; exit 77; }
WORK=$(mktemp -d "${TMPDIR:-/tmp}/synonyms-windows-texts.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
tools="$SOURCES/packaging/windows"
# A Windows text: the byte order mark first, every line ended by CR LF.
windows_text() {
  [ "$(head -c 3 "$1" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "${1##*/} has no UTF-8 byte order mark"
  ! grep -q $'[^\r]$' "$1" || fail "${1##*/} has a line without Windows' line end"
  iconv -f UTF-8 -t UTF-8 "$1" >/dev/null || fail "${1##*/} is not UTF-8"
}

python3 "$tools/texts.py" readme "$VERSION" "$tools/README-Windows.txt.in" "$WORK/README-Windows.txt" ||
  fail "texts.py readme failed"
windows_text "$WORK/README-Windows.txt"
for says in "Синонимы $VERSION для Windows" "Synonyms $VERSION for Windows" 'synonyms.exe --words b1' \
            '%APPDATA%\Synonyms' 'window.conf'; do
  grep -qF "$says" "$WORK/README-Windows.txt" || fail "README-Windows.txt does not say $says"
done
grep -q '@VERSION@' "$WORK/README-Windows.txt" && fail "README-Windows.txt keeps @VERSION@"

python3 "$tools/texts.py" playing "$SOURCES/docs/PLAYING.md" "$WORK/PLAYING.txt" || fail "texts.py playing failed"
windows_text "$WORK/PLAYING.txt"
grep -qF 'scripts/play.sh' "$WORK/PLAYING.txt" && fail "PLAYING.txt still starts the game as on Linux"
grep -qF '### Keys' "$WORK/PLAYING.txt" && grep -qF '### Клавиши' "$WORK/PLAYING.txt" ||
  fail "PLAYING.txt lost the rules of play"

# The notices, from licence files as scripts/windows.sh keeps them.
copyright=/usr/share/doc/mingw-w64-x86-64-dev/copyright
if [ -f "$copyright" ]; then
  for name in SDL2 zlib libpng; do
    mkdir -p "$WORK/licences/$name"
    printf 'Source: %s-source\nVersion: 1.%s\n' "$name" "${#name}" >"$WORK/licences/$name/SOURCE"
    echo "The licence text of $name." >"$WORK/licences/$name/LICENSE"
  done
  python3 "$tools/third_party_notices.py" "$WORK/licences" "$copyright" "$WORK/NOTICES.txt" ||
    fail "third_party_notices.py failed"
  windows_text "$WORK/NOTICES.txt"
  notices=$(tr -d '\r' <"$WORK/NOTICES.txt")
  for name in SDL2 zlib libpng; do
    grep -qF "The licence text of $name." <<<"$notices" && grep -qF "$name-source 1.${#name}" <<<"$notices" ||
      fail "the notices lack $name's licence or source package"
  done
  grep -qF 'Files: mingw-w64-libraries/winpthreads/*' <<<"$notices" &&
    grep -q '^License: expat$' <<<"$notices" &&
    grep -qF 'Permission is hereby granted' <<<"$notices" ||
    fail "the notices lack winpthreads' licence text"
  grep -qF 'tests_pthread' <<<"$notices" && fail "the notices name winpthreads' tests, which are not linked in"
else
  echo "no $copyright (mingw-w64-x86-64-dev): the notices not tried"
fi

# The manifests from a release's sums.
base="synonyms-$VERSION-windows-x64"
zip_sum=$(printf 'zip' | sha256sum | cut -d' ' -f1)
setup_sum=$(printf 'setup' | sha256sum | cut -d' ' -f1)
printf '%s  %s\n%s  %s\n' "$zip_sum" "$base.zip" "$setup_sum" "$base-setup.exe" >"$WORK/SHA256SUMS"
manifests() { python3 "$tools/manifests.py" "$@" 2>"$WORK/manifests.err"; }
manifests --sums "$WORK/SHA256SUMS" --version "$VERSION" --out "$WORK/m" --url-base https://example.org/files ||
  fail "manifests.py failed: $(cat "$WORK/manifests.err")"
installer="$WORK/m/winget/Synonyms.Synonyms.installer.yaml"
grep -qx "  InstallerSha256: ${setup_sum^^}" "$installer" &&
  grep -qx "  InstallerUrl: https://example.org/files/v$VERSION/$base-setup.exe" "$installer" ||
  fail "the winget installer manifest does not name the installer and its digest: $(cat "$installer")"
grep -qF "\"hash\": \"$zip_sum\"" "$WORK/m/scoop/synonyms.json" &&
  grep -qF "\"url\": \"https://example.org/files/v$VERSION/$base.zip\"" "$WORK/m/scoop/synonyms.json" ||
  fail "the scoop manifest does not name the zip and its digest"
# The check refuses what the managers would: a required field gone, another digest.
cp -r "$WORK/m" "$WORK/broken"
sed -i '/^Publisher:/d' "$WORK/broken/winget/Synonyms.Synonyms.locale.ru-RU.yaml"
manifests --check "$WORK/broken" --sums "$WORK/SHA256SUMS" && fail "the check passed a locale without Publisher"
grep -q 'no Publisher' "$WORK/manifests.err" || fail "the check did not name the missing Publisher"
rm -rf "$WORK/broken" && cp -r "$WORK/m" "$WORK/broken"
sed -i "s/$zip_sum/${setup_sum}/" "$WORK/broken/scoop/synonyms.json"
manifests --check "$WORK/broken" --sums "$WORK/SHA256SUMS" && fail "the check passed a zip's wrong digest"
printf '%s  %s\n' "$zip_sum" "$base.zip" >"$WORK/ZIP_ONLY"
manifests --sums "$WORK/ZIP_ONLY" --version "$VERSION" --out "$WORK/none" &&
  fail "manifests.py wrote manifests from sums without the installer"
echo "The Windows text, the rules of play, the notices and the manifests are as the packages need them."
