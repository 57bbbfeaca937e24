#!/bin/bash
# A release by scripts/release.sh, made in a scratch repository holding the
# tree under test (its uncommitted changes included) as its one commit, so
# that no tag is made where the tree lives:
#   - it refuses, making nothing, when a tracked file is changed, when a file
#     is not committed, and when the change log's first release is not the
#     project's version;
#   - it tags vVERSION and makes synonyms-VERSION.tar.gz, whose files are the
#     commit's, in synonyms-VERSION/, with packaging/source_date the commit's
#     time, and SHA256SUMS, which sha256sum -c accepts; a second run refuses,
#     the tag being there;
#   - the build's package_source packs the tree under test without its
#     build folders or git's files: the files git lists, no others.
# With `build JOBS` (the test command), the tarball is also unpacked where
# no git is found (a stand-in that fails is first on the PATH), configured
# with a plain cmake -S -B, built and its quick suite run (ctest -LE slow),
# JOBS at a time; the package it makes has the commit's time on its files.
#
# usage: run_release_test.sh BUILD_DIR SOURCE_DIR VERSION [build JOBS]
#        exit 0 pass, 1 fail, 77 skipped (a tool is missing)
set -u

BUILD=$(cd "${1:?usage: run_release_test.sh BUILD_DIR SOURCE_DIR VERSION [build JOBS]}" && pwd)
SOURCE=$(cd "${2:?usage: run_release_test.sh BUILD_DIR SOURCE_DIR VERSION [build JOBS]}" && pwd)
VERSION=${3:?usage: run_release_test.sh BUILD_DIR SOURCE_DIR VERSION [build JOBS]}
MODE=${4:-}
JOBS=${5:-2}
SKIP=77
for tool in git tar gzip sha256sum cpack dpkg-deb; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit $SKIP; }
done
git -C "$SOURCE" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
  { echo "SKIP: $SOURCE is not a git checkout (or git does not work here)"; exit $SKIP; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/syn-release.XXXXXX") || exit 1
chmod 755 "$WORK"  # the quick suite runs the tarball's programs as other users too
REPO="$WORK/repo"
NAME="synonyms-$VERSION"
fail() {
  echo "FAIL: $*"
  echo "(the work is in $WORK)"
  exit 1
}
git_here() {
  git -C "$REPO" -c user.name=Tester -c user.email=tester@example.invalid "$@"
}

# The tree under test, committed at its last commit's time.
mkdir -p "$REPO"
(cd "$SOURCE" && git ls-files -z --cached --others --exclude-standard |
  xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' files |
  tar -c --null -T - -f -) | tar -x -C "$REPO" -f - || fail "the tree could not be copied"
epoch=$(git -C "$SOURCE" log -1 --format=%ct)
git_here init -q && git_here add -A &&
  GIT_AUTHOR_DATE="@$epoch" GIT_COMMITTER_DATE="@$epoch" git_here commit -q -m "the tree under test" ||
  fail "the scratch repository could not be made"
release() {
  (cd "$REPO" && GIT_COMMITTER_NAME=Tester GIT_COMMITTER_EMAIL=tester@example.invalid \
    scripts/release.sh --out "$WORK/out") >"$WORK/release.out" 2>&1
}

# The refusals: each leaves no tag and no tarball behind.
for case in changed-file uncommitted-file other-version; do
  case $case in
    changed-file) echo "# changed" >>"$REPO/README.md" ;;
    uncommitted-file) echo new >"$REPO/new-file.txt" ;;
    other-version)
      sed -i "0,/^## $VERSION /s//## 0.0.1 /" "$REPO/CHANGELOG.md"
      git_here commit -q -a -m "a change log of another version" ;;
  esac
  release && fail "release.sh made a release in the $case case: $(cat "$WORK/release.out")"
  ! git_here rev-parse -q --verify "refs/tags/v$VERSION" >/dev/null || fail "the $case case left a tag"
  [ ! -e "$WORK/out/$NAME.tar.gz" ] || fail "the $case case left a tarball"
  case $case in
    changed-file) git_here checkout -q -- README.md ;;
    uncommitted-file) rm "$REPO/new-file.txt" ;;
    other-version) git_here reset -q --hard HEAD~1 ;;
  esac
done
echo "ok: release.sh refuses a changed file, a file not committed and a change log of another version"

release || fail "release.sh failed: $(cat "$WORK/release.out")"
[ "$(git_here rev-parse "v$VERSION^{commit}")" = "$(git_here rev-parse HEAD)" ] ||
  fail "no tag v$VERSION at the last commit"
