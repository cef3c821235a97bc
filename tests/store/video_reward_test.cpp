// Rewarded-video and offer-wall claims against the game-server double: the claim goes out with
// its keys, the double pays from its table once per transaction, the client credits exactly what
// the double granted and shows it; failures pay nothing and leave the video count as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization.h"
#include "model/extra_login_info.h"
#include "model/user_records.h"
#include "store/ads/ad_texts.h"
#include "store/ads/offerwall_payment_claim_helper.h"
#include "store/ads/video_ad_manager.h"
#include "store/ads/video_ads_controller.h"
#include "store/ads/video_reward_alert_view.h"
#include "ui/view/reward_earned_view.h"
#include "tests/store/ads_fixture.h"
#include "tests/store/store_fixture.h"

namespace storetest {
namespace {

namespace T = AdTexts;

using adstest::RecordingScreen;

// Builds one row of the double's reward table. Payout 0 goes with currency videos and 1 with
// delivery time in the tests below; speedUp is in seconds, so 120 is shown as 2 minutes.
Json Reward(int payout, int coins, int points, int speedUp) {
  return Json{{"__type", "VideoAdReward"}, {"videoPayoutType", payout}, {"coins", coins}, {"points", points},
              {"speedUp", speedUp}};
}

// Plays the part of the ad format: tests hand a finished video straight to a VideoAdManager, wait
// for the popup that the claim brings, and compare the client's balance with the double's. Claims
// finish asynchronously, so a test has to wait before it checks a balance or a popup.
class VideoRewardTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function. Without this check the
    // lines below would go on with a store that may not have been set up.
    if (HasFatalFailure()) return;
    // Fixed texts let the tests compare whole popup messages, with {0} replaced by the minutes or
    // seconds.
    Localization::Set(T::VideoYouEarnedText, "You earned");
    Localization::Set(T::VideoClaimFailedMessage, "claim failed");
    Localization::Set(T::VideoMinuteReducedMessage, "{0} minute less");
    Localization::Set(T::VideoMinutesReducedMessage, "{0} minutes less");
    Localization::Set(T::VideoSecondReducedMessage, "{0} second less");
    Localization::Set(T::VideoSecondsReducedMessage, "{0} seconds less");
    Localization::Set(T::VideoTimeReducedTitle, "Time reduced");
    // Table writes the limit through this pointer, so it has to exist before a test calls Table. A
    // new object for each test also keeps limits and pending payments from carrying over.
    store().ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
    RegisterVideoAdsScreens();
  }

  // Gives the double and the client the same limit. A test that wants them to disagree changes
  // VideoAdLimits afterwards.
  void Table(const Json& rewards, int64_t limit) {
    server->SetVideoRewards(rewards, limit);
    store().ExtraLoginInfo->VideoAdLimits = static_cast<int32_t>(limit);
  }

  // A video of the payout watched to the end, under a transaction of its own.
  void Watch(VideoAdManager& manager, const std::string& transaction) {
    // The request comes first because it makes the screen the manager's delegate. The completion
    // is then passed in directly, so no video or plugin takes part and the test chooses the
    // transaction id. Nothing here waits for the claim's reply.
    manager.RequestAdWithDelegate(&screen);
    manager.AdWasCompletedWithInfo(Json{{T::VideoAmountKey, 0.0},
                                        {std::string(VCWebKeys::TransactionID), transaction},
                                        {std::string(VCWebKeys::Biller), T::VideoBillerText}});
  }

