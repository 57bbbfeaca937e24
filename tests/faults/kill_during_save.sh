#!/usr/bin/env bash
# Kills the program at each system call of its save in turn and checks that
# the results file is then either the old one or the new one, whole, and
# that the next save leaves nothing else beside it.
#
#   kill_during_save.sh BUILD_DIR FAULTS_LIBRARY
#
# synonyms-replay plays a game of ten rounds and declines another, so the
# program ends through its orderly quit and saves the table. A first run,
# traced, shows the system calls from the save's first look at STAT_SYN.dat
# to the end; then, for each of them, strace's fault injection sends SIGKILL
# as the program enters that call (the Nth call of its name). Both with an
# old results file (rows, and bytes after the table), which the save updates
# in place, and with none, which the save creates whole: in each way a file
# system may force, FAULTS_LIBRARY (tests/faults/save_faults_shim.cpp)
# preloaded to take away unnamed files, hard links and the no-replace rename.
# After each kill, the next game's save (its leftovers made to look two
# minutes old) must leave no file of the save's temporary naming.
# Exit 77 (skipped) when strace cannot trace here or the game data is missing.
set -euo pipefail

build=${1:?usage: kill_during_save.sh BUILD_DIR FAULTS_LIBRARY}
faults_library=${2:?usage: kill_during_save.sh BUILD_DIR FAULTS_LIBRARY}
replay="$build/synonyms-replay"
shipped="$build/game"
results=STAT_SYN.dat

command -v strace >/dev/null || { echo "strace is not installed"; exit 77; }
strace -o /dev/null true 2>/dev/null || { echo "strace cannot trace here"; exit 77; }
for f in SYN_N_R.LET Help.Pic Work3.Pic Zag.Pic Zast.Pic; do
  [ -f "$shipped/$f" ] || { echo "no $shipped/$f"; exit 77; }
done
[ -x "$replay" ] || { echo "no $replay"; exit 77; }
[ -f "$faults_library" ] || { echo "no $faults_library"; exit 77; }

# A sanitized build: the leak checker cannot run under a tracer.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d "${TMPDIR:-/tmp}/syn-kill-save.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Ten entries whose answer is "ab": typing "b" finishes a round at once.
{
  printf '200\r\n10\r\n'
  for _ in 1 2 3 4 5 6 7 8 9 10; do printf 'Wort*ab*Bedeutung\r\n'; done
} >"$work/words.let"
{
  printf 'wait 500\nkey Space\nwait 1000\nkey Space\nwait 1000\ntype Anna\nkey Enter\nwait 1000\n'
  printf 'key 3\nkey Enter\nwait 1500\n'
  for _ in 1 2 3 4 5 6 7 8 9 10; do printf 'key b\nwait 6000\n'; done
  # the total, the table, "play again?" answered no, the closing box
  printf 'wait 4000\nkey Enter\nwait 1000\nkey Down\nkey Enter\nwait 5000\n'
} >"$work/game.replay"

# shellcheck source=old_table.sh
. "$(dirname "$0")/old_table.sh"

# A fresh game folder: $1 = "old" for one with the old table.
fresh_folder() {
  local dir=$1 start=$2
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$shipped"/{Help.Pic,Work3.Pic,Zag.Pic,Zast.Pic} "$dir/"
  cp "$work/words.let" "$dir/SYN_N_R.LET"
  if [ "$start" = old ]; then old_table >"$dir/$results"; fi
}

run_replay() {  # folder, then the command in front of the replay (may be empty)
  local dir=$1
  shift
  # (the tracer is given the library too, and passes it on: it uses none of its calls)
  LD_PRELOAD="$faults_library" SYN_FAULTS="$faults" \
    "$@" "$replay" --dir "$dir" --shots "$work/shots" "$work/game.replay" >/dev/null 2>&1
}

# What the folder holds besides the game's files and the results file.
leftovers_in() {
  local entry names=""
  for entry in "$1"/* "$1"/.[!.]*; do
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    case ${entry##*/} in
      SYN_N_R.LET | Help.Pic | Work3.Pic | Zag.Pic | Zast.Pic | STAT_SYN.dat) ;;
      LEARN_SYN.txt | LEARN_SYN.txt.lock) ;;  # the learning record, saved before the results
      *) names+="${entry##*/} " ;;
    esac
  done
  printf '%s' "$names"
}

