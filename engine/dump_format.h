// Number and colour formats shared by the tree dump's component lines, so every run prints the
// same text: at most three decimals, no trailing zeros, no negative zero.
#pragma once

#include <string>

#include "engine/color.h"
#include "engine/math.h"

namespace DumpFormat {
std::string Number(float value);
std::string Vec(Vector2 v);
std::string Vec(Vector3 v);
// Text in double quotes, with line breaks, tabs, quotes and backslashes escaped, so that a
// dump line stays one line.
std::string Quoted(const std::string& text);
// Six hex digits, then the alpha when it is not 1.
std::string Colour(Color c);
}  // namespace DumpFormat