  JUVAlertView* NewestAlert() const {
    JUVAlertView* newest = nullptr;
    for (JUVAlertView* alert : nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<JUVAlertView>(true)) {
      // The loop runs on to the end, so the last live alert in hierarchy order wins. With no live
      // alert the result is null.
      if (!alert->gameObject()->destroyed()) newest = alert;
    }
    return newest;
  }
  // Closes every open popup.
  void CloseAlerts() {
    // The objects are destroyed at once, so the next look at the popups finds none and a wait for
    // a new one cannot be met by an old one. OnSubmitAction is not run, so the screen hears
    // nothing of the closing.
    for (JUVAlertView* alert : nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<JUVAlertView>(true)) {
      GameObject::DestroyImmediate(alert->gameObject());
    }
  }
  // Presses the newest popup's button.
  bool Submit(const std::string& expected) {
    JUVAlertView* alert = NewestAlert();
    // Returns false when there is no popup or it has no action, so EXPECT_TRUE fails cleanly and
    // no null is followed.
    if (!alert || !alert->OnSubmitAction) return false;
    alert->OnSubmitAction(true);
    // Only the last recorded call is compared, so calls made before the press do not matter.
    return Until([&] { return !screen.calls.empty() && screen.calls.back() == expected; });
  }
  // Each open popup as its player reads it: "<message> <amount>" of a reward body, "<title>|<time>"
  // of a time-cut body, else the alert's message.
  std::vector<std::string> Messages() const {
    // The result keeps hierarchy order, which lets the offer-wall test check that gems come before
    // coins. A popup with a reward body is read as a reward even if it also held a time-cut body.
    std::vector<std::string> out;
    for (JUVAlertView* alert : nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<JUVAlertView>(true)) {
      if (alert->gameObject()->destroyed()) continue;
      GameObject* root = alert->gameObject();
      const auto earned = root->GetComponentsInChildren<RewardEarnedView>(true);
      const auto cuts = root->GetComponentsInChildren<VideoRewardAlertView>(true);
      if (!earned.empty()) {
        out.push_back(earned.front()->MessageLabel.Get()->text() + " " + earned.front()->AmountLabel.Get()->text());
      } else if (!cuts.empty()) {
        VideoRewardAlertView* cut = cuts.front();
        out.push_back(cut->TitleLabel.Get()->text() + "|" + cut->AmountLabel.Get()->text());
      } else {
        out.push_back(alert->MessageLabel.Get() ? alert->MessageLabel.Get()->text() : "");
      }
    }
    return out;
  }

  // Managers report to this object. As a fixture member it outlives the managers, which are locals
  // of the test bodies.
  RecordingScreen screen;
};

TEST_F(VideoRewardTest, ACurrencyVideoIsClaimedWithItsKeysAndPaysWhatTheDoubleGranted) {
  Table(Json::array({Reward(0, 300, 0, 0)}), 1);
  // The two balances are separate: this one is the client's, the next is the double's. Both are
  // read before the claim so that the checks compare differences, not totals.
  const int32_t coins = store().User()->Coins();
  const int64_t doubleCoins = DoubleCoins();
  VideoAdManager manager(nullptr, VideoPayoutType::Currency);
  Watch(manager, "SponsorPayVideo-a1");
  ASSERT_TRUE(WaitForRequests(VCWebPaths::VideoReward));
  // Seeing the request is not enough, since the reply may still be on its way. The popup appears
  // once the reply has been handled, so the balances are checked after it.
  ASSERT_TRUE(Until([&] { return !AlertTexts().empty(); }));
  const Json sent = Record(VCWebPaths::VideoReward).front().payload;
  EXPECT_EQ(sent.value("transactionID", ""), "SponsorPayVideo-a1");
  EXPECT_EQ(sent.value("biller", ""), T::VideoBillerText);
  // The default of -1 makes a missing key fail; a default of 0 would pass for a currency claim.
  EXPECT_EQ(sent.value("payoutType", -1), 0);
  // The car and part keys go out even though a currency video concerns neither.
  EXPECT_TRUE(sent.contains("userCarID") && sent.contains("partID"));
  EXPECT_EQ(DoubleCoins(), doubleCoins + 300);
  EXPECT_EQ(store().User()->Coins(), coins + 300);
  // A paid video uses up one from the client's count, here from 1 to 0.
  EXPECT_EQ(store().ExtraLoginInfo->VideoAdLimits, 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"You earned 300"});
  // The screen knows of the completed video but not yet of the reward. RewardRequestSucceeded
  // comes only when the popup's button is pressed.
  EXPECT_EQ(screen.calls, std::vector<std::string>{"AdCompletedWithInfo"});
  EXPECT_TRUE(Submit("RewardRequestSucceeded"));

  // The limit reached, the next request fails at once and the double refuses another claim.
  manager.RequestAdWithDelegate(&screen);
  EXPECT_EQ(screen.calls.back(), "AdRequestFailed");
}

