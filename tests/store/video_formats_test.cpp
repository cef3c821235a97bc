// The rewarded-video formats through the bridge: a watched video's completion info before its
// end, an aborted one, a play without an offer, the amount tag, and the Facebook page pair.
#include <gtest/gtest.h>

#include "engine/system_info.h"
#include "store/ads/abstract_ad_manager.h"
#include "store/ads/fb_sponsor_pay_manager.h"
#include "store/ads/sponsor_pay_video_ad_format.h"
#include "tests/store/ads_fixture.h"
#include "ui/alerts/juv_alert_view.h"

namespace adstest {
namespace {

using P = SponsorPayPlugin;

// A manager of one video type that asks once per request.
class VideoManager : public AbstractAdManager {
 public:
  VideoManager(UIViewController* host, std::string type) : AbstractAdManager(host), type_(std::move(type)) {}
  std::string GetAdType() override { return type_; }
  // The request is answered inside this call, so RequestAdWithDelegate has already reached the
  // plugin or the page when it returns. The tests rely on that: they look at the recorded calls
  // right after it, without waiting.
  void DoAdRequestWithFailedCheck() override {
    const std::string empty;
    HandleAdResponseReceived(&empty);
  }

 private:
  std::string type_;
};

using VideoFormatTest = HostedAdsTest;

TEST_F(VideoFormatTest, AWatchedVideoReportsItsInfoThenItsEndAndEachClaimIsNew) {
  VideoManager manager(host, T::RewardedVideoAdType);
  manager.RequestAdWithDelegate(&screen);
  ASSERT_EQ(Calls("RequestBrandEngageOffers").size(), 1u);
  // Offers must be reported before ShowAd. This reply is what brings AdIsReady, the first entry in
  // the recorded order.
  Deliver(P::kBrandEngageStatusMethod, R"({"success":true,"offersAvailable":true})");
  manager.ShowAd();
  EXPECT_EQ(Calls("StartBrandEngage").size(), 1u);
  Deliver(P::kBrandEngageResultMethod, P::kVideoCompletedStatus);
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"AdIsReady", "AdStarted", "AdCompletedWithInfo", "AdEnded(true)"}));
  ASSERT_EQ(screen.infos.size(), 1u);
  const auto& info = screen.infos[0];
  EXPECT_EQ(info.at(T::VideoAmountKey).get<double>(), 0.0);
  EXPECT_EQ(info.at("biller"), T::VideoBillerText);
  const std::string transaction = info.at("transactionID").get<std::string>();
  // Only the prefix and its dash are pinned, because the rest differs from one completion to the
  // next.
  EXPECT_TRUE(transaction.starts_with(std::string(T::VideoTransactionText) + "-")) << transaction;
  // The manager lets go of its format once the video has ended, so the round below starts from a
  // new request on the same manager.
  EXPECT_EQ(manager.currentFormat(), nullptr);

  manager.RequestAdWithDelegate(&screen);
  Deliver(P::kBrandEngageStatusMethod, R"({"success":true,"offersAvailable":true})");
  manager.ShowAd();
  Deliver(P::kBrandEngageResultMethod, P::kVideoCompletedStatus);
  ASSERT_EQ(screen.infos.size(), 2u);
  // A reused id would make the second video look like a repeat of the first claim, and a
  // transaction is paid only once.
  EXPECT_NE(screen.infos[1].at("transactionID"), transaction);
}

// The order matters here: the end is told first, with false, then the failure. AdCompletedWithInfo
// never appears, so the screen gets nothing it could claim with.
TEST_F(VideoFormatTest, AnAbortedVideoEndsThenFails) {
  VideoManager manager(host, T::RewardedVideoAdType);
  manager.RequestAdWithDelegate(&screen);
  Deliver(P::kBrandEngageStatusMethod, R"({"success":true,"offersAvailable":true})");
  manager.ShowAd();
  Deliver(P::kBrandEngageResultMethod, "");
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"AdIsReady", "AdStarted", "AdEnded(false)", "AdFailedWithError"}));
  // The format has stopped listening: a late finish reaches nobody.
  Deliver(P::kBrandEngageResultMethod, P::kVideoCompletedStatus);
  EXPECT_EQ(screen.calls.size(), 4u);
}

// No offers reply is delivered before ShowAd, so the play fails before StartBrandEngage and the
// screen never hears AdStarted.
TEST_F(VideoFormatTest, PlayingWithoutAnOfferFailsWithTheCouldNotPlayAlert) {
  VideoManager manager(host, T::RewardedVideoAdType);
  manager.RequestAdWithDelegate(&screen);
  manager.ShowAd();
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"AdFailedWithError"}));
  EXPECT_TRUE(Calls("StartBrandEngage").empty());
  GameObject* alert = GameObject::Find("JUVALERTVIEW");
  ASSERT_NE(alert, nullptr);
}

TEST_F(VideoFormatTest, TheAmountComesFromTheRepliesAmountTag) {
  // Text that is no number gives 0, and so does 1e999, which is too large for a double. The last
  // case shows that the tag may be nested and its number may follow a space.
  const std::vector<std::pair<std::string, double>> cases = {
      {"", 0.0}, {"<amount>12.5</amount>", 12.5}, {"<amount>abc</amount>", 0.0}, {"<amount>1e999</amount>", 0.0},
      {"<ad><amount> 7</amount></ad>", 7.0}};
  for (const auto& [content, amount] : cases) {
    // CompletionInfo works from Content alone, so the format needs no manager or host here. The
    // amounts compare exactly because 12.5, 7 and 0 have exact double values.
    SponsorPayVideoAdFormat format;
    format.Content = content;
    EXPECT_EQ(format.CompletionInfo().at(T::VideoAmountKey).get<double>(), amount) << content;
  }
}

TEST_F(VideoFormatTest, TheFacebookPairAsksTheHostingPage) {
  // The recorded calls are static and outlive a test, so they are cleared to make the count of one
  // below mean this request only.
  Application::ClearExternalCalls();
  VideoManager manager(host, T::FacebookRewardedVideoAdType);
  manager.RequestAdWithDelegate(&screen);
  EXPECT_TRUE(Calls("RequestBrandEngageOffers").empty());
  ASSERT_EQ(Application::ExternalCalls().size(), 1u);
  EXPECT_EQ(Application::ExternalCalls()[0].functionName, T::FBRequestVideoFunction);
  GameObject* page = FBSponsorPayManager::SharedInstance().component()->gameObject();
  page->SendMessage("FBSponsorOnStart", std::string());
  manager.ShowAd();
  // The request call is still first in the record, so the play call is looked for at the back.
  EXPECT_EQ(Application::ExternalCalls().back().functionName, T::FBPlayVideoFunction);
  page->SendMessage("FBSponsorOnClose", std::string());
  // Aborted: only its end.
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"AdIsReady", "AdStarted", "AdEnded(false)"}));
  // The same manager runs a second round. The only difference is the conversion message before the
  // close, and it turns AdEnded(false) into AdEnded(true) with the completion info ahead of it.
  screen.calls.clear();
  manager.RequestAdWithDelegate(&screen);
  page->SendMessage("FBSponsorOnStart", std::string());
  manager.ShowAd();
  page->SendMessage("FBSponsorOnConversion", std::string());
  page->SendMessage("FBSponsorOnClose", std::string());
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"AdIsReady", "AdStarted", "AdCompletedWithInfo", "AdEnded(true)"}));
}

}  // namespace
}  // namespace adstest
