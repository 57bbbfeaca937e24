/*
 * Keeps a text screen as rows of bytes and hands it out as trimmed text. Write feeds its bytes
 * singly to PutChar, which moves the shared cursor and calls NewLine at a row's end. A row stays
 * an empty string until its first stored character pads it to full width.
 */
#include "pc/text_mode_screen.h"

#include <algorithm>

namespace syn {

void TextModeScreen::Clear() {
  rows_.fill(std::string());
  cursor_row_ = cursor_col_ = 0;
}

void TextModeScreen::NewLine() {
  if (++cursor_row_ < kRows) return;
  std::move(rows_.begin() + 1, rows_.end(), rows_.begin());
  // The move leaves this row's contents unspecified, so it has to be cleared.
  rows_.back().clear();
  cursor_row_ = kRows - 1;
}

void TextModeScreen::PutChar(uint8_t c) {
  switch (c) {
    case '\r': cursor_col_ = 0; return;
    case '\n': NewLine(); return;
    case '\b': cursor_col_ = std::max(cursor_col_ - 1, 0); return;
    case '\a': return;
    default: break;
  }
  std::string& row = rows_[static_cast<size_t>(cursor_row_)];
  if (row.size() < kColumns) row.resize(kColumns, ' ');
  row[static_cast<size_t>(cursor_col_)] = static_cast<char>(c);
  // The wrap is immediate: a character put in row 24, column 79 already scrolls the screen.
  if (++cursor_col_ == kColumns) {
    cursor_col_ = 0;
    NewLine();
  }
}

void TextModeScreen::Write(const std::string& cp866_text) {
  for (char c : cp866_text) PutChar(static_cast<uint8_t>(c));
}

std::string TextModeScreen::Lines() const {
  std::string screen;
  size_t kept = 0;  // length of screen up to the last line with text
  for (const std::string& row : rows_) {
    const size_t end = row.find_last_not_of(' ');
    if (end != std::string::npos) {
      screen.append(row, 0, end + 1);
      screen += '\n';
      kept = screen.size();
    } else {
      screen += '\n';
    }
  }
  screen.resize(kept);
  return screen;
}

}  // namespace syn
