// Texts of the game's screens, written in UTF-8 in the source and turned
// into code page 866 bytes when the program is compiled: a character the
// code page lacks stops the compilation.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace syn {

// Code points of code page 866 bytes 80h to FFh.
inline constexpr std::array<char32_t, 128> kCp866High = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407,
    0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};

// The bytes of one text; N bounds its length (the UTF-8 literal's size).
template <size_t N>
struct Cp866Text {
  std::array<char, N> bytes{};
  size_t size = 0;

  constexpr std::string_view view() const { return {bytes.data(), size}; }
  constexpr operator std::string_view() const { return view(); }
  operator std::string() const { return std::string(view()); }
};

// The text `utf8` in code page 866, made at compile time.
template <size_t N>
consteval Cp866Text<N> Cp866(const char (&utf8)[N]) {
  Cp866Text<N> out;
  for (size_t i = 0; i + 1 < N;) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    if (length == 0 || i + length >= N) throw "a screen text must be UTF-8 of code page 866 characters";
    char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1Fu : lead & 0x0Fu;
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    size_t byte = cp < 0x80 ? cp : 0;
    for (size_t k = 0; cp >= 0x80 && k < kCp866High.size(); ++k)
      if (kCp866High[k] == cp) byte = 0x80 + k;
    if (cp >= 0x80 && byte == 0) throw "a screen text holds a character code page 866 lacks";
    out.bytes[out.size++] = static_cast<char>(byte);
    i += length;
  }
  return out;
}

}  // namespace syn
