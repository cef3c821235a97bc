// StringX: small conversions on text: presence, strict number parses, path extensions, ASCII
// case folding and the percent-encoding of address pieces.
// Stateless and thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class StringX {
 public:
  // True when the text is neither missing nor empty.
  static bool Exists(std::optional<std::string_view> text);
  // The strict decimal parse of ParseInt32; 0 when the text is missing or does not parse.
  static int32_t IntValue(std::optional<std::string_view> text);
  // A decimal floating-point number (white space around it allowed); 0.0 when it does not parse.
  static double DoubleValue(std::optional<std::string_view> text);
  // The part after the last full stop; empty when there is none ("dir.old/file" gives "old/file").
  static std::string PathExtension(std::string_view text);
  // The part before the last full stop; the text itself when there is none.
  static std::string StringByDeletingPathExtension(std::string_view text);

  // Optional white space, an optional sign, decimal digits, optional white space, within the
  // 32-bit range; no fraction, no exponent. None otherwise.
  static std::optional<int32_t> ParseInt32(std::string_view text);

  // Only A-Z become a-z; every other byte (digits, punctuation, UTF-8) stays, whatever the
  // process's locale. For names and protocol texts (schemes, hosts, class and scene names).
  static char AsciiLower(char c);
  static std::string AsciiLower(std::string_view text);
  // The same bytes but for the case of A-Z and a-z.
  static bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

  // RFC 3986 percent-encoding: letters, digits and "-._~" stay, every other byte becomes %XX
  // (upper-case hex). For a query value made of outside text.
  static std::string PercentEncode(std::string_view text);
  // One path segment of an address made of outside text (an id, a name): percent-encoded as
  // above, so that "/", "%", "?", "#", spaces, control bytes and UTF-8 stay inside the segment;
  // "." and ".." are written encoded, since they would otherwise be path steps.
  static std::string EncodePathSegment(std::string_view text);
};
