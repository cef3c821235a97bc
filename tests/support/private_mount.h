// A small file system of the test's own: a tmpfs of a given size mounted on a temporary folder in
// a mount namespace private to this process, so it vanishes with the process. Needs the right to
// mount: root in a container that allows it, or else a user namespace of the process's own (which
// a user may make where the kernel allows it, in a process of one thread); Mount() says why when
// it cannot, and the test then skips with that message.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace testsupport {

class PrivateMount {
 public:
  PrivateMount() = default;
  ~PrivateMount();
  PrivateMount(const PrivateMount&) = delete;
  PrivateMount& operator=(const PrivateMount&) = delete;

  // Mounts a tmpfs of `bytes` on a new folder; empty on success, else why not.
  std::string Mount(uint64_t bytes);
  // Makes the mounted file system read-only; empty on success, else why not.
  std::string MakeReadOnly();
  // Fills the file system until a write fails for want of space.
  void Fill();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
};

}  // namespace testsupport
