// What the desktop programs make of a learner's record without playing:
// --progress (a text, and an HTML page with the totals' chart and the words'
// boxes) and --export (the record of one player and list, to hand in).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/learning_progress.h"
#include "frontends/options/word_list_option.h"
#include "host/game_folders.h"

namespace syn {

// One list as the record knows it.
struct LearningList {
  std::string name;          // "classic", a shipped list's name, or the file's name
  std::string key;           // LEARN_<key>.txt
  std::vector<uint8_t> let;  // the list's game file
};

// The list --words chose (the classic list when `asked` is unset); nullopt
// with `problem` set when its file cannot be read.
std::optional<LearningList> LearningListOf(const std::optional<std::string>& asked,
                                           const ChosenWordList& words, const GameFolders& folders,
                                           std::string& problem);
// The classic list and every shipped list that has a record in `own`.
std::vector<LearningList> ListsWithRecords(const GameFolders& folders, std::string& problem);

// The player a report is about: `asked`, or the player of the record's last round.
std::string ReportPlayer(const std::optional<std::string>& asked, const std::vector<RecordedRound>& rounds);

// The lines --progress prints for one list.
std::string ProgressText(const LearningList& list, const std::string& player, const ListProgress& progress);
struct ListReport {
  LearningList list;
  std::string player;
  ListProgress progress;
};
// One list's part of the progress page (every text escaped): its counts
// (each number in an element with its data-figure name: words, seen, found,
// mastered, due, totals), an SVG chart of the games' totals (a point a
// game), the last games' totals, an SVG chart of how many words are in each
// box, the most-missed words and every word's box. The page's progress
// panel shows the same.
std::string ProgressSection(const ListReport& report);
// A page of its own (no script): ProgressSection of each list.
std::string ProgressHtml(const std::vector<ListReport>& reports);
// Text made safe inside HTML.
std::string HtmlEscaped(const std::string& text);

// `<player>-<list>.synrec.txt`, every character outside letters, digits and
// "-" as "_".
std::string ExportFileName(const std::string& player, const std::string& list_name);
// The export: its header, the list's line and the player's rounds.
std::string ExportText(const LearningList& list, const std::string& player,
                       const std::vector<RecordedRound>& rounds);

// --progress and --export: what they print goes to `print`, problems to
// `report`; the exit code.
int RunProgress(const std::optional<std::string>& asked_list, const ChosenWordList& words,
                const std::optional<std::string>& player, const GameFolders& folders, std::string& print,
                std::string& report);
int RunExport(const std::optional<std::string>& asked_list, const ChosenWordList& words,
              const std::optional<std::string>& player, const GameFolders& folders, std::string& print,
              std::string& report);

}  // namespace syn
