// The rewarded-video screen against the game-server double and the ad network's stand-in: the
// video is offered, played with hints held and the music off, claimed at the double, its popup
// (a RewardEarnedView or a VideoRewardAlertView) shown, and one post-ad step a second after the
// popup's button or an aborted video. Refusals by the double reach the failure popup and pay
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/hints/hints_manager.h"
#include "car/sound/juv_sound_manager.h"
#include "engine/localization.h"
#include "engine/settings.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/network_utility.h"
#include "foundation/utilities.h"
#include "model/extra_login_info.h"
#include "platform/sponsor_pay_plugin.h"
#include "store/ads/ad_texts.h"
#include "store/ads/ads_install.h"
#include "store/ads/sponsor_pay_manager.h"
#include "store/ads/video_ads_controller.h"
#include "store/ads/video_reward_alert_view.h"
#include "store/screens/currency_screens.h"
#include "tests/store/store_fixture.h"
#include "ui/screens/video_ads_screen_keys.h"
#include "ui/view/reward_earned_view.h"
#include "ui/widgets/ui_event_button.h"

namespace storetest {
namespace {

namespace T = AdTexts;
namespace K = VideoAdsScreenKeys;

// Builds one reward in the form the double sends, so the same value can go to the server and be
// parsed for the client. speedUp is in seconds: 120 is shown as two minutes.
Json Reward(int payout, int coins, int points, int speedUp) {
  return Json{{"__type", "VideoAdReward"}, {"videoPayoutType", payout}, {"coins", coins}, {"points", points},
              {"speedUp", speedUp}};
}

// The tests run the real screen and manager with a scripted ad plugin. Table() has to come before
// Open(), since the screen decides from the limits and rewards whether to ask for a video.
class VideoScreenTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    if (HasFatalFailure()) return;
    Settings::Set(T::SecurityTokenSetting, "tok-video");
    // The script is shared by all tests, so it is reset to its defaults before the two values
    // these tests rely on are set.
    SponsorPayStandIn::Script() = {};
    SponsorPayStandIn::Script().offers = true;
    // A video that lasts no time lets a test check the claim without running game seconds.
    SponsorPayStandIn::Script().showSeconds = 0.0;
    InstallAdsServices();
    RegisterVideoAdsScreens();
    RegisterCurrencyScreens();
    GameObject::Create("JUVSoundManager")->AddComponent<JUVSoundManager>();
    // The hints manager is shared too, and a test that ends before the post-ad step leaves hints
    // held.
    HintsManager::SharedInstance().ResumeHints();
    SponsorPayManager::SharedInstance();
    engine.RunFrame(0.0);
    SponsorPayManager::SharedInstance().Init();
    // Fixed texts, so the expected strings don't depend on a loaded language.
    Localization::Set(T::VideoYouEarnedText, "You earned");
    Localization::Set(T::VideoClaimFailedTitle, "Failed");
    Localization::Set(T::VideoClaimFailedMessage, "claim failed");
    Localization::Set(T::VideoScreenNoMoreVideos, "no more videos");
    Localization::Set(T::VideoScreenNoVideo, "no video");
    Localization::Set(T::VideoScreenRewardFormat, "{0} {1} off");
    Localization::Set(T::VideoScreenMinute, "minute");
    Localization::Set(T::VideoScreenMinutes, "minutes");
    Localization::Set(T::VideoScreenSecond, "second");
    Localization::Set(T::VideoScreenSeconds, "seconds");
    store().ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
  }

  // Gives the double and the client the same rewards and limit. A test that needs them to disagree
  // changes VideoAdLimits afterwards.
  void Table(const Json& rewards, int64_t limit) {
    server->SetVideoRewards(rewards, limit);
    auto& info = *store().ExtraLoginInfo;
    info.VideoAdLimits = static_cast<int32_t>(limit);
    // The label test calls this several times, and old entries would otherwise stay in front of
    // the new one.
    info.VideoAdRewards.clear();
    for (const Json& reward : rewards) {
      info.VideoAdRewards.push_back(NetworkUtility::DictionaryToManagedObject<VideoAdReward>(reward));
    }
  }

