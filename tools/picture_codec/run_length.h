// The picture body's run-length stream. A control byte c with count
// n = c AND 7Fh (0 standing for 65,536) starts either a literal run (bit 7
// clear: n bytes follow) or a repeat run (bit 7 set: one byte, output n
// times). Decoding stops when the page is full; bytes after that are ignored.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "tools/picture_codec/picture_layout.h"

namespace syn::picture {

constexpr size_t kMaxRun = 127;  // the encoder never writes a 0 count

// The shortest stream for the given bytes: each position chooses the literal
// or repeat run whose cost plus that of the rest is least.
inline std::vector<uint8_t> EncodeRuns(std::span<const uint8_t> data) {
  const size_t n = data.size();
  std::vector<size_t> cost(n + 1, 0);
  std::vector<uint8_t> length(n + 1, 0);
  std::vector<bool> repeat(n + 1, false);
  std::vector<size_t> same(n + 1, 0);  // equal bytes from i on, at most kMaxRun
  for (size_t i = n; i-- > 0;)
    same[i] = (i + 1 < n && data[i + 1] == data[i]) ? std::min(kMaxRun, same[i + 1] + 1) : 1;
  for (size_t i = n; i-- > 0;) {
    size_t best = std::numeric_limits<size_t>::max();
    const size_t longest = std::min(kMaxRun, n - i);
    for (size_t len = 1; len <= longest; ++len) {
      if (1 + len + cost[i + len] < best) {
        best = 1 + len + cost[i + len];
        length[i] = uint8_t(len);
        repeat[i] = false;
      }
    }
    for (size_t len = 2; len <= same[i]; ++len) {
      if (2 + cost[i + len] < best) {
        best = 2 + cost[i + len];
        length[i] = uint8_t(len);
        repeat[i] = true;
      }
    }
    cost[i] = best;
  }
  std::vector<uint8_t> out;
  out.reserve(cost[0]);
  for (size_t i = 0; i < n; i += length[i]) {
    if (repeat[i]) {
      out.push_back(uint8_t(0x80 | length[i]));
      out.push_back(data[i]);
    } else {
      out.push_back(length[i]);
      out.insert(out.end(), data.begin() + std::ptrdiff_t(i),
                 data.begin() + std::ptrdiff_t(i + length[i]));
    }
  }
  return out;
}

struct DecodedStream {
  std::vector<uint8_t> bytes;  // the page's bytes in stream order; unfilled ones 0
  size_t output = 0;           // bytes the body put on the page
  size_t runs = 0;             // runs begun
  size_t body_used = 0;        // body bytes read
  bool full_page() const { return output == kPageBytes; }
};

inline DecodedStream DecodeRuns(std::span<const uint8_t> body) {
  DecodedStream d;
  d.bytes.assign(kPageBytes, 0);
  size_t at = 0;
  auto put = [&d](uint8_t v) {
    if (d.output == kPageBytes) return false;
    d.bytes[d.output++] = v;
    return true;
  };
  bool room = true;
  while (room && at < body.size()) {
    const uint8_t control = body[at++];
    ++d.runs;
    const size_t count = (control & 0x7F) == 0 ? 65536 : (control & 0x7F);
    if (control & 0x80) {
      if (at >= body.size()) break;
      const uint8_t v = body[at++];
      for (size_t i = 0; i < count && room; ++i) room = put(v);
    } else {
      for (size_t i = 0; i < count && room && at < body.size(); ++i) room = put(body[at++]);
    }
    room = room && d.output < kPageBytes;
  }
  d.body_used = at;
  return d;
}

// A whole picture file for a page of colour indexes.
inline std::vector<uint8_t> EncodePictureFile(std::span<const uint8_t> indexes) {
  const std::vector<uint8_t> header = MakeHeader();
  const std::vector<uint8_t> body = EncodeRuns(StreamFromIndexes(indexes));
  std::vector<uint8_t> file(header.size() + body.size());
  std::copy(header.begin(), header.end(), file.begin());
  std::copy(body.begin(), body.end(), file.begin() + std::ptrdiff_t(header.size()));
  return file;
}

}  // namespace syn::picture
