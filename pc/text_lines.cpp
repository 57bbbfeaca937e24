#include "pc/text_lines.h"

#include <cstring>

#include "host/files.h"

namespace syn {
namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kTextEnd = 0x1A;

}  // namespace

TextLineReader::TextLineReader(std::span<const uint8_t> bytes)
    : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

TextLineReader::TextLineReader(DataFile& file, std::function<void()> while_skipping)
    : file_(&file), while_skipping_(std::move(while_skipping)), at_(buffer_.data()), end_(buffer_.data()) {}

TextLineReader::Next TextLineReader::Fill(bool skipping) {
  if (at_ < end_) return Next::kByte;
  if (ended_ || file_ == nullptr) return Next::kTextEnd;
  if (skipping) {
    if (while_skipping_) while_skipping_();
    file_->SkipHole();  // a hole reads as zeros, which end no line
  }
  const HostResult<size_t> got = file_->Read(buffer_);
  if (!got) return Next::kError;
  at_ = buffer_.data();
  end_ = at_ + got.value();
  return got.value() == 0 ? Next::kTextEnd : Next::kByte;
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
      const auto* stop =
          static_cast<const uint8_t*>(std::memchr(at_, kTextEnd, cr ? static_cast<size_t>(cr - at_) : left));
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
