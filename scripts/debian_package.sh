#!/usr/bin/env bash
# Builds Debian's source and binary packages of a release tarball
# (scripts/release.sh) with debhelper, as a distribution's packager does:
# the tarball unpacked, its packaging/debian made into debian/
# (packaging/debian_folder.cmake), the tarball itself the .orig.tar.gz, and
# `dpkg-buildpackage -us -uc` run as an ordinary user (nobody), its
# dh_auto_test running the quick suite. Where it can (as the super-user, with
# mmdebstrap), it builds in a clean Debian 12 chroot holding only the
# Build-Depends, made once from Debian's archive and kept as a tarball in
# the cache folder (a change of the Build-Depends makes a new one; delete the
# folder to refresh it); elsewhere on this machine, as it is, and says so.
# Then it checks what was made:
#   - lintian (-E --pedantic -I) on the .changes (the source package and the
#     binary ones): no error and no warning;
#   - the programs are stripped and synonyms-dbgsym holds their debug files
#     (by build-id); with DEB_BUILD_OPTIONS=nostrip, the programs keep their
#     symbols and no dbgsym package is made; hardening-check passes them;
#   - the project's own package (cpack, from the same build tree) has the
#     same control fields (but the version) and the same files, each the
#     same byte for byte but the programs (stripped by other tools) and
#     what Debian's tools make: the project's change log in Debian's form
#     as changelog.Debian.gz, with CHANGELOG.md as changelog.gz, and the
#     copyright file without the build tree's paragraph.
# The packages are left in OUT (default build/debian), the project's own
# package in OUT/cpack.
#
#   scripts/debian_package.sh [--out OUT] [--jobs N] [--cache DIR] [--plain] TARBALL
#
# --plain builds on this machine even where a chroot could be made.
# DEB_BUILD_OPTIONS is passed on (nocheck, nostrip; parallel=N defaults to
# --jobs, itself the number of processors).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$here/build/debian
cache=$here/build/debian-chroot
jobs=$(nproc 2>/dev/null || echo 2)
plain=
tarball=
while (($#)); do
  case "$1" in
    --out) out=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --cache) cache=$2; shift 2 ;;
    --plain) plain=asked; shift ;;
    -h|--help) sed -n '2,31p' "$0"; exit 0 ;;
    -*) echo "debian_package.sh: unknown argument $1" >&2; exit 2 ;;
    *) tarball=$1; shift ;;
  esac
done
fail() {
  echo "debian_package.sh: $*" >&2
  exit 1
}
[ -n "$tarball" ] || fail "no tarball given (scripts/release.sh makes one)"
[ -f "$tarball" ] || fail "$tarball is not there"
tarball=$(cd "$(dirname "$tarball")" && pwd)/$(basename "$tarball")
name=$(basename "$tarball" .tar.gz)
[[ "$name" =~ ^synonyms-([0-9]+\.[0-9]+\.[0-9]+)$ ]] || fail "$tarball is not named synonyms-X.Y.Z.tar.gz"
version=${BASH_REMATCH[1]}
for tool in dpkg-deb dpkg-parsechangelog lintian readelf cmake; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (scripts/setup.sh installs it)"
done
mkdir -p "$out"
out=$(cd "$out" && pwd)
# What an earlier run left.
rm -rf "$out/cpack"
find "$out" -maxdepth 1 -type f \( -name 'synonyms*_*' -o -name lintian.log -o -name build.log \) -delete
SECONDS=0

work=$(mktemp -d "${TMPDIR:-/tmp}/syn-debian.XXXXXX")
chmod 755 "$work"
root=$work/chroot
cleanup() {
  # The chroot's mounts lived in a mount namespace of their own, gone with
  # it; a mount still seen here is not removed through.
  if ! grep -qF " $work/" /proc/self/mounts; then rm -rf "$work"; fi
}
trap cleanup EXIT

