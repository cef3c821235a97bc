/*
 * Checks how DictionaryExtension reads, merges and prints ordered JSON objects and standard maps.
 * The scalar readers run from tables: CheckReads builds a one-key dictionary for each row, calls
 * the reader it was given and compares both the value and the number of warnings. Several other
 * tests open a LogCapture first and assert a running total of warnings, so the order of calls
 * inside them matters. Between them the cases separate silent defaults, such as a missing key,
 * from scalar values of the wrong kind, which give the default and also log.
 */
#include "foundation/dictionary_extension.h"

#include <gtest/gtest.h>

#include <map>
#include <unordered_map>

#include "tests/support/log_capture.h"

using Json = nlohmann::ordered_json;
using testsupport::LogCapture;

namespace {

// Each row: the value stored under "k" (absent when missing is set), the expected read and
// whether a warning is expected.
template <typename T>
struct ReadCase {
  // Printed when a check fails, as nothing else in the loop tells which row it was.
  const char* name;
  Json value;
  T expected;
  bool warns;
  // Last and defaulted so that most rows can leave it out. A row that sets it must still give a
  // value, which CheckReads ignores.
  bool missing = false;
};

// Callers name T themselves, because it cannot be deduced from a braced list of rows; Read is
// deduced from the lambda.
template <typename T, typename Read>
void CheckReads(const std::vector<ReadCase<T>>& cases, Read read) {
  for (const auto& c : cases) {
    // One capture per row keeps the counts from adding up, so the check below can ask for exactly
    // 0 or 1.
    const LogCapture log;
    // A default-constructed Json is null, so without the explicit object a "missing" row would
    // test a null container instead of an absent key.
    Json dictionary = Json::object();
    if (!c.missing) dictionary["k"] = c.value;
    EXPECT_EQ(read(dictionary), c.expected) << c.name;
    EXPECT_EQ(log.Warnings().size(), c.warns ? 1u : 0u) << c.name;
  }
}

}  // namespace

// Text is converted if all of it is an int32, with spaces and a sign allowed, while a stored
// double is refused even when whole. 4294967296 is 2^32, whose low 32 bits are 0, so the returned
// 0 alone could not tell a refusal from a truncation; the warning does. 2147483648 is one above
// INT32_MAX.
TEST(DictionaryExtension, GetInt) {
  CheckReads<int32_t>(
      {
          {"text", "42", 42, false},
          {"integer", 42, 42, false},
          {"text with spaces and sign", " -7 ", -7, false},
          {"text with plus", "+8", 8, false},
          {"smallest int32", -2147483648LL, INT32_MIN, false},
          {"64-bit integer", 4294967296LL, 0, true},
          {"unsigned beyond int64", 18446744073709551615ULL, 0, true},
          {"double", 42.0, 0, true},
          {"fraction in text", "4.5", 0, true},
          {"exponent in text", "1e3", 0, true},
          {"text out of range", "2147483648", 0, true},
          {"empty text", "", 0, true},
          {"bool", true, 0, true},
          {"null", nullptr, 0, true},
          {"missing", nullptr, 0, false, true},
      },
      [](const Json& d) { return DictionaryExtension::GetInt(d, "k"); });
}

// Any non-zero int32 in these rows is true, -1 included. Text does not warn here, whatever it
// says: "yes" and " true" with its leading space quietly read as false. A double, a wider integer
// and null are wrong kinds, so they give false with a warning.
TEST(DictionaryExtension, GetBool) {
  CheckReads<bool>(
      {
          {"integer 2", 2, true, false},
          {"integer 0", 0, false, false},
          {"integer -1", -1, true, false},
          {"text T", "T", true, false},
          {"text true", "true", true, false},
          {"text True", "True", true, false},
          {"text 1", "1", true, false},
          {"text 10", "10", true, false},
          {"text yes", "yes", false, false},
          {"text false", "false", false, false},
          {"text 0", "0", false, false},
          {"space before true", " true", false, false},
          {"empty text", "", false, false},
          {"bool true", true, true, false},
          {"bool false", false, false, false},
          {"double 1.0", 1.0, false, true},
          {"64-bit integer", 4294967296LL, false, true},
          {"null", nullptr, false, true},
          {"missing", nullptr, false, false, true},
      },
      [](const Json& d) { return DictionaryExtension::GetBool(d, "k"); });
}

