// Color: red, green, blue and alpha as single-precision values from 0 to 1.
#pragma once

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  friend bool operator==(const Color&, const Color&) = default;
};
