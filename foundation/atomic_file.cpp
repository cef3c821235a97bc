/*
 * Creates, flushes and renames files through POSIX calls, with a guard object that closes and
 * unlinks whatever was not finished. Write and WriteUnflushed fill a temporary beside the target
 * and rename it over the target; only Write flushes the file before the rename and the folder
 * after it. The WriteFresh functions create the given name directly and leave any rename to the
 * caller. Temporary names are built from an atomic counter, the only state calls share, and
 * RemoveStaleTemporaries parses those names back to find the writing process.
 */
#include "foundation/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace AtomicFile {
namespace {

// Reads errno, so it must run straight after the failing call, before a close or unlink can
// overwrite the value.
void SetError(std::string* error, const std::string& what, const std::filesystem::path& path) {
  if (error) *error = what + " " + path.string() + ": " + std::strerror(errno);
}

// Closes the descriptor and removes the temporary file unless released.
class TempFile {
 public:
  TempFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  int fd() const { return fd_; }
  // The member is reset before the close, so the destructor never closes the number again, even
  // when this close fails; by then another thread could own it.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  // Call only after the last step that can fail: until then the destructor unlinks the path, which
  // for the WriteFresh functions is the finished file itself.
  void Keep() { path_.clear(); }

 private:
  int fd_;
  std::filesystem::path path_;
};

constexpr std::string_view kTemporaryMark = ".tmp-";

// The writer's process id of a temporary name (".<name>.tmp-<pid>-<n>"), or 0 for another name.
pid_t WriterOf(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  // The last mark counts, as the target's own name may contain one. For ".car.db.tmp-4711-3" the
  // mark is at 7, the rest is "4711-3", the dash is at 4 and the result is 4711.
  const size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark < 2) return 0;
  std::string_view rest = name.substr(mark + kTemporaryMark.size());
  const size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return 0;
  auto digits = [](std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // At most nine digits are taken as a process id, so the largest, 999999999, fits a 32-bit pid_t
  // and stol cannot throw.
  if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)) || dash > 9) return 0;
  return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

bool IsRunning(pid_t pid) {
  // Signal 0 delivers nothing and only tests that the process exists. EPERM means it exists under
  // another user, so its files must be kept.
  return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  static std::atomic<uint64_t> counter{0};
  std::string name(1, '.');
  name.append(path.filename().string());
  name.append(kTemporaryMark);
  name.append(std::to_string(::getpid()));
  name.push_back('-');
  name.append(std::to_string(counter.fetch_add(1)));
  return path.parent_path() / name;
}

void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder. Failure is
  // ignored here: callers get no word of it.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

size_t RemoveStaleTemporaries(const std::filesystem::path& folder) {
  size_t removed = 0;
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const pid_t writer = WriterOf(it->path().filename().string());
    if (writer <= 0 || IsRunning(writer)) continue;
    const std::filesystem::path stale = it->path();
    // A stale folder is deleted whole below, so the iterator must not try to enter it on the next
    // step. It counts as one removal, however many files it held.
    if (it->is_directory(ec) && !it->is_symlink(ec)) it.disable_recursion_pending();
    std::error_code removeError;
    if (std::filesystem::remove_all(stale, removeError) > 0) ++removed;
  }
  return removed;
}

