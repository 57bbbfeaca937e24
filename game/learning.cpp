/*
 * Keeps the learning record in step with play: the record is read into memory, each finished round
 * is appended to the file and then to memory, and practice rounds take their words from a plan
 * computed from it. OpenRecord comes first, as it sets the file name and the Recording flag that
 * EndRecordedRound relies on. A failed read or append clears that flag, and play goes on
 * unrecorded.
 */
#include "game/learning.h"

#include "data/learning_progress.h"
#include "data/learning_record.h"
#include "data/ways_out.h"
#include "game/round.h"
#include "pc/codepage.h"
#include "host/game_folders.h"
#include "host/files.h"
#include "pc/machine.h"

namespace syn {
namespace {

std::filesystem::path RecordPath(const Game& g) {
  return FindDataFile(g.pc.FilePath(kResultsFileName).parent_path(), g.s.RecordFileName);
}

std::filesystem::path LockPath(const Game& g) {
  return g.pc.FilePath(kResultsFileName).parent_path() / RecordLockNameFor(g.s.RecordFileName);
}

void StopRecording(GameState& s, const std::string& problem) {
  s.Recording = false;
  // An earlier problem is kept, so the message tells of the first failure.
  if (s.RecordProblem.empty()) s.RecordProblem = problem + " (the rounds are not recorded)";
}

std::string PlayerUtf8(const GameState& s) { return RecordField(Cp866ToUtf8(s.PlayerName), true); }

}  // namespace

int64_t WallClockNow(const Game& g) { return g.s.WallClockMs ? g.s.WallClockMs() : 0; }

void OpenRecord(Game& g) {
  GameState& s = g.s;
  s.Recording = false;
  s.Record.clear();
  if (!s.WallClockMs) return;
  s.RecordFileName = RecordFileNameFor(g.pc.FilePath(kResultsFileName).filename().string());
  if (s.RecordFileName.empty()) return;
  RecordRead read = ReadRecordFile(RecordPath(g), s.RecordFileName);
  if (!read.problem.empty()) {
    StopRecording(s, read.problem);
    return;
  }
  s.Record = std::move(read.rounds);
  s.Recording = true;
}

void BeginRecordedRound(Game& g) {
  GameState& s = g.s;
  s.RoundStartMs = WallClockNow(g);
  s.TypedCount = 0;
  if (s.RoundNumber == 1) {
    s.GameStartStamp = UtcStamp(s.RoundStartMs);
    s.GameRounds.clear();
  }
}

void EndRecordedRound(Game& g, int64_t guess_end_ms) {
  GameState& s = g.s;
  const WordEntry& entry = s.WordList[static_cast<size_t>(s.WordIndex)];
  RecordedRound r;
  r.Time = UtcStamp(guess_end_ms);
  r.Player = PlayerUtf8(s);
  r.GameStart = s.GameStartStamp;
  r.Mode = ModeName(s.Mode);
  r.Entry = s.WordIndex;
  r.Word = RecordField(GermanToUtf8(entry.Word));
  r.Answer = RecordField(GermanToUtf8(entry.Synonym));
  // The first letter is given, so with LetterCount 6 the answer is found at FoundCount 5; with
  // TypedCount 9, Wrong is then 4.
  r.Found = s.FoundCount >= s.LetterCount - 1;
  r.Wrong = std::max(0, s.TypedCount - s.FoundCount);
  // A clock set back during the round would give a negative time, which counts as 0.
  r.Ms = std::max<int64_t>(0, guess_end_ms - s.RoundStartMs);
  r.Points = s.RoundScore;
  // Kept even when nothing is recorded, and copied because r is moved into Record below.
  s.GameRounds.push_back(r);
  if (!s.Recording) return;
  const std::string problem =
      AppendToRecord(RecordPath(g), LockPath(g), s.RecordFileName, FormatRoundLine(r) + "\n");
  if (!problem.empty()) {
    StopRecording(s, problem);
    return;
  }
  s.Record.push_back(std::move(r));
}

void ChoosePracticeWord(Game& g) {
  GameState& s = g.s;
  Console& con = g.pc.console;
  if (s.WordCount < 1) ErrorStop(g, "Missing data format !");  // as the classic draw stops
  if (s.RoundNumber == 1 || s.GamePlan.empty()) {
    // Fewer entries than rounds: the plan starts again, the entries unmarked.
    if (s.RoundNumber != 1) RenewWorkingSynonyms(s);
    const ListProgress progress = ComputeProgress(s.Record, Cp866ToUtf8(s.PlayerName), s, WallClockNow(g));
    con.Randomize();
    s.GamePlan = PlanGame(progress, s.Mode, [&con](int n) { return con.Random(n); });
  }
  s.RoundScore = 0;
  s.WordIndex = s.GamePlan.front();
  s.GamePlan.erase(s.GamePlan.begin());
  // Taken from the working copy, where the guess loop overwrites found letters with '%'; hence the
  // renewal before a second plan in the same game.
  s.CurrentAnswer = s.WorkingSynonyms[static_cast<size_t>(s.WordIndex)];
}

}  // namespace syn
