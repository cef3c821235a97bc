// The Facebook flows against the scripted SDK stand-in and the game-server double: log-in,
// profile, account link and friends; a failure at each step; a profile that names the linked id;
// a link refused because another account holds the id, and asked for again; friends added only
// when some are missing and at most once in four hours of the game clock; the results' share
// log-in.
#include <gtest/gtest.h>

#include "api/vc_web_constants.h"
#include "platform/facebook_sdk.h"
#include "player/friend_texts.h"
#include "social/facebook_services_helper.h"
#include "social/facebook_services_manager.h"
#include "social/friends_sync_manager.h"
#include "social/social_services.h"
#include "social/social_texts.h"
#include "tests/player/player_double_fixture.h"

namespace {

namespace T = SocialTexts;
using Json = nlohmann::ordered_json;

// The call counts below match recorded calls by these texts, so a changed field list or field
// order in the manager's query drops a count of one to zero.
constexpr const char* kProfileQuery = "me?fields=id,first_name,third_party_id";
constexpr const char* kFriendsQuery = "me/friends?fields=id,name,picture";

// Counts notifications by name over the whole life of a test. The totals are never reset, so a
// test that runs the flow more than once compares against a count taken before the run.
class Counter : public NotificationObserver {
 public:
  void Watch(std::string_view name) {
    NSNotificationCenter::DefaultCenter().AddObserver(
        this, name, NSNotificationCenter::Handler::Of<&Counter::Seen>(this));
  }
  void Seen(const NSNotification& n) { ++counts[n.Name]; }
  std::map<std::string, int> counts;
};

// Joins the scripted SDK on one side with the server double on the other. A test scripts the SDK's
// answers, starts a log-in through the helper and runs frames until a request reaches the double
// or a notification is counted. The services in between are shared instances that outlive a test,
// so the constructor and destructor bring them back to a known state.
class FacebookFlowTest : public playertest::PlayerDoubleTest {
 protected:
  FacebookFlowTest() {
    FBStandIn::Reset();
    FacebookServicesManager::ResetSharedInstance();
    // Friends are sent at most once in four hours, so a time kept from an earlier test could hold
    // back the request this one waits for.
    FriendsSyncManager::SharedInstance().ClearTimes();
    InstallSocialServices();
    for (auto name : {T::FacebookLoggedInNotification, T::FacebookLogInFailedNotification,
                      T::FacebookUserLoadedNotification, T::FacebookUserLoadingFailedNotification,
                      VCWebNotifications::FacebookAssociationSuccessful,
                      VCWebNotifications::FacebookAssociationUnsuccessful, FriendTexts::FBFriendAddedNotification}) {
      counter.Watch(name);
    }
  }
  ~FacebookFlowTest() override {
    // The helper is shared by all tests here, so listeners left on it would still be there for the
    // next test's flow. They go before the manager is reset.
    FacebookServicesHelper& helper = FacebookServicesHelper::SharedInstance();
    helper.RemoveFacebookLoginListeners();
    helper.RemoveFacebookUserInfoLoadingListeners();
    helper.RemoveFacebookAssociationListeners();
    helper.RemoveFacebookFriendsLoadingListeners();
    NSNotificationCenter::DefaultCenter().RemoveObserver(&helper);
    FacebookServicesManager::ResetSharedInstance();
    // The override set by the four-hour test captures a local by reference. That local is gone
    // once the test body ends, so the clock must stop reading it before the base class tears down.
    engine.SetUtcNowOverride(nullptr);
  }

