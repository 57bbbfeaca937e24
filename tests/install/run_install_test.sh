#!/bin/bash
# The Debian package as a player gets it: built with cpack, unpacked with
# dpkg-deb -x into a scratch folder (so it also shows that an installed tree
# works wherever it is put), and played there with HOME and the XDG folders
# in a scratch home:
#   - Debian's checks: lintian finds no error, no warning and no hardening
#     tag, hardening-check passes the four programs, which are stripped of
#     their symbols and the compiler's notes, the layout is the games'
#     (/usr/games, /usr/share/games/synonyms), the policy files are there and
#     the file times are the last commit's;
#   - the desktop entry (without a hint), the metadata and the manual pages
#     pass their checkers (desktop-file-validate, appstreamcli, man); the
#     icons have clear corners and the scalable one draws the 16-pixel one;
#   - every program answers --help and --version with exit 0;
#   - the unpacked `synonyms`, started under Xvfb in a folder without game
#     files, opens a window whose X11 class is the desktop entry's id and
#     which carries an icon, shows the installed game up to a round (compared
#     with pages the unpacked replay tool makes from the same installed data),
#     and F10 ends it;
#   - the unpacked `synonyms-replay` plays a whole game from that folder, and
#     the results file appears in the scratch home's ~/.local/share/synonyms;
#   - the installed data is untouched, and the empty folder stays empty.
#
# usage: run_install_test.sh BUILD_DIR SOURCE_DIR VERSION [hardened]
#        exit 0 pass, 1 fail, 77 skipped (a tool is missing)
# lintian and hardening-check judge the package only from a build with
# Debian's build flags (`hardened`, the release preset's): a sanitized build's
# package is still installed and played, not judged.
set -u

BUILD=$(cd "${1:?usage: run_install_test.sh BUILD_DIR SOURCE_DIR VERSION}" && pwd)
SOURCE=$(cd "${2:?usage: run_install_test.sh BUILD_DIR SOURCE_DIR VERSION}" && pwd)
VERSION=${3:?usage: run_install_test.sh BUILD_DIR SOURCE_DIR VERSION}
HARDENED=${4:-}
HERE=$(cd "$(dirname "$0")" && pwd)
SKIP=77
STEP_TIMEOUT_S=${SYN_WINDOW_STEP_TIMEOUT_S:-20}

for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog desktop-file-validate appstreamcli \
            man Xvfb xdotool xprop import convert compare identify lintian hardening-check \
            rsvg-convert git file readelf; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (./scripts/setup.sh installs it)"
    exit $SKIP
  fi
done
# Installing and packaging write into the build tree (the install's
# manifest, the staged desktop entry, cpack's pre-install build): a user who
# may not write it (the tests run as an ordinary user, the build the
# super-user's) cannot install from it at all.
[ -w "$BUILD" ] || { echo "SKIP: this user may not write the build tree $BUILD, as installing does"; exit $SKIP; }

# The scratch folder lies outside the build tree, which the tests may not write.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/syn-install.XXXXXX") || exit 1
mkdir -p "$WORK/ref" "$WORK/home" "$WORK/no-game-files"
ROOT="$WORK/root"
PREFIX="$ROOT/usr"
DATA="$PREFIX/share/games/synonyms"
DOC="$PREFIX/share/doc/synonyms"
PROGRAMS=(synonyms synonyms-replay synonyms-wordlist synonyms-picture)

# shellcheck source=../window/test_session.sh
. "$SOURCE/tests/window/test_session.sh"

# The package, unpacked; its file times are taken from the last commit.
commit_time=$(git -C "$SOURCE" log -1 --format=%ct 2>/dev/null)
(cd "$BUILD" && exec env -u SOURCE_DATE_EPOCH cpack -G DEB -B "$WORK/package") >"$WORK/cpack.out" 2>&1 ||
  { cat "$WORK/cpack.out"; fail "cpack could not make the package"; }
