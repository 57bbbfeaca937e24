/*
 * Builds the progress text, the HTML progress page and the export file from the rounds in a
 * learner's record. RunProgress and RunExport drive the work: LearningListOf or ListsWithRecords
 * picks the lists, Load reads a list's record and words, and ReportPlayer settles whose rounds
 * count. The result is formatted in memory and then written into folders.Own() with ReplaceFile.
 * The text and the page are made from the same ListProgress, so their figures agree. Problems are
 * collected as text for the caller.
 */
#include "frontends/options/learning_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <initializer_list>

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

// Limits the totals written as numbers; the chart still draws a point for every game.
constexpr size_t kLastGames = 10;
constexpr size_t kMostMissedShown = 10;
constexpr std::string_view kExportHeader = "synonyms learning export 1";

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Cuts the key out of the record's file name: LEARN_ has 6 characters and .txt has 4, so
// LEARN_AB.txt (12 long) leaves substr(6, 2), which is AB. RecordPathOf and Load put the same name
// together again, so a change of prefix or ending has to be made in all three.
std::string KeyOf(const std::string& results_file) {
  const std::string record = RecordFileNameFor(results_file);
  return record.substr(6, record.size() - 10);  // LEARN_ ... .txt
}

std::filesystem::path RecordPathOf(const GameFolders& folders, const LearningList& list) {
  return FindDataFile(folders.Own(), "LEARN_" + list.key + ".txt");
}

// Besides ASCII letters, digits and "-", this passes the Cyrillic block and the accented Latin
// letters from U+00C0 to U+00FF. U+00D7 and U+00F7 lie in that range but are the multiplication
// and division signs.
bool FileNameCharacter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         (c >= 0x400 && c <= 0x4FF) || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

// Works on code points, so a refused character becomes one underscore however many bytes it takes.
// Spaces, dots and slashes are replaced too: "Anna B." gives Anna_B_, and a name cannot lead into
// another folder.
std::string FileNamePart(const std::string& utf8) {
  std::u32string text = DecodeUtf8(utf8);
  for (char32_t& c : text)
    if (!FileNameCharacter(c)) c = '_';
  return EncodeUtf8(text);
}

// Writes two lower-case digits for each byte, high half first, so 0x05 keeps its zero and gives
// 05.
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
  // ExportText makes the same RecordField call for its player line, so rounds are matched against
  // the name in the form the export shows.
  const std::string who = RecordField(player, true);
  std::vector<RecordedRound> kept;
  for (const RecordedRound& r : rounds)
    if (r.Player == who) kept.push_back(r);
  return kept;
}

// The record's rounds and the list's entries, ready to report on.
struct Loaded {
  // Load does not look at the problem this may carry; both callers check it before they use the
  // rounds.
  RecordRead record;
  GameState entries;
};

// Keeps the GameState on the heap, so callers hold a pointer and not a copy. A list that does not
// parse is no failure here: WordCount becomes 0 and the report goes on without entries.
std::unique_ptr<Loaded> Load(const GameFolders& folders, const LearningList& list) {
  auto loaded = std::make_unique<Loaded>();
  loaded->record = ReadRecordFile(RecordPathOf(folders, list), "LEARN_" + list.key + ".txt");
  if (ParseWordList(list.let, loaded->entries) != WordListStatus::Loaded) loaded->entries.WordCount = 0;
  return loaded;
}

// A piece of the page's text: words or a number (written as std::to_string
// writes it).
struct Piece {
  // The text is only viewed, not owned, so a Piece must not outlive the string it was made from.
  // Temporaries such as the result of Hex last until the Append call they stand in is over, which
  // is enough. The constructors are implicit so that text and numbers can be mixed in one list; a
  // lone char would turn into an int and print as its number.
  Piece(std::string_view t) : text(t) {}
  Piece(const std::string& t) : text(t) {}
  Piece(const char* t) : text(t) {}
  Piece(int64_t n) : number(n), is_number(true) {}
  Piece(int n) : number(n), is_number(true) {}
  Piece(size_t n) : number(static_cast<int64_t>(n)), is_number(true) {}
  std::string_view text;
  int64_t number = 0;
  bool is_number = false;
};

