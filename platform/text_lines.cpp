#include "platform/text_lines.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace syn {
namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kTextEnd = 0x1A;

}  // namespace

TextLineReader::TextLineReader(std::span<const uint8_t> bytes)
    : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

TextLineReader::TextLineReader(int fd, std::function<void()> while_skipping)
    : fd_(fd), while_skipping_(std::move(while_skipping)), at_(buffer_.data()), end_(buffer_.data()) {}

void TextLineReader::SkipHole() {
#if defined(SEEK_DATA)  // hosts whose files may have holes (the browser's have none)
  const off_t here = ::lseek(fd_, 0, SEEK_CUR);
  if (here < 0) return;
  const off_t data = ::lseek(fd_, here, SEEK_DATA);
  if (data >= here) return;  // at the next data (or where it was)
  // No data after here (ENXIO): the rest of the file is a hole, to its end.
  // Any other error: the offset is unchanged, and reading goes on as usual.
  if (errno == ENXIO) ::lseek(fd_, 0, SEEK_END);
#endif
}

TextLineReader::Next TextLineReader::Fill(bool skipping) {
  if (at_ < end_) return Next::kByte;
  if (ended_ || fd_ < 0) return Next::kTextEnd;
  if (skipping) {
    if (while_skipping_) while_skipping_();
    SkipHole();
  }
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Next::kError;
    at_ = buffer_.data();
    end_ = at_ + n;
    return n == 0 ? Next::kTextEnd : Next::kByte;
  }
}

TextLineReader::Next TextLineReader::Peek(bool skipping, uint8_t& byte) {
  if (ended_) return Next::kTextEnd;
  const Next next = Fill(skipping);
  if (next == Next::kTextEnd) ended_ = true;
  if (next != Next::kByte) return next;
  byte = *at_;
  if (byte == kTextEnd) {
    ended_ = true;
    return Next::kTextEnd;
  }
  return Next::kByte;
}

bool TextLineReader::ReadLine(size_t max_chars, std::string& line) {
  line.clear();
  uint8_t byte = 0;
  for (;;) {
    const Next next = Peek(line.size() >= max_chars, byte);
    if (next == Next::kError) return false;
    if (next == Next::kTextEnd) return true;
    ++at_;
    if (byte == kCr) break;
    if (line.size() < max_chars) {
      line += static_cast<char>(byte);
    } else {
      // The unkept rest: step over it in the buffer without a copy, to the
      // next line end or text end.
      const size_t left = static_cast<size_t>(end_ - at_);
      const auto* cr = static_cast<const uint8_t*>(std::memchr(at_, kCr, left));
      const auto* stop = static_cast<const uint8_t*>(std::memchr(at_, kTextEnd, cr ? static_cast<size_t>(cr - at_) : left));
      at_ = stop ? stop : cr ? cr : end_;
    }
  }
  // A line feed right after the carriage return belongs to the line end.
  const Next next = Peek(false, byte);
  if (next == Next::kError) return false;
  if (next == Next::kByte && byte == kLf) ++at_;
  return true;
}

bool TextLineReader::AtTextEnd() {
  uint8_t byte = 0;
  return Peek(false, byte) != Next::kByte;
}

}  // namespace syn
