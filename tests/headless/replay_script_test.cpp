/*
 * Checks how replay script text becomes timed events and how single key tokens become PC key
 * codes. The parser goes line by line: a wait moves the script's time forward, while key, type,
 * shot and close add events stamped with that time and their line number. KeyFromToken and
 * KeyFromChar give a character code and a scan code, or nothing for an unknown key. A bad line
 * throws ScriptError, whose line number and message are compared through ErrorLine or directly.
 */
#include "frontends/headless/replay_script.h"

#include <gtest/gtest.h>

namespace syn::test {
namespace {

using Kind = ScriptEvent::Kind;

PcKey Key(std::string_view token) {
  const std::optional<PcKey> key = KeyFromToken(token);
  EXPECT_TRUE(key.has_value()) << token;
  // The expectation above does not stop the test, so an unknown token still needs a value; 0xEE in
  // both fields then shows up as a mismatch in ExpectKey.
  return key.value_or(PcKey{0xEE, 0xEE});
}

void ExpectKey(std::string_view token, uint8_t ascii, uint8_t scan) {
  const PcKey key = Key(token);
  EXPECT_EQ(key.ascii, ascii) << token;
  EXPECT_EQ(key.scan, scan) << token;
}

int ErrorLine(std::string_view text) {
  try {
    ParseReplayScript(text);
  } catch (const ScriptError& e) {
    // rfind with position 0 matches only at the beginning, so the message must start with the same
    // line number that the exception carries.
    EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(e.line) + ": ", 0), 0u) << e.what();
    return e.line;
  }
  ADD_FAILURE() << "no error for: " << text;
  // Lines count from 1, so 0 can never equal an expected line.
  return 0;
}

TEST(ReplayScript, EventsGetTheirScriptTimeAndLine) {
  const ReplayScript script = ParseReplayScript(
      "# a comment\n"
      "\n"
      "key a\n"
      "wait 1500\n"
      "type Hi\n"
      "   # indented comment\n"
      "wait 20\n"
      "shot board\n"
      "close\n");
  ASSERT_EQ(script.events.size(), 5u);
  EXPECT_EQ(script.events[0].kind, Kind::kKey);
  EXPECT_EQ(script.events[0].at_us, 0);
  EXPECT_EQ(script.events[0].line, 3);
  EXPECT_EQ(script.events[1].key.ascii, 'H');
  EXPECT_EQ(script.events[2].key.ascii, 'i');
  EXPECT_EQ(script.events[2].at_us, 1'500'000);
  EXPECT_EQ(script.events[2].line, 5);
  EXPECT_EQ(script.events[3].kind, Kind::kShot);
  EXPECT_EQ(script.events[3].name, "board");
  EXPECT_EQ(script.events[3].at_us, 1'520'000);
  EXPECT_EQ(script.events[4].kind, Kind::kClose);
  EXPECT_EQ(script.events[4].line, 9);
}

TEST(ReplayScript, TypeKeepsEveryCharacterOfTheRestOfTheLine) {
  const ReplayScript script = ParseReplayScript("type a b  \r\nkey Space\r\n");
  // Five characters from the first line, a, space, b and two trailing spaces, plus the Space key.
  // Only the line ending, with its carriage return, is dropped.
  ASSERT_EQ(script.events.size(), 6u);
  std::string ascii;
  for (const ScriptEvent& e : script.events) ascii += static_cast<char>(e.key.ascii);
  EXPECT_EQ(ascii, "a b   ");
}

TEST(ReplayScript, TypeGivesCyrillicAndGermanLetters) {
  const ReplayScript script = ParseReplayScript("type Жук ä\n");
  // Characters are counted, not UTF-8 bytes: three Cyrillic letters, the space and ä. The Cyrillic
  // codes are those of code page 866.
  ASSERT_EQ(script.events.size(), 5u);
  EXPECT_EQ(script.events[0].key.ascii, 0x86);  // Ж
  EXPECT_EQ(script.events[1].key.ascii, 0xE3);  // у
  EXPECT_EQ(script.events[2].key.ascii, 0xAA);  // к
  EXPECT_EQ(script.events[4].key.ascii, 0x01);  // ä is Ctrl+A
}