// The result is optional so that stored empty text stays distinct from no text. Null and a missing
// key both give none, but null is a value of the wrong kind and warns.
TEST(DictionaryExtension, GetString) {
  using Text = std::optional<std::string>;
  CheckReads<Text>(
      {
          {"text", "abc", Text("abc"), false},
          {"empty text", "", Text(""), false},
          {"number", 5, std::nullopt, true},
          {"null", nullptr, std::nullopt, true},
          {"missing", nullptr, std::nullopt, false, true},
      },
      [](const Json& d) { return DictionaryExtension::GetString(d, "k"); });
}

// Unlike GetInt, this reader converts no text. 4102444800 is above INT32_MAX (2147483647), so the
// row fails if seconds pass through 32 bits. 18446744073709551615 is 2^64-1 and would turn into
// -1, a valid date in these rows, if it were simply cast.
TEST(DictionaryExtension, GetDateReadsSixtyFourBitSeconds) {
  CheckReads<int64_t>(
      {
          {"2014", 1400000000, 1400000000, false},
          {"sign kept", -1, -1, false},
          {"after 2038", 4102444800LL, 4102444800LL, false},
          {"text", "1400000000", 0, true},
          {"double", 1.4e9, 0, true},
          {"unsigned beyond int64", 18446744073709551615ULL, 0, true},
          {"missing", nullptr, 0, false, true},
      },
      [](const Json& d) { return DictionaryExtension::GetDate(d, "k"); });
}

TEST(DictionaryExtension, GetAsTypeTestsTheExactKind) {
  const LogCapture log;
  // 3, 3.0 and "3" are stored as three different kinds. The inner braces of "o" make an object
  // because their element is a pair that starts with text.
  const Json d = {{"i", 3}, {"f", 3.0}, {"s", "3"}, {"b", true}, {"o", {{"x", 1}}}};
  EXPECT_EQ(DictionaryExtension::GetAsType<int32_t>(d, "i"), 3);
  EXPECT_EQ(DictionaryExtension::GetAsType<double>(d, "f"), 3.0);
  EXPECT_EQ(DictionaryExtension::GetAsType<bool>(d, "b"), true);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(DictionaryExtension::GetAsType<Json>(d, "o"), (Json{{"x", 1}}));
  EXPECT_EQ(log.Warnings().size(), 0u);
  // No widening and no text conversion.
  EXPECT_EQ(DictionaryExtension::GetAsType<double>(d, "i"), std::nullopt);
  EXPECT_EQ(DictionaryExtension::GetAsType<int32_t>(d, "f"), std::nullopt);
  // Third of the four failing reads, so its warning is the one found at index 2 below.
  EXPECT_EQ(DictionaryExtension::GetAsType<int32_t>(d, "s"), std::nullopt);
  EXPECT_EQ(DictionaryExtension::GetAsType<bool>(d, "i"), std::nullopt);
  EXPECT_EQ(log.Warnings().size(), 4u);
  // The warning names the expected type and the value found, not the key.
  EXPECT_EQ(log.Warnings()[2],
            "Loose dictionary read expected a value of type int32 but found '3'");
}

// Null, a number and an array all act like an empty dictionary: the default comes back and nothing
// is logged, just as for a missing key.
TEST(DictionaryExtension, ReadsOfSomethingThatIsNotADictionaryGiveDefaults) {
  const LogCapture log;
  for (const Json& notDictionary : {Json(nullptr), Json(5), Json::array({1})}) {
    EXPECT_EQ(DictionaryExtension::GetInt(notDictionary, "k"), 0);
    EXPECT_EQ(DictionaryExtension::GetString(notDictionary, "k"), std::nullopt);
    EXPECT_EQ(DictionaryExtension::Get(notDictionary, "k", 9), 9);
  }
  EXPECT_EQ(log.Warnings().size(), 0u);
}

