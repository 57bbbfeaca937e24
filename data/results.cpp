#include "data/results.h"

#include <cstring>
#include <optional>
#include <string>

#include "data/ways_out.h"
#include "pc/machine.h"

namespace syn {
namespace {

using Table = std::array<ResultEntry, kResultRows + 1>;  // rows 1 to 16

const std::string kEmptyName(kNameMax, '.');
// A record: the name's length, its kNameMax bytes, then the score, low byte first.
constexpr int kRecordNameAt = 1;
constexpr int kRecordScoreAt = kRecordNameAt + kNameMax;  // 18, and its high byte at 19

void ClearTable(Table& t) {
  for (int k = 1; k <= kResultRows; ++k) t[static_cast<size_t>(k)] = {kEmptyName, EmptyScore};
}

bool DecodeTable(std::span<const uint8_t> bytes, Table& t) {
  if (bytes.size() < static_cast<size_t>(kResultsFileBytes)) return false;
  for (int k = 1; k <= kResultRows; ++k) {
    const uint8_t* record = bytes.data() + (k - 1) * kResultRecordBytes;
    const size_t length = record[0] > kNameMax ? kNameMax : record[0];
    ResultEntry& row = t[static_cast<size_t>(k)];
    row.Name.assign(reinterpret_cast<const char*>(record + kRecordNameAt), length);
    row.Score = static_cast<int16_t>(record[kRecordScoreAt] | record[kRecordScoreAt + 1] << 8);
  }
  return true;
}

std::array<uint8_t, kResultsFileBytes> EncodeTable(const Table& t) {
  std::array<uint8_t, kResultsFileBytes> bytes{};  // unused name bytes are 0
  for (int k = 1; k <= kResultRows; ++k) {
    uint8_t* record = bytes.data() + (k - 1) * kResultRecordBytes;
    const ResultEntry& row = t[static_cast<size_t>(k)];
    const std::string name = Cut(row.Name, kNameMax);
    record[0] = static_cast<uint8_t>(name.size());
    std::memcpy(record + kRecordNameAt, name.data(), name.size());
    const auto score = static_cast<uint16_t>(row.Score);
    record[kRecordScoreAt] = static_cast<uint8_t>(score & 0xFF);
    record[kRecordScoreAt + 1] = static_cast<uint8_t>(score >> 8);
  }
  return bytes;
}

// Enters `score` under `name`; the row it fills, or 0 when it stays out.
int16_t RankInto(Table& t, const std::string& name, int16_t score) {
  int i = 1;
  while (i <= kResultRows && t[static_cast<size_t>(i)].Score >= score) ++i;
  if (i > kResultRows) return 0;
  int j = kResultRows;
  while (j > 0 && t[static_cast<size_t>(j)].Score < 0) --j;
  if (j == kResultRows) j = kResultRows - 1;
  if (j == 0) j = 1;
  for (int k = j; k >= i; --k) t[static_cast<size_t>(k + 1)] = t[static_cast<size_t>(k)];
  t[static_cast<size_t>(i)] = {Cut(name, kNameMax), score};
  return static_cast<int16_t>(i);
}

// Whether a file's first bytes are a results table, or the start of one:
// every record's length byte, where the bytes reach it, is at most 17, as
// every table the game writes has it. The names' bytes and the scores may
// be anything. Anything else found under the name (a text, whose every
// twentieth byte is a letter, most other files) is no table of the game's.
bool ReadsAsTable(std::span<const uint8_t> bytes) {
  for (size_t at = 0; at < bytes.size(); at += kResultRecordBytes)
    if (bytes[at] > kNameMax) return false;
  return true;
}

// The table to save: this run's totals ranked into the table found in the
// file under the lock. When nobody else saved since the load, that gives
// the table in memory again, byte for byte. A file that is new or too short
// to hold a table gets the table in memory; one whose bytes are no table
// gets nothing.
std::optional<std::vector<uint8_t>> TableToSave(const GameState& s, const std::vector<uint8_t>* found) {
  if (found != nullptr && !ReadsAsTable(*found)) return std::nullopt;
  Table merged = s.ResultsTable;
  if (found != nullptr && found->size() >= static_cast<size_t>(kResultsFileBytes)) {
    ClearTable(merged);
    DecodeTable(*found, merged);
    for (const ResultEntry& total : s.RankedThisRun) RankInto(merged, total.Name, total.Score);
  }
  const std::array<uint8_t, kResultsFileBytes> bytes = EncodeTable(merged);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

void ClearResults(GameState& s) {
  ClearTable(s.ResultsTable);
  s.RankedThisRun.clear();
}

bool DecodeResults(std::span<const uint8_t> bytes, GameState& s) {
  return DecodeTable(bytes, s.ResultsTable);
}

std::array<uint8_t, kResultsFileBytes> EncodeResults(const GameState& s) {
  return EncodeTable(s.ResultsTable);
}

void LoadResults(Game& g) {
  g.s.RankedThisRun.clear();
  // Read-only: a results file the player may not write still holds results.
  std::array<uint8_t, kResultsFileBytes> bytes{};
  const HostResult<size_t> got = ReadHostFileStart(g.pc.FilePathToRead(kResultsFileName), bytes);
  if (!got) return;  // the table keeps its empty rows
  if (!DecodeResults(std::span(bytes.data(), got.value()), g.s)) ErrorStop(g, "Missing data format !");
}

void RankTotal(GameState& s) {
  s.NewEntryRow = RankInto(s.ResultsTable, s.PlayerName, s.TotalScore);
  s.RankedThisRun.push_back({Cut(s.PlayerName, kNameMax), s.TotalScore});
}

void SaveResults(Game& g, const LockPatience& patience) {
  if (g.s.ResultsTable[1].Score < 0) return;
  const HostStatus saved =
      SaveHostFileStart(g.pc.FilePath(kResultsFileName), kResultsFileBytes, patience,
                        [&g](const std::vector<uint8_t>* found) { return TableToSave(g.s, found); });
  if (!saved) IoErrorStop(g, saved.error().message);
}

}  // namespace syn
