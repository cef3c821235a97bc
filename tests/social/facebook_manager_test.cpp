// FacebookServicesManager over the scripted SDK stand-in, without a server: the posting check,
// replies that are no JSON or lack entries, friends sorted by name, re-authorisation events, the
// feed's ten texts, the user id while logged out, app-request types, and the brag alert's social
// calls through the installed AlertSocial.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/engine.h"
#include "engine/settings.h"
#include "platform/facebook_sdk.h"
#include "social/facebook_services_manager.h"
#include "social/social_services.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "ui/alerts/juv_alert_view.h"

namespace {

using Json = nlohmann::ordered_json;
// Replies are scripted under these texts, and the last test also searches the recorded calls for
// the profile query to show that it was not sent.
constexpr const char* kPermissions = "me/permissions";
constexpr const char* kFriends = "me/friends?fields=id,name,picture";
constexpr const char* kProfile = "me?fields=id,first_name,third_party_id";

class FacebookManagerTest : public ::testing::Test {
 protected:
  FacebookManagerTest() {
    FBStandIn::Reset();
    FacebookServicesManager::ResetSharedInstance();
  }
  // Handlers that tests add to the manager's events capture their locals by reference, so the
  // manager must not be carried over into the next test.
  ~FacebookManagerTest() override { FacebookServicesManager::ResetSharedInstance(); }
  static FacebookServicesManager& fb() { return FacebookServicesManager::SharedInstance(); }
  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.016);
  }
  // Returns what the posting check answered, or nothing if its callback did not come within the
  // frames. An empty optional is not equal to false, so a missing answer fails even the cases that
  // expect a refusal.
  std::optional<bool> AskPosting(FBResult reply) {
    FBStandIn::ScriptAPI(kPermissions, std::move(reply));
    std::optional<bool> allowed;
    fb().IsAllowedToPost([&](bool a) { allowed = a; });
    Frames();
    return allowed;
  }

  testsupport::LogCapture log;
  Engine engine;
};

TEST_F(FacebookManagerTest, InitHandsTheSdkTheAppIdAndFlagsAndMarksItDone) {
  fb();
  // The first call above created the manager, but Init is answered only once frames run.
  EXPECT_FALSE(fb().fbInitDone);
  Frames();
  EXPECT_TRUE(fb().fbInitDone);
  ASSERT_FALSE(FBStandIn::RecordedCalls().empty());
  EXPECT_EQ(FBStandIn::RecordedCalls().front(), "Init velocare-dev-facebook-app|true|true|true|false|true|");
}

