// The encoder of a picture body's run-length stream
// (display/picture_format.h); the decoder is the game's
// (display/picture_stream.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "display/picture_stream.h"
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
      out.push_back(uint8_t(kRepeatRun | length[i]));
      out.push_back(data[i]);
    } else {
      out.push_back(length[i]);
      out.insert(out.end(), data.begin() + std::ptrdiff_t(i), data.begin() + std::ptrdiff_t(i + length[i]));
    }
  }
  return out;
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
