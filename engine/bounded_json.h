// Depth-bounded reading of JSON from outside the process (server replies, socket frames, bundle
// manifests, settings and stored values). A linear pre-scan refuses text nested deeper than the
// setting json.max_depth (default 64 levels of arrays and objects) before the parser, or any
// recursive walk or copy of the value, meets it; the refusal names the source. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace BoundedJson {

inline constexpr int kDefaultMaxDepth = 64;
// The largest json.max_depth taken; above it the recursive walks of a value could overflow the
// stack.
inline constexpr int kLargestMaxDepth = 1000;

// The setting json.max_depth; outside 1..kLargestMaxDepth the default, with one warning.
int MaxDepth();

// The deepest nesting of arrays and objects in the text (strings skipped); counting stops once
// it passes `stopAbove`.
int NestingDepth(std::string_view text, int stopAbove = kLargestMaxDepth);

// "<source>: nested deeper than N levels" when the text nests deeper than MaxDepth(), else none.
std::optional<std::string> DepthError(std::string_view text, std::string_view source);

// The value of the text; none, with the reason naming the source in `error` (when given), when
// the text nests too deep or is not JSON. Never throws.
std::optional<nlohmann::ordered_json> Parse(std::string_view text, std::string_view source,
                                            std::string* error = nullptr);

}  // namespace BoundedJson
