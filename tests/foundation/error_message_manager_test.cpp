/*
 * Loads a distinct marker text for each localisation key and checks which title and message
 * ErrorMessageManager picks for a code and domain. The fixture expands a compact table of code
 * ranges into the texts to load and the alert expected per code, and its tests compare the shared
 * manager with that. The manager keeps its table texts once it has them but looks up fallback
 * texts on each call, so texts must be set before it is first used. The tests outside the fixture
 * that expect other texts therefore depend on which test reached the shared manager first. The
 * rest cover ErrorMessage copies, the code table and AlertView.
 */
#include "foundation/error_message_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "engine/localization.h"
#include "foundation/alert_view.h"
#include "foundation/error.h"

namespace {

// The error table as a reader of the alerts sees it: codes (single numbers or ranges "a-b"),
// the title key and the message key. TA/MA, TB/MB and TC are the shared keys; "own" is a key of
// that code alone; "ownF" is an own format; "same" reuses the title's key.
const char* const kExpectedTable[][3] = {
    {"-1", "TB", "own"},       {"0", "own", "same"},      {"2", "TB", "MB"},
    {"3-7", "own", "own"},     {"8", "TA", "ownF"},       {"9", "own", "MA"},
    {"10-16", "TA", "MA"},     {"17", "TB", "MB"},        {"18-22", "TA", "MA"},
    {"23", "own", "own"},      {"24-30", "TA", "MA"},     {"31-32", "TB", "MB"},
    {"33", "own", "own"},      {"56", "TB", "MB"},        {"61-62", "own", "own"},
    {"70", "TA", "MA"},        {"76", "own", "own"},      {"79", "TA", "MA"},
    {"80", "own", "own"},      {"81-82", "TB", "MB"},     {"83", "own", "own"},
    {"98-99", "TB", "MB"},     {"107", "TB", "MB"},       {"112-113", "own", "ownF"},
    {"120-122", "own", "own"}, {"123", "TA", "MA"},       {"140-145", "TA", "MA"},
    {"146-152", "TB", "MB"},   {"155", "own", "own"},     {"160", "TA", "MA"},
    {"161", "TB", "MB"},       {"170", "TA", "MA"},       {"174", "TA", "MA"},
    {"175", "TB", "own"},      {"200-201", "TA", "MA"},   {"210-211", "TC", "own"},
    {"220", "TC", "own"},      {"221", "TB", "MB"},       {"230-233", "TA", "MA"},
    {"240", "TA", "MA"},       {"241-244", "own", "own"}, {"245", "own", "ownF"},
    {"255-256", "own", "own"}, {"257-258", "TB", "MB"},   {"259", "own", "ownF"},
    {"260-262", "TB", "MB"},   {"263", "own", "own"},     {"267", "own", "own"},
    {"268", "TB", "MB"},       {"517", "own", "own"},     {"800", "own", "own"},
    {"900", "own", "own"},
};

// SetUp reads the first letter of a label: M marks a format with a placeholder, T a plain title. A
// new label has to follow this.
const std::map<std::string, std::string> kSharedKeys = {
    {"TA", "error.request.title"},   {"MA", "error.request.message"}, {"TB", "error.network.title"},
    {"MB", "error.network.message"}, {"TC", "error.team.title"},
};

// The finished texts of one alert, with the code already filled in where the message is a format.
struct Expected {
  std::string title;
  std::string message;
};

// For code -1 and "message" this gives "error.-1.message"; the sign stays in the key.
std::string OwnKey(int code, const char* part) {
  return "error." + std::to_string(code) + "." + part;
}

// Every key gets a text of its own; formats carry the code's placeholder.
std::string TextOf(const std::string& key, bool format) {
  // The key is part of the text, so a mix-up of two keys shows in the comparison. The placeholder
  // comes last, which SharedFormatsDifferOnlyInTheCode relies on when it cuts the number off the
  // end.
  return "<" + key + ">" + (format ? " code {0}" : "");
}

// The format must contain "{0}": otherwise find returns npos and replace throws std::out_of_range.
// "<k> code {0}" with 10 becomes "<k> code 10".
std::string WithCode(const std::string& format, int code) {
  std::string text = format;
  text.replace(text.find("{0}"), 3, std::to_string(code));
  return text;
}

// SetUp runs before each test, so a text that one test overwrites is back in Localization for the
// next one. That does not refresh the texts the shared manager already holds for its table.
class ErrorMessageManagerTest : public ::testing::Test {
 protected:
  // Fills the localisation table the way a language file would and records, per code, what the
  // alert must show.
  void SetUp() override {
    std::map<std::string, std::string> table;
    // Adding a shared key again for every code that uses it just stores the same text. The return
    // value is a copy, because the lambda's deduced return type drops the reference.
    auto add = [&](const std::string& key, bool format) {
      table[key] = TextOf(key, format);
      return table[key];
    };
    // This has to run before the rows are expanded, since they look up the shared formats in the
    // table.
    for (const auto& [label, key] : kSharedKeys) add(key, label[0] == 'M');
    fallbackTitle = add("error.fallback.title", false);
    fallbackFormat = add("error.fallback.message", true);
    transportMessage = add("error.transport.message", false);

    for (const auto& row : kExpectedTable) {
      int first = 0;
      int last = 0;
      char dash = 0;
      std::istringstream range(row[0]);
      range >> first;
      // "3-7" gives first 3, then the dash as a character, then 7; reading a number straight after
      // the 3 would give -7. "-1" is read whole as first, no dash follows, the extraction fails
      // and last becomes first, so the row covers one code.
      last = (range >> dash >> last) ? last : first;
      const std::string title = row[1];
      const std::string message = row[2];
      for (int code = first; code <= last; ++code) {
        Expected e;
        // A mistyped label makes at() throw instead of slipping through as an empty key.
        const std::string titleKey = title == "own" ? OwnKey(code, "title") : kSharedKeys.at(title);
        e.title = add(titleKey, false);
        if (message == "same") {
          // The title's key serves for the message too, so no message key is loaded for such a
          // code.
          e.message = e.title;
        } else if (message == "own" || message == "ownF") {
          // The table keeps the unfilled format for the manager to complete; the line below fills
          // the code into the expected text alone.
          e.message = add(OwnKey(code, "message"), message == "ownF");
          if (message == "ownF") e.message = WithCode(e.message, code);
        } else {
          // The codes of a range share one format, so the code has to be filled in for each of
          // them here.
          e.message = WithCode(table.at(kSharedKeys.at(message)), code);
        }
        // emplace keeps the first entry for a code, so overlapping rows would not add to the count
        // that the first test checks.
        expected.emplace(code, e);
      }
    }
    // Loaded in one go after the whole table is built and before any test body asks for the
    // manager.
    for (const auto& [key, text] : table) Localization::Set(key, text);
  }

