// The game's whole state in one record. Fields carry the names the game's
// design uses for them; the comments say who sets them. Strings are byte
// strings: Russian texts in code page 866, German letters at their code page
// 437 positions, compared byte for byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/screen_texts.h"
#include "pc/memory.h"

namespace syn {

class Machine;

// Strings are length-prefixed with a fixed maximum; assigning through Cut
// keeps them within it.
constexpr int kWordMax = 15;     // Word, Synonym
constexpr int kMeaningMax = 25;  // Meaning
constexpr int kNameMax = 17;     // PlayerName, results names
constexpr int kTextMax = 40;     // screen texts
inline std::string Cut(const std::string& s, size_t max) { return s.substr(0, max); }  // the first max bytes

constexpr int kMaxEntries = 60;
constexpr int kResultRows = 16;
// The round clock: twenty steps, then the round is lost on time; a step is due
// when more than TimeBudget / kStepsPerBudget hundredths have passed since the
// last one, and every accepted letter takes one at once.
constexpr int kClockSteps = 20;
constexpr int kStepsPerBudget = 12;
constexpr int16_t EmptyScore = -1;  // NOLINT(readability-identifier-naming): the game's name for it

struct WordEntry {
  std::string Word;
  std::string Synonym;
  std::string Meaning;
};

struct ResultEntry {
  std::string Name;  // at most 17 characters
  int16_t Score = EmptyScore;
};

// A picture's compressed body as read from its file (offset 2,048 on).
struct PackedPicture {
  std::vector<uint8_t> Body;
  uint16_t ByteCount = 0;
};

struct GameState {
  // Word list (data/word_list).
  std::array<WordEntry, kMaxEntries + 1> WordList{};  // slot 0 never used
  int16_t WordCount = 0;
  int32_t BaseTime = 200;
  std::array<int32_t, 5> LevelTimes{};

  // Results table (data/results).
  std::array<ResultEntry, kResultRows + 1> ResultsTable{};  // rows 1 to 16
  int16_t NewEntryRow = 0;
  // Every total RankTotal has ranked since the table was loaded, in order:
  // the save ranks them again into the table as it finds it in the file, so
  // that another copy's results saved meanwhile are kept.
  std::vector<ResultEntry> RankedThisRun;

  // Pictures (display/pictures).
  PackedPicture StartTitlePicture, HelpPicture, BoardPicture, SpritePicture, TitlePicture;

  // Glyph vector as found at start-up, and where the two tables lie.
  FarPtr SavedGlyphVector;
  FarPtr CyrillicGlyphsAt, UmlautGlyphsAt;

  // Fixed screen texts, filled once by InitScreenTexts.
  ScreenTexts Texts;

  // Shared game state.
  bool InstructionsShown = false;
  bool SoundOn = true;
  int16_t TotalScore = 0;
  int16_t RoundNumber = 0;
  std::string PlayerName;
  int32_t TimeBudget = 0, BudgetCut = 0, BudgetBoost = 0;
  int16_t TableMode = 0;

  // Word choice.
  std::array<std::string, kMaxEntries + 1> WorkingSynonyms{};
  std::array<uint8_t, kMaxEntries + 1> UsedWords{};  // positions 1 to 60
  int16_t UsedCount = 0;
  int16_t WordIndex = 0;
  std::string CurrentAnswer;

  // The round.
  int16_t FoundCount = 0;
  double FoundBarEnd = 0;
  double ClockHead = 15;
  double StepsLeft = kClockSteps;
  int16_t EchoX = 20, EchoY = 15;
  int16_t AnswerLength = 0;
  int16_t LetterCount = 0;
  int16_t RoundScore = 0;
  int32_t StepStart = 0;
  int16_t PassCount = 0;
  int16_t FoundBarStep = 0;
  bool LetterAccepted = false;
  std::vector<uint8_t> TotalStrip;  // empty when not held
};

// What every game operation works on: the machine it runs on and its state.
struct Game {
  Machine& pc;
  GameState s;
  explicit Game(Machine& machine) : pc(machine) {}
};

}  // namespace syn
