// The results table and its file STAT_SYN.dat: 16 records of 20 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "host/results_file.h"
#include "state/state.h"

namespace syn {

constexpr int kResultRecordBytes = 20;
constexpr int kResultsFileBytes = kResultRows * kResultRecordBytes;  // 320

// Every row of ResultsTable empty (its name dots, EmptyScore), and no total
// ranked this run yet.
void ClearResults(GameState& s);
// Reads the file's first 320 bytes into ResultsTable; a missing file leaves
// it as it is, a short one ends the program with its message.
void LoadResults(Game& g);
// Decodes the first 320 bytes of a results file; false when fewer.
bool DecodeResults(std::span<const uint8_t> bytes, GameState& s);
std::array<uint8_t, kResultsFileBytes> EncodeResults(const GameState& s);
// Ranks TotalScore under PlayerName, sets NewEntryRow, and notes the total
// in RankedThisRun.
void RankTotal(GameState& s);
// Writes the table when row 1 is in use: in place into the file, with this
// run's totals ranked into the table the file holds by then (another copy
// of the game may have saved meanwhile). A file whose start is no results
// table is never written over. On failure ends the program with the
// input/output error report, the file as it was. `patience`: how long
// it waits for another copy's lock (tests make it short).
void SaveResults(Game& g, const LockPatience& patience = {});

}  // namespace syn
