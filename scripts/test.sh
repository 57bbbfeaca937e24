#!/usr/bin/env bash
# Checks the floors' includes and the layout of the C++ files, the page's
# JavaScript (its types and lint rules, beside the optimised build), builds
# everything and runs every test: the optimised build (its warnings are
# errors, as in every build here), the page for browsers (whose tests run in
# the optimised build's suite; it takes its generated files from the
# optimised build), the optimised build's suite, then the whole suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer (the window program
# and its tests under Xvfb included), with each fuzzer run for a short
# bounded time beside them; clang-tidy checks the project's sources on the
# way, and the release tarball is built outside a git checkout as Debian
# builds it (scripts/debian_package.sh: dpkg-buildpackage in a clean chroot
# as an ordinary user, dh_auto_test running the quick suite, lintian on the
# source and binary packages, the debug symbols' package).
#
# Most of the long tests wait (for a window, a browser, the game's clock):
# beside them, the next builds and clang-tidy run at a low priority (nice 10), so
# the tests keep the processors whenever they want them. Each phase's time
# is printed as it ends.
#
# Run as the super-user, it also runs the quick suite as an ordinary user
# (scripts/ordinary_user_tests.sh), as a package's build does.
#
# For a quick inner loop, leave out the tests labelled `slow` (windows,
# browsers, whole games): ctest --preset release -LE slow
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
test_jobs=$((jobs * 2))  # the long tests mostly wait
phase_start=$SECONDS
phase() {
  echo "== $1: $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}
# Steps run beside the tests, each at a low priority in a process group
# of its own, which is ended whole when the test command stops early. Where
# the kernel schedules each session as a group (autogroup), a new session
# competes as a whole with the test command's, whatever its processes' own
# priority: the session's group is lowered too, from inside it once it is
# its own.
background=()
start_background() {
  local log=$1
  shift
  setsid bash -c 'echo 10 >/proc/self/autogroup 2>/dev/null; exec nice -n 10 "$@"' _ "$@" >"$log" 2>&1 &
  background+=("$!")
}
end_background() {
  local pid
  for pid in "${background[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
}
trap end_background EXIT
# Waits for a background step, at the ordinary priority again where it may
# (as the super-user); on failure shows its log and fails.
wait_for() {
  local pid=$1 log=$2
  renice -n 0 -g "$pid" >/dev/null 2>&1 || true
  echo 0 2>/dev/null >"/proc/$pid/autogroup" || true
  if ! wait "$pid"; then
    cat "$log"
    echo "FAILED: $log" >&2
    exit 1
  fi
}

scripts/setup.sh
python3 scripts/check_layers.py  # every include runs down through the floors
scripts/check_format.sh
phase "set-up, layer and format checks"

mkdir -p build
start_background build/check-js.log scripts/check_js.sh
check_js_pid=$!
cmake --preset release -DSYN_WARNINGS_AS_ERRORS=ON
cmake --build --preset release -j "$jobs"
wait_for "$check_js_pid" build/check-js.log
phase "release build (the JavaScript checks beside it)"

# clang-tidy and the sanitizer build start here, beside the page's build,
# whose link leaves a processor idle for a while.
start_background build/tidy.log scripts/check_tidy.sh build/release
tidy_pid=$!
start_background build/sanitize-build.log bash -c \
  'cmake --preset sanitize -DSYN_WARNINGS_AS_ERRORS=ON && cmake --build --preset sanitize -j "$1"' _ "$jobs"
sanitize_pid=$!
# The release tarball of this tree (scripts/release.sh, in a scratch
# repository), built by dpkg-buildpackage where no git is found, in a
# chroot whose image is kept in build/debian-chroot, and its quick suite run
# there: beside the others, at a low priority.
version=$(sed -n 's/^project(synonyms VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
start_background build/release-tarball.log tests/install/run_release_test.sh build/release . "$version" build "$jobs"
release_tarball_pid=$!
# The page's build takes the font image and the game folder the release
# build made (SYN_HOST_BUILD) instead of building its generators again.
NODE_PATH=/usr/share/nodejs cmake --preset web -DSYN_HOST_BUILD="$PWD/build/release" \
  -DSYN_WARNINGS_AS_ERRORS=ON >/dev/null
SYN_JOBS=$jobs scripts/web.sh --build-only
phase "web build (clang-tidy and the sanitizer build beside it)"

# Run as the super-user, the quick suite runs once more beside them as an
# ordinary user, as a package's build runs it: every test passes or skips
# without the super-user's rights, writing only into temporary folders. At
# the ordinary priority: some of its tests wait for others' processes.
if [ "$(id -u)" -eq 0 ]; then
  setsid scripts/ordinary_user_tests.sh build/release -j "$jobs" >build/ordinary-user-tests.log 2>&1 &
  ordinary_pid=$!
  background+=("$ordinary_pid")
fi
ctest --preset release -j "$test_jobs" --no-tests=error
phase "release tests (the sanitizer build, clang-tidy and the ordinary user's quick suite beside them)"
if [ -n "${ordinary_pid:-}" ]; then
  wait_for "$ordinary_pid" build/ordinary-user-tests.log
  echo "as an ordinary user: $(grep -E '^[0-9]+% tests passed' build/ordinary-user-tests.log)"
fi
wait_for "$sanitize_pid" build/sanitize-build.log
phase "the rest of the sanitizer build"

# Each fuzzer runs for a bounded time, so beside the tests it only takes
# what they leave.
start_background build/fuzz.log bash -c 'scripts/fuzz.sh --build-only >build/fuzz-build.log 2>&1 ||
  { cat build/fuzz-build.log; exit 1; }; scripts/fuzz.sh --seconds 20'
fuzz_pid=$!
ctest --preset sanitize -j "$test_jobs" --no-tests=error
phase "sanitize tests (the fuzzers' build and runs beside them)"
wait_for "$tidy_pid" build/tidy.log
cat build/tidy.log
phase "the rest of clang-tidy"
wait_for "$fuzz_pid" build/fuzz.log
cat build/fuzz.log
phase "the rest of the fuzzers"
wait_for "$release_tarball_pid" build/release-tarball.log
cat build/release-tarball.log
phase "the rest of the release tarball's Debian build and quick suite"
echo "All tests passed."