DEB=$(ls "$WORK/package"/synonyms_"$VERSION"_*.deb 2>/dev/null | head -n1)
[ -n "$DEB" ] || fail "no synonyms_${VERSION}_ARCH.deb in $WORK/package"
depends=$(dpkg-deb -f "$DEB" Depends)
for library in libsdl2 libpng16 libc6; do
  [[ "$depends" == *"$library"* ]] || fail "the package's dependencies lack $library: $depends"
done
dpkg-deb -x "$DEB" "$ROOT" || fail "dpkg-deb -x failed"
echo "ok: $(basename "$DEB") unpacked; depends on $depends"

for path in games/synonyms games/synonyms-replay games/synonyms-wordlist games/synonyms-picture \
            share/games/synonyms/SYN_N_R.LET share/games/synonyms/Zast.Pic \
            share/games/synonyms/Help.Pic share/games/synonyms/Work3.Pic share/games/synonyms/Zag.Pic \
            share/doc/synonyms/copyright share/doc/synonyms/changelog.gz \
            share/doc/synonyms/README.md.gz share/doc/synonyms/PLAYING.md.gz \
            share/man/man6/synonyms.6.gz share/man/man1/synonyms-replay.1.gz \
            share/man/man1/synonyms-wordlist.1.gz share/man/man1/synonyms-picture.1.gz; do
  [ -e "$PREFIX/$path" ] || fail "the package has no usr/$path"
done
for path in bin share/synonyms share/doc/synonyms/LICENSE share/doc/synonyms/screens; do
  [ ! -e "$PREFIX/$path" ] || fail "the package still has usr/$path"
done
echo "ok: Debian's layout for games"
for program in "${PROGRAMS[@]}"; do
  file "$PREFIX/games/$program" | grep -q ', stripped' || fail "the package's $program is not stripped"
  readelf -S "$PREFIX/games/$program" | grep -q '\.comment' && fail "the package's $program keeps .comment"
done
echo "ok: the package's programs are stripped"

# Debian's checks. Informational tags may stay (lintian -I lists them):
# spelling-error-in-binary reads the compiler's merged string tails as words.
if [ "$HARDENED" = hardened ]; then
  lintian -I --pedantic --fail-on none "$DEB" >"$WORK/lintian.out" 2>&1 ||
    fail "lintian could not check the package: $(tail -n 5 "$WORK/lintian.out")"
  tags=$(grep -E '^[EWIPX]: ' "$WORK/lintian.out")
  bad=$(grep -E '^[EW]: |hardening' <<<"$tags")
  [ -z "$bad" ] || fail "lintian: $bad"
  echo "ok: lintian finds no error, warning or hardening tag${tags:+; informational: $(cut -d' ' -f3 <<<"$tags" | sort -u | tr '\n' ' ')}"
  # Control flow protection is not asked for: Debian 12's C start-up files
  # lack its mark, so no program linked against them has it.
  for program in "${PROGRAMS[@]}"; do
    hardening-check --nocfprotection "$PREFIX/games/$program" >"$WORK/hardening.out" 2>&1 ||
      fail "hardening-check: $(cat "$WORK/hardening.out")"
  done
  echo "ok: hardening-check passes the four programs"
fi
[ "$(dpkg-deb -f "$DEB" Section)" = games ] || fail "the package's section is not games"
[[ "$(dpkg-deb -f "$DEB" Recommends)" == *libdecor-0-plugin-1-cairo* ]] ||
  fail "the package does not recommend the Wayland title bar plugin"
