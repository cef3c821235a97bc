// The race lobby's side panels that nothing in the game attaches, each made by class name and
// shown on the side-panel base in a room opened at the game-server double: the first panel makes
// the shared lobby info overlay and the next ones reuse it under their own names; the campaign
// panel's five round icons and its two buttons (racing, car registration), the drivers' challenge
// panel's title strip (back into the room) and race callback, the turf-war invitation's Later
// (back into the room) and Go (the turf-war screen over the world map with a team, the no-team
// popup without), every button tapped by path and ignored while the overlay is up; the date
// picker made as a plain view.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/loading/loading_screens.h"
#include "app/loading/loading_unity_overlay_view.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/room/race_lobby_side_panels.h"
#include "model/team.h"
#include "player/user_data_manager.h"
#include "tests/lobby/race_lobby_fixture.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/screens/juv_base_overlay_view.h"

namespace lobbytest {
namespace {

// The turf-war screen and the no-team popup, which the turf-war subsystem registers in the game.
struct TestTurfWarScreen : JUVBaseOverlayView {
  COMPONENT_CLONE(TestTurfWarScreen)
  void Initialize() override { ++initialized; }
  static inline int initialized = 0;
};
struct TestNoTeamPopup : UIView {
  COMPONENT_CLONE(TestNoTeamPopup)
  void Show() override { ++shown; }
  static inline int shown = 0;
};

class SidePanelsTest : public RaceLobbyTest {
 protected:
  void SetUp() override {
    RaceLobbyTest::SetUp();
    if (HasFatalFailure()) return;
    // The screens' counts are the process's.
    TestTurfWarScreen::initialized = 0;
    TestNoTeamPopup::shown = 0;
    RegisterLoadingScreens();
    ScreenRegistry& registry = ScreenRegistry::SharedInstance();
    registry.AddRow(RaceLobbyTurfWarsSplashView::kTurfWarViewClassName, "Tests/VCTurfWarView",
                    [](GameObject& root) { root.AddComponent<TestTurfWarScreen>(); });
    registry.AddRow(RaceLobbyTurfWarsSplashView::kNoTeamPopupClassName, "Tests/VCTurfWarNoTeamSplashView",
                    [](GameObject& root) { root.AddComponent<TestNoTeamPopup>(); });
  }
  template <class Panel>
  Panel* Make() {
    auto* panel = NavigationCommander::SharedInstance().UIViewFromClassName<Panel>(Panel::kClassName);
    EXPECT_NE(panel, nullptr) << Panel::kClassName;
    return panel;
  }
  // Shows the panel on the base and takes the overlay away again, as a panel does once its
  // information is no longer wanted.
  template <class Panel>
  Panel* ShowAndPutTheOverlayAway() {
    Panel* panel = Make<Panel>();
    if (!panel) return nullptr;
    panel->Show();
    if (LoadingUnityOverlayView* overlay = RaceLobbyAbstractBaseView::lobbyOverlay()) overlay->gameObject()->SetActive(false);
    engine.RunFrames(2);
    return panel;
  }
  bool TapChild(UIView* panel, const std::string& child) {
    Transform* found = panel->transform()->Find(child);
    if (!found) return false;
    const UIDriveResult result = UIDriver::Tap(UIDriver::PathOf(found->gameObject()));
    engine.RunFrames(UIDriver::kTapFrames + 1);
    return result.delivered;
  }
};

TEST_F(SidePanelsTest, EachPanelShowsOnTheBaseAndTheLaterOnesReuseTheFirstsOverlay) {
  ASSERT_EQ(RaceLobbyAbstractBaseView::lobbyOverlay(), nullptr);
  auto* campaign = Make<RaceLobbyCampaignView>();
  ASSERT_NE(campaign, nullptr);
  campaign->Show();
  LoadingUnityOverlayView* overlay = RaceLobbyAbstractBaseView::lobbyOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(RaceLobbyAbstractBaseView::LobbyOverlayActive());
  EXPECT_EQ(overlay->ScreenName(), "Campaign");
  EXPECT_EQ(overlay->OverlayState(), LoadingOverlayState::CampaignEvent);
  for (const auto& icon : campaign->roundIcons) {
    ASSERT_NE(icon.Get(), nullptr);
    EXPECT_TRUE(icon->frameSprite.Get() && icon->roundSprite.Get() && icon->stateSprite.Get());
  }
  struct Case {
    RaceLobbyAbstractBaseView* panel;
    const char* name;
  };
  for (const Case& c : {Case{Make<RaceLobbyDriversChallengeView>(), "Drivers Challenge"},
                        Case{Make<RaceLobbyTurfWarsSplashView>(), "Turf War"}}) {
    ASSERT_NE(c.panel, nullptr);
    overlay->gameObject()->SetActive(false);
    c.panel->Show();
    EXPECT_EQ(RaceLobbyAbstractBaseView::lobbyOverlay(), overlay) << c.name;
    EXPECT_TRUE(RaceLobbyAbstractBaseView::LobbyOverlayActive()) << c.name;
    EXPECT_EQ(overlay->ScreenName(), c.name);
    EXPECT_EQ(c.panel->SidePanelKind(), RaceLobbySidePanel::Kind::Other);
  }
  auto* picker = NavigationCommander::SharedInstance().UIViewFromClassName(DateSelectView::kClassName);
  ASSERT_NE(picker, nullptr);
  EXPECT_NE(dynamic_cast<DateSelectView*>(picker), nullptr);
}

TEST_F(SidePanelsTest, TheCampaignButtonsMoveTheLobbyOnlyOnceTheOverlayIsAway) {
  auto* campaign = Make<RaceLobbyCampaignView>();
  ASSERT_NE(campaign, nullptr);
  campaign->Show();
  const std::string before = Current();
  campaign->raceButton->MakeCall(campaign->raceButton->OnClickCallback);
  EXPECT_EQ(Current(), before) << "ignored while the lobby info overlay is up";
  RaceLobbyAbstractBaseView::lobbyOverlay()->gameObject()->SetActive(false);
  engine.RunFrames(2);
  ASSERT_TRUE(TapChild(campaign, "RegisterCarButton"));
  EXPECT_EQ(Current(), RaceLobbyCampRegisterCarState::kClassName);
  ASSERT_TRUE(TapChild(campaign, "RaceButton"));
  EXPECT_EQ(Current(), RaceLobbyCampRacingState::kClassName);
}

TEST_F(SidePanelsTest, TheDriversChallengeStripClosesIntoTheRoomAndItsRaceButtonRunsTheCallback) {
  auto* challenge = ShowAndPutTheOverlayAway<RaceLobbyDriversChallengeView>();
  ASSERT_NE(challenge, nullptr);
  ASSERT_EQ(challenge->raceLobbyBar(), challenge->lobbyBar.Get());
  int races = 0;
  challenge->raceCallback = [&] { ++races; };
  ASSERT_TRUE(TapChild(challenge, "RaceButton"));
  EXPECT_EQ(races, 1);
  lobbyManager().SetState(std::make_shared<RaceLobbyCampRacingState>());
  ASSERT_TRUE(TapChild(challenge, "LobbyBar/CloseButton"));
  EXPECT_EQ(Current(), RaceLobbyMPEnterState::kClassName);
  EXPECT_EQ(lobbyManager().GetRaceLobbySelectedUser(), nullptr);
}

TEST_F(SidePanelsTest, TheTurfWarInvitationGoesToTheEventWithATeamToTheTeamOfferWithoutAndLaterBackToTheRoom) {
  auto* splash = ShowAndPutTheOverlayAway<RaceLobbyTurfWarsSplashView>();
  ASSERT_NE(splash, nullptr);
  lobbyManager().SetState(std::make_shared<RaceLobbyCampRacingState>());
  ASSERT_TRUE(TapChild(splash, "LaterButton"));
  EXPECT_EQ(Current(), RaceLobbyMPEnterState::kClassName);
  ASSERT_EQ(UserDataManager::SharedInstance().team(), nullptr);
  ASSERT_TRUE(TapChild(splash, "GoButton"));
  EXPECT_EQ(TestNoTeamPopup::shown, 1);
  EXPECT_EQ(TestTurfWarScreen::initialized, 0);
  auto team = std::make_shared<Team>();
  team->TeamID = "team-1";
  UserDataManager::SharedInstance().Setteam(team);
  ASSERT_TRUE(TapChild(splash, "GoButton"));
  EXPECT_EQ(TestTurfWarScreen::initialized, 1);
  EXPECT_EQ(TestNoTeamPopup::shown, 1);
}

}  // namespace
}  // namespace lobbytest
