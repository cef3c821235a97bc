#include "foundation/lzf_codec.h"

#include <lzf.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace LzfCodec {
namespace {

constexpr size_t kMaxLzfLength = std::numeric_limits<unsigned int>::max();
// LZF never expands by more than about 1/16 plus a byte; this floor covers tiny inputs.
constexpr size_t kMinBuffer = 64;
// A back reference of three input bytes yields at most 264 output bytes, so no valid stream
// expands by more than 88 times: a stream that still does not fit past that is corrupt.
constexpr size_t kMaxExpansion = 88;

}  // namespace

Result Compress(std::span<const uint8_t> input) {
  Result result;
  if (input.empty()) return result;
  if (input.size() > kMaxLzfLength / 2) {
    result.status = Status::TooLarge;
    return result;
  }
  size_t capacity = std::max(input.size() * 2, kMinBuffer);
  result.bytes.resize(capacity);
  const unsigned int written =
      lzf_compress(input.data(), static_cast<unsigned int>(input.size()), result.bytes.data(),
                   static_cast<unsigned int>(capacity));
  if (written == 0) {
    // Cannot happen with twice the input size; treat it as a size failure rather than loop.
    result.bytes.clear();
    result.status = Status::TooLarge;
    return result;
  }
  result.bytes.resize(written);
  return result;
}

Result Decompress(std::span<const uint8_t> input, size_t maxOutput) {
  Result result;
  if (input.empty()) return result;
  if (input.size() > kMaxLzfLength) {
    result.status = Status::TooLarge;
    return result;
  }
  const size_t possible = input.size() > (kMaxLzfLength - kMinBuffer) / kMaxExpansion
                              ? kMaxLzfLength
                              : input.size() * kMaxExpansion + kMinBuffer;
  const size_t limit = std::min({maxOutput, kMaxLzfLength, possible});
  size_t capacity = std::min(std::max(input.size() * 2, kMinBuffer), limit);
  for (;;) {
    result.bytes.resize(capacity);
    errno = 0;
    const unsigned int written =
        lzf_decompress(input.data(), static_cast<unsigned int>(input.size()), result.bytes.data(),
                       static_cast<unsigned int>(capacity));
    if (written != 0) {
      result.bytes.resize(written);
      return result;
    }
    if (errno != E2BIG) {
      // EINVAL, or a stream that decodes to nothing: either way not a valid block.
      result.bytes.clear();
      result.status = Status::Corrupt;
      return result;
    }
    if (capacity >= limit) {
      result.bytes.clear();
      result.status = limit == possible ? Status::Corrupt : Status::TooLarge;
      return result;
    }
    capacity = capacity > limit / 2 ? limit : capacity * 2;
  }
}

const char* StatusText(Status status) {
  switch (status) {
    case Status::Ok:
      return "ok";
    case Status::Corrupt:
      return "corrupt LZF data";
    case Status::TooLarge:
      return "LZF data too large";
  }
  return "unknown";
}

}  // namespace LzfCodec
