// The ad network bridge: the plug-in's message texts to the game's notifications, the requests it
// passes on, requests before the network started, and the security token kept out of the logs.
#include <gtest/gtest.h>

#include "engine/system_info.h"
#include "dealership/home/home_neighbours.h"
#include "store/ads/fb_sponsor_pay_manager.h"
#include "tests/store/ads_fixture.h"
#include "tests/support/engine_log_capture.h"
#include "tests/support/log_capture.h"

namespace adstest {
namespace {

using P = SponsorPayPlugin;

// One raw message from the plug-in with everything it should cause. The method says which parser
// gets the text, so the same text can have a different outcome under another method.
struct MessageCase {
  const char* method;
  std::string text;
  // The one notification posted ("" for none) and its payload.
  const char* posted;
  // The payload as the listener in the fixture writes it down: a bool becomes "true" or "false",
  // and a notification without one of the known payloads gives "".
  std::string extra;
  bool warns;
};

// A status needs a real boolean under "success": if it is missing or is the text "yes", the
// message counts as unreadable. A false success wins over offersAvailable, so the "no fill" case
// posts the error although offers are reported. A missing offersAvailable means no offers. For a
// video, only the completed status counts as finished; empty or unknown texts count as aborted.
TEST_F(AdsTest, EachMessageTextPostsItsOneNotification) {
  const std::vector<MessageCase> cases = {
      {P::kBrandEngageStatusMethod, R"({"success":true,"offersAvailable":true})",
       T::BrandEngageOffersAvailableNotification, "true", false},
      {P::kBrandEngageStatusMethod, R"({"success":true,"offersAvailable":false})", T::BrandEngageNoOffersNotification,
       "", false},
      {P::kBrandEngageStatusMethod, R"({"success":true})", T::BrandEngageNoOffersNotification, "", false},
      {P::kBrandEngageStatusMethod, R"({"success":false,"error":"no fill","offersAvailable":true})",
       T::AdRequestErrorNotification, "no fill", true},
      {P::kBrandEngageStatusMethod, "not json at all", T::AdRequestErrorNotification, T::UnreadableMessage, true},
      {P::kBrandEngageStatusMethod, R"({"offersAvailable":true})", T::AdRequestErrorNotification,
       T::UnreadableMessage, true},
      {P::kBrandEngageStatusMethod, R"({"success":"yes"})", T::AdRequestErrorNotification, T::UnreadableMessage,
       true},
      {P::kBrandEngageResultMethod, P::kVideoCompletedStatus, T::BrandEngageVideoFinishedNotification, "", false},
      {P::kBrandEngageResultMethod, P::kVideoAbortedStatus, T::BrandEngageVideoAbortedNotification, "", false},
      {P::kBrandEngageResultMethod, "", T::BrandEngageVideoAbortedNotification, "", false},
      {P::kBrandEngageResultMethod, "close_finished", T::BrandEngageVideoAbortedNotification, "", false},
      {P::kInterstitialStatusMethod, R"({"success":true,"adsAvailable":true})",
       T::InterstitialAdsAvailableNotification, "true", false},
      {P::kInterstitialStatusMethod, R"({"success":true,"adsAvailable":false})", T::InterstitialNoAdsNotification, "",
       false},
      {P::kInterstitialStatusMethod, R"({"success":false,"error":"timeout"})", T::AdRequestErrorNotification,
       "timeout", true},
      {P::kInterstitialStatusMethod, "[1,2]", T::AdRequestErrorNotification, T::UnreadableMessage, true},
      {P::kInterstitialResultMethod, R"({"success":true,"closeReason":"CLOSED_BY_USER"})",
       T::InterstitialClosedNotification, "true", false},
      {P::kInterstitialResultMethod, R"({"success":false,"error":"render failed"})",
       T::InterstitialErrorNotification, "render failed", true},
      {P::kInterstitialResultMethod, "{", T::InterstitialErrorNotification, T::UnreadableMessage, true},
      {P::kCurrencyDeltaMethod, R"({"success":true,"transaction":{"deltaOfCoins":5}})", "", "", false},
      {P::kCurrencyDeltaMethod, R"({"success":false,"error":{"message":"denied"}})", "", "", true},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.text);
    // A new capture for each case keeps a warning from one message from counting towards the next.
    testsupport::LogCapture log;
    notes.posted.clear();
    // Delivery succeeds for unreadable text too. The return value does not tell whether the text
    // could be parsed; that shows only in the notification and the warning.
    ASSERT_TRUE(Deliver(c.method, c.text));
    // An empty name marks the coin messages, which post nothing, whether they succeed or fail.
    if (*c.posted) {
      ASSERT_EQ(notes.posted.size(), 1u);
      EXPECT_EQ(notes.posted[0].name, c.posted);
      EXPECT_EQ(notes.posted[0].extra, c.extra);
    } else {
      EXPECT_TRUE(notes.posted.empty());
    }
    EXPECT_EQ(!log.Warnings().empty(), c.warns);
  }
}

TEST_F(AdsTest, ThePluginsOwnEventsAreRaisedOnlyForTheirListeners) {
  std::vector<std::string> heard;
  // Despite its name, this event is raised here by a failed result message, not by a status
  // message.
  Plugin().OnInterstitialStatusErrorReceived.Add([&](const std::string& error) { heard.push_back("error " + error); });
  Plugin().OnDeltaOfCoinsReceived.Add([&](const std::pair<double, std::string>& delta) {
    // The amount arrives as a double. The cast makes it read "12", where std::to_string on the
    // double would give "12.000000".
    heard.push_back("coins " + std::to_string(static_cast<int>(delta.first)) + " " + delta.second);
  });
  Deliver(P::kInterstitialResultMethod, R"({"success":false,"error":"x"})");
  // A successful result must leave the error listener silent, so the list below has two entries
  // for three messages.
  Deliver(P::kInterstitialResultMethod, R"({"success":true})");
  Deliver(P::kCurrencyDeltaMethod, R"({"success":true,"transaction":{"deltaOfCoins":12,"latestTransactionId":"t9"}})");
  EXPECT_EQ(heard, (std::vector<std::string>{"error x", "coins 12 t9"}));
}

TEST_F(AdsTest, InitStartsThePlayersNetworkWithLoggingOffAndRequestsCarryItsToken) {
  // SetUp has already called Init, so the start request is on record before the test does
  // anything.
  ASSERT_FALSE(Calls("Start").empty());
  EXPECT_EQ(Calls("Start")[0].arguments, (std::vector<std::string>{"app-17", "u-42"}));
  EXPECT_FALSE(Plugin().loggingEnabled);
  // This is the token the network gave back for the started session, which is not the security
  // token from the settings. Each request below must carry it as its first argument.
  const std::string token = SponsorPayManager::SharedInstance().credentialsToken();
  ASSERT_FALSE(token.empty());
  auto& manager = SponsorPayManager::SharedInstance();
  manager.RequestInterstitialAds();
  manager.RequestBrandEngageOffers(T::VirtualCurrencyName, false);
  manager.LaunchOfferWall(T::VirtualCurrencyName);
  manager.RequestNewCoins();
  // The currency passed in does not reach the plug-in: "gems", the empty text and the default all
  // go out as "coins".
  manager.RequestNewCoins("gems");
  manager.RequestNewCoins("");
  EXPECT_EQ(Calls("RequestInterstitialAds")[0].arguments, (std::vector<std::string>{token, "null"}));
  EXPECT_EQ(Calls("RequestBrandEngageOffers")[0].arguments,
            (std::vector<std::string>{token, "coins", "false", "null", "null"}));
  EXPECT_EQ(Calls("LaunchOfferWall")[0].arguments, (std::vector<std::string>{token, "coins"}));
  ASSERT_EQ(Calls("RequestNewCoins").size(), 3u);
  for (const auto& call : Calls("RequestNewCoins")) EXPECT_EQ(call.arguments, (std::vector<std::string>{token, "coins"}));
}

TEST_F(AdsTest, TheSecurityTokenReachesNoLogLine) {
  testsupport::LogCapture log;
  testsupport::EngineLogCapture engineLog;
  // SetUp's own Init ran before the captures existed, so Init runs again here to bring its log
  // lines under the check.
  SponsorPayManager::SharedInstance().Init();
  Deliver(P::kInterstitialStatusMethod, R"({"success":false,"error":"bad"})");
  Deliver(P::kCurrencyDeltaMethod, "garbage");
  SponsorPayManager::SharedInstance().RequestInterstitialAds();
  // Without this the loops below could pass on empty logs. The two failing messages above make
  // sure that there are lines to search.
  ASSERT_FALSE(log.Warnings().empty());
  for (const auto& lines : {log.Warnings(), log.Errors(), log.breadcrumbs(), engineLog.lines}) {
    for (const std::string& line : lines) EXPECT_EQ(line.find(kSecurityToken), std::string::npos) << line;
  }
  // The recorded start request is searched too: it lists the app id and the user id but must not
  // show the security token.
  for (const auto& call : Plugin().calls) {
    for (const std::string& argument : call.arguments) EXPECT_EQ(argument.find(kSecurityToken), std::string::npos);
  }
}

class BeforeInitTest : public AdsTest {
 protected:
  // The flag has to change in the constructor, because it runs before SetUp, and SetUp is where
  // the flag decides whether Init is called.
  BeforeInitTest() { startNetwork = false; }
};

TEST_F(BeforeInitTest, AVideoOrInterstitialRequestReportsAnErrorOnTheNextFrameTheOthersOnlyLog) {
  testsupport::LogCapture log;
  auto& manager = SponsorPayManager::SharedInstance();
  manager.LaunchOfferWall(T::VirtualCurrencyName);
  manager.RequestNewCoins();
  // One warning for each of the two calls, and no notification: a screen that opens the offer wall
  // or asks for coins too early is told nothing.
  EXPECT_EQ(log.Warnings().size(), 2u);
  manager.RequestInterstitialAds();
  manager.RequestBrandEngageOffers(T::VirtualCurrencyName, false);
  // The error is held back until the next frame, so a caller does not receive it while its own
  // request call is still running.
  EXPECT_TRUE(notes.posted.empty());
  engine->RunFrame();
  ASSERT_EQ(notes.posted.size(), 2u);
  for (const auto& posted : notes.posted) {
    EXPECT_EQ(posted.name, T::AdRequestErrorNotification);
    EXPECT_EQ(posted.extra, T::NotStartedError);
  }
  // The two deferred errors add a warning each to the two from before.
  EXPECT_EQ(log.Warnings().size(), 4u);
  EXPECT_TRUE(Plugin().calls.empty());
}

TEST_F(AdsTest, TheHomeScreensOfferWallOpensInTheNetworksCurrency) {
  HomeStore::Get().LaunchOfferWall("home");
  ASSERT_EQ(Calls("LaunchOfferWall").size(), 1u);
  // Argument 0 is the token and argument 1 the currency. The "home" passed in by the screen must
  // not end up as the currency.
  EXPECT_EQ(Calls("LaunchOfferWall")[0].arguments[1], T::VirtualCurrencyName);
}

// ---- The Facebook page path ----

struct PageCase {
  // Names of page callbacks, sent in this order. "PLAY" is not a callback: the loop turns it into
  // a call of PlayVideo.
  std::vector<const char*> callbacks;
  std::vector<std::string> posted;
};

// Closing the page posts the outcome, and that depends on what came before: a conversion or a
// claimed reward makes it finished, otherwise it is aborted. Starting a new video drops an earlier
// conversion, so conversion, PLAY, close ends as aborted.
TEST_F(AdsTest, FacebookPageCallbacksPostTheVideoNotifications) {
  const std::vector<PageCase> cases = {
      {{"FBSponsorOnStart"}, {T::BrandEngageOffersAvailableNotification}},
      {{"FBSponsorNoOffers"}, {T::BrandEngageNoOffersNotification}},
      {{"FBSponsorOnClose"}, {T::BrandEngageVideoAbortedNotification}},
      {{"FBSponsorOnConversion", "FBSponsorOnClose"}, {T::BrandEngageVideoFinishedNotification}},
      {{"HandleClaimReward", "FBSponsorOnClose"}, {T::BrandEngageVideoFinishedNotification}},
      {{"FBSponsorOnConversion", "PLAY", "FBSponsorOnClose"}, {T::BrandEngageVideoAbortedNotification}},
      {{"FBTrialPayBlocked"}, {}},
      {{"FBSponsorPayBlocked"}, {}},
  };
  FBSponsorPayManager& fb = FBSponsorPayManager::SharedInstance();
  ASSERT_NE(fb.component(), nullptr);
  for (const PageCase& c : cases) {
    notes.posted.clear();
    // The flag is static and would otherwise carry a claimed reward from one case into the next,
    // turning an aborted video into a finished one.
    FBSponsorPayManager::rewardClaimed = false;
    for (const char* callback : c.callbacks) {
      if (std::string(callback) == "PLAY") {
        fb.PlayVideo();
      } else {
        fb.component()->gameObject()->SendMessage(callback, std::string("ignored"));
      }
    }
    std::vector<std::string> names;
    for (const auto& posted : notes.posted) names.push_back(posted.name);
    EXPECT_EQ(names, c.posted) << c.callbacks.front();
  }
  // The PLAY case above has already called out to the page, so the record is emptied before the
  // calls are counted.
  Application::ClearExternalCalls();
  fb.RequestVideo();
  fb.PlayVideo();
  const auto calls = Application::ExternalCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].functionName, T::FBRequestVideoFunction);
  EXPECT_TRUE(calls[0].arguments.empty());
  EXPECT_EQ(calls[1].functionName, T::FBPlayVideoFunction);
  // Playing passes one argument, an empty text, while requesting passes none. The page functions
  // see the difference.
  EXPECT_EQ(calls[1].arguments, (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace adstest
