// Reading a DOS text file line by line, keeping a bounded number of each
// line's characters: a line ends at a carriage return, a line feed right
// after it belongs to the line end (any other line feed is an ordinary
// character), and a 1Ah byte ends the text. Lines asked for beyond the end
// read as empty. Whatever the file's size, no more than one buffer of it is
// in memory at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace syn {

class DataFile;

class TextLineReader {
 public:
  // The text held in memory.
  explicit TextLineReader(std::span<const uint8_t> bytes);
  // The text of an open file, read from its current position a buffer at a
  // time. `while_skipping` is called before each read that skips the unkept
  // rest of a long line, so a caller can keep serving its user meanwhile.
  explicit TextLineReader(DataFile& file, std::function<void()> while_skipping = {});

  // The next line's first `max_chars` characters into `line`; the rest of the
  // line is skipped unread into memory. False on a read error.
  bool ReadLine(size_t max_chars, std::string& line);

  // True when no character is left before the end of the text.
  bool AtTextEnd();

 private:
  enum class Next { kByte, kTextEnd, kError };
  // Makes at least one byte available; kTextEnd at the end of the file.
  Next Fill(bool skipping);
  // Peeks at the next byte, filling as needed.
  Next Peek(bool skipping, uint8_t& byte);

  static constexpr size_t kBufferBytes = 16384;
  DataFile* file_ = nullptr;
  std::function<void()> while_skipping_;
  std::array<uint8_t, kBufferBytes> buffer_{};
  const uint8_t* at_ = nullptr;
  const uint8_t* end_ = nullptr;
  bool ended_ = false;  // a 1Ah byte or the end of the file was reached
};

}  // namespace syn