if grep -q '\.invalid' <(dpkg-deb -f "$DEB" Homepage) "$PREFIX"/share/metainfo/*.xml; then
  fail "a placeholder address is in the package"
fi
[[ "$(zcat "$DOC/changelog.gz" | dpkg-parsechangelog -l - -S Version)" == "$VERSION" ]] ||
  fail "changelog.gz's latest entry is not $VERSION"
head -n1 "$DOC/copyright" | grep -q '^Format: .*copyright-format/1.0/' || fail "copyright is not machine-readable"
for licence in Expat Hershey; do
  grep -q "^License: $licence\$" "$DOC/copyright" || fail "copyright lacks the $licence terms"
done
if [ -n "$commit_time" ]; then
  stamp=$(TZ=UTC date -d "@$commit_time" '+%Y-%m-%d %H:%M:%S')
  others=$(dpkg-deb --fsys-tarfile "$DEB" | TZ=UTC tar -tv --full-time | grep -vF " $stamp ")
  [ -z "$others" ] || fail "file times other than the last commit's ($stamp): $others"
  echo "ok: every file time is the last commit's"
fi

# The icons: square at each size, with clear corners and an opaque middle;
# the scalable one drawn at 16 pixels is the painted 16-pixel one.
for size in 16 32 48 64 128 256; do
  icon=$(ls "$PREFIX/share/icons/hicolor/${size}x${size}/apps/"*.png 2>/dev/null | head -n1)
  [ -n "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
  middle=$((size / 2))
  [ "$(convert "$icon" -alpha extract -format "%[fx:p{0,0}] %[fx:p{$middle,$middle}]" info:)" = "0 1" ] ||
    fail "$icon: the corner is not clear or the middle not opaque"
done
svg=$(ls "$PREFIX"/share/icons/hicolor/scalable/apps/*.svg 2>/dev/null | head -n1)
[ -n "$svg" ] || fail "no scalable icon"
rsvg-convert -w 16 -h 16 "$svg" -o "$WORK/svg16.png" || fail "rsvg-convert cannot draw $svg"
differing=$(compare -metric AE "$WORK/svg16.png" "$PREFIX"/share/icons/hicolor/16x16/apps/*.png null: 2>&1)
[ "$differing" = 0 ] || fail "the scalable icon at 16 pixels differs from the 16-pixel icon in $differing pixels"
echo "ok: icons with clear corners; the scalable one reads as the 16-pixel one"

# The desktop's checkers.
desktop=$(ls "$PREFIX"/share/applications/*.desktop)
desktop_id=$(basename "$desktop" .desktop)
desktop-file-validate "$desktop" >"$WORK/desktop.out" 2>&1 && [ ! -s "$WORK/desktop.out" ] ||
  { cat "$WORK/desktop.out"; fail "desktop-file-validate rejects $desktop or has a hint"; }
[ "$(sed -n 's/^StartupWMClass=//p' "$desktop")" = "$desktop_id" ] ||
  fail "the entry's StartupWMClass is not its id $desktop_id"
[ "$(sed -n 's/^Exec=//p' "$desktop")" = /usr/games/synonyms ] || fail "the entry does not start /usr/games/synonyms"
[ -x "$PREFIX/games/synonyms" ] || fail "the entry's program is not in the package"
appstreamcli validate --no-net "$PREFIX"/share/metainfo/*.metainfo.xml >"$WORK/appstream.out" 2>&1 ||
  { cat "$WORK/appstream.out"; fail "appstreamcli rejects the metadata"; }
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -e "$PREFIX/share/icons/hicolor/256x256/apps/$icon_name.png" ] ||
  fail "the desktop entry's icon $icon_name is not installed"
for page in "$PREFIX"/share/man/man*/*.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about $(basename "$page"): $warnings"
  zcat "$page" | head -n1 | grep -qF "\"synonyms $VERSION\"" || fail "$(basename "$page") is not of version $VERSION"
  for option in help version; do
    zcat "$page" | grep -q "^\.B.* \\\\-\\\\-$option" || fail "$(basename "$page") does not describe --$option"
  done
done
for section in "ENVIRONMENT" "FILES"; do
  zcat "$PREFIX/share/man/man6/synonyms.6.gz" | grep -q "^\.SH $section" || fail "synonyms(6) has no $section"
done
zcat "$PREFIX/share/man/man6/synonyms.6.gz" | grep -q "share/games/synonyms" ||
  fail "synonyms(6) does not name share/games/synonyms"
