#!/usr/bin/env bash
# The game for 64-bit Windows, cross-built here with MinGW-w64 and tested under wine.
#
#   windows.sh               set-up, build, the tests under wine, the packages
#   windows.sh --build-only  set-up, build and the packages, no tests
#
# The set-up installs the cross compilers, wine and nsis from Debian and builds
# the libraries the game uses (SDL2, zlib, libpng, GoogleTest) for MinGW once,
# from Debian's own source packages, into build/windows-libraries, which later
# runs reuse. The packages land in build/windows/package.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build_only=0
case "${1:-}" in
  "") ;;
  --build-only) build_only=1 ;;
  *) echo "usage: windows.sh [--build-only]" >&2; exit 2 ;;
esac
jobs=$(nproc 2>/dev/null || echo 2)
((jobs > 4)) && jobs=4

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
wait_lock=(-o DPkg::Lock::Timeout=900)

# --- The tools, from Debian ------------------------------------------------
scripts/setup.sh windows

# --- The libraries for MinGW, built once -----------------------------------
libraries="$root/build/windows-libraries"
prefix="$libraries/prefix"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
# The SDL2 the window uses: video, events, timer and audio, nothing else.
sdl_options=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF
             -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_RENDER=OFF -DSDL_LOCALE=OFF
             -DSDL_MISC=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF)
# What the cache holds: rebuilt when any of it changes.
sources_stamp="SDL2 ${sdl_options[*]}; zlib, libpng, GoogleTest static; licences; $(x86_64-w64-mingw32-g++-posix -dumpversion)"

# A source package's tarball, from the archive this machine already uses: a
# deb-src entry copied from its own list, then the first version that the
# archive serves (a security pocket may list versions it does not hold).
fetch_source() {
  local name="$1" into="$2"
  if [ -z "$(apt-cache showsrc "$name" 2>/dev/null)" ]; then
    local list=/etc/apt/sources.list.d/debian.sources
    [ -f "$list" ] || { echo "no $list to copy a deb-src entry from" >&2; exit 1; }
    sed 's/^Types: deb$/Types: deb-src/' "$list" |
      "${as_root[@]}" tee /etc/apt/sources.list.d/synonyms-sources.sources >/dev/null
    "${as_root[@]}" apt-get "${wait_lock[@]}" update -q
  fi
  mkdir -p "$into"
  local version
  for version in $(apt-cache showsrc "$name" | sed -n 's/^Version: //p' | sort -u); do
    if (cd "$into" && apt-get source -q --download-only "$name=$version" >/dev/null 2>&1); then
      return 0
    fi
  done
  echo "cannot fetch the source package $name" >&2
  exit 1
}

# Unpacks the upstream tarball of a fetched source package into `folder`.
unpack_source() {
  local from="$1" pattern="$2" folder="$3"
  rm -rf "$folder"
  mkdir -p "$folder"
  tar -xf "$(ls "$from"/$pattern | head -n1)" -C "$folder" --strip-components=1
}

# Keeps a library's licence file as share/licenses/NAME/LICENSE in the
# prefix, with the source package it came from (its .dsc's Source and
# Version) in share/licenses/NAME/SOURCE.
keep_licence() {
  local name="$1" licence="$2" dsc="$3"
  mkdir -p "$prefix/share/licenses/$name"
  cp "$licence" "$prefix/share/licenses/$name/LICENSE"
  grep -E '^(Source|Version): ' "$dsc" >"$prefix/share/licenses/$name/SOURCE"
}

cross_cmake() {
  local source="$1" build="$2"
  shift 2
  cmake -S "$source" -B "$build" -Wno-dev -Wno-deprecated -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DSYN_MINGW_PREFIX="$prefix" "$@" >/dev/null
  cmake --build "$build" -j "$jobs" >/dev/null
  cmake --install "$build" >/dev/null
}

build_libraries() {
  echo "Building SDL2, zlib, libpng and GoogleTest for MinGW into $libraries"
  rm -rf "$libraries"
  local work="$libraries/work"
  mkdir -p "$work/sources"
  for p in libsdl2 zlib libpng1.6; do fetch_source "$p" "$work/sources"; done

  unpack_source "$work/sources" "zlib_*.orig.tar.*" "$work/zlib"
  # Only the static library: Debian's tarball lacks the DLL's resource file.
  cmake -S "$work/zlib" -B "$work/zlib-build" -Wno-dev -Wno-deprecated -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$work/zlib-build" -j "$jobs" --target zlibstatic >/dev/null
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$work/zlib/zlib.h" "$work/zlib-build/zconf.h" "$prefix/include/"
  cp "$work/zlib-build/libzlibstatic.a" "$prefix/lib/libz.a"

  unpack_source "$work/sources" "libpng1.6_*.orig.tar.*" "$work/libpng"
  cross_cmake "$work/libpng" "$work/libpng-build" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"

  unpack_source "$work/sources" "libsdl2_*.orig.tar.*" "$work/sdl2"
  cross_cmake "$work/sdl2" "$work/sdl2-build" "${sdl_options[@]}"

  cross_cmake /usr/src/googletest "$work/googletest-build" -DBUILD_GMOCK=OFF

  # The licences of what the programs link in, from the sources built, for
  # the packages' notices (scripts/windows_package.sh).
  keep_licence zlib "$work/zlib/LICENSE" "$work/sources"/zlib_*.dsc
  keep_licence libpng "$work/libpng/LICENSE" "$work/sources"/libpng1.6_*.dsc
  keep_licence SDL2 "$work/sdl2/LICENSE.txt" "$work/sources"/libsdl2_*.dsc

  rm -rf "$work"
  echo "$sources_stamp" >"$libraries/built"
}
if [ "$(cat "$libraries/built" 2>/dev/null)" != "$sources_stamp" ]; then
  build_libraries
fi

# --- The game ---------------------------------------------------------------
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
scripts/windows_package.sh

if ((build_only)); then
  echo "The Windows game is built and packaged in build/windows/package."
  exit 0
fi
scripts/windows_tests.sh
echo "All Windows tests passed."
