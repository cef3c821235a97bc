// The interstitial host on the virtual clock, made by class name as the lobby makes it: the
// normal path with its order, counters, sound and hints; the load time-out; an error while shown;
// no ads until the threshold; a resume; a limit of 0; and the first format's late time-out, with
// the host alive and after it has gone.
#include <gtest/gtest.h>

#include "engine/hotween.h"
#include "lobby/lobby_neighbours.h"
#include "race/post_race_services.h"
#include "store/ads/interstitial_ads_controller.h"
#include "tests/store/ads_fixture.h"

namespace adstest {
namespace {

using P = SponsorPayPlugin;

class InterstitialHostTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    sound = JUVSoundManager::SharedInstance();
    ASSERT_NE(sound, nullptr);
  }

  // The lobby's way: the host made by class name and started.
  InterstitialAdsController* Open() {
    if (!ServiceSlot<LobbyAdHelperService>::Get().ShowInterstitialController()) return nullptr;
    GameObject* object = GameObject::Find("INTERSTITIALADSCONTROLLER");
    return object ? object->GetComponent<InterstitialAdsController>() : nullptr;
  }
  static bool HostAlive() { return GameObject::Find("INTERSTITIALADSCONTROLLER") != nullptr; }
  int Closed() const { return notes.Count(T::InterstitialAdsControllerClosedNotification); }
  static std::vector<std::string> Operations() {
    std::vector<std::string> out;
    for (const auto& call : Plugin().calls) {
      if (call.operation != "Start" && call.operation != "EnableLogging") out.push_back(call.operation);
    }
    return out;
  }
  void Offer(bool ads) {
    Deliver(P::kInterstitialStatusMethod, ads ? R"({"success":true,"adsAvailable":true})"
                                              : R"({"success":true,"adsAvailable":false})");
  }

  JUVSoundManager* sound = nullptr;
};

TEST_F(InterstitialHostTest, AShownInterstitialIsCountedClosedTwiceAndTheHostGoes) {
  SponsorPayStandIn::Script().answer = true;
  SponsorPayStandIn::Script().offers = true;
  SponsorPayStandIn::Script().showSeconds = 2.0;
  InterstitialAdsController* host = Open();
  ASSERT_NE(host, nullptr);
  UIWidget* fade = host->fadeWidget.Get();
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->alpha(), 0.0f);
  EXPECT_EQ(Operations(), (std::vector<std::string>{"RequestInterstitialAds"}));
  EXPECT_EQ(InterstitialAdManager::remainingInterstitials, 2);
  RunSeconds(0.5);
  // Offered on the next frame and shown at once: music off, hints held.
  EXPECT_EQ(Operations(), (std::vector<std::string>{"RequestInterstitialAds", "ShowInterstitialAd"}));
  // Music off (headless the music has no source, so turning it on again leaves no trace).
  EXPECT_FALSE(sound->musicOn());
  EXPECT_TRUE(HintsManager::SharedInstance().Suppressed());
  EXPECT_EQ(Closed(), 0);
  RunSeconds(0.2);
  EXPECT_FLOAT_EQ(fade->alpha(), 1.0f);
  RunSeconds(1.5);
  EXPECT_TRUE(HostAlive());
  EXPECT_EQ(Closed(), 1);
  EXPECT_FALSE(HintsManager::SharedInstance().Suppressed());
  EXPECT_EQ(AdHelper::InterstitialsShownInSession, 1);
  EXPECT_EQ(InterstitialAdManager::remainingInterstitials, 1);
  RunSeconds(1.0);
  EXPECT_FALSE(HostAlive());
  EXPECT_EQ(Closed(), 2);
  // The load time-out was deleted by the show: nothing more comes.
  RunSeconds(6.0);
  EXPECT_EQ(Closed(), 2);
  EXPECT_EQ(AdHelper::InterstitialsShownInSession, 1);
}

TEST_F(InterstitialHostTest, AnAdThatNeverLoadsClosesTheHostAfterFiveSecondsAndCounts) {
  ASSERT_NE(Open(), nullptr);
  RunSeconds(4.9);
  EXPECT_TRUE(HostAlive());
  EXPECT_EQ(Closed(), 0);
  RunSeconds(0.2);
  EXPECT_EQ(Closed(), 1);
  EXPECT_EQ(AdHelper::InterstitialsShownInSession, 1);
  RunSeconds(1.0);
  EXPECT_FALSE(HostAlive());
  EXPECT_EQ(Closed(), 2);
  EXPECT_EQ(Operations(), (std::vector<std::string>{"RequestInterstitialAds"}));
}

