#include "frontends/options/learning_report.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "data/learning_record.h"
#include "data/word_list.h"
#include "pc/codepage.h"
#include "host/files.h"
#include "host/program_inputs.h"
#include "wordlists/sha256.h"
#include "wordlists/list_library.h"
#include "host/list_files.h"

namespace syn {
namespace {

constexpr size_t kLastGames = 10;
constexpr size_t kMostMissedShown = 10;
constexpr std::string_view kExportHeader = "synonyms learning export 1";

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string KeyOf(const std::string& results_file) {
  const std::string record = RecordFileNameFor(results_file);
  return record.substr(6, record.size() - 10);  // LEARN_ ... .txt
}

std::filesystem::path RecordPathOf(const GameFolders& folders, const LearningList& list) {
  return FindDataFile(folders.Own(), "LEARN_" + list.key + ".txt");
}

bool FileNameCharacter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         (c >= 0x400 && c <= 0x4FF) || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

std::string FileNamePart(const std::string& utf8) {
  std::u32string text = DecodeUtf8(utf8);
  for (char32_t& c : text)
    if (!FileNameCharacter(c)) c = '_';
  return EncodeUtf8(text);
}

std::string Hex(std::span<const uint8_t> bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  for (const uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

std::vector<RecordedRound> OfPlayer(const std::vector<RecordedRound>& rounds, const std::string& player) {
  const std::string who = RecordField(player, true);
  std::vector<RecordedRound> kept;
  for (const RecordedRound& r : rounds)
    if (r.Player == who) kept.push_back(r);
  return kept;
}

// The record's rounds and the list's entries, ready to report on.
struct Loaded {
  RecordRead record;
  GameState entries;
};

std::unique_ptr<Loaded> Load(const GameFolders& folders, const LearningList& list) {
  auto loaded = std::make_unique<Loaded>();
  loaded->record = ReadRecordFile(RecordPathOf(folders, list), "LEARN_" + list.key + ".txt");
  if (ParseWordList(list.let, loaded->entries) != WordListStatus::Loaded) loaded->entries.WordCount = 0;
  return loaded;
}

// The totals as a polyline, one point a game, with its axis; it scales to
// the width it is given (viewBox), as on a phone.
std::string TotalsChart(const std::vector<GameTotal>& games) {
  constexpr int kWidth = 300, kHeight = 120, kLeft = 36, kTop = 14, kBottom = 26, kRight = 12;
  constexpr int kFullWidth = kLeft + kWidth + kRight, kFullHeight = kTop + kHeight + kBottom;
  const std::string full = std::to_string(kFullWidth) + "\" height=\"" + std::to_string(kFullHeight);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"totals\" viewBox=\"0 0 " +
                    std::to_string(kFullWidth) + " " + std::to_string(kFullHeight) + "\" width=\"" + full +
                    "\" role=\"img\" aria-label=\"Итоги игр · totals of the games\">\n";
  int64_t most = 1;
  for (const GameTotal& g : games) most = std::max(most, g.points);
  const std::string x0 = std::to_string(kLeft), x1 = std::to_string(kLeft + kWidth),
                    y0 = std::to_string(kTop), y1 = std::to_string(kTop + kHeight);
  svg += "<line x1=\"" + x0 + "\" y1=\"" + y1 + "\" x2=\"" + x1 + "\" y2=\"" + y1 +
         "\" stroke=\"#888\"/><line x1=\"" + x0 + "\" y1=\"" + y0 + "\" x2=\"" + x0 + "\" y2=\"" + y1 +
         "\" stroke=\"#888\"/>\n";
  svg += "<text x=\"" + std::to_string(kLeft - 4) + "\" y=\"" + std::to_string(kTop + 4) +
         "\" font-size=\"11\" text-anchor=\"end\" fill=\"currentColor\">" + std::to_string(most) +
         "</text><text x=\"" + std::to_string(kLeft - 4) + "\" y=\"" + y1 +
         "\" font-size=\"11\" text-anchor=\"end\" fill=\"currentColor\">0</text>\n";
  std::string points;
  const size_t n = games.size();
  for (size_t i = 0; i < n; ++i) {
    const int x = kLeft + (n > 1 ? static_cast<int>(i * kWidth / (n - 1)) : kWidth / 2);
    const int y = kTop + kHeight - static_cast<int>(std::max<int64_t>(0, games[i].points) * kHeight / most);
    points += std::to_string(x) + "," + std::to_string(y) + " ";
    svg += "<circle cx=\"" + std::to_string(x) + "\" cy=\"" + std::to_string(y) +
           "\" r=\"3\" fill=\"#4f8fe0\"><title>" + HtmlEscaped(games[i].start) + ": " +
           std::to_string(games[i].points) + "</title></circle>\n";
  }
  if (n > 1)
    svg += "<polyline fill=\"none\" stroke=\"#4f8fe0\" stroke-width=\"2\" points=\"" + points + "\"/>\n";
  // The games' numbers under the first and the last point.
  const std::string label_y = std::to_string(kFullHeight - 8);
  const auto label = [&](size_t i) {
    const int x = kLeft + (n > 1 ? static_cast<int>(i * kWidth / (n - 1)) : kWidth / 2);
    return "<text x=\"" + std::to_string(x) + "\" y=\"" + label_y +
           "\" font-size=\"11\" text-anchor=\"middle\" fill=\"currentColor\">" + std::to_string(i + 1) +
           "</text>";
  };
  if (n == 0)
    svg += "<text x=\"" + std::to_string(kLeft + kWidth / 2) + "\" y=\"" +
           std::to_string(kTop + kHeight / 2) +
           "\" font-size=\"11\" text-anchor=\"middle\" fill=\"currentColor\">нет игр · no games</text>";
  if (n > 0) svg += label(0);
  if (n > 1) svg += label(n - 1);
  return svg + "\n</svg>\n";
}

std::string BoxesChart(const ListProgress& p) {
  std::array<int, kBoxes + 1> counts{};
  for (const WordProgress& w : p.words) ++counts[static_cast<size_t>(w.box)];
  int most = 1;
  for (const int c : counts) most = std::max(most, c);
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"boxes\" viewBox=\"0 0 384 172\" width=\"384\" "
      "height=\"172\" role=\"img\" aria-label=\"Слова по ящикам · words in each box\">\n";
  for (size_t b = 0; b < counts.size(); ++b) {
    const int h = counts[b] * 120 / most, x = 12 + static_cast<int>(b) * 62;
    svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(140 - h) +
           "\" width=\"44\" height=\"" + std::to_string(h) + "\" fill=\"#2e8b57\"/>";
    const std::string middle = std::to_string(x + 22);
    const std::string number = std::to_string(b);
    const std::string russian = b == 0 ? std::string("новые") : "ящик " + number;
    const std::string english = b == 0 ? std::string("new") : "box " + number;
    svg += "<text x=\"" + middle +
           "\" y=\"154\" font-size=\"11\" text-anchor=\"middle\" fill=\"currentColor\">";
    svg += russian;
    svg += "</text><text x=\"" + middle;
    svg += "\" y=\"166\" font-size=\"11\" text-anchor=\"middle\" fill=\"currentColor\">" + english +
           "</text>";
    svg += "<text x=\"" + middle + "\" y=\"" + std::to_string(136 - h) +
           "\" font-size=\"11\" text-anchor=\"middle\" fill=\"currentColor\">" + std::to_string(counts[b]) +
           "</text>\n";
  }
  return svg + "</svg>\n";
}

// The last games' totals, oldest first: a game cut short gives its rounds.
std::vector<std::string> LastTotals(const ListProgress& p) {
  std::vector<std::string> totals;
  const size_t from = p.games.size() > kLastGames ? p.games.size() - kLastGames : 0;
  for (size_t i = from; i < p.games.size(); ++i) {
    totals.push_back(std::to_string(p.games[i].points));
    if (p.games[i].rounds < kGameRounds)
      totals.back() += "(" + std::to_string(p.games[i].rounds) + " rounds)";
  }
  return totals;
}

// One figure of a list's counts, as a row of its table.
std::string CountRow(std::string_view label, std::string_view name, int value) {
  return "<tr><th>" + std::string(label) + "</th><td data-figure=\"" + std::string(name) + "\">" +
         std::to_string(value) + "</td></tr>\n";
}

}  // namespace

std::string HtmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : EncodeUtf8(DecodeUtf8(text))) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::optional<LearningList> LearningListOf(const std::optional<std::string>& asked,
                                           const ChosenWordList& words, const GameFolders& folders,
                                           std::string& problem) {
  LearningList list;
  try {
    if (!asked || words.classic) {
      list.name = kClassicListName;
      list.key = KeyOf(kResultsFileName);
      list.let = wordlist::ReadListFile(
          FindDataFile(folders.FolderFor(kWordListFileName), kWordListFileName).string());
      return list;
    }
  } catch (const wordlist::ListFileError& e) {
    problem = e.what();
    return std::nullopt;
  }
  list.name = IsListName(*asked) ? *asked : PathFromUtf8(*asked).filename().string();
  list.key = KeyOf(words.results_file);
  list.let = words.let_file;
  return list;
}

std::vector<LearningList> ListsWithRecords(const GameFolders& folders, std::string& problem) {
  std::vector<LearningList> lists;
  const ChosenWordList classic;
  if (std::optional<LearningList> l = LearningListOf(std::nullopt, classic, folders, problem))
    lists.push_back(*l);
  std::string no_catalogue;
  const std::string shipped = ShippedListsText(folders, no_catalogue);
  for (size_t at = 0; at < shipped.size();) {
    const size_t end = shipped.find('\n', at);
    const std::string name = shipped.substr(at, shipped.find(' ', at) - at);
    at = end == std::string::npos ? shipped.size() : end + 1;
    if (!IsListName(name) || !FolderHolds(folders.Own(), RecordFileNameFor(ResultsFileForList(name))))
      continue;
    const ChosenWordList chosen = ChooseWordList(name, folders);
    if (chosen.refused) continue;
    if (std::optional<LearningList> l = LearningListOf(name, chosen, folders, problem)) lists.push_back(*l);
  }
  return lists;
}

std::string ReportPlayer(const std::optional<std::string>& asked, const std::vector<RecordedRound>& rounds) {
  if (asked) return *asked;
  return rounds.empty() ? std::string("-") : rounds.back().Player;
}

std::string ProgressText(const LearningList& list, const std::string& player, const ListProgress& p) {
  std::string text = "list " + list.name + ", player " + player + "\n";
  text += "  words " + std::to_string(p.words.size()) + ": seen " + std::to_string(p.seen) +
          ", found at least once " + std::to_string(p.found_once) + ", mastered " +
          std::to_string(p.mastered) + ", due " + std::to_string(p.due) + "\n";
  text += "  last games' totals:";
  const std::vector<std::string> totals = LastTotals(p);
  if (totals.empty()) text += " none";
  for (const std::string& t : totals) text += " " + t;
  text += "\n  most missed:";
  const std::vector<const WordProgress*> missed = MostMissed(p, kMostMissedShown);
  if (missed.empty()) text += " none";
  text += "\n";
  for (const WordProgress* w : missed)
    text += "    " + w->word + " = " + w->answer + " (missed " + std::to_string(w->missed) + " of " +
            std::to_string(w->shown) + ")\n";
  return text;
}

std::string ProgressSection(const ListReport& r) {
  const ListProgress& p = r.progress;
  std::string html = "<section class=\"progress-list\">\n<h2>" + HtmlEscaped(r.list.name) + " · " +
                     HtmlEscaped(r.player) + "</h2>\n<table class=\"progress-counts\">\n";
  html += CountRow("Слов в списке · words", "words", static_cast<int>(p.words.size()));
  html += CountRow("Встречено · seen", "seen", p.seen);
  html += CountRow("Найдено хоть раз · found at least once", "found", p.found_once);
  html += CountRow("Выучено · mastered", "mastered", p.mastered);
  html += CountRow("Пора повторить · due", "due", p.due);
  html += "</table>\n<h3>Итоги игр · Totals of the games</h3>\n" + TotalsChart(p.games);
  html += "<p>Последние игры · last games:<span data-figure=\"totals\">";
  const std::vector<std::string> totals = LastTotals(p);
  if (totals.empty()) html += " —";
  for (const std::string& t : totals) html += " " + t;
  html += "</span></p>\n<h3>Слова по ящикам · Words in each box</h3>\n" + BoxesChart(p);
  html +=
      "<h3>Чаще всего пропущены · Most missed</h3>\n<table class=\"progress-missed\">\n<tr><th>Слово · "
      "word</th><th>Синоним · answer</th><th>Пропущено · missed</th></tr>\n";
  const std::vector<const WordProgress*> missed = MostMissed(p, kMostMissedShown);
  if (missed.empty()) html += "<tr><td colspan=\"3\">—</td></tr>\n";
  for (const WordProgress* w : missed)
    html += "<tr><td lang=\"de\">" + HtmlEscaped(w->word) + "</td><td lang=\"de\">" + HtmlEscaped(w->answer) +
            "</td><td>" + std::to_string(w->missed) + " / " + std::to_string(w->shown) + "</td></tr>\n";
  html += "</table>\n";
  html +=
      "<details>\n<summary>Все слова и их ящики · Every word and its box</summary>\n"
      "<table class=\"progress-words\">\n<tr><th>Слово · word</th><th>Синоним · answer</th><th>Ящик · "
      "box</th></tr>\n";
  for (const WordProgress& w : p.words) {
    std::string box = w.box == 0 ? std::string("—") : std::to_string(w.box);
    if (w.mastered)
      box += " · выучено · mastered";
    else if (w.due && w.box != 0)
      box += " · пора · due";
    html += "<tr><td lang=\"de\">" + HtmlEscaped(w.word) + "</td><td lang=\"de\">" + HtmlEscaped(w.answer) +
            "</td><td>" + box + "</td></tr>\n";
  }
  return html + "</table>\n</details>\n</section>\n";
}

std::string ProgressHtml(const std::vector<ListReport>& reports) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Успехи · Progress</title>\n<style>body{font-family:sans-serif;margin:2em;max-width:50em}"
      "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:2px 6px;text-align:left;"
      "overflow-wrap:anywhere}svg{max-width:100%;height:auto}details{margin-top:1em}</style>\n"
      "</head>\n<body>\n<h1>Успехи · Progress</h1>\n";
  for (const ListReport& r : reports) html += ProgressSection(r);
  return html + "</body>\n</html>\n";
}

std::string ExportFileName(const std::string& player, const std::string& list_name) {
  return FileNamePart(player) + "-" + FileNamePart(list_name) + ".synrec.txt";
}

std::string ExportText(const LearningList& list, const std::string& player,
                       const std::vector<RecordedRound>& rounds) {
  const std::array<uint8_t, 32> digest = Sha256(list.let);
  std::string text = std::string(kExportHeader) + "\n";
  text += "list\t" + list.key + "\t" + RecordField(list.name) + "\t" + Hex(std::span(digest).first(16)) +
          "\n";
  text += "player\t" + RecordField(player, true) + "\n";
  for (const RecordedRound& r : OfPlayer(rounds, player)) text += FormatRoundLine(r) + "\n";
  return text;
}

int RunProgress(const std::optional<std::string>& asked_list, const ChosenWordList& words,
                const std::optional<std::string>& player, const GameFolders& folders, std::string& print,
                std::string& report) {
  std::vector<LearningList> lists;
  if (asked_list) {
    if (std::optional<LearningList> l = LearningListOf(asked_list, words, folders, report))
      lists.push_back(*l);
  } else {
    lists = ListsWithRecords(folders, report);
  }
  if (lists.empty()) return 1;
  std::vector<ListReport> reports;
  const int64_t now = NowMs();
  for (const LearningList& list : lists) {
    const std::unique_ptr<Loaded> loaded = Load(folders, list);
    if (!loaded->record.problem.empty()) {
      report += loaded->record.problem + "\n";
      continue;
    }
    const std::string who = ReportPlayer(player, loaded->record.rounds);
    reports.push_back({list, who, ComputeProgress(loaded->record.rounds, who, loaded->entries, now)});
    print += ProgressText(list, who, reports.back().progress);
  }
  if (reports.empty()) return 1;
  const std::filesystem::path page = folders.Own() /
                                     (FileNamePart(reports.front().player) + "-progress.html");
  if (const HostStatus written = ReplaceFile(page, ProgressHtml(reports)); !written) {
    report += "the progress page is not written: " + written.error().message + "\n";
    return 1;
  }
  print += "progress page: " + Utf8FromPath(page) + "\n";
  return 0;
}

int RunExport(const std::optional<std::string>& asked_list, const ChosenWordList& words,
              const std::optional<std::string>& player, const GameFolders& folders, std::string& print,
              std::string& report) {
  const std::optional<LearningList> list = LearningListOf(asked_list, words, folders, report);
  if (!list) return 1;
  const std::unique_ptr<Loaded> loaded = Load(folders, *list);
  if (!loaded->record.problem.empty()) {
    report += loaded->record.problem + "\n";
    return 1;
  }
  const std::string who = ReportPlayer(player, loaded->record.rounds);
  const std::filesystem::path file = folders.Own() / PathFromUtf8(ExportFileName(who, list->name));
  if (const HostStatus written = ReplaceFile(file, ExportText(*list, who, loaded->record.rounds)); !written) {
    report += "the export is not written: " + written.error().message + "\n";
    return 1;
  }
  print += "export: " + Utf8FromPath(file) + "\n";
  return 0;
}

}  // namespace syn
