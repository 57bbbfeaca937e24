// The learning record LEARN_<KEY>.txt: every round a learner played of one
// list, one line a round, beside the list's results table. A versioned UTF-8
// text (docs/RECORD.md): a header line, then eleven fields a line separated
// by TABs. A file out of form is refused whole and never written over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/results_file.h"
#include "state/state.h"

namespace syn {

inline constexpr std::string_view kRecordHeader = "synonyms learning record 1";
inline constexpr std::string_view kRecordHeaderStart = "synonyms learning record ";
// A record keeps at most this many bytes: past it the oldest lines go at the
// next save. A file larger than kRecordReadLimit is refused.
inline constexpr size_t kRecordMostBytes = size_t{4} << 20;
inline constexpr size_t kRecordReadLimit = size_t{8} << 20;

// The modes' names in the record.
std::string_view ModeName(PlayMode mode);

// "LEARN_<KEY>.txt" for the results file "STAT_<KEY>.dat" (either in any
// case); empty for a name of another form.
std::string RecordFileNameFor(const std::string& results_file_name);
// The lock every copy of the game takes while it saves `record_name`.
std::string RecordLockNameFor(const std::string& record_name);

// "YYYY-MM-DDTHH:MM:SSZ" of milliseconds since 1970-01-01 UTC.
std::string UtcStamp(int64_t ms);
// The other way; nullopt when `stamp` is not of that form or names no day.
std::optional<int64_t> ParseUtcStamp(std::string_view stamp);

// One round's line, without its LF. Fields are written as they are: the
// caller gives no TAB, CR or LF in them (RecordField makes sure).
std::string FormatRoundLine(const RecordedRound& round);
// `text` fit for a field: TAB, CR and LF as blanks, ill-formed UTF-8 as
// U+FFFD; an empty text as "-" when `never_empty`.
std::string RecordField(std::string_view text, bool never_empty = false);

struct RecordRead {
  std::vector<RecordedRound> rounds;
  std::string problem;  // "LEARN_B1.txt:7: ...": the file is refused whole
};

// Reads a record's text; `name` is the file's name for the messages.
RecordRead ParseRecord(std::string_view text, const std::string& name);
// One round line (without its line end); nullopt with `why` when out of form.
std::optional<RecordedRound> ParseRoundLine(std::string_view line, std::string& why);

// The record to write: the header, the rounds of `existing` (a record's
// text, already read as well-formed; empty for a new file) and `lines`
// (whole lines, each ending in LF), the oldest rounds left out while the
// whole is over kRecordMostBytes.
std::string ComposeRecord(std::string_view existing, std::string_view lines);

// Reads the record at `path`: no rounds and no problem when there is no file.
RecordRead ReadRecordFile(const std::filesystem::path& path, const std::string& name);

// Adds `lines` to the record at `path`, under the lock `lock_path` that every
// copy of the game takes for it: the record read again under the lock, the
// lines added, and the file replaced whole (ReplaceFile), so that a kill
// leaves the old record or the new one and copies saving at once keep every
// line. Empty when saved; otherwise why not, the file as it was.
std::string AppendToRecord(const std::filesystem::path& path, const std::filesystem::path& lock_path,
                           const std::string& name, std::string_view lines,
                           const LockPatience& patience = {});

}  // namespace syn
