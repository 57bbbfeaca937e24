// The game on a web page. The page (site/page.js) puts the game's files into
// /game, starts main, and calls the functions below; main runs the game and
// tells the page how it ended, with the words of the text screen.
#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/learning_progress.h"
#include "data/learning_record.h"
#include "data/word_list.h"
#include "frontends/options/learning_report.h"
#include "frontends/web/results_merge.h"
#include "frontends/web/round_words.h"
#include "frontends/web/web_frontend.h"
#include "frontends/web/word_list_check.h"
#include "game/program.h"
#include "host/game_folders.h"
#include "host/list_files.h"
#include "pc/codepage.h"
#include "pc/machine.h"
#include "wordlists/list_library.h"
#include "wordlists/list_source.h"

extern "C" void syn_js_program_ended(int exit_code, const char* text_screen_utf8);

namespace {

constexpr const char* kGameFolder = "/game";

// The browser's clock, UTC, in milliseconds.
int64_t WallClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Set while the game runs.
syn::WebFrontEnd* running_front_end = nullptr;
syn::Machine* running_machine = nullptr;
// The game's state while the program runs, and the round in words as last asked.
const syn::GameState* running_state = nullptr;
std::string round_words;

// The last word-list check: its report, and the game file it gave.
syn::WordListCheck last_check;
// The last game file shown as source text.
std::string last_shown;
// The last merge of results tables.
std::vector<uint8_t> last_merge;
// The last export of the learning record: its file name (empty when it was
// refused) and its text, or why it was refused.
std::string last_export_name, last_export_text;
// The last progress report: the list's part of the progress page, or why
// there is none (last_progress_ok 0).
std::string last_progress;
int last_progress_ok = 0;

// The list in the game folder, its record's key as the desktop names it:
// `list_name` is the list's name ("classic", a shipped list's, or the
// file's), `own` true for a list of one's own, whose record is named by its
// digest. Throws when the list cannot be read.
syn::LearningList GameFolderList(const char* list_name, bool own) {
  syn::LearningList list;
  list.name = list_name;
  list.let = syn::wordlist::ReadListFile(std::string(kGameFolder) + "/" + syn::kWordListFileName);
  const std::string record_name = own ? syn::RecordFileNameFor(syn::ResultsFileForOwnList(list.let))
                                      : syn::RecordFileNameFor(syn::ResultsFileForList(list.name));
  const std::string_view prefix = "LEARN_", suffix = ".txt";
  list.key = record_name.substr(prefix.size(), record_name.size() - prefix.size() - suffix.size());
  return list;
}

// The record in the game folder, the list's own (the page puts it there
// under the classic list's name).
syn::RecordRead GameFolderRecord() {
  const std::string in_folder = syn::RecordFileNameFor(syn::kResultsFileName);
  return syn::ReadRecordFile(std::string(kGameFolder) + "/" + in_folder, in_folder);
}

}  // namespace

