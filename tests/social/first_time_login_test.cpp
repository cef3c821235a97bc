// The first start's log-in popup, tapped by path against the scripted Game Center and Facebook
// stand-ins: skip and its confirmation (back keeps the popup, confirm reports no service), a Game
// Center sign-in (its id, no token) and its failure (the button disabled for good), a Facebook
// log-in with its profile (the id, or none when the profile's id is not a text, and the token),
// the failures' alerts above the popup, and a helper dropped mid-attempt.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "api/vc_web_constants.h"
#include "engine/localization.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "platform/facebook_sdk.h"
#include "platform/game_services_sdk.h"
#include "social/facebook_services_manager.h"
#include "social/first_time_login.h"
#include "social/game_services_helper.h"
#include "tests/app/screen_root_support.h"
#include "tests/player/player_double_fixture.h"
#include "tests/engine/ui/tap_widget.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using Json = nlohmann::ordered_json;
// The trailing slash lets a part's path be appended directly; PopupOpen spells the path without it
// because it looks for the popup object itself.
const std::string kPopup = "UI Root/MenuRoot/LOGINPOPUPVIEW/";
// The profile reply is scripted under this exact text, so it has to stay the same as the query the
// log-in sends for that reply to be the one it gets.
constexpr const char* kProfileQuery = "me?fields=id,first_name,third_party_id";

// One call of the popup's callback, kept whole. The id and token stay optional so that a test can
// tell a missing value from an empty text.
struct Result {
  ThirdPartyLoginType type;
  std::optional<std::string> id;
  std::optional<std::string> token;
};

class FirstTimeLoginTest : public playertest::PlayerDoubleTest {
 protected:
  FirstTimeLoginTest() {
    apptest::MakeScreenStackRoot();
    RegisterLoginPopupView();
    GameServicesStandIn::Reset();
    FBStandIn::Reset();
    FacebookServicesManager::ResetSharedInstance();
    GameServicesHelperManager::ResetSharedInstance();
    helper = std::make_unique<FirstTimeLoginHelper>();
    helper->showFirstTimeLoginPopup(
        [this](ThirdPartyLoginType type, const std::optional<std::string>& id, const std::optional<std::string>& token) {
          results.push_back({type, id, token});
        });
    engine.RunFrames(2);
  }
  ~FirstTimeLoginTest() override {
    // results is declared after helper and would be destroyed before it, so the helper is dropped
    // here first; its callback writes to results through this.
    helper.reset();
    GameServicesHelperManager::ResetSharedInstance();
    FacebookServicesManager::ResetSharedInstance();
    GameServicesStandIn::Reset();
    NavigationCommander::SharedInstance().ResetStacks();
  }

  // Delivery says only that the tap reached the part. The frames beyond kTapFrames let the click's
  // handlers run before the caller looks at the popup.
  bool TapPopup(const std::string& part) {
    const bool delivered = UIDriver::Tap(kPopup + part).delivered;
    engine.RunFrames(UIDriver::kTapFrames + 3);
    return delivered;
  }
  // Gives null when the path or the button is missing. Alpha and ExpectEnabled use the result
  // directly, so they need the popup open.
  static UIEventButton* Button(const std::string& part) {
    GameObject* found = UIDriver::FindByPath(kPopup + part);
    return found ? found->GetComponent<UIEventButton>() : nullptr;
  }
  static float Alpha(const std::string& part) { return Button(part)->backgroundSprite->alpha(); }
  static bool PopupOpen() { return UIDriver::FindByPath("UI Root/MenuRoot/LOGINPOPUPVIEW") != nullptr; }
  static std::vector<JUVAlertView*> Alerts() {
    std::vector<JUVAlertView*> alerts;
    for (AbstractPopup* popup : NavigationCommander::SharedInstance().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) alerts.push_back(alert);
    }
    return alerts;
  }
  // The one open alert, at the depth above the popup.
  JUVAlertView* OnlyAlert() {
    engine.RunFrames(3);
    const auto alerts = Alerts();
    EXPECT_EQ(alerts.size(), 1u);
    // EXPECT_EQ does not stop the test, so a wrong count returns null here and callers assert on
    // that before they tap anything.
    if (alerts.size() != 1) return nullptr;
    EXPECT_EQ(alerts[0]->gameObject()->GetComponent<UIPanel>()->depth, FirstTimeLoginHelper::kAlertPanelDepth);
    return alerts[0];
  }
  // Game Center has its own flag because a failed sign-in disables that button alone; Facebook and
  // skip are expected to change together.
  void ExpectEnabled(bool gameCenter, bool others) {
    EXPECT_EQ(Button("ButtonGroup/GameCenterButton")->enabled(), gameCenter);
    EXPECT_EQ(Button("ButtonGroup/FacebookButton")->enabled(), others);
    EXPECT_EQ(Button("ButtonGroup/SkipButton")->enabled(), others);
  }

  // A pointer, so that a test can drop the helper mid-attempt or replace it to open a second
  // popup.
  std::unique_ptr<FirstTimeLoginHelper> helper;
  // One entry per report, so a size check of 1 also catches a service reported twice.
  std::vector<Result> results;
};

