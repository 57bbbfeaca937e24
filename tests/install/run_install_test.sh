#!/bin/bash
# The Debian package as a player gets it: built with cpack, unpacked with
# dpkg-deb -x into a scratch folder (so it also shows that an installed tree
# works wherever it is put), and played there with HOME and the XDG folders
# in a scratch home:
#   - the desktop entry, the metadata and the manual pages pass their
#     checkers (desktop-file-validate, appstreamcli, man);
#   - the unpacked `synonyms`, started under Xvfb in a folder without game
#     files, shows the installed game up to a round (compared with pages the
#     unpacked replay tool makes from the same installed data), and F10 ends it;
#   - the unpacked `synonyms-replay` plays a whole game from that folder, and
#     the results file appears in the scratch home's ~/.local/share/synonyms;
#   - the installed data is untouched, and the empty folder stays empty.
#
# usage: run_install_test.sh BUILD_DIR SOURCE_DIR VERSION
#        exit 0 pass, 1 fail, 77 skipped (a tool is missing)
set -u

BUILD=$(cd "${1:?usage: run_install_test.sh BUILD_DIR SOURCE_DIR VERSION}" && pwd)
SOURCE=$(cd "${2:?usage: run_install_test.sh BUILD_DIR SOURCE_DIR VERSION}" && pwd)
VERSION=${3:?usage: run_install_test.sh BUILD_DIR SOURCE_DIR VERSION}
HERE=$(cd "$(dirname "$0")" && pwd)
SKIP=77
STEP_TIMEOUT_S=${SYN_WINDOW_STEP_TIMEOUT_S:-20}

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli man Xvfb xdotool \
            import convert compare identify; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (./scripts/setup.sh installs it)"
    exit $SKIP
  fi
done

WORK="$BUILD/install-test"
rm -rf "$WORK"
mkdir -p "$WORK/ref" "$WORK/home" "$WORK/no-game-files"
ROOT="$WORK/root"
PREFIX="$ROOT/usr"
DATA="$PREFIX/share/synonyms"

# shellcheck source=../window/test_session.sh
. "$SOURCE/tests/window/test_session.sh"

# The package, unpacked.
(cd "$BUILD" && cpack -G DEB -B "$WORK/package") >"$WORK/cpack.out" 2>&1 ||
  { cat "$WORK/cpack.out"; fail "cpack could not make the package"; }
DEB=$(ls "$WORK/package"/synonyms_"$VERSION"_*.deb 2>/dev/null | head -n1)
[ -n "$DEB" ] || fail "no synonyms_${VERSION}_ARCH.deb in $WORK/package"
depends=$(dpkg-deb -f "$DEB" Depends)
for library in libsdl2 libpng16 libc6; do
  [[ "$depends" == *"$library"* ]] || fail "the package's dependencies lack $library: $depends"
done
dpkg-deb -x "$DEB" "$ROOT" || fail "dpkg-deb -x failed"
echo "ok: $(basename "$DEB") unpacked; depends on $depends"

for path in bin/synonyms bin/synonyms-replay bin/synonyms-wordlist bin/synonyms-picture \
            share/synonyms/SYN_N_R.LET share/synonyms/Zast.Pic share/synonyms/Help.Pic \
            share/synonyms/Work3.Pic share/synonyms/Zag.Pic share/doc/synonyms/README.md \
            share/doc/synonyms/PLAYING.md share/doc/synonyms/LICENSE share/man/man6/synonyms.6.gz \
            share/man/man1/synonyms-replay.1.gz share/man/man1/synonyms-wordlist.1.gz \
            share/man/man1/synonyms-picture.1.gz; do
  [ -e "$PREFIX/$path" ] || fail "the package has no usr/$path"
done
for size in 16 32 48 64 128 256; do
  icon=$(ls "$PREFIX/share/icons/hicolor/${size}x${size}/apps/"*.png 2>/dev/null | head -n1)
  [ -n "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
done

# The desktop's checkers.
desktop=$(ls "$PREFIX"/share/applications/*.desktop)
desktop-file-validate "$desktop" >"$WORK/desktop.out" 2>&1 ||
  { cat "$WORK/desktop.out"; fail "desktop-file-validate rejects $desktop"; }
appstreamcli validate --no-net "$PREFIX"/share/metainfo/*.metainfo.xml >"$WORK/appstream.out" 2>&1 ||
  { cat "$WORK/appstream.out"; fail "appstreamcli rejects the metadata"; }
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -e "$PREFIX/share/icons/hicolor/256x256/apps/$icon_name.png" ] ||
  fail "the desktop entry's icon $icon_name is not installed"
for page in "$PREFIX"/share/man/man*/*.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about $(basename "$page"): $warnings"
done
echo "ok: desktop entry, metadata and manual pages pass their checkers"

# A scratch home; the programs are started from a folder without game files.
export HOME="$WORK/home"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
OWN="$XDG_DATA_HOME/synonyms"
sums_before=$(cd "$DATA" && md5sum -- *)

help=$(cd "$WORK/no-game-files" && env -u DISPLAY "$PREFIX/bin/synonyms" --help) ||
  fail "synonyms --help failed"
[[ "$help" == *"the installed game in $DATA"* ]] || fail "--help does not name $DATA: $help"
[[ "$help" == *"$OWN"* ]] || fail "--help does not name the player's folder $OWN: $help"

# The pages to expect, from the unpacked replay tool and the installed data.
(cd "$WORK/no-game-files" && "$PREFIX/bin/synonyms-replay" --shots "$WORK/ref" \
    "$SOURCE/tests/window/walkthrough.replay") >"$WORK/replay.out" 2>&1 ||
  { cat "$WORK/replay.out"; fail "the unpacked replay tool could not play walkthrough.replay"; }

# shellcheck source=../../scripts/x_server.sh
. "$SOURCE/scripts/x_server.sh"
# shellcheck source=../window/window_pages.sh
. "$SOURCE/tests/window/window_pages.sh"
start_xvfb 1600x1200x24 || fail "Xvfb did not start: $(cat "$WORK/xvfb.err")"
start_game_window "$WORK/no-game-files" "$PREFIX/bin/synonyms" || fail "the game window did not appear"
walk_to_round
expect_f10_ends_program
[ -s "$XDG_CONFIG_HOME/synonyms/window.conf" ] ||
  fail "the window's settings were not kept in $XDG_CONFIG_HOME/synonyms"
echo "ok: the unpacked game played to a round from a folder without game files; F10 ended it"

# A whole game with the unpacked replay tool: its results go to the player's folder.
(cd "$WORK/no-game-files" && "$PREFIX/bin/synonyms-replay" "$SOURCE/bench/ten_rounds.replay") \
  >"$WORK/whole-game.out" 2>&1 || { cat "$WORK/whole-game.out"; fail "the whole game did not end with exit 0"; }
[ -s "$OWN/STAT_SYN.dat" ] || fail "no results file in $OWN after a whole game"
grep -aq Anna "$OWN/STAT_SYN.dat" || fail "the game's player is missing from $OWN/STAT_SYN.dat"
echo "ok: a whole game saved its results in ~/.local/share/synonyms"

[ "$(cd "$DATA" && md5sum -- *)" = "$sums_before" ] || fail "the installed data changed"
[ -z "$(ls -A "$WORK/no-game-files")" ] ||
  fail "files appeared in the folder the programs were started from: $(ls -A "$WORK/no-game-files")"
echo "ok: the installed data is untouched"
echo "PASS"
exit 0
