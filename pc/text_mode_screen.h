// The text screen of the text modes: 25 rows of 80 characters (code page
// 866 bytes), written at a cursor that wraps at the row's end and scrolls
// at the bottom.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace syn {

class TextModeScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  void Clear();  // blank, the cursor home
  // At the cursor: "\r" returns to the row's start, "\n" goes down a row
  // keeping the column, "\b" steps back, "\a" is silent here.
  void Write(const std::string& cp866_text);
  std::string Lines() const;  // the screen's rows, trailing blanks and empty last rows cut

 private:
  void PutChar(uint8_t c);
  void NewLine();

  std::array<std::string, kRows> rows_{};
  int cursor_row_ = 0, cursor_col_ = 0;
};

}  // namespace syn
