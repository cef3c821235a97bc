// The lengths of the texts a player types that the game sends on (a racer name, a team name, a
// chat line), in characters, and what else such a text must be: well-formed UTF-8 without a
// control character. The screens cut and check what is typed by these limits; the game-server
// double refuses what they would not send. Header only, so that the double uses it without the
// model library. Pure functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace TextLimits {

// A racer name: the licence screen's entry holds 100 characters and sends 3 or more.
inline constexpr int32_t kShortestRacerName = 3;
inline constexpr int32_t kLongestRacerName = 100;
// A team name: the creation screen's name field.
inline constexpr int32_t kLongestTeamName = 15;
// A chat line: the chat screen's entry field.
inline constexpr int32_t kLongestChatLine = 200;

// The code points of well-formed UTF-8 text (no overlong form, surrogate or value past U+10FFFF)
// without a control character (U+0000 to U+001F, U+007F to U+009F); none (SIZE_MAX) for any
// other text.
inline constexpr std::size_t kNotPlainText = static_cast<std::size_t>(-1);
inline std::size_t PlainTextLength(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07u;
    } else {
      return kNotPlainText;
    }
    if (text.size() - i < length) return kNotPlainText;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return kNotPlainText;
      c = (c << 6) | (next & 0x3Fu);
    }
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return kNotPlainText;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return kNotPlainText;
    i += length;
  }
  return count;
}

// Plain text of `shortest` to `longest` characters.
inline bool AcceptableText(std::string_view text, std::size_t shortest, std::size_t longest) {
  const std::size_t length = PlainTextLength(text);
  return length != kNotPlainText && length >= shortest && length <= longest;
}

}  // namespace TextLimits
