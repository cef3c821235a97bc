// The data folder's lock: one client of this program per data folder. It is an advisory `flock`
// on a lock file in the folder, held for the rest of the process and released by the kernel when
// the process ends, however it ends (a SIGKILL too). The lock file holds the holder's process id,
// so a client refused the folder can name it. Local and advisory only: it keeps two clients of
// this program apart, nothing more. Call from the main thread at start.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace DataFolderLock {

// The lock file's name in the data folder.
inline constexpr const char* kFileName = "velocare.lock";

// Takes the lock on `folder` for the rest of the process; nullopt once held (a second call from
// the holder succeeds at once). Otherwise one line saying why: the folder is held by another
// process (naming the folder and that process's id), or the lock file cannot be opened (naming it
// and the system's reason).
std::optional<std::string> Acquire(const std::filesystem::path& folder);

// Whether this process holds the lock on `folder`.
bool Held(const std::filesystem::path& folder);

}  // namespace DataFolderLock
