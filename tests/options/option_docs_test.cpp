// The manual pages and the READMEs against the option table: each names
// every option its program takes and no option the program does not take.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "frontends/options/option_table.h"
#include "tests/support/files.h"

namespace syn {
namespace {

namespace fs = std::filesystem;

using Spellings = std::set<std::string>;

const fs::path kSource = SYN_SOURCE_DIR;

// The options written in `text`: "--game-dir" and "-h" in "[--game-dir DIR] | -h".
Spellings OptionsIn(const std::string& text) {
  static const std::regex option(R"((^|[\s\[|(,`])(--?[a-z][a-z0-9-]*))");
  Spellings found;
  for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
    found.insert((*it)[2]);
  return found;
}

// The names and aliases the table gives `program`, and its documented names alone.
Spellings TakenBy(Program program, bool with_aliases) {
  Spellings taken;
  for (const Option& o : Options()) {
    if (!Takes(program, o)) continue;
    taken.insert(std::string(o.name));
    if (with_aliases && !o.alias.empty()) taken.insert(std::string(o.alias));
  }
  return taken;
}

// Each of `wanted` missing from `found`, and each of `found` the program does not take.
void Compare(const std::string& where, const Spellings& found, const Spellings& wanted,
             const Spellings& taken, std::vector<std::string>& problems) {
  for (const std::string& o : wanted)
    if (!found.contains(o)) problems.push_back(where + " lacks " + o);
  for (const std::string& o : found)
    if (!taken.contains(o)) problems.push_back(where + " names " + o + ", which the program does not take");
}

// A manual page's lines as text: "\-" a hyphen, font changes and quotes gone.
std::vector<std::string> RoffLines(const fs::path& file) {
  std::string text = test::ReadText(file);
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  text = std::regex_replace(text, std::regex(R"(\\f[BIRP]|")"), "");
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

struct ManualPage {
  Program program;
  const char* file;
};

TEST(OptionDocs, EachManualPageListsItsProgramsOptions) {
  std::vector<std::string> problems;
  for (const ManualPage& page :
       {ManualPage{Program::kWindow, "synonyms.6"}, ManualPage{Program::kReplay, "synonyms-replay.1"}}) {
    const std::vector<std::string> lines = RoffLines(kSource / "packaging" / "man" / page.file);
    std::string section;
    Spellings synopsis, items;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].starts_with(".SH ")) section = lines[i].substr(4);
      if (section == "SYNOPSIS") synopsis.merge(OptionsIn(lines[i]));
      // An item of OPTIONS: the line after .TP names the option.
      if (section == "OPTIONS" && lines[i] == ".TP" && i + 1 < lines.size())
        items.merge(OptionsIn(lines[i + 1]));
    }
    const Spellings taken = TakenBy(page.program, true);
    Compare(std::string(page.file) + " SYNOPSIS", synopsis, TakenBy(page.program, false), taken, problems);
    Compare(std::string(page.file) + " OPTIONS", items, taken, taken, problems);
  }
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// The program a command in a README starts: "synonyms --mute",
// "build/release/synonyms-replay ...", "synonyms.exe --help".
std::optional<Program> ProgramOfCommand(const std::string& command) {
  std::string first = command.substr(0, command.find(' '));
  first = first.substr(first.find_last_of("/\\") == std::string::npos ? 0 : first.find_last_of("/\\") + 1);
  if (first.ends_with(".exe")) first.resize(first.size() - 4);
  if (command.find(' ') == std::string::npos) return std::nullopt;
  if (first == "synonyms") return Program::kWindow;
  if (first == "synonyms-replay") return Program::kReplay;
  return std::nullopt;
}

struct Readme {
  const char* file;
  std::optional<Program> table;  // the program whose options its "| Option |" table lists
};

TEST(OptionDocs, TheReadmesOptionTablesAndCommandsAgreeWithTheTable) {
  std::vector<std::string> problems;
  for (const Readme& readme :
       {Readme{"README.md", Program::kWindow}, Readme{"frontends/headless/README.md", Program::kReplay},
        Readme{"docs/PLAYING.md", std::nullopt}}) {
    const std::string text = test::ReadText(kSource / readme.file);
    // Each command of the programs, in a code span or an indented block.
    static const std::regex span("`([^`\n]+)`|\n    ([^\n]+)");
    for (std::sregex_iterator it(text.begin(), text.end(), span), end; it != end; ++it) {
      const std::string command = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
      const std::optional<Program> program = ProgramOfCommand(command);
      if (!program) continue;
      const Spellings taken = TakenBy(*program, true);
      Compare(std::string(readme.file) + " `" + command + "`", OptionsIn(command), {}, taken, problems);
    }
    if (!readme.table) continue;
    // The option table: its rows' first cells, up to the first line that is no row.
    const size_t table = text.find("\n| Option |");
    if (table == std::string::npos) {
      problems.push_back(std::string(readme.file) + " has no table of options");
      continue;
    }
    Spellings rows;
    for (size_t at = text.find('\n', table + 1) + 1; text.compare(at, 1, "|") == 0;
         at = text.find('\n', at) + 1) {
      const size_t cell_end = text.find(" |", at + 1);
      rows.merge(OptionsIn(text.substr(at + 1, cell_end - at - 1)));
    }
    Compare(std::string(readme.file) + " table of options", rows, TakenBy(*readme.table, false),
            TakenBy(*readme.table, true), problems);
  }
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace syn