# The source tree: the tarball unpacked, with debian/ made from its own
# packaging/debian, and the tarball as the upstream one.
src=$work/build
mkdir -p "$src"
tar -xzf "$tarball" -C "$src"
[ -d "$src/$name" ] || fail "$tarball holds no folder $name"
cp "$tarball" "$src/synonyms_$version.orig.tar.gz"
cmake -DOUT="$src/$name/debian" -P "$src/$name/packaging/debian_folder.cmake"
debian_version=$(dpkg-parsechangelog -l "$src/$name/debian/changelog" -S Version)
[[ "$debian_version" == "$version-"* ]] ||
  fail "debian/changelog's version $debian_version is not the tarball's $version"
arch=$(dpkg --print-architecture)

# Where to build: a chroot needs the super-user, mmdebstrap and unshare.
if [ -z "$plain" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    plain="not the super-user"
  elif ! command -v mmdebstrap >/dev/null 2>&1; then
    plain="mmdebstrap is not installed"
  elif ! command -v unshare >/dev/null 2>&1; then
    plain="unshare is not installed"
  fi
fi

# The build's log is kept in OUT, whether it fails or not.
build_failed() {
  cp "$work/build.log" "$out/build.log"
  tail -n 80 "$out/build.log"
  fail "dpkg-buildpackage failed $1 (the log: $out/build.log)"
}

options="${DEB_BUILD_OPTIONS:-}"
[[ " $options " == *" parallel="* ]] || options="${options:+$options }parallel=$jobs"
build_env=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/nonexistent LANG=C.UTF-8
           "DEB_BUILD_OPTIONS=$options")
# The build, then the project's own package (cpack) from its build tree,
# run in FOLDER (holding the unpacked tree) as the user who owns it.
build_steps='set -e
cd "$1/$2"
dpkg-buildpackage -us -uc
cd obj-*
cpack -G DEB -B "$1/cpack" >"$1/cpack.log" 2>&1 || { cat "$1/cpack.log"; exit 1; }'

if [ -z "$plain" ]; then
  # The chroot's image: Debian 12's buildd variant (build-essential and
  # apt) with the Build-Depends, as apt-get build-dep installs them from
  # debian/control; documents and translations left out. Named by what it
  # is made from.
  control=$src/$name/debian/control
  mm_options=(--variant=buildd --mode=root
              --dpkgopt='path-exclude=/usr/share/doc/*' --dpkgopt='path-include=/usr/share/doc/*/copyright'
              --dpkgopt='path-exclude=/usr/share/man/*' --dpkgopt='path-exclude=/usr/share/locale/*')
  build_depends=$(awk '/^Build-Depends/ {on = 1; print; next} on && /^[ \t]/ {print; next} {on = 0}' "$control")
  key=$(printf '%s\n' "${mm_options[@]}" "$build_depends" | sha256sum | cut -c1-16)
  image=$cache/bookworm-$key.tar
  if [ ! -f "$image" ]; then
    echo "making the chroot's image $image (Debian 12 and the Build-Depends, from Debian's archive)"
    mkdir -p "$cache" "$work/control/debian"
    cp "$control" "$work/control/debian/control"
    started=$SECONDS
    mmdebstrap "${mm_options[@]}" \
      --customize-hook='mkdir -p "$1/tmp/control"' \
      --customize-hook="copy-in $work/control/debian /tmp/control" \
      --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q --no-install-recommends /tmp/control' \
      --customize-hook='rm -rf "$1/tmp/control"' \
      --format=tar bookworm "$image.part" >"$work/mmdebstrap.log" 2>&1 ||
      { tail -n 30 "$work/mmdebstrap.log"; fail "mmdebstrap could not make the chroot"; }
    find "$cache" -maxdepth 1 -name 'bookworm-*.tar' ! -name "bookworm-$key.tar" -delete
    mv "$image.part" "$image"
    echo "made the chroot's image in $((SECONDS - started)) s ($(($(stat -c %s "$image") / 1048576)) MB)"
  fi
  echo "building in a clean Debian 12 chroot (only the Build-Depends) as nobody, DEB_BUILD_OPTIONS=$options"
  mkdir -p "$root"
  tar -xf "$image" -C "$root"
  mv "$src" "$root/build"
  chown -R 65534:65534 "$root/build"
  # A mount namespace of its own: /dev and /proc are mounted in the chroot
  # only for the build, and vanish with it.
  unshare --mount --propagation private --fork -- bash -c '
    set -e
    root=$1; shift
    mount --rbind /dev "$root/dev"
    mount -t proc proc "$root/proc"
    exec chroot "$root" setpriv --reuid=65534 --regid=65534 --clear-groups "$@"' _ "$root" \
    "${build_env[@]}" bash -c "$build_steps" _ /build "$name" >"$work/build.log" 2>&1 ||
    { build_failed "in the chroot"; }
  made=$root/build
