// Whole files in and out, for tests that prepare a game folder or look at
// what the program left in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace syn::test {

// The file's bytes; empty when it cannot be read.
std::vector<uint8_t> ReadFile(const std::filesystem::path& file);
// The file's bytes as text.
std::string ReadText(const std::filesystem::path& file);

// Creates or replaces the file with exactly these bytes; false when it
// cannot be written.
bool WriteFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);
bool WriteFile(const std::filesystem::path& file, std::string_view text);

}  // namespace syn::test