TEST_F(FacebookManagerTest, PostingIsAllowedOnlyWhenThePermissionIsTheIntegerOne) {
  struct Case {
    const char* name;
    FBResult reply;
    bool allowed;
  };
  // The granted case holds the permission in its second element, so the whole list has to be
  // searched. The text "1" does not count as the integer, and a malformed reply still has to
  // answer false rather than nothing.
  const Case cases[] = {
      {"granted", {R"({"data":[{"installed":1},{"publish_actions":1}]})", ""}, true},
      {"zero", {R"({"data":[{"publish_actions":0}]})", ""}, false},
      {"as text", {R"({"data":[{"publish_actions":"1"}]})", ""}, false},
      {"other permission", {R"({"data":[{"email":1}]})", ""}, false},
      {"no data", {R"({"other":[]})", ""}, false},
      {"not JSON", {"<html>", ""}, false},
      {"elements not objects", {R"({"data":[1,"x",null]})", ""}, false},
      {"SDK error", {"", "network down"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AskPosting(c.reply), c.allowed);
  }
}

TEST_F(FacebookManagerTest, TheGraphFileAnswersALoggedInSessionsGetsAndADeleteTakesTheRequestOut) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "graph.json";
  std::ofstream(file) << R"({"me": {"id": "100000000000001", "first_name": "Driver"},
    "me/friends": {"data": [{"id": "7", "name": "Zed"}, {"id": "8", "name": "Ari"}]},
    "me/apprequests": {"data": [{"id": "req-1", "data": "gift"}, {"id": "req-2", "data": "gift"}]},
    "me/odd": {"data": [{"id": 3}, "not an object"]}})";
  Settings::Set("facebook.stand_in.graph", file.string());
  std::vector<FBResult> replies;
  // Sends one query past the manager, straight to the SDK, and returns the newest reply after the
  // frames.
  const auto ask = [&](const std::string& query, FBHttpMethod method) {
    FB::API(query, method, [&](const FBResult& r) { replies.push_back(r); });
    Frames();
    return replies.back();
  };
  // Logged out, the graph refuses even a path it holds.
  EXPECT_FALSE(ask("me/friends?fields=id,name,picture", FBHttpMethod::GET).Error.empty());
  FBStandIn::SetSession("100000000000001");
  // The query's fields and a leading slash do not change the path.
  EXPECT_EQ(Json::parse(ask("me?fields=id,first_name,third_party_id", FBHttpMethod::GET).Text)["first_name"], "Driver");
  std::vector<std::string> names;
  fb().FriendsReceivedEvent.Add([&](const auto& list) {
    for (const auto& f : list) names.push_back(f->Name());
  });
  // This request goes through the manager, so the file's order of Zed before Ari comes out sorted.
  fb().GetFriends();
  Frames();
  EXPECT_EQ(names, (std::vector<std::string>{"Ari", "Zed"}));
  // A DELETE takes the request out of the list; a second one, or an unknown id, fails.
  EXPECT_TRUE(ask("req-1", FBHttpMethod::DELETE).Error.empty());
  EXPECT_FALSE(ask("req-1", FBHttpMethod::DELETE).Error.empty());
  const Json left = Json::parse(ask("/me/apprequests", FBHttpMethod::GET).Text);
  ASSERT_EQ(left["data"].size(), 1u);
  EXPECT_EQ(left["data"][0]["id"], "req-2");
  // A path the file does not hold fails as before; a scripted answer still comes first.
  EXPECT_FALSE(ask("me/photos", FBHttpMethod::GET).Error.empty());
  // The file also holds "me", with another id, so the scripted id can only appear if the script is
  // asked first.
  FBStandIn::ScriptAPI("me", {R"({"id":"scripted"})", ""});
  EXPECT_EQ(Json::parse(ask("me", FBHttpMethod::GET).Text)["id"], "scripted");
}

TEST_F(FacebookManagerTest, FriendsComeSortedByNameAndBadEntriesReadAsEmpty) {
  std::vector<std::string> names;
  int failed = 0;
  fb().FriendsReceivedEvent.Add([&](const auto& list) {
    names.clear();
    for (const auto& f : list) names.push_back(f->Name());
  });
  fb().FriendsFailedEvent.Add([&] { ++failed; });
  // The third entry has numbers where texts belong, so its id and name read as empty and it sorts
  // first. The bare 5 is no object and is left out: five elements give four friends.
  const Json list = Json::array({Json{{"id", "3"}, {"name", "bob"}},
                                 Json{{"id", "1"}, {"name", "Émile"}},
                                 Json{{"id", 2}, {"name", 7}, {"picture", "nope"}},
                                 Json{{"id", "4"}, {"name", "Anna"}, {"picture", {{"data", {{"url", "u4"}}}}}}, 5});
  FBStandIn::ScriptAPI(kFriends, {Json{{"data", list}}.dump(), ""});
  fb().GetFriends();
  Frames();
  EXPECT_EQ(names, (std::vector<std::string>{"", "Anna", "bob", "Émile"}));
  ASSERT_EQ(fb().Friends.size(), 4u);
  EXPECT_EQ(fb().Friends[1]->ProfilePicURL(), "u4");
  EXPECT_EQ(fb().Friends[0]->FBId(), "");

  // No list: no event at all; an SDK error: the failure event.
  names = {"untouched"};
  FBStandIn::ScriptAPI(kFriends, {R"({"paging":{}})", ""});
  fb().GetFriends();
  Frames();
  // The handler clears the names before it fills them, so even an event with an empty list would
  // have wiped this marker.
  EXPECT_EQ(names, (std::vector<std::string>{"untouched"}));
  EXPECT_EQ(failed, 0);
  fb().GetFriends();  // unscripted: the stand-in answers an error
  Frames();
  EXPECT_EQ(failed, 1);
}

