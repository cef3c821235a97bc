#include "tests/support/private_mount.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace testsupport {
namespace {

bool WriteWhole(const char* file, const std::string& text) {
  const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return written;
}

// Without the right to mount (not root), a user namespace of the process's own gives it: the
// user becomes its root, allowed to mount in a mount namespace made with it. The kernel allows
// that only to a process of one thread.
std::string EnterUserNamespace() {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
    return std::string("nor a user namespace to mount in: ") + std::strerror(errno) +
           (errno == EINVAL ? " (the process runs more than one thread)" : "");
  }
  if (!WriteWhole("/proc/self/setgroups", "deny") ||
      !WriteWhole("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !WriteWhole("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
    return std::string("cannot map the user into its namespace: ") + std::strerror(errno);
  }
  return "";
}

}  // namespace

PrivateMount::~PrivateMount() {
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string PrivateMount::Mount(uint64_t bytes) {
  std::string pattern = (std::filesystem::temp_directory_path() / "velocare-mount-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return std::string("cannot make a folder: ") + std::strerror(errno);
  path_ = pattern;
  if (::unshare(CLONE_NEWNS) != 0) {
    const int denied = errno;
    if (const std::string why = EnterUserNamespace(); !why.empty()) {
      return std::string("cannot make a private mount namespace: ") + std::strerror(denied) +
             "; " + why;
    }
  }
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return std::string("cannot make mounts private: ") + std::strerror(errno);
  }
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
  }
  mounted_ = true;
  return "";
}

std::string PrivateMount::MakeReadOnly() {
  if (::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
    return std::string("cannot remount read-only: ") + std::strerror(errno);
  }
  return "";
}

void PrivateMount::Fill() {
  const int fd = ::open((path_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  const std::vector<char> block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // The last partial block, byte by byte, so that not even a small file fits.
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

}  // namespace testsupport
