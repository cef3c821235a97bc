/*
 * Turns floats, vectors, text and colours into short, repeatable strings, with Number as the base
 * for vector parts and for a colour's alpha.
 */
#include "engine/dump_format.h"

#include <cmath>
#include <cstdio>

std::string DumpFormat::Number(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Rounds halves away from zero before printing: 0.0625 becomes 62.5, then 63, and prints as
  // 0.063.
  double rounded = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
  // Negative zero compares equal to zero, so this drops the sign: -0.0002 prints as 0, not -0.
  if (rounded == 0.0) rounded = 0.0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", rounded);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  // 2.500 ends as 2.5 and 3.000 as 3. The point stops the zero stripping, so 100 keeps its zeros.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string DumpFormat::Vec(Vector2 v) { return "(" + Number(v.x) + "," + Number(v.y) + ")"; }

std::string DumpFormat::Vec(Vector3 v) {
  return "(" + Number(v.x) + "," + Number(v.y) + "," + Number(v.z) + ")";
}

std::string DumpFormat::Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

std::string DumpFormat::Colour(Color c) {
  auto byte = [](float f) {
    // Negated so that a NaN channel gives 0 as well.
    if (!(f > 0.0f)) return 0;
    if (f >= 1.0f) return 255;
    return static_cast<int>(std::lround(f * 255.0f));
  };
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  std::string text = buffer;
  if (c.a != 1.0f) text += "/" + Number(c.a);
  return text;
}
