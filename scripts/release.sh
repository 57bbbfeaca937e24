#!/usr/bin/env bash
# Makes a release of the last commit: the tag vVERSION and, in OUT_DIR
# (default build/dist), synonyms-VERSION.tar.gz (git archive, all in a folder
# synonyms-VERSION/) with SHA256SUMS beside it. VERSION is the project's
# (CMakeLists.txt), which must be CHANGELOG.md's first release. With
# --windows PACKAGE_DIR (scripts/windows.sh's build/windows/package), the
# Windows zip and installer of this version join them, and SHA256SUMS, and
# OUT_DIR/manifests receives the winget and scoop manifests made from it
# (packaging/windows/manifests.py; --url-base URL where the files will be
# served, by default the project's home page with /releases).
#
#   scripts/release.sh [--out OUT_DIR] [--windows PACKAGE_DIR [--url-base URL]]
#
# Refuses (exit 1, nothing made) when the tree has changes or files not
# committed, when the tag exists already, or when the version and the change
# log disagree. The tag stays in this repository: push it yourself
# (git push REMOTE vVERSION). The tarball builds outside a git checkout: its
# packaging/source_date holds the commit's time for the package's file times.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/dist
windows=
url_base=()
while (($#)); do
  case "$1" in
    --out) out="$2"; shift 2 ;;
    --windows) windows="$2"; shift 2 ;;
    --url-base) url_base=(--url-base "$2"); shift 2 ;;
    -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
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

windows_files=()
if [ -n "$windows" ]; then
  for f in "synonyms-$version-windows-x64.zip" "synonyms-$version-windows-x64-setup.exe"; do
    [ -f "$windows/$f" ] || refuse "$windows has no $f (scripts/windows.sh builds it)"
    windows_files+=("$f")
  done
  python3 -c 'import yaml' 2>/dev/null || refuse "the manifests need python3's yaml module (python3-yaml)"
fi

name="synonyms-$version"
commit=$(git rev-parse HEAD)
mkdir -p "$out"
# gzip -n: no name or time in the compressed file, so one commit gives one tarball.
git archive --format=tar --prefix="$name/" "$commit" | gzip -9 -n >"$out/$name.tar.gz.part"
mv "$out/$name.tar.gz.part" "$out/$name.tar.gz"
for f in "${windows_files[@]}"; do cp "$windows/$f" "$out/$f"; done
(cd "$out" && sha256sum "$name.tar.gz" "${windows_files[@]}" >SHA256SUMS)
if ((${#windows_files[@]})); then
  rm -rf "$out/manifests"
  python3 packaging/windows/manifests.py --sums "$out/SHA256SUMS" --version "$version" --out "$out/manifests" \
    "${url_base[@]}"
fi
git tag -a "$tag" -m "synonyms $version" "$commit"
echo "release $version: tag $tag at $commit"
echo "  $out/$name.tar.gz ($(wc -c <"$out/$name.tar.gz") bytes)"
for f in "${windows_files[@]}"; do echo "  $out/$f"; done
echo "  $out/SHA256SUMS"
((${#windows_files[@]} == 0)) || echo "  $out/manifests (winget, scoop)"
echo "push the tag: git push REMOTE $tag"
