#include "frontends/web/results_merge.h"

#include <algorithm>
#include <memory>

#include "data/results.h"

namespace syn {
namespace {

// The rows in use of a table that decodes, else nothing.
std::vector<ResultEntry> RowsInUse(const std::vector<uint8_t>& bytes, GameState& scratch) {
  std::vector<ResultEntry> rows;
  ClearResults(scratch);
  if (!DecodeResults(bytes, scratch)) return rows;
  for (int k = 1; k <= kResultRows; ++k)
    if (scratch.ResultsTable[static_cast<size_t>(k)].Score >= 0)
      rows.push_back(scratch.ResultsTable[static_cast<size_t>(k)]);
  return rows;
}

bool SameRow(const ResultEntry& a, const ResultEntry& b) { return a.Name == b.Name && a.Score == b.Score; }

}  // namespace

std::vector<uint8_t> MergeResults(const std::vector<uint8_t>& loaded, const std::vector<uint8_t>& saved,
                                  const std::vector<uint8_t>& stored) {
  auto state = std::make_unique<GameState>();
  GameState& s = *state;
  std::vector<ResultEntry> earlier = RowsInUse(loaded, s);
  // This run's totals: the rows of the saved table the loaded one lacks, each
  // loaded row matching one saved row (two equal totals may both be there).
  std::vector<ResultEntry> this_run;
  for (const ResultEntry& row : RowsInUse(saved, s)) {
    const auto same =
        std::find_if(earlier.begin(), earlier.end(), [&](const ResultEntry& e) { return SameRow(e, row); });
    if (same != earlier.end())
      earlier.erase(same);
    else
      this_run.push_back(row);
  }
  ClearResults(s);
  if (!DecodeResults(stored, s)) return saved;
  for (const ResultEntry& total : this_run) {
    s.PlayerName = total.Name;
    s.TotalScore = total.Score;
    RankTotal(s);
  }
  const auto table = EncodeResults(s);
  std::vector<uint8_t> bytes(table.begin(), table.end());
  bytes.insert(bytes.end(), stored.begin() + kResultsFileBytes, stored.end());  // kept as they are
  return bytes;
}

bool ResultsTableReadable(const std::vector<uint8_t>& bytes) {
  auto state = std::make_unique<GameState>();
  return DecodeResults(bytes, *state);
}

}  // namespace syn
