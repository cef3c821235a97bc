#include "engine/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

namespace {

struct LockState {
  std::mutex mutex;
  std::optional<std::filesystem::path> folder;  // the folder whose lock this process holds
  int fd = -1;                                  // kept open (and so locked) until the process ends
};

LockState& TheLockState() {
  static LockState state;
  return state;
}

std::filesystem::path Normal(const std::filesystem::path& folder) {
  return std::filesystem::absolute(folder).lexically_normal();
}

// The holder's process id as its lock file says, or empty when it has not written it yet.
std::string HolderOf(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return "";
  std::string pid(text, static_cast<size_t>(n));
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return "";
  return pid;
}

}  // namespace

std::optional<std::string> DataFolderLock::Acquire(const std::filesystem::path& folder) {
  const std::filesystem::path normal = Normal(folder);
  std::lock_guard lock(TheLockState().mutex);
  if (TheLockState().folder) {
    if (*TheLockState().folder == normal) return std::nullopt;
    return "this process holds the data folder " + TheLockState().folder->string() + " already, not " +
           normal.string();
  }
  const std::filesystem::path file = normal / kFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    return "cannot open the data folder's lock file " + file.string() + ": " + std::strerror(errno);
  }
  int result = 0;
  while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (result != 0) {
    const int error = errno;
    const std::string holder = error == EWOULDBLOCK ? HolderOf(fd) : "";
    ::close(fd);
    if (error != EWOULDBLOCK) {
      return "cannot lock the data folder " + normal.string() + ": " + std::strerror(error);
    }
    return "the data folder " + normal.string() + " is in use by another client (" +
           (holder.empty() ? std::string("process id not written yet") : "pid " + holder) + ")";
  }
  // Ours now: the file says who holds it. A failed write only loses the name in a refusal.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  TheLockState().folder = normal;
  TheLockState().fd = fd;
  return std::nullopt;
}

bool DataFolderLock::Held(const std::filesystem::path& folder) {
  std::lock_guard lock(TheLockState().mutex);
  return TheLockState().folder && *TheLockState().folder == Normal(folder);
}