TEST(DictionaryExtension, GetArray) {
  const LogCapture log;
  // "mixed" and "wide" each start with a valid element, so they show that one bad element later on
  // spoils the whole read.
  const Json d = {
      {"ints", {1, 2, 3}},          {"mixed", {1, "2"}}, {"wide", {1, 4294967296LL}},
      {"doubles", {1.5}},           {"text", "1,2"},     {"dicts", {{{"a", 1}}, nullptr}},
      {"notDicts", {{{"a", 1}}, 3}}};
  EXPECT_EQ(DictionaryExtension::GetArray<int32_t>(d, "ints"), (std::vector<int32_t>{1, 2, 3}));
  // A value that is no array at all gives none silently; warnings are kept for arrays with a bad
  // element.
  EXPECT_EQ(DictionaryExtension::GetArray<int32_t>(d, "text"), std::nullopt);
  EXPECT_EQ(DictionaryExtension::GetArray<int32_t>(d, "missing"), std::nullopt);
  EXPECT_EQ(log.Warnings().size(), 0u);

  const auto dicts = DictionaryExtension::GetArray<Json>(d, "dicts");
  ASSERT_TRUE(dicts.has_value());
  ASSERT_EQ(dicts->size(), 2u);
  EXPECT_EQ((*dicts)[0]["a"], 1);
  // A null entry is accepted in a list of dictionaries and keeps its place, so positions still
  // match the source.
  EXPECT_TRUE((*dicts)[1].is_null());

  // An element that does not convert ends the read with none and a warning.
  EXPECT_EQ(DictionaryExtension::GetArray<int32_t>(d, "mixed"), std::nullopt);
  // The second element, 2^32, does not fit int32.
  EXPECT_EQ(DictionaryExtension::GetArray<int32_t>(d, "wide"), std::nullopt);
  EXPECT_EQ(DictionaryExtension::GetArray<int32_t>(d, "doubles"), std::nullopt);
  EXPECT_EQ(DictionaryExtension::GetArray<Json>(d, "notDicts"), std::nullopt);
  // One warning for each of the four failed reads.
  EXPECT_EQ(log.Warnings().size(), 4u);
}

// Follows the same rule as GetArray, but for a bare value: a non-array is none without a warning,
// an array with an element that is neither dictionary nor null is none with one.
TEST(DictionaryExtension, DictionaryListFromObject) {
  const LogCapture log;
  EXPECT_EQ(DictionaryExtension::DictionaryListFromObject(Json{{"a", 1}}), std::nullopt);
  EXPECT_EQ(DictionaryExtension::DictionaryListFromObject(Json("text")), std::nullopt);
  EXPECT_EQ(DictionaryExtension::DictionaryListFromObject(Json(nullptr)), std::nullopt);
  EXPECT_EQ(log.Warnings().size(), 0u);

  const auto list =
      DictionaryExtension::DictionaryListFromObject(Json::array({{{"a", 1}}, nullptr}));
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0], (Json{{"a", 1}}));
  EXPECT_TRUE((*list)[1].is_null());

  EXPECT_EQ(DictionaryExtension::DictionaryListFromObject(Json::array({"x"})), std::nullopt);
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(DictionaryExtension, ToContentString) {
  // The text ends with the entry count, so an empty dictionary is just "0".
  EXPECT_EQ(DictionaryExtension::ToContentString(Json::object()), "0");
  // Top-level text appears without quotes, null as nothing and a nested array as compact JSON; the
  // final 4 counts the entries.
  EXPECT_EQ(DictionaryExtension::ToContentString(
                Json{{"s", "t"}, {"n", 1.5}, {"z", nullptr}, {"a", {1, 2}}}),
            "s: t; n: 1.5; z: ; a: [1,2]; 4");
  // Invalid UTF-8 from outside is shown replaced, never thrown over.
  const Json broken = {{"k", Json::array({std::string("\xff")})}};
  // The bad byte sits inside an array, so this covers the nested JSON path; the three bytes
  // expected are U+FFFD in UTF-8.
  EXPECT_EQ(DictionaryExtension::ToContentString(broken), "k: [\"\xEF\xBF\xBD\"]; 1");
}

