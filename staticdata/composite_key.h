// Composite keys of the catalogue: the decimal texts of two ids joined by "_" (engine 12 at
// 3500 rpm: "12_3500"). Every two-id key and every object id uses this one separator.
//
// Libraries index two-id keys by the pair of ids itself (CompositeID), which costs no text per
// record; a key given as text is read back into its pair (ParseCompositeKey), so that looking up a
// text finds exactly what a table of the texts written by CompositeKey would find.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr char CompositeKeySeparator = '_';

inline std::string CompositeKey(int32_t first, int32_t second) {
  std::string key = std::to_string(first);
  key.push_back(CompositeKeySeparator);
  key += std::to_string(second);
  return key;
}

// The two ids of a composite key, packed into one integer for hashing.
using CompositeID = uint64_t;

constexpr CompositeID MakeCompositeID(int32_t first, int32_t second) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(first)) << 32) |
         static_cast<uint32_t>(second);
}

namespace staticdata_detail {

// One id as std::to_string writes it: an optional minus, then digits without a leading zero
// ("0" alone), never "-0", within 32 bits. Anything else (a plus sign, blanks, "007") is no id.
inline std::optional<int32_t> ParseCompositeKeyPart(std::string_view text) {
  const std::string_view digits = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
  if (digits.empty() || (digits.front() == '0' && text.size() != 1)) return std::nullopt;
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace staticdata_detail

// The pair of a text written as CompositeKey writes it; none for every other text.
inline std::optional<CompositeID> ParseCompositeKey(std::string_view key) {
  const std::size_t separator = key.find(CompositeKeySeparator);
  if (separator == std::string_view::npos) return std::nullopt;
  const std::optional<int32_t> first =
      staticdata_detail::ParseCompositeKeyPart(key.substr(0, separator));
  const std::optional<int32_t> second =
      staticdata_detail::ParseCompositeKeyPart(key.substr(separator + 1));
  if (!first || !second) return std::nullopt;
  return MakeCompositeID(*first, *second);
}
