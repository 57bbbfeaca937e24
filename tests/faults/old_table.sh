# Sourced by the fault scripts: prints an old results table, three rows with
# their name bytes padded with EEh, thirteen empty rows, then bytes after the
# table, so a test can see that a save keeps what follows the records.
old_table() {
  local row name score
  for row in "Boris 50" "Vera 40" "Galina 30"; do
    name=${row% *} score=${row#* }
    printf "\\x$(printf %02x ${#name})%s" "$name"
    head -c $((17 - ${#name})) /dev/zero | tr '\0' '\356'
    printf "\\x$(printf %02x $((score & 255)))\\x$(printf %02x $((score >> 8)))"
  done
  for _ in $(seq 13); do printf '\x11.................\xff\xff'; done
  printf 'bytes after the table'
}
