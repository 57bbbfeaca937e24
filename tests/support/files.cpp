/*
 * Reads and writes whole files as raw bytes, the text versions passing through the byte versions.
 */
#include "tests/support/files.h"

#include <fstream>
#include <iterator>
#include <string>

namespace syn::test {

std::vector<uint8_t> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Stream buffer iterators skip no whitespace, and a file that failed to open gives an empty
  // range.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::filesystem::path& file) {
  const std::vector<uint8_t> bytes = ReadFile(file);
  return {bytes.begin(), bytes.end()};
}

bool WriteFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a late write error shows in the result.
  out.close();
  return static_cast<bool>(out);
}

bool WriteFile(const std::filesystem::path& file, std::string_view text) {
  return WriteFile(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace syn::test
