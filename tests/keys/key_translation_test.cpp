#include "frontends/keys/key_translation.h"

#include <gtest/gtest.h>

#include <string>

namespace syn::test {
namespace {

KeyModifiers Mods(const std::string& names) {
  KeyModifiers m;
  m.shift = names.find("shift") != std::string::npos;
  m.ctrl = names.find("ctrl") != std::string::npos;
  m.alt = names.find("lalt") != std::string::npos;
  m.alt_gr = names.find("altgr") != std::string::npos;
  m.num_lock = names.find("num") != std::string::npos;
  return m;
}

struct KeyCase {
  const char* what;
  int position;
  char latin_letter;
  const char* mods;
  int ascii;  // -1: the press gives no key of its own
  int scan;
  bool suppress_text;
};

TEST(KeyTranslation, PressesGiveThePcCodes) {
  const KeyCase cases[] = {
      {"F1", key_pos::kF1, 0, "", 0, 0x3B, true},
      {"F2", key_pos::kF1 + 1, 0, "", 0, 0x3C, true},
      {"F9", key_pos::kF1 + 8, 0, "", 0, 0x43, true},
      {"F10", key_pos::kF10, 0, "", 0, 0x44, true},
      {"Shift+F1", key_pos::kF1, 0, "shift", 0, 0x54, true},
      {"Ctrl+F10", key_pos::kF10, 0, "ctrl", 0, 0x67, true},
      {"Alt+F10", key_pos::kF10, 0, "lalt", 0, 0x71, true},
      {"Up", key_pos::kUp, 0, "", 0, 0x48, true},
      {"Down", key_pos::kDown, 0, "", 0, 0x50, true},
      {"Left", key_pos::kLeft, 0, "", 0, 0x4B, true},
      {"Right", key_pos::kRight, 0, "", 0, 0x4D, true},
      {"keypad 8 without Num Lock", key_pos::kKeypad1 + 7, 0, "", 0, 0x48, true},
      {"keypad 8 with Num Lock types text", key_pos::kKeypad1 + 7, 0, "num", -1, 0, false},
      {"Enter", key_pos::kReturn, 0, "", 0x0D, 0x1C, true},
      {"keypad Enter", key_pos::kKeypadEnter, 0, "num", 0x0D, 0x1C, true},
      {"Ctrl+Enter", key_pos::kReturn, 0, "ctrl", 0x0A, 0x1C, true},
      {"Backspace", key_pos::kBackspace, 0, "", 0x08, 0x0E, true},
      {"Escape", key_pos::kEscape, 0, "", 0x1B, 0x01, true},
      {"Tab", key_pos::kTab, 0, "", 0x09, 0x0F, true},
      {"Shift+Tab", key_pos::kTab, 0, "shift", 0, 0x0F, true},
      {"Ctrl+A", key_pos::kA, 'a', "ctrl", 0x01, 0x1E, true},
      {"Ctrl+O", key_pos::kA + 14, 'o', "ctrl", 0x0F, 0x18, true},
      {"Ctrl+S", key_pos::kA + 18, 's', "ctrl", 0x13, 0x1F, true},
      {"Ctrl+U", key_pos::kA + 20, 'u', "ctrl", 0x15, 0x16, true},
      {"Ctrl+Shift+Z", key_pos::kZ, 'z', "ctrl shift", 0x1A, 0x2C, true},
      // A layout that puts no Latin letter on the key (Russian) falls back
      // to the key's place; one that moves letters (German Z) is followed.
      {"Ctrl+A on a Russian layout", key_pos::kA, 0, "ctrl", 0x01, 0x1E, true},
      {"Ctrl+Z on a German layout", key_pos::kA + 24, 'z', "ctrl", 0x1A, 0x2C, true},
      {"Alt+A", key_pos::kA, 'a', "lalt", 0, 0x1E, true},
      {"Alt+1", key_pos::k1, 0, "lalt", 0, 0x78, true},
      {"Alt+0", key_pos::k0, 0, "lalt", 0, 0x81, true},
      {"Ctrl+Space", key_pos::kSpace, 0, "ctrl", 0x20, 0x39, true},
      // Plain letters, digits and the space bar arrive as text.
      {"plain a", key_pos::kA, 'a', "", -1, 0, false},
      {"Shift+a", key_pos::kA, 'a', "shift", -1, 0, false},
      {"plain 1", key_pos::k1, 0, "", -1, 0, false},
      {"plain Space", key_pos::kSpace, 0, "", -1, 0, false},
      // AltGr types characters: its letters are text, not Alt chords.
      {"AltGr+q", key_pos::kA + 16, 'q', "altgr", -1, 0, false},
      {"AltGr reported with Ctrl", key_pos::kA + 16, 'q', "altgr ctrl", -1, 0, false},
      {"AltGr+F1 is F1", key_pos::kF1, 0, "altgr", 0, 0x3B, true},
      // Chords without a PC code give nothing, and no stray text either.
      {"Ctrl+1", key_pos::k1, 0, "ctrl", -1, 0, true},
      {"F12", key_pos::kF12, 0, "", -1, 0, false},
      {"Ctrl+Up", key_pos::kUp, 0, "ctrl", -1, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const KeyDownResult r = TranslateKeyDown({c.position, c.latin_letter, Mods(c.mods)});
    EXPECT_FALSE(r.toggle_full_screen);
    EXPECT_EQ(r.suppress_text, c.suppress_text);
    if (c.ascii < 0) {
      EXPECT_FALSE(r.key.has_value());
      continue;
    }
    ASSERT_TRUE(r.key.has_value());
    EXPECT_EQ(r.key->ascii, c.ascii);
    EXPECT_EQ(r.key->scan, c.scan);
  }
}

TEST(KeyTranslation, FullScreenTogglesNeverReachTheGame) {
  for (const KeyPress press :
       {KeyPress{key_pos::kF11, 0, {}}, KeyPress{key_pos::kF11, 0, Mods("shift")},
        KeyPress{key_pos::kReturn, 0, Mods("lalt")}, KeyPress{key_pos::kKeypadEnter, 0, Mods("altgr")}}) {
    const KeyDownResult r = TranslateKeyDown(press);
    EXPECT_TRUE(r.toggle_full_screen);
    EXPECT_FALSE(r.key.has_value());
    EXPECT_TRUE(r.suppress_text);
  }
}

std::string Codes(std::string_view utf8) {
  std::string out;
  for (const PcKey k : TranslateText(utf8)) out += static_cast<char>(k.ascii);
  return out;
}

TEST(KeyTranslation, TextBecomesCodePageBytes) {
  EXPECT_EQ(Codes("Ab z."), "Ab z.");
  EXPECT_EQ(Codes("09"), "09");
  // Cyrillic in code page 866: А, я, р, Ё.
  EXPECT_EQ(Codes("Аяр\u0401"), "\x80\xEF\xE0\xF0");
  // The German letters as the game reads them: Ctrl+A, Ctrl+O, Ctrl+U,
  // Ctrl+S; capitals alike.
  EXPECT_EQ(Codes("äöüß"), "\x01\x0F\x15\x13");
  EXPECT_EQ(Codes("ÄÖÜ\u1E9E"), "\x01\x0F\x15\x13");
  // Control characters come as keys, never as text; characters without a
  // PC code are dropped.
  EXPECT_EQ(Codes("\r\t\x1B\x7F"), "");
  EXPECT_EQ(Codes("€é漢"), "");
}

TEST(KeyTranslation, TypedLettersCarryTheirKeysScanCodes) {
  const auto keys = TranslateText("aZ1 ä");
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0].scan, 0x1E);
  EXPECT_EQ(keys[1].scan, 0x2C);
  EXPECT_EQ(keys[2].scan, 0x02);
  EXPECT_EQ(keys[3].scan, 0x39);
  EXPECT_EQ(keys[4].scan, 0x1E);  // as Ctrl+A
}

}  // namespace
}  // namespace syn::test
