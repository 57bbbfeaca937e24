// How a 640 x 350 picture of colour indexes lies in a picture file's stream:
// plane by plane (bit p of the index in plane p), byte column by byte column,
// each column top to bottom, 8 pixels a byte with the leftmost in bit 7.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace syn::picture {

constexpr int kWidth = 640;
constexpr int kHeight = 350;
constexpr int kColumns = kWidth / 8;
constexpr int kPlanes = 4;
constexpr size_t kPlaneBytes = size_t{kColumns} * kHeight;  // 28,000
constexpr size_t kPageBytes = kPlaneBytes * kPlanes;         // 112,000
constexpr size_t kPixels = size_t{kWidth} * kHeight;
constexpr size_t kHeaderBytes = 2048;

// Position in the stream of the byte holding plane p of pixels 8c..8c+7 of row r.
constexpr size_t StreamIndex(int plane, int column, int row) {
  return size_t(plane) * kPlaneBytes + size_t(column) * kHeight + size_t(row);
}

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
