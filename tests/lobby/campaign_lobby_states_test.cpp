// The campaign and drivers' challenge lobbies over the real lobby overlay, signed in at the
// game-server double with the production computer-opponent world over the player store: the
// campaign entry sets the race against the current round's racer up (location 1) and starts it
// once when the intro ends or is skipped, with the intro gone first; without a round it goes home.
// The drivers' challenge entry kicks its race off in the same call, and a second entry replaces
// the race manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "car/assets/asset_manager.h"
#include "engine/ui/ui_driver.h"
#include "lobby/results/campaign_results_prefabs.h"
#include "lobby/results/race_lobby_camp_intro_view.h"
#include "lobby/room/race_lobby_view.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/store_ai_world.h"
#include "race/ai_manager.h"
#include "race/post_race_services.h"
#include "race/race_manager.h"
#include "scene/camera/cinematic_notifications.h"
#include "tests/lobby/campaign_fixture.h"
#include "tests/lobby/race_lobby_fixture.h"

namespace {

using namespace lobbytest;

// Counts the banner holds: one per race start.
class Banners : public LobbyBannerService {
 public:
  void SetShouldQueue(bool queue) override {
    LobbyBannerService::SetShouldQueue(queue);
    if (queue) ++holds;
  }
  int holds = 0;
};

// The presence changes of the player's room record.
class PresenceLog : public IUserPresenceDelegate {
 public:
  void WillUpdatePresence(SSUser&, SSUserPresence) override {}
  void DidUpdatePresence(SSUser&, SSUserPresence value) override { values.push_back(value); }
  std::vector<SSUserPresence> values;
};

// The HUD owner of a leftover race: its clean-up hides the controls.
class LeftoverOwner : public RaceManagerControlsDelegate, public RaceResultsDelegate {
 public:
  RaceControlsView* ShowControls(RaceControlsDelegate*) override { return nullptr; }
  void HideControls() override { ++hidden; }
  void ShowRaceResults(const RaceResults&) override {}
  void ShowRaceResultsPopup(const std::string&, const std::shared_ptr<SSUserCar>&) override {}
  int hidden = 0;
};

// The drivers' challenge manager of the tests: stage 2 of 4, raced against the current round's
// racer in a sample car; it records what the lobby asked.
class Challenge : public IDriversChallengeManager {
 public:
  std::optional<DriversChallengeInfo> GetDriversChallengeCurrentChallengeInfo() override {
    DriversChallengeInfo info;
    info.SetPrize(3000);
    info.StageNumber = 2;
    info.NumOfStages = 4;
    info.StartDate = 1.0e9;
    return info;
  }
  DriversChallengeRaceInfo GetRaceInfoForCurrentChallenge(const std::optional<DriversChallengeInfo>& info,
                                                          int32_t engineInfo) override {
    asked.push_back(engineInfo);
    askedStage = info ? info->StageNumber : -1;
    return {.ssRace = AIManager::SharedInstance().CreateCampaignAIRaceWithTargetET(12.0), .OpponentTargetET = 12.0,
            .OpponentTargetRT = 0.4};
  }
  std::vector<int32_t> asked;
  int32_t askedStage = 0;
};

class CampaignLobbyTest : public RaceLobbyTest {
 protected:
  void SetUp() override {
    RaceLobbyTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(campaigntest::LoadSampleCatalogue([] { LoadSamplePackage(); }));
    RegisterCampaignResultsScreens();
    int64_t car = 0;
    server->WithState([&](devserver::StateStore& state) {
      car = state.AddCar(userId, campaigntest::kPrizeCar, 1);
      state.SetCurrentCar(userId, car);
    });
    store().User()->Cars.front()->UserCarID = static_cast<int32_t>(car);
    store().User()->Cars.front()->CarID = campaigntest::kPrizeCar;
    store().User()->CurrentUserCarID = static_cast<int32_t>(car);
    campaigntest::LoadTournament(*store().User());
    AIManager::SharedInstance().SetWorld(std::make_shared<StoreAIWorld>());
    // The overlay makes its own manager; the fixture's goes.
    lobby.manager->CleanUp();
    lobby.manager.reset();
    view = NavigationCommander::SharedInstance().UIViewFromClassName<RaceLobbyView>(
        std::string(RaceLobbyTexts::ClassName));
    ASSERT_NE(view, nullptr);
    view->Initialize();
    manager().SetRaceLobbyView(view);
    ASSERT_NE(view->RaceLobbyManager(), nullptr);
  }
  void TearDown() override {
    if (view) GameObject::Destroy(view->gameObject());
    engine.RunFrame();
    RaceLobbyTest::TearDown();
    AIManager::SharedInstance().SetWorld(nullptr);
    campaigntest::LoadSampleCatalogue([] { LoadSamplePackage(); });
    campaigntest::RebuildMissionObjects();
  }
  RaceLobbyManager* Active() const override { return view ? view->RaceLobbyManager() : nullptr; }
  RaceLobbyCampIntroView* Intro() const {
    auto* state = dynamic_cast<RaceLobbyCampEnterState*>(lobbyManager().State());
    return state ? state->introView() : nullptr;
  }
  RaceManagerState RaceState() const {
    return lobbyManager().raceManager ? lobbyManager().raceManager->State() : RaceManagerState::Created;
  }

