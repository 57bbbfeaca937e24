// What the Windows host services share: text between UTF-8 and the system's
// wide characters, the system's error texts, and the program's own folder.
#pragma once

#include <filesystem>
#include <string>

namespace syn {

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

// The system's words for error `code` (GetLastError's numbers).
std::string SystemErrorText(unsigned long code);

// The folder of the running program; empty when it cannot be found.
std::filesystem::path ProgramFolder();

}  // namespace syn

namespace syn {

// Where the window's settings are kept: %LOCALAPPDATA%\Synonyms; empty when
// there is no such folder.
std::filesystem::path WindowSettingsFolder();

}  // namespace syn
