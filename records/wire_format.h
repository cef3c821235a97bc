// Protocol Buffers wire primitives over a byte range: a bounds-checked reader that never reads
// past its end and never allocates, and the writer helpers that append to a byte string.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace records {

enum class WireType : std::uint8_t {
  kVarint = 0,
  kFixed64 = 1,
  kLengthDelimited = 2,
  kStartGroup = 3,
  kEndGroup = 4,
  kFixed32 = 5,
};

// Reads wire values from a byte range. Every read returns false, consuming nothing usable, when
// the input ends early or is malformed; the caller turns that into an error.
class WireReader {
 public:
  explicit WireReader(std::span<const std::uint8_t> bytes)
      : pos_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  bool AtEnd() const { return pos_ == end_; }
  std::size_t Remaining() const { return static_cast<std::size_t>(end_ - pos_); }
  const std::uint8_t* Position() const { return pos_; }

  bool ReadVarint(std::uint64_t& value) {
    // The one-byte case dominates real records.
    if (pos_ < end_ && *pos_ < 0x80) {
      value = *pos_++;
      return true;
    }
    std::uint64_t result = 0;
    for (int shift = 0; shift < 70; shift += 7) {
      if (pos_ == end_) return false;
      const std::uint8_t byte = *pos_++;
      if (shift < 64) result |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if (byte < 0x80) {
        value = result;
        return true;
      }
    }
    return false;  // more than ten bytes
  }
  bool ReadFixed32(std::uint32_t& value) {
    if (Remaining() < 4) return false;
    value = static_cast<std::uint32_t>(pos_[0]) | static_cast<std::uint32_t>(pos_[1]) << 8 |
            static_cast<std::uint32_t>(pos_[2]) << 16 | static_cast<std::uint32_t>(pos_[3]) << 24;
    pos_ += 4;
    return true;
  }
  bool ReadFixed64(std::uint64_t& value) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    if (Remaining() < 8) return false;
    ReadFixed32(low);
    ReadFixed32(high);
    value = static_cast<std::uint64_t>(high) << 32 | low;
    return true;
  }
  // A length-delimited run: its length is checked against the bytes left before it is taken.
  bool ReadLengthDelimited(std::span<const std::uint8_t>& run) {
    std::uint64_t length = 0;
    if (!ReadVarint(length) || length > Remaining()) return false;
    run = std::span<const std::uint8_t>(pos_, static_cast<std::size_t>(length));
    pos_ += length;
    return true;
  }
  bool Skip(std::size_t count) {
    if (count > Remaining()) return false;
    pos_ += count;
    return true;
  }

 private:
  const std::uint8_t* pos_;
  const std::uint8_t* end_;
};

inline void AppendVarint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}
inline void AppendTag(std::string& out, std::uint32_t number, WireType type) {
  AppendVarint(out, static_cast<std::uint64_t>(number) << 3 | static_cast<std::uint8_t>(type));
}
inline void AppendFixed32(std::string& out, std::uint32_t value) {
  char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
  out.append(bytes, 4);
}
inline void AppendFixed64(std::string& out, std::uint64_t value) {
  AppendFixed32(out, static_cast<std::uint32_t>(value));
  AppendFixed32(out, static_cast<std::uint32_t>(value >> 32));
}

}  // namespace records
