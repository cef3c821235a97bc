/*
 * Picks one directory on first use, creates it, and hands out the same path until a reset. The
 * choice lives in a single function-local state behind a mutex, and Path is the only function that
 * resolves it. The text, cache and free-space functions all go through Path, so calling any of
 * them also settles the folder and closes it to Configure.
 */
#include "engine/data_folder.h"
#include "engine/state_reset.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <forward_list>
#include <mutex>
#include <optional>
#include <string>

#include "engine/log.h"

namespace {

struct FolderState {
  std::mutex mutex;
  std::optional<std::filesystem::path> configured;
  // Every folder chosen, the current one first: a reference Path() gave out stays valid after
  // a Reset, and a reader may tell a new choice by its address.
  std::forward_list<std::filesystem::path> chosen;
  // Points into `chosen`, whose nodes do not move when more are added. Null means that the next
  // Path call resolves afresh.
  const std::filesystem::path* resolved = nullptr;
};

FolderState& TheFolderState() {
  static FolderState state;
  return state;
}

std::filesystem::path Resolve(const std::optional<std::filesystem::path>& configured) {
  // An empty path counts as not configured, just as a variable that is set but empty falls through
  // to the next source below.
  if (configured && !configured->empty()) return *configured;
  if (const char* env = std::getenv("VELOCARE_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "velocare";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "velocare";
  }
  return std::filesystem::temp_directory_path() / "velocare";
}

}  // namespace

void DataFolder::Configure(const std::filesystem::path& path) {
  std::lock_guard lock(TheFolderState().mutex);
  if (TheFolderState().resolved) {
    Debug::LogWarning("DataFolder::Configure after first use is ignored");
    return;
  }
  TheFolderState().configured = path;
}

void DataFolder::Reset() {
  std::lock_guard lock(TheFolderState().mutex);
  TheFolderState().configured.reset();
  TheFolderState().resolved = nullptr;
}

const std::filesystem::path& DataFolder::Path() {
  std::lock_guard lock(TheFolderState().mutex);
  if (!TheFolderState().resolved) {
    // Made absolute before it is stored, so a later change of working directory does not move the
    // folder.
    std::filesystem::path path = std::filesystem::absolute(Resolve(TheFolderState().configured));
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Debug::LogError("cannot create data folder " + path.string() + ": " + ec.message());
    TheFolderState().resolved = &TheFolderState().chosen.emplace_front(path.lexically_normal());
  }
  return *TheFolderState().resolved;
}

std::string DataFolder::PersistentDataPath() { return Path().string(); }

std::filesystem::path DataFolder::CachePath() {
  std::filesystem::path path = Path() / "cache";
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return path;
}

double DataFolder::FreeSpaceBytes() {
  struct statvfs info {};
  if (statvfs(Path().c_str(), &info) != 0) {
    // Saved first, because building the message and calling Path again may overwrite errno.
    const int error = errno;
    Debug::LogWarning("Error Obtaining System Memory Info: Domain = POSIX, Code = " +
                      std::to_string(error) + " (" + std::strerror(error) + ") for " +
                      Path().string());
    return 0.0;
  }
  // Blocks open to unprivileged users times the fragment size: 1000 blocks of 4096 give 4096000
  // bytes. Multiplying as doubles avoids integer overflow.
  return static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize);
}