// The report's text is appended piece by piece to the one string it ends in.
// (Joined with `+`, each step made a string of its own and the code to free
// it: the report was the largest function of the web page's program.)
[[gnu::noinline]] void Append(std::string& out, std::initializer_list<Piece> pieces) {
  for (const Piece& p : pieces) {
    if (!p.is_number) {
      out += p.text;
      continue;
    }
    // The longest int64_t, -9223372036854775808, takes 20 characters, so 24 always suffice.
    // to_chars writes no closing zero; the length comes from written.ptr.
    std::array<char, 24> digits{};
    const std::to_chars_result written = std::to_chars(digits.data(), digits.data() + digits.size(), p.number);
    out.append(digits.data(), written.ptr);
  }
}

[[gnu::noinline]] void AppendEscaped(std::string& out, const std::string& text) {
  // Going byte by byte works for UTF-8, since the five characters are ASCII and no byte of a
  // longer character can equal them. Both quote signs are replaced, so the result also fits inside
  // an attribute value.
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
}

// The totals as a polyline, one point a game, with its axis; it scales to
// the width it is given (viewBox), as on a phone.
void AppendTotalsChart(std::string& svg, const std::vector<GameTotal>& games) {
  constexpr int kWidth = 300, kHeight = 120, kLeft = 36, kTop = 14, kBottom = 26, kRight = 12;
  constexpr int kFullWidth = kLeft + kWidth + kRight, kFullHeight = kTop + kHeight + kBottom;
  Append(svg, {"<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"totals\" viewBox=\"0 0 ", kFullWidth, " ",
               kFullHeight, "\" width=\"", kFullWidth, "\" height=\"", kFullHeight,
               "\" role=\"img\" aria-label=\"Итоги игр · totals of the games\">\n"});
  // Starts at 1 so that games which all have 0 points do not cause a division by zero below.
  int64_t most = 1;
  for (const GameTotal& g : games) most = std::max(most, g.points);
  const int x0 = kLeft, x1 = kLeft + kWidth, y0 = kTop, y1 = kTop + kHeight;
  Append(svg, {"<line x1=\"", x0, "\" y1=\"", y1, "\" x2=\"", x1, "\" y2=\"", y1,
               "\" stroke=\"#888\"/><line x1=\"", x0, "\" y1=\"", y0, "\" x2=\"", x0, "\" y2=\"", y1,
               "\" stroke=\"#888\"/>\n"});
  Append(svg, {"<text x=\"", kLeft - 4, "\" y=\"", kTop + 4,
               "\" font-size=\"11\" text-anchor=\"end\" fill=\"currentColor\">", most, "</text><text x=\"",
               kLeft - 4, "\" y=\"", y1,
               "\" font-size=\"11\" text-anchor=\"end\" fill=\"currentColor\">0</text>\n"});
  std::string points;
  const size_t n = games.size();
  // Spreads the games over the width: three games get x = 36, 186 and 336. A single game would
  // make n - 1 zero, so it is put in the middle, at 186.
  const auto x_of = [&](size_t i) {
    return kLeft + (n > 1 ? static_cast<int>(i * kWidth / (n - 1)) : kWidth / 2);
  };
  for (size_t i = 0; i < n; ++i) {
    const int x = x_of(i);
    // In SVG y grows downwards, so the height is taken off the axis at 134: with most = 200, 50
    // points give 50 * 120 / 200 = 30 and y = 104. A negative total is drawn on the axis, while
    // its title keeps the real number.
    const int y = kTop + kHeight - static_cast<int>(std::max<int64_t>(0, games[i].points) * kHeight / most);
    Append(points, {x, ",", y, " "});
    Append(svg, {"<circle cx=\"", x, "\" cy=\"", y, "\" r=\"3\" fill=\"#4f8fe0\"><title>"});
    AppendEscaped(svg, games[i].start);
    Append(svg, {": ", games[i].points, "</title></circle>\n"});
  }
  // A line needs two points; a single game is shown by its circle alone.
  if (n > 1)
    Append(svg, {"<polyline fill=\"none\" stroke=\"#4f8fe0\" stroke-width=\"2\" points=\"", points, "\"/>\n"});
  // The games' numbers under the first and the last point.
  const auto label = [&](size_t i) {
    Append(svg, {"<text x=\"", x_of(i), "\" y=\"", kFullHeight - 8,
                 "\" font-size=\"11\" text-anchor=\"middle\" fill=\"currentColor\">", i + 1, "</text>"});
  };
  if (n == 0)
    Append(svg,
           {"<text x=\"", kLeft + kWidth / 2, "\" y=\"", kTop + kHeight / 2,
            "\" font-size=\"11\" text-anchor=\"middle\" fill=\"currentColor\">нет игр · no games</text>"});
  if (n > 0) label(0);
  // With one game the first and the last point are the same, and it already has its label.
  if (n > 1) label(n - 1);
  svg += "\n</svg>\n";
}

