/*
 * Turns the state of a round into text, built afresh on each call and changing nothing in the
 * game. DescribeRound checks the stage and the word index first, because the list lookups depend
 * on both. FoundLetters masks the answer in the game's own one-byte text and converts to UTF-8
 * last, so a hidden letter gives one mark.
 */
#include "frontends/web/round_words.h"

#include <algorithm>
#include <cmath>

#include "pc/codepage.h"

namespace syn {
namespace {

const char* StageName(RoundStage stage) {
  switch (stage) {
    case RoundStage::kNone: break;
    case RoundStage::kBoard: return "board";
    case RoundStage::kGuessing: return "guessing";
    case RoundStage::kAnswered: return "answered";
  }
  return "";
}

// The answer as its circles stand: a letter is found once its place in the
// working copy is marked, a blank counts as found from the start.
std::string FoundLetters(const GameState& s) {
  const std::string& answer = s.CurrentAnswer;
  const std::string& slot = s.WorkingSynonyms[static_cast<size_t>(s.WordIndex)];
  std::string shown;
  for (size_t i = 0; i < answer.size(); ++i) {
    // The size check covers a working copy shorter than the answer. Answer "ab c" with slot "a% c"
    // gives "ab _".
    const bool found = i == 0 || answer[i] == ' ' || (i < slot.size() && slot[i] == '%');
    shown += found ? answer[i] : '_';
  }
  return GermanToUtf8(shown);
}

}  // namespace

std::string DescribeRound(const GameState& s) {
  const bool shown = s.Stage == RoundStage::kGuessing || s.Stage == RoundStage::kAnswered;
  const bool in_list = s.WordIndex >= 1 && s.WordIndex <= kMaxEntries;
  std::string text = std::string(StageName(s.Stage)) + '\n';
  if (!shown || !in_list) return text + "\n\n\n\n\n";
  const WordEntry& entry = s.WordList[static_cast<size_t>(s.WordIndex)];
  text += GermanToUtf8(entry.Word) + '\n';
  text += FoundLetters(s) + '\n';
  text += std::to_string(static_cast<int>(std::lround(std::max(s.StepsLeft, 0.0)))) + '\n';
  if (s.Stage == RoundStage::kAnswered) {
    text += GermanToUtf8(s.CurrentAnswer) + '\n' + Cp866ToUtf8(entry.Meaning);
  } else {
    // Ends the empty answer line; the meaning after it stays empty too.
    text += '\n';
  }
  return text;
}

}  // namespace syn