  std::map<int, Expected> expected;
  std::string fallbackTitle;
  // Kept with its placeholder, because each test fills in the code it asked for.
  std::string fallbackFormat;
  std::string transportMessage;
};

}  // namespace

TEST_F(ErrorMessageManagerTest, TableHoldsTheHundredAndTwoCodesWithTheirTexts) {
  ASSERT_EQ(expected.size(), 102u);
  const ErrorMessageManager& manager = ErrorMessageManager::SharedInstance();
  size_t entries = 0;
  // The range runs past both ends of the table, from -1 to 900, so the gaps and the codes outside
  // it are checked for the fallback as well.
  for (int code = -50; code <= 1100; ++code) {
    const ErrorMessage m = manager.ErrorMessageByErrorCode(code);
    EXPECT_EQ(m.ErrorCode, code);
    EXPECT_EQ(m.Domain, ErrorMessage::DefaultDomain);
    const auto e = expected.find(code);
    if (e == expected.end()) {
      // Code -3 has no table entry but gets the transport message instead of the fallback format;
      // the test of codes without an entry checks it.
      if (code == -3) continue;
      EXPECT_EQ(m.Title, fallbackTitle) << code;
      EXPECT_EQ(m.Message, WithCode(fallbackFormat, code)) << code;
      continue;
    }
    ++entries;
    EXPECT_EQ(m.Title, e->second.title) << code;
    EXPECT_EQ(m.Message, e->second.message) << code;
  }
  // Shows that the loop really met every table code and compared its texts.
  EXPECT_EQ(entries, 102u);
}

