/*
 * Turns a browser's key events, and edits in a touch device's text field, into PC keys. For an
 * event, the code gives a physical position and the key text a Latin letter; both go to
 * TranslateKeyDown with the modifiers, and only if that neither gives a key nor claims the press
 * does the character go to TranslateText. For a field, the old and new texts are compared and the
 * difference becomes Backspaces and typing. No state is kept between calls.
 */
#include "frontends/keys/page_keys.h"

#include <array>
#include <optional>
#include <utility>

#include "pc/codepage.h"

namespace syn {
namespace {

using Named = std::pair<std::string_view, int>;

// NumpadEnter and NumpadDecimal must be listed here, because the Numpad branch of
// KeyPositionOfCode accepts digits only.
constexpr std::array<Named, 17> kNamedPositions = {{
    {"Enter", key_pos::kReturn},
    {"Escape", key_pos::kEscape},
    {"Backspace", key_pos::kBackspace},
    {"Tab", key_pos::kTab},
    {"Space", key_pos::kSpace},
    {"Insert", key_pos::kInsert},
    {"Home", key_pos::kHome},
    {"PageUp", key_pos::kPageUp},
    {"Delete", key_pos::kDelete},
    {"End", key_pos::kEnd},
    {"PageDown", key_pos::kPageDown},
    {"ArrowRight", key_pos::kRight},
    {"ArrowLeft", key_pos::kLeft},
    {"ArrowDown", key_pos::kDown},
    {"ArrowUp", key_pos::kUp},
    {"NumpadEnter", key_pos::kKeypadEnter},
    {"NumpadDecimal", key_pos::kKeypadPeriod},
}};

// "KeyA", "Digit1", "Numpad1", "F1": a prefix and what follows it.
bool TakePrefix(std::string_view& code, std::string_view prefix) {
  if (code.substr(0, prefix.size()) != prefix) return false;
  code.remove_prefix(prefix.size());
  return true;
}

// Reads one or two digits. Anything else gives -1, because 0 is a real answer (Digit0, Numpad0).
int NumberOf(std::string_view digits) {
  if (digits.empty() || digits.size() > 2) return -1;
  int n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The character a key event types: one code point, else nothing (a key's
// name such as "Shift" or "Dead").
bool IsOneCharacter(std::string_view key) { return !key.empty() && DecodeUtf8(key).size() == 1; }

// The Latin letter the layout puts on the key, as the window system reports
// it with the key press.
char LatinLetterOf(std::string_view key) {
  if (key.size() != 1) return 0;
  const char c = key[0];
  if (c >= 'a' && c <= 'z') return c;
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return 0;
}

// The length of the longest common start of a and b that ends between two
// UTF-8 characters.
size_t CommonStart(std::string_view a, std::string_view b) {
  size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  // A shared first byte is not yet a shared character: ä is C3 A4 and ö is C3 B6, so n is 1 after
  // the loop above and must go back to 0.
  const auto continues = [](std::string_view s, size_t at) {
    return at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
  };
  while (n > 0 && (continues(a, n) || continues(b, n))) --n;
  return n;
}

}  // namespace

int KeyPositionOfCode(std::string_view code) {
  for (const auto& [name, position] : kNamedPositions)
    if (code == name) return position;
  // TakePrefix shortens rest even when the checks after it fail, so each attempt starts again from
  // the whole code. Digit1 gives 30, F12 gives 69 and F13 gives 0.
  std::string_view rest = code;
  if (TakePrefix(rest, "Key") && rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z')
    return key_pos::kA + (rest[0] - 'A');
  rest = code;
  if (TakePrefix(rest, "Digit")) {
    const int n = NumberOf(rest);
    if (n == 0) return key_pos::k0;
    if (n >= 1 && n <= 9) return key_pos::k1 + (n - 1);
    return 0;
  }
  rest = code;
  if (TakePrefix(rest, "Numpad")) {
    const int n = NumberOf(rest);
    if (n == 0) return key_pos::kKeypad0;
    if (n >= 1 && n <= 9) return key_pos::kKeypad1 + (n - 1);
    return 0;
  }
  rest = code;
  if (TakePrefix(rest, "F")) {
    const int n = NumberOf(rest);
    if (n >= 1 && n <= 12) return key_pos::kF1 + (n - 1);
  }
  return 0;
}

PageKeyDecision DecidePageKeyDown(const PageKeyEvent& event) {
  const KeyPress press{KeyPositionOfCode(event.code), LatinLetterOf(event.key), event.mods};
  const KeyDownResult result = TranslateKeyDown(press);
  PageKeyDecision decision;
  if (result.toggle_full_screen) {
    decision.outcome = PageKeyOutcome::kToggleFullScreen;
    return decision;
  }
  if (result.key) decision.keys.push_back(*result.key);
  // A press can be claimed without giving a key; the outcome is then kTaken with no keys, and its
  // character is not typed.
  if (result.key || result.suppress_text) {
    decision.outcome = PageKeyOutcome::kTaken;
    return decision;
  }
  if (!IsOneCharacter(event.key)) return decision;
  decision.keys = TranslateText(event.key);
  // If TranslateText drops the character, keys is empty and the event stays the browser's.
  if (!decision.keys.empty()) decision.outcome = PageKeyOutcome::kTaken;
  return decision;
}

std::vector<PcKey> ChangedTextKeys(std::string_view given, std::string_view now) {
  const size_t common = CommonStart(given, now);
  // Counts keys, not characters, so a character that gave the game nothing costs no Backspace.
  // From "abc" to "axc" the common start is 1: two Backspaces, then x and c.
  const size_t taken_back = TranslateText(given.substr(common)).size();
  std::vector<PcKey> keys;
  if (taken_back > 0) {
    const std::optional<PcKey> backspace = TranslateKeyDown(KeyPress{key_pos::kBackspace, 0, {}}).key;
    if (backspace) keys.assign(taken_back, *backspace);
  }
  const std::vector<PcKey> typed = TranslateText(now.substr(common));
  keys.insert(keys.end(), typed.begin(), typed.end());
  return keys;
}

}  // namespace syn