else
  build_env[2]="PATH=$PATH"  # the caller's (the release test's stand-in for git)
  echo "no chroot ($plain): building with a plain dpkg-buildpackage on this machine, DEB_BUILD_OPTIONS=$options"
  (cd "$src/$name" && dpkg-checkbuilddeps) || fail "this machine lacks Build-Depends (listed above)"
  if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$src"
    setpriv --reuid=65534 --regid=65534 --clear-groups "${build_env[@]}" bash -c "$build_steps" _ "$src" "$name" \
      >"$work/build.log" 2>&1
  else
    "${build_env[@]}" bash -c "$build_steps" _ "$src" "$name" >"$work/build.log" 2>&1
  fi || build_failed "on this machine"
  made=$src
fi
tests=$(grep -E '^[0-9]+% tests passed' "$work/build.log" || echo "no tests run")
echo "built in $((SECONDS)) s; dh_auto_test: $tests"

base=synonyms_$debian_version
cp "$made/$base.dsc" "$made/$base.debian.tar.xz" "$made/synonyms_$version.orig.tar.gz" \
   "$made/${base}_$arch.changes" "$made/${base}_$arch.buildinfo" "$made"/synonyms*_"${debian_version}"_"$arch".deb "$out/"
cp -r "$made/cpack" "$out/cpack"
cp "$work/build.log" "$out/build.log"
deb=$out/${base}_$arch.deb
dbgsym=$out/synonyms-dbgsym_${debian_version}_$arch.deb
cmp -s "$tarball" "$out/synonyms_$version.orig.tar.gz" || fail "the .orig.tar.gz is not the release's tarball"

# lintian on the source and binary packages. Informational and pedantic
# tags may stay; they are listed. Programs asked to be left unstripped
# (nostrip) are not faulted for it.
suppress=()
[[ " $options " != *" nostrip "* ]] || suppress=(--suppress-tags unstripped-binary-or-object)
lintian -I -E --pedantic --fail-on none "${suppress[@]}" "$out/${base}_$arch.changes" >"$out/lintian.log" 2>&1 ||
  fail "lintian could not check the packages: $(tail -n 5 "$out/lintian.log")"
tags=$(grep -E '^[EWIPX]: ' "$out/lintian.log" || true)
bad=$(grep -E '^[EW]: ' <<<"$tags" || true)
[ -z "$bad" ] || fail "lintian: $bad"
echo "ok: lintian finds no error or warning in the source and binary packages${tags:+; others: $(sed -E 's/^(.): [^:]*: ([^ ]*).*/\1 \2/' <<<"$tags" | sort -u | tr '\n' ' ')}"

# The programs and their debug files.
check=$work/check
mkdir -p "$check/deb" "$check/dbgsym" "$check/cpack"
dpkg-deb -x "$deb" "$check/deb"
programs=(synonyms synonyms-replay synonyms-wordlist synonyms-picture)
if [[ " $options " == *" nostrip "* ]]; then
  [ ! -e "$dbgsym" ] || fail "DEB_BUILD_OPTIONS=nostrip, yet a dbgsym package was made"
  for program in "${programs[@]}"; do
    readelf -S "$check/deb/usr/games/$program" | grep -q ' \.symtab ' ||
      fail "DEB_BUILD_OPTIONS=nostrip, yet $program is stripped"
  done
  echo "ok: nostrip: the programs keep their symbols, no dbgsym package"
