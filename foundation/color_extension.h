// ColorExtension: colours from six-digit hexadecimal text ("FF8000"), as paints store them.
// Stateless and thread-safe.
#pragma once

#include <string_view>

#include "foundation/color.h"

class ColorExtension {
 public:
  // The colour whose red, green and blue bytes are characters 0-1, 2-3 and 4-5 (upper or lower
  // case, white space around the digits of a pair allowed), alpha 1. Characters after the sixth
  // are ignored; a leading number sign is not accepted. Text that is too short or not
  // hexadecimal gives DefaultColor and a warning.
  static Color FromHex(std::string_view text);
  // The same; the colour argument is not used.
  static Color FromHex(const Color& color, std::string_view text);

  // Opaque black.
  static constexpr Color DefaultColor{0.0f, 0.0f, 0.0f, 1.0f};
};
