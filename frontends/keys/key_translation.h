// Key translation the front ends share: key presses (by physical key
// position) and typed text become the codes the PC keyboard BIOS stores.
//
// Keys a DOS keyboard gives without a keyboard layout (function keys, arrows,
// Enter, Backspace, Escape, Tab, Ctrl and Alt with letters) are taken from the
// key press. Printable characters come from the window system's text input in
// the player's own layout: Latin and Cyrillic letters (code page 866), and the
// German letters, which the game reads as Ctrl+A, Ctrl+O, Ctrl+U and Ctrl+S.
//
// Nothing here needs a window system or a browser, so the table is tested
// natively; the window (frontends/sdl) and the page (frontends/web) call it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "pc/frontend.h"

namespace syn {

// Physical key positions, numbered as USB HID keyboard usages: the numbering
// of the window system's scancodes (sdl_frontend.cpp checks that they agree).
namespace key_pos {
inline constexpr int kA = 4;  // A to Z: 4 to 29
inline constexpr int kZ = 29;
inline constexpr int k1 = 30;  // 1 to 9: 30 to 38, then 0
inline constexpr int k0 = 39;
inline constexpr int kReturn = 40;
inline constexpr int kEscape = 41;
inline constexpr int kBackspace = 42;
inline constexpr int kTab = 43;
inline constexpr int kSpace = 44;
inline constexpr int kF1 = 58;  // F1 to F12: 58 to 69
inline constexpr int kF10 = 67;
inline constexpr int kF11 = 68;
inline constexpr int kF12 = 69;
inline constexpr int kInsert = 73;
inline constexpr int kHome = 74;
inline constexpr int kPageUp = 75;
inline constexpr int kDelete = 76;
inline constexpr int kEnd = 77;
inline constexpr int kPageDown = 78;
inline constexpr int kRight = 79;
inline constexpr int kLeft = 80;
inline constexpr int kDown = 81;
inline constexpr int kUp = 82;
inline constexpr int kKeypadEnter = 88;
inline constexpr int kKeypad1 = 89;  // keypad 1 to 9: 89 to 97, then 0
inline constexpr int kKeypad0 = 98;
inline constexpr int kKeypadPeriod = 99;
}  // namespace key_pos

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;     // the left Alt key
  bool alt_gr = false;  // the right Alt key, which types characters on many layouts
  bool num_lock = false;
};

struct KeyPress {
  int position = 0;       // key_pos
  char latin_letter = 0;  // 'a'-'z' when the layout puts a Latin letter on the key
  KeyModifiers mods;
};

struct KeyDownResult {
  std::optional<PcKey> key;  // the PC key this press gives by itself
  bool toggle_full_screen = false;
  // The text the window system may send for this press must not be
  // delivered as well (the press was a key or a Ctrl/Alt combination).
  bool suppress_text = false;
};

KeyDownResult TranslateKeyDown(const KeyPress& press);

// The PC keys for a piece of typed text (UTF-8). Characters the PC keyboard
// cannot give are dropped.
std::vector<PcKey> TranslateText(std::string_view utf8);

}  // namespace syn