else
  [ -f "$dbgsym" ] || fail "no synonyms-dbgsym package was made: $(ls "$out")"
  dpkg-deb -x "$dbgsym" "$check/dbgsym"
  for program in "${programs[@]}"; do
    file=$check/deb/usr/games/$program
    [ -f "$file" ] || fail "the package has no /usr/games/$program"
    ! readelf -S "$file" | grep -q ' \.symtab ' || fail "$program is not stripped"
    id=$(readelf -n "$file" | sed -n 's/^ *Build ID: *\([0-9a-f]*\)$/\1/p')
    [ -n "$id" ] || fail "$program has no build-id"
    debug=$check/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
    [ -f "$debug" ] || fail "synonyms-dbgsym has no debug file for $program (build-id $id)"
    readelf -S "$debug" 2>/dev/null | grep -q ' \.debug_line' || fail "$program's debug file has no line table"
    readelf -S "$debug" 2>/dev/null | grep -q ' \.symtab ' || fail "$program's debug file has no symbols"
  done
  echo "ok: the programs are stripped; synonyms-dbgsym holds their symbols and line tables"
fi
# Hardened as the project's own package's programs are (control flow
# protection left out: Debian 12's C start-up files lack its mark).
if command -v hardening-check >/dev/null 2>&1; then
  for program in "${programs[@]}"; do
    hardening-check --nocfprotection "$check/deb/usr/games/$program" >"$work/hardening.out" 2>&1 ||
      fail "hardening-check: $(cat "$work/hardening.out")"
  done
  echo "ok: hardening-check passes the four programs"
fi

# The project's own package, beside it.
cpack_deb=$(ls "$out"/cpack/synonyms_*.deb)
dpkg-deb -x "$cpack_deb" "$check/cpack"
fields() {
  dpkg-deb -f "$1" Package Architecture Maintainer Section Priority Depends Recommends Homepage Description
}
diff <(fields "$cpack_deb") <(fields "$deb") >"$work/fields.diff" ||
  fail "the control fields differ from the project's own package's: $(cat "$work/fields.diff")"
listing() { (cd "$1" && find . ! -type d | LC_ALL=C sort); }
# The Debian change log is Debian's addition (its content below).
diff <(listing "$check/cpack") <(listing "$check/deb" | grep -vxF ./usr/share/doc/synonyms/changelog.Debian.gz) \
  >"$work/files.diff" || fail "the files differ from the project's own package's: $(cat "$work/files.diff")"
diff -r --exclude=games --exclude=copyright --exclude='changelog*.gz' "$check/cpack/usr" "$check/deb/usr" \
  >"$work/content.diff" ||
  fail "the files' contents differ from the project's own package's: $(head -n 20 "$work/content.diff")"
# Debian's change log is the project's in Debian's form (the project's own
# package's changelog.gz), each version with the Debian revision; beside it,
# dh_installchangelogs puts the upstream one, CHANGELOG.md as it is.
docs=usr/share/doc/synonyms
revision=${debian_version#"$version"}
cmp -s <(zcat "$check/cpack/$docs/changelog.gz") \
  <(zcat "$check/deb/$docs/changelog.Debian.gz" | sed "s/^\(synonyms ([0-9.]*\)$revision) /\1) /") ||
  fail "changelog.Debian.gz is not the project's change log in Debian's form"
cmp -s <(tar -xzOf "$tarball" "$name/CHANGELOG.md") <(zcat "$check/deb/$docs/changelog.gz") ||
  fail "changelog.gz is not the tarball's CHANGELOG.md"
echo "ok: the project's own package has the same control fields (but the version) and files, the same but for the programs, the change logs and the copyright file"
echo "PASS: $out/${base}_$arch.changes ($((SECONDS)) s)"