// The reward holds 100 coins and 5 points. Both balances rise, but there is a single popup and it
// names the 5, not the 100.
TEST_F(VideoRewardTest, ARewardPayingBothCurrenciesCreditsBothAndShowsTheGems) {
  Table(Json::array({Reward(0, 100, 5, 0)}), -1);
  const int32_t coins = store().User()->Coins();
  const int32_t points = store().User()->Points();
  VideoAdManager manager(nullptr, VideoPayoutType::Currency);
  Watch(manager, "SponsorPayVideo-b1");
  ASSERT_TRUE(Until([&] { return !AlertTexts().empty(); }));
  EXPECT_EQ(store().User()->Coins(), coins + 100);
  EXPECT_EQ(store().User()->Points(), points + 5);
  EXPECT_EQ(Messages(), std::vector<std::string>{"You earned 5"});
}

TEST_F(VideoRewardTest, AClaimWhoseReplyIsLostIsSentAgainAndGrantedOnce) {
  Table(Json::array({Reward(0, 250, 0, 0)}), -1);
  devserver::ScriptedReply lost;
  lost.hangUp = true;
  // Only the first claim loses its reply; the one sent again gets the double's own answer.
  lost.once = true;
  server->Script(std::string(VCWebPaths::VideoReward), lost);
  const int32_t coins = store().User()->Coins();
  const int64_t doubleCoins = DoubleCoins();
  VideoAdManager manager(nullptr, VideoPayoutType::Currency);
  Watch(manager, "SponsorPayVideo-c1");
  ASSERT_TRUE(WaitForRequests(VCWebPaths::VideoReward, 2));
  ASSERT_TRUE(Until([&] { return !AlertTexts().empty(); }));
  // Two requests arrived, yet each side rises by 250 and not by 500. That holds because the second
  // one carries the same transaction.
  EXPECT_EQ(DoubleCoins(), doubleCoins + 250);
  EXPECT_EQ(store().User()->Coins(), coins + 250);
  EXPECT_EQ(Messages(), std::vector<std::string>{"You earned 250"});
}

TEST_F(VideoRewardTest, AFailedClaimOrAReplyWithoutTheRewardPaysNothing) {
  struct Case {
    const char* name;
    devserver::ScriptedReply reply;
  };
  // Three ways for a reply to lack the reward: no entry at all, an entry whose __type names
  // another class, and an entry that is a number where an object is expected. All must end in the
  // same failure.
  devserver::ScriptedReply empty;
  empty.payload = Json::object();
  devserver::ScriptedReply otherClass;
  otherClass.payload = Json{{T::VideoRewardReplyKey, Json{{"__type", "UserOfferPayment"}, {"id", "x"}}}};
  devserver::ScriptedReply notADictionary;
  notADictionary.payload = Json{{T::VideoRewardReplyKey, 5}};
  for (Case c : {Case{"empty", empty}, Case{"other class", otherClass},
                 Case{"number", notADictionary}}) {
    SCOPED_TRACE(c.name);
    // Set again in each round, so the limit of 3 checked below is the value from before this
    // round's claim.
    Table(Json::array({Reward(0, 300, 0, 0)}), 3);
    // A popup left from the round before would end the wait below at once.
    CloseAlerts();
    screen.calls.clear();
    c.reply.once = true;
    server->Script(std::string(VCWebPaths::VideoReward), c.reply);
    const int32_t coins = store().User()->Coins();
    VideoAdManager manager(nullptr, VideoPayoutType::Currency);
    // The case name makes the transaction id differ in each round, so no claim repeats an earlier
    // one.
    Watch(manager, std::string("SponsorPayVideo-f-") + c.name);
    ASSERT_TRUE(Until([&] { return !AlertTexts().empty(); }));
    EXPECT_EQ(Messages(), std::vector<std::string>{"claim failed"});
    EXPECT_EQ(store().User()->Coins(), coins);
    EXPECT_EQ(store().ExtraLoginInfo->VideoAdLimits, 3);
    // The failed claim's info is dropped, so the manager does not hold on to it.
    EXPECT_FALSE(manager.videoAdInfo().has_value());
    EXPECT_TRUE(Submit("RewardRequestFailed"));
  }
}

