#!/usr/bin/env bash
# Runs a build's quick suite (`ctest -LE slow`) once more as an ordinary
# user (65534, in no group), as a package's build runs the tests: every test
# must pass or skip without the super-user's rights, and write only into the
# temporary folder, since the build tree stays the super-user's. HOME and
# TMPDIR are fresh folders of that user's; ctest keeps its log beside a copy
# of the build's test lists, while the tests themselves run where the build
# has them.
#
# usage: ordinary_user_tests.sh BUILD_DIR [CTEST_OPTION...]   (as the super-user)
set -euo pipefail
build=$(cd "${1:?usage: ordinary_user_tests.sh BUILD_DIR [CTEST_OPTION...]}" && pwd)
shift
[ "$(id -u)" -eq 0 ] || { echo "ordinary_user_tests.sh: run it as the super-user" >&2; exit 2; }
command -v setpriv >/dev/null || { echo "ordinary_user_tests.sh: setpriv is missing" >&2; exit 2; }
user=65534

scratch=$(mktemp -d "${TMPDIR:-/tmp}/syn-ordinary-user.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
mkdir "$scratch/lists" "$scratch/home" "$scratch/tmp"
(cd "$build" && find . -name CTestTestfile.cmake -exec cp --parents {} "$scratch/lists" \;)
mkdir "$scratch/lists/Testing"
chown "$user:$user" "$scratch/home" "$scratch/tmp" "$scratch/lists/Testing"

setpriv --reuid="$user" --regid="$user" --clear-groups \
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME -u XDG_RUNTIME_DIR \
  HOME="$scratch/home" TMPDIR="$scratch/tmp" USER=nobody LOGNAME=nobody \
  ctest --test-dir "$scratch/lists" -LE slow --no-tests=error "$@"