TEST(ReplayScript, SingleCharacters) {
  ExpectKey("a", 'a', 0x1E);
  ExpectKey("A", 'A', 0x1E);
  ExpectKey("1", '1', 0x02);
  ExpectKey("0", '0', 0x0B);
  ExpectKey("?", '?', 0x35);
  ExpectKey("#", '#', 0x04);
  // The scan code names the physical key, so й has that of Q and Я that of Z in the Russian
  // layout. The German letters below give the same codes as Ctrl+A, Ctrl+O, Ctrl+U and Ctrl+S.
  ExpectKey("й", 0xA9, 0x10);
  ExpectKey("Я", 0x9F, 0x2C);
  ExpectKey("ё", 0xF1, 0x29);
  ExpectKey("ä", 0x01, 0x1E);
  ExpectKey("ö", 0x0F, 0x18);
  ExpectKey("ü", 0x15, 0x16);
  ExpectKey("ß", 0x13, 0x1F);
}

TEST(ReplayScript, KeyNames) {
  ExpectKey("F1", 0, 0x3B);
  ExpectKey("F2", 0, 0x3C);
  ExpectKey("F9", 0, 0x43);
  // Key names are matched without regard to case, as alt+x shows again below.
  ExpectKey("f10", 0, 0x44);
  ExpectKey("Up", 0, 0x48);
  ExpectKey("Down", 0, 0x50);
  ExpectKey("Left", 0, 0x4B);
  ExpectKey("Right", 0, 0x4D);
  ExpectKey("Enter", 0x0D, 0x1C);
  ExpectKey("Space", 0x20, 0x39);
  ExpectKey("Backspace", 0x08, 0x0E);
  ExpectKey("Esc", 0x1B, 0x01);
  ExpectKey("Tab", 0x09, 0x0F);
  ExpectKey("Ctrl+A", 0x01, 0x1E);
  ExpectKey("Ctrl+O", 0x0F, 0x18);
  ExpectKey("Ctrl+S", 0x13, 0x1F);
  ExpectKey("Ctrl+U", 0x15, 0x16);
  ExpectKey("Ctrl+Z", 0x1A, 0x2C);
  ExpectKey("Alt+D", 0, 0x20);
  ExpectKey("alt+x", 0, 0x2D);
  // A bare hex number sets the character code and leaves the scan code 0; with "ext" it is the
  // other way round.
  ExpectKey("0x84", 0x84, 0);
  ExpectKey("0x7", 0x07, 0);
  ExpectKey("ext 0x3B", 0, 0x3B);
  ExpectKey("ext 0x00", 0, 0x00);
}

TEST(ReplayScript, UnknownKeys) {
  // Near misses: numbers just outside F1 to F10, a leading zero, a value above one byte, and names
  // with a letter too many. A bare 0x00 is refused although "ext 0x00" is a key.
  for (std::string_view token : {"F11", "F0", "F01", "Ctrl+1", "Alt+", "0x", "0x100", "0xZZ", "0x00", "ext",
                                 "ext0x3B", "ext 3B", "Enterr", "ab"}) {
    EXPECT_FALSE(KeyFromToken(token).has_value()) << token;
  }
  EXPECT_FALSE(KeyFromChar(U'€').has_value());
  // Code 0x01 can be had as Ctrl+A or ä, but not as a raw control character.
  EXPECT_FALSE(KeyFromChar(U'\x01').has_value());
}

