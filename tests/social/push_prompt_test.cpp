// The push prompt: who is offered the game's pop-up (engagement at start-up, a long
// installation), the stored answer that stops it for good, OK registering with the device for
// badge, sound and alert, the device's answers (a new token, the same token, a failure) and
// pushes received while running and at launch, handled once however often the player accepted;
// the pop-up's pop-in.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/loading/juv_loading_manager.h"
#include "engine/localization.h"
#include "engine/player_prefs.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "platform/etcetera_binding.h"
#include "social/allow_notifications_view.h"
#include "social/notification_texts.h"
#include "tests/social/banner_fixture.h"
#include "tests/support/report_capture.h"

namespace {

using bannertest::BannerTest;
using bannertest::kPopupPath;
namespace T = NotificationTexts;
using Json = nlohmann::ordered_json;

class PushPromptTest : public BannerTest {
 protected:
  void SetUp() override {
    BannerTest::SetUp();
    EtceteraStandIn::Reset();
    PlayerPrefs::DeleteKey(T::kPushPromptPreferenceKey);
  }
  void TearDown() override {
    EtceteraStandIn::Reset();
    BannerTest::TearDown();
  }
  // Looks the pop-up up by its path on every call, so it follows opening and closing. Null means
  // that none is open.
  AllowNotificationsView* Popup() const {
    Transform* found = root->transform()->Find("MenuRoot/ALLOWNOTIFICATIONSVIEW");
    return found ? found->gameObject()->GetComponent<AllowNotificationsView>() : nullptr;
  }
  // Closes an open pop-up without an answer and forgets the stored state.
  void Reset() {
    // The pop-up is destroyed without tapping a button, so no answer is stored. The frame after it
    // lets the destruction take effect before Popup() looks again.
    if (AllowNotificationsView* popup = Popup()) GameObject::Destroy(popup->gameObject());
    engine->RunFrame();
    PlayerPrefs::DeleteKey(T::kPushPromptPreferenceKey);
  }
  // Reads 0 when nothing is stored, which means the player may still be asked. Cancel stores -1
  // and a new device token stores 1; both stop the prompt.
  static int Stored() { return PlayerPrefs::GetInt(T::kPushPromptPreferenceKey, 0); }
  testsupport::ReportCapture reports;
};

// Pins the limits of the two forms. At start-up one purchase or 100 XP is enough; with an
// installation time, more than 30 s is needed, whatever the purchases and XP. Exactly 30 is
// refused, 30.5 accepted.
TEST_F(PushPromptTest, WhoIsOfferedThePopup) {
  struct Case {
    const char* name;
    int32_t purchases;
    int32_t xp;
    std::optional<double> installSeconds;  // none: the start-up form
    bool offered;
  };
  // Comparisons with NaN are false, so a time that is not a number is not caught as too short and
  // the prompt is offered. Turning the condition round would change this row.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {"no purchase, 99 XP", 0, 99, std::nullopt, false},
      {"no purchase, exactly 100 XP", 0, 100, std::nullopt, true},
      {"one purchase, no XP", 1, 0, std::nullopt, true},
      {"an installation of exactly 30 s", 0, 0, 30.0, false},
      {"an installation of 30.5 s", 0, 0, 30.5, true},
      {"an installation time that is not a number", 0, 0, nan, true},
      {"a negative time", 0, 0, -5.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closes the pop-up of the row before, which would otherwise still be found and make a refused
    // row look offered.
    Reset();
    user->PurchaseScore = c.purchases;
    user->SetXp(c.xp);
    if (c.installSeconds) {
      banners().RequestRegisterForRemoteNotifications(*c.installSeconds);
    } else {
      banners().RequestRegisterForRemoteNotifications();
    }
    EXPECT_EQ(Popup() != nullptr, c.offered);
  }
  const auto crumbs = reports.breadcrumbs();
  // One breadcrumb for each offered row, and four rows are offered: 100 XP, one purchase, 30.5 s
  // and NaN.
  EXPECT_EQ(std::count(crumbs.begin(), crumbs.end(), std::string(T::kPromptBreadcrumb)), 4);
}

TEST_F(PushPromptTest, CancelIsStoredAndThePopupNeverShowsAgain) {
  banners().RequestRegisterForRemoteNotifications(60.0);
  ASSERT_NE(Popup(), nullptr);
  ASSERT_TRUE(Tap(std::string(kPopupPath) + "/" + T::kCancelButtonName));
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(Stored(), -1);
  EXPECT_TRUE(EtceteraBinding::recordedRemoteNotificationRequests().empty());
  // 5000 XP and 600 s are far beyond both limits, so the stored -1 is what keeps the pop-up away.
  user->SetXp(5000);
  banners().RequestRegisterForRemoteNotifications();
  banners().RequestRegisterForRemoteNotifications(600.0);
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(PushPromptTest, OkAsksTheDeviceAndOnlyANewTokenIsStoredAndReported) {
  banners().RequestRegisterForRemoteNotifications(45.0);
  ASSERT_TRUE(Tap(std::string(kPopupPath) + "/" + T::kOkButtonName));
  EXPECT_EQ(Popup(), nullptr);
  // One request, whose 7 stands for badge, sound and alert together.
  EXPECT_EQ(EtceteraBinding::recordedRemoteNotificationRequests(), std::vector<int>{7});
  EXPECT_EQ(Stored(), 0) << "accepting alone stores nothing";

  // A failure leaves the player to be asked again.
  EtceteraStandIn::DeliverRegistrationFailure("no network");
  const auto crumbs = reports.breadcrumbs();
  EXPECT_NE(std::find(crumbs.begin(), crumbs.end(),
                      std::string(T::kRegistrationFailedBreadcrumb) + "no network"),
            crumbs.end());
  EXPECT_EQ(Stored(), 0);

  EtceteraStandIn::DeliverRegistrationToken("");
  EXPECT_EQ(Stored(), 0) << "an empty token changes nothing";
  EXPECT_TRUE(user->ApnToken.empty());
  // Puts the same token on the player first, so that the delivery brings nothing new. The
  // preference stays 0, and the player can still be asked.
  user->ApnToken = "aa11";
  EtceteraStandIn::DeliverRegistrationToken("aa11");
  EXPECT_EQ(Stored(), 0) << "an unchanged token changes nothing";
  EtceteraStandIn::DeliverRegistrationToken("bb22");
  EXPECT_EQ(user->ApnToken, "bb22");
  // A token that differs from the player's replaces it and stores 1. From then on 45 s, which
  // opened the pop-up at the start, no longer does.
  EXPECT_EQ(Stored(), 1);
  banners().RequestRegisterForRemoteNotifications(45.0);
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(PushPromptTest, PushesAreHandledOnceHoweverOftenThePlayerAccepted) {
  banners().RegisterForRemoteNotifications();
  banners().RegisterForRemoteNotifications();
  // Accepting twice hooks the handlers once, while the device is asked both times. With two
  // handlers a single push would be handled twice.
  EXPECT_EQ(EtceteraManager::remoteNotificationReceivedEvent.Count(), 1u);
  EXPECT_EQ(EtceteraManager::remoteRegistrationSucceededEvent.Count(), 1u);
  EXPECT_EQ(EtceteraBinding::recordedRemoteNotificationRequests(), (std::vector<int>{7, 7}));

  // A type-1 push shows its template with the push's own texts, once.
  EtceteraStandIn::DeliverRemoteNotification(Json{{"title", "Hello crew"}, {"messageType", 1}},
                                             false);
  EXPECT_EQ(NotificationSounds(), 1);
  EXPECT_EQ(Title(), "Hello crew");
  EXPECT_TRUE(banners().QueuedNotifications.empty());

  // The push-only marker sets the loading reference; without template it shows the generic banner.
  JUVLoadingManager::SharedInstance().Lref = "";
  EtceteraStandIn::DeliverRemoteNotification(Json{{"messageType", 15}, {"message", "race me"}},
                                             false);
  EXPECT_EQ(JUVLoadingManager::SharedInstance().Lref, T::kPushLref);
  // The first banner is still up because no time has run, so later pushes gather in the queue,
  // where their contents can be read.
  ASSERT_EQ(banners().QueuedNotifications.size(), 1u) << "waits behind the shown banner";
  EXPECT_EQ(banners().QueuedNotifications[0]->Message, "race me");
  EXPECT_EQ(banners().QueuedNotifications[0]->ImageName, T::kGenericImageName);

  // The push that launched the app goes the same way.
  EtceteraStandIn::DeliverRemoteNotification(Json{{"messageType", 2}, {"message", "at launch"}},
                                             true);
  ASSERT_EQ(banners().QueuedNotifications.size(), 2u);
  EXPECT_EQ(banners().QueuedNotifications[1]->Message, "at launch");
  const auto crumbs = reports.breadcrumbs();
  EXPECT_NE(std::find(crumbs.begin(), crumbs.end(), std::string(T::kLaunchPushBreadcrumb)),
            crumbs.end());

  // Bad payloads are ignored or handled neutrally.
  EtceteraStandIn::DeliverRemoteNotification(Json(nullptr), false);
  // An array, like the null before it, is not an object and adds nothing. The object with
  // wrong-typed entries in the next call does add a banner, which takes the queue from two to
  // three.
  EtceteraStandIn::DeliverRemoteNotification(Json::array({1, 2}), true);
  EtceteraStandIn::DeliverRemoteNotification(Json{{"messageType", "six"}, {"message", 5}}, false);
  EXPECT_EQ(banners().QueuedNotifications.size(), 3u)
      << "a wrong-typed type reads as 0: the generic banner";

  // Destroyed, the banner unhooks its handlers.
  GameObject::Destroy(banners().gameObject());
  // The handlers come off when the banner is really destroyed, which takes a frame. The events
  // outlive it, so a handler left on them would be called for a banner that is gone.
  engine->RunFrame();
  EXPECT_EQ(EtceteraManager::remoteNotificationReceivedEvent.Count(), 0u);
}

// Follows the opening animation at 0, 0.1 and 0.3 s. Children with a widget grow by width and
// height, one without by its scale, and the backdrop keeps its size.
TEST_F(PushPromptTest, ThePopupPopsInItsChildrenButTheBackdrop) {
  Localization::Set(T::kPushPromptMessageKey, "Get told of your car and team?");
  banners().RequestRegisterForRemoteNotifications(31.0);
  AllowNotificationsView* popup = Popup();
  ASSERT_NE(popup, nullptr);
  // Reads the current size anew at each call. The child must exist and carry a widget, as neither
  // is checked here.
  auto size = [&](const char* child) {
    const auto* widget = popup->transform()->Find(child)->gameObject()->GetComponent<UIWidget>();
    return std::pair<int, int>{widget->width(), widget->height()};
  };
  EXPECT_EQ(size(T::kOkButtonName), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(size(T::kBackgroundTextureName), (std::pair<int, int>{0, 0}));
  Transform* group = popup->transform()->Find(T::kMessageGroupName);
  EXPECT_EQ(group->Find(T::kMessageLabelInGroupName)->gameObject()->GetComponent<UILabel>()->text(),
            "Get told of your car and team?")
      << "the prompt asks its question";
  EXPECT_EQ(group->localScale, (Vector3{0.1f, 0.1f, 0.0f}))
      << "a child without a widget pops by its scale";
  // Taken before time runs, to be compared with the size at the end; being above zero already
  // shows that the backdrop did not start collapsed.
  const auto backdrop = size(T::kNoPopInName);
  EXPECT_GT(backdrop.first, 0);
  Run(0.1);
  // Strictly between 0 and the final 180, so the button is caught growing whatever curve the
  // animation follows.
  EXPECT_GT(size(T::kOkButtonName).first, 0);
  EXPECT_LT(size(T::kOkButtonName).first, 180);
  Run(0.2);
  EXPECT_EQ(size(T::kOkButtonName), (std::pair<int, int>{180, 56}));
  EXPECT_EQ(size(T::kBackgroundTextureName), (std::pair<int, int>{500, 340}));
  EXPECT_EQ(size(T::kNoPopInName), backdrop);
  EXPECT_EQ(group->localScale, Vector3::one());
}

}  // namespace
