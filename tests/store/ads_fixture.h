// A world for the ads: an engine on the virtual clock, the screen stack's root with the
// interstitial host registered, a signed-in player, game settings the test sets, the sound
// manager, and the ad network started on its stand-in, whose answers each test scripts. A
// listener records every ad notification with its payload.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "campaign/hints/hints_manager.h"
#include "car/sound/juv_sound_manager.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "foundation/notification_center.h"
#include "model/user.h"
#include "platform/sponsor_pay_plugin.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "store/ads/ad_helper.h"
#include "store/ads/ad_interfaces.h"
#include "store/ads/ad_texts.h"
#include "store/ads/ads_install.h"
#include "store/ads/sponsor_pay_manager.h"
#include "tests/app/screen_root_support.h"
#include "ui/view/ui_view_controller.h"

namespace adstest {

namespace T = AdTexts;

inline constexpr const char* kSecurityToken = "tok-3f9a-secret-77c1";

// Every notification of the bridge and the host, in order, with its extra object as text
// ("true", the error text, or "" for none).
class AdNotifications : public NotificationObserver {
 public:
  struct Posted {
    std::string name;
    std::string extra;
  };
  AdNotifications() {
    for (const char* name :
         {T::BrandEngageOffersAvailableNotification, T::BrandEngageNoOffersNotification,
          T::BrandEngageVideoFinishedNotification, T::BrandEngageVideoAbortedNotification,
          T::AdRequestErrorNotification, T::InterstitialAdsAvailableNotification, T::InterstitialNoAdsNotification,
          T::InterstitialClosedNotification, T::InterstitialErrorNotification,
          T::InterstitialAdsControllerClosedNotification}) {
      NSNotificationCenter::DefaultCenter().AddObserver<&AdNotifications::On>(this, name);
    }
  }
  void On(const NSNotification& n) {
    std::string extra;
    if (const bool* b = std::any_cast<bool>(&n.ExtraInfo)) extra = *b ? "true" : "false";
    if (const std::string* s = std::any_cast<std::string>(&n.ExtraInfo)) extra = *s;
    posted.push_back({n.Name, extra});
  }
  int Count(const std::string& name) const {
    int count = 0;
    for (const Posted& p : posted) count += p.name == name;
    return count;
  }
  std::vector<Posted> posted;
};

// A screen that records what its manager tells it, in order.
class RecordingScreen : public IAdManagerDelegate {
 public:
  void AdIsReady() override { calls.push_back("AdIsReady"); }
  void AdRequestFailed() override { calls.push_back("AdRequestFailed"); }
  void AdStarted() override { calls.push_back("AdStarted"); }
  void AdEnded(bool completed) override { calls.push_back(completed ? "AdEnded(true)" : "AdEnded(false)"); }
  void AdCompletedWithInfo(const nlohmann::ordered_json& info) override {
    calls.push_back("AdCompletedWithInfo");
    infos.push_back(info);
  }
  void AdFailedWithError() override { calls.push_back("AdFailedWithError"); }
  void RewardRequestSucceeded() override { calls.push_back("RewardRequestSucceeded"); }
  void RewardRequestFailed() override { calls.push_back("RewardRequestFailed"); }
  std::vector<std::string> calls;
  std::vector<nlohmann::ordered_json> infos;
};

class AdsTest : public testing::Test {
 protected:
  void SetUp() override {
    Settings::Set(T::SecurityTokenSetting, kSecurityToken);
    Settings::Set(T::AppIdSetting, "app-17");
    user = std::make_shared<User>();
    user->UserID = "u-42";
    UserDataManager::SharedInstance().SetUser(user);
    GameSettings& settings = Game();
    settings.RacesToShowInterstitial = 3;
    settings.InterstitialLimitPerSession = 2;
    settings.AdRequestFailureThreshold = 2;
    settings.AdFormatFailureThreshold = 2;
    AdHelper::RacesRanInSession = 0;
    AdHelper::InterstitialsShownInSession = 0;
    SponsorPayStandIn::Script() = {};
    SponsorPayStandIn::Script().answer = false;
    apptest::MakeScreenStackRoot();
    InstallAdsServices();
    GameObject* sound = GameObject::Create("JUVSoundManager");
    sound->AddComponent<JUVSoundManager>();
    HintsManager::SharedInstance();
    engine->RunFrame();
    if (startNetwork) SponsorPayManager::SharedInstance().Init();
  }

  static GameSettings& Game() {
    return *StaticDataLibraryManager::SharedInstance().GameSettingsLibrary().GameSettings();
  }
  static SponsorPayPlugin& Plugin() { return *SponsorPayPluginMonoBehaviour::PluginInstance; }
  // The recorded requests of one operation.
  static std::vector<SponsorPayPlugin::Call> Calls(const std::string& operation) {
    std::vector<SponsorPayPlugin::Call> out;
    for (const auto& call : Plugin().calls) {
      if (call.operation == operation) out.push_back(call);
    }
    return out;
  }
  static bool Deliver(const char* method, const std::string& text) { return Plugin().DeliverMessage(method, text); }
  void RunSeconds(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    engine->RunFrames(frames);
  }

  bool startNetwork = true;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::shared_ptr<User> user;
  AdNotifications notes;
};

// With a hosting screen for a manager and a screen that records what it is told.
class HostedAdsTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    host = GameObject::Create("Host")->AddComponent<UIViewController>();
  }
  UIViewController* host = nullptr;
  RecordingScreen screen;
};

}  // namespace adstest
