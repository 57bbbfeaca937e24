#!/usr/bin/env bash
# Makes a release of the last commit: the tag vVERSION and, in OUT_DIR
# (default build/dist), synonyms-VERSION.tar.gz (git archive, all in a folder
# synonyms-VERSION/) with SHA256SUMS beside it. VERSION is the project's
# (CMakeLists.txt), which must be CHANGELOG.md's first release.
#
#   scripts/release.sh [--out OUT_DIR]
#
# Refuses (exit 1, nothing made) when the tree has changes or files not
# committed, when the tag exists already, or when the version and the change
# log disagree. The tag stays in this repository: push it yourself
# (git push REMOTE vVERSION). The tarball builds outside a git checkout: its
# packaging/source_date holds the commit's time for the package's file times.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/dist
while (($#)); do
  case "$1" in
    --out) out="$2"; shift 2 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) echo "release.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
refuse() {
  echo "release.sh: $*" >&2
  exit 1
}

git rev-parse --is-inside-work-tree >/dev/null 2>&1 || refuse "$PWD is not a git checkout"
version=$(sed -n 's/^project(synonyms VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || refuse "no X.Y.Z version in CMakeLists.txt's project()"
latest=$(grep -m1 '^## ' CHANGELOG.md || true)
[[ "$latest" == "## $version ("* ]] ||
  refuse "CHANGELOG.md's first release is \"$latest\", not version $version"
changes=$(git status --porcelain --untracked-files=normal)
[ -z "$changes" ] || refuse "the tree has changes not committed:
$changes"
tag="v$version"
! git rev-parse -q --verify "refs/tags/$tag" >/dev/null || refuse "the tag $tag exists already"
git var GIT_COMMITTER_IDENT >/dev/null || refuse "git knows no name and address to sign the tag with"

name="synonyms-$version"
commit=$(git rev-parse HEAD)
mkdir -p "$out"
# gzip -n: no name or time in the compressed file, so one commit gives one tarball.
git archive --format=tar --prefix="$name/" "$commit" | gzip -9 -n >"$out/$name.tar.gz.part"
mv "$out/$name.tar.gz.part" "$out/$name.tar.gz"
(cd "$out" && sha256sum "$name.tar.gz" >SHA256SUMS)
git tag -a "$tag" -m "synonyms $version" "$commit"
echo "release $version: tag $tag at $commit"
echo "  $out/$name.tar.gz ($(wc -c <"$out/$name.tar.gz") bytes)"
echo "  $out/SHA256SUMS"
echo "push the tag: git push REMOTE $tag"