  // The frame of zero length lets the screen come up without moving game time. Returns null if no
  // live screen is found.
  VideoAdsController* Open(int payout, bool pop = false, bool checkAgain = true) {
    NavigationData data;
    data[std::string(K::PayoutType)] = payout;
    data[std::string(K::PopAfterVideo)] = pop;
    data[std::string(K::CheckAgainAfterVideo)] = checkAgain;
    nav().LoadControllerWithClassName(K::ClassName, data);
    engine.RunFrame(0.0);
    return Screen();
  }
  VideoAdsController* Screen() const {
    for (auto* screen : nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<VideoAdsController>(true)) {
      if (!screen->gameObject()->destroyed()) return screen;
    }
    return nullptr;
  }
  // Looks at the whole chain of parents, so a button inside a hidden content root counts as not
  // shown.
  static bool Shown(GameObject* object) { return object && object->activeInHierarchy(); }
  static bool PlayShown(VideoAdsController* screen) {
    return screen && screen->playButton.Get() && Shown(screen->playButton.Get()->gameObject());
  }

  // Collects the live views of one type, hidden ones included, so a test can wait for a popup body
  // without knowing its path.
  template <class View>
  std::vector<View*> Bodies() const {
    std::vector<View*> out;
    for (View* view : nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<View>(true)) {
      if (!view->gameObject()->destroyed()) out.push_back(view);
    }
    return out;
  }
  // Relies on child order: the last live alert found is taken as the newest.
  JUVAlertView* NewestAlert() const {
    JUVAlertView* newest = nullptr;
    for (JUVAlertView* alert : nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<JUVAlertView>(true)) {
      if (!alert->gameObject()->destroyed()) newest = alert;
    }
    return newest;
  }
  // Runs the alert's submit action directly in place of a tap. The alert is then destroyed at
  // once, so later searches don't find it again. A failed assertion ends only this helper, not the
  // calling test.
  void PressNewestAlert() {
    JUVAlertView* alert = NewestAlert();
    ASSERT_TRUE(alert && alert->OnSubmitAction);
    alert->OnSubmitAction(true);
    GameObject::DestroyImmediate(alert->gameObject());
  }
  // The comparison adds 1 for each matching call and 0 for the others. Tests compare two readings,
  // because requests made during set-up count as well.
  size_t Requests() const {
    size_t n = 0;
    for (const auto& call : SponsorPayPluginMonoBehaviour::PluginInstance->calls) n += call.operation == "RequestBrandEngageOffers";
    return n;
  }
  // Game time for the post-ad timer (no network wait needs it).
  void RunGameSeconds(double seconds) {
    // Rounds to whole frames of a sixtieth of a second: 0.9 seconds are 54 frames and 0.2 seconds
    // are 12.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine.RunFrame(1.0 / 60.0);
  }
};

TEST_F(VideoScreenTest, ACurrencyVideoIsOfferedPlayedClaimedAndTheNextOneAskedForASecondAfterThePopup) {
  Table(Json::array({Reward(0, 500, 0, 0)}), 3);
  const int32_t coins = store().User()->Coins();
  VideoAdsController* screen = Open(0);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Until([&] { return PlayShown(screen); }));
  EXPECT_FALSE(Shown(screen->statusLabel.Get()->gameObject()));
  // A currency video has no time cut, so the reward label stays empty.
  EXPECT_EQ(screen->rewardLabel.Get()->text(), "");

  // No frame runs between the click and the next three checks, so they see the state while the
  // video is up.
  screen->playButton.Get()->OnClick();
  EXPECT_TRUE(HintsManager::SharedInstance().Suppressed());
  EXPECT_FALSE(JUVSoundManager::SharedInstance()->musicOn());
  EXPECT_FALSE(Shown(screen->contentRoot.Get()));
  ASSERT_TRUE(WaitForRequests(VCWebPaths::VideoReward));
  ASSERT_TRUE(Until([&] { return !Bodies<RewardEarnedView>().empty(); }));
  RewardEarnedView* body = Bodies<RewardEarnedView>().front();
  EXPECT_EQ(body->AmountLabel.Get()->text(), "500");
  EXPECT_EQ(body->MessageLabel.Get()->text(), "You earned");
  EXPECT_EQ(body->CurrencyIcon.Get()->spriteName(), RewardEarnedView::kCashSpriteName);
  // The client and the double must each have paid the 500, and only once.
  EXPECT_EQ(store().User()->Coins(), coins + 500);
  EXPECT_EQ(DoubleCoins(), coins + 500);
  EXPECT_EQ(store().ExtraLoginInfo->VideoAdLimits, 2);
  EXPECT_TRUE(Shown(screen->contentRoot.Get()));

  // Read before the popup is closed, so that the one extra request further down belongs to the
  // post-ad step.
  const size_t requests = Requests();
  PressNewestAlert();
  // 0.9 seconds is just short of the one-second delay and the next 0.2 pass it, which pins the
  // step between 0.9 and 1.1 seconds. Hints stay held until then.
  RunGameSeconds(0.9);
  EXPECT_TRUE(screen->afterAdPending());
  EXPECT_TRUE(HintsManager::SharedInstance().Suppressed());
  RunGameSeconds(0.2);
  EXPECT_FALSE(screen->afterAdPending());
  EXPECT_FALSE(HintsManager::SharedInstance().Suppressed());
  EXPECT_EQ(Requests(), requests + 1);
  EXPECT_TRUE(Until([&] { return PlayShown(screen); }));
}