TEST_F(FacebookManagerTest, FiveThousandFriendsAreReadAndSorted) {
  Json list = Json::array();
  // Ids are added from 5000 down to 1, the reverse of the expected order. Adding 100000 gives each
  // name six digits, F100001 to F105000, so text order agrees with number order; without it F10
  // would sort before F2.
  for (int i = 5000; i > 0; --i) list.push_back(Json{{"id", std::to_string(i)}, {"name", "F" + std::to_string(100000 + i)}});
  FBStandIn::ScriptAPI(kFriends, {Json{{"data", list}}.dump(), ""});
  size_t count = 0;
  fb().FriendsReceivedEvent.Add([&](const auto& friends) { count = friends.size(); });
  fb().GetFriends();
  Frames();
  EXPECT_EQ(count, 5000u);
  EXPECT_EQ(fb().Friends.front()->FBId(), "1");
  EXPECT_EQ(fb().Friends.back()->FBId(), "5000");
}

TEST_F(FacebookManagerTest, TheProfileSetsTheIdsAndAFailedOneLeavesABreadcrumb) {
  FBStandIn::ScriptAPI(kProfile, {R"({"id":"fb-9","first_name":"Mara","third_party_id":"tp-9"})", ""});
  fb().GetUserInfo();
  Frames();
  EXPECT_EQ(fb().fbid, "fb-9");
  EXPECT_EQ(fb().thirdPartyID, "tp-9");
  FBStandIn::ScriptAPI(kProfile, {R"({"id":12,"first_name":["x"]})", ""});
  fb().GetUserInfo();
  Frames();
  // An id that is not a text empties the earlier "fb-9" instead of leaving it in place.
  EXPECT_EQ(fb().fbid, "");
  FBStandIn::ScriptAPI(kProfile, {"not json", ""});
  fb().GetUserInfo();
  Frames();
  bool crumb = false;
  for (const std::string& line : log.breadcrumbs()) crumb |= line.find("profile failed") != std::string::npos;
  EXPECT_TRUE(crumb);
}

TEST_F(FacebookManagerTest, ReauthorisationRaisesItsEventsAndTheUserIdIsEmptyWhileLoggedOut) {
  EXPECT_EQ(fb().UserID(), "");
  EXPECT_FALSE(fb().IsSessionValid());
  int ok = 0;
  int failed = 0;
  fb().ReauthorizationSuccessEvent.Add([&] { ++ok; });
  // A failure without an error text adds 100, so a total of 1 means exactly one failure and that
  // it carried its error.
  fb().ReauthorizationFailureEvent.Add([&](const FBResult& r) { failed += r.Error.empty() ? 100 : 1; });
  FBStandIn::ScriptLogin(false, "declined");
  fb().Reauthorize();
  Frames();
  EXPECT_EQ(std::make_pair(ok, failed), std::make_pair(0, 1));
  fb().Reauthorize();
  Frames();
  EXPECT_EQ(std::make_pair(ok, failed), std::make_pair(1, 1));
  EXPECT_EQ(fb().UserID(), "100000000000001");
  EXPECT_EQ(FBStandIn::RecordedCalls().back(), "Login publish_actions");
  fb().Logout();
  // No frame has run since the log-out, so the id must be empty at once.
  EXPECT_EQ(fb().UserID(), "");
}

TEST_F(FacebookManagerTest, TheFeedGetsItsTenTextsInOrder) {
  fb().PostMessage("hello", nullptr);
  fb().PostMessageWithImageAndLink("msg", "not posted", "name", "caption", "https://l", "https://p", nullptr);
  const auto calls = FBStandIn::RecordedCalls();
  ASSERT_GE(calls.size(), 2u);
  // Nine bars part ten texts, and the message is the fifth. Positions are taken from the end
  // because Init may stand before the posts.
  EXPECT_EQ(calls[calls.size() - 2], "Feed ||||hello|||||");
  // The second argument appears nowhere in the call; the link, name, caption, message and picture
  // fill texts two to six.
  EXPECT_EQ(calls.back(), "Feed |https://l|name|caption|msg|https://p||||");
}

