/*
 * Turns three pairs of hexadecimal characters into an opaque colour, dividing each byte by 255.
 * One unreadable pair is enough to give the default colour and a warning.
 */
#include "foundation/color_extension.h"

#include <charconv>
#include <optional>
#include <string>

#include "foundation/juv_log.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// One byte from two characters, white space around the digits allowed ("f ", " 8").
std::optional<int> HexByte(std::string_view pair) {
  while (!pair.empty() && IsBlank(pair.front())) pair.remove_prefix(1);
  while (!pair.empty() && IsBlank(pair.back())) pair.remove_suffix(1);
  // from_chars would read "-8" as minus eight, so signs are refused first. A pair of blanks is
  // empty by now and fails too.
  if (pair.empty() || pair.front() == '+' || pair.front() == '-') return std::nullopt;
  int value = 0;
  const char* end = pair.data() + pair.size();
  const auto [stop, error] = std::from_chars(pair.data(), end, value, 16);
  // A pair must be used up whole: "8G" stops after the 8 and is refused.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

Color ColorExtension::FromHex(std::string_view text) {
  if (text.size() >= 6) {
    const auto red = HexByte(text.substr(0, 2));
    const auto green = HexByte(text.substr(2, 2));
    const auto blue = HexByte(text.substr(4, 2));
    if (red && green && blue) {
      // "FF8000" gives red 1.0, green 128/255 (about 0.502) and blue 0.
      return Color{static_cast<float>(*red) / 255.0f, static_cast<float>(*green) / 255.0f,
                   static_cast<float>(*blue) / 255.0f, 1.0f};
    }
  }
  JUVLog::Warning("Colour text is not six hexadecimal digits: '" + std::string(text) + "'");
  return DefaultColor;
}

Color ColorExtension::FromHex(const Color&, std::string_view text) {
  return FromHex(text);
}
