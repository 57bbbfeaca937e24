/*
 * Feeds argument lists to ParseCommandLine and compares the outcome with a table, then checks that
 * the usage and help texts name the options. A parse yields both options and a problem text; an
 * empty problem means the line was accepted, and only then are the options compared.
 */
#include "frontends/sdl/command_line.h"

#include <gtest/gtest.h>

namespace syn {
namespace {

TEST(CommandLine, EachOptionAndTheBadOnes) {
  struct Case {
    std::vector<std::string> args;
    std::string problem;  // empty: accepted
    CommandLine expected;
  };
  // Starts from the default options and changes one field, so each accepted row also checks that
  // the other fields compared below keep their defaults.
  const auto with = [](auto set) {
    CommandLine c;
    set(c);
    return c;
  };
  // The rows fix these rules: an option that needs a value takes the next argument even if it
  // looks like an option, so "--game-dir --mute" names a folder and does not mute; the last of
  // repeated or opposite options wins; an empty value after "=" counts as missing; and "--wordsb1"
  // is unknown, not "--words" with a value.
  const Case cases[] = {
      {{}, "", {}},
      {{"--help"}, "", with([](CommandLine& c) { c.help = true; })},
      {{"-h"}, "", with([](CommandLine& c) { c.help = true; })},
      {{"--version"}, "", with([](CommandLine& c) { c.version = true; })},
      {{"--mute"}, "", with([](CommandLine& c) { c.mute = true; })},
      {{"--fullscreen"}, "", with([](CommandLine& c) { c.full_screen = true; })},
      {{"--window"}, "", with([](CommandLine& c) { c.full_screen = false; })},
      {{"--fullscreen", "--window"}, "", with([](CommandLine& c) { c.full_screen = false; })},
      {{"--game-dir", "/g"}, "", with([](CommandLine& c) { c.game_dir = "/g"; })},
      {{"--game-dir=old dir"}, "", with([](CommandLine& c) { c.game_dir = "old dir"; })},
      {{"--game-dir", "--mute"}, "", with([](CommandLine& c) { c.game_dir = "--mute"; })},
      {{"--list-words"}, "", with([](CommandLine& c) { c.list_words = true; })},
      {{"--words", "b1"}, "", with([](CommandLine& c) { c.words = "b1"; })},
      {{"--words=my list.txt"}, "", with([](CommandLine& c) { c.words = "my list.txt"; })},
      {{"--words", "a2", "--words", "c1"}, "", with([](CommandLine& c) { c.words = "c1"; })},
      {{"--words"}, "--words needs a list's name or a file", {}},
      {{"--words="}, "--words needs a list's name or a file", {}},
      {{"--wordsb1"}, "unknown option --wordsb1", {}},
      {{"--mute", "--game-dir"}, "--game-dir needs a folder", {}},
      {{"--game-dir="}, "--game-dir needs a folder", {}},
      {{"--sound"}, "unknown option --sound", {}},
      {{"-x"}, "unknown option -x", {}},
      {{"game"}, "unexpected argument game", {}},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += " '" + a + "'";
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.problem, c.problem) << shown;
    // What the options hold after a problem is left open, so rejected rows leave their expected
    // value at {}.
    if (!c.problem.empty()) continue;
    const CommandLine& o = parsed.options;
    // Fields are compared one by one; a new field of CommandLine needs its own line here, or its
    // rows pass unchecked.
    EXPECT_EQ(o.help, c.expected.help) << shown;
    EXPECT_EQ(o.version, c.expected.version) << shown;
    EXPECT_EQ(o.mute, c.expected.mute) << shown;
    EXPECT_EQ(o.full_screen, c.expected.full_screen) << shown;
    EXPECT_EQ(o.game_dir, c.expected.game_dir) << shown;
    EXPECT_EQ(o.list_words, c.expected.list_words) << shown;
    EXPECT_EQ(o.words, c.expected.words) << shown;
  }
}

TEST(CommandLine, HelpNamesEveryOptionTheUsageLineShows) {
  const std::string usage = UsageText();
  const std::string help = OptionsHelpText();
  // This list is kept by hand, so a new option must be added here too. "--words" is not found
  // inside "--list-words", which has a single dash before "words".
  for (const char* option : {"--help", "--version", "--list-words", "--game-dir", "--words", "--fullscreen",
                             "--window", "--mute"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  // The first line break must be the last character; with none at all, find returns npos and the
  // check fails.
  EXPECT_EQ(usage.find('\n'), usage.size() - 1);  // one line
}

}  // namespace
}  // namespace syn
