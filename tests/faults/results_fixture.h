// Results files for the fault tests: records built byte by byte, with name
// padding and bytes after the table that a save must not lose.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace syn::test {

// What the fault tests put after a results table: a save must keep it.
inline const std::string kAfterTable = "bytes after the table";

// 20-byte records: name length, 17 name bytes (padded with `pad`), score
// little-endian; rows not given are empty (-1, 17 dots).
inline std::vector<uint8_t> ResultsFile(const std::vector<std::pair<std::string, int16_t>>& rows,
                                        const std::string& after_table = "", uint8_t pad = 0xEE) {
  std::vector<uint8_t> bytes;
  for (size_t k = 0; k < 16; ++k) {
    const auto [name, score] = k < rows.size() ? rows[k]
                                               : std::pair<std::string, int16_t>{std::string(17, '.'), -1};
    bytes.push_back(static_cast<uint8_t>(name.size()));
    for (size_t i = 0; i < 17; ++i) bytes.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : pad);
    const auto u = static_cast<uint16_t>(score);
    bytes.push_back(static_cast<uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<uint8_t>(u >> 8));
  }
  bytes.insert(bytes.end(), after_table.begin(), after_table.end());
  return bytes;
}

struct Row {
  std::string name;
  int16_t score = -1;
  bool operator==(const Row&) const = default;
};

// The 16 rows a results file holds (names cut to 17 as the game reads them).
inline std::vector<Row> ResultRows(const std::vector<uint8_t>& bytes) {
  std::vector<Row> rows;
  for (size_t k = 0; k < 16 && (k + 1) * 20 <= bytes.size(); ++k) {
    const uint8_t* r = bytes.data() + k * 20;
    const size_t length = r[0] > 17 ? 17 : r[0];
    rows.push_back({std::string(reinterpret_cast<const char*>(r + 1), length),
                    static_cast<int16_t>(r[18] | r[19] << 8)});
  }
  return rows;
}

}  // namespace syn::test
