// A world for the hints engine: an engine whose wall clock the test sets, the screen stack's root
// with the avatar popup registered, and a top overlay whose answer to CanDisplayHint the test
// chooses (it records what it was asked). The preferences are the process's real store in the
// test's data folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/hints/avatar_alert_view.h"
#include "campaign/hints/hints_manager.h"
#include "engine/engine.h"
#include "engine/ui/ui_driver.h"
#include "foundation/notification_center.h"
#include "foundation/ns_user_defaults.h"
#include "model/model_services.h"
#include "model/ss_user.h"
#include "race/race_results.h"
#include "race/race_results_services.h"
#include "tests/app/screen_root_support.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/widgets/ui_small_widgets.h"

namespace hintstest {

struct HintOverlay : JUVBaseOverlayView {
  bool accept = true;
  std::vector<int> asked;
  bool CanDisplayHint(int action) override {
    asked.push_back(action);
    return accept;
  }
};

// The race results' player is "me".
struct Me : RaceResultsPlayerInfo {
  std::optional<std::string> SignedInUserID() override { return std::string("me"); }
};

// A rule whose callback counts its runs.
inline std::unique_ptr<HintsAction> CountingRule(const std::string& name, int32_t priority,
                                                 int32_t frequency, bool overrideCooldown,
                                                 int* runs, int32_t limit = HintsAction::kUnlimited) {
  auto rule = std::make_unique<HintsAction>("text", name, priority, frequency, nullptr, overrideCooldown);
  if (runs) rule->callback = [runs] { ++*runs; };
  rule->displayLimit = limit;
  return rule;
}

// A race result: won (by "me", 0), lost (1) or fouled (2), at a location.
inline RaceResults Result(int type, RaceLocationType location = RaceLocationType::Room) {
  RaceResults results;
  results.Winner = std::make_shared<SSUser>();
  results.Winner->UserID = type == 0 ? "me" : "them";
  results.PlayerFouled = type == 2;
  results.raceLocationType = location;
  return results;
}

class HintsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Every test starts from an empty store and no hints manager (the binary may run several
    // tests in one process).
    HintsManager::ResetHintsManager();
    for (const auto& [key, value] : Prefs().values().items()) removed.push_back(key);
    for (const auto& key : removed) Prefs().RemoveKey(key);
    Prefs().Synchronize();
    engine->SetUtcNowOverride([this] { return now; });
    apptest::MakeScreenStackRoot();
    GameObject::Create("Back")->AddComponent<UIBackButtonSupport>();
    RegisterHintViews();
    overlay = Child(NavigationCommander::SharedInstance().GetMenuRoot()->gameObject(), "Hinted")
                  ->AddComponent<HintOverlay>();
    NavigationCommander& nav = NavigationCommander::SharedInstance();
    nav.LoadUnityControllerWithScene(2, true, overlay, nullptr);
    engine->RunFrame();
    nav.DismissLoadingOverlay();
    if (nav.MainStack() && nav.MainStack()->LastItem()) {
      if (auto* loading = nav.MainStack()->LastItem()->LoadingOverlayView.Get()) {
        loading->gameObject()->SetActive(false);
      }
    }
    engine->RunFrames(3);
    ASSERT_TRUE(nav.ViewCanHandleHint(-1));
    overlay->asked.clear();
  }
  void TearDown() override {
    HintsManager::ResetHintsManager();
    NavigationCommander::SharedInstance().ResetStacks();
  }

  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetParent(parent->transform(), false);
    return o;
  }
  static void Post(std::string_view name, std::any object = {}) {
    NSNotificationCenter::DefaultCenter().PostNotification(name, nullptr, std::move(object));
  }
  static NSUserDefaults& Prefs() { return NSUserDefaults::StandardUserDefaults(); }
  // The avatar popups open now.
  static std::vector<AvatarAlertView*> Popups() {
    std::vector<AvatarAlertView*> out;
    for (AbstractPopup* popup : NavigationCommander::SharedInstance().ManagedPopups()) {
      if (auto* avatar = dynamic_cast<AvatarAlertView*>(popup); avatar && !avatar->gameObject()->destroyed()) {
        out.push_back(avatar);
      }
    }
    return out;
  }
  // Taps a child of the newest popup by its path below the popup.
  UIDriveResult TapPopup(const std::string& path) {
    const auto popups = Popups();
    if (popups.empty()) return {};
    const auto result = UIDriver::Tap(UIDriver::PathOf(popups.back()->gameObject()) + "/" + path);
    engine->RunFrames(UIDriver::kTapFrames + 1);
    return result;
  }

  static RaceResults Result(int type, RaceLocationType location = RaceLocationType::Room) {
    return hintstest::Result(type, location);
  }

  std::vector<std::string> removed;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  double now = 1'800'000'000.0;
  HintOverlay* overlay = nullptr;
  Me me;
  SlotInstallation<RaceResultsPlayerInfo> meInstalled = ServiceSlot<RaceResultsPlayerInfo>::InstallScoped(me);
};

}  // namespace hintstest
