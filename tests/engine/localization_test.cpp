// The localisation tables: the key-value reader's lines, the lookup order of a language's table,
// single texts and built-in ones, and the right-to-left adjustment.
#include <gtest/gtest.h>

#include <string>

#include "engine/byte_reader.h"
#include "engine/localization.h"

namespace {

std::optional<Localization::Dictionary> Read(const std::string& text) {
  return ByteReader::ReadDictionary(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

TEST(ByteReaderTest, ReadsKeyValueLinesAndRefusesTextThatIsNotUtf8) {
  struct Case {
    const char* label;
    std::string text;
    std::optional<Localization::Dictionary> read;
  };
  const Case cases[] = {
      {"plain", "A = one\nB=two\r\n", Localization::Dictionary{{"A", "one"}, {"B", "two"}}},
      {"byte-order mark and comments", "\xEF\xBB\xBF// C = no\nA = x\n\n   \n", Localization::Dictionary{{"A", "x"}}},
      {"line breaks and equals in values", "A = a\\nb = c", Localization::Dictionary{{"A", "a\nb = c"}}},
      {"no key, no equals, later wins", " = v\nword\nA = 1\nA = 2", Localization::Dictionary{{"A", "2"}}},
      {"empty", "", Localization::Dictionary{}},
      {"multi-byte", "K = \xD8\xA7\xD8\xA8 \xE6\x97\xA5", Localization::Dictionary{{"K", "\xD8\xA7\xD8\xA8 \xE6\x97\xA5"}}},
      {"stray byte", "A = \xFF", std::nullopt},
      {"cut sequence", "A = \xE6\x97", std::nullopt},
      {"overlong", "A = \xC0\xAF", std::nullopt},
      {"surrogate", "A = \xED\xA0\x80", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Read(c.text), c.read);
  }
}

TEST(LocalizationTest, TheCurrentLanguagesTableComesFirstThenSingleTextsThenBuiltIns) {
  Localization::SetBuiltIn("K", "built-in");
  EXPECT_EQ(Localization::Get("K"), "built-in");
  Localization::Set("K", "single");
  EXPECT_EQ(Localization::Get("K"), "single");
  Localization::Set("French", Localization::Dictionary{{"K", "français"}});
  EXPECT_EQ(Localization::Get("K"), "single");
  Localization::SetLanguage("French");
  EXPECT_EQ(Localization::Get("K"), "français");
  EXPECT_EQ(Localization::Get("missing"), "missing");
  Localization::SetLanguage("German");
  EXPECT_EQ(Localization::Get("K"), "single");
  Localization::Clear();
  EXPECT_FALSE(Localization::HasLanguage("French"));
  EXPECT_EQ(Localization::Get("K"), "built-in");
}

TEST(LocalizationTest, RightToLeftTextIsReversedPerLine) {
  EXPECT_EQ(Localization::GetAdjustedRTLString("abc"), "cba");
  EXPECT_EQ(Localization::GetAdjustedRTLString("ab\ncd"), "ba\ndc");
  EXPECT_EQ(Localization::GetAdjustedRTLString("\xD8\xA7\xD8\xA8"), "\xD8\xA8\xD8\xA7");
  EXPECT_EQ(Localization::GetAdjustedRTLString(""), "");
  EXPECT_EQ(Localization::GetAdjustedRTLString("a\xFF"), "a\xFF");
}

}  // namespace