  // Queues one answer for the profile query. The second text of a result is its error, and empty
  // means success.
  static void ScriptProfile(const std::string& id) {
    FBStandIn::ScriptAPI(kProfileQuery, {Json{{"id", id}, {"first_name", "Mara"}}.dump(), ""});
  }
  static void ScriptFriends(const Json& list) {
    FBStandIn::ScriptAPI(kFriendsQuery, {Json{{"data", list}}.dump(), ""});
  }
  // The picture address sits two levels down, at picture.data.url, as the manager reads it. Within
  // the fixture this name hides the game's own friend type, which a test therefore writes as
  // ::Friend.
  static Json Friend(const std::string& id, const std::string& name) {
    return Json{{"id", id}, {"name", name}, {"picture", {{"data", {{"url", "https://pic/" + id}}}}}};
  }
  // A player of the double linked to the Facebook id.
  std::string LinkedPlayer(const std::string& device, const std::string& facebookId) {
    const std::string id = OtherPlayer(device);
    // The link is written straight into the double's state, so it adds no FacebookLink request to
    // those the tests count.
    server->WithState([&](devserver::StateStore& state) { EXPECT_TRUE(state.LinkFacebookID(id, facebookId)); });
    return id;
  }
  // A prefix is enough because a recorded call goes on with its arguments, as in "API
  // me/permissions|GET".
  size_t Calls(std::string_view prefix) const {
    size_t n = 0;
    for (const std::string& call : FBStandIn::RecordedCalls()) n += call.starts_with(prefix) ? 1 : 0;
    return n;
  }
  // A name the constructor does not watch also reads as 0, so a new notification must be added to
  // its list before a test can wait for it.
  int Seen(std::string_view name) { return counter.counts[std::string(name)]; }
  // A few more frames for answers that are not awaited by a condition.
  void Settle() {
    // The frames pass no time. Tests run them before checking that something did not happen, which
    // a single awaited condition cannot show.
    for (int i = 0; i < 20; ++i) engine.RunFrame(0.0);
  }

  Counter counter;
};

TEST_F(FacebookFlowTest, LoginLinksTheAccountAtTheDoubleAndAddsTheFriendsItKnows) {
  const std::string known = LinkedPlayer("dev-fb-1", "fb-friend-1");
  ScriptProfile("fb-me");
  ScriptFriends(Json::array({Friend("fb-friend-1", "Zed"), Friend("fb-stranger", "Ann")}));

  FacebookServicesHelper::SharedInstance().Login(true, true);
  ASSERT_TRUE(WaitForRequests(VCWebPaths::FacebookLink));
  ASSERT_TRUE(WaitForRequests(VCWebPaths::SocialFriends));
  ASSERT_TRUE(Until([&] { return Seen(FriendTexts::FBFriendAddedNotification) == 1; }));
  ASSERT_TRUE(Until([&] { return Seen(VCWebNotifications::FacebookAssociationSuccessful) == 1; }));

  const Json link = Record(VCWebPaths::FacebookLink).at(0).payload;
  EXPECT_EQ(link["facebookID"], "fb-me");
  EXPECT_EQ(link["userID"], userId);
  EXPECT_EQ(link["facebookToken"], FacebookServicesManager::SharedInstance().GetAccessToken());
  // Equality with the manager's token would also hold if both were empty, and the log search at
  // the end would then match every line.
  EXPECT_FALSE(link["facebookToken"].get<std::string>().empty());
  EXPECT_EQ(store().User()->FbID, "fb-me");
  server->WithState([&](devserver::StateStore& state) {
    EXPECT_EQ(state.UserByFacebookID("fb-me"), userId);
    const auto friends = state.Friends(userId);
    EXPECT_NE(std::find(friends.begin(), friends.end(), known), friends.end());
  });
  // Every collected id goes, sorted by name.
  EXPECT_EQ(Record(VCWebPaths::SocialFriends).at(0).payload["socialIDs"],
            Json::array({"fb-stranger", "fb-friend-1"}));
  // The double's own list was checked above; this checks that the answer also reached the player's
  // record on the client.
  bool added = false;
  for (const auto& entry : store().User()->Friends) added |= entry->FriendID == known;
  EXPECT_TRUE(added);
  // The log-in posted the Facebook-invite mission event; the token is in no log line.
  for (const auto& lines : {log.Warnings(), log.Errors(), log.breadcrumbs()}) {
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find(link["facebookToken"].get<std::string>()), std::string::npos) << line;
    }
  }
}

TEST_F(FacebookFlowTest, StartedTwiceInARowTheFlowLoadsTheProfileOnce) {
  // Two answers are queued so that a second profile request, if one were made, would succeed and
  // show up in the counts.
  ScriptProfile("fb-me");
  ScriptProfile("fb-me");
  // No frame runs between the two calls. Both log-ins reach the SDK and both are announced, yet
  // they share one profile request and one link.
  FacebookServicesHelper::SharedInstance().Login(true, false);
  FacebookServicesHelper::SharedInstance().Login(true, false);
  ASSERT_TRUE(WaitForRequests(VCWebPaths::FacebookLink));
  Settle();
  EXPECT_EQ(Calls("Login "), 2u);
  EXPECT_EQ(Seen(T::FacebookLoggedInNotification), 2);
  EXPECT_EQ(Calls(std::string("API ") + kProfileQuery), 1u);
  EXPECT_EQ(Record(VCWebPaths::FacebookLink).size(), 1u);
}