mkdir -p "$work/shots"  # made before the traced run, so every run makes the same calls
failures=0
# The update in place, then the first creation: with an unnamed file, a
# named one hard-linked, renamed without replacing, renamed under the
# folder's lock.
for way in "old:" "none:" "none:no-tmpfile" "none:no-tmpfile,no-hard-links" \
  "none:no-tmpfile,no-hard-links,no-noreplace-rename"; do
  start=${way%%:*}
  faults=${way#*:}
  folder="$work/game-$start"

  # The reference run: what the save writes.
  fresh_folder "$folder" "$start"
  [ "$start" = old ] && cp "$folder/$results" "$work/old.dat"
  run_replay "$folder" strace -f -qq -o "$work/trace.txt"
  cp "$folder/$results" "$work/new-$start.dat"
  if [ -n "$(leftovers_in "$folder")" ]; then
    echo "FAIL ($start $faults): the save left $(leftovers_in "$folder")"
    failures=$((failures + 1))
  fi
  if [ "$start" = old ] && cmp -s "$work/old.dat" "$work/new-$start.dat"; then
    echo "FAIL ($start): the game did not change the results file"
    failures=$((failures + 1))
    continue
  fi

  # Every call from the save's first mention of the results file (the first
  # mention is the reading of it at start-up) to the program's last words on
  # its output, as name and the how-manieth call of that name it is.
  mapfile -t calls < <(awk -v file="$results" '
    { sub(/^[0-9]+ +/, "") }
    /^[a-z0-9_]+\(/ {
      name = $0; sub(/\(.*/, "", name)
      count[name]++
      if (index($0, "/" file "\"") || index($0, "\"" file "\"")) mentions++
      if (mentions >= 2 && name == "write" && $0 ~ /^write\([12],/) exit
      if (mentions >= 2) print name, count[name]
    }' "$work/trace.txt")
  if ((${#calls[@]} == 0)); then
    echo "FAIL ($start): no save found in the trace"
    failures=$((failures + 1))
    continue
  fi
  echo "== $start results file${faults:+ ($faults)}: killing at each of ${#calls[@]} calls of the save"

  for call in "${calls[@]}"; do
    read -r name nth <<<"$call"
    fresh_folder "$folder" "$start"
    status=0
    # (in a subshell, so that the shell's "Killed" notice goes nowhere)
    (run_replay "$folder" strace -f -qq -o /dev/null -e trace="$name" -e inject="$name:signal=KILL:when=$nth") \
      2>/dev/null || status=$?
    verdict=""
    if [ ! -e "$folder/$results" ]; then
      [ "$start" = none ] && verdict="no file (the old state)" || verdict="FAIL: the results file is gone"
    elif [ "$start" = old ] && cmp -s "$folder/$results" "$work/old.dat"; then
      verdict="old file"
    elif cmp -s "$folder/$results" "$work/new-$start.dat"; then
      verdict="new file"
    else
      verdict="FAIL: torn results file ($(stat -c %s "$folder/$results") bytes)"
    fi
    # strace reports the tracee's death by SIGKILL as exit status 137.
    if [ "$status" -ne 137 ]; then
      verdict="FAIL: not killed at $name #$nth (exit $status); $verdict"
    fi
    leftovers=$(leftovers_in "$folder")
    # The next game: its save finds the leftovers older than a minute.
    (cd "$folder" && for f in STAT_SYN.dat.new-*; do [ -e "$f" ] && touch -d '2 minutes ago' "$f"; done; true)
    run_replay "$folder" || verdict="FAIL: the next save failed; $verdict"
    after=$(leftovers_in "$folder")
    [ -n "$after" ] && verdict="FAIL: the next save left $after; $verdict"
    printf '  killed entering %-12s #%-4s %s%s\n' "$name" "$nth" "$verdict" "${leftovers:+ (left beside it: $leftovers)}"
    [[ "$verdict" == FAIL* ]] && failures=$((failures + 1))
  done
done

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "every kill left the old results file or the new one, whole, and the next save nothing else"