// Draws one bar for each box, with box 0 labelled as the new words. Columns start at x = 12, are
// 62 apart and 44 wide, so the fixed width of 384 has room for six: the sixth ends at 12 + 5 * 62
// + 44 = 366. More boxes would need a wider viewBox.
void AppendBoxesChart(std::string& svg, const ListProgress& p) {
  std::array<int, kBoxes + 1> counts{};
  // The box is used as an index without a check, so it has to lie between 0 and kBoxes.
  for (const WordProgress& w : p.words) ++counts[static_cast<size_t>(w.box)];
  int most = 1;
  for (const int c : counts) most = std::max(most, c);
  svg +=
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"boxes\" viewBox=\"0 0 384 172\" width=\"384\" "
      "height=\"172\" role=\"img\" aria-label=\"Слова по ящикам · words in each box\">\n";
  for (size_t b = 0; b < counts.size(); ++b) {
    // Bars stand on y = 140 and the fullest box gets a height of 120, which puts its count at 136
    // - 120 = 16, still inside the picture.
    const int h = counts[b] * 120 / most, x = 12 + static_cast<int>(b) * 62;
    Append(svg,
           {"<rect x=\"", x, "\" y=\"", 140 - h, "\" width=\"44\" height=\"", h, "\" fill=\"#2e8b57\"/>"});
    Append(svg, {"<text x=\"", x + 22,
                 "\" y=\"154\" font-size=\"11\" text-anchor=\"middle\" fill=\"currentColor\">"});
    if (b == 0)
      svg += "новые";
    else
      Append(svg, {"ящик ", b});
    Append(svg, {"</text><text x=\"", x + 22,
                 "\" y=\"166\" font-size=\"11\" text-anchor=\"middle\" fill=\"currentColor\">"});
    if (b == 0)
      svg += "new";
    else
      Append(svg, {"box ", b});
    Append(svg, {"</text><text x=\"", x + 22, "\" y=\"", 136 - h,
                 "\" font-size=\"11\" text-anchor=\"middle\" fill=\"currentColor\">", counts[b], "</text>\n"});
  }
  svg += "</svg>\n";
}

// The last games' totals, oldest first: a game cut short gives its rounds.
std::vector<std::string> LastTotals(const ListProgress& p) {
  std::vector<std::string> totals;
  // The size is compared before subtracting, because size_t would wrap around for a short list.
  // With 13 games the start is index 3.
  const size_t from = p.games.size() > kLastGames ? p.games.size() - kLastGames : 0;
  for (size_t i = from; i < p.games.size(); ++i) {
    totals.push_back(std::to_string(p.games[i].points));
    // For example, 120 points in a game stopped after 3 rounds read 120(3 rounds).
    if (p.games[i].rounds < kGameRounds)
      totals.back() += "(" + std::to_string(p.games[i].rounds) + " rounds)";
  }
  return totals;
}

// One figure of a list's counts, as a row of its table.
void AppendCountRow(std::string& out, std::string_view label, std::string_view name, int value) {
  // Label and name go in unescaped, so they must be fixed text, as in ProgressSection.
  Append(out, {"<tr><th>", label, "</th><td data-figure=\"", name, "\">", value, "</td></tr>\n"});
}

}  // namespace

