#!/bin/bash
# The Windows window program under wine in Xvfb: the Linux window test, run
# on the Windows program, compares each page it shows (the title, the
# instructions, the name, the level and a round) with the build machine's
# headless replay, pixel for pixel, and ends it with F10. Skipped (77) as that
# test skips, without Xvfb, xdotool or ImageMagick.
#
# usage: window_under_wine.sh BUILD_DIR        exit 0 pass, 1 fail, 77 skipped
BUILD=$(cd "${1:?usage: window_under_wine.sh BUILD_DIR}" && pwd)
. "$(dirname "$0")/wine_session.sh"

# A build folder as the window test expects one: the programs by their
# Linux names (the window under wine, the build machine's replay) and the
# game folder.
stage="$BUILD/wine-window"
rm -rf "$stage"
mkdir -p "$stage"
ln -s "$GAME_DATA" "$stage/game"
ln -s "$NATIVE_REPLAY" "$stage/synonyms-replay"
cat >"$stage/synonyms" <<SCRIPT
#!/bin/sh
export WINEPREFIX="$WINEPREFIX" WINEDEBUG=-all
exec "$WINE" "$BUILD/synonyms.exe" "\$@"
SCRIPT
chmod +x "$stage/synonyms"
# The window starts at its first size, whatever an earlier run kept.
rm -rf "$WINEPREFIX/drive_c/users/$(whoami)/AppData/Local/Synonyms"
# A wine server started without the X display cannot show windows: the
# window needs one of its own (this test runs alone).
"${WINE%/*}/wineserver" -w
"$SOURCES/tests/window/run_window_test.sh" "$stage"
