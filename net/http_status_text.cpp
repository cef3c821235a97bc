#include "net/http_status_text.h"

#include <algorithm>

namespace HttpStatusText {
namespace {
// ASCII digits only, whatever the locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The three digits at the position, not followed by a fourth.
std::optional<int32_t> ThreeDigitsAt(std::string_view text, size_t at) {
  if (at + 3 > text.size()) return std::nullopt;
  if (!IsDigit(text[at]) || !IsDigit(text[at + 1]) || !IsDigit(text[at + 2])) return std::nullopt;
  if (at + 3 < text.size() && IsDigit(text[at + 3])) return std::nullopt;
  return (text[at] - '0') * 100 + (text[at + 1] - '0') * 10 + (text[at + 2] - '0');
}
}  // namespace

bool IsKnownStatusCode(int64_t code) {
  return std::find(KnownStatusCodes.begin(), KnownStatusCodes.end(), code) !=
         KnownStatusCodes.end();
}

std::optional<int32_t> StatusOfStatusLine(std::string_view value) {
  // HTTP/<digit>[.<digit>] <three digits>
  constexpr std::string_view kLead = "HTTP/";
  if (!value.starts_with(kLead)) return std::nullopt;
  size_t at = kLead.size();
  if (at >= value.size() || !IsDigit(value[at])) return std::nullopt;
  ++at;
  if (at + 1 < value.size() && value[at] == '.' && IsDigit(value[at + 1])) at += 2;
  if (at >= value.size() || value[at] != ' ') return std::nullopt;
  while (at < value.size() && value[at] == ' ') ++at;
  return ThreeDigitsAt(value, at);
}

std::optional<int32_t> KnownStatusInText(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && !IsDigit(text[at])) ++at;
  const std::optional<int32_t> number = ThreeDigitsAt(text, at);
  if (!number || !IsKnownStatusCode(*number)) return std::nullopt;
  return number;
}

}  // namespace HttpStatusText
