#include "net/http_status_text.h"

#include <algorithm>
#include <cctype>

namespace HttpStatusText {
namespace {
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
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
  if (at + 3 > value.size()) return std::nullopt;
  if (!IsDigit(value[at]) || !IsDigit(value[at + 1]) || !IsDigit(value[at + 2])) {
    return std::nullopt;
  }
  if (at + 3 < value.size() && IsDigit(value[at + 3])) return std::nullopt;
  return (value[at] - '0') * 100 + (value[at + 1] - '0') * 10 + (value[at + 2] - '0');
}

std::optional<int32_t> StatusFromHeaders(const std::map<std::string, std::string>& headers) {
  for (const auto& [name, value] : headers) {
    if (const auto status = StatusOfStatusLine(value)) return status;
  }
  return std::nullopt;
}

std::optional<int32_t> KnownStatusInText(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && !IsDigit(text[at])) ++at;
  if (at == text.size()) return std::nullopt;
  int64_t number = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    number = number * 10 + (text[at] - '0');
    if (number > 1000) return std::nullopt;  // no known code is this long
  }
  if (!IsKnownStatusCode(number)) return std::nullopt;
  return static_cast<int32_t>(number);
}

}  // namespace HttpStatusText