TEST_F(VideoRewardTest, TheDoubleGrantsATransactionOnceAndNoCurrencyVideoPastTheLimit) {
  Table(Json::array({Reward(0, 10, 0, 0)}), 1);
  VideoAdManager first(nullptr, VideoPayoutType::Currency);
  Watch(first, "SponsorPayVideo-d1");
  ASSERT_TRUE(Until([&] { return !AlertTexts().empty(); }));
  // The first popup has to go, or the wait after the repeat would be met before its reply came.
  CloseAlerts();
  // A repeat of the granted transaction is answered with its grant and pays nothing more.
  const int64_t doubleCoins = DoubleCoins();
  // The first grant brought the client's count down to 0. It is raised again so that the client's
  // own limit does not stand in the way and the double is the one to decide.
  store().ExtraLoginInfo->VideoAdLimits = 1;
  VideoAdManager repeat(nullptr, VideoPayoutType::Currency);
  Watch(repeat, "SponsorPayVideo-d1");
  ASSERT_TRUE(Until([&] { return !AlertTexts().empty(); }));
  EXPECT_EQ(DoubleCoins(), doubleCoins);
  EXPECT_EQ(Messages(), std::vector<std::string>{"You earned 10"});
  // A new transaction past the limit is refused by the double: nothing is paid on either side.
  CloseAlerts();
  const int32_t coins = store().User()->Coins();
  store().ExtraLoginInfo->VideoAdLimits = 1;  // the client believing one more is left
  // The record already holds the earlier claims, so the wait below asks for one more than it holds
  // now.
  const size_t before = Record(VCWebPaths::VideoReward).size();
  VideoAdManager second(nullptr, VideoPayoutType::Currency);
  Watch(second, "SponsorPayVideo-d2");
  ASSERT_TRUE(WaitForRequests(VCWebPaths::VideoReward, before + 1));
  // The refusal reaches the claim's failure: its popup, and the screen told when it is pressed.
  ASSERT_TRUE(Until([&] { return !Messages().empty(); }));
  EXPECT_EQ(Messages(), std::vector<std::string>{"claim failed"});
  EXPECT_EQ(DoubleCoins(), doubleCoins);
  EXPECT_EQ(store().User()->Coins(), coins);
  // A refused claim uses up none of the client's count.
  EXPECT_EQ(store().ExtraLoginInfo->VideoAdLimits, 1);
  EXPECT_TRUE(Submit("RewardRequestFailed"));
}

