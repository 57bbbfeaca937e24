# Sourced by the window tests: captures the game window under Xvfb, scales
# the picture back to the 640 x 350 page and compares it with a page the
# headless replay wrote, and types the walkthrough into the window. The
# caller sets WORK (scratch folder holding ref/, the replay's pages), WID (the
# window), GAME_PID, STEP_TIMEOUT_S and a fail function.
#
# Captures the window and scales the picture's 4:3 rectangle back to the page.
capture() {
  local name=$1 w h vw vh vx vy
  import -window "$WID" "$WORK/$name-window.png" 2>/dev/null || return 1
  read -r w h < <(identify -format '%w %h\n' "$WORK/$name-window.png")
  if [ $((w * 3)) -le $((h * 4)) ]; then
    vw=$w; vh=$(((w * 3 + 2) / 4))
  else
    vh=$h; vw=$(((h * 4 + 1) / 3))
  fi
  vx=$(((w - vw) / 2)); vy=$(((h - vh) / 2))
  convert "$WORK/$name-window.png" -crop "${vw}x${vh}+${vx}+${vy}" +repage \
    -sample '640x350!' "$WORK/$name-page.png"
}

# Draws the masks (ImageMagick rectangles "x0,y0 x1,y1") over a copy.
masked() {
  local in=$1 out=$2
  shift 2
  local args=()
  for rect in "$@"; do args+=(-draw "rectangle $rect"); done
  convert "$in" -fill '#FF00FF' "${args[@]}" "$out"
}

# Whether the window shows the reference page `name` now, masks applied;
# PAGE_DIFF is the count of pixels that differ (or "?" without a capture).
page_shows() {
  local name=$1
  shift
  PAGE_DIFF="?"
  [ -f "$WORK/$name-ref-masked.png" ] || masked "$WORK/ref/$name.png" "$WORK/$name-ref-masked.png" "$@"
  capture "$name" || return 1
  masked "$WORK/$name-page.png" "$WORK/$name-page-masked.png" "$@"
  PAGE_DIFF=$(compare -metric AE "$WORK/$name-page-masked.png" "$WORK/$name-ref-masked.png" \
    "$WORK/$name-diff.png" 2>&1)
  [ "$PAGE_DIFF" = "0" ]
}

# Waits until the window shows the reference page `name`, masks applied.
expect_page() {
  local name=$1
  local deadline=$((SECONDS + STEP_TIMEOUT_S))
  while [ $SECONDS -lt $deadline ]; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended while waiting for '$name'"
    if page_shows "$@"; then
      echo "ok: $name"
      return 0
    fi
    sleep 0.3
  done
  fail "the window never showed '$name' (last capture: $PAGE_DIFF pixels differ)"
}

# The title picture: many colours once it is on the screen.
wait_for_title() {
  local deadline=$((SECONDS + STEP_TIMEOUT_S))
  until capture title && [ "$(identify -format '%k' "$WORK/title-page.png")" -gt 4 ]; do
    [ $SECONDS -lt $deadline ] || fail "the title picture did not appear"
    kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended at start-up"
    sleep 0.3
  done
  echo "ok: title"
}

# The keys of walkthrough.replay typed into the window, from the title to a
# round at level 1, each page compared with the replay's once it shows.
walk_to_round() {
  wait_for_title
  sleep 1  # the other pictures load while the title shows; a key ends its wait after that
  press space
  expect_page instructions
  press space
  expect_page name_empty
  xdotool type --delay 150 "Тест ab."
  expect_page name
  press Return
  expect_page level_empty
  press 1
  expect_page level
  press Return
  expect_page round "${ROUND_MASKS[@]}"
}

# F10 must end the program within 10 s, with exit code 0.
expect_f10_ends_program() {
  press F10
  for _ in $(seq 100); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$GAME_PID" 2>/dev/null && fail "F10 in the round did not end the program"
  wait "$GAME_PID"
  local code=$?
  GAME_PID=""
  [ "$code" -eq 0 ] || fail "the program ended with exit code $code after F10"
}

press() { xdotool key --clearmodifiers "$@"; }

# What differs on the round board between the window and the replay: the
# word, its circles and the maximum score depend on the random draw, seeded
# from the clock; the clock bar moves with real time.
ROUND_MASKS=("0,0 639,105" "30,136 120,150" "352,171 639,293")
