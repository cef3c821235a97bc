// What the client's start installs for the race lobby: the game's buttons behind the race HUD, the
// lobby's answers to the race manager (presence, banner hold) and to the races' popups, the HUD's
// screen row, the engine bridge's scene-loaded calls reaching the open lobby, the race-socket
// log-out of the Back rule and the top bar's lobby entries (a turf-war overlay's seconds left). The start runs in a process of its own
// (as the client's would), which writes down what it found wrong.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "app/unity/unity_bridge_slots.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "foundation/game_timer.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/room/race_lobby_slots.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/room/race_lobby_view.h"
#include "lobby/states/race_lobby_states.h"
#include "race/race_controls_framework.h"
#include "model/turf_war.h"
#include "race/race_services.h"
#include "tests/support/child_process.h"
#include "tools/velocare/startup_registration.h"
#include "ui/navbar/navigation_bar_services.h"
#include "ui/screens/screen_queries.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_race_controls_framework.h"

namespace {

// A turf-war event whose current leg ends 120.5 s from now on the game clock.
class LiveLeg : public VCTurfWarLoginSource {
 public:
  LiveLeg() : leg(std::make_shared<TurfWarEventLeg>()) {
    leg->EndDate = GameTimer::SharedInstance().GetTime() + 120.5;
  }
  std::optional<int32_t> CurrentTurfWarEventID() override { return 5; }
  std::optional<int32_t> CurrentEventLegID() override { return 2; }
  std::optional<int32_t> FirstCityID() override { return std::nullopt; }
  std::shared_ptr<TurfWarEventLeg> FindCurrentEventLegIfEventLive() override { return leg; }
  std::shared_ptr<TurfWarEventLeg> leg;
};

class OpenLobby : public RaceChallengeLobby {
 public:
  RaceLobbyManager manager;
  RaceLobbyManager* LobbyManager() override { return &manager; }
};

std::string StartAndCheck() {
  Engine engine;
  RegisterStartupSlots();
  if (!dynamic_cast<UIRaceControlsFramework*>(&RaceControlsFramework::Get())) {
    return "the race HUD's buttons are not the game's";
  }
  if (typeid(ServiceSlot<RaceActivityViews>::Get()) == typeid(RaceActivityViews)) {
    return "the races' popups are the neutral ones";
  }
  ServiceSlot<RaceManagerServices>::Get().SetNotificationsShouldQueue(true);
  if (!ServiceSlot<LobbyBannerService>::Get().shouldQueue) return "the banner hold is not passed on";
  if (!ScreenRegistry::SharedInstance().IsRegistered("RaceControlsView")) return "no HUD row";
  for (const char* row : {"RaceLobbyView", "TurfWarExpiredView"}) {
    if (!ScreenRegistry::SharedInstance().IsRegistered(row)) return std::string("no row ") + row;
    if (ScreenRegistry::SharedInstance().IsLinkTarget(row)) return std::string(row) + " is a link target";
  }
  if (!ScreenQueries::Get().LogoutAndCloseRaceSocket) return "no race-socket log-out";
  if (!RaceLobbySlots::Get().SwapRooms) return "no room swap";
  UnityBridgeSlots& bridge = UnityBridge();
  if (!bridge.SetRaceLobbySceneIsLoaded || !bridge.SetRaceLobbySceneIsLoadedForCampaign ||
      !bridge.SetRaceLobbySceneIsLoadedForDriversChallenge) {
    return "a lobby slot of the engine bridge is empty";
  }
  NavigationBarServices& bar = NavigationBarServices::Get();
  if (!bar.CurrentLobbyStateName().empty() || bar.FlagResultInProgress()) {
    return "the top bar sees a lobby before one is open";
  }
  // With a lobby open: the bridge's calls move it on, the bar reads its state and flag.
  OpenLobby lobby;
  RaceChallengeManager::SharedInstance().SetRaceLobbyView(&lobby);
  bridge.SetRaceLobbySceneIsLoadedForCampaign(true);
  if (bar.CurrentLobbyStateName() != RaceLobbyCampEnterState::kClassName) {
    return "the campaign scene did not reach the lobby: " + bar.CurrentLobbyStateName();
  }
  bridge.SetRaceLobbySceneIsLoaded(true);
  if (!lobby.manager.UnitySceneIsLoaded) return "the scene flag was not stored";
  // The room's idle state, with no replay to show, hands over to its idle state without one.
  if (bar.CurrentLobbyStateName() != RaceLobbyMPIdleNoReplayState::kClassName) {
    return "the room scene did not reach the lobby: " + bar.CurrentLobbyStateName();
  }
  lobby.manager.ResultInProgress = true;
  if (!bar.FlagResultInProgress()) return "the bar does not see the result flow";
  if (bar.SecondsRemainingForCurrentTurfWarLeg()) return "a leg timer without a leg";
  // A turf-war overlay: the bar reads the seconds left in its leg (whole seconds, rounded down).
  LiveLeg event;
  auto* view = GameObject::Create("RaceLobbyView")->AddComponent<RaceLobbyView>();
  view->InitForTurfWar(&event);
  view->GetUIComponents();
  RaceChallengeManager::SharedInstance().SetRaceLobbyView(view);
  const std::optional<int64_t> left = bar.SecondsRemainingForCurrentTurfWarLeg();
  // The game clock is the device's: a slow machine may have spent a few seconds since.
  if (!left || *left > 120 || *left < 100) {
    return "the leg's seconds: " + (left ? std::to_string(*left) : std::string("none"));
  }
  RaceChallengeManager::SharedInstance().SetRaceLobbyView(nullptr);
  return "";
}

TEST(LobbyStartupTest, TheClientStartsWithTheHudFrameworkAndTheLobbysSlots) {
  EXPECT_EQ(testsupport::CheckInChild(StartAndCheck), "");
}

}  // namespace