  RaceLobbyView* view = nullptr;
  Banners banners;
  SlotInstallation<LobbyBannerService> bannersInstalled = ServiceSlot<LobbyBannerService>::InstallScoped(banners);
};

TEST_F(CampaignLobbyTest, EnteringSetsTheRoundsRaceUpAfterCleaningTheLeftoverAndShowsTheIntro) {
  auto presence = std::make_shared<PresenceLog>();
  me->PresenceDelegate = presence;
  auto owner = std::make_shared<LeftoverOwner>();
  auto leftover = std::make_shared<RaceManager>();
  leftover->ConfigureAIRace(nullptr, owner, owner, 11.0, 0.5, RaceLocationType::Room, 0, 0);
  lobbyManager().raceManager = leftover;
  if (!AssetManager::Instance()) engine.CreateGameObject("AssetManager")->AddComponent<AssetManager>();
  AssetManager::Instance()->PauseDownloading(false);

  lobbyManager().SetUnitySceneIsLoadedForCampaign(true);
  EXPECT_TRUE(AssetManager::prepPaused()) << "downloads wait while the race is set up and run";
  EXPECT_EQ(Current(), RaceLobbyCampEnterState::kClassName);
  ASSERT_FALSE(presence->values.empty());
  EXPECT_EQ(presence->values.front(), SSUserPresence::Busy);
  EXPECT_EQ(owner->hidden, 1) << "the leftover race manager is cleaned up first";
  ASSERT_NE(lobbyManager().raceManager, nullptr);
  EXPECT_NE(lobbyManager().raceManager, leftover);
  const RaceManager& race = *lobbyManager().raceManager;
  EXPECT_EQ(race.raceLocationType, RaceLocationType::Campaign);
  EXPECT_EQ(race.State(), RaceManagerState::Configured);
  EXPECT_EQ(race.NumSpectators, 0);
  EXPECT_EQ(race.RoomType, 0);
  ASSERT_NE(race.SsRace, nullptr);
  ASSERT_NE(race.SsRace->BeingChallengedUser, nullptr);
  EXPECT_EQ(race.SsRace->BeingChallengedUser->NickName, campaigntest::RacerName(1));
  ASSERT_NE(lobbyManager().TournamentMission, nullptr);
  EXPECT_EQ(lobbyManager().TournamentMission->MissionID(), campaigntest::kTournament + 1);
  EXPECT_EQ(lobbyManager().TournamentCarClassID, 3);
  EXPECT_FALSE(lobbyManager().ShouldDisplayNavigationBar);

  RaceLobbyCampIntroView* intro = Intro();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(lobbyManager().RaceLobbySubView(), intro);
  ASSERT_NE(intro->CampaignDialogLabel(), nullptr);
  EXPECT_EQ(intro->CampaignDialogLabel()->text(), "Dialog of " + campaigntest::RacerName(1));
  EXPECT_EQ(banners.holds, 0) << "the race waits for the intro";

  // Already busy: nothing is sent again.
  me->PresenceDelegate.reset();
  presence->values.clear();
  me->PresenceDelegate = presence;
  lobbyManager().SetUnitySceneIsLoadedForCampaign(true);
  EXPECT_TRUE(presence->values.empty());
}

TEST_F(CampaignLobbyTest, SkipBackKeyAndTheCinematicsEndEachStartTheRaceOnceWithTheIntroGone) {
  struct Case {
    const char* name;
    std::function<void(Engine&, RaceLobbyCampIntroView&)> end;
  };
  const std::vector<Case> cases = {
      {"skip button",
       [](Engine& e, RaceLobbyCampIntroView& intro) {
         ASSERT_TRUE(UIDriver::Tap(UIDriver::PathOf(intro.SkipIntroListener()->gameObject())).delivered);
         e.RunFrames(UIDriver::kTapFrames);
       }},
      {"back key",
       [](Engine& e, RaceLobbyCampIntroView&) {
         UIDriver::Key(KeyCode::Escape);
         e.RunFrames(UIDriver::kTapFrames + 1);
       }},
      {"cinematic end",
       [](Engine&, RaceLobbyCampIntroView&) { Post(CampaignIntroCompleteNotification); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    banners.holds = 0;
    lobbyManager().SetUnitySceneIsLoadedForCampaign(true);
    RaceLobbyCampIntroView* intro = Intro();
    ASSERT_NE(intro, nullptr);
    const Handle<RaceLobbyCampIntroView> introHandle = ObjectMap::HandleOf(intro);
    c.end(engine, *intro);
    EXPECT_EQ(banners.holds, 1);
    EXPECT_EQ(RaceState(), RaceManagerState::KickedOff);
    EXPECT_EQ(lobbyManager().RaceLobbySubView(), nullptr) << "the intro is gone";
    engine.RunFrame();
    EXPECT_FALSE(introHandle) << "the intro view is destroyed";
    // The other endings after the first reach nothing.
    Post(CampaignIntroCompleteNotification);
    UIDriver::Key(KeyCode::Escape);
    engine.RunFrames(2);
    EXPECT_EQ(banners.holds, 1);
  }
}

TEST_F(CampaignLobbyTest, WithoutACurrentRoundNoRaceIsSetUpAndTheLobbyGoesHome) {
  for (const auto& row : store().User()->Missions) row->WasCollected = true;
  lobbyManager().raceManager.reset();
  lobbyManager().SetUnitySceneIsLoadedForCampaign(true);
  EXPECT_EQ(lobbyManager().raceManager, nullptr);
  EXPECT_EQ(Intro(), nullptr);
  EXPECT_TRUE(Logged("back to the home screen"));
}

TEST_F(CampaignLobbyTest, TheDriversChallengeEntryKicksItsRaceOffInTheSameCallAndASecondEntryReplacesIt) {
  Challenge challenge;
  SlotInstallation<IDriversChallengeManager> installed = ServiceSlot<IDriversChallengeManager>::InstallScoped(challenge);
  lobbyManager().SetUnitySceneIsLoadedForDriversChallenge(true);
  EXPECT_EQ(Current(), RaceLobbyDCRacingState::kClassName);
  EXPECT_EQ(RaceState(), RaceManagerState::KickedOff) << "no frame between configuration and kick-off";
  EXPECT_EQ(banners.holds, 1);
  EXPECT_EQ(challenge.asked, std::vector<int32_t>{RaceLobbyDCEnterState::kEngineInfo});
  EXPECT_EQ(challenge.askedStage, 2);
  ASSERT_TRUE(lobbyManager().DriversChallengeCurrentChallengeInfo);
  EXPECT_EQ(lobbyManager().DriversChallengeCurrentChallengeInfo->NumOfStages, 4);
  const std::shared_ptr<RaceManager> first = lobbyManager().raceManager;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->raceLocationType, RaceLocationType::DriversChallenge);
  ASSERT_NE(first->Race(), nullptr);
  EXPECT_EQ(first->driversChallengeManager.get(), &challenge);

  lobbyManager().SetUnitySceneIsLoadedForDriversChallenge(true);
  EXPECT_NE(lobbyManager().raceManager, first);
  EXPECT_EQ(first->Race(), nullptr) << "the first race manager was cleaned up";
  EXPECT_EQ(RaceState(), RaceManagerState::KickedOff);
}

}  // namespace
