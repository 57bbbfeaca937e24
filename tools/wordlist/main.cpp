// synonyms-wordlist: builds the game's word list file from its editable
// UTF-8 source, shows a game file as source text, and checks either.
//
//   synonyms-wordlist build SOURCE.txt OUT.LET   checks, then writes OUT.LET
//   synonyms-wordlist show FILE.LET              the file as source text
//   synonyms-wordlist check FILE.LET|SOURCE.txt  lists the problems
//   synonyms-wordlist check-library lists.txt    checks every list a catalogue
//                                                names, and the lists together
//   synonyms-wordlist --help | --version
//
// Exit code 0 when the list has no problem (warnings allowed), 1 when it has
// one, 2 on misuse or any failure to read or write a file.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "host/program_inputs.h"
#include "wordlists/list_library.h"
#include "wordlists/list_check.h"
#include "host/list_files.h"
#include "program_version.h"
#include "wordlists/list_source.h"

namespace {

using syn::wordlist::Problem;

constexpr int kNoProblem = 0;
constexpr int kProblemsFound = 1;
constexpr int kFailed = 2;

bool EndsWithTxt(const std::string& path) {
  return path.size() >= 4 && path.compare(path.size() - 4, 4, ".txt") == 0;
}

// Prints the problems; true when one of them is more than a warning.
bool Report(const std::string& path, const std::vector<Problem>& problems) {
  bool errors = false;
  for (const Problem& p : problems) {
    std::cerr << path;
    if (p.line > 0) std::cerr << ':' << p.line;
    std::cerr << ": " << (p.warning ? "warning: " : "") << p.message;
    if (p.earlier_line > 0) std::cerr << " (line " << p.earlier_line << ')';
    std::cerr << '\n';
    errors = errors || !p.warning;
  }
  return errors;
}

// The game file made from the source file at source_path, with every
// problem named by its source line.
std::vector<uint8_t> BuildChecked(const std::string& source_path, std::vector<Problem>& problems) {
  const std::vector<uint8_t> text = syn::wordlist::ReadListFile(source_path);
  return syn::wordlist::BuildCheckedLetFile({text.begin(), text.end()}, problems);
}

int Build(const std::string& source, const std::string& out) {
  std::vector<Problem> problems;
  const std::vector<uint8_t> let = BuildChecked(source, problems);
  if (Report(source, problems)) return kProblemsFound;
  syn::wordlist::WriteListFile(out, let);
  return kNoProblem;
}

int Show(const std::string& file) {
  std::cout << syn::wordlist::ShowLetFile(syn::wordlist::ReadListFile(file)) << std::flush;
  if (!std::cout) throw syn::wordlist::ListFileError("standard output: cannot be written");
  return kNoProblem;
}

int Check(const std::string& file) {
  std::vector<Problem> problems;
  if (EndsWithTxt(file)) {
    BuildChecked(file, problems);
  } else {
    problems = syn::wordlist::CheckLetFile(syn::wordlist::ReadListFile(file));
  }
  return Report(file, problems) ? kProblemsFound : kNoProblem;
}

// Every list the catalogue names, read from its source NAME.txt beside the
// catalogue (as the game folder's lists/ holds them, the classic one's too):
// each list's own problems, then the answers one list shares with another.
int CheckLibrary(const std::string& catalogue) {
  const std::vector<uint8_t> text = syn::wordlist::ReadListFile(catalogue);
  const std::vector<syn::ListCatalogueEntry> names =
      syn::ParseListCatalogue(std::string(text.begin(), text.end()));
  if (names.empty())
    return Report(catalogue, {{0, "the catalogue names no list"}}) ? kProblemsFound : kNoProblem;
  const std::filesystem::path folder = std::filesystem::path(catalogue).parent_path();
  std::vector<std::string> paths;
  std::vector<std::vector<Problem>> problems;
  std::vector<syn::wordlist::LibraryList> lists;
  for (const syn::ListCatalogueEntry& entry : names) {
    paths.push_back((folder / (entry.name + ".txt")).string());
    const std::vector<uint8_t> source = syn::wordlist::ReadListFile(paths.back());
    const std::string utf8(source.begin(), source.end());
    problems.emplace_back();
    syn::wordlist::BuildCheckedLetFile(utf8, problems.back());
    std::vector<Problem> read_again;  // the same problems of form, told above
    lists.push_back({entry.name, syn::wordlist::ReadSource(utf8, read_again)});
  }
  const std::vector<std::vector<Problem>> shared = syn::wordlist::CheckAnswersAcrossLists(lists);
  bool errors = false;
  for (size_t i = 0; i < paths.size(); ++i) {
    problems[i].insert(problems[i].end(), shared[i].begin(), shared[i].end());
    errors = Report(paths[i], problems[i]) || errors;
  }
  return errors ? kProblemsFound : kNoProblem;
}

constexpr const char* kUsage =
    "usage: synonyms-wordlist build SOURCE.txt OUT.LET\n"
    "       synonyms-wordlist show FILE.LET\n"
    "       synonyms-wordlist check FILE.LET|SOURCE.txt\n"
    "       synonyms-wordlist check-library CATALOGUE\n"
    "       synonyms-wordlist --help | --version\n";

int Usage() {
  std::cerr << kUsage;
  return kFailed;
}

int Help() {
  std::cout << "Makes, shows and checks the game's word list.\n\n"
            << kUsage
            << "\n  build    checks SOURCE.txt, then writes the game file OUT.LET\n"
               "  show     prints a game file as source text\n"
               "  check    lists the problems of a game file, or of a source (.txt)\n"
               "  check-library\n"
               "           checks every list a catalogue of lists (lists.txt) names, from its\n"
               "           source NAME.txt beside it, and warns of an answer two lists ask\n"
               "\nExit status: 0 no problem (warnings allowed), 1 a problem, 2 misuse or a file\n"
               "that cannot be read or written.\n";
  return kNoProblem;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = syn::ProgramArguments(argc, argv);
  try {
    if (args.size() == 1 && args[0] == "--help") return Help();
    if (args.size() == 1 && args[0] == "--version") {
      std::cout << "synonyms-wordlist " << syn::kProgramVersion << '\n';
      return kNoProblem;
    }
    if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
    if (args.size() == 2 && args[0] == "show") return Show(args[1]);
    if (args.size() == 2 && args[0] == "check") return Check(args[1]);
    if (args.size() == 2 && args[0] == "check-library") return CheckLibrary(args[1]);
    return Usage();
  } catch (const syn::wordlist::ListFileError& e) {
    std::cerr << e.what() << '\n';
  } catch (const std::exception& e) {
    std::cerr << "synonyms-wordlist: " << e.what() << '\n';
  }
  return kFailed;
}
