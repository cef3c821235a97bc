// The localisation tables: the key-value reader's lines and the strict check the tools make of
// them, the lookup order of a language's table, single texts and built-in ones, the one warning
// per missing key, and the right-to-left adjustment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/byte_reader.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/state_reset.h"

namespace {

// Feeds literal texts to the dictionary reader and drives the static Localization tables through
// loading, switching and clearing languages. Read views the string's bytes in place, and the
// reader's two tests walk tables of cases, one for the tolerant read and one for the strict check.
// The tables, the record of missed keys and the log callback outlive a single test, so the two
// warning tests first reset or clear what they depend on and take their callback out again before
// they end.
std::optional<Localization::Dictionary> Read(const std::string& text) {
  return ByteReader::ReadDictionary(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

TEST(ByteReaderTest, ReadsKeyValueLinesAndRefusesTextThatIsNotUtf8) {
  struct Case {
    const char* label;
    std::string text;
    // Empty when the whole text is refused, which differs from a table without entries, the result
    // for an empty text.
    std::optional<Localization::Dictionary> read;
  };
  // Only the first equals sign splits a line, so the value "a\\nb = c" keeps its own one, and its
  // backslash and n become a real line break. Faulty lines are skipped singly, but one bad UTF-8
  // sequence refuses the whole text.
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

TEST(ByteReaderTest, TheStrictCheckNamesTheFirstLineTheTolerantReadWouldSkipOrReplace) {
  struct Case {
    const char* label;
    std::string text;
    size_t line;  // 0: no fault
    const char* reason;
  };
  const Case cases[] = {
      {"a clean file with comments, blank lines and a byte-order mark",
       "\xEF\xBB\xBF// head\nA = one\n\n  \nB = a = b\nC =\n", 0, ""},
      {"a line without an equals sign", "A = one\n// fine\nno separator here\nB = two", 3, "has no \"=\""},
      {"an empty key", "A = one\n = orphan", 2, "has no key"},
      {"a key written twice, spaces aside", "A = one\nB = two\n  A=three", 3, "the key A is written twice"},
      {"a stray byte on the second line", "A = one\nB = \xFF\nC", 2, "not UTF-8"},
      {"a cut sequence in a comment", "// caf\xC3\nA = x", 1, "not UTF-8"},
      {"Windows line ends", "A = one\r\nB = two\r\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto fault = ByteReader::CheckDictionary(
        std::span(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size()));
    if (c.line == 0) {
      // The streamed part is evaluated only when the expectation fails, that is, when there is a
      // fault to dereference.
      EXPECT_FALSE(fault) << fault->line << ": " << fault->reason;
      continue;
    }
    // Has to be an ASSERT, because the lines after it dereference the result.
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->line, c.line);
    EXPECT_NE(fault->reason.find(c.reason), std::string::npos) << fault->reason;
  }
}

TEST(LocalizationTest, AMissingKeyIsWarnedAboutOnceHoweverOftenItIsAskedFor) {
  Localization::Reset();  // keys an earlier case asked for were warned about then
  std::vector<std::string> warnings;
  // Nothing here turns the console back on, so a test that reads standard error has to enable it
  // itself.
  Debug::SetConsoleEnabled(false);
  Application::LogCallback previous = Application::RegisterLogCallback(
      [&](const std::string& condition, const std::string&, LogType type) {
        if (type == LogType::Warning) warnings.push_back(condition);
      });
  Localization::Set("English", Localization::Dictionary{{"HELD", "Held"}});
  Localization::SetLanguage("English");
  for (int frame = 0; frame < 100; ++frame) {
    EXPECT_EQ(Localization::Get("GONE_KEY"), "GONE_KEY");
    EXPECT_EQ(Localization::Get("HELD"), "Held");
  }
  EXPECT_FALSE(Localization::Exists("OTHER_KEY")) << "asking whether a key exists is no lookup";
  EXPECT_EQ(Localization::Get("OTHER_KEY"), "OTHER_KEY");
  // Put back before the assertions that can leave the test early, since the callback writes to a
  // local vector that would be gone by the next warning.
  Application::RegisterLogCallback(std::move(previous));
  // One warning for a hundred lookups of GONE_KEY and one for OTHER_KEY. Exists added none, or the
  // later Get would not have been the one to warn.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("GONE_KEY"), std::string::npos);
  EXPECT_NE(warnings[1].find("OTHER_KEY"), std::string::npos);
  EXPECT_EQ(Localization::MissingKeys(), (std::vector<std::string>{"GONE_KEY", "OTHER_KEY"}));
}

TEST(LocalizationTest, AKeyMissedBeforeAnyLanguageLoadedIsWarnedAboutOnceOneHasLoadedWithoutIt) {
  std::vector<std::string> warnings;
  Debug::SetConsoleEnabled(false);
  Application::RegisterLogCallback([&](const std::string& condition, const std::string&, LogType type) {
    if (type == LogType::Warning) warnings.push_back(condition);
  });
  // Start-up lays out its first screens before the language package arrives.
  Localization::Clear();
  // Without a language the key still comes back as its own text, but silently. This miss must not
  // mark the key as warned about, or the lookups after loading would say nothing.
  EXPECT_EQ(Localization::Get("LATE_KEY"), "LATE_KEY");
  EXPECT_TRUE(warnings.empty());
  Localization::Set("English", Localization::Dictionary{{"HELD", "Held"}});
  Localization::SetLanguage("English");
  EXPECT_EQ(Localization::Get("LATE_KEY"), "LATE_KEY");
  EXPECT_EQ(Localization::Get("LATE_KEY"), "LATE_KEY");
  // An empty callback detaches the lambda before the vector it writes to goes out of scope.
  Application::RegisterLogCallback({});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("LATE_KEY"), std::string::npos);
}

TEST(LocalizationTest, TheCurrentLanguagesTableComesFirstThenSingleTextsThenBuiltIns) {
  Localization::SetBuiltIn("K", "built-in");
  EXPECT_EQ(Localization::Get("K"), "built-in");
  // With a string as second argument the first one is a key; with a Dictionary, as for French
  // below, it is the name of a language.
  Localization::Set("K", "single");
  EXPECT_EQ(Localization::Get("K"), "single");
  // Loading a table does not select it, so the single text still answers until SetLanguage is
  // called.
  Localization::Set("French", Localization::Dictionary{{"K", "français"}});
  EXPECT_EQ(Localization::Get("K"), "single");
  Localization::SetLanguage("French");
  EXPECT_EQ(Localization::Get("K"), "français");
  EXPECT_EQ(Localization::Get("missing"), "missing");
  // No table was loaded for this language, so the lookup falls through to the single text and
  // French no longer counts.
  Localization::SetLanguage("German");
  EXPECT_EQ(Localization::Get("K"), "single");
  // Drops the language tables and the single texts but keeps the built-in ones.
  Localization::Clear();
  EXPECT_FALSE(Localization::HasLanguage("French"));
  EXPECT_EQ(Localization::Get("K"), "built-in");
}

TEST(LocalizationTest, RightToLeftTextIsReversedPerLine) {
  EXPECT_EQ(Localization::GetAdjustedRTLString("abc"), "cba");
  EXPECT_EQ(Localization::GetAdjustedRTLString("ab\ncd"), "ba\ndc");
  // Whole characters change places, not bytes: reversing the four bytes one by one would give
  // invalid UTF-8.
  EXPECT_EQ(Localization::GetAdjustedRTLString("\xD8\xA7\xD8\xA8"), "\xD8\xA8\xD8\xA7");
  EXPECT_EQ(Localization::GetAdjustedRTLString(""), "");
  // Text that is not valid UTF-8 comes back unchanged.
  EXPECT_EQ(Localization::GetAdjustedRTLString("a\xFF"), "a\xFF");
}

}  // namespace