(cd "$WORK/out" && sha256sum -c --quiet SHA256SUMS) || fail "SHA256SUMS does not match the tarball"
[ "$(cut -d' ' -f3 "$WORK/out/SHA256SUMS")" = "$NAME.tar.gz" ] || fail "SHA256SUMS names another file"
tar -tzf "$WORK/out/$NAME.tar.gz" | grep -v '/$' | LC_ALL=C sort >"$WORK/tarball.list"
git_here ls-files | sed "s|^|$NAME/|" | LC_ALL=C sort >"$WORK/commit.list"
diff "$WORK/commit.list" "$WORK/tarball.list" >"$WORK/list.diff" ||
  fail "the tarball's files are not the commit's: $(head -n 20 "$WORK/list.diff")"
[ "$(tar -xzOf "$WORK/out/$NAME.tar.gz" "$NAME/packaging/source_date")" = "$epoch" ] ||
  fail "the tarball's packaging/source_date is not the commit's time $epoch"
cp "$WORK/out/$NAME.tar.gz" "$WORK/first.tar.gz"
release && fail "a second release.sh made the release again"
grep -q "exists already" "$WORK/release.out" || fail "the second run gave another reason: $(cat "$WORK/release.out")"
cmp -s "$WORK/first.tar.gz" "$WORK/out/$NAME.tar.gz" || fail "the refused second run changed the tarball"
echo "ok: tag v$VERSION, $NAME.tar.gz of the commit's files ($(wc -c <"$WORK/first.tar.gz") bytes), SHA256SUMS; a second run refuses"

# package_source, of the tree under test as it lies (its build folders in it).
(cd "$WORK" && cpack --config "$BUILD/CPackSourceConfig.cmake" -B "$WORK/source-package") \
  >"$WORK/package-source.out" 2>&1 || { cat "$WORK/package-source.out"; fail "package_source failed"; }
tar -tzf "$WORK/source-package/$NAME.tar.gz" 2>/dev/null | grep -v '/$' | LC_ALL=C sort >"$WORK/source-package.list" ||
  fail "package_source made no $NAME.tar.gz: $(ls "$WORK/source-package")"
(cd "$SOURCE" && git ls-files -z --cached --others --exclude-standard |
  xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\n" "$f"; done' files) |
  sed "s|^|$NAME/|" | LC_ALL=C sort >"$WORK/tree.list"
diff "$WORK/tree.list" "$WORK/source-package.list" >"$WORK/source-list.diff" ||
  fail "package_source's files are not the tree's: $(head -n 20 "$WORK/source-list.diff")"
echo "ok: package_source packs the files git lists, without the build folders"

if [ "$MODE" = build ]; then
  mkdir -p "$WORK/unpacked" "$WORK/no-git"
  tar -xzf "$WORK/first.tar.gz" -C "$WORK/unpacked" || fail "the tarball could not be unpacked"
  printf '#!/bin/sh\necho "git: not installed" >&2\nexit 127\n' >"$WORK/no-git/git"
  chmod +x "$WORK/no-git/git"
  export PATH="$WORK/no-git:$PATH"
  unset SOURCE_DATE_EPOCH
  tree="$WORK/unpacked/$NAME"
  (cmake -S "$tree" -B "$WORK/build" -DCMAKE_UNITY_BUILD=ON && cmake --build "$WORK/build" -j "$JOBS") \
    >"$WORK/build.out" 2>&1 || { tail -n 40 "$WORK/build.out"; fail "the tarball did not build"; }
  ctest --test-dir "$WORK/build" -LE slow -j "$JOBS" --no-tests=error --output-on-failure \
    >"$WORK/ctest.out" 2>&1 || { tail -n 60 "$WORK/ctest.out"; fail "the tarball's quick suite failed"; }
  echo "ok: the tarball built without git; its quick suite: $(grep -E '^[0-9]+% tests passed' "$WORK/ctest.out")"
  (cd "$WORK/build" && cpack -G DEB -B "$WORK/package") >"$WORK/cpack.out" 2>&1 ||
    { cat "$WORK/cpack.out"; fail "cpack could not make the tarball's package"; }
  stamp=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
  others=$(dpkg-deb --fsys-tarfile "$WORK"/package/*.deb | TZ=UTC tar -tv --full-time | grep -vF " $stamp ")
  [ -z "$others" ] || fail "the tarball's package has file times other than the commit's ($stamp): $others"
  echo "ok: the tarball's package has the commit's time on its files"
fi
rm -rf "$WORK"
echo "PASS"
exit 0