TEST_F(ErrorMessageManagerTest, SharedFormatsDifferOnlyInTheCode) {
  const ErrorMessageManager& manager = ErrorMessageManager::SharedInstance();
  const ErrorMessage ten = manager.ErrorMessageByErrorCode(10);
  const ErrorMessage eleven = manager.ErrorMessageByErrorCode(11);
  EXPECT_EQ(ten.Title, eleven.Title);
  EXPECT_NE(ten.Message, eleven.Message);
  // Takes the two digits of "10" off the end, puts the placeholder back and fills in 11, which
  // must give the other message exactly.
  EXPECT_EQ(WithCode(ten.Message.substr(0, ten.Message.size() - 2) + "{0}", 11), eleven.Message);
}

// The domain counts as much as the code. Codes 3 and 5 are in the table, yet under another domain
// they get the fallback, and -3 has its transport message in the default and transport domains but
// not in an unknown one.
TEST_F(ErrorMessageManagerTest, CodesWithoutAnEntryGetTheFallbackTexts) {
  const ErrorMessageManager& manager = ErrorMessageManager::SharedInstance();
  const struct {
    int code;
    std::string_view domain;
    bool transport;
  } cases[] = {
      {1, ErrorMessage::DefaultDomain, false},
      {-2, ErrorMessage::DefaultDomain, false},
      {-11, ErrorMessage::DefaultDomain, false},
      {-12, ErrorMessage::DefaultDomain, false},
      {-3, ErrorMessage::DefaultDomain, true},
      {-3, ErrorMessageManager::TransportDomain, true},
      {5, ErrorMessageManager::TransportDomain, false},
      {3, "SomeUnknownDomain", false},
      {-3, "SomeUnknownDomain", false},
  };
  for (const auto& c : cases) {
    const ErrorMessage m = manager.ErrorMessageByErrorCodeAndDomain(c.code, c.domain);
    EXPECT_EQ(m.ErrorCode, c.code);
    // The answer carries the default domain whichever one was asked for.
    EXPECT_EQ(m.Domain, ErrorMessage::DefaultDomain);
    EXPECT_EQ(m.Title, fallbackTitle) << c.code << " " << c.domain;
    EXPECT_EQ(m.Message, c.transport ? transportMessage : WithCode(fallbackFormat, c.code))
        << c.code << " " << c.domain;
  }
}

TEST_F(ErrorMessageManagerTest, ReturnedMessagesAreTheCallersOwn) {
  ErrorMessageManager& manager = ErrorMessageManager::SharedInstance();
  ErrorMessage first = manager.ErrorMessageByErrorCode(3);
  const std::string title = first.Title;
  first.Title = "changed";
  first.Message = "changed";
  // Asking again must give the original text, so the caller's edit did not reach the manager's
  // table.
  EXPECT_EQ(manager.ErrorMessageByErrorCode(3).Title, title);
  EXPECT_EQ(manager.ErrorMessageByErrorCode(3).Message, expected.at(3).message);
}

TEST_F(ErrorMessageManagerTest, TableTextsAreFixedWhileFallbacksFollowTheTexts) {
  const ErrorMessageManager& manager = ErrorMessageManager::SharedInstance();
  const std::string before = manager.ErrorMessageByErrorCode(3).Title;
  Localization::Set("error.3.title", "other");
  Localization::Set("error.fallback.title", "Oops");
  // The manager took the text of code 3 earlier, so the new one has no effect. Code 1 has no
  // entry, and its title is looked up at the time of the call.
  EXPECT_EQ(manager.ErrorMessageByErrorCode(3).Title, before);
  EXPECT_EQ(manager.ErrorMessageByErrorCode(1).Title, "Oops");
}