TEST_F(VideoScreenTest, NoCurrencyVideosLeftShowsTheNoMoreVideosAlertAndAsksForNone) {
  Table(Json::array({Reward(0, 500, 0, 0)}), 0);
  const size_t requests = Requests();
  VideoAdsController* screen = Open(0);
  ASSERT_NE(screen, nullptr);
  // With a limit of 0 the screen still opens but gets no ad manager, so it can't ask for a video.
  EXPECT_EQ(screen->videoAdManager(), nullptr);
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{"|no more videos"});
  EXPECT_EQ(Requests(), requests);
}

TEST_F(VideoScreenTest, TheDoubleRefusingACurrencyVideoPastItsLimitShowsTheFailurePopupAndPaysNothing) {
  // The client believes one is left; the double has none.
  Table(Json::array({Reward(0, 500, 0, 0)}), 0);
  // The client's own limit lets the video be offered and played; the refusal comes only when it is
  // claimed.
  store().ExtraLoginInfo->VideoAdLimits = 1;
  const int32_t coins = store().User()->Coins();
  VideoAdsController* screen = Open(0);
  ASSERT_TRUE(Until([&] { return PlayShown(screen); }));
  screen->playButton.Get()->OnClick();
  ASSERT_TRUE(Until([&] { return !AlertTexts().empty(); }));
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{"Failed|claim failed"});
  EXPECT_EQ(store().User()->Coins(), coins);
  EXPECT_EQ(DoubleCoins(), coins);
  // A refused claim leaves the client's count as it was, while a paid one lowers it from 3 to 2.
  EXPECT_EQ(store().ExtraLoginInfo->VideoAdLimits, 1);
  PressNewestAlert();
  // The failure popup leads into the same delayed step as the reward popup.
  EXPECT_TRUE(screen->afterAdPending());
}

TEST_F(VideoScreenTest, AnAbortedVideoRunsOnePostAdStepAndPopsOnce) {
  Table(Json::array({Reward(5, 0, 0, 120)}), -1);
  SponsorPayStandIn::Script().videoCompleted = false;
  // The hub is loaded first and the video screen pushed on top, so that popping once reveals the
  // hub and popping twice would remove it as well.
  nav().LoadControllerWithClassName(CurrencyScreenTexts::HubClassName);
  engine.RunFrame(0.0);
  NavigationData data;
  data[std::string(K::PayoutType)] = 5;
  data[std::string(K::PopAfterVideo)] = true;
  data[std::string(K::CheckAgainAfterVideo)] = false;
  nav().PushControllerWithClassName(K::ClassName, data);
  engine.RunFrame(0.0);
  VideoAdsController* screen = Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->rewardLabel.Get()->text(), "2 minutes off");
  ASSERT_TRUE(Until([&] { return PlayShown(screen); }));
  screen->playButton.Get()->OnClick();
  ASSERT_TRUE(Until([&] { return screen->afterAdPending(); }));
  engine.RunFrame(0.0);
  // Longer than two delays of one second, so a second step, if there were one, would have run by
  // now.
  RunGameSeconds(2.5);
  // An aborted video sends no claim at all.
  EXPECT_EQ(Record(VCWebPaths::VideoReward).size(), 0u);
  EXPECT_EQ(Screen(), nullptr);
  // The hub below was not popped by a second step.
  bool hub = false;
  for (auto* controller : nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<CurrencyController>(true)) {
    hub = hub || !controller->gameObject()->destroyed();
  }
  EXPECT_TRUE(hub);
}

