/*
 * Pins down which hex texts become a color and which give the default color with one warning, and
 * that only the integer 1 converts to true.
 */
#include "foundation/color_extension.h"

#include <gtest/gtest.h>

#include "foundation/int_bool_extension.h"
#include "tests/support/log_capture.h"

TEST(ColorExtension, FromHex) {
  const Color orange{1.0f, 128.0f / 255.0f, 0.0f, 1.0f};
  const struct {
    const char* text;
    Color expected;
    bool warns;
  } cases[] = {
      {"FF8000", orange, false},
      {"ff8000AA", orange, false},
      {"Ff8000", orange, false},
      {"F 8000", {15.0f / 255.0f, 128.0f / 255.0f, 0.0f, 1.0f}, false},
      {" F8000", {15.0f / 255.0f, 128.0f / 255.0f, 0.0f, 1.0f}, false},
      {"000000", {0.0f, 0.0f, 0.0f, 1.0f}, false},
      {"#FF8000", ColorExtension::DefaultColor, true},
      {"FF80", ColorExtension::DefaultColor, true},
      {"", ColorExtension::DefaultColor, true},
      {"GG8000", ColorExtension::DefaultColor, true},
      {"FF80-1", ColorExtension::DefaultColor, true},
      {"  8000", ColorExtension::DefaultColor, true},
  };
  // Digits are read in pairs: "F " and " F" both give 15, but a pair of two blanks is an error.
  // The last two digits of "ff8000AA" are ignored, so alpha stays 1.
  for (const auto& c : cases) {
    // A new capture for each case keeps one case's warnings out of the next count.
    const testsupport::LogCapture log;
    EXPECT_EQ(ColorExtension::FromHex(c.text), c.expected) << c.text;
    EXPECT_EQ(log.Warnings().size(), c.warns ? 1u : 0u) << c.text;
  }
  const Color unused{0.5f, 0.5f, 0.5f, 0.5f};
  // The color passed first has no influence on the result.
  EXPECT_EQ(ColorExtension::FromHex(unused, "FF8000"), orange);
}

TEST(IntBoolExtension, OnlyOneIsTrue) {
  EXPECT_TRUE(IntBoolExtension::ToBool(1));
  EXPECT_FALSE(IntBoolExtension::ToBool(2));
  EXPECT_FALSE(IntBoolExtension::ToBool(-1));
  EXPECT_FALSE(IntBoolExtension::ToBool(0));
  EXPECT_EQ(IntBoolExtension::ToInt(true), 1);
  EXPECT_EQ(IntBoolExtension::ToInt(false), 0);
}
