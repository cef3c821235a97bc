/*
 * Checks the Error value type: how it is built, copied, described and printed. A domain, a code
 * and optional user info go in through a constructor or factory, and the tests read them back
 * through the accessors and the two text forms. The user info is ordered JSON, so expected key
 * order matters as well as content.
 */
#include "foundation/error.h"

#include <gtest/gtest.h>

using nlohmann::ordered_json;

TEST(Error, EmptyErrorHasNoDomainCodeOrDetails) {
  const Error error;
  EXPECT_EQ(error.ErrorDomain(), "");
  EXPECT_EQ(error.IntValue(), 0);
  EXPECT_EQ(error.UserInfo(), nullptr);
  EXPECT_EQ(error.LocalizedDescription(), "");
}

TEST(Error, FactoryAndConstructorKeepTheirValues) {
  const Error made = Error::ErrorWithDomainCodeUserInfo("Net", -3, ordered_json{{"k", 1}});
  const Error built("Net", -3, ordered_json{{"k", 1}});
  for (const Error* error : {&made, &built}) {
    EXPECT_EQ(error->ErrorDomain(), "Net");
    // The code given as -3 must equal the named constant, which ties the name to its number.
    EXPECT_EQ(error->IntValue(), ClientErrorCode::TransportFailure);
    ASSERT_NE(error->UserInfo(), nullptr);
    EXPECT_EQ((*error->UserInfo())["k"], 1);
  }
  // The copy is changed and the original read again, so a copy that shared its code with the
  // source would fail here.
  Error changed = made;
  changed.SetIntValue(7);
  EXPECT_EQ(changed.IntValue(), 7);
  EXPECT_EQ(made.IntValue(), -3);
}

TEST(Error, UserInfoThatIsNotADictionaryCountsAsNone) {
  // A JSON null is a present value, unlike std::nullopt below, yet both must read back as a null
  // pointer.
  EXPECT_EQ(Error("D", 1, ordered_json(nullptr)).UserInfo(), nullptr);
  EXPECT_EQ(Error("D", 1, ordered_json::array({1, 2})).UserInfo(), nullptr);
  EXPECT_EQ(Error("D", 1, std::nullopt).UserInfo(), nullptr);
}

TEST(Error, LocalizedDescription) {
  struct Case {
    const char* name;
    std::optional<ordered_json> userInfo;
    std::string expected;
  };
  // With user info present the code is appended even when no description is found, which leaves a
  // leading space: " (code 42)".
  const Case cases[] = {
      {"no user info gives the domain", std::nullopt, "Domain"},
      {"user info without description", ordered_json::object(), " (code 42)"},
      {"description as text", ordered_json{{"description", "Gone"}}, "Gone (code 42)"},
      {"description not text is absent", ordered_json{{"description", 5}}, " (code 42)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Error("Domain", 42, c.userInfo).LocalizedDescription(), c.expected) << c.name;
  }
}

TEST(Error, ErrorDictionaryHasThreeKeysInOrder) {
  const ordered_json dictionary = Error::GetErrorDictionary("a", "b", 12);
  ASSERT_EQ(dictionary.size(), 3u);
  // Walking by iterator checks the order of the keys, which lookups by key would not show.
  auto it = dictionary.begin();
  EXPECT_EQ(it.key(), Error::FirstKey);
  EXPECT_EQ(*it, "a");
  ++it;
  EXPECT_EQ(it.key(), Error::SecondKey);
  EXPECT_EQ(*it, "b");
  ++it;
  EXPECT_EQ(it.key(), Error::ValueKey);
  EXPECT_EQ(*it, 12);
}

TEST(Error, ToStringNamesDomainCodeAndDetails) {
  EXPECT_EQ(Error("Net", -6).ToString(), "Error domain: Net, code: -6; no details");
  EXPECT_EQ(Error("Net", 5, ordered_json{{"message", "m"}, {"n", 2}}).ToString(),
            "Error domain: Net, code: 5; message: m; n: 2; 2");
}