TEST_F(InterstitialHostTest, AnErrorWhileShownClosesTheHostAndCounts) {
  ASSERT_NE(Open(), nullptr);
  Offer(true);
  ASSERT_EQ(Operations().back(), "ShowInterstitialAd");
  Deliver(P::kInterstitialResultMethod, R"({"success":false,"error":"crashed"})");
  EXPECT_EQ(Closed(), 1);
  EXPECT_EQ(AdHelper::InterstitialsShownInSession, 1);
  EXPECT_EQ(InterstitialAdManager::remainingInterstitials, 2);
  RunSeconds(1.0);
  EXPECT_EQ(Closed(), 2);
  EXPECT_FALSE(HostAlive());
}

TEST_F(InterstitialHostTest, NoAdsUntilTheThresholdDismissesWithoutCounting) {
  SponsorPayStandIn::Script().answer = true;
  ASSERT_NE(Open(), nullptr);
  RunSeconds(0.2);
  // Threshold 2: the first request and two more; the third failure gives up.
  EXPECT_EQ(Operations(), (std::vector<std::string>(3, "RequestInterstitialAds")));
  EXPECT_EQ(Closed(), 0);
  RunSeconds(1.0);
  EXPECT_FALSE(HostAlive());
  EXPECT_EQ(Closed(), 1);
  EXPECT_EQ(AdHelper::InterstitialsShownInSession, 0);
  // The failed formats' time-outs fire after the host has gone: they reach nobody.
  RunSeconds(6.0);
  EXPECT_EQ(Closed(), 1);
  EXPECT_EQ(AdHelper::InterstitialsShownInSession, 0);
}

TEST_F(InterstitialHostTest, AResumeClosesTheHost) {
  InterstitialAdsController* host = Open();
  ASSERT_NE(host, nullptr);
  host->OnApplicationPause(true);
  EXPECT_EQ(Closed(), 0);
  host->OnApplicationPause(false);
  EXPECT_EQ(Closed(), 1);
  EXPECT_EQ(AdHelper::InterstitialsShownInSession, 0);
  RunSeconds(1.0);
  EXPECT_FALSE(HostAlive());
  EXPECT_EQ(Closed(), 2);
  RunSeconds(6.0);
  EXPECT_EQ(Closed(), 2);
}

TEST_F(InterstitialHostTest, ALimitOfZeroAsksTheNetworkNothing) {
  Game().InterstitialLimitPerSession = 0;
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(Operations().empty());
  RunSeconds(1.0);
  EXPECT_FALSE(HostAlive());
  EXPECT_EQ(Closed(), 1);
  EXPECT_EQ(AdHelper::InterstitialsShownInSession, 0);
}

TEST_F(InterstitialHostTest, TheFirstFormatsLateTimeOutClosesALiveHostWhileTheSecondShows) {
  ASSERT_NE(Open(), nullptr);
  RunSeconds(1.0);
  Offer(false);  // the first format fails; its time-out keeps running
  RunSeconds(1.0);
  Offer(true);  // the second is received and shown
  ASSERT_EQ(Operations().back(), "ShowInterstitialAd");
  EXPECT_EQ(Closed(), 0);
  RunSeconds(3.1);  // five seconds after the first request
  EXPECT_EQ(Closed(), 1);
  EXPECT_EQ(AdHelper::InterstitialsShownInSession, 1);
  // The manager dropped the shown format with that report: its close reaches nobody.
  Deliver(P::kInterstitialResultMethod, R"({"success":true})");
  EXPECT_EQ(Closed(), 1);
  RunSeconds(1.0);
  EXPECT_FALSE(HostAlive());
  EXPECT_EQ(Closed(), 2);
  EXPECT_EQ(AdHelper::InterstitialsShownInSession, 1);
}

TEST_F(InterstitialHostTest, ALateTimeOutAfterTheHostIsDestroyedReachesNobody) {
  InterstitialAdsController* host = Open();
  ASSERT_NE(host, nullptr);
  UIWidget* fade = host->fadeWidget.Get();
  ASSERT_TRUE(HOTween::IsLinkedTo(fade));
  Offer(false);
  GameObject::Destroy(host->gameObject());
  engine->RunFrame();
  EXPECT_FALSE(HostAlive());
  EXPECT_EQ(Closed(), 1);
  RunSeconds(6.0);
  Offer(true);
  Deliver(P::kInterstitialResultMethod, R"({"success":true})");
  EXPECT_EQ(Closed(), 1);
  EXPECT_EQ(AdHelper::InterstitialsShownInSession, 0);
}

TEST_F(InterstitialHostTest, TheLobbysCheckFollowsTheRule) {
  auto& lobby = ServiceSlot<LobbyAdHelperService>::Get();
  EXPECT_FALSE(lobby.ShouldShowInterstitial());
  for (int i = 0; i < 3; ++i) ServiceSlot<PostRaceAdCounter>::Get().AddRaceRanInSession();
  EXPECT_TRUE(lobby.ShouldShowInterstitial());
}

}  // namespace
}  // namespace adstest