extern "C" {

// A key press; the modifier bits: 1 Shift, 2 Ctrl, 4 Alt, 8 AltGr, 16 Num Lock.
// Returns 0 to leave the event to the browser, 1 when the game took it, 2 to
// switch full screen.
EMSCRIPTEN_KEEPALIVE int syn_key_down(const char* code, const char* key, int modifiers) {
  if (running_front_end == nullptr) return 0;
  syn::WebFrontEnd::KeyEvent event;
  event.code = code;
  event.key = key;
  event.shift = (modifiers & 1) != 0;
  event.ctrl = (modifiers & 2) != 0;
  event.alt = (modifiers & 4) != 0;
  event.alt_gr = (modifiers & 8) != 0;
  event.num_lock = (modifiers & 16) != 0;
  return static_cast<int>(running_front_end->KeyDown(event));
}

// The text field of a touch device's on-screen keyboard changed from what
// the game was given of it to `now`.
EMSCRIPTEN_KEEPALIVE void syn_text_changed(const char* given, const char* now) {
  if (running_front_end != nullptr) running_front_end->TextChanged(given, now);
}

// The page is going: the game ends here and now as a closed window ends it
// (the results saved when row 1 is in use), before the page returns to the
// browser. The paused game never runs on.
EMSCRIPTEN_KEEPALIVE void syn_page_leaving() {
  if (running_front_end == nullptr) return;
  running_front_end->RequestQuit();
  try {
    running_machine->console.Service();
  } catch (const syn::ProgramEnd&) {
  } catch (const std::exception&) {
  }
  running_front_end = nullptr;
  running_machine = nullptr;
}

// The page is shown again after it was hidden.
EMSCRIPTEN_KEEPALIVE void syn_page_shown() {
  if (running_front_end != nullptr) running_front_end->PageShown();
}

// Key polls of the running game so far: in a round, its loop's passes (the
// benchmark's pass rate).
EMSCRIPTEN_KEEPALIVE double syn_key_poll_count() {
  return running_machine != nullptr ? static_cast<double>(running_machine->console.KeyPollCount()) : -1;
}

// The round in words (round_words.h), for the page's caption and its
// screen reader's live region: the page asks as it draws a frame.
EMSCRIPTEN_KEEPALIVE const char* syn_round_words() {
  round_words = running_state != nullptr ? syn::DescribeRound(*running_state) : std::string(6, '\n');
  return round_words.c_str();
}

// Checks a word list the player chose: a game file, or the UTF-8 source when
// is_source. Returns the problems and warnings, one a line ("LINE: message");
// syn_checked_list_data/size give the game file, size 0 when it is refused.
EMSCRIPTEN_KEEPALIVE const char* syn_check_word_list(const uint8_t* bytes, int size, int is_source) {
  last_check = syn::CheckWordList({bytes, bytes + size}, is_source != 0);
  return last_check.report.c_str();
}
EMSCRIPTEN_KEEPALIVE const uint8_t* syn_checked_list_data() { return last_check.let_file.data(); }
// A game file as source text, as `synonyms-wordlist show` gives it: the
// word list editor opens a .LET with it.
EMSCRIPTEN_KEEPALIVE const char* syn_show_word_list(const uint8_t* bytes, int size) {
  last_shown = syn::wordlist::ShowLetFile({bytes, bytes + size});
  return last_shown.c_str();
}
EMSCRIPTEN_KEEPALIVE int syn_checked_list_size() { return static_cast<int>(last_check.let_file.size()); }
// The name of the results table of the list checked last, opened by a link,
// and the name that table had before.
EMSCRIPTEN_KEEPALIVE const char* syn_checked_list_table() { return last_check.table.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* syn_checked_list_former_table() { return last_check.former_table.c_str(); }
// The name the learning record of the list checked last is stored under.
EMSCRIPTEN_KEEPALIVE const char* syn_checked_list_record() { return last_check.record.c_str(); }
// The largest word list that is read at all.
EMSCRIPTEN_KEEPALIVE double syn_max_list_bytes() { return static_cast<double>(syn::MaxWordListBytes()); }

// The results table to store (results_merge.h): the stored one with this
// run's totals ranked into it. Returns its size; syn_merged_results_data
// gives its bytes.
EMSCRIPTEN_KEEPALIVE int syn_merge_results(const uint8_t* loaded, int loaded_size, const uint8_t* saved,
                                           int saved_size, const uint8_t* stored, int stored_size) {
  last_merge = syn::MergeResults({loaded, loaded + loaded_size}, {saved, saved + saved_size},
                                 {stored, stored + stored_size});
  return static_cast<int>(last_merge.size());
}
EMSCRIPTEN_KEEPALIVE const uint8_t* syn_merged_results_data() { return last_merge.data(); }
// 1 when the game reads the bytes as a results table.
EMSCRIPTEN_KEEPALIVE int syn_results_readable(const uint8_t* bytes, int size) {
  return syn::ResultsTableReadable({bytes, bytes + size}) ? 1 : 0;
}

// The export of the learning record of the list in the game folder, for the
// player of its last round, as `synonyms --export` writes it (GameFolderList
// says what `list_name` and `own` are). Returns the export's text, or why
// there is none; syn_export_name gives the file's name, empty when there is
// none.
EMSCRIPTEN_KEEPALIVE const char* syn_export_record(const char* list_name, int own) {
  last_export_name.clear();
  try {
    const syn::LearningList list = GameFolderList(list_name, own != 0);
    const syn::RecordRead record = GameFolderRecord();
    if (!record.problem.empty()) {
      last_export_text = record.problem;
      return last_export_text.c_str();
    }
    const std::string player = syn::ReportPlayer(std::nullopt, record.rounds);
    last_export_text = syn::ExportText(list, player, record.rounds);
    last_export_name = syn::ExportFileName(player, list.name);
  } catch (const std::exception& e) {
    last_export_text = e.what();
  }
  return last_export_text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* syn_export_name() { return last_export_name.c_str(); }

// The progress of the player of the record's last round on the list in the
// game folder, at the browser's clock, as `synonyms --progress` reports it:
// the list's part of the progress page (ProgressSection), HTML and SVG with
// every text of the record and the list escaped. Returns it, or why there is
// none; syn_progress_ok is 1 when it is the report.
EMSCRIPTEN_KEEPALIVE const char* syn_progress_report(const char* list_name, int own) {
  last_progress_ok = 0;
  try {
    syn::ListReport report{GameFolderList(list_name, own != 0), {}, {}};
    const syn::RecordRead record = GameFolderRecord();
    if (!record.problem.empty()) {
      last_progress = record.problem;
      return last_progress.c_str();
    }
    const auto entries = std::make_unique<syn::GameState>();  // (large: not on the stack)
    if (syn::ParseWordList(report.list.let, *entries) != syn::WordListStatus::Loaded) entries->WordCount = 0;
    report.player = syn::ReportPlayer(std::nullopt, record.rounds);
    report.progress = syn::ComputeProgress(record.rounds, report.player, *entries, WallClockMs());
    last_progress = syn::ProgressSection(report);
    last_progress_ok = 1;
  } catch (const std::exception& e) {
    last_progress = e.what();
  }
  return last_progress.c_str();
}
EMSCRIPTEN_KEEPALIVE int syn_progress_ok() { return last_progress_ok; }

}  // extern "C"

namespace {

// The way of playing the page asks for: its one argument, as the desktop's
// command line names it (--practice, --mistakes), or none for the classic game.
syn::PlayMode PlayModeOf(int argc, char** argv) {
  const std::string_view asked = argc > 1 ? argv[1] : "";
  if (asked == "--practice") return syn::PlayMode::kPractice;
  if (asked == "--mistakes") return syn::PlayMode::kMistakes;
  return syn::PlayMode::kClassic;
}

}  // namespace

int main(int argc, char** argv) {
  syn::WebFrontEnd front_end;
  int exit_code = 1;
  std::string text_screen;
  try {
    syn::Machine pc(front_end, kGameFolder);
    running_front_end = &front_end;
    running_machine = &pc;
    syn::ProgramOptions program;
    program.mode = PlayModeOf(argc, argv);
    // The browser's clock (UTC) dates the learning record's rounds.
    program.wall_clock_ms = WallClockMs;
    exit_code = syn::RunProgram(pc, program, [](const syn::GameState* state) { running_state = state; });
    text_screen = syn::Cp866ToUtf8(pc.console.TextScreen());
  } catch (const std::exception& e) {
    text_screen = std::string("synonyms: ") + e.what();
  }
  running_front_end = nullptr;
  running_machine = nullptr;
  syn_js_program_ended(exit_code, text_screen.c_str());
  return exit_code;
}
