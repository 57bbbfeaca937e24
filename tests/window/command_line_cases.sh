#!/bin/bash
# The programs' command lines, without a display: each case gives the
# arguments, the exit code, and a text the named stream must hold. An option
# that is accepted but needs a window ends with exit 1 ("cannot open the game
# window"), which shows that it was understood; a bad command line ends with
# exit 2 and the usage line on standard error, before any window is tried.
#
# usage: command_line_cases.sh BUILD_DIR VERSION      exit 0 pass, 1 fail
set -u

BUILD=$(cd "${1:?usage: command_line_cases.sh BUILD_DIR VERSION}" && pwd)
VERSION=${2:?usage: command_line_cases.sh BUILD_DIR VERSION}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/syn-command-line.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/home" "$WORK/old-game" "$WORK/empty"
: >"$WORK/old-game/syn_n_r.let"  # a game folder spelling the word list's name in small letters
: >"$WORK/nothing.replay"          # a script that gives no key: the replay ends at the title

NO_WINDOW="cannot open the game window"
USAGE="usage: synonyms "
# program | folder | arguments | exit code | stream | text it holds
CASES=$(cat <<CASES
synonyms|empty|--help|0|out|usage: synonyms [--help] [--version]
synonyms|empty|-h|0|out|--fullscreen    start full screen
synonyms|empty|--help|0|out|Game files: the installed game in
synonyms|empty|--help|0|out|Your files: $WORK/home/.local/share/synonyms
synonyms|empty|--help|0|out|Window settings: $WORK/home/.config/synonyms/window.conf
synonyms|old-game|--help|0|out|Game files: $WORK/old-game (the current folder
synonyms|empty|--help --game-dir $WORK/old-game|0|out|Game files: $WORK/old-game (given with --game-dir)
synonyms|empty|--version|0|out|synonyms $VERSION
synonyms|empty|--game-dir $WORK/old-game|1|err|$NO_WINDOW
synonyms|empty|--game-dir=$WORK/old-game|1|err|$NO_WINDOW
synonyms|empty|--fullscreen|1|err|$NO_WINDOW
synonyms|empty|--window|1|err|$NO_WINDOW
synonyms|empty|--mute|1|err|$NO_WINDOW
synonyms|empty||1|err|$NO_WINDOW
synonyms|empty|--sound-off|2|err|unknown option --sound-off
synonyms|empty|--sound-off|2|err|$USAGE
synonyms|empty|--mute --game-dir|2|err|--game-dir needs a folder
synonyms|empty|--game-dir=|2|err|$USAGE
synonyms|empty|SYN_N_R.LET|2|err|unexpected argument SYN_N_R.LET
synonyms|empty|--game-dir $BUILD/game --list-words|0|out|idioms   Идиомы и разговорная речь / Idioms and everyday speech
synonyms|empty|--game-dir $BUILD/game --words b1|1|err|$NO_WINDOW
synonyms|empty|--game-dir $BUILD/game --words nosuch|2|err|no word list called "nosuch"
synonyms|empty|--words|2|err|--words needs a list's name or a file
synonyms-replay|empty|--dir $BUILD/game --list-words|0|out|classic  Классический список / The classic list
synonyms-replay|empty|--version|0|out|synonyms-replay $VERSION
synonyms-replay|empty|--help|0|out|Your files: $WORK/home/.local/share/synonyms
synonyms-replay|old-game|--help|0|out|Game files: $WORK/old-game (the current folder
synonyms-replay|empty|--dir|2|err|--dir needs a folder
synonyms-replay|empty|--trace|2|err|no script given
synonyms-replay|empty|$WORK/missing.replay|2|err|missing.replay
synonyms-replay|empty|--mute $WORK/nothing.replay|2|err|unknown option --mute
synonyms|empty|--trace|2|err|unknown option --trace
synonyms-replay|empty|--help|0|out|--start HH:MM:SS  the time of day
synonyms-replay|empty|--help|0|out|usage: synonyms-replay [--help]
CASES
)
# Both programs take the options they share in the same spellings: --game-dir
# and its other name --dir, "--opt VALUE" and "--opt=VALUE", -h.
AGREEMENT=$(cat <<CASES
synonyms|empty|--dir $WORK/old-game|1|err|$NO_WINDOW
synonyms|empty|--dir=$WORK/old-game|1|err|$NO_WINDOW
synonyms|empty|--help --dir $WORK/old-game|0|out|Game files: $WORK/old-game (given with --game-dir)
synonyms|empty|--dir|2|err|--dir needs a folder
synonyms|empty|--game-dir $BUILD/game --words=nosuch|2|err|no word list called "nosuch"
synonyms-replay|empty|--game-dir $BUILD/game --list-words|0|out|classic  Классический список / The classic list
synonyms-replay|empty|--game-dir=$BUILD/game --list-words|0|out|classic  Классический список / The classic list
synonyms-replay|empty|--dir=$BUILD/game --list-words|0|out|classic  Классический список / The classic list
synonyms-replay|empty|--help --game-dir $WORK/old-game|0|out|Game files: $WORK/old-game (given with --game-dir)
synonyms-replay|empty|--game-dir|2|err|--game-dir needs a folder
synonyms-replay|empty|--game-dir $BUILD/game --words=nosuch $WORK/nothing.replay|2|err|no word list called "nosuch"
synonyms-replay|empty|--game-dir=$BUILD/game --words=b1 $WORK/nothing.replay|3|out|script ended
synonyms-replay|empty|-h|0|out|Your files: $WORK/home/.local/share/synonyms
CASES
)

failures=0
while IFS='|' read -r program folder arguments expected_code stream text; do
  # shellcheck disable=SC2086  # the arguments are words
  (cd "$WORK/$folder" &&
    exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DATA_HOME -u XDG_CONFIG_HOME \
      HOME="$WORK/home" SDL_AUDIODRIVER=dummy "$BUILD/$program" $arguments) \
    >"$WORK/out" 2>"$WORK/err"
  code=$?
  problem=""
  if [ "$code" != "$expected_code" ]; then
    problem="exit code $code, not $expected_code"
  elif ! grep -qF -- "$text" "$WORK/$stream"; then
    problem="standard $stream lacks '$text'"
  elif [ "$expected_code" = 2 ] && [ -s "$WORK/out" ]; then
    problem="a bad command line printed on standard output"
  fi
  if [ -n "$problem" ]; then
    failures=$((failures + 1))
    echo "FAIL: $program $arguments (in $folder): $problem"
    sed 's/^/  out: /' "$WORK/out"
    sed 's/^/  err: /' "$WORK/err"
  else
    echo "ok: $program $arguments -> $code"
  fi
done <<<"$CASES
$AGREEMENT"
[ ! -e "$WORK/home/.local" ] || { echo "FAIL: a run without a window made folders in the home"; exit 1; }
[ "$failures" -eq 0 ] || exit 1
echo "PASS"
