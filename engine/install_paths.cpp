/*
 * Finds the running program's folder through Linux's /proc/self/exe link and looks for installed
 * files from there. The link is read once, and the result is kept even if that read failed.
 */
#include "engine/install_paths.h"

#include <system_error>

namespace InstallPaths {

const std::filesystem::path& ExecutableFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
  }();
  return folder;
}

std::optional<std::filesystem::path> Find(std::string_view name) {
  const std::filesystem::path& folder = ExecutableFolder();
  if (folder.empty()) return std::nullopt;
  for (const std::filesystem::path& candidate :
       {folder / name, folder.parent_path() / "share" / "velocare" / name}) {
    // With an error code the check does not throw; a candidate that cannot be examined counts as
    // absent.
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

}  // namespace InstallPaths
