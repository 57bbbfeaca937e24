// The desktop programs' command line, read from the one option table: both
// programs take the options they share in the same spellings and with the
// same problems, and their usage and help are made from the table.
#include "frontends/options/option_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace syn {
namespace {

const Option& OptionOf(OptionId id) {
  for (const Option& o : Options())
    if (o.id == id) return o;
  throw std::logic_error("an option missing from the table");
}

// What was read: each option by its documented name, "=VALUE" after one
// that takes a value; "! PROBLEM" for a bad command line.
std::string Shown(const ParsedArguments& parsed) {
  if (!parsed.problem.empty()) return "! " + parsed.problem;
  std::string text;
  for (const GivenOption& g : parsed.given) {
    if (!text.empty()) text += ' ';
    text += std::string(OptionOf(g.id).name);
    if (!OptionOf(g.id).value.empty()) text += "=" + g.value;
  }
  return text;
}

TEST(OptionTable, BothProgramsReadTheCommandLineAlike) {
  enum Takers { kWindowOnly, kReplayOnly, kBoth };
  struct Case {
    Takers takers;
    std::vector<std::string> args;
    std::string read;  // Shown(); a program that does not take it: "! unknown option ..."
  };
  const Case cases[] = {
      {kBoth, {}, ""},
      {kBoth, {"--help"}, "--help"},
      {kBoth, {"-h"}, "--help"},
      {kBoth, {"--version"}, "--version"},
      {kBoth, {"--list-words"}, "--list-words"},
      {kBoth, {"--game-dir", "/g"}, "--game-dir=/g"},
      {kBoth, {"--game-dir=old dir"}, "--game-dir=old dir"},
      {kBoth, {"--dir", "/g"}, "--game-dir=/g"},
      {kBoth, {"--dir=old dir"}, "--game-dir=old dir"},
      {kBoth, {"--game-dir", "--mute"}, "--game-dir=--mute"},
      {kBoth, {"--game-dir=a=b"}, "--game-dir=a=b"},
      {kBoth, {"--words", "b1"}, "--words=b1"},
      {kBoth, {"--words=my list.txt"}, "--words=my list.txt"},
      {kBoth, {"--words", "a2", "--words", "c1"}, "--words=a2 --words=c1"},
      {kBoth, {"--words"}, "! --words needs a list's name or a file"},
      {kBoth, {"--words="}, "! --words needs a list's name or a file"},
      {kBoth, {"--words", ""}, "! --words needs a list's name or a file"},
      {kBoth, {"--wordsb1"}, "! unknown option --wordsb1"},
      {kBoth, {"--list-words", "--game-dir"}, "! --game-dir needs a folder"},
      {kBoth, {"--game-dir="}, "! --game-dir needs a folder"},
      {kBoth, {"--dir"}, "! --dir needs a folder"},
      {kBoth, {"--help=yes"}, "! --help takes no value"},
      {kBoth, {"--sound"}, "! unknown option --sound"},
      {kBoth, {"-x"}, "! unknown option -x"},
      {kBoth, {"game"}, "! unexpected argument game"},
      {kWindowOnly, {"--mute"}, "--mute"},
      {kWindowOnly, {"--fullscreen", "--window"}, "--fullscreen --window"},
      {kReplayOnly, {"--start", "08:30:00", "--shots=out", "--trace"}, "--start=08:30:00 --shots=out --trace"},
      {kReplayOnly, {"--start"}, "! --start needs HH:MM:SS"},
      {kReplayOnly, {"--shots="}, "! --shots needs a folder"},
  };
  // The replay is given its script first, so that each case reads the same
  // for both programs.
  const std::string script = "game.replay";
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += " '" + a + "'";
    const ParsedArguments window = ParseArguments(Program::kWindow, c.args);
    std::vector<std::string> replay_args{script};
    replay_args.insert(replay_args.end(), c.args.begin(), c.args.end());
    const ParsedArguments replay = ParseArguments(Program::kReplay, replay_args);
    const std::string refused = c.args.empty() ? "" : "! unknown option " + c.args[0];
    EXPECT_EQ(Shown(window), c.takers == kReplayOnly ? refused : c.read) << "synonyms" << shown;
    EXPECT_EQ(Shown(replay), c.takers == kWindowOnly ? refused : c.read) << "synonyms-replay" << shown;
    if (replay.problem.empty()) {
      EXPECT_EQ(replay.operand, script) << shown;
    }
    EXPECT_FALSE(window.operand) << shown;
  }
}

TEST(OptionTable, TheReplayTakesOneScriptUnlessAnOptionEndsIt) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "! no script given"},
      {{"--trace"}, "! no script given"},
      {{"--help"}, "--help"},
      {{"--version"}, "--version"},
      {{"--list-words", "--dir", "g"}, "--list-words --game-dir=g"},
      {{"a.replay", "b.replay"}, "! unexpected argument b.replay"},
  };
  for (const auto& [args, read] : cases) EXPECT_EQ(Shown(ParseArguments(Program::kReplay, args)), read);
}

TEST(OptionTable, UsageAndHelpAreMadeFromTheTable) {
  EXPECT_EQ(UsageText(Program::kWindow),
            "usage: synonyms [--help] [--version] [--list-words] [--game-dir DIR] [--words NAME|FILE] "
            "[--fullscreen | --window] [--mute]\n");
  EXPECT_EQ(UsageText(Program::kReplay),
            "usage: synonyms-replay [--help] [--version] [--list-words] [--game-dir DIR] [--words NAME|FILE] "
            "[--start HH:MM:SS] [--shots DIR] [--trace] SCRIPT\n");
  for (const Program program : {Program::kWindow, Program::kReplay}) {
    const std::string help = OptionsHelpText(program);
    // Every line's text starts in one column, continuation lines too.
    size_t column = 0;
    for (size_t at = 0; at < help.size(); at = help.find('\n', at) + 1) {
      const std::string line = help.substr(at, help.find('\n', at) - at);
      const size_t text = line.find_first_not_of(' ', line.starts_with("  -") ? line.find("  ", 2) : 0);
      if (column == 0) column = text;
      EXPECT_EQ(text, column) << line;
    }
    for (const Option& o : Options()) {
      const bool listed = help.find("  " + std::string(o.name) + " ") != std::string::npos;
      EXPECT_EQ(listed, Takes(program, o)) << o.name << "\n" << help;
      if (o.alias.empty() || !Takes(program, o)) continue;
      // The alias on a line of its own: "  --dir DIR     the same as --game-dir".
      const std::string alias = "\n  " + std::string(o.alias) +
                                (o.value.empty() ? "" : " " + std::string(o.value));
      const size_t line = help.find(alias + " ");
      ASSERT_NE(line, std::string::npos) << o.alias << "\n" << help;
      const size_t end = help.find('\n', line + 1);
      EXPECT_TRUE(help.substr(line, end - line).ends_with(" the same as " + std::string(o.name))) << help;
    }
  }
}

}  // namespace
}  // namespace syn
