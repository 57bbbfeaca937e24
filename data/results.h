// The results table and its file STAT_SYN.dat: 16 records of 20 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "state/state.h"

namespace syn {

constexpr int kResultRecordBytes = 20;
constexpr int kResultsFileBytes = kResultRows * kResultRecordBytes;  // 320

void ClearResults(GameState& s);
// Reads the file into ResultsTable; a missing file leaves it as it is, a
// short one ends the program with its message.
void LoadResults(Game& g);
// Decodes the first 320 bytes of a results file; false when fewer.
bool DecodeResults(std::span<const uint8_t> bytes, GameState& s);
std::array<uint8_t, kResultsFileBytes> EncodeResults(const GameState& s);
void RankTotal(GameState& s);
// Writes the table when row 1 is in use (safely: temporary file, flush,
// rename). On failure ends the program with the input/output error report.
void SaveResults(Game& g);

}  // namespace syn