std::string HtmlEscaped(const std::string& text) {
  std::string out;
  AppendEscaped(out, text);
  return out;
}

// The words argument must be the choice made for the same asked: outside the classic case the key
// and the game file come from it, and asked only supplies the name to show.
std::optional<LearningList> LearningListOf(const std::optional<std::string>& asked,
                                           const ChosenWordList& words, const GameFolders& folders,
                                           std::string& problem) {
  LearningList list;
  try {
    // The classic list is read from its own file here instead of being taken from words.let_file,
    // and a ListFileError on the way becomes the problem text.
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
  // Anything that is not a list name is treated as a path, and only its last part is shown.
  list.name = IsListName(*asked) ? *asked : PathFromUtf8(*asked).filename().string();
  list.key = KeyOf(words.results_file);
  list.let = words.let_file;
  return list;
}

std::vector<LearningList> ListsWithRecords(const GameFolders& folders, std::string& problem) {
  std::vector<LearningList> lists;
  // With asked unset, LearningListOf takes its classic branch whatever this holds. If the classic
  // file cannot be read, problem is set and the shipped lists are still gone through.
  const ChosenWordList classic;
  if (std::optional<LearningList> l = LearningListOf(std::nullopt, classic, folders, problem))
    lists.push_back(*l);
  // What goes wrong with the catalogue ends in this local string and is not passed on to the
  // caller.
  std::string no_catalogue;
  const std::string shipped = ShippedListsText(folders, no_catalogue);
  for (size_t at = 0; at < shipped.size();) {
    const size_t end = shipped.find('\n', at);
    const std::string name = shipped.substr(at, shipped.find(' ', at) - at);
    // Moves on before the checks below, so that continue reaches the next line and not the same
    // one again. A last line without a line break ends the loop.
    at = end == std::string::npos ? shipped.size() : end + 1;
    // Looking for the record first avoids choosing and loading lists that have none.
    if (!IsListName(name) || !FolderHolds(folders.Own(), RecordFileNameFor(ResultsFileForList(name))))
      continue;
    const ChosenWordList chosen = ChooseWordList(name, folders);
    if (chosen.refused) continue;
    if (std::optional<LearningList> l = LearningListOf(name, chosen, folders, problem)) lists.push_back(*l);
  }
  return lists;
}

// A name that was asked for wins even if the record has no round of that player. "-" appears only
// when nothing was asked and the record is empty.
std::string ReportPlayer(const std::optional<std::string>& asked, const std::vector<RecordedRound>& rounds) {
  if (asked) return *asked;
  return rounds.empty() ? std::string("-") : rounds.back().Player;
}

// This is plain text, so names and words go in as they are, without the escaping ProgressSection
// needs.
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
  std::string html = "<section class=\"progress-list\">\n<h2>";
  AppendEscaped(html, r.list.name);
  html += " · ";
  AppendEscaped(html, r.player);
  html += "</h2>\n<table class=\"progress-counts\">\n";
  AppendCountRow(html, "Слов в списке · words", "words", static_cast<int>(p.words.size()));
  AppendCountRow(html, "Встречено · seen", "seen", p.seen);
  AppendCountRow(html, "Найдено хоть раз · found at least once", "found", p.found_once);
  AppendCountRow(html, "Выучено · mastered", "mastered", p.mastered);
  AppendCountRow(html, "Пора повторить · due", "due", p.due);
  html += "</table>\n<h3>Итоги игр · Totals of the games</h3>\n";
  AppendTotalsChart(html, p.games);
  html += "<p>Последние игры · last games:<span data-figure=\"totals\">";
  const std::vector<std::string> totals = LastTotals(p);
  if (totals.empty()) html += " —";
  for (const std::string& t : totals) Append(html, {" ", t});
  html += "</span></p>\n<h3>Слова по ящикам · Words in each box</h3>\n";
  AppendBoxesChart(html, p);
  html +=
      "<h3>Чаще всего пропущены · Most missed</h3>\n<table class=\"progress-missed\">\n<tr><th>Слово · "
      "word</th><th>Синоним · answer</th><th>Пропущено · missed</th></tr>\n";
  const std::vector<const WordProgress*> missed = MostMissed(p, kMostMissedShown);
  if (missed.empty()) html += "<tr><td colspan=\"3\">—</td></tr>\n";
  for (const WordProgress* w : missed) {
    html += "<tr><td lang=\"de\">";
    AppendEscaped(html, w->word);
    html += "</td><td lang=\"de\">";
    AppendEscaped(html, w->answer);
    Append(html, {"</td><td>", w->missed, " / ", w->shown, "</td></tr>\n"});
  }
  html += "</table>\n";
  html +=
      "<details>\n<summary>Все слова и их ящики · Every word and its box</summary>\n"
      "<table class=\"progress-words\">\n<tr><th>Слово · word</th><th>Синоним · answer</th><th>Ящик · "
      "box</th></tr>\n";
  for (const WordProgress& w : p.words) {
    html += "<tr><td lang=\"de\">";
    AppendEscaped(html, w.word);
    html += "</td><td lang=\"de\">";
    AppendEscaped(html, w.answer);
    html += "</td><td>";
    if (w.box == 0)
      html += "—";
    else
      Append(html, {w.box});
    // Mastered takes precedence over due, and a word in box 0 is not marked due even if its flag
    // is set.
    if (w.mastered)
      html += " · выучено · mastered";
    else if (w.due && w.box != 0)
      html += " · пора · due";
    html += "</td></tr>\n";
  }
  html += "</table>\n</details>\n</section>\n";
  return html;
}