TEST_F(FirstTimeLoginTest, SkipAsksFirstBackKeepsThePopupAndConfirmReportsNoService) {
  EXPECT_FALSE(UIDriver::FindByPath(kPopup + "Spinner")->activeSelf());
  ExpectEnabled(true, true);
  ASSERT_TRUE(TapPopup("ButtonGroup/SkipButton"));
  // While the confirmation is open no button of the popup may start a second attempt.
  ExpectEnabled(false, false);
  JUVAlertView* alert = OnlyAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(testsupport::TapWidget(engine, alert->CancelButton));
  engine.RunFrames(30);
  EXPECT_TRUE(results.empty());
  ExpectEnabled(true, true);
  // Full opacity goes with an enabled button; the disabled Game Center button in the next test is
  // at 0.5.
  EXPECT_FLOAT_EQ(Alpha("ButtonGroup/GameCenterButton"), 1.0f);

  // Skipping again after going back also shows that the first answer left the popup in working
  // order.
  ASSERT_TRUE(TapPopup("ButtonGroup/SkipButton"));
  alert = OnlyAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(testsupport::TapWidget(engine, alert->SubmitButton));
  engine.RunFrames(30);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].type, ThirdPartyLoginType::None);
  EXPECT_FALSE(results[0].id.has_value());
  EXPECT_FALSE(results[0].token.has_value());
  EXPECT_FALSE(PopupOpen());
}

TEST_F(FirstTimeLoginTest, AGameCenterFailureDisablesItsButtonForGood) {
  Localization::Set("FirstLoginFailedFormat", "No sign-in to {0}");
  Localization::Set("GAME_SERVICES_GAME_CENTER_NAME", "Game Center");
  GameServicesStandIn::ScriptGameCenter(false);
  // Called directly and not tapped: TapPopup runs frames, and the scripted failure could arrive in
  // them before the signing-in state is checked.
  helper->Popup()->GameCenterClicked(nullptr);
  // Signing in: the spinner and every button disabled.
  EXPECT_TRUE(UIDriver::FindByPath(kPopup + "Spinner")->activeSelf());
  ExpectEnabled(false, false);
  engine.RunFrames(5);
  JUVAlertView* alert = OnlyAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->MessageLabel->text(), "No sign-in to Game Center");
  EXPECT_TRUE(testsupport::TapWidget(engine, alert->SubmitButton));
  engine.RunFrames(30);
  ExpectEnabled(false, true);
  // Asking for every button to be enabled must not bring Game Center back, so its failure has to
  // be remembered apart from the general state.
  helper->Popup()->EnableButtons(true);
  ExpectEnabled(false, true);
  EXPECT_FLOAT_EQ(Alpha("ButtonGroup/GameCenterButton"), 0.5f);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(PopupOpen());
  // The unconnected Play Games button offers nothing.
  TapPopup("ButtonGroup/GooglePlayButton");
  EXPECT_TRUE(Alerts().empty());
  EXPECT_TRUE(results.empty());
}

TEST_F(FirstTimeLoginTest, AGameCenterSignInReportsTheIdWithoutATokenAndLinksNothing) {
  GameServicesStandIn::ScriptGameCenter(true, "G:77", "Mara");
  ASSERT_TRUE(TapPopup("ButtonGroup/GameCenterButton"));
  engine.RunFrames(5);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].type, ThirdPartyLoginType::GameCenter);
  EXPECT_EQ(results[0].id, "G:77");
  EXPECT_FALSE(results[0].token.has_value());
  EXPECT_FALSE(PopupOpen());
  // Not linked: the account is chosen by the log-in that follows.
  engine.RunFrames(10);
  EXPECT_TRUE(Record(VCWebPaths::GameCenterLink).empty());
}

