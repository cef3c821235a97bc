/*
 * Pins down the text helpers through tables of inputs and expected results: number parsing,
 * splitting at a dot, ASCII case folding and placeholder filling. Missing or malformed numbers
 * read as zero instead of failing, so a caller can't tell a bad text from a real 0. The tests
 * share no state.
 */
#include "foundation/string_x.h"
#include "foundation/text_format.h"

#include <gtest/gtest.h>

TEST(StringX, Exists) {
  EXPECT_FALSE(StringX::Exists(std::nullopt));
  EXPECT_FALSE(StringX::Exists(""));
  // A lone space counts as text, so nothing is trimmed before the check.
  EXPECT_TRUE(StringX::Exists(" "));
  EXPECT_TRUE(StringX::Exists(std::string("x")));
}

TEST(StringX, IntValueIsAStrictParse) {
  // Surrounding whitespace is dropped, then the whole rest must be one int32: "12abc" gives 0, not
  // 12, and 2147483648 gives 0 instead of being clamped to INT32_MAX.
  const std::pair<std::optional<std::string_view>, int32_t> cases[] = {
      {"12", 12},        {" -12\t", -12},
      {"+5", 5},         {"abc", 0},
      {"4.5", 0},        {"1e3", 0},
      {"12abc", 0},      {"", 0},
      {"-", 0},          {"+-1", 0},
      {"- 1", 0},        {"2147483647", INT32_MAX},
      {"2147483648", 0}, {"-2147483648", INT32_MIN},
      {std::nullopt, 0},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(StringX::IntValue(text), expected) << text.value_or("(missing)");
  }
}

TEST(StringX, DoubleValue) {
  EXPECT_EQ(StringX::DoubleValue("2.5"), 2.5);
  // Exponents are accepted here, while IntValue reads "1e3" as 0.
  EXPECT_EQ(StringX::DoubleValue(" -1e2 "), -100.0);
  EXPECT_EQ(StringX::DoubleValue("+3"), 3.0);
  EXPECT_EQ(StringX::DoubleValue("x"), 0.0);
  EXPECT_EQ(StringX::DoubleValue("1.5x"), 0.0);
  EXPECT_EQ(StringX::DoubleValue(std::nullopt), 0.0);
}

TEST(StringX, PathExtensions) {
  // The last dot splits the text and slashes mean nothing, so "dir.old/file" has the extension
  // "old/file". The dot itself belongs to neither part.
  const struct {
    const char* text;
    const char* extension;
    const char* withoutExtension;
  } cases[] = {
      {"file.tar.gz", "gz", "file.tar"},   {"file", "", "file"},
      {"dir.old/file", "old/file", "dir"}, {".hidden", "hidden", ""},
      {"trailing.", "", "trailing"},       {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringX::PathExtension(c.text), c.extension) << c.text;
    EXPECT_EQ(StringX::StringByDeletingPathExtension(c.text), c.withoutExtension) << c.text;
  }
}

TEST(StringX, AsciiCaseFoldingTouchesOnlyLatinLetters) {
  // Bytes next to the letters ('@', '[', '`', '{'), digits and UTF-8 must come out as they went in.
  EXPECT_EQ(StringX::AsciiLower("Velocare://Garage@[AZ]`az{09}"), "velocare://garage@[az]`az{09}");
  // The literal is split because C is a hex digit and would otherwise be read as part of the \x89
  // escape.
  EXPECT_EQ(StringX::AsciiLower("\xC3\x89"
                                "COLE"),
            "\xC3\x89"
            "cole");
  EXPECT_EQ(StringX::AsciiLower(""), "");

  // '@' and '`' differ by 0x20, just as 'A' and 'a' do, so folding by that bit without a range
  // check would wrongly match them.
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"Dealership", "dEALERSHIP", true}, {"", "", true},     {"garage", "garage ", false},
      {"garage ", "garage", false},       {"@", "`", false},  {"[", "{", false},
      {"\xC3\x89", "\xC3\xA9", false},    {"a1", "A1", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringX::EqualsIgnoringAsciiCase(c.a, c.b), c.same) << c.a << " / " << c.b;
  }
}

TEST(TextFormat, FillsEachPlaceholderOnceAndLeavesArgumentsAsTheyStand) {
  // An index beyond the arguments becomes empty text, while a brace pair without a number, or one
  // left unclosed, is copied through.
  const struct {
    const char* format;
    std::initializer_list<std::string> args;
    const char* text;
  } cases[] = {
      {"{0} {1} {2}", {"Kite", "Coupe", "1998"}, "Kite Coupe 1998"},
      // An argument holding a placeholder is not filled again.
      {"{0} {1}", {"Make {1}", "Model"}, "Make {1} Model"},
      {"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
      {"{3} left", {"x"}, " left"},
      {"{x} {0", {"y"}, "{x} {0"},
      {"", {"y"}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPlaceholders(c.format, c.args), c.text) << c.format;
}
