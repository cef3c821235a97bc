// Where the running program is, and the files installed with it: beside the program (a build
// folder) or in <prefix>/share/velocare next to <prefix>/bin (an install). A moved or installed
// client finds them without any path compiled in. Thread-safe.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace InstallPaths {

// The folder of the running executable; empty when the system does not say.
const std::filesystem::path& ExecutableFolder();

// The first file that exists of <executable folder>/<name> and
// <executable folder>/../share/velocare/<name>.
std::optional<std::filesystem::path> Find(std::string_view name);

}  // namespace InstallPaths