echo "ok: desktop entry, metadata and manual pages pass their checkers"

# A scratch home; the programs are started from a folder without game files.
export HOME="$WORK/home"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
OWN="$XDG_DATA_HOME/synonyms"
sums_before=$(cd "$DATA" && md5sum -- *)

help=$(cd "$WORK/no-game-files" && env -u DISPLAY "$PREFIX/games/synonyms" --help) ||
  fail "synonyms --help failed"
[[ "$help" == *"the installed game in $DATA"* ]] || fail "--help does not name $DATA: $help"
[[ "$help" == *"$OWN"* ]] || fail "--help does not name the player's folder $OWN: $help"
for program in "${PROGRAMS[@]}"; do
  for option in --help --version; do
    out=$(cd "$WORK/no-game-files" && env -u DISPLAY "$PREFIX/games/$program" $option 2>&1) ||
      fail "$program $option ended with exit $?: $out"
    case $option in
      --help) [[ "$out" == *"usage: $program"* ]] || fail "$program --help shows no usage: $out" ;;
      --version) [ "$out" = "$program $VERSION" ] || fail "$program --version says '$out'" ;;
    esac
  done
done
echo "ok: every program answers --help and --version"

# The pages to expect, from the unpacked replay tool and the installed data.
(cd "$WORK/no-game-files" && "$PREFIX/games/synonyms-replay" --shots "$WORK/ref" \
    "$SOURCE/tests/window/walkthrough.replay") >"$WORK/replay.out" 2>&1 ||
  { cat "$WORK/replay.out"; fail "the unpacked replay tool could not play walkthrough.replay"; }

# shellcheck source=../../scripts/x_server.sh
. "$SOURCE/scripts/x_server.sh"
# shellcheck source=../window/window_pages.sh
. "$SOURCE/tests/window/window_pages.sh"
start_xvfb 1600x1200x24 || fail "Xvfb did not start: $(cat "$WORK/xvfb.err")"
start_game_window "$WORK/no-game-files" "$PREFIX/games/synonyms" || fail "the game window did not appear"
wm_class=$(xprop -id "$WID" WM_CLASS)
[ "$wm_class" = "WM_CLASS(STRING) = \"$desktop_id\", \"$desktop_id\"" ] ||
  fail "the window's class is not the desktop entry's id $desktop_id: $wm_class"
xprop -id "$WID" _NET_WM_ICON | grep -q "Icon (64 x 64)" || fail "the window carries no 64 x 64 icon"
echo "ok: the window's class is the desktop entry's id, and it carries the icon"
walk_to_round
expect_f10_ends_program
[ -s "$XDG_CONFIG_HOME/synonyms/window.conf" ] ||
  fail "the window's settings were not kept in $XDG_CONFIG_HOME/synonyms"
echo "ok: the unpacked game played to a round from a folder without game files; F10 ended it"

# A whole game with the unpacked replay tool: its results go to the player's folder.
(cd "$WORK/no-game-files" && "$PREFIX/games/synonyms-replay" "$SOURCE/bench/ten_rounds.replay") \
  >"$WORK/whole-game.out" 2>&1 || { cat "$WORK/whole-game.out"; fail "the whole game did not end with exit 0"; }
[ -s "$OWN/STAT_SYN.dat" ] || fail "no results file in $OWN after a whole game"
grep -aq Anna "$OWN/STAT_SYN.dat" || fail "the game's player is missing from $OWN/STAT_SYN.dat"
echo "ok: a whole game saved its results in ~/.local/share/synonyms"

[ "$(cd "$DATA" && md5sum -- *)" = "$sums_before" ] || fail "the installed data changed"
[ -z "$(ls -A "$WORK/no-game-files")" ] ||
  fail "files appeared in the folder the programs were started from: $(ls -A "$WORK/no-game-files")"
echo "ok: the installed data is untouched"
end_started_processes
rm -rf "$WORK"
echo "PASS"
exit 0
