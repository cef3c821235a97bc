// Every numeric setting has a declared range: a value below or above it gives the caller's default
// with one warning naming the key, the value and the range; a value at either end is taken.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/setting_ranges.h"
#include "engine/settings.h"
#include "tests/support/engine_log_capture.h"

namespace {

// Reads settings at and just past the ends of their declared ranges. Check stores a value as text,
// reads it through the function it is given while capturing the log, and compares both the result
// and the warning; the two range tests call it six times for each setting. Text spells the stored
// value and the numbers in the expected warning alike. The last two tests do without Check: one
// reads fixed bad values, the other reads the keys named in the defaults file. Settings are shared
// static state, so each override is unset after use.
template <class T>
std::string Text(T value) {
  // Room for the longest results: 20 characters for an int64_t and 24 for a double in its shortest
  // form, so the error code needs no check.
  char buffer[64];
  // Without a precision, to_chars writes the shortest text that parses back to the same double, so
  // even neighbouring values stay apart as text. It adds no terminator, hence the string is built
  // from two pointers.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Reads `value` for the key and checks what came back and what was logged.
template <class T, class Read>
void Check(const std::string& key, T value, bool inside, T fallback, T min, T max, Read read) {
  const std::string text = Text(value);
  SCOPED_TRACE(key + " = " + text);
  Settings::Set(key, text);
  testsupport::EngineLogCapture log;
  const T got = read(key, fallback);
  // Unset before the first check, as the early return and the failed ASSERT below would both skip
  // a later one and leave the override for the next test.
  Settings::Unset(key);
  if (inside) {
    EXPECT_EQ(got, value);
    // The message is evaluated only when the check fails, and then there is a first line to show.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    return;
  }
  EXPECT_EQ(got, fallback);
  // ASSERT guards the index below. It leaves only Check, so the caller still goes on to its next
  // value.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "setting " + key + " = " + text + " is outside its range " + Text(min) +
                              " to " + Text(max) + "; using " + Text(fallback));
}

TEST(SettingRangesTest, EveryIntegerSettingTakesItsRangeAndRefusesBelowAndAbove) {
  // With an empty table the loop would pass without testing anything.
  ASSERT_FALSE(SettingRanges::Ints().empty());
  for (const IntSettingRange& range : SettingRanges::Ints()) {
    const std::string key(range.key);
    ASSERT_LT(range.min, range.max) << key;
    // The middle of the range, so the default is itself an allowed value: 10 to 21 gives 10 + 11 /
    // 2 = 15.
    const int64_t fallback = range.min + (range.max - range.min) / 2;
    auto read = [](const std::string& k, int64_t f) { return Settings::GetInt(k, f); };
    Check(key, range.min, true, fallback, range.min, range.max, read);
    Check(key, range.max, true, fallback, range.min, range.max, read);
    // A declared range must stop short of the int64_t limits; at a limit this step, or the one
    // above the upper end, would overflow.
    Check(key, range.min - 1, false, fallback, range.min, range.max, read);
    Check(key, range.max + 1, false, fallback, range.min, range.max, read);
    Check(key, std::numeric_limits<int64_t>::max(), false, fallback, range.min, range.max, read);
    Check(key, std::numeric_limits<int64_t>::min(), false, fallback, range.min, range.max, read);
  }
}

TEST(SettingRangesTest, EveryNumberSettingTakesItsRangeAndRefusesBelowAndAbove) {
  ASSERT_FALSE(SettingRanges::Doubles().empty());
  for (const DoubleSettingRange& range : SettingRanges::Doubles()) {
    const std::string key(range.key);
    ASSERT_LT(range.min, range.max) << key;
    const double fallback = range.min + (range.max - range.min) / 2;
    auto read = [](const std::string& k, double f) { return Settings::GetDouble(k, f); };
    Check(key, range.min, true, fallback, range.min, range.max, read);
    Check(key, range.max, true, fallback, range.min, range.max, read);
    // The nearest double outside the range, the smallest miss there is. A fixed step could be too
    // coarse for a small range or vanish in rounding beside a large end.
    Check(key, std::nextafter(range.min, -INFINITY), false, fallback, range.min, range.max, read);
    Check(key, std::nextafter(range.max, INFINITY), false, fallback, range.min, range.max, read);
    Check(key, 1e300, false, fallback, range.min, range.max, read);
    Check(key, -1e300, false, fallback, range.min, range.max, read);
  }
}

// The values seen to break the client, each now its default.
TEST(SettingRangesTest, TheValuesThatBrokeTheClientGiveTheDefault) {
  struct Case {
    const char* key;
    const char* value;
  };
  for (const Case& c : {Case{"web.timeout_seconds", "9223372036854775807"},
                        Case{"web.max_body_bytes", "0"}, Case{"web.max_body_bytes", "1"},
                        Case{"web.max_body_bytes", "-1"}, Case{"texture.max_side", "0"},
                        Case{"socket.max_frame_bytes", "1"}, Case{"socket.max_frame_bytes", "0"}}) {
    Settings::Set(c.key, c.value);
    // 77 differs from every value in the list, so getting it back shows that the stored value was
    // refused.
    EXPECT_EQ(Settings::GetInt(c.key, 77), 77) << c.key << " = " << c.value;
    Settings::Unset(c.key);
  }
  for (const char* epoch : {"1e300", "-1e300"}) {
    Settings::Set("clock.virtual_epoch", epoch);
    EXPECT_EQ(Settings::GetDouble("clock.virtual_epoch", 5.0), 5.0) << epoch;
  }
  Settings::Unset("clock.virtual_epoch");
}

// The defaults file's own numbers sit inside their ranges (a default outside would be refused at
// every read).
TEST(SettingRangesTest, TheDefaultsFileIsInsideEveryRange) {
  std::ifstream in(Settings::DefaultsFile());
  std::stringstream text;
  text << in.rdbuf();
  const auto values = Settings::ParseKeyValueText(text.str());
  // A file that cannot be opened gives no values and leaves this at 0, which fails the last check.
  int checked = 0;
  for (const auto& [key, value] : values) {
    if (SettingRanges::FindInt(key)) {
      // A new capture for each key, so a warning counts against the key that caused it.
      testsupport::EngineLogCapture log;
      // Only the warning matters, so the result is dropped. The read goes through Settings and not
      // through the parsed value.
      Settings::GetInt(key, 0);
      EXPECT_TRUE(log.lines.empty()) << key << " = " << value;
      ++checked;
    } else if (SettingRanges::FindDouble(key)) {
      testsupport::EngineLogCapture log;
      Settings::GetDouble(key, 0);
      EXPECT_TRUE(log.lines.empty()) << key << " = " << value;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
