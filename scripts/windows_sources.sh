#!/usr/bin/env bash
# The sources of the libraries the Windows build links in (SDL2, zlib,
# libpng): Debian's source packages, at the versions packaging/windows/
# library_sources.txt pins by the SHA-256 of their .dsc.
#
#   windows_sources.sh fetch DIR                fetch the pinned packages into DIR
#   windows_sources.sh fetch DIR NAME=VERSION   fetch another version, print its pin
#   windows_sources.sh unpack DIR WORK          check DIR against the pins, unpack
#                                               each package into WORK/NAME
#
# Fetching reads the archive this machine's apt uses, through an apt state of
# its own in a temporary folder (removed at the end, however it ends): the
# system's apt configuration and package lists stay as they were, and no
# administrator is needed. Unpacking needs no network: a folder fetched once
# builds offline, anywhere. dpkg-source checks every tarball against the
# digests the .dsc lists; Debian's patches, made for Debian's own build, are
# not applied.
set -euo pipefail
pins="$(cd "$(dirname "$0")/.." && pwd)/packaging/windows/library_sources.txt"

[ -f "$pins" ] || { echo "no $pins" >&2; exit 1; }

usage() {
  echo "usage: windows_sources.sh fetch DIR [NAME=VERSION] | unpack DIR WORK" >&2
  exit 2
}

# The pins as "name version digest" lines.
pinned() { sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$pins"; }

# A package's .dsc in `dir` (the file name leaves out the version's epoch).
dsc_of() { echo "$1/$2_${3#*:}.dsc"; }

# Checks one pinned package in `dir`: its .dsc is there and has the pinned digest.
check_pin() {
  local dir="$1" name="$2" version="$3" digest="$4"
  local dsc
  dsc=$(dsc_of "$dir" "$name" "$version")
  if [ ! -f "$dsc" ]; then
    echo "$dir lacks $name $version ($(basename "$dsc")): scripts/windows_sources.sh fetch $dir fetches it" >&2
    return 1
  fi
  local actual
  actual=$(sha256sum "$dsc" | cut -d' ' -f1)
  if [ "$actual" != "$digest" ]; then
    echo "$dsc has the SHA-256 $actual, not the pinned $digest" >&2
    return 1
  fi
}

# apt's own state, in a temporary folder, with the deb-src twins of the
# system's deb entries; `apt_private` runs an apt program with it.
private_apt() {
  state=$(mktemp -d)
  trap 'rm -rf "$state"' EXIT
  trap 'exit 130' INT TERM
  mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/sources"
  local list found=0
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    grep -Eq '^Types:(.*[[:space:]])?deb([[:space:]]|$)' "$list" || continue
    sed 's/^Types:.*$/Types: deb-src/' "$list" >"$state/sources/$(basename "$list")"
    found=1
  done
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$state/sources/system.list"
    found=1
  fi
  ((found)) || { echo "no apt source entries in /etc/apt to fetch from" >&2; exit 1; }
  cat >"$state/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$state/sources";
Dir::State::Lists "$state/lists";
Dir::Cache "$state/cache";
EOF
  # As root apt downloads as its own user, who may not write into DIR.
  [ "$(id -u)" -ne 0 ] || echo 'APT::Sandbox::User "root";' >>"$state/apt.conf"
  if ! apt_private apt-get -q --error-on=any update >/dev/null; then
    echo "cannot read the archive's index of source packages" >&2
    exit 1
  fi
}
apt_private() { APT_CONFIG="$state/apt.conf" "$@"; }

fetch() {
  local dir="$1" one="${2:-}"
  mkdir -p "$dir"
  private_apt
  if [ -n "$one" ]; then
    local name="${one%%=*}" version="${one#*=}"
    (cd "$dir" && apt_private apt-get -q source --download-only "$name=$version" >/dev/null)
    printf '%-10s %-26s %s\n' "$name" "$version" \
      "$(sha256sum "$(dsc_of "$dir" "$name" "$version")" | cut -d' ' -f1)"
    return
  fi
  local name version digest
  while read -r name version digest; do
    check_pin "$dir" "$name" "$version" "$digest" 2>/dev/null && continue
    if ! (cd "$dir" && apt_private apt-get -q source --download-only "$name=$version" >/dev/null); then
      echo "the archive does not serve $name $version any more: pin one it serves in $pins" >&2
      exit 1
    fi
    check_pin "$dir" "$name" "$version" "$digest"
  done < <(pinned)
}

unpack() {
  local dir="$1" work="$2"
  local name version digest failed=0
  while read -r name version digest; do
    check_pin "$dir" "$name" "$version" "$digest" || failed=1
  done < <(pinned)
  ((failed == 0)) || exit 1
  mkdir -p "$work"
  while read -r name version digest; do
    rm -rf "${work:?}/$name"
    local said
    # dpkg-source's talk (and gpgv's, which has no Debian keyring here to
    # check the signature against: the pinned digest stands for it) only
    # when it fails.
    if ! said=$(dpkg-source --skip-patches -x "$(dsc_of "$dir" "$name" "$version")" "$work/$name" 2>&1); then
      echo "$said" >&2
      echo "cannot unpack $name $version from $dir" >&2
      exit 1
    fi
  done < <(pinned)
}

case "${1:-}" in
  fetch) { (($# == 2)) || (($# == 3)); } || usage; fetch "$2" "${3:-}" ;;
  unpack) (($# == 3)) || usage; unpack "$2" "$3" ;;
  *) usage ;;
esac