TEST_F(FacebookFlowTest, AFailureAtEachStepStopsTheFlowThere) {
  struct Case {
    const char* name;
    bool loginFails;
    bool profileFails;
    bool friendsFail;
    std::string_view notification;
    bool linked;
  };
  const Case cases[] = {
      {"log-in", true, false, false, T::FacebookLogInFailedNotification, false},
      {"profile", false, true, false, T::FacebookUserLoadingFailedNotification, false},
      {"friends", false, false, true, T::FacebookUserLoadedNotification, true},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the recorded SDK calls, so the counts at the end of the loop are for one case. The
    // double's requests and the notification counts carry on, hence the baselines below.
    FBStandIn::Reset();
    FriendsSyncManager::SharedInstance().ClearTimes();
    // A profile that names the linked id sends no link, so the id is emptied and each scripted
    // profile gets its own, such as "fb-run-2" for the friends case.
    store().User()->FbID.clear();
    if (c.loginFails) FBStandIn::ScriptLogin(false, "cancelled by the player");
    if (c.profileFails) {
      FBStandIn::ScriptAPI(kProfileQuery, {"", "graph error"});
    } else {
      ScriptProfile("fb-run-" + std::to_string(run));
    }
    if (c.friendsFail) FBStandIn::ScriptAPI(kFriendsQuery, {"", "graph error"});
    const size_t links = Record(VCWebPaths::FacebookLink).size();
    const int before = Seen(c.notification);
    FacebookServicesHelper::SharedInstance().Login(true, true);
    ASSERT_TRUE(Until([&] { return Seen(c.notification) == before + 1; }));
    if (c.linked) {
      ASSERT_TRUE(WaitForRequests(VCWebPaths::FacebookLink, links + 1));
    }
    Settle();
    EXPECT_EQ(Record(VCWebPaths::FacebookLink).size(), links + (c.linked ? 1 : 0));
    EXPECT_EQ(Record(VCWebPaths::SocialFriends).size(), 0u);
    // The calls show how far the flow got: a failed log-in gives 0 profile and 0 friends requests,
    // a failed profile 1 and 0, failed friends 1 and 1.
    EXPECT_EQ(Calls(std::string("API ") + kProfileQuery), c.loginFails ? 0u : 1u);
    EXPECT_EQ(Calls(std::string("API ") + kFriendsQuery), c.loginFails || c.profileFails ? 0u : 1u);
    ++run;
  }
  bool crumb = false;
  for (const std::string& line : log.breadcrumbs()) crumb |= line.find("cancelled by the player") != std::string::npos;
  EXPECT_TRUE(crumb);
}

TEST_F(FacebookFlowTest, AProfileNamingTheLinkedIdSendsNoLinkButStillLoadsFriends) {
  store().User()->FbID = "fb-me";
  LinkedPlayer("dev-fb-2", "fb-friend-2");
  ScriptProfile("fb-me");
  ScriptFriends(Json::array({Friend("fb-friend-2", "Bo")}));
  FacebookServicesHelper::SharedInstance().Login(true, true);
  ASSERT_TRUE(WaitForRequests(VCWebPaths::SocialFriends));
  // The friends request alone does not prove that no link follows it, so more frames run first.
  Settle();
  EXPECT_TRUE(Record(VCWebPaths::FacebookLink).empty());
}