TEST_F(FirstTimeLoginTest, FacebookReportsTheProfilesIdAndTheTokenOrAnAlertForEachFailure) {
  struct Case {
    const char* name;
    bool logsIn;
    std::optional<std::string> profile;  // none: the profile request fails
    // Whether the popup closes with a report; the id below is compared only then.
    bool completes;
    std::optional<std::string> id;
  };
  // The order matters little to the popup: a failing case leaves it open for the next one, and a
  // completing case opens a new one at the end of its round.
  const std::vector<Case> cases = {
      {"log-in refused: an alert, all buttons back", false, Json{{"id", "fb-1"}}.dump(), false, std::nullopt},
      {"profile fails: its own alert", true, std::nullopt, false, std::nullopt},
      {"id not a text: no id", true, Json{{"id", 12345}}.dump(), true, std::nullopt},
      {"profile with its id", true, Json{{"id", "fb-42"}, {"first_name", "Mara"}}.dump(), true, "fb-42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FBStandIn::ScriptLogin(c.logsIn);
    // With the log-in refused no profile is scripted, so that alert has to come from the log-in
    // alone.
    if (c.logsIn) {
      FBStandIn::ScriptAPI(kProfileQuery, c.profile ? FBResult{*c.profile, ""} : FBResult{"", "no profile"});
    }
    ASSERT_TRUE(TapPopup("ButtonGroup/FacebookButton"));
    engine.RunFrames(10);
    if (!c.completes) {
      JUVAlertView* alert = OnlyAlert();
      ASSERT_NE(alert, nullptr);
      EXPECT_TRUE(testsupport::TapWidget(engine, alert->SubmitButton));
      engine.RunFrames(30);
      // Unlike Game Center, a failed Facebook attempt leaves its button usable, and the next case
      // taps it in this same popup.
      ExpectEnabled(true, true);
      EXPECT_TRUE(results.empty());
      // Ends the session, so that the next case goes through a log-in again.
      FacebookServicesManager::SharedInstance().Logout();
      continue;
    }
    ASSERT_EQ(results.size(), 1u);
    // Compared as a number, so renumbering the enum fails here even when its names are kept.
    EXPECT_EQ(static_cast<int>(results[0].type), 3);
    // For the numeric id 12345 both sides are empty: the number must not be turned into the text
    // "12345".
    EXPECT_EQ(results[0].id, c.id);
    ASSERT_TRUE(results[0].token.has_value());
    EXPECT_EQ(*results[0].token, FacebookServicesManager::SharedInstance().GetAccessToken());
    // The log check below depends on this too, since searching a line for an empty text finds it
    // at position 0.
    EXPECT_FALSE(results[0].token->empty());
    EXPECT_FALSE(PopupOpen());
    // The token is never written to the log.
    for (const auto& lines : {log.Warnings(), log.Errors()}) {
      for (const std::string& line : lines) EXPECT_EQ(line.find(*results[0].token), std::string::npos);
    }
    // Cleared so that the check for exactly one result holds for the next completing case.
    results.clear();
    FacebookServicesManager::SharedInstance().Logout();
    helper = std::make_unique<FirstTimeLoginHelper>();
    helper->showFirstTimeLoginPopup(
        [this](ThirdPartyLoginType type, const std::optional<std::string>& id, const std::optional<std::string>& token) {
          results.push_back({type, id, token});
        });
    engine.RunFrames(2);
  }
}

TEST_F(FirstTimeLoginTest, AHelperDroppedMidAttemptIgnoresTheLateAnswers) {
  FBStandIn::ScriptLogin(true);
  // TapPopup is avoided because its extra frames could let the log-in answer before the helper is
  // dropped.
  ASSERT_TRUE(UIDriver::Tap(kPopup + "ButtonGroup/FacebookButton").delivered);
  engine.RunFrame();
  helper.reset();
  // These frames give the late answers time to arrive. The fixture is still alive, so a report
  // made now would show in results.
  engine.RunFrames(20);
  GameServicesStandIn::ScriptGameCenter(false);
  EXPECT_TRUE(results.empty());
}

}  // namespace
