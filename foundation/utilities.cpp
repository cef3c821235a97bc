/*
 * Holds conversions that keep no state between calls, apart from a scratch buffer per thread in
 * the text clean-up. That clean-up runs in three passes: Decode turns bytes into code points, Fix
 * filters them and replaces escapes, and Encode writes bytes again. The filter has to run before
 * Encode, which writes at most three bytes for a character.
 */
#include "foundation/utilities.h"

#include <cmath>
#include <vector>

#include "engine/localization.h"

bool DoubleHelper::FirstDoubleIsEqualTo(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return false;
  // The tolerance is absolute, whatever the size of the numbers: 100 and 100.0000005 are equal,
  // 100 and 100.00001 are not.
  return std::abs(a - b) < 1e-6;
}

std::string LocalizationHelper::GetStaticDataLoc(const std::string& text) {
  if (text.starts_with(kStaticDataPrefix) || text.starts_with(kLocalizedPrefix)) {
    // The whole text, prefix included, is the key. Text without a prefix is taken as already
    // readable and comes back unchanged.
    return Localization::Get(text);
  }
  return text;
}

UIColorHelper::Color UIColorHelper::OrangeStreetCreditColor() {
  return {254.0f / 255.0f, 154.0f / 255.0f, 16.0f / 255.0f, 1.0f};
}
UIColorHelper::Color UIColorHelper::DarkBluePremiumCurrency() {
  return {0.0f, 0.6f, 0.8f, 1.0f};
}
UIColorHelper::Color UIColorHelper::DarkGreenCash() {
  return {8.0f / 255.0f, 136.0f / 255.0f, 139.0f / 255.0f, 1.0f};
}

std::string UtilityFunctions::FormatNumber(int64_t n) {
  return std::to_string(n);
}
std::string UtilityFunctions::FormatNumberAsOrdinalString(int64_t n) {
  return std::to_string(n);
}

std::string UtilityFunctions::GetOrdinalStringForInt(int32_t n) {
  switch (n % 10) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

namespace {

// Code points of UTF-8 text; malformed bytes become U+FFFD.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length; a stray continuation byte gets 0 and so is
    // invalid. For E2 82 AC the length is 3 and the point starts at 2, then becomes 0x82 and
    // finally 0x20AC.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t point = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
    bool valid = length > 0 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      point = (point << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back(0xFFFD);
      // Steps over one byte only, so the bytes after a broken lead are tried as starts themselves:
      // E2 41 gives U+FFFD and then "A".
      ++i;
      continue;
    }
    out.push_back(point);
    i += length;
  }
  return out;
}

// Precondition: p is at most 0xFFFF, since there is no four-byte form here. Fix has dropped
// anything larger before it calls this.
void Encode(char32_t p, std::string& out) {
  if (p < 0x80) {
    out += static_cast<char>(p);
  } else if (p < 0x800) {
    out += static_cast<char>(0xC0 | (p >> 6));
    out += static_cast<char>(0x80 | (p & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (p >> 12));
    out += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (p & 0x3F));
  }
}

}  // namespace

std::string UnsupportedCharacterUtil::Fix(std::string_view text) {
  thread_local std::u32string buffer;
  buffer.clear();
  for (const char32_t p : Decode(text)) {
    // Outside the basic plane a character needs two UTF-16 units: it is dropped, as are stray
    // surrogate code points.
    if (p > 0xFFFF || (p >= 0xD800 && p <= 0xDFFF)) continue;
    buffer.push_back(p);
  }
  for (size_t i = 0; i + 5 < buffer.size(); ++i) {
    if (buffer[i] == U'\\' && buffer[i + 1] == U'u') buffer.replace(i, 6, 1, U'?');
  }
  std::string out;
  out.reserve(buffer.size());
  for (const char32_t p : buffer) Encode(p, out);
  return out;
}

double Utils::DateTimeToUnixTimestamp(DateTime dateTime) {
  return GameTimer::AdjustForSecondsSince1970(dateTime);
}

Utils::DateTime Utils::UnixTimeStampToDateTime(double seconds) {
  return GameTimer::GetDateTimeFromEpoch(seconds);
}

const nlohmann::ordered_json* Utils::GetValueAs(const nlohmann::ordered_json& dictionary,
                                                const std::string& key) {
  if (!dictionary.is_object()) return nullptr;
  const auto it = dictionary.find(key);
  // The pointer leads into the dictionary itself, so it is good only while the dictionary lives
  // and is not changed. A key whose value is JSON null gives a non-null pointer to that null
  // value.
  return it == dictionary.end() ? nullptr : &*it;
}
