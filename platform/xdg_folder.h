// The desktop's base folders for a user's own files ($XDG_DATA_HOME,
// $XDG_CONFIG_HOME), from the environment values the caller read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace syn {

// The player's own folder inside each base folder.
inline constexpr const char* kPlayerFolderName = "synonyms";

// The folder a base-folder variable names when its value is an absolute path;
// otherwise (unset, empty or relative, which the convention says to ignore)
// `below_home` inside the home folder. nullopt when neither is usable.
std::optional<std::filesystem::path> XdgBaseFolder(const std::string& variable_value,
                                                   const std::string& home,
                                                   const std::filesystem::path& below_home);

}  // namespace syn