// A refused link leaves the record's id as it was (not the refused one), so the same profile asks
// for the link again on the next try.
TEST_F(FacebookFlowTest, ARefusedLinkKeepsTheEarlierIdAndTheSameProfileAsksAgain) {
  LinkedPlayer("dev-fb-3", "fb-taken");
  store().User()->FbID = "fb-old";
  for (size_t attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ScriptProfile("fb-taken");
    FacebookServicesHelper::SharedInstance().Login(true, false);
    // The refusal comes as the transport's retry-or-restart alert; the failure follows the restart.
    ASSERT_TRUE(Until([&] { return network.alerts.size() == attempt; }));
    // The alert alone is not yet a failure: on the second attempt the count is still 1, from the
    // first, until the button is pressed.
    EXPECT_EQ(Seen(VCWebNotifications::FacebookAssociationUnsuccessful),
              static_cast<int>(attempt) - 1);
    EXPECT_EQ(Record(VCWebPaths::FacebookLink).size(), attempt);
    ASSERT_EQ(network.alerts.back().buttons.size(), 2u);
    // Button 1 is the restart, which ends the request and lets the failure be announced.
    network.Press(1);
    ASSERT_TRUE(Until([&] {
      return Seen(VCWebNotifications::FacebookAssociationUnsuccessful) == static_cast<int>(attempt);
    }));
    EXPECT_EQ(store().User()->FbID, "fb-old");
  }
  server->WithState([&](devserver::StateStore& state) { EXPECT_NE(state.UserByFacebookID("fb-taken"), userId); });
}

TEST_F(FacebookFlowTest, FriendsAreAddedOnlyWhenSomeAreMissingAndAtMostOnceInFourHours) {
  const std::string known = LinkedPlayer("dev-fb-4", "fb-friend-4");
  // Already a game friend: nothing to add, nothing sent.
  auto existing = std::make_shared<::Friend>();
  existing->FriendID = known;
  existing->FacebookID = "fb-friend-4";
  store().User()->Friends.push_back(existing);
  const double start = 1798761600.0;
  double now = start;
  // The clock reads the local on each call, so assigning to it moves the game's time.
  engine.SetUtcNowOverride([&now] { return now; });
  FacebookServicesHelper& helper = FacebookServicesHelper::SharedInstance();
  FacebookServicesManager& manager = FacebookServicesManager::SharedInstance();
  // Hands the list straight to the manager's reply handler, so each round chooses its own friends
  // without scripting the SDK.
  auto answer = [&](const Json& list) {
    manager.GetFriendsDone({Json{{"data", list}}.dump(), ""});
  };
  auto listen = [&] {
    helper.GetFacebookFriends();
  };
  listen();
  answer(Json::array({Friend("fb-friend-4", "Dee")}));
  Settle();
  EXPECT_TRUE(Record(VCWebPaths::SocialFriends).empty());

  // One missing: sent, then not again 3 h 59 min later, then again at 4 h.
  const Json two = Json::array({Friend("fb-friend-4", "Dee"), Friend("fb-new", "Eve")});
  // The clock has not moved since the round that sent nothing, so this request also shows that
  // such a round does not start the four-hour wait.
  listen();
  answer(two);
  ASSERT_TRUE(WaitForRequests(VCWebPaths::SocialFriends, 1));
  now = start + 3 * 3600 + 59 * 60;
  listen();
  answer(two);
  Settle();
  EXPECT_EQ(Record(VCWebPaths::SocialFriends).size(), 1u);
  // Exactly 14400 s after the first request is enough, while 14340 s was not. No player of the
  // double holds "fb-new", so it is still missing and the same list has something to send.
  now = start + 4 * 3600;
  listen();
  answer(two);
  ASSERT_TRUE(WaitForRequests(VCWebPaths::SocialFriends, 2));
}

TEST_F(FacebookFlowTest, TheResultsShareLogInLinksWithoutLoadingFriends) {
  ScriptProfile("fb-share");
  // Empty means the callback has not come yet, which a plain bool could not tell from a failed
  // log-in.
  std::optional<bool> loaded;
  ResultsShare share;
  share.FacebookLogin([&](bool ok) { loaded = ok; });
  ASSERT_TRUE(Until([&] { return loaded.has_value(); }));
  EXPECT_TRUE(*loaded);
  ASSERT_TRUE(WaitForRequests(VCWebPaths::FacebookLink));
  Settle();
  EXPECT_EQ(Calls(std::string("API ") + kFriendsQuery), 0u);

  FBStandIn::ScriptLogin(false);
  // Without this the wait below would end at once on the first log-in's answer.
  loaded.reset();
  share.FacebookLogin([&](bool ok) { loaded = ok; });
  ASSERT_TRUE(Until([&] { return loaded.has_value(); }));
  EXPECT_FALSE(*loaded);
}

}  // namespace
