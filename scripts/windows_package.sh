#!/usr/bin/env bash
# Packages the Windows build (scripts/windows.sh builds it) into
# build/windows/package: synonyms-VERSION-windows-x64.zip, a folder that plays
# wherever it is unzipped (its results stay beside the program), and
# synonyms-VERSION-windows-x64-setup.exe, the per-user installer; or into
# another folder OUT: windows_package.sh [OUT].
#
# The same build makes the same packages, whatever the clock, time zone or
# umask: every time in them is SOURCE_DATE_EPOCH, else the last commit's, as
# for the .deb (packaging/package_times.cmake.in).
set -euo pipefail
out=$(realpath -m -- "${1:-$(dirname "$0")/../build/windows/package}")
cd "$(dirname "$0")/.."
build=build/windows
version=$(sed -n 's/^project(synonyms VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="synonyms-$version-windows-x64"
stage="$out/$name"
rm -rf "$stage" "$out/$name.zip" "$out/$name-setup.exe"
mkdir -p "$stage"
SOURCE_DATE_EPOCH=$(cmake -DTIMES="$build/package_times.cmake" -P packaging/print_source_date.cmake)
export SOURCE_DATE_EPOCH

# The programs stripped of their symbols (the build folder keeps them, for
# debugging); strip writes SOURCE_DATE_EPOCH as their link time.
for program in synonyms synonyms-replay synonyms-wordlist; do
  x86_64-w64-mingw32-strip --strip-all -o "$stage/$program.exe" "$build/$program.exe"
done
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
# One time and the same modes on every file; the zip's times in UTC.
chmod -R u=rwX,go=rX "$stage"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$out" && find "$name" -type f | LC_ALL=C sort | TZ=UTC0 zip -q -X -@ "$name.zip")
# The installer installs the lists by name, and its uninstaller removes just those.
lists_include=$(mktemp --suffix=.nsh)
trap 'rm -f "$lists_include"' EXIT
{
  echo '!macro InstallLists'
  for f in $(cd "$stage/lists" && LC_ALL=C ls); do echo "  File \"\${STAGE}/lists/$f\""; done
  echo '!macroend'
  echo '!macro UninstallLists'
  for f in $(cd "$stage/lists" && LC_ALL=C ls); do echo "  Delete \"\$INSTDIR\\data\\lists\\$f\""; done
  echo '!macroend'
} >"$lists_include"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$out/$name-setup.exe" \
  -DLISTS="$lists_include" packaging/windows/synonyms.nsi
ls -l "$out"/*.zip "$out"/*.exe
