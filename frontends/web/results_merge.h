// The results table when several tabs play at once. Each tab's game saves
// into its own copy of the results file, ranking its totals into the table
// that copy held when the tab started; the page then stores that file for
// every tab of the browser. Storing it as it is would drop the totals another
// tab stored meanwhile, so the page stores instead the table stored by now
// with this run's totals ranked into it, as the desktop save does under its
// lock with the file it finds.
#pragma once

#include <cstdint>
#include <vector>

namespace syn {

// `loaded` is the table the game started from, `saved` the one it wrote
// (the totals in it that `loaded` lacks are this run's), `stored` the table
// stored by now. Returns `stored` with this run's totals ranked into it, or
// `saved` itself when `stored` holds no table.
// With `loaded` and `stored` the same table, gives the union of the two:
// the rows of `saved` that table lacks ranked into it.
std::vector<uint8_t> MergeResults(const std::vector<uint8_t>& loaded, const std::vector<uint8_t>& saved,
                                  const std::vector<uint8_t>& stored);

// True when the game reads `bytes` as a results table (a shorter file ends
// it with its message): the page restores no other.
bool ResultsTableReadable(const std::vector<uint8_t>& bytes);

}  // namespace syn
