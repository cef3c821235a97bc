// The game-service sign-in button: idle and busy looks, the tap's four ways (sign in, the Game
// Center page after a refused dialog, the Play Games sign-out alert, the Game Center notice) and
// the notifications that return it to idle; and the race-socket reconnecting popup.
#include "ui/widgets/juv_social_center_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization.h"
#include "tests/ui/alerts_fixture.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/alerts/juv_race_socket_disconnected_view.h"
#include "ui/interface_sounds.h"

namespace {

// Stands in for a platform sign-in. Authenticate notes the associate flag and never calls its two
// callbacks, so a button stays busy until the test posts a notification itself.
class Helper : public SocialCenterGameServicesHelper {
 public:
  bool DoesZorvexConsiderThemLoggedIn() override { return loggedIn; }
  bool AuthenticationAttempted() override { return attempted; }
  void Authenticate(bool associate, std::function<void()>, std::function<void()>) override {
    authentications.push_back(associate);
  }
  void SignOutAndDissassociateAccount() override { ++signOuts; }
  bool loggedIn = false;
  bool attempted = false;
  std::vector<bool> authentications;
  int signOuts = 0;
};

// Has a separate helper for Game Center and for Play Games and returns null for other types, so
// the button must cope without a helper. Session switches and opened addresses are only recorded.
class Services : public SocialCenterServices {
 public:
  SocialCenterGameServicesHelper* GetGameServicesHelperForThirdPartyLoginType(ThirdPartyLoginType type) override {
    if (type == ThirdPartyLoginType::GameCenter) return &gameCenter;
    if (type == ThirdPartyLoginType::GooglePlayGames) return &playGames;
    return nullptr;
  }
  void DontStartNewSession() override { ++sessionSwitches; }
  void OpenURL(const std::string& url) override { urls.push_back(url); }
  Helper gameCenter;
  Helper playGames;
  int sessionSwitches = 0;
  std::vector<std::string> urls;
};

class SocialCenterButtonTest : public AlertsFixture {
 protected:
  // The children carry the names the button looks for and must exist before Setup, which also
  // shows the idle look for the helper's current state. A test that wants a signed-in button
  // therefore sets loggedIn before calling this.
  JUVSocialCenterButton* Make(ThirdPartyLoginType type) {
    GameObject* o = Child(root, "SignIn");
    Child(o, JUVSocialCenterButton::kIconName)->AddComponent<UISprite>();
    label = Child(o, JUVSocialCenterButton::kStatusLabelName)->AddComponent<UILabel>();
    spinner = Child(o, JUVSocialCenterButton::kSpinnerName);
    connected = Child(o, JUVSocialCenterButton::kConnectedIconName)->AddComponent<UISprite>();
    auto* b = o->AddComponent<JUVSocialCenterButton>();
    b->Setup(type);
    return b;
  }
  // The popup opened last, or null when there is none or when it is not an alert.
  JUVAlertView* OpenAlert() {
    const auto popups = nav().ManagedPopups();
    return popups.empty() ? nullptr : dynamic_cast<JUVAlertView*>(popups.back());
  }
  Services services;
  // Declared after services, so it is set up after them and removed before them; the slot never
  // refers to a destroyed object.
  SlotInstallation<SocialCenterServices> slot = SocialCenterServices::InstallScoped(services);
  UILabel* label = nullptr;
  GameObject* spinner = nullptr;
  UISprite* connected = nullptr;
};

TEST_F(SocialCenterButtonTest, IdleLooksFollowTheHelpersState) {
  Localization::Set(JUVSocialCenterButton::kNotSignedInKey, "Not signed in");
  Localization::Set(JUVSocialCenterButton::kSignedInOtherKey, "Signed in");
  Localization::Set(JUVSocialCenterButton::kSignedInPlayGamesKey, "Signed in to Play Games");
  JUVSocialCenterButton* b = Make(ThirdPartyLoginType::GameCenter);
  EXPECT_FALSE(b->IsLoggedIn);
  EXPECT_TRUE(b->enabled());
  EXPECT_EQ(label->text(), "Not signed in");
  EXPECT_FALSE(connected->gameObject()->activeSelf());
  EXPECT_FALSE(spinner->activeSelf());
  // The state is passed in directly: the helper still reports not signed in, and the button
  // follows the argument.
  b->MakeIconNormalAndStopSpinning(true);
  EXPECT_FALSE(b->enabled()) << "a signed-in Game Center button is not tappable";
  EXPECT_EQ(label->text(), "Signed in");
  EXPECT_TRUE(connected->gameObject()->activeSelf());

  // Changing the type alone redraws nothing; the next call reads it. A signed-in Play Games button
  // stays tappable because its tap offers to sign out.
  b->LoginType = ThirdPartyLoginType::GooglePlayGames;
  b->MakeIconNormalAndStopSpinning(true);
  EXPECT_TRUE(b->enabled());
  EXPECT_EQ(label->text(), "Signed in to Play Games");
}

// The tap switches the session handling, goes busy and asks the helper to authenticate once, with
// the associate flag set.
TEST_F(SocialCenterButtonTest, NotSignedInTapSignsInAndANotificationReturnsToIdle) {
  JUVSocialCenterButton* b = Make(ThirdPartyLoginType::GooglePlayGames);
  ASSERT_TRUE(Tap(b));
  EXPECT_EQ(services.sessionSwitches, 1);
  EXPECT_TRUE(spinner->activeSelf());
  EXPECT_FALSE(b->enabled());
  EXPECT_EQ(services.playGames.authentications, std::vector<bool>{true});
  // Changed before the notification is posted, because the button asks the helper again when it
  // hears one. The notification reports a failure and the button still ends up signed in: the
  // helper's answer counts, not the name of the notification.
  services.playGames.loggedIn = true;
  NSNotificationCenter::DefaultCenter().PostNotification(
      JUVSocialCenterButton::kLoggedInWithAssociatedUserFailedNotification);
  EXPECT_FALSE(spinner->activeSelf());
  EXPECT_TRUE(b->IsLoggedIn) << "the state the helper then reports";
}

TEST_F(SocialCenterButtonTest, GameCenterAfterOneAttemptOpensThePageAndStaysBusy) {
  // One attempt already made and still not signed in: the tap then opens the Game Center page
  // instead of calling Authenticate again.
  services.gameCenter.attempted = true;
  JUVSocialCenterButton* b = Make(ThirdPartyLoginType::GameCenter);
  ASSERT_TRUE(Tap(b));
  EXPECT_EQ(services.urls, std::vector<std::string>{JUVSocialCenterButton::kGameCenterUrl});
  EXPECT_TRUE(services.gameCenter.authentications.empty());
  EXPECT_TRUE(spinner->activeSelf()) << "busy until a notification";
  EXPECT_FALSE(b->enabled());
  NSNotificationCenter::DefaultCenter().PostNotification(
      JUVSocialCenterButton::kGooglePlayDisassociationSuccessfulNotification);
  EXPECT_TRUE(spinner->activeSelf()) << "a Game Center button does not hear Play Games notices";
  NSNotificationCenter::DefaultCenter().PostNotification(
      JUVSocialCenterButton::kLoggedInWithAssociatedUserSuccessNotification);
  EXPECT_FALSE(spinner->activeSelf());
}

// The tap on a signed-in Play Games button opens an alert and does nothing else yet. Cancel brings
// back the idle look without a sign-out; Submit calls the helper once and leaves the button busy.
TEST_F(SocialCenterButtonTest, SignedInPlayGamesOffersSignOutAndCancelRestores) {
  services.playGames.loggedIn = true;
  JUVSocialCenterButton* b = Make(ThirdPartyLoginType::GooglePlayGames);
  ASSERT_TRUE(b->IsLoggedIn);
  ASSERT_TRUE(Tap(b));
  JUVAlertView* alert = OpenAlert();
  ASSERT_NE(alert, nullptr);
  ASSERT_TRUE(Tap(alert->CancelButton));
  EXPECT_FALSE(spinner->activeSelf());
  EXPECT_TRUE(b->enabled());
  EXPECT_EQ(services.playGames.signOuts, 0);

  ASSERT_TRUE(Tap(b));
  alert = OpenAlert();
  ASSERT_NE(alert, nullptr);
  ASSERT_TRUE(Tap(alert->SubmitButton));
  EXPECT_EQ(services.playGames.signOuts, 1);
  EXPECT_TRUE(spinner->activeSelf()) << "busy until the sign-out is reported";
  // Again the helper changes first: the button reads its state while handling the notification.
  services.playGames.loggedIn = false;
  NSNotificationCenter::DefaultCenter().PostNotification(JUVSocialCenterButton::kIosSignoutCompleteNotification);
  EXPECT_FALSE(b->IsLoggedIn);
  EXPECT_FALSE(spinner->activeSelf());
}

TEST_F(SocialCenterButtonTest, OtherTypesOnlyGoBusyAndADestroyedButtonHearsNothing) {
  // For this type the services return no helper, so both Setup and the tap have to manage with
  // null.
  JUVSocialCenterButton* b = Make(ThirdPartyLoginType::None);
  ASSERT_TRUE(Tap(b));
  EXPECT_FALSE(b->enabled());
  EXPECT_TRUE(services.urls.empty());
  JUVSocialCenterButton* c = Make(ThirdPartyLoginType::GameCenter);
  // The frame lets the destruction take effect before the notification is posted; a button still
  // registered would then be called after its end.
  GameObject::Destroy(c->gameObject());
  engine->RunFrame();
  NSNotificationCenter::DefaultCenter().PostNotification(
      JUVSocialCenterButton::kLoggedInWithAssociatedUserSuccessNotification);
  // There is nothing left to compare: getting here without a crash is the result.
  SUCCEED();
}

}  // namespace

namespace {

// GetUIComponents is what adds the popup to the managed list. It is then closed through that list,
// as its last entry, and the frame after it completes the removal.
TEST_F(SocialCenterButtonTest, ReconnectingPopupRegistersAndBackClosesIt) {
  GameObject* o = Child(root, "Reconnecting");
  Child(o, "Panel")->AddComponent<UIPanel>()->depth = 1;
  auto* popup = o->AddComponent<JUVRaceSocketDisconnectedView>();
  // Taken before registration, so the checks hold whatever number of popups is already open.
  const size_t before = OpenPopups();
  popup->GetUIComponents();
  EXPECT_EQ(OpenPopups(), before + 1);
  nav().ManagedPopups().back()->ClosePopup();
  engine->RunFrame();
  EXPECT_EQ(OpenPopups(), before) << "destroyed and unregistered";
}

}  // namespace
