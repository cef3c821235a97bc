// Call stacks captured cheaply and named only when read. Capture records the return addresses of
// the calling thread's frames (a microsecond or so); Frames turns them into function names,
// source files and lines from the program's debug line tables, once per stack, and remembers
// what each address resolved to, so that a stack seen again costs a table look-up. A call
// inlined into its caller is a frame of its own, so an optimised build still names the code
// that called. Without line tables a frame keeps its symbol name (or "??") and no file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CapturedStack {
 public:
  struct Frame {
    std::string name;  // demangled, as "ns::Type::Method(int) const"
    std::string file;  // empty when unknown
    uint32_t line = 0;
  };

  static constexpr size_t kMaxFrames = 64;

  CapturedStack() = default;

  // The stack of the code that calls Capture, innermost first: its first frame is the caller,
  // minus `skip` further frames.
  [[gnu::noinline]] static CapturedStack Capture(size_t skip = 0, size_t maxFrames = kMaxFrames);

  // The frames, resolved on the first call and kept; inlined calls come before the frame they
  // were inlined into. Copies of a stack share the result. Thread-safe.
  const std::vector<Frame>& Frames() const&;
  std::vector<Frame> Frames() const&& { return Frames(); }
  bool Resolved() const;
  size_t AddressCount() const { return addresses_.size(); }

 private:
  struct Names;
  std::vector<uintptr_t> addresses_;
  std::shared_ptr<Names> names_;
};
