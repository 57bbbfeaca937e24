// Scripts for the headless replay: keys, pauses, screenshots and the closing
// of the window, each at a point of script time.
//
// One command a line; blank lines and lines starting with # are skipped.
//   wait MS      script time moves on by MS milliseconds (at most
//                kMaxWaitMs at once, kMaxScriptMs in all)
//   key K        K arrives in the keyboard buffer (see KeyFromToken)
//   type TEXT    each character of the rest of the line as a key
//   shot NAME    the shown page is written as NAME.png when the clock gets here
//   close        the window is closed (a quit request)
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pc/frontend.h"

namespace syn {

// The longest single wait, about eleven days, and the longest script in all,
// 365 days: far beyond any game, and far from the range of the microsecond
// clock, which the sum of many long waits would otherwise overflow.
inline constexpr int64_t kMaxWaitMs = 1'000'000'000;
inline constexpr int64_t kMaxScriptMs = int64_t{365} * 24 * 3600 * 1000;

// A malformed script: what() is "line N: message".
struct ScriptError : std::runtime_error {
  ScriptError(int line_number, const std::string& message);
  int line;
};

struct ScriptEvent {
  enum class Kind { kKey, kShot, kClose };
  Kind kind = Kind::kKey;
  int64_t at_us = 0;  // script time: microseconds after the replay starts
  PcKey key;          // kKey
  std::string name;   // kShot: the file name without ".png"
  int line = 0;       // the script line that gave it
};

struct ReplayScript {
  std::vector<ScriptEvent> events;  // in script order, which is time order
};

ReplayScript ParseReplayScript(std::string_view text);
// Reads and parses a file; an unreadable file is a std::runtime_error.
ReplayScript LoadReplayScript(const std::filesystem::path& file);

// The key a single character gives: ASCII with its US-layout scan code,
// Cyrillic as its code page 866 byte (scan code of its Russian-layout key),
// ä ö ü ß (and capitals) as Ctrl+A, Ctrl+O, Ctrl+U, Ctrl+S.
std::optional<PcKey> KeyFromChar(char32_t c);
// What `key` accepts: one character, a key name (F1-F10, Up, Down, Left,
// Right, Home, End, PgUp, PgDn, Ins, Del, Enter, Space, Backspace, Esc, Tab,
// Ctrl+A-Ctrl+Z, Alt+A-Alt+Z; case does not matter), 0xNN (an ordinary key
// byte, as typed on the numeric pad with Alt: scan code 0) or ext 0xNN (an
// extended key with scan code NN).
std::optional<PcKey> KeyFromToken(std::string_view token);

}  // namespace syn
