#!/bin/bash
# An install into a player's ~/.local, as the README shows it, done twice in
# a scratch home whose ~/.local/share/synonyms already holds the player's own
# word list and results: both stay as they were, the installed data goes to
# ~/.local/share/games/synonyms, the programs to ~/.local/bin, and the
# desktop entry starts the installed game. The first install is a plain one,
# which keeps the programs' symbols; the second, with --strip as the README
# shows it, strips them.
#
# usage: run_user_install_test.sh BUILD_DIR SOURCE_DIR VERSION
#        exit 0 pass, 1 fail, 77 skipped (a tool is missing)
set -u

BUILD=$(cd "${1:?usage: run_user_install_test.sh BUILD_DIR SOURCE_DIR VERSION}" && pwd)
SOURCE=$(cd "${2:?usage: run_user_install_test.sh BUILD_DIR SOURCE_DIR VERSION}" && pwd)
VERSION=${3:?usage: run_user_install_test.sh BUILD_DIR SOURCE_DIR VERSION}
SKIP=77
for tool in cmake file cmp; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit $SKIP; }
done
# Installing and packaging write into the build tree (the install's
# manifest, the staged desktop entry, cpack's pre-install build): a user who
# may not write it (the tests run as an ordinary user, the build the
# super-user's) cannot install from it at all.
[ -w "$BUILD" ] || { echo "SKIP: this user may not write the build tree $BUILD, as installing does"; exit $SKIP; }

# The scratch folder lies outside the build tree, which the tests may not write.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/syn-user-install.XXXXXX") || exit 1
fail() {
  echo "FAIL: $*"
  echo "(the work is in $WORK)"
  exit 1
}
LOCAL="$WORK/home/.local"
OWN="$LOCAL/share/synonyms"
mkdir -p "$OWN" "$WORK/expected"

# The player's own files, and copies to compare them with.
printf '2\r\n200\r\nHaus * Heim * home\r\nAuto * Wagen * car\r\n' >"$OWN/SYN_N_R.LET"
# shellcheck source=../faults/old_table.sh
. "$SOURCE/tests/faults/old_table.sh"
old_table >"$OWN/STAT_SYN.dat"
cp "$OWN/SYN_N_R.LET" "$OWN/STAT_SYN.dat" "$WORK/expected/"

programs=(synonyms synonyms-replay synonyms-wordlist synonyms-picture)
for round in 1 2; do
  strip_option=()
  [ "$round" = 1 ] || strip_option=(--strip)
  env -u DESTDIR HOME="$WORK/home" cmake --install "$BUILD" "${strip_option[@]}" --prefix "$LOCAL" \
    >"$WORK/install-$round.out" 2>&1 || { cat "$WORK/install-$round.out"; fail "install $round failed"; }
  for program in "${programs[@]}"; do
    stripped=$(file -L "$LOCAL/bin/$program")
    if [ "$round" = 1 ]; then
      [[ "$stripped" == *", not stripped"* ]] || fail "a plain install stripped $program: $stripped"
    else
      [[ "$stripped" == *", stripped"* ]] || fail "an install with --strip left $program unstripped: $stripped"
    fi
  done
done
echo "ok: a plain install keeps the programs' symbols, one with --strip strips them"
for file in SYN_N_R.LET STAT_SYN.dat; do
  cmp -s "$OWN/$file" "$WORK/expected/$file" || fail "installing changed the player's own $file"
done
[ "$(ls -A "$OWN")" = "$(printf 'STAT_SYN.dat\nSYN_N_R.LET')" ] ||
  fail "installing put files into the player's folder: $(ls -A "$OWN")"
echo "ok: two installs into ~/.local left the player's word list and results untouched"

for file in SYN_N_R.LET Help.Pic Work3.Pic Zag.Pic Zast.Pic; do
  [ -s "$LOCAL/share/games/synonyms/$file" ] || fail "no installed $file in share/games/synonyms"
done
for program in "${programs[@]}"; do
  [ -x "$LOCAL/bin/$program" ] || fail "no $program in ~/.local/bin"
done
[ ! -e "$LOCAL/games" ] || fail "programs were put in ~/.local/games, which is on no one's PATH"
help=$(cd "$WORK" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$WORK/home" \
  "$LOCAL/bin/synonyms" --help) || fail "the installed synonyms --help failed"
[[ "$help" == *"the installed game in $LOCAL/share/games/synonyms"* ]] ||
  fail "--help does not name the installed data $LOCAL/share/games/synonyms: $help"
[[ "$help" == *"$OWN"* ]] || fail "--help does not name the player's folder $OWN: $help"
echo "ok: programs in ~/.local/bin, data in ~/.local/share/games/synonyms"

desktop=$(ls "$LOCAL"/share/applications/*.desktop 2>/dev/null | head -n1)
[ -n "$desktop" ] || fail "no desktop entry in ~/.local/share/applications"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = "$LOCAL/bin/synonyms" ] || fail "the entry starts '$exec_line', not $LOCAL/bin/synonyms"
[ "$(env -i PATH=/usr/bin:/bin "$exec_line" --version)" = "synonyms $VERSION" ] ||
  fail "the entry's program does not start without ~/.local/bin on the PATH"
echo "ok: the desktop entry starts the installed game"
rm -rf "$WORK"
echo "PASS"
exit 0
