// A 640 x 350 picture of colour indexes and a picture file's stream of page
// bytes (display/picture_format.h), both ways; the header this project's
// tools write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "display/picture_format.h"

namespace syn::picture {

constexpr size_t kPixels = size_t{kWidth} * kHeight;

// Colour indexes (row by row, kPixels of them, 0 to 15) to stream bytes.
inline std::vector<uint8_t> StreamFromIndexes(std::span<const uint8_t> indexes) {
  std::vector<uint8_t> stream(kPageBytes, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t index = indexes[size_t(y) * kWidth + x];
      for (int p = 0; p < kPlanes; ++p)
        if (index >> p & 1) stream[StreamIndex(p, x / 8, y)] |= uint8_t(0x80 >> (x % 8));
    }
  return stream;
}

// Stream bytes (kPageBytes of them) to colour indexes, row by row.
inline std::vector<uint8_t> IndexesFromStream(std::span<const uint8_t> stream) {
  std::vector<uint8_t> indexes(kPixels, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t index = 0;
      for (int p = 0; p < kPlanes; ++p)
        if (stream[StreamIndex(p, x / 8, y)] & (0x80 >> (x % 8))) index |= uint8_t(1 << p);
      indexes[size_t(y) * kWidth + x] = index;
    }
  return indexes;
}

// The header this project's tools write: a line of text that names the file
// kind, then zeros. The game skips the header whatever it holds.
constexpr std::string_view kHeaderSignature =
    "SYNONYMS PICTURE 640x350x16: 2048-byte header, then run-length planes\r\n\x1A";

inline std::vector<uint8_t> MakeHeader() {
  std::vector<uint8_t> header(kHeaderBytes, 0);
  for (size_t i = 0; i < kHeaderSignature.size(); ++i) header[i] = uint8_t(kHeaderSignature[i]);
  return header;
}

inline bool HasOwnHeader(std::span<const uint8_t> file) {
  if (file.size() < kHeaderSignature.size()) return false;
  for (size_t i = 0; i < kHeaderSignature.size(); ++i)
    if (file[i] != uint8_t(kHeaderSignature[i])) return false;
  return true;
}

}  // namespace syn::picture
