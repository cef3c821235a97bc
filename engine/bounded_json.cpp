#include "engine/bounded_json.h"

#include <algorithm>
#include <atomic>

#include "engine/log.h"
#include "engine/settings.h"

namespace BoundedJson {

int MaxDepth() {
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

int NestingDepth(std::string_view text, int stopAbove) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > stopAbove) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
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
