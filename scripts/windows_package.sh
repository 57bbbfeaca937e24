#!/usr/bin/env bash
# Packages the Windows build (scripts/windows.sh builds it) into
# build/windows/package: synonyms-VERSION-windows-x64.zip, a folder that plays
# wherever it is unzipped (its results stay beside the program), and
# synonyms-VERSION-windows-x64-setup.exe, the per-user installer.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/windows
version=$(sed -n 's/^project(synonyms VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="synonyms-$version-windows-x64"
out="$build/package"
stage="$out/$name"
rm -rf "$out"
mkdir -p "$stage"

cp "$build"/synonyms.exe "$build"/synonyms-replay.exe "$build"/synonyms-wordlist.exe "$stage/"
cp "$build"/host/game/SYN_N_R.LET "$build"/host/game/*.Pic "$stage/"
# The library of word lists as the build made it: the catalogue, each list's
# game file and its source (kept as they are: the game reads them).
cp -r "$build"/host/game/lists "$stage/"
cp "$build"/windows-icon/synonyms.ico "$stage/"
# The texts with Windows' line ends, for any editor.
as_text() { sed 's/\r*$/\r/' "$1" >"$2"; }
as_text LICENSE "$stage/LICENSE.txt"
as_text README.md "$stage/README.txt"
as_text docs/PLAYING.md "$stage/PLAYING.txt"
# The same time on every file, so that the same build makes the same zip.
stamp="$(git log -1 --format=%cd --date=format:%Y%m%d%H%M.%S 2>/dev/null || date +%Y%m%d%H%M.%S)"
find "$stage" -exec touch -t "$stamp" {} +

(cd "$out" && find "$name" -type f | LC_ALL=C sort | zip -q -X -@ "$name.zip")
# The installer installs the lists by name, and its uninstaller removes just those.
lists_include="$build/installer-lists.nsh"
{
  echo '!macro InstallLists'
  for f in $(cd "$stage/lists" && LC_ALL=C ls); do echo "  File \"\${STAGE}/lists/$f\""; done
  echo '!macroend'
  echo '!macro UninstallLists'
  for f in $(cd "$stage/lists" && LC_ALL=C ls); do echo "  Delete \"\$INSTDIR\\data\\lists\\$f\""; done
  echo '!macroend'
} >"$lists_include"
makensis -V2 -DVERSION="$version" -DSTAGE="$PWD/$stage" -DOUTFILE="$PWD/$out/$name-setup.exe" \
  -DLISTS="$PWD/$lists_include" packaging/windows/synonyms.nsi
ls -l "$out"/*.zip "$out"/*.exe
