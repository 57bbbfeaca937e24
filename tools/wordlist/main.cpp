// synonyms-wordlist: builds the game's word list file from its editable
// UTF-8 source, shows a game file as source text, and checks either.
//
//   synonyms-wordlist build SOURCE.txt OUT.LET   checks, then writes OUT.LET
//   synonyms-wordlist show FILE.LET              the file as source text
//   synonyms-wordlist check FILE.LET|SOURCE.txt  lists the problems
//
// Exit code 0 when the list has no problem, 1 when it has, 2 on misuse or a
// file that cannot be read or written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tools/wordlist/list_check.h"
#include "tools/wordlist/list_source.h"

namespace {

using syn::wordlist::Problem;

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool EndsWithTxt(const std::string& path) {
  return path.size() >= 4 && path.compare(path.size() - 4, 4, ".txt") == 0;
}

void Report(const std::string& path, const std::vector<Problem>& problems) {
  for (const Problem& p : problems) {
    std::cerr << path;
    if (p.line > 0) std::cerr << ':' << p.line;
    std::cerr << ": " << p.message;
    if (p.earlier_line > 0) std::cerr << " (line " << p.earlier_line << ')';
    std::cerr << '\n';
  }
}

// The game file made from the source file at source_path, with every
// problem named by its source line.
std::vector<uint8_t> BuildChecked(const std::string& source_path, std::vector<Problem>& problems) {
  std::vector<uint8_t> text;
  if (!ReadFile(source_path, text)) {
    problems.push_back({0, "cannot be read"});
    return {};
  }
  return syn::wordlist::BuildCheckedLetFile({text.begin(), text.end()}, problems);
}

int Usage() {
  std::cerr << "usage: synonyms-wordlist build SOURCE.txt OUT.LET\n"
               "       synonyms-wordlist show FILE.LET\n"
               "       synonyms-wordlist check FILE.LET|SOURCE.txt\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string& command = args[0];

  if (command == "build" && args.size() == 3) {
    std::vector<Problem> problems;
    const std::vector<uint8_t> let = BuildChecked(args[1], problems);
    Report(args[1], problems);
    if (!problems.empty()) return 1;
    const std::string temp = args[2] + ".part";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(let.data()), static_cast<std::streamsize>(let.size()));
      if (!out.flush()) {
        std::cerr << temp << ": cannot be written\n";
        std::remove(temp.c_str());
        return 2;
      }
    }
    if (std::rename(temp.c_str(), args[2].c_str()) != 0) {
      std::cerr << args[2] << ": cannot be written\n";
      std::remove(temp.c_str());
      return 2;
    }
    return 0;
  }

  if (command == "show" && args.size() == 2) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(args[1], bytes)) {
      std::cerr << args[1] << ": cannot be read\n";
      return 2;
    }
    std::cout << syn::wordlist::ShowLetFile(bytes);
    return 0;
  }

  if (command == "check" && args.size() == 2) {
    std::vector<Problem> problems;
    if (EndsWithTxt(args[1])) {
      BuildChecked(args[1], problems);
    } else {
      std::vector<uint8_t> bytes;
      if (!ReadFile(args[1], bytes)) {
        std::cerr << args[1] << ": cannot be read\n";
        return 2;
      }
      problems = syn::wordlist::CheckLetFile(bytes);
    }
    Report(args[1], problems);
    return problems.empty() ? 0 : 1;
  }

  return Usage();
}