TEST(DictionaryExtension, SetGetAndLists) {
  Json d = Json::object();
  DictionaryExtension::Set(d, "b", 1);
  DictionaryExtension::Set(d, "a", 2);
  DictionaryExtension::Set(d, "b", 3);
  // ordered_json compares members in order, so this also shows that overwriting "b" left it in
  // first place.
  EXPECT_EQ(d, (Json{{"b", 3}, {"a", 2}}));
  EXPECT_EQ(DictionaryExtension::Get(d, "a"), 2);
  EXPECT_TRUE(DictionaryExtension::Get(d, "x").is_null());
  EXPECT_EQ(DictionaryExtension::Get(d, "x", "dflt"), "dflt");
  EXPECT_EQ(DictionaryExtension::KeysAsList(d), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(DictionaryExtension::ValuesAsList(d), (std::vector<Json>{3, 2}));
  EXPECT_EQ(DictionaryExtension::JSONString(d), R"({"b":3,"a":2})");
}

TEST(DictionaryExtension, JSONStringReplacesTextThatIsNotUtf8AndWarns) {
  const LogCapture log;
  // Latin-1 text: one byte that starts no valid sequence.
  const Json d = {{"name", std::string("caf\xE9")}, {"n", 1}};
  EXPECT_EQ(DictionaryExtension::JSONString(d), "{\"name\":\"caf\xEF\xBF\xBD\",\"n\":1}");
  // Replacing bad text is a warning, not an error, and the valid call further down must leave this
  // count at 1.
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_TRUE(log.Errors().empty());
  // Valid text is written as it is, without a warning.
  EXPECT_EQ(DictionaryExtension::JSONString(Json{{"name", "caf\xC3\xA9"}}),
            "{\"name\":\"caf\xC3\xA9\"}");
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(DictionaryExtension, MergeKeepsExistingValuesOnSharedKeys) {
  const LogCapture log;
  const Json a = {{"x", 1}, {"y", 2}};
  const Json b = {{"y", 20}, {"z", 30}};
  // "y" is in both: 2 from the first argument stays, 20 is dropped, and that one clash logs one
  // warning.
  EXPECT_EQ(DictionaryExtension::Merge(a, b), (Json{{"x", 1}, {"y", 2}, {"z", 30}}));
  EXPECT_EQ(a, (Json{{"x", 1}, {"y", 2}}));
  EXPECT_EQ(log.Warnings().size(), 1u);

  Json target = a;
  // The in-place form changes target and returns a reference to it, whereas Merge left a
  // untouched.
  Json& returned = DictionaryExtension::AddEntriesFromDictionary(target, b);
  EXPECT_EQ(&returned, &target);
  EXPECT_EQ(target, (Json{{"x", 1}, {"y", 2}, {"z", 30}}));
  EXPECT_EQ(log.Warnings().size(), 2u);
}

// Needed beside ==, which for ordered_json also compares the order of the members.
TEST(DictionaryExtension, IsIdenticalIgnoresKeyOrder) {
  const Json a = {{"x", 1}, {"y", "t"}};
  EXPECT_TRUE(DictionaryExtension::IsIdentical(a, Json{{"y", "t"}, {"x", 1}}));
  EXPECT_FALSE(DictionaryExtension::IsIdentical(a, Json{{"x", 1}}));
  EXPECT_FALSE(DictionaryExtension::IsIdentical(a, Json{{"x", 1}, {"y", "u"}}));
  // Same size but a different key, so comparing sizes and shared keys alone would not be enough.
  EXPECT_FALSE(DictionaryExtension::IsIdentical(a, Json{{"x", 1}, {"z", "t"}}));
}

TEST(DictionaryExtension, OrdinaryMaps) {
  const LogCapture log;
  std::map<int, std::string> parts;
  DictionaryExtension::Set(parts, 3, "c");
  DictionaryExtension::Set(parts, 3, "C");
  DictionaryExtension::Set(parts, 1, "a");
  EXPECT_EQ(DictionaryExtension::Get(parts, 3), "C");
  // Without a default, a missing key gives an empty value of the mapped type.
  EXPECT_EQ(DictionaryExtension::Get(parts, 9), "");
  EXPECT_EQ(DictionaryExtension::Get(parts, 9, std::string("none")), "none");
  // std::map sorts its keys, so 1 comes before 3 although it was set last; the JSON case above
  // keeps insertion order.
  EXPECT_EQ(DictionaryExtension::KeysAsList(parts), (std::vector<int>{1, 3}));
  EXPECT_EQ(DictionaryExtension::ValuesAsList(parts), (std::vector<std::string>{"a", "C"}));

  const std::map<int, std::string> other = {{3, "x"}, {4, "d"}};
  const auto merged = DictionaryExtension::Merge(parts, other);
  EXPECT_EQ(merged, (std::map<int, std::string>{{1, "a"}, {3, "C"}, {4, "d"}}));
  // The merge warning names the key, unlike the one for a value of the wrong type.
  EXPECT_EQ(log.Warnings(),
            std::vector<std::string>{"Dictionary merge kept the existing value of key '3'"});

  // Equal content inserted in opposite order, as the iteration order of unordered maps must not
  // affect the result.
  const std::unordered_map<std::string, int> u1 = {{"a", 1}, {"b", 2}};
  const std::unordered_map<std::string, int> u2 = {{"b", 2}, {"a", 1}};
  EXPECT_TRUE(DictionaryExtension::IsIdentical(u1, u2));
  EXPECT_FALSE(DictionaryExtension::IsIdentical(u1, {{"a", 1}, {"b", 3}}));
}