namespace {

// Every byte to the open file; false (errno set) on failure.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  // write may take fewer bytes than asked, so each round goes on from what is done; EINTR means
  // nothing was taken and the same part is tried again.
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes the bytes to the open file, then flushes it to disk (or, deferred, only starts its
// write-back) and closes it.
bool WriteFlushed(TempFile& file, const std::filesystem::path& temp, std::span<const uint8_t> bytes,
                  std::string* error, bool deferred = false) {
  if (!WriteAll(file.fd(), bytes)) {
    SetError(error, "cannot write", temp);
    return false;
  }
  if (deferred) {
    // Only a head start: FlushFiles waits for the disk. A file system without it loses nothing.
    ::sync_file_range(file.fd(), 0, 0, SYNC_FILE_RANGE_WRITE);
  } else if (::fsync(file.fd()) != 0) {
    SetError(error, "cannot flush", temp);
    return false;
  }
  // Closed here and not left to the destructor, because a close can report a late write error and
  // the destructor drops it.
  if (!file.Close()) {
    SetError(error, "cannot close", temp);
    return false;
  }
  return true;
}

int CreateExclusive(const std::filesystem::path& path, std::string* error) {
  // O_EXCL makes an existing name an error. The guard is therefore only set up for a file this
  // call created, and its cleanup cannot delete someone else's.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) SetError(error, "cannot create", path);
  return fd;
}

}  // namespace

bool WriteFresh(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                std::string* error) {
  const int fd = CreateExclusive(path, error);
  if (fd < 0) return false;
  TempFile file(fd, path);
  if (!WriteFlushed(file, path, bytes, error)) return false;
  file.Keep();
  return true;
}

bool WriteFreshDeferred(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                        std::string* error) {
  const int fd = CreateExclusive(path, error);
  if (fd < 0) return false;
  TempFile file(fd, path);
  if (!WriteFlushed(file, path, bytes, error, true)) return false;
  file.Keep();
  return true;
}

bool FlushFiles(std::span<const std::filesystem::path> paths, std::string* error) {
  // all_of stops at the first failure, so a later file cannot overwrite its reason. AT_FDCWD
  // resolves relative paths against the current folder.
  return std::ranges::all_of(paths, [error](const std::filesystem::path& path) {
    return FlushAt(AT_FDCWD, path.string(), error);
  });
}

bool WriteFreshAt(int folder, const std::string& name, std::span<const uint8_t> bytes,
                  std::string* error, int* keptOpen) {
  const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "cannot create", name);
    return false;
  }
  bool written = WriteAll(fd, bytes);
  if (!written) {
    SetError(error, "cannot write", name);
  } else {
    // Only a head start: FlushAt waits for the disk. A file system without it loses nothing.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    // From here the caller owns the descriptor. On every failure path *keptOpen is left untouched
    // and the file is closed here.
    if (keptOpen) {
      *keptOpen = fd;
      return true;
    }
  }
  // A close error is reported only after a complete write; otherwise the earlier reason would be
  // replaced.
  if (::close(fd) != 0 && written) {
    SetError(error, "cannot close", name);
    written = false;
  }
  if (!written) ::unlinkat(folder, name.c_str(), 0);
  return written;
}

bool FlushAt(int folder, const std::string& name, std::string* error) {
  // Read-only access is enough, since a flush covers the file's data whichever descriptor wrote
  // it.
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "cannot open", name);
    return false;
  }
  const bool flushed = FlushOpen(fd, name, error);
  ::close(fd);
  return flushed;
}

bool FlushOpen(int fd, const std::string& name, std::string* error) {
  if (::fdatasync(fd) == 0) return true;
  SetError(error, "cannot flush", name);
  return false;
}

bool WriteUnflushed(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                    std::string* error) {
  const auto temp = TemporaryPathFor(path);
  const int fd = CreateExclusive(temp, error);
  if (fd < 0) return false;
  TempFile file(fd, temp);
  if (!WriteAll(fd, bytes)) {
    SetError(error, "cannot write", temp);
    return false;
  }
  if (!file.Close()) {
    SetError(error, "cannot close", temp);
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    SetError(error, "cannot replace", path);
    return false;
  }
  file.Keep();
  return true;
}

bool Write(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error) {
  const auto temp = TemporaryPathFor(path);
  const int fd = CreateExclusive(temp, error);
  if (fd < 0) return false;
  TempFile file(fd, temp);
  if (!WriteFlushed(file, temp, bytes, error)) return false;
  // The flush in WriteFlushed has to come before this rename: the other way round, a system crash
  // could leave the new name on a file whose bytes never reached the disk.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    SetError(error, "cannot replace", path);
    return false;
  }
  file.Keep();
  // Makes the rename itself durable; without it a system crash could bring the old file back.
  SyncFolder(path.parent_path());
  return true;
}

std::optional<Bytes> Read(const std::filesystem::path& path, std::string* error) {
  // Cleared first, so that nullopt with an empty reason can only mean a missing file.
  if (error) error->clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) SetError(error, "cannot open", path);
    return std::nullopt;
  }
  Bytes bytes;
  struct stat info {};
  // The size is only a hint for the reservation. The loop reads until end of file, so a file that
  // grows or reports size 0 is still read to its end.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, "cannot read", path);
      ::close(fd);
      return std::nullopt;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

}  // namespace AtomicFile
