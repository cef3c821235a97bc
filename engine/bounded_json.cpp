#include "engine/bounded_json.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/settings_generation.h"

namespace BoundedJson {

namespace {

int ReadMaxDepth() {
  const int64_t value = Settings::GetInt("json.max_depth", kDefaultMaxDepth);
  if (value >= 1 && value <= kLargestMaxDepth) return static_cast<int>(value);
  static std::atomic<bool> warned{false};
  if (!warned.exchange(true)) {
    Debug::LogWarning("json.max_depth = " + std::to_string(value) + " is outside 1.." +
                      std::to_string(kLargestMaxDepth) + "; " + std::to_string(kDefaultMaxDepth) +
                      " is used");
  }
  return kDefaultMaxDepth;
}

}  // namespace

// Read again only when the settings change: every signed reply asks it.
int MaxDepth() { return Settings::KeptPerThread<&ReadMaxDepth>(); }

namespace {

// Where a scan of the text stands between two blocks of it.
struct DepthScan {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;  // the block before ended on a backslash inside a string
  int stopAbove = 0;     // counting stops once the deepest passes it
  bool Passed() const { return deepest > stopAbove; }
};

// One character at a time: blocks with a backslash, and the text's end.
void ScanCharacters(std::string_view text, DepthScan& scan) {
  for (const char c : text) {
    if (scan.inString) {
      if (scan.escaped) {
        scan.escaped = false;
      } else if (c == '\\') {
        scan.escaped = true;
      } else if (c == '"') {
        scan.inString = false;
      }
    } else if (c == '"') {
      scan.inString = true;
    } else if (c == '[' || c == '{') {
      scan.deepest = std::max(scan.deepest, ++scan.depth);
      if (scan.Passed()) return;
    } else if (c == ']' || c == '}') {
      --scan.depth;
    }
  }
}

constexpr size_t kBlock = 64;

// A block of 64 characters without a backslash, as bit masks (bit i for character i): the
// quotes turn the inside of strings on and off (a running exclusive or), and the brackets
// outside strings are counted in order. No branch depends on where the strings end, which a
// character loop mispredicts at every quote.
void ScanBlock(uint64_t quotes, uint64_t brackets, uint64_t opens, DepthScan& scan) {
  uint64_t inside = quotes;
  for (int shift = 1; shift < 64; shift <<= 1) inside ^= inside << shift;
  if (scan.inString) inside = ~inside;
  scan.inString = (inside >> 63) != 0;
  for (uint64_t outside = brackets & ~inside; outside != 0; outside &= outside - 1) {
    const int at = std::countr_zero(outside);
    scan.depth += ((opens >> at) & 1) != 0 ? 1 : -1;
    scan.deepest = std::max(scan.deepest, scan.depth);
    if (scan.Passed()) return;
  }
}

// Bit i for character i of a 64-character block.
struct BlockMasks {
  uint64_t quotes = 0;
  uint64_t backslashes = 0;
  uint64_t opens = 0;   // '[' and '{'
  uint64_t closes = 0;  // ']' and '}'
};

#if defined(__SSE2__)
BlockMasks MasksOf(const char* block) {
  BlockMasks masks;
  for (int part = 0; part < 4; ++part) {
    const __m128i bytes =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + static_cast<ptrdiff_t>(16 * part)));
    auto mask = [&bytes](char c) {
      return static_cast<uint64_t>(static_cast<uint32_t>(
          _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)))));
    };
    const int shift = 16 * part;
    masks.quotes |= mask('"') << shift;
    masks.backslashes |= mask('\\') << shift;
    masks.opens |= (mask('[') | mask('{')) << shift;
    masks.closes |= (mask(']') | mask('}')) << shift;
  }
  return masks;
}
#else
BlockMasks MasksOf(const char* block) {
  BlockMasks masks;
  for (size_t i = 0; i < kBlock; ++i) {
    const char c = block[i];
    masks.quotes |= static_cast<uint64_t>(c == '"') << i;
    masks.backslashes |= static_cast<uint64_t>(c == '\\') << i;
    masks.opens |= static_cast<uint64_t>((c == '[') | (c == '{')) << i;
    masks.closes |= static_cast<uint64_t>((c == ']') | (c == '}')) << i;
  }
  return masks;
}
#endif

}  // namespace

int NestingDepth(std::string_view text, int stopAbove) {
  DepthScan scan;
  scan.stopAbove = stopAbove;
  size_t at = 0;
  for (; at + kBlock <= text.size(); at += kBlock) {
    const char* block = text.data() + at;
    const BlockMasks masks = MasksOf(block);
    if (masks.backslashes != 0 || scan.escaped) {
      ScanCharacters({block, kBlock}, scan);
    } else {
      ScanBlock(masks.quotes, masks.opens | masks.closes, masks.opens, scan);
    }
    if (scan.Passed()) return scan.deepest;
  }
  ScanCharacters(text.substr(at), scan);
  return scan.deepest;
}

std::optional<std::string> DepthError(std::string_view text, std::string_view source) {
  const int limit = MaxDepth();
  if (NestingDepth(text, limit) <= limit) return std::nullopt;
  return std::string(source) + ": nested deeper than " + std::to_string(limit) + " levels";
}

std::optional<nlohmann::ordered_json> Parse(std::string_view text, std::string_view source,
                                            std::string* error) {
  if (auto deep = DepthError(text, source)) {
    if (error) *error = std::move(*deep);
    return std::nullopt;
  }
  auto value = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) {
    if (error) *error = std::string(source) + ": not JSON";
    return std::nullopt;
  }
  return value;
}

}  // namespace BoundedJson