TEST(ReplayScript, ErrorsNameTheirLine) {
  EXPECT_EQ(ErrorLine("key a\n\nfrobnicate\n"), 3);
  EXPECT_EQ(ErrorLine("# c\nwait\n"), 2);
  EXPECT_EQ(ErrorLine("wait -5\n"), 1);
  EXPECT_EQ(ErrorLine("wait 1.5\n"), 1);
  EXPECT_EQ(ErrorLine("wait 10ms\n"), 1);
  EXPECT_EQ(ErrorLine("key\n"), 1);
  EXPECT_EQ(ErrorLine("key a\nkey F13\n"), 2);
  EXPECT_EQ(ErrorLine("type\n"), 1);
  EXPECT_EQ(ErrorLine("type ok\ntype bad€\n"), 2);
  EXPECT_EQ(ErrorLine("shot\n"), 1);
  EXPECT_EQ(ErrorLine("shot a/b\n"), 1);
  EXPECT_EQ(ErrorLine("close now\n"), 1);
  // Command words are case-sensitive, unlike key names, and empty lines ending in CR LF are
  // counted too.
  EXPECT_EQ(ErrorLine("\r\n\r\nKEY a\r\n"), 3);
}

// A script that is no script (any file given by mistake) is quoted in its
// errors cut and escaped, never echoed raw.
TEST(ReplayScript, ErrorsQuoteTheScriptCutAndEscaped) {
  // The first literal is split because a hex escape takes in every hex digit that follows:
  // unsplit, the E of ELF would become part of \x7F.
  const std::pair<std::string, std::string> cases[] = {
      {"\x7F"
       "ELF\x02\x01\x01",
       R"(line 1: unknown command "\x7FELF\x02\x01\x01")"},
      {"key \x1b[2J", R"(line 1: unknown key "\x1B[2J")"},
      {"wait " + std::string(100, '9'),
       "line 1: wait needs a whole number of milliseconds, not \"" + std::string(40, '9') + "…\""},
      {"frobnicate", R"(line 1: unknown command "frobnicate")"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseReplayScript(text);
      ADD_FAILURE() << "no error for " << message;
    } catch (const ScriptError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

// Each wait is limited and so is their sum, which many long waits would
// otherwise carry past the range of the microsecond clock.
TEST(ReplayScript, WaitsAddUpToAtMostTheScriptsBound) {
  const int64_t longest_waits = kMaxScriptMs / kMaxWaitMs;  // whole waits that still fit
  std::string script;
  for (int64_t i = 0; i < longest_waits; ++i) script += "wait " + std::to_string(kMaxWaitMs) + "\n";
  // The last wait fills up what the whole waits leave, so the key falls exactly on the bound,
  // which is still allowed.
  script += "wait " + std::to_string(kMaxScriptMs - longest_waits * kMaxWaitMs) + "\nkey a\n";
  const ReplayScript fits = ParseReplayScript(script);
  ASSERT_EQ(fits.events.size(), 1u);
  EXPECT_EQ(fits.events[0].at_us, kMaxScriptMs * 1000);

  // After the whole waits come the filling wait and the key, so the wait that goes 1 ms too far is
  // on line longest_waits + 3.
  EXPECT_EQ(ErrorLine(script + "wait 1\n"), longest_waits + 3);
  std::string long_waits;
  for (int i = 0; i < 40; ++i) long_waits += "wait " + std::to_string(kMaxWaitMs) + "\n";
  EXPECT_EQ(ErrorLine("key a\n" + long_waits), longest_waits + 2);
  try {
    ParseReplayScript(long_waits);
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("the waits add up to more than 365 days"), std::string::npos)
        << e.what();
  }
}

TEST(ReplayScript, EmptyScript) {
  EXPECT_TRUE(ParseReplayScript("").events.empty());
  EXPECT_TRUE(ParseReplayScript("\n# only comments\n\n").events.empty());
  // A wait with no event after it leaves nothing in the list.
  EXPECT_TRUE(ParseReplayScript("wait 100").events.empty());
}

}  // namespace
}  // namespace syn::test
