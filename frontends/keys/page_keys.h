// The page's keys: a browser's key event (KeyboardEvent.code, the key's place
// on a US keyboard whatever the layout, and KeyboardEvent.key, the character
// typed or the key's name) becomes PC keys through the shared translation,
// and the page learns whether the browser may keep the event.
#pragma once

#include <string_view>
#include <vector>

#include "frontends/keys/key_translation.h"

namespace syn {

// The key position (key_pos) of a KeyboardEvent.code; 0 for a position the
// translation has no use for.
int KeyPositionOfCode(std::string_view code);

struct PageKeyEvent {
  std::string_view code;  // KeyboardEvent.code
  std::string_view key;   // KeyboardEvent.key
  KeyModifiers mods;
};

// What the page does with the event; the values are the page's own
// (site/page.js reads them as numbers).
enum class PageKeyOutcome { kBrowsers = 0, kTaken = 1, kToggleFullScreen = 2 };

struct PageKeyDecision {
  PageKeyOutcome outcome = PageKeyOutcome::kBrowsers;
  std::vector<PcKey> keys;  // for the game, in order
};

// A key the DOS keyboard gives without a layout comes from the position; a
// key whose name is one character types that character; any other name
// ("Shift", "Dead", "CapsLock", "Unidentified", ...) stays the browser's.
PageKeyDecision DecidePageKeyDown(const PageKeyEvent& event);

// The text field of a touch device's on-screen keyboard changed from
// `given`, the text the game has been given, to `now`. A keyboard that
// composes a word (word suggestions) rewrites the whole word in the field
// with every letter, and once more when it commits it, so only the change
// is passed on: each character of `given` after the two texts' common start
// that gave the game a key is taken back with a Backspace, then the rest of
// `now` is typed.
std::vector<PcKey> ChangedTextKeys(std::string_view given, std::string_view now);

}  // namespace syn
