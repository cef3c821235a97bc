// The lobby's answers to the races: their activity popups and alerts are the real ones made by
// class name (a popup handle hides its view and outlives it), and the race manager's presence and
// banner hold reach the presence manager and the banner commander.
#include <gtest/gtest.h>

#include "app/unity/unity_bridge_slots.h"
#include "lobby/room/race_lobby_install.h"
#include "lobby/room/race_lobby_slots.h"
#include "player/vc_user_presence_manager.h"
#include "race/race_services.h"
#include "tests/lobby/race_lobby_fixture.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/screens/screen_queries.h"

namespace lobbytest {
namespace {

class InstallTest : public RaceLobbyTest {
 protected:
  void SetUp() override {
    RaceLobbyTest::SetUp();
    // The installation is the process's: what it replaces comes back after the case.
    bridgeBefore_ = UnityBridge();
    lobbySlotsBefore_ = RaceLobbySlots::Get();
    queriesBefore_ = ScreenQueries::Get();
    InstallRaceLobbyServices();
  }
  void TearDown() override {
    ServiceSlot<RaceManagerServices>::Install(nullptr);
    ServiceSlot<RaceActivityViews>::Install(nullptr);
    UnityBridge() = bridgeBefore_;
    RaceLobbySlots::Get() = lobbySlotsBefore_;
    ScreenQueries::Get() = queriesBefore_;
    RaceLobbyTest::TearDown();
  }
  static RaceActivityViews& Views() { return ServiceSlot<RaceActivityViews>::Get(); }
  static size_t OpenPopups() { return NavigationCommander::SharedInstance().ManagedPopups().size(); }

  UnityBridgeSlots bridgeBefore_;
  RaceLobbySlots lobbySlotsBefore_;
  ScreenQueries queriesBefore_;
};

TEST_F(InstallTest, TheRacesPopupsAreTheRealActivityViewAndAlert) {
  const size_t before = OpenPopups();
  auto spinner = Views().ShowActivityView(NavigationCommander::kActivityViewClassName, "Waiting");
  ASSERT_NE(spinner, nullptr);
  auto* shown = dynamic_cast<JUVActivityView*>(NavigationCommander::SharedInstance().ManagedPopups().back());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->StatusText, "Waiting");

  std::vector<bool> pressed;
  auto alert = Views().ShowAlertView(NavigationCommander::kAlertViewClassName, "Title", "Body",
                                     "OK", std::nullopt, [&](bool b) { pressed.push_back(b); },
                                     nullptr);
  ASSERT_NE(alert, nullptr);
  ASSERT_EQ(OpenPopups(), before + 2);
  EXPECT_EQ(Alerts().back()->Title, "Title");
  EXPECT_EQ(Alerts().back()->Message, "Body");
  TapAlertButton();
  EXPECT_EQ(pressed.size(), 1u);

  spinner->Hide();
  engine.RunFrame();
  EXPECT_EQ(OpenPopups(), before);
  spinner->HideWithAnimation(true);  // its view is gone: nothing
  alert->Hide();
  EXPECT_EQ(Views().ShowAlertView("NoSuchAlertView", std::nullopt, "m", "OK", std::nullopt,
                                  nullptr, nullptr),
            nullptr);
}

TEST_F(InstallTest, PresenceAndTheBannerHoldReachTheirOwners) {
  class Banners : public LobbyBannerService {
   public:
    std::vector<bool> requests;
    void SetShouldQueue(bool queue) override { requests.push_back(queue); }
  } banners;
  const auto installed = ServiceSlot<LobbyBannerService>::InstallScoped(banners);
  RaceManagerServices& services = ServiceSlot<RaceManagerServices>::Get();
  services.SetNotificationsShouldQueue(true);
  services.SetNotificationsShouldQueue(false);
  EXPECT_EQ(banners.requests, (std::vector<bool>{true, false}));
  services.UpdateUserPresence(static_cast<int32_t>(SSUserPresence::Busy));
  EXPECT_EQ(VCUserPresenceManager::SharedInstance().CurrentUserPresence(), SSUserPresence::Busy);
}

}  // namespace
}  // namespace lobbytest