// Before any localisation arrives, every alert reads as English: no code, known or not, in either
// domain, shows a localisation key; a loaded text still wins over the built-in one.
TEST(ErrorMessageBuiltInTextsTest, WithoutLocalisationEveryCodeReadsAsEnglish) {
  ErrorMessageManager::RegisterBuiltInTexts();
  // Set after the built-in texts and before the manager is used, so that the table takes this
  // text.
  Localization::Set("error.3.message", "Loaded text");
  const ErrorMessageManager& manager = ErrorMessageManager::SharedInstance();
  for (const std::string_view domain :
       {ErrorMessage::DefaultDomain, ErrorMessageManager::TransportDomain}) {
    for (int32_t code = -20; code <= 1000; ++code) {
      SCOPED_TRACE(std::string(domain) + " " + std::to_string(code));
      const ErrorMessage message = manager.ErrorMessageByErrorCodeAndDomain(code, domain);
      for (const std::string& text : {message.Title, message.Message}) {
        EXPECT_FALSE(text.empty());
        // Finds unresolved keys, which contain "error." with the dot. The built-in "(error 1)" has
        // no dot after the word, so it does not trip this.
        EXPECT_EQ(text.find("error."), std::string::npos) << text;
        EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
      }
    }
  }
  EXPECT_EQ(manager.ErrorMessageByErrorCode(3).Message, "Loaded text");
  EXPECT_EQ(manager.ErrorMessageByErrorCode(1).Message, "Something went wrong (error 1).");
}

TEST(ErrorMessage, ConstructAndCopy) {
  // The message comes before the title in the constructor, and the domain is optional.
  const ErrorMessage plain(4, "m", "t");
  EXPECT_EQ(plain.Domain, ErrorMessage::DefaultDomain);
  const ErrorMessage other(4, "m", "t", "D");
  ErrorMessage copy = other.Copy();
  EXPECT_EQ(copy.Domain, "D");
  EXPECT_EQ(copy.ErrorCode, 4);
  copy.Message = "x";
  EXPECT_EQ(other.Message, "m");
}

// The table is keyed by the code as text, and storing under a key already there replaces the entry
// instead of keeping the first.
TEST(ErrorMessageManagerStore, SetObjectForKeyReplaces) {
  ErrorMessageManager::CodeTable table;
  ErrorMessageManager::setObjectForKey(ErrorMessage(5, "a", "t"), "5", table);
  ErrorMessageManager::setObjectForKey(ErrorMessage(5, "b", "t"), "5", table);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.at("5").Message, "b");
}

// A key without a text is shown as itself. This needs a shared manager that was not filled with
// texts by an earlier test.
TEST(ErrorMessageManagerWithoutTexts, MissingKeysShowTheKeys) {
  const ErrorMessage m = ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(-1);
  EXPECT_EQ(m.Title, "error.network.title");
  EXPECT_EQ(m.Message, "error.-1.message");
}

TEST(AlertView, ShowRunsTheFirstActionOncePerCall) {
  int first = 0;
  int second = 0;
  const AlertView both(
      "a", "b", "c", "d", [&] { ++first; }, [&] { ++second; });
  both.Show();
  both.ShowWithAnimation(true);
  both.Hide();
  both.HideWithAnimation(false);
  // Show and ShowWithAnimation ran the first action once each; the two hide calls ran neither.
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(both.Texts()[3], "d");

  const AlertView none("a", "b", "c", "d", nullptr);
  none.Show();  // nothing to run
  const AlertView one("a", "b", "c", "d", [&] { ++first; });
  one.Show();
  // The counter is captured by reference and carries on from 2, so the alert with a single action
  // added one.
  EXPECT_EQ(first, 3);
}
