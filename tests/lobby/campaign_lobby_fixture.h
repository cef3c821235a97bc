// The campaign and drivers' challenge lobbies over the real lobby overlay, signed in at the
// game-server double: the five-round tournament of campaign_fixture.h with the player's car the
// double's sample car 1, the production computer-opponent world over the player store, the
// campaign screens registered, and the overlay's own lobby manager in place of the fixture's.
// The banner service counts race starts; the drivers' challenge manager of the tests races stage
// 2 of 4 in a sample car and records what the lobby asked.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lobby/results/campaign_results_prefabs.h"
#include "lobby/results/race_lobby_camp_intro_view.h"
#include "lobby/room/race_lobby_view.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/store_ai_world.h"
#include "race/ai_manager.h"
#include "race/post_race_services.h"
#include "race/race_manager.h"
#include "tests/lobby/campaign_fixture.h"
#include "tests/lobby/race_lobby_fixture.h"

namespace campaigntest {

// Counts the banner holds: one per race start.
class Banners : public LobbyBannerService {
 public:
  void SetShouldQueue(bool queue) override {
    LobbyBannerService::SetShouldQueue(queue);
    if (queue) ++holds;
  }
  int holds = 0;
};

class Challenge : public IDriversChallengeManager {
 public:
  static constexpr int32_t kPrize = 3000;
  std::optional<DriversChallengeInfo> GetDriversChallengeCurrentChallengeInfo() override {
    DriversChallengeInfo info;
    info.SetPrize(kPrize);
    info.StageNumber = 2;
    info.NumOfStages = 4;
    info.StartDate = 1.0e9;
    return info;
  }
  DriversChallengeRaceInfo GetRaceInfoForCurrentChallenge(const std::optional<DriversChallengeInfo>& info,
                                                          int32_t engineInfo) override {
    asked.push_back(engineInfo);
    askedStage = info ? info->StageNumber : -1;
    if (!giveRace) return {};
    return {.ssRace = AIManager::SharedInstance().CreateCampaignAIRaceWithTargetET(opponentET),
            .OpponentTargetET = opponentET, .OpponentTargetRT = 0.4};
  }
  std::vector<int32_t> asked;
  int32_t askedStage = 0;
  bool giveRace = true;
  double opponentET = 12.0;
};

class CampaignLobbyTest : public lobbytest::RaceLobbyOverlayTest {
 protected:
  void SetUp() override {
    RaceLobbyTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(LoadSampleCatalogue([] { LoadSamplePackage(); }));
    RegisterCampaignResultsScreens();
    int64_t car = 0;
    server->WithState([&](devserver::StateStore& state) {
      car = state.AddCar(userId, kPrizeCar, 1);
      state.SetCurrentCar(userId, car);
    });
    store().User()->Cars.front()->UserCarID = static_cast<int32_t>(car);
    store().User()->Cars.front()->CarID = kPrizeCar;
    store().User()->CurrentUserCarID = static_cast<int32_t>(car);
    LoadTournament(*store().User());
    AIManager::SharedInstance().SetWorld(std::make_shared<StoreAIWorld>());
    OpenOverlay();
  }
  void TearDown() override {
    RaceLobbyOverlayTest::TearDown();
    AIManager::SharedInstance().SetWorld(nullptr);
    LoadSampleCatalogue([] { LoadSamplePackage(); });
    RebuildMissionObjects();
  }
  RaceLobbyCampIntroView* Intro() const {
    auto* state = dynamic_cast<RaceLobbyCampEnterState*>(lobbyManager().State());
    return state ? state->introView() : nullptr;
  }
  RaceManagerState RaceState() const {
    return lobbyManager().raceManager ? lobbyManager().raceManager->State() : RaceManagerState::Created;
  }

  Banners banners;
  SlotInstallation<LobbyBannerService> bannersInstalled = ServiceSlot<LobbyBannerService>::InstallScoped(banners);
};

}  // namespace campaigntest
