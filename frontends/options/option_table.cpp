/*
 * Holds the options in one constant table and derives the command-line parser, the usage line and
 * the help lines from it. A row carries flags for the two programs, and parsing, usage and help
 * pass over rows the program does not take. Parsing yields the options in the order given, or
 * stops at the first problem with its text set, so a caller looks at the problem before using the
 * rest. Nothing here prints or exits.
 */
#include "frontends/options/option_table.h"

#include <algorithm>

namespace syn {
namespace {

// The order counts beyond looks: a row with or_previous joins the bracket of the row printed just
// before it, so --window has to stay right after --fullscreen. An option with one help line leaves
// the second slot's text empty, and the help skips it.
constexpr Option kOptions[] = {
    {.id = OptionId::kHelp,
     .name = "--help",
     .alias = "-h",
     .window = true,
     .replay = true,
     .instead_of_playing = true,
     .help = {{{"", "print this help and end"}}}},
    {.id = OptionId::kVersion,
     .name = "--version",
     .window = true,
     .replay = true,
     .instead_of_playing = true,
     .help = {{{"", "print the version and end"}}}},
    {.id = OptionId::kListWords,
     .name = "--list-words",
     .window = true,
     .replay = true,
     .instead_of_playing = true,
     .help = {{{"", "print the shipped word lists and end"}}}},
    {.id = OptionId::kGameDir,
     .name = "--game-dir",
     .alias = "--dir",
     .value = "DIR",
     .needs = "a folder",
     .window = true,
     .replay = true,
     .help = {{{"", "play with the game files in DIR (word list, pictures, results)"}}}},
    {.id = OptionId::kWords,
     .name = "--words",
     .value = "NAME|FILE",
     .needs = "a list's name or a file",
     .window = true,
     .replay = true,
     .help = {{{"NAME", "play the shipped word list NAME instead of the classic one"},
               {"FILE",
                "play the word list in FILE (a .LET file, or a UTF-8 source\n"
                "ending in .txt), checked as synonyms-wordlist checks it"}}}},
    {.id = OptionId::kFullScreen,
     .name = "--fullscreen",
     .window = true,
     .help = {{{"", "start full screen"}}}},
    {.id = OptionId::kWindow,
     .name = "--window",
     .window = true,
     .or_previous = true,
     .help = {{{"", "start in a window"}}}},
    {.id = OptionId::kMute,
     .name = "--mute",
     .window = true,
     .help = {{{"", "start with the sound off (F9 switches it)"}}}},
    {.id = OptionId::kStart,
     .name = "--start",
     .value = "HH:MM:SS",
     .needs = "HH:MM:SS",
     .replay = true,
     .help = {{{"", "the time of day the virtual clock starts at (default 12:00:00)"}}}},
    {.id = OptionId::kShots,
     .name = "--shots",
     .value = "DIR",
     .needs = "a folder",
     .replay = true,
     .help = {{{"", "where the script's shots are written (default the current folder)"}}}},
    {.id = OptionId::kTrace,
     .name = "--trace",
     .replay = true,
     .help = {{{"", "print a line for each change of the speaker's tone"}}}},
};

// Each Program value needs a row here, because FactsOf dereferences its search result without
// testing for the end.
constexpr ProgramFacts kPrograms[] = {
    {.program = Program::kWindow,
     .name = "synonyms",
     .title = "Synonyms",
     .about = "a word game for learning German synonyms"},
    {.program = Program::kReplay,
     .name = "synonyms-replay",
     .title = "synonyms-replay",
     .about = "plays the game headless from a script of keys and waits",
     .operand = "SCRIPT",
     .operand_missing = "no script given"},
};

// The option `arg` names for `program` (its name or its alias, before any
// "=VALUE"), or nullptr.
const Option* Named(Program program, std::string_view arg) {
  // Without a '=' find gives npos and substr keeps the whole word; "--words=a" is cut to
  // "--words".
  const std::string_view name = arg.substr(0, arg.find('='));
  for (const Option& o : kOptions) {
    // An option of the other program does not match, so "--mute" given to synonyms-replay ends as
    // an unknown option. Rows without an alias hold an empty one, which must not match an empty
    // name.
    if (Takes(program, o) && (name == o.name || (!o.alias.empty() && name == o.alias))) return &o;
  }
  return nullptr;
}

// "--words NAME" or "--game-dir DIR": the option's name and the value's.
std::string Spelled(std::string_view name, std::string_view value) {
  std::string text(name);
  if (!value.empty()) text += " " + std::string(value);
  return text;
}

}  // namespace

std::span<const Option> Options() { return kOptions; }

// The reference is to the constant table and stays valid for the whole run.
const ProgramFacts& FactsOf(Program program) {
  return *std::find_if(std::begin(kPrograms), std::end(kPrograms),
                       [program](const ProgramFacts& p) { return p.program == program; });
}

bool Takes(Program program, const Option& option) {
  return program == Program::kWindow ? option.window : option.replay;
}

bool ParsedArguments::Has(OptionId id) const {
  return std::any_of(given.begin(), given.end(), [id](const GivenOption& g) { return g.id == id; });
}

// Searching from the back makes a repeated option override the earlier one: "--words A --words B"
// gives B. An option without a value gives an empty string, not nullopt.
std::optional<std::string> ParsedArguments::Last(OptionId id) const {
  const auto last =
      std::find_if(given.rbegin(), given.rend(), [id](const GivenOption& g) { return g.id == id; });
  if (last == given.rend()) return std::nullopt;
  return last->value;
}

// One pass from left to right; a word that is no option becomes the operand, and an option may use
// up the word after it. On a problem the result keeps what was read before it.
ParsedArguments ParseArguments(Program program, const std::vector<std::string>& args) {
  const ProgramFacts& facts = FactsOf(program);
  ParsedArguments parsed;
  bool instead_of_playing = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty argument lands here too and counts as an operand; a lone "-" goes on as an option
    // and is unknown.
    if (!arg.starts_with("-")) {
      // For the window program the first bare word is already a problem, for the replay the
      // second.
      if (facts.operand.empty() || parsed.operand) {
        parsed.problem = "unexpected argument " + arg;
        return parsed;
      }
      parsed.operand = arg;
      continue;
    }
    const Option* option = Named(program, arg);
    if (option == nullptr) {
      parsed.problem = "unknown option " + arg;
      return parsed;
    }
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    GivenOption given{option->id, ""};
    if (option->value.empty()) {
      // The '=' alone is enough to fail: "--mute=" is refused although nothing follows it.
      if (equals != std::string::npos) {
        parsed.problem = name + " takes no value";
        return parsed;
      }
    } else {
      if (equals != std::string::npos) {
        // Only the first '=' splits, so "--game-dir=a=b" gives the value "a=b".
        given.value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // Stepping i here keeps the loop from reading the value again as an argument of its own.
        given.value = args[++i];
      }
      // Catches three cases at once: "--words=", an empty next word, and an option that ends the
      // command line.
      if (given.value.empty()) {
        parsed.problem = name + " needs " + std::string(option->needs);
        return parsed;
      }
    }
    instead_of_playing = instead_of_playing || option->instead_of_playing;
    parsed.given.push_back(std::move(given));
  }
  // Asked only after the loop, since --help or --version may stand anywhere: "synonyms-replay
  // --version" needs no SCRIPT.
  if (!facts.operand.empty() && !parsed.operand && !instead_of_playing)
    parsed.problem = facts.operand_missing;
  return parsed;
}

