#include "tests/support/private_mount.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace testsupport {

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
    return std::string("cannot make a private mount namespace: ") + std::strerror(errno);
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
