// The scores column of a results table, as the results tests compare it.
#pragma once

#include <cstdint>
#include <vector>

#include "data/results.h"

namespace syn::test {

// The 16 scores of a table.
inline std::vector<int16_t> Scores(const GameState& s) {
  std::vector<int16_t> v;
  for (int k = 1; k <= kResultRows; ++k) v.push_back(s.ResultsTable[static_cast<size_t>(k)].Score);
  return v;
}

// These scores, then empty rows (-1) down to the table's end.
inline std::vector<int16_t> Padded(std::vector<int16_t> v) {
  v.resize(kResultRows, -1);
  return v;
}

}  // namespace syn::test
