/*
 * Turns played rounds into lines of text and back, and keeps the file that holds them. Reading
 * goes from ReadRecordFile through ReadWhole to ParseRecord, which gives each line after the
 * header to ParseRoundLine; the first line out of form empties the result and fills the problem
 * text. Writing starts from lines in the form FormatRoundLine gives: AppendToRecord checks the
 * file's present text, joins the lines to it with ComposeRecord and replaces the file. Failures
 * come back as text, so callers must test the string.
 */
#include "data/learning_record.h"

#include <array>
#include <charconv>
#include <span>

#include "pc/codepage.h"
#include "host/files.h"

namespace syn {
namespace {

constexpr size_t kFieldCount = 11;
constexpr size_t kFirstRead = size_t{256} << 10;  // most records are read at the first try
constexpr int kMostLockRounds = 3;                // the lock file made, then taken

// Compares plain ranges, so the locale plays no part and bytes above 7Fh are no digits, whether
// char is signed or not.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A whole number of at most 18 digits, a sign only where `negative_ok`.
std::optional<int64_t> ParseNumber(std::string_view text, bool negative_ok) {
  const bool negative = negative_ok && !text.empty() && text[0] == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  // Eighteen digits stay below 10^18, well inside int64_t, so from_chars cannot overflow and its
  // result needs no check. A lone "-" leaves no digits and fails here.
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  for (const char c : digits)
    if (!IsDigit(c)) return std::nullopt;
  int64_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return negative ? -value : value;
}

// Days since 1970-01-01 of a civil date, and back (the proleptic Gregorian
// calendar).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day comes last in its year.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 0 for
  // March, 31 for April, 61 for May.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years, 146097 days. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe
  // 135080; 584388 + 135080 - 719468 gives day 0.
  return era * 146097 + doe - 719468;
}

std::array<int64_t, 3> CivilFromDays(int64_t z) {
  z += 719468;
  // Division truncates toward zero, so a negative z is lowered first to get the floor; doe then
  // stays within 0 to 146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days passed so far, or the last day of a leap year would count as the next
  // year: doe 1460 gives (1460 - 1) / 365 = 3, not 4.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// Two TABs in a row give an empty field, and an empty line gives one empty field, so the count is
// the number of TABs plus one. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// The text's lines: each without its LF and a CR before it; a last line
// without LF counts as a line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // After a last line without LF this is one past the size, which ends the loop as well.
    start = end + 1;
  }
  return lines;
}

std::string NumberText(int64_t n) { return std::to_string(n); }

// The record's file as it is now: its bytes, nothing when there is none, or
// why it cannot be read.
struct FoundFile {
  std::optional<std::string> text;
  std::string problem;
};

// The large buffer is used only when the small one was filled. A read shorter than its buffer is
// taken to have reached the end of the file, so the + 1 lets a file of exactly kRecordReadLimit
// bytes pass.
FoundFile ReadWhole(const std::filesystem::path& path, const std::string& name) {
  for (const size_t limit : {kFirstRead, kRecordReadLimit + 1}) {
    std::vector<uint8_t> bytes(limit);
    const HostResult<size_t> got = ReadHostFileStart(path, bytes);
    if (!got) {
      // Both members stay empty for a missing file, which the callers take as a record with no
      // rounds yet, not as a failure.
      if (IsMissingFile(got.error())) return {};
      return {std::nullopt, name + ": " + got.error().message};
    }
    if (got.value() < limit) return {std::string(bytes.begin(), bytes.begin() + got.value()), {}};
  }
  return {std::nullopt, name + ": larger than " + std::to_string(kRecordReadLimit >> 20) + " MiB"};
}

}  // namespace

std::string_view ModeName(PlayMode mode) {
  switch (mode) {
    case PlayMode::kPractice: return "practice";
    case PlayMode::kMistakes: return "mistakes";
    case PlayMode::kClassic: break;
  }
  return "classic";
}

std::string RecordFileNameFor(const std::string& results_file_name) {
  const std::string& n = results_file_name;
  // Nine is the length of "STAT_" and ".dat" together, so at least one character must stand
  // between them. "STAT_B1.dat" gives "LEARN_B1.txt".
  if (n.size() <= 9 || !SameIgnoringAsciiCase(n.substr(0, 5), "STAT_") ||
      !SameIgnoringAsciiCase(n.substr(n.size() - 4), ".dat"))
    return {};
  return "LEARN_" + n.substr(5, n.size() - 9) + ".txt";
}

std::string RecordLockNameFor(const std::string& record_name) { return record_name + ".lock"; }

