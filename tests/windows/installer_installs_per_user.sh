#!/bin/bash
# The installer, run silently (/S) as an ordinary user, installs the game into
# the user's own programs folder with a Start-menu entry, a desktop shortcut
# and an uninstall entry that names its publisher, size and place, with the
# Windows text and the notices; the installed game
# saves into %APPDATA%\Synonyms, the same results as the build machine's
# replay, with the classic list and with a shipped one; the uninstaller
# removes nothing while the game runs, and then everything it installed but
# the results.
#
# usage: installer_installs_per_user.sh BUILD_DIR
BUILD=$(cd "${1:?usage: installer_installs_per_user.sh BUILD_DIR}" && pwd)
. "$(dirname "$0")/wine_session.sh"

setup="$PACKAGE-setup.exe"
[ -f "$setup" ] || fail "$setup is not built (scripts/windows_package.sh)"
programs=$(unix_path 'C:\users\'"$(whoami)"'\AppData\Local\Programs\Synonyms')
start_menu=$(unix_path 'C:\users\'"$(whoami)"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs')
rm -rf "$programs"
on_wine "$setup" /S || fail "the silent installation failed"
for f in synonyms.exe synonyms-replay.exe synonyms-wordlist.exe uninstall.exe data/SYN_N_R.LET data/Zast.Pic; do
  [ -f "$programs/$f" ] || fail "the installation has no $f"
done
[ -f "$start_menu/Синонимы.lnk" ] || fail "the Start menu has no entry Синонимы"
desktop=$(unix_path 'C:\users\'"$(whoami)"'\Desktop')
[ -f "$desktop/Синонимы.lnk" ] || fail "the desktop has no shortcut Синонимы"
for f in README-Windows.txt THIRD-PARTY-NOTICES.txt LICENSE.txt PLAYING.txt; do
  [ -f "$programs/$f" ] || fail "the installation has no $f"
done

# The uninstall entry, as Settings' list of apps shows it.
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Synonyms'
entry() { on_wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }
[ "$(entry DisplayVersion)" = "$VERSION" ] || fail "the uninstall entry's DisplayVersion is not $VERSION"
[ "$(entry Publisher)" = "The Synonyms developers" ] || fail "the uninstall entry names no Publisher"
[ "$(unix_path "$(entry InstallLocation)")" = "$programs" ] ||
  fail "the uninstall entry's InstallLocation is not $programs: $(entry InstallLocation)"
size=$(($(entry EstimatedSize)))
installed=$(du -sk "$programs" | cut -f1)
((size > installed / 2 && size < installed * 2)) ||
  fail "the uninstall entry's EstimatedSize $size KiB is not the installed $installed KiB"

# While the game runs, the uninstaller refuses and removes nothing (run in
# place, _?=, so that its exit code is its own).
# The game waits at its title, with no window to show (SDL's dummy video).
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$WINE" "$programs/synonyms.exe" --mute >/dev/null 2>&1 &
game=$!
# Running: its process has the program mapped.
running() { grep -qF "$(realpath "$programs")/synonyms.exe" "/proc/$game/maps" 2>/dev/null; }
for _ in $(seq 100); do
  running && break
  sleep 0.2
done
running || fail "the installed game did not start"
before=$(cd "$programs" && find . | LC_ALL=C sort)
on_wine "$programs/uninstall.exe" /S "_?=$(on_wine winepath -w "$programs" 2>/dev/null | tr -d '\r')"
refused=$?
kill "$game"
wait "$game" 2>/dev/null
for _ in $(seq 100); do
  running || break
  sleep 0.2
done
((refused != 0)) || fail "the uninstaller went ahead while the game ran"
[ "$(cd "$programs" && find . | LC_ALL=C sort)" = "$before" ] ||
  fail "the uninstaller refused while the game ran but removed files"
[ -f "$start_menu/Синонимы.lnk" ] && [ -f "$desktop/Синонимы.lnk" ] && [ -n "$(entry DisplayName)" ] ||
  fail "the uninstaller refused while the game ran but removed a shortcut or the uninstall entry"

local_settings=$(unix_path 'C:\users\'"$(whoami)"'\AppData\Local\Synonyms\window.conf')
[ "$(window_settings "$programs/synonyms.exe")" = "$local_settings" ] ||
  fail "the installed game does not keep its window settings in %LOCALAPPDATA%\\Synonyms"

own=$(player_folder "$programs/synonyms-replay.exe")
rm -rf "$own"
play_native_then_under_wine "$programs/synonyms-replay.exe" installed
cmp -s "$WORK/linux/STAT_SYN.dat" "$own/STAT_SYN.dat" ||
  fail "the installed game did not save the native replay's results into $own"
[ -e "$programs/STAT_SYN.dat" ] || [ -e "$programs/data/STAT_SYN.dat" ] &&
  fail "the installed game saved beside the program"
cp "$WORK/linux/STAT_SYN.dat" "$WORK/classic.dat"
expect_every_list "$programs/synonyms.exe"
GAME_SCRIPT=$ANY_LIST_SCRIPT play_native_then_under_wine "$programs/synonyms-replay.exe" "installed b1" \
  --words b1
results=$(native_results)
cmp -s "$WORK/linux/$results" "$own/$results" ||
  fail "the installed game's list b1 did not save the native replay's results into $own/$results"

on_wine "$programs/uninstall.exe" /S || fail "the silent uninstallation failed"
# The uninstaller runs on from a copy of itself: wait for it.
for _ in $(seq 100); do
  [ -e "$programs" ] || break
  sleep 0.2
done
[ -e "$programs" ] && fail "the uninstaller left $(cd "$programs" && find . -mindepth 1 | tr '\n' ' ')"
[ -e "$start_menu/Синонимы.lnk" ] && fail "the uninstaller left the Start-menu entry"
[ -e "$desktop/Синонимы.lnk" ] && fail "the uninstaller left the desktop shortcut"
[ -n "$(entry DisplayName)" ] && fail "the uninstaller left the uninstall entry"
cmp -s "$WORK/classic.dat" "$own/STAT_SYN.dat" && cmp -s "$WORK/linux/$results" "$own/$results" ||
  fail "the uninstaller took the player's results"
rm -rf "$own"
echo "The installer installs per user, the game saves into %APPDATA%\\Synonyms, the uninstaller keeps it."