TEST_F(FacebookManagerTest, AppRequestsAreTypedByTheirMarker) {
  struct Case {
    Json dictionary;
    FacebookRequest::FacebookRequestType type;
    std::string id;
    std::string from;
  };
  using R = FacebookRequest::FacebookRequestType;
  // The marker may stand anywhere in the data text, as in "x boost_request y". Without it the type
  // falls back to BoostGift, also when there is no data or the value is an array. An id that is no
  // text reads as empty.
  const Case cases[] = {
      {Json{{"id", "r1"}, {"data", "x boost_request y"}, {"from", {{"id", "f1"}}}}, R::BoostRequest, "r1", "f1"},
      {Json{{"id", "r2"}, {"data", "boost_gift"}}, R::BoostGift, "r2", ""},
      {Json{{"id", "r3"}, {"data", "unrelated"}, {"from", "not a dictionary"}}, R::BoostGift, "r3", ""},
      {Json{{"from", {{"id", 5}}}}, R::BoostGift, "", ""},
      {Json::array(), R::BoostGift, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dictionary.dump());
    const FacebookRequest request = FacebookRequest::DictionaryToObject(c.dictionary);
    EXPECT_EQ(request.RequestType, c.type);
    EXPECT_EQ(request.FBRequestID, c.id);
    EXPECT_EQ(request.FromFBID, c.from);
  }
}

TEST_F(FacebookManagerTest, TheBragAlertsSocialCallsReachTheSdk) {
  InstallSocialServices();
  AlertSocial& social = AlertSocial::Get();
  // Stops the test here if a call was not installed, before an empty one is used below.
  ASSERT_TRUE(social.IsSessionValid && social.LoginWithPermissions && social.IsAllowedToPost &&
              social.Reauthorize && social.PostMessageWithImageAndLink);
  EXPECT_FALSE(social.IsSessionValid());
  bool loggedIn = false;
  social.LoginWithPermissions([&] { loggedIn = true; }, [] {});
  Frames();
  EXPECT_TRUE(loggedIn);
  EXPECT_TRUE(social.IsSessionValid());
  bool reauthorised = false;
  social.Reauthorize([&] { reauthorised = true; }, [] {});
  Frames();
  EXPECT_TRUE(reauthorised);
  // The handler added for this one call must be gone again, or a later re-authorisation would run
  // it a second time.
  EXPECT_EQ(fb().ReauthorizationSuccessEvent.Count(), 0u);
  std::optional<bool> allowed;
  FBStandIn::ScriptAPI(kPermissions, {R"({"data":[{"publish_actions":1}]})", ""});
  social.IsAllowedToPost([&](bool a) { allowed = a; });
  Frames();
  EXPECT_EQ(allowed, true);
  std::optional<bool> posted;
  social.PostMessageWithImageAndLink("msg", "cap", "link name", "desc", "https://l", "https://p",
                                     [&](bool ok) { posted = ok; });
  Frames();
  EXPECT_EQ(posted, true);
  const auto calls = FBStandIn::RecordedCalls();
  // The alert's argument order differs from the manager's: here the second text is the caption and
  // the fourth, "desc", is not posted.
  EXPECT_EQ(calls.back(), "Feed |https://l|link name|cap|msg|https://p||||");
  // The alert's log-in asks for no profile and links nothing.
  for (const std::string& call : calls) EXPECT_EQ(call.find(kProfile), std::string::npos);
  FBStandIn::ScriptFeed({"", "refused"});
  social.PostMessageWithImageAndLink("m", "", "", "", "", "", [&](bool ok) { posted = ok; });
  Frames();
  // The value was true from the first post, so false can only come from the refused one's
  // callback.
  EXPECT_EQ(posted, false);
}

}  // namespace
