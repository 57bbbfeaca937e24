#include "frontends/keys/key_translation.h"

#include <array>
#include <cstdint>

#include "pc/codepage.h"
#include "pc/pc_facts.h"

namespace syn {
namespace {

// PC scan codes of the letter keys a to z.
using pc::kScanCtrlLeft, pc::kScanCtrlRight, pc::kScanCtrlHome, pc::kScanCtrlEnd;
using pc::kScanCtrlPageUp, pc::kScanCtrlPageDown;
using pc::kScanEscape, pc::kScanBackspace, pc::kScanTab, pc::kScanEnter, pc::kScanSpace;
using pc::kScanF1, pc::kScanShiftF1, pc::kScanCtrlF1, pc::kScanAltF1, pc::kScanAlt1;
using pc::kScanPageUp, pc::kScanPageDown, pc::kScanInsert, pc::kScanDelete;
using pc::kScanUp, pc::kScanDown, pc::kScanLeft, pc::kScanRight, pc::kScanHome, pc::kScanEnd;

constexpr PcKey Ordinary(uint8_t ascii, uint8_t scan) { return PcKey{ascii, scan}; }
constexpr PcKey Extended(uint8_t scan) { return PcKey{0, scan}; }

uint8_t LetterScan(char letter) { return pc::UsKeyScan(letter); }

// Scan codes of the editing and cursor keys, plain and with Ctrl (0 where
// the keyboard BIOS gives nothing).
struct NavigationKey {
  int position;
  int keypad_position;  // the same key on the keypad with Num Lock off
  uint8_t scan;
  uint8_t ctrl_scan;
};
constexpr std::array<NavigationKey, 10> kNavigation = {{
    {key_pos::kUp, key_pos::kKeypad1 + 7, kScanUp, 0},
    {key_pos::kDown, key_pos::kKeypad1 + 1, kScanDown, 0},
    {key_pos::kLeft, key_pos::kKeypad1 + 3, kScanLeft, kScanCtrlLeft},
    {key_pos::kRight, key_pos::kKeypad1 + 5, kScanRight, kScanCtrlRight},
    {key_pos::kHome, key_pos::kKeypad1 + 6, kScanHome, kScanCtrlHome},
    {key_pos::kEnd, key_pos::kKeypad1 + 0, kScanEnd, kScanCtrlEnd},
    {key_pos::kPageUp, key_pos::kKeypad1 + 8, kScanPageUp, kScanCtrlPageUp},
    {key_pos::kPageDown, key_pos::kKeypad1 + 2, kScanPageDown, kScanCtrlPageDown},
    {key_pos::kInsert, key_pos::kKeypad0, kScanInsert, 0},
    {key_pos::kDelete, key_pos::kKeypadPeriod, kScanDelete, 0},
}};

std::optional<PcKey> NavigationCode(const KeyPress& press) {
  for (const auto& nav : kNavigation) {
    const bool keypad = press.position == nav.keypad_position && !press.mods.num_lock;
    if (press.position != nav.position && !keypad) continue;
    if (press.mods.alt) return std::nullopt;
    if (press.mods.ctrl) {
      if (nav.ctrl_scan == 0) return std::nullopt;
      return Extended(nav.ctrl_scan);
    }
    return Extended(nav.scan);
  }
  return std::nullopt;
}

std::optional<PcKey> KeyCode(const KeyPress& press) {
  const KeyModifiers& m = press.mods;
  const int pos = press.position;

  if (pos >= key_pos::kA && pos <= key_pos::kZ) {
    const char letter = press.latin_letter >= 'a' && press.latin_letter <= 'z'
                            ? press.latin_letter
                            : static_cast<char>('a' + (pos - key_pos::kA));
    if (m.ctrl) return Ordinary(static_cast<uint8_t>(letter - 'a' + 1), LetterScan(letter));
    if (m.alt) return Extended(LetterScan(letter));
    return std::nullopt;  // typed text brings it
  }
  if (pos >= key_pos::k1 && pos <= key_pos::k0) {
    if (m.alt) return Extended(static_cast<uint8_t>(kScanAlt1 + (pos - key_pos::k1)));
    return std::nullopt;
  }
  if (pos >= key_pos::kF1 && pos < key_pos::kF1 + 10) {
    const auto n = static_cast<uint8_t>(pos - key_pos::kF1);
    if (m.alt) return Extended(static_cast<uint8_t>(kScanAltF1 + n));
    if (m.ctrl) return Extended(static_cast<uint8_t>(kScanCtrlF1 + n));
    if (m.shift) return Extended(static_cast<uint8_t>(kScanShiftF1 + n));
    return Extended(static_cast<uint8_t>(kScanF1 + n));
  }
  switch (pos) {
    case key_pos::kReturn:
    case key_pos::kKeypadEnter: return Ordinary(m.ctrl ? 0x0A : 0x0D, kScanEnter);
    case key_pos::kBackspace:
      if (m.alt) return std::nullopt;
      return Ordinary(m.ctrl ? 0x7F : 0x08, kScanBackspace);
    case key_pos::kEscape:
      if (m.alt) return std::nullopt;
      return Ordinary(0x1B, kScanEscape);
    case key_pos::kTab:
      if (m.ctrl || m.alt) return std::nullopt;
      return m.shift ? Extended(kScanTab) : Ordinary(0x09, kScanTab);
    case key_pos::kSpace:
      // A plain space comes as text; with Ctrl or Alt there is no text.
      if (m.ctrl || m.alt) return Ordinary(0x20, kScanSpace);
      return std::nullopt;
    default: return NavigationCode(press);
  }
}

}  // namespace

KeyDownResult TranslateKeyDown(const KeyPress& press) {
  KeyDownResult result;
  const int pos = press.position;
  const bool any_alt = press.mods.alt || press.mods.alt_gr;
  if (pos == key_pos::kF11 || (any_alt && (pos == key_pos::kReturn || pos == key_pos::kKeypadEnter))) {
    result.toggle_full_screen = true;
    result.suppress_text = true;
    return result;
  }

  KeyPress effective = press;
  if (press.mods.alt_gr && !press.mods.alt) {
    // AltGr types characters (on some systems it also reports Ctrl): letters,
    // digits and the space bar are left to the text; other keys act as
    // without modifiers.
    const bool types_text = (pos >= key_pos::kA && pos <= key_pos::k0) || pos == key_pos::kSpace;
    if (types_text) return result;
    effective.mods.ctrl = false;
  }

  result.key = KeyCode(effective);
  result.suppress_text = result.key.has_value() || effective.mods.ctrl || effective.mods.alt;
  return result;
}

std::vector<PcKey> TranslateText(std::string_view utf8) {
  std::vector<PcKey> keys;
  for (const char32_t cp : DecodeUtf8(utf8)) {
    // The German letters are typed on a DOS keyboard as Ctrl+A, Ctrl+O,
    // Ctrl+U and Ctrl+S; capitals give the same codes.
    if (const char letter = pc::UmlautCtrlLetter(cp)) {
      keys.push_back(Ordinary(static_cast<uint8_t>(letter - 'a' + 1), LetterScan(letter)));
      continue;
    }
    if (cp < 0x20 || cp == 0x7F) continue;  // control characters come as keys
    if (cp < 0x80) {
      const auto ascii = static_cast<uint8_t>(cp);
      uint8_t scan = 0;
      // Letters, digits and the space bar carry their key's scan code.
      if ((cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z') || (cp >= U'0' && cp <= U'9') || cp == U' ')
        scan = pc::UsKeyScan(static_cast<char>(cp));
      keys.push_back(Ordinary(ascii, scan));
      continue;
    }
    if (const auto byte = Cp866FromCodePoint(cp)) keys.push_back(Ordinary(*byte, 0));
  }
  return keys;
}

}  // namespace syn
