#!/bin/bash
# A release by scripts/release.sh, made in a scratch repository holding the
# tree under test (its uncommitted changes included) as its one commit, so
# that no tag is made where the tree lives:
#   - it refuses, making nothing, when a tracked file is changed, when a file
#     is not committed, and when the change log's first release is not the
#     project's version;
#   - it tags vVERSION and makes synonyms-VERSION.tar.gz, whose files are the
#     commit's, in synonyms-VERSION/, with packaging/source_date the commit's
#     time, and SHA256SUMS, which sha256sum -c accepts, with the Windows
#     packages given (stand-ins) and their winget and scoop manifests made from
#     it (refused when the installer is missing); a second run refuses, the
#     tag being there;
#   - the build's package_source packs the tree under test without its
#     build folders or git's files: the files git lists, no others.
# With `build JOBS` (the test command), Debian's source and binary packages
# are built from the tarball, JOBS at a time, where no git is found
# (scripts/debian_package.sh: in a clean chroot as an ordinary user, its
# dh_auto_test running the quick suite; lintian, the debug symbols and the
# project's own package checked beside them); the project's own package
# made there has the commit's time on its files.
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
    scripts/release.sh --out "$WORK/out" "$@") >"$WORK/release.out" 2>&1
}
# Stand-ins for the Windows packages (release.sh takes them as they are).
WINDOWS="$WORK/windows"
mkdir -p "$WINDOWS"
echo zip >"$WINDOWS/$NAME-windows-x64.zip"

# The refusals: each leaves no tag and no tarball behind.
for case in changed-file uncommitted-file other-version no-windows-installer; do
  windows=()
  case $case in
    no-windows-installer) windows=(--windows "$WINDOWS") ;;
    changed-file) echo "# changed" >>"$REPO/README.md" ;;
    uncommitted-file) echo new >"$REPO/new-file.txt" ;;
    other-version)
      sed -i "0,/^## $VERSION /s//## 0.0.1 /" "$REPO/CHANGELOG.md"
      git_here commit -q -a -m "a change log of another version" ;;
  esac
  release "${windows[@]}" && fail "release.sh made a release in the $case case: $(cat "$WORK/release.out")"
  ! git_here rev-parse -q --verify "refs/tags/v$VERSION" >/dev/null || fail "the $case case left a tag"
  [ ! -e "$WORK/out/$NAME.tar.gz" ] || fail "the $case case left a tarball"
  case $case in
    changed-file) git_here checkout -q -- README.md ;;
    uncommitted-file) rm "$REPO/new-file.txt" ;;
    other-version) git_here reset -q --hard HEAD~1 ;;
  esac
done
echo "ok: release.sh refuses a changed file, a file not committed, a change log of another version" \
  "and Windows packages without the installer"

echo setup >"$WINDOWS/$NAME-windows-x64-setup.exe"
release --windows "$WINDOWS" --url-base https://example.org/files || fail "release.sh failed: $(cat "$WORK/release.out")"
[ "$(git_here rev-parse "v$VERSION^{commit}")" = "$(git_here rev-parse HEAD)" ] ||
  fail "no tag v$VERSION at the last commit"
(cd "$WORK/out" && sha256sum -c --quiet SHA256SUMS) || fail "SHA256SUMS does not match the tarball"
[ "$(cut -d' ' -f3 "$WORK/out/SHA256SUMS" | tr '\n' ' ')" = \
  "$NAME.tar.gz $NAME-windows-x64.zip $NAME-windows-x64-setup.exe " ] ||
  fail "SHA256SUMS names other files than the tarball and the Windows packages: $(cat "$WORK/out/SHA256SUMS")"
# The package managers' manifests, from those sums (their check is run as they are written).
grep -qF "InstallerUrl: https://example.org/files/v$VERSION/$NAME-windows-x64-setup.exe" \
  "$WORK/out/manifests/winget/Synonyms.Synonyms.installer.yaml" &&
  grep -qF "$(sha256sum "$WINDOWS/$NAME-windows-x64.zip" | cut -d' ' -f1)" "$WORK/out/manifests/scoop/synonyms.json" ||
  fail "the release's manifests do not name the Windows packages by their sums"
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
  # Debian's build of the tarball (scripts/debian_package.sh): in a clean
  # chroot, which holds no git, or where none can be made on this machine
  # with a stand-in for git that fails first on the PATH.
  mkdir -p "$WORK/no-git"
  printf '#!/bin/sh\necho "git: not installed" >&2\nexit 127\n' >"$WORK/no-git/git"
  chmod +x "$WORK/no-git/git"
  PATH="$WORK/no-git:$PATH" "$SOURCE/scripts/debian_package.sh" --out "$WORK/debian" --jobs "$JOBS" \
    --cache "$SOURCE/build/debian-chroot" "$WORK/out/$NAME.tar.gz" >"$WORK/debian.out" 2>&1 ||
    { tail -n 60 "$WORK/debian.out"; fail "Debian's build of the tarball failed"; }
  sed 's/^/  /' "$WORK/debian.out"
  echo "ok: the tarball built outside a git checkout with debhelper, its quick suite run by dh_auto_test"
  stamp=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
  others=$(dpkg-deb --fsys-tarfile "$WORK"/debian/cpack/*.deb | TZ=UTC tar -tv --full-time | grep -vF " $stamp ")
  [ -z "$others" ] || fail "the tarball's own package has file times other than the commit's ($stamp): $others"
  echo "ok: the tarball's own package (cpack) has the commit's time on its files"
fi
rm -rf "$WORK"
echo "PASS"
exit 0