// Adds only fixed markup; names and words were already escaped in ProgressSection, and escaping
// them again here would spoil its tags.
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

// "Anna B" and "classic" give Anna_B-classic.synrec.txt.
std::string ExportFileName(const std::string& player, const std::string& list_name) {
  return FileNamePart(player) + "-" + FileNamePart(list_name) + ".synrec.txt";
}

std::string ExportText(const LearningList& list, const std::string& player,
                       const std::vector<RecordedRound>& rounds) {
  // The digest is taken over the list's whole game file. Its first 16 bytes go into the list line
  // as 32 hex digits, so exports made from different list contents can be told apart even when the
  // names agree.
  const std::array<uint8_t, 32> digest = Sha256(list.let);
  std::string text;
  Append(text, {kExportHeader, "\nlist\t", list.key, "\t", RecordField(list.name), "\t",
                Hex(std::span(digest).first(16)), "\nplayer\t", RecordField(player, true), "\n"});
  for (const RecordedRound& r : OfPlayer(rounds, player)) Append(text, {FormatRoundLine(r), "\n"});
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
  // Taken once, so that every list's due words are judged against the same moment.
  const int64_t now = NowMs();
  for (const LearningList& list : lists) {
    const std::unique_ptr<Loaded> loaded = Load(folders, list);
    // A record with a problem costs only its own list; the run fails for this reason only when no
    // list is left.
    if (!loaded->record.problem.empty()) {
      report += loaded->record.problem + "\n";
      continue;
    }
    const std::string who = ReportPlayer(player, loaded->record.rounds);
    reports.push_back({list, who, ComputeProgress(loaded->record.rounds, who, loaded->entries, now)});
    print += ProgressText(list, who, reports.back().progress);
  }
  if (reports.empty()) return 1;
  // If no player was asked for, each list may report on a different one; the page is named after
  // the first. The check above guarantees that front() exists.
  const std::filesystem::path page = folders.Own() /
                                     (FileNamePart(reports.front().player) + "-progress.html");
  // By now print holds the text of every reported list, and it stays there even if the page cannot
  // be written.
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
  // Exactly one list is exported: with no list asked for this is the classic one, where
  // RunProgress would go through all lists with records.
  const std::optional<LearningList> list = LearningListOf(asked_list, words, folders, report);
  if (!list) return 1;
  const std::unique_ptr<Loaded> loaded = Load(folders, *list);
  if (!loaded->record.problem.empty()) {
    report += loaded->record.problem + "\n";
    return 1;
  }
  // ExportText keeps only this player's rounds; for a player without rounds the file has just the
  // header, list and player lines.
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