std::string UtcStamp(int64_t ms) {
  // Rounds down for times before 1970 too: -1 ms becomes second -1, day -1 and 86399 seconds into
  // it, which is 1969-12-31T23:59:59Z.
  const int64_t seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
  const int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  const int64_t in_day = seconds - days * 86400;
  const auto [y, m, d] = CivilFromDays(days);
  auto two = [](int64_t n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
  };
  std::string year = std::to_string(y);
  if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
  return year + "-" + two(m) + "-" + two(d) + "T" + two(in_day / 3600) + ":" + two(in_day / 60 % 60) + ":" +
         two(in_day % 60) + "Z";
}

std::optional<int64_t> ParseUtcStamp(std::string_view s) {
  constexpr std::string_view kForm = "dddd-dd-ddTdd:dd:ddZ";
  if (s.size() != kForm.size()) return std::nullopt;
  for (size_t i = 0; i < s.size(); ++i)
    if (kForm[i] == 'd' ? !IsDigit(s[i]) : s[i] != kForm[i]) return std::nullopt;
  // The form check above has made sure that these places hold digits only, so ParseNumber has a
  // value to dereference.
  auto n = [&s](size_t at, size_t len) { return *ParseNumber(s.substr(at, len), false); };
  const int64_t y = n(0, 4), mo = n(5, 2), d = n(8, 2), h = n(11, 2), mi = n(14, 2), se = n(17, 2);
  // The day has no upper limit here: one past the month's end runs over into a later month and
  // comes back as another number below.
  if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || se > 59) return std::nullopt;
  const int64_t days = DaysFromCivil(y, mo, d);
  if (CivilFromDays(days)[2] != d) return std::nullopt;  // 31 April and the like
  return ((days * 24 + h) * 60 + mi) * 60000 + se * 1000;
}

std::string RecordField(std::string_view text, bool never_empty) {
  std::string field = EncodeUtf8(DecodeUtf8(text));
  // Replacing single bytes is sound after the encoding, since the bytes of a longer UTF-8
  // character are all 80h or above.
  for (char& c : field)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  // ParseRoundLine refuses an empty player, so one such field would make the whole record
  // unreadable.
  if (field.empty() && never_empty) field = "-";
  return field;
}

// The order of the fields must stay that of f[0] to f[10] in ParseRoundLine.
std::string FormatRoundLine(const RecordedRound& r) {
  std::string line;
  for (const std::string* field : {&r.Time, &r.Player, &r.GameStart, &r.Mode}) line += *field + '\t';
  line += NumberText(r.Entry) + '\t' + r.Word + '\t' + r.Answer + '\t';
  line += std::string(r.Found ? "found" : "missed") + '\t' + NumberText(r.Wrong) + '\t' + NumberText(r.Ms) +
          '\t' + NumberText(r.Points);
  return line;
}

std::optional<RecordedRound> ParseRoundLine(std::string_view line, std::string& why) {
  const std::vector<std::string_view> f = SplitTabs(line);
  if (f.size() != kFieldCount) {
    why = std::to_string(f.size()) + " fields, not 11";
    return std::nullopt;
  }
  // Runs over the whole line before any field is copied or quoted in a message; the position given
  // counts bytes of the line from 1.
  if (const std::optional<size_t> bad = FindInvalidUtf8(line)) {
    why = "not UTF-8 at byte " + std::to_string(*bad + 1);
    return std::nullopt;
  }
  RecordedRound r;
  if (!ParseUtcStamp(f[0]) || !ParseUtcStamp(f[2])) {
    why = "a time not of the form YYYY-MM-DDTHH:MM:SSZ";
    return std::nullopt;
  }
  r.Time = f[0];
  r.GameStart = f[2];
  r.Player = f[1];
  if (r.Player.empty()) {
    why = "no player";
    return std::nullopt;
  }
  r.Mode = f[3];
  // These must stay the names ModeName gives, or rounds the game has written are refused when
  // read.
  if (r.Mode != "classic" && r.Mode != "practice" && r.Mode != "mistakes") {
    why = "no mode of the game: " + QuotedForReport(f[3]);
    return std::nullopt;
  }
  const std::optional<int64_t> entry = ParseNumber(f[4], false);
  if (!entry || *entry < 1 || *entry > kMaxEntries) {
    why = "no entry number: " + QuotedForReport(f[4]);
    return std::nullopt;
  }
  r.Entry = static_cast<int32_t>(*entry);
  r.Word = f[5];
  r.Answer = f[6];
  if (f[7] != "found" && f[7] != "missed") {
    why = "neither found nor missed: " + QuotedForReport(f[7]);
    return std::nullopt;
  }
  r.Found = f[7] == "found";
  // Only the points may be negative.
  const std::optional<int64_t> wrong = ParseNumber(f[8], false), ms = ParseNumber(f[9], false),
                               points = ParseNumber(f[10], true);
  if (!wrong || !ms || !points) {
    why = "a count that is no whole number";
    return std::nullopt;
  }
  r.Wrong = *wrong;
  r.Ms = *ms;
  r.Points = *points;
  return r;
}

