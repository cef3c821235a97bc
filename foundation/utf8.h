// UTF-8 text measures. Header only, so the game-server double uses them without the foundation
// library. Stateless and thread-safe.
#pragma once

#include <cstddef>
#include <string_view>

// The code points of UTF-8 text: every byte that is not a continuation byte (10xxxxxx) starts
// one. Malformed text is counted the same way, never rejected.
inline size_t Utf8CodePoints(std::string_view text) {
  size_t count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}
