// MemoryStream: bytes held in memory with a read position, as a download hands a whole file to
// its caller. A plain value; not synchronised.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

class MemoryStream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  size_t Length() const { return bytes_.size(); }
  size_t Position = 0;

  // Copies up to `count` bytes from the position on and moves the position past them; 0 at the
  // end.
  size_t Read(uint8_t* into, size_t count) {
    const size_t at = std::min(Position, bytes_.size());
    const size_t n = std::min(count, bytes_.size() - at);
    if (n > 0) std::memcpy(into, bytes_.data() + at, n);
    Position = at + n;
    return n;
  }

  // Every byte, whatever the position.
  std::span<const uint8_t> ToArray() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};