// Uses no fixture, so it sets the texts itself. 120 and 60 divide by 60 and become 2 minutes and 1
// minute; 90 does not and stays in seconds. A count of 1 picks the singular text in either unit.
TEST(VideoRewardTexts, ACutIsShownInMinutesWhenWholeElseInSeconds) {
  Localization::Set(AdTexts::VideoMinuteReducedMessage, "{0} minute less");
  Localization::Set(AdTexts::VideoMinutesReducedMessage, "{0} minutes less");
  Localization::Set(AdTexts::VideoSecondReducedMessage, "{0} second less");
  Localization::Set(AdTexts::VideoSecondsReducedMessage, "{0} seconds less");
  const std::pair<int, const char*> cases[] = {
      {120, "2 minutes less"}, {60, "1 minute less"}, {90, "90 seconds less"}, {1, "1 second less"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(VideoAdManager::ReducedMessage(seconds), text) << seconds;
}

// The limit is 0, yet the cut is still granted and shown: the double's limit holds back currency
// videos only.
TEST_F(VideoRewardTest, ATimeCutForACarThatIsGoneWarnsAndShowsTheCut) {
  Table(Json::array({Reward(1, 0, 0, 120)}), 0);
  VideoAdManager manager(nullptr, VideoPayoutType::DeliveryTime);
  // An id that stands for a car the user no longer has. The claim then logs the warning and still
  // shows its popup, 120 seconds as 2 minutes.
  manager.UserCarID = 999999;
  Watch(manager, "SponsorPayVideo-t1");
  ASSERT_TRUE(Until([&] { return !Messages().empty(); }));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Time reduced|2 minutes less"});
  EXPECT_TRUE(Logged(T::VideoRewardMissingWarning));
}

// Adds nothing to the fixture; it gives the offer-wall tests a suite name of their own while they
// share its popup helpers.
class OfferwallTest : public VideoRewardTest {};

TEST_F(OfferwallTest, PendingPaymentsArePaidOnceGemsFirst) {
  server->AddOfferPayment(userId, "offer-1", 50, 1000);
  // The client's copy sets only the id and the points. The 1000 coins are known to the double
  // alone, so the client can credit them only from the reply.
  auto payment = std::make_shared<UserOfferPayment>();
  payment->Id = "offer-1";
  payment->Points = 50;
  store().ExtraLoginInfo->UserOfferPayments = {payment};
  const int32_t coins = store().User()->Coins();
  const int32_t points = store().User()->Points();
  const int64_t doubleCoins = DoubleCoins();
  OfferwallPaymentClaimHelper::ClaimWhenPending();
  // Points and coins each get a popup of their own, so the wait is for two.
  ASSERT_TRUE(Until([&] { return AlertTexts().size() == 2; }));
  EXPECT_EQ(Record(VCWebPaths::OfferwallPayments).front().payload["ids"], Json::array({"offer-1"}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"You earned 50", "You earned 1000"}));
  EXPECT_EQ(store().User()->Coins(), coins + 1000);
  EXPECT_EQ(store().User()->Points(), points + 50);
  EXPECT_EQ(DoubleCoins(), doubleCoins + 1000);
  // The same list claimed again pays nothing and shows nothing.
  CloseAlerts();
  // The claim is sent a second time, as the wait for two requests shows. It is the double that
  // pays an offer once, so its reply brings no credit and no popup.
  OfferwallPaymentClaimHelper::ClaimWhenPending();
  ASSERT_TRUE(WaitForRequests(VCWebPaths::OfferwallPayments, 2));
  EXPECT_TRUE(AlertTexts().empty());
  EXPECT_EQ(store().User()->Coins(), coins + 1000);
}

TEST_F(OfferwallTest, RepliesAreReadTolerantlyAndAMissingPointsEntryFails) {
  struct Case {
    const char* name;
    Json reply;
    int32_t points;
    int32_t coins;
    std::vector<std::string> messages;
  };
  // Text that is a number counts, so "250" pays 250, while "abc" reads as 0. A missing coins entry
  // also reads as 0. A missing points entry fails the whole reply: its 250 coins are not credited.
  const Case cases[] = {
      {"cash only", Json{{"points", 0}, {"coins", 250}}, 0, 250, {"You earned 250"}},
      {"numbers as text", Json{{"points", "abc"}, {"coins", "250"}}, 0, 250, {"You earned 250"}},
      {"no coins entry", Json{{"points", 7}}, 7, 0, {"You earned 7"}},
      {"both zero", Json{{"points", 0}, {"coins", 0}}, 0, 0, {}},
      {"no points entry", Json{{"coins", 250}}, 0, 0, {"claim failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseAlerts();
    devserver::ScriptedReply reply;
    reply.payload = c.reply;
    // Each scripted reply serves one request, so it cannot leak into the next round.
    reply.once = true;
    server->Script(std::string(VCWebPaths::OfferwallPayments), reply);
    const size_t before = Record(VCWebPaths::OfferwallPayments).size();
    // Credits from earlier rounds stay on the user, so the starting balances are read again each
    // time.
    const int32_t coins = store().User()->Coins();
    const int32_t points = store().User()->Points();
    OfferwallPaymentClaimHelper::ClaimWhenPending();
    ASSERT_TRUE(WaitForRequests(VCWebPaths::OfferwallPayments, before + 1));
    ASSERT_TRUE(Until([&] { return AlertTexts().size() >= c.messages.size(); }));
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(store().User()->Coins(), coins + c.coins);
    EXPECT_EQ(store().User()->Points(), points + c.points);
  }
}

}  // namespace
}  // namespace storetest
