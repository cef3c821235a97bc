// LZF compression in liblzf's raw block format: no header, no stored length, no checksum, so the
// reader must know that a buffer is compressed. Decompression grows its output buffer from twice
// the input size up to a bound, and tells corrupt input apart from output that would be too
// large. Thread-safe (no shared state).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace LzfCodec {

enum class Status {
  Ok,
  Corrupt,   // the input is not a valid LZF stream
  TooLarge,  // the output would exceed the bound (or the input exceeds liblzf's 32-bit sizes)
};

struct Result {
  Status status = Status::Ok;
  std::vector<uint8_t> bytes;
  bool ok() const { return status == Status::Ok; }
};

// The largest output a decompression may grow to unless the caller says otherwise.
inline constexpr size_t kDefaultMaxOutput = size_t{256} * 1024 * 1024;

// Empty input compresses to empty output.
Result Compress(std::span<const uint8_t> input);

// Empty input decompresses to empty output.
Result Decompress(std::span<const uint8_t> input, size_t maxOutput = kDefaultMaxOutput);

const char* StatusText(Status status);

}  // namespace LzfCodec
