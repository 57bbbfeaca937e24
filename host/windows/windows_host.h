// What the Windows host services share: text between UTF-8 and the system's
// wide characters, the system's error texts, and the program's own folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace syn {

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

// The system's words for error `code` (GetLastError's numbers).
std::string SystemErrorText(unsigned long code);

// Reads from byte `offset` of the system's file handle `handle` (from its
// position when nullopt, moving it) until `size` bytes are in or the file
// ends; `got` tells how many. False on a read error (GetLastError tells).
bool ReadHandle(void* handle, std::optional<uint64_t> offset, uint8_t* data, size_t size, size_t& got);

// Writes all of `bytes` to the handle from offset 0: one positioned write,
// continued only if the system takes fewer bytes than given.
bool WriteHandleStart(void* handle, std::span<const uint8_t> bytes);

// The folder of the running program; empty when it cannot be found.
std::filesystem::path ProgramFolder();

}  // namespace syn

namespace syn {

// Where the window's settings are kept: %LOCALAPPDATA%\Synonyms; empty when
// there is no such folder.
std::filesystem::path WindowSettingsFolder();

}  // namespace syn
