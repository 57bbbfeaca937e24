// The desktop's base folders for a user's own files ($XDG_DATA_HOME,
// $XDG_CONFIG_HOME), from the environment values the caller read.
#pragma once

#include <filesystem>
#include <string>

#include "host/result.h"

namespace syn {

// The player's own folder inside each base folder.
inline constexpr const char* kPlayerFolderName = "synonyms";

// The folder the base-folder variable `variable` (its value `value`) names
// when the value is an absolute path; otherwise (unset, empty or relative,
// which the convention says to ignore) `below_home` inside the home folder.
// An error naming both variables when neither is usable.
HostResult<std::filesystem::path> XdgBaseFolder(const char* variable, const std::string& value,
                                                const std::string& home,
                                                const std::filesystem::path& below_home);

}  // namespace syn
