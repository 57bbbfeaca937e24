#include "frontends/keys/page_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace syn::test {
namespace {

TEST(PageKeys, BrowserKeyNamesGiveTheirPositions) {
  const struct {
    const char* code;
    int position;
  } cases[] = {
      {"KeyA", key_pos::kA},
      {"KeyZ", key_pos::kZ},
      {"Digit1", key_pos::k1},
      {"Digit9", key_pos::k1 + 8},
      {"Digit0", key_pos::k0},
      {"F1", key_pos::kF1},
      {"F10", key_pos::kF10},
      {"F11", key_pos::kF11},
      {"F12", key_pos::kF12},
      {"Enter", key_pos::kReturn},
      {"NumpadEnter", key_pos::kKeypadEnter},
      {"Numpad0", key_pos::kKeypad0},
      {"Numpad7", key_pos::kKeypad1 + 6},
      {"NumpadDecimal", key_pos::kKeypadPeriod},
      {"ArrowUp", key_pos::kUp},
      {"PageDown", key_pos::kPageDown},
      {"Backspace", key_pos::kBackspace},
      {"Space", key_pos::kSpace},
      // Keys the translation has no use for, and names that only look like keys.
      {"Quote", 0},
      {"ShiftLeft", 0},
      {"F13", 0},
      {"F0", 0},
      {"Key", 0},
      {"KeyAB", 0},
      {"Keya", 0},
      {"Digit10", 0},
      {"NumpadAdd", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyPositionOfCode(c.code), c.position) << c.code;
}

// PC keys as "ascii:scan" pairs in hexadecimal.
std::string Codes(const std::vector<PcKey>& keys) {
  std::string out;
  for (const PcKey key : keys) {
    char pair[8];
    std::snprintf(pair, sizeof pair, "%s%02x:%02x", out.empty() ? "" : " ", key.ascii, key.scan);
    out += pair;
  }
  return out;
}

KeyModifiers Mods(bool shift, bool ctrl, bool alt, bool alt_gr, bool num_lock) {
  return KeyModifiers{shift, ctrl, alt, alt_gr, num_lock};
}

TEST(PageKeys, EachEventIsAKeyTextOrTheBrowsers) {
  using O = PageKeyOutcome;
  const KeyModifiers none,
      shift = Mods(true, false, false, false, false), ctrl = Mods(false, true, false, false, false),
      alt = Mods(false, false, true, false, false), alt_gr = Mods(false, false, false, true, false),
      num = Mods(false, false, false, false, true);
  const struct {
    const char* code;
    const char* key;
    KeyModifiers mods;
    PageKeyOutcome outcome;
    const char* codes;
  } cases[] = {
      // Names of keys that type nothing stay the browser's.
      {"ShiftLeft", "Shift", shift, O::kBrowsers, ""},
      {"Quote", "Dead", none, O::kBrowsers, ""},
      {"CapsLock", "CapsLock", none, O::kBrowsers, ""},
      {"", "Unidentified", none, O::kBrowsers, ""},
      {"MetaLeft", "Meta", none, O::kBrowsers, ""},
      {"AltRight", "AltGraph", alt_gr, O::kBrowsers, ""},
      {"F12", "F12", none, O::kBrowsers, ""},
      // A character the PC keyboard cannot give is not taken either.
      {"KeyE", "€", alt_gr, O::kBrowsers, ""},
      // Typed characters, in the player's layout.
      {"KeyA", "a", none, O::kTaken, "61:1e"},
      {"KeyA", "A", shift, O::kTaken, "41:1e"},
      {"Quote", "ä", none, O::kTaken, "01:1e"},         // German ä as Ctrl+A
      {"BracketLeft", "Ü", shift, O::kTaken, "15:16"},  // capitals alike
      {"KeyN", "Т", shift, O::kTaken, "92:00"},         // Cyrillic in code page 866
      {"KeyQ", "@", alt_gr, O::kTaken, "40:00"},
      {"Space", " ", none, O::kTaken, "20:39"},
      // The keypad's digits with Num Lock, its cursor keys without.
      {"Numpad1", "1", num, O::kTaken, "31:02"},
      {"Numpad7", "7", num, O::kTaken, "37:08"},
      {"Numpad1", "End", none, O::kTaken, "00:4f"},
      {"Numpad8", "ArrowUp", none, O::kTaken, "00:48"},
      // Keys a DOS keyboard gives without a layout come from the position.
      {"Enter", "Enter", none, O::kTaken, "0d:1c"},
      {"NumpadEnter", "Enter", num, O::kTaken, "0d:1c"},
      {"Backspace", "Backspace", none, O::kTaken, "08:0e"},
      {"Escape", "Escape", none, O::kTaken, "1b:01"},
      {"F10", "F10", none, O::kTaken, "00:44"},
      {"KeyC", "c", ctrl, O::kTaken, "03:2e"},
      {"KeyA", "ф", ctrl, O::kTaken, "01:1e"},  // a Russian layout: the key's place
      {"KeyY", "z", ctrl, O::kTaken, "1a:2c"},  // a German layout: its letter
      // A chord without a PC code is taken so that it types nothing.
      {"Digit1", "1", ctrl, O::kTaken, ""},
      // The full screen switches never reach the game.
      {"F11", "F11", none, O::kToggleFullScreen, ""},
      {"Enter", "Enter", alt, O::kToggleFullScreen, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " / " + c.key);
    const PageKeyDecision decision = DecidePageKeyDown({c.code, c.key, c.mods});
    EXPECT_EQ(decision.outcome, c.outcome);
    EXPECT_EQ(Codes(decision.keys), c.codes);
  }
}

// A composing keyboard rewrites its word in the text field with each letter
// and once more as it commits it: the game gets each character once.
TEST(PageKeys, ChangedTextTypesOnlyTheChange) {
  const struct {
    const char* given;
    const char* now;
    const char* codes;
  } cases[] = {
      {"", "A", "41:1e"},
      {"A", "An", "6e:31"},
      {"Ann", "Anna", "61:1e"},
      {"Anna", "Anna", ""},  // the commit of the word composed
      {"", "Тест", "92:00 a5:00 e1:00 e2:00"},
      {"Те", "Тес", "e1:00"},           // Cyrillic letters are two bytes each
      {"bx", "b", "08:0e"},             // a letter taken back
      {"Тесь", "Тест", "08:0e e2:00"},  // ь and т share their first byte
      {"Тесь", "", "08:0e 08:0e 08:0e 08:0e"},
      {"äb", "äbc", "63:2e"},
      {"", "ä", "01:1e"},  // German ä as Ctrl+A
      // A character that gave the game no key is taken back without a Backspace.
      {"b€", "b", ""},
      {"b€", "bc", "63:2e"},
      {"b", "b\n", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Codes(ChangedTextKeys(c.given, c.now)), c.codes) << c.given << " -> " << c.now;
}

}  // namespace
}  // namespace syn::test