RecordRead ParseRecord(std::string_view text, const std::string& name) {
  RecordRead read;
  const std::vector<std::string_view> lines = SplitLines(text);
  // An empty file fails here and is refused, unlike a missing one, which never reaches this
  // function.
  if (lines.empty() || lines[0] != kRecordHeader) {
    const std::string_view first = lines.empty() ? std::string_view() : lines[0];
    if (first.starts_with(kRecordHeaderStart)) {
      const std::optional<int64_t> version = ParseNumber(first.substr(kRecordHeaderStart.size()), false);
      // "synonyms learning record 2" gets the message about a newer version; a 0 or a text that is
      // no number falls through to the general one.
      if (version && *version > 1) {
        read.problem = name + ":1: a record of version " + std::to_string(*version) +
                       ", newer than this game reads (1); it is left as it is";
        return read;
      }
    }
    read.problem = name + ":1: no learning record (the first line is not \"" + std::string(kRecordHeader) +
                   "\")";
    return read;
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string why;
    std::optional<RecordedRound> round = ParseRoundLine(lines[i], why);
    if (!round) {
      // Drops the rounds already read, so that no caller works with part of a record. An empty
      // line among the rounds also ends here, as it has one field.
      read.rounds.clear();
      read.problem = name;
      read.problem += ":" + std::to_string(i + 1) + ": ";
      read.problem += why;
      return read;
    }
    read.rounds.push_back(std::move(*round));
  }
  return read;
}

std::string ComposeRecord(std::string_view existing, std::string_view lines) {
  std::string body;
  if (!existing.empty()) {
    const size_t first_end = existing.find('\n');
    if (first_end != std::string_view::npos) body = existing.substr(first_end + 1);
    if (!body.empty() && body.back() != '\n') body += '\n';  // a last line without its LF
  }
  body += lines;
  // The header has 26 bytes and its LF one, which leaves 4194277 bytes for the rounds.
  const size_t room = kRecordMostBytes - kRecordHeader.size() - 1;
  size_t cut = 0;
  // Only the offset moves, one whole line at a time. With room for 10 bytes and lines of 6, 6 and
  // 4, the first goes and the other two stay. The new lines stand last and so go last.
  while (body.size() - cut > room) {
    const size_t end = body.find('\n', cut);
    if (end == std::string::npos) break;
    cut = end + 1;
  }
  return std::string(kRecordHeader) + "\n" + body.substr(cut);
}

RecordRead ReadRecordFile(const std::filesystem::path& path, const std::string& name) {
  const FoundFile found = ReadWhole(path, name);
  if (!found.problem.empty()) return {{}, found.problem};
  if (!found.text) return {};
  return ParseRecord(*found.text, name);
}

std::string AppendToRecord(const std::filesystem::path& path, const std::filesystem::path& lock_path,
                           const std::string& name, std::string_view lines, const LockPatience& patience) {
  std::string problem;
  bool done = false;
  // Everything between the read and the replace happens under the lock. The
  // lock file is made the first time without it; the save then starts again.
  const ComposeTable under_lock =
      [&](const std::vector<uint8_t>* found) -> std::optional<std::vector<uint8_t>> {
    if (found == nullptr) return std::vector<uint8_t>();
    // Set before the outcome is known: once the lock was held, a failed read or replace is
    // reported through `problem` and not tried again.
    done = true;
    const FoundFile file = ReadWhole(path, name);
    // The replace stands in the last condition of this chain, so it is reached only when the file
    // was read and parsed without a problem.
    if (!file.problem.empty()) {
      problem = file.problem;
    } else if (const RecordRead read = file.text ? ParseRecord(*file.text, name) : RecordRead{};
               !read.problem.empty()) {
      problem = read.problem;
    } else if (const HostStatus replaced = ReplaceFile(path, ComposeRecord(file.text.value_or(""), lines));
               !replaced) {
      problem = name + ": " + replaced.error().message;
    }
    // The lock file holds no bytes of its own, whatever became of the record.
    return std::vector<uint8_t>();
  };
  // A first save takes two rounds, one that makes the lock file and one that writes the record;
  // later saves need one.
  for (int round = 0; round < kMostLockRounds && !done; ++round) {
    const HostStatus locked = SaveHostFileStart(lock_path, 0, patience, under_lock);
    if (!locked) return problem.empty() ? name + ": " + locked.error().message : problem;
  }
  return done ? problem : name + ": its lock file keeps vanishing";
}

}  // namespace syn
