#!/usr/bin/env bash
# The game for 64-bit Windows, cross-built here with MinGW-w64 and tested under wine.
#
#   windows.sh [--build-only] [--sources DIR]
#
#   --build-only   set-up, build and the packages, no tests
#   --sources DIR  the libraries' sources from DIR, fetched before by
#                  scripts/windows_sources.sh fetch DIR (or SYN_WINDOWS_SOURCES=DIR):
#                  the build then needs no network
#
# The set-up installs the cross compilers, wine and nsis from Debian and builds
# the libraries the game uses (SDL2, zlib, libpng, GoogleTest) for MinGW once,
# into build/windows-libraries, which later runs reuse: SDL2, zlib and libpng
# from Debian's source packages at the versions packaging/windows/
# library_sources.txt pins, fetched into build/windows-sources unless a folder
# of them is given. The packages land in build/windows/package.
set -euo pipefail
build_only=0
sources="${SYN_WINDOWS_SOURCES:-}"
while (($#)); do
  case "$1" in
    --build-only) build_only=1 ;;
    --sources) (($# >= 2)) || { echo "--sources needs a folder" >&2; exit 2; }; sources="$2"; shift ;;
    *) echo "usage: windows.sh [--build-only] [--sources DIR]" >&2; exit 2 ;;
  esac
  shift
done
[ -z "$sources" ] || sources=$(realpath -- "$sources")
cd "$(dirname "$0")/.."
root="$PWD"
jobs=$(nproc 2>/dev/null || echo 2)
((jobs > 4)) && jobs=4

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
sources_stamp="SDL2 ${sdl_options[*]}; zlib, libpng, GoogleTest static; $(x86_64-w64-mingw32-g++-posix -dumpversion)
$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' packaging/windows/library_sources.txt)"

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
  local from="$sources"
  if [ -z "$from" ]; then
    from="$root/build/windows-sources"
    scripts/windows_sources.sh fetch "$from"
  fi
  scripts/windows_sources.sh unpack "$from" "$work"

  # Only the static library: Debian's tarball lacks the DLL's resource file.
  cmake -S "$work/zlib" -B "$work/zlib-build" -Wno-dev -Wno-deprecated -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$work/zlib-build" -j "$jobs" --target zlibstatic >/dev/null
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$work/zlib/zlib.h" "$work/zlib-build/zconf.h" "$prefix/include/"
  cp "$work/zlib-build/libzlibstatic.a" "$prefix/lib/libz.a"

  cross_cmake "$work/libpng1.6" "$work/libpng-build" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"

  cross_cmake "$work/libsdl2" "$work/sdl2-build" "${sdl_options[@]}"

  cross_cmake /usr/src/googletest "$work/googletest-build" -DBUILD_GMOCK=OFF

  rm -rf "$work"
  echo "$sources_stamp" >"$libraries/built"
}
if [ "$(cat "$libraries/built" 2>/dev/null)" != "$sources_stamp" ]; then
  build_libraries
fi

# --- The game ---------------------------------------------------------------
cmake --preset windows -DSYN_WINDOWS_SOURCES="${sources:-$root/build/windows-sources}" >/dev/null
cmake --build --preset windows -j "$jobs"
scripts/windows_package.sh

if ((build_only)); then
  echo "The Windows game is built and packaged in build/windows/package."
  exit 0
fi
scripts/windows_tests.sh
echo "All Windows tests passed."