TEST_F(VideoScreenTest, AVideoRequestThatFailsShowsTheNoVideoAlertOnce) {
  SponsorPayStandIn::Script().offers = false;
  Table(Json::array({Reward(0, 500, 0, 0)}), 3);
  VideoAdsController* screen = Open(0);
  ASSERT_TRUE(Until([&] { return screen->noAdAlert() != nullptr; }));
  // Called again by hand while the alert is open: the list below must still hold a single entry.
  screen->ShowNoAd();
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{"|no video"});
  EXPECT_FALSE(PlayShown(screen));
}

TEST_F(VideoScreenTest, TheRewardLabelShowsTheCutInMinutesOrSeconds) {
  Table(Json::array({Reward(1, 0, 0, 120)}), -1);
  VideoAdsController* screen = Open(1, true, false);
  ASSERT_NE(screen, nullptr);
  // Whole minutes are shown as minutes, with the singular for 60. 90 is not a whole number of
  // minutes and stays in seconds.
  const std::pair<int, const char*> cases[] = {{120, "2 minutes off"}, {60, "1 minute off"}, {90, "90 seconds off"}};
  for (const auto& [seconds, text] : cases) {
    SCOPED_TRACE(seconds);
    Table(Json::array({Reward(1, 0, 0, seconds)}), -1);
    // Appearing again makes the open screen read the new table, so one screen serves all the
    // cases.
    screen->ViewWillAppear(false);
    EXPECT_EQ(screen->rewardLabel.Get()->text(), text);
    EXPECT_TRUE(Shown(screen->rewardLabel.Get()->gameObject()));
  }
}

// Needs neither a signed-in player nor the double, so it is a plain test with its own engine,
// which has to exist before the views are created.
TEST(RewardPopupBodies, TheRewardBodyShowsTheCurrencyAndTheCutBodyItsTwoLines) {
  Engine engine;
  RegisterVideoAdsScreens();
  NavigationCommander& nav = NavigationCommander::SharedInstance();
  struct Case {
    int currency;
    const char* sprite;
    UIColorHelper::Color color;
  };
  // Type 1 gives the gem icon and colour and type 0 those of cash. Type 7 is neither and falls
  // back to cash.
  for (const Case& c : {Case{1, RewardEarnedView::kGemSpriteName, UIColorHelper::DarkBluePremiumCurrency()},
                        Case{0, RewardEarnedView::kCashSpriteName, UIColorHelper::DarkGreenCash()},
                        Case{7, RewardEarnedView::kCashSpriteName, UIColorHelper::DarkGreenCash()}}) {
    SCOPED_TRACE(c.currency);
    auto* body = nav.UIViewFromClassName<RewardEarnedView>(RewardEarnedView::kClassName);
    ASSERT_NE(body, nullptr);
    body->InitWithRewardCurrencyType(c.currency, 1250, "You earned");
    EXPECT_EQ(body->MessageLabel.Get()->text(), "You earned");
    EXPECT_EQ(body->AmountLabel.Get()->text(), "1250");
    EXPECT_EQ(body->CurrencyIcon.Get()->spriteName(), c.sprite);
    const Color color = body->AmountLabel.Get()->color;
    EXPECT_FLOAT_EQ(color.r, c.color.r);
    EXPECT_FLOAT_EQ(color.g, c.color.g);
    EXPECT_FLOAT_EQ(color.b, c.color.b);
  }
  auto* cut = nav.UIViewFromClassName<VideoRewardAlertView>(VideoRewardAlertView::kClassName);
  ASSERT_NE(cut, nullptr);
  cut->InitWithFrame("Installed!", "2 minutes less");
  EXPECT_EQ(cut->TitleLabel.Get()->text(), "Installed!");
  EXPECT_EQ(cut->AmountLabel.Get()->text(), "2 minutes less");
}

}  // namespace
}  // namespace storetest
