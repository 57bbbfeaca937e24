/*
 * Takes a desktop program from its command line to its exit code. Bad arguments end it first; then
 * come the requests that only print, then the choice of the word list, and only after these is the
 * front end opened and the game played. The program object supplies the steps that differ, and the
 * order of the calls to it is fixed here. Expected failures return a code on the spot, while
 * exceptions become a message and the program's failure code.
 */
#include "frontends/options/start_up.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <vector>

#include "frontends/options/word_list_option.h"
#include "host/game_folders.h"
#include "host/program_inputs.h"
#include "program_version.h"

namespace syn {
namespace {

HostResult<GameFolderChoice> GameFoldersFor(const ParsedArguments& parsed) {
  std::optional<std::filesystem::path> game_dir;
  if (const std::optional<std::string> given = parsed.Last(OptionId::kGameDir))
    game_dir = PathFromUtf8(*given);
  return ChooseGameFolders(
      GatherGameFolderInputs(game_dir, EnvironmentValue("XDG_DATA_HOME"), EnvironmentValue("HOME")));
}

// Takes the result of the folder choice, not the folders, so that help can still be printed when
// choosing them failed.
std::string HelpText(Program program, const HostResult<GameFolderChoice>& folders, DesktopProgram& desktop) {
  const ProgramFacts& facts = FactsOf(program);
  return std::string(facts.title) + " " + kProgramVersion + ": " + std::string(facts.about) + ".\n\n" +
         UsageText(program) + "\n" + OptionsHelpText(program) + "\n" + DescribeGameFolders(folders) +
         desktop.MoreHelp();
}

int StartAndPlay(Program program, const std::vector<std::string>& args, DesktopProgram& desktop,
                 ProgramOutput& out) {
  const std::string name(FactsOf(program).name);
  const ParsedArguments parsed = ParseArguments(program, args);
  std::string problem = parsed.problem;
  // The program sees the options only when the table's own parse found no problem.
  if (problem.empty()) problem = desktop.TakeOptions(parsed);
  if (!problem.empty()) {
    out.Report(name + ": " + problem + "\n" + UsageText(program));
    return kBadCommandLine;
  }
  // Answered before the folders are looked for, so a failure there cannot stop it. With --help
  // given as well, --version wins.
  if (parsed.Has(OptionId::kVersion)) {
    out.Print(name + " " + kProgramVersion + "\n");
    return 0;
  }
  const HostResult<GameFolderChoice> chosen = GameFoldersFor(parsed);
  if (parsed.Has(OptionId::kHelp)) {
    out.Print(HelpText(program, chosen, desktop));
    return 0;
  }
  if (!chosen) {
    out.Report(name + ": " + chosen.error().message + "\n");
    return desktop.FailureCode();
  }
  const GameFolderChoice& folders = chosen.value();
  if (parsed.Has(OptionId::kListWords)) {
    std::string no_lists;
    const std::string lists = ShippedListsText(folders.folders, no_lists);
    if (!no_lists.empty()) {
      out.Report(name + ": " + no_lists + "\n");
      return kBadCommandLine;
    }
    out.Print(lists);
    return 0;
  }
  ChosenWordList words;
  // Chosen before the front end is opened, so a refused list opens nothing. Warnings alone are
  // reported and the game goes on; without --words the list stays the classic one.
  if (const std::optional<std::string> asked = parsed.Last(OptionId::kWords)) {
    words = ChooseWordList(*asked, folders.folders);
    if (!words.report.empty()) out.Report(words.report);
    if (words.refused) return kBadCommandLine;
  }

  FrontEnd* front_end = desktop.Open(out);
  if (front_end == nullptr) return desktop.FailureCode();
  // A failure here is only a warning: the game can be played without saving results.
  if (const HostStatus prepared = PrepareOwnFolder(folders); !prepared)
    out.Report(name + ": " + prepared.error().message + " (results cannot be saved)\n");

  int code = 0;
  std::string text_screen;
  // The block ends the machine's life before End or Abandon closes the front end it refers to. The
  // text screen is therefore copied out while the machine still exists.
  try {
    Machine pc(*front_end, folders.folders);
    UseWordList(words, pc);
    code = desktop.Play(pc);
    text_screen = pc.console.TextScreen();
  } catch (const std::exception& e) {
    desktop.Abandon();
    out.Report(name + ": " + e.what() + "\n");
    return desktop.FailureCode();
  }
  return desktop.End(code, text_screen, out);
}

}  // namespace

int RunDesktopProgram(Program program, int argc, char** argv, DesktopProgram& desktop, ProgramOutput& out) {
  const std::string name(FactsOf(program).name);
  // Whatever the steps let through still ends the program with a message.
  try {
    return StartAndPlay(program, ProgramArguments(argc, argv), desktop, out);
  } catch (const std::exception& e) {
    out.Report(name + ": " + e.what() + "\n");
  } catch (...) {
    // Reached by exceptions not derived from std::exception, which carry no text to show.
    out.Report(name + ": unexpected failure\n");
  }
  return desktop.FailureCode();
}

}  // namespace syn
