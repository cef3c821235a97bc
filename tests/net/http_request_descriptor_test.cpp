/*
 * Builds request descriptors directly and checks what they accept and keep, with nothing sent.
 * initWithURL returns its refusal, the RequestWithURL factories return null and pass the reason
 * out through a pointer, and a batch, made by its constructor, leaves the refusal to
 * ValidateObject. The remaining tests cover the choice between the plain and the processed post
 * dictionary, and the text forms, which take their number from HashCode.
 */
#include "net/http_request_descriptor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HTTPRequestObjectTest, ValidationRefusesAMissingOrUnusableAddressWithAnError) {
  struct Case {
    std::string url;
    // Empty when the address must be accepted, otherwise the exact description the error has to
    // carry.
    std::optional<std::string_view> refusal;
  };
  using namespace HTTPRequestObjectTexts;
  for (const Case& c : {Case{"https://game.example.com/api/sync", std::nullopt},
                        Case{"http://127.0.0.1:8080/report", std::nullopt},
                        Case{"http://localhost/report", std::nullopt},
                        Case{"http://[::1]:9000/report", std::nullopt},
                        Case{"", MissingAddressText},
                        Case{"http://game.example.com/api", UnusableAddressText},
                        Case{"ftp://127.0.0.1/file", UnusableAddressText},
                        Case{"https://", UnusableAddressText},
                        Case{"no address at all", UnusableAddressText}}) {
    SCOPED_TRACE(c.url);
    HTTPRequestObject object;
    const std::optional<Error> error =
        object.initWithURL(c.url, {{"userID", "u1"}}, "DoneNotification", "FailedNotification",
                           false);
    // Validation can be asked again after the initialiser and must give the same verdict. For an
    // accepted address this also shows that the url was stored, since an empty one is refused.
    EXPECT_EQ(object.ValidateObject().has_value(), error.has_value());
    if (!c.refusal) {
      EXPECT_FALSE(error.has_value()) << error->ToString();
      continue;
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->ErrorDomain(), ArgumentErrorDomain);
    EXPECT_EQ(error->IntValue(), ClientErrorCode::MissingArgument);
    ASSERT_NE(error->UserInfo(), nullptr);
    EXPECT_EQ((*error->UserInfo())[std::string(Error::DescriptionKey)], *c.refusal);
    EXPECT_EQ((*error->UserInfo())["argument"], AddressArgument);

    // A refusal leaves the factory with no object to return, so the reason comes out through the
    // last argument.
    std::optional<Error> made;
    EXPECT_EQ(HTTPRequestObject::RequestWithURL(c.url, nullptr, HTTPRequestObject::Block(), nullptr, true, &made),
              nullptr);
    EXPECT_TRUE(made.has_value());
  }
}

TEST(HTTPRequestObjectTest, EachInitialiserStoresItsArgumentsAndTheOption) {
  // The keys are out of alphabetical order on purpose: ordered_json keeps insertion order, so
  // comparing the dumps fails if the dictionary is sorted on the way.
  const nlohmann::ordered_json post = {{"b", 1}, {"a", 2}};
  const auto byName = HTTPRequestObject::RequestWithURL(
      "https://s.example.com/p", post, "Ok", "Failed", true, {{"extra", 3}});
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName->PostDictionary.dump(), post.dump());
  EXPECT_EQ(byName->successNotification, "Ok");
  EXPECT_EQ(byName->failedNotification, "Failed");
  EXPECT_EQ(byName->userInfo["extra"], 3);
  EXPECT_TRUE(byName->SendImmediately);
  EXPECT_FALSE(byName->successBlock);

  std::string seen;
  const auto byBlock = HTTPRequestObject::RequestWithURL(
      "https://s.example.com/p", post, [&](const nlohmann::ordered_json& o) { seen = o.dump(); },
      nullptr, false);
  ASSERT_NE(byBlock, nullptr);
  EXPECT_FALSE(byBlock->SendImmediately);
  EXPECT_TRUE(byBlock->userInfo.is_null());
  // Calling the stored block by hand shows that it is the one passed in, as it writes to the
  // captured string.
  byBlock->successBlock({{"ok", true}});
  EXPECT_EQ(seen, R"({"ok":true})");
}

TEST(HTTPRequestObjectTest, TheProcessedDictionaryFollowsTheAlreadyHashedFlag) {
  HTTPRequestObject object;
  object.PostDictionary = {{"plain", 1}};
  object.SetPostDictionaryProcessed({{"signed", 1}});
  EXPECT_EQ(object.PostDictionaryWithHash, (nlohmann::ordered_json{{"signed", 1}}));
  EXPECT_EQ(object.PostDictionaryProcessed(), (nlohmann::ordered_json{{"signed", 1}}));
  object.PostDataAlreadyHashed = true;  // the second flag changes nothing here
  EXPECT_EQ(object.PostDictionaryProcessed(), (nlohmann::ordered_json{{"signed", 1}}));
  // Only this spelling, with the small first letter, switches the getter back to the plain
  // dictionary. The two flags are separate fields, so mixing them up still compiles.
  object.postDataAlreadyHashed = true;
  EXPECT_EQ(object.PostDictionaryProcessed(), (nlohmann::ordered_json{{"plain", 1}}));
}

TEST(HTTPRequestObjectTest, ABatchSetsTheOptionKeepsItsListsAndHasNoCallbacksOfItsOwn) {
  int calls = 0;
  const HTTPRequestObject::Block count = [&](const nlohmann::ordered_json&) { ++calls; };
  // Two success entries stand against one failure entry in both pairs of lists, so lists swapped
  // by the constructor would show.
  HTTPRequestObjectBatch batch("http://127.0.0.1:1/sync", {{"k", 1}}, {count, count}, {count},
                               {"A", "B"}, {"C"});
  EXPECT_EQ(batch.ValidateObject(), std::nullopt);
  EXPECT_TRUE(batch.SendImmediately);
  EXPECT_FALSE(batch.successBlock);
  EXPECT_FALSE(batch.failedBlock);
  EXPECT_EQ(batch.SuccessBlockActions.size(), 2u);
  EXPECT_EQ(batch.FailedBlockActions.size(), 1u);
  EXPECT_EQ(batch.SuccessNotifications, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(batch.FailedNotifications, (std::vector<std::string>{"C"}));

  // A constructor cannot return a refusal, so the batch exists even without an address and
  // validation reports it.
  HTTPRequestObjectBatch unaddressed("", nullptr, {}, {}, {}, {});
  EXPECT_TRUE(unaddressed.ValidateObject().has_value());
}

TEST(HTTPRequestObjectTest, TextFormsNameTheTypeTheHashCodeAndTheAddress) {
  HTTPRequestObject one;
  HTTPRequestObject two;
  one.url = "https://s.example.com/one";
  EXPECT_EQ(one.ToString(), "HTTPRequestObject " + std::to_string(one.HashCode()));
  // The text is the type name and the hash code, so a difference here means that two live objects
  // have different hash codes.
  EXPECT_NE(one.ToString(), two.ToString());
  EXPECT_EQ(one.DebugDescription(),
            "<HTTPRequestObject: " + one.ToString() + " url: https://s.example.com/one>");
  HTTPRequestObjectBatch batch("https://s.example.com/b", nullptr, {}, {}, {}, {});
  EXPECT_EQ(batch.DebugDescription(),
            "<HTTPRequestObjectBatch: " + batch.ToString() + " url: https://s.example.com/b>");
}

}  // namespace
