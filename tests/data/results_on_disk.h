// A game folder for the tests of the results file: the game in it, helpers
// to rank totals, run a load or a save and look at the folder afterwards.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/results.h"
#include "tests/data/results_rows.h"
#include "tests/screens/scripted_game.h"

namespace syn::test {

namespace fs = std::filesystem;

inline const std::string kDots(17, '.');

// The bytes of a results file holding these rows (the rest empty), then `after`.
inline std::vector<uint8_t> FileOf(const std::vector<ResultEntry>& rows, const std::string& after = "") {
  GameState s;
  ClearResults(s);
  for (size_t k = 0; k < rows.size(); ++k) s.ResultsTable[k + 1] = rows[k];
  const auto table = EncodeResults(s);
  std::vector<uint8_t> bytes(table.begin(), table.end());
  for (const char c : after) bytes.push_back(static_cast<uint8_t>(c));
  return bytes;
}

inline struct stat StatOf(const fs::path& p) {
  struct stat st {};
  ::lstat(p.c_str(), &st);
  return st;
}

class ResultsFileOnDisk : public ::testing::Test {
 protected:
  ResultsFileOnDisk() { ClearResults(t.s); }
  fs::path Path() const { return t.File("STAT_SYN.dat"); }

  // Runs f; the exit code when it ends the program, -1 when it returns.
  template <typename F>
  int Run(F f) {
    try {
      f();
    } catch (const ProgramEnd& end) {
      return end.code;
    }
    return -1;
  }
  int Load() {
    return Run([&] { LoadResults(t.game); });
  }
  // Saves as QuitGame does, with text mode 3 already set.
  int Save(const LockPatience& patience = {}) {
    t.pc.console.SetTextMode(3);
    return Run([&] { SaveResults(t.game, patience); });
  }
  void Rank(const std::string& name, int16_t total) {
    t.s.PlayerName = name;
    t.s.TotalScore = total;
    RankTotal(t.s);
  }
  bool ReportedIoError() const { return t.pc.console.TextScreen().rfind("Input/output error: ", 0) == 0; }

  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(t.folder.path()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  ScriptedGame t;
};

// Runs the rest of a scope as user 65534, without the super-user's right to
// ignore file permissions (nothing changes when the tests run as that user
// already or as another ordinary one).
class AsOtherUser {
 public:
  explicit AsOtherUser(const fs::path& folder) {
    if (::geteuid() != 0) return;
    fs::permissions(folder, fs::perms::all);
    dropped_ = ::seteuid(65534) == 0;
  }
  ~AsOtherUser() {
    // Back to the super-user; a failure here leaves nothing more to undo.
    if (dropped_ && ::seteuid(0) != 0) dropped_ = false;
  }
  AsOtherUser(const AsOtherUser&) = delete;
  AsOtherUser& operator=(const AsOtherUser&) = delete;

 private:
  bool dropped_ = false;
};

}  // namespace syn::test
