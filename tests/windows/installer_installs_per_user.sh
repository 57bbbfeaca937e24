#!/bin/bash
# The installer, run silently (/S) as an ordinary user, installs the game into
# the user's own programs folder with a Start-menu entry; the installed game
# saves into %APPDATA%\Synonyms, the same results as the build machine's
# replay, with the classic list and with a shipped one; the uninstaller
# removes everything it installed and leaves the results.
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
cmp -s "$WORK/classic.dat" "$own/STAT_SYN.dat" && cmp -s "$WORK/linux/$results" "$own/$results" ||
  fail "the uninstaller took the player's results"
rm -rf "$own"
echo "The installer installs per user, the game saves into %APPDATA%\\Synonyms, the uninstaller keeps it."