std::string UsageText(Program program) {
  const ProgramFacts& facts = FactsOf(program);
  std::string text = "usage: " + std::string(facts.name);
  for (const Option& o : kOptions) {
    if (!Takes(program, o)) continue;
    // The new choice goes in before the closing bracket, turning "[--fullscreen]" into
    // "[--fullscreen | --window]". The test for "]" covers the case that no option was written
    // before it.
    if (o.or_previous && text.ends_with("]")) {
      text.insert(text.size() - 1, " | " + Spelled(o.name, o.value));
    } else {
      text += " [" + Spelled(o.name, o.value) + "]";
    }
  }
  if (!facts.operand.empty()) text += " " + std::string(facts.operand);
  return text + "\n";
}

// Works in two passes, because the text column depends on the longest left part: the lines are
// collected first, then laid out.
std::string OptionsHelpText(Program program) {
  struct Line {
    std::string left;  // the option as given, with its value
    std::string text;  // what it does
  };
  std::vector<Line> lines;
  for (const Option& o : kOptions) {
    if (!Takes(program, o)) continue;
    for (const OptionHelp& h : o.help) {
      // A help line's own value name replaces the option's, so --words gives "--words NAME" and
      // "--words FILE" instead of "--words NAME|FILE".
      if (!h.text.empty())
        lines.push_back({Spelled(o.name, h.value.empty() ? o.value : h.value), std::string(h.text)});
    }
    if (!o.alias.empty()) lines.push_back({Spelled(o.alias, o.value), "the same as " + std::string(o.name)});
  }
  size_t width = 0;
  for (const Line& l : lines) width = std::max(width, l.left.size());
  // Two spaces before the left part and two after the longest one. For the replay that is "--start
  // HH:MM:SS" with 16 characters, so the texts start after 20.
  const std::string indent(2 + width + 2, ' ');
  std::string text;
  for (const Line& l : lines) {
    // The subtraction cannot wrap below zero, as width is the largest left size.
    text += "  " + l.left + std::string(width + 2 - l.left.size(), ' ');
    for (const char c : l.text) text += c == '\n' ? "\n" + indent : std::string(1, c);
    text += "\n";
  }
  return text;
}

}  // namespace syn
