#include "pc/stroked_font.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace syn {
namespace {

// Image layout (all numbers little-endian):
//   0  8 bytes  magic "SYNSTRK" followed by 1Ah
//   8  4 bytes  internal name "TRIP"
//  12  1 byte   format version (1)
//  13  1 byte   first code
//  14  2 bytes  glyph count (first code + count <= 256)
//  16  1 byte   top: units from the baseline to the top of a text cell
//  17  1 byte   capital height above the baseline
//  18  1 byte   descent below the baseline
//  19  1 byte   zero
//  20  4 bytes  body size in bytes (what follows the header)
//  24  4 bytes  FNV-1a checksum of bytes 0-23 and the body
//  28  body: per glyph: width (1 byte), point count (2 bytes), then per point
//      x (signed byte), y (signed byte), flags (1 byte: 1 = draw to the
//      point, 0 = move to it; other bits zero). A glyph's first point is a move.
constexpr std::array<uint8_t, 8> kMagic{'S', 'Y', 'N', 'S', 'T', 'R', 'K', 0x1A};
constexpr std::array<uint8_t, 4> kName{'T', 'R', 'I', 'P'};
constexpr uint8_t kVersion = 1;
constexpr size_t kFontHeaderBytes = 28;
constexpr size_t kMaxPointsPerGlyph = 4096;

uint32_t Checksum(std::span<const uint8_t> header, std::span<const uint8_t> body) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (auto part : {header, body})
    for (uint8_t b : part) {
      h ^= b;
      h *= 16777619u;
    }
  return h;
}

uint16_t Word(std::span<const uint8_t> s, size_t at) {
  return static_cast<uint16_t>(s[at] | (s[at + 1] << 8));
}
uint32_t Dword(std::span<const uint8_t> s, size_t at) {
  return uint32_t{s[at]} | (uint32_t{s[at + 1]} << 8) | (uint32_t{s[at + 2]} << 16) |
         (uint32_t{s[at + 3]} << 24);
}
void PutWord(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutDword(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

}  // namespace

const StrokedGlyph* StrokedFont::Glyph(uint8_t code) const {
  if (code < first_code) return nullptr;
  const size_t index = static_cast<size_t>(code - first_code);
  return index < glyphs.size() ? &glyphs[index] : nullptr;
}

std::optional<StrokedFont> StrokedFont::Parse(std::span<const uint8_t> image) {
  if (image.size() < kFontHeaderBytes) return std::nullopt;
  if (!std::equal(kMagic.begin(), kMagic.end(), image.begin())) return std::nullopt;
  if (!std::equal(kName.begin(), kName.end(), image.begin() + 8)) return std::nullopt;
  if (image[12] != kVersion || image[19] != 0) return std::nullopt;
  StrokedFont font;
  font.first_code = image[13];
  const size_t count = Word(image, 14);
  if (count == 0 || font.first_code + count > 256) return std::nullopt;
  // The header keeps the heights as signed bytes.
  // NOLINTBEGIN(bugprone-signed-char-misuse)
  font.top = static_cast<int8_t>(image[16]);
  font.cap_height = static_cast<int8_t>(image[17]);
  font.descent = static_cast<int8_t>(image[18]);
  // NOLINTEND(bugprone-signed-char-misuse)
  if (font.top <= 0 || font.cap_height <= 0 || font.cap_height > font.top || font.descent < 0)
    return std::nullopt;
  const uint32_t body_size = Dword(image, 20);
  if (body_size != image.size() - kFontHeaderBytes) return std::nullopt;
  const std::span<const uint8_t> body = image.subspan(kFontHeaderBytes);
  if (Checksum(image.first(24), body) != Dword(image, 24)) return std::nullopt;

  size_t at = 0;
  font.glyphs.resize(count);
  for (StrokedGlyph& glyph : font.glyphs) {
    if (body.size() - at < 3) return std::nullopt;
    glyph.width = body[at];
    const size_t points = Word(body, at + 1);
    at += 3;
    if (points > kMaxPointsPerGlyph || (body.size() - at) / 3 < points) return std::nullopt;
    glyph.points.resize(points);
    for (size_t i = 0; i < points; ++i) {
      const uint8_t flags = body[at + 2];
      if (flags > 1 || (i == 0 && flags != 0)) return std::nullopt;
      glyph.points[i] = {static_cast<int8_t>(body[at]), static_cast<int8_t>(body[at + 1]), flags == 1};
      at += 3;
    }
  }
  if (at != body.size()) return std::nullopt;
  return font;
}

std::vector<uint8_t> StrokedFont::Serialize() const {
  std::vector<uint8_t> body;
  for (const StrokedGlyph& glyph : glyphs) {
    body.push_back(glyph.width);
    PutWord(body, static_cast<uint16_t>(glyph.points.size()));
    for (const StrokePoint& p : glyph.points) {
      body.push_back(static_cast<uint8_t>(p.x));
      body.push_back(static_cast<uint8_t>(p.y));
      body.push_back(p.pen_down ? 1 : 0);
    }
  }
  std::vector<uint8_t> out;
  out.reserve(kFontHeaderBytes + body.size());
  for (uint8_t b : kMagic) out.push_back(b);
  for (uint8_t b : kName) out.push_back(b);
  out.push_back(kVersion);
  out.push_back(static_cast<uint8_t>(first_code));
  PutWord(out, static_cast<uint16_t>(glyphs.size()));
  out.push_back(static_cast<uint8_t>(top));
  out.push_back(static_cast<uint8_t>(cap_height));
  out.push_back(static_cast<uint8_t>(descent));
  out.push_back(0);
  PutDword(out, static_cast<uint32_t>(body.size()));
  PutDword(out, Checksum(out, body));
  for (uint8_t b : body) out.push_back(b);
  return out;
}

}  // namespace syn
