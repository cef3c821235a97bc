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
#include "engine/random.h"
#include "model/mission_business_extension.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/store_ai_world.h"
#include "race/ai_manager.h"
#include "race/computer_race_car_model.h"
#include "race/i_race.h"
#include "race/post_race_services.h"
#include "race/race_manager.h"
#include "scene/camera/cinematic_notifications.h"
#include "tests/lobby/campaign_lobby_fixture.h"

namespace {

using namespace lobbytest;
using namespace campaigntest;

// The presence changes of the player's room record.
class PresenceLog : public IUserPresenceDelegate {
 public:
  // Left empty because the test counts finished changes; recording this call as well would put two
  // entries in the log for a change announced by both calls.
  void WillUpdatePresence(SSUser&, SSUserPresence) override {}
  void DidUpdatePresence(SSUser&, SSUserPresence value) override { values.push_back(value); }
  std::vector<SSUserPresence> values;
};

// The HUD owner of a leftover race: its clean-up hides the controls.
class LeftoverOwner : public RaceManagerControlsDelegate, public RaceResultsDelegate {
 public:
  // The leftover race gets no controls view. It is only configured and then cleaned up, so the
  // hide count below is all the test reads from this owner.
  RaceControlsView* ShowControls(RaceControlsDelegate*) override { return nullptr; }
  void HideControls() override { ++hidden; }
  void ShowRaceResults(const RaceResults&) override {}
  void ShowRaceResultsPopup(const std::string&, const std::shared_ptr<SSUserCar>&) override {}
  int hidden = 0;
};

// The entry runs over a lobby that already holds a configured race manager. The test first checks
// what the entry left behind, then rebuilds the expected opponent times from its own copy of the
// random source, and last enters again to see that the presence is not repeated.
TEST_F(CampaignLobbyTest, EnteringSetsTheRoundsRaceUpAfterCleaningTheLeftoverAndShowsTheIntro) {
  auto presence = std::make_shared<PresenceLog>();
  me->PresenceDelegate = presence;
  auto owner = std::make_shared<LeftoverOwner>();
  auto leftover = std::make_shared<RaceManager>();
  // The owner is passed twice because it plays both delegate roles, controls and results.
  // Configuring the manager gives the entry something to clean up, which shows later as one call
  // of HideControls.
  leftover->ConfigureAIRace(nullptr, owner, owner, 11.0, 0.5, RaceLocationType::Room, 0, 0);
  lobbyManager().raceManager = leftover;
  // The pause check below needs an asset manager, so one is made if the engine has none.
  // Downloading is then switched on explicitly, so that a paused state afterwards can only come
  // from the lobby entry.
  if (!AssetManager::Instance()) engine.CreateGameObject("AssetManager")->AddComponent<AssetManager>();
  AssetManager::Instance()->PauseDownloading(false);

  // The opponent's times are the mission's, drawn in single precision from the shared source.
  Random::InitState(2027);
  // A copy, not a reference: the lobby draws from the shared source while this one stays at the
  // seeded state, so the test can repeat the same draws afterwards. It must be taken after
  // InitState and before the entry, or the two sequences would differ.
  RandomSource draws = Random::Shared();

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
  // The open rows start at round 1, so the current mission is 50 + 1 = 51 and its racer is
  // "Racer1". The class 3 checked below comes from the fixture's round missions.
  EXPECT_EQ(race.SsRace->BeingChallengedUser->NickName, campaigntest::RacerName(1));
  ASSERT_NE(lobbyManager().TournamentMission, nullptr);
  EXPECT_EQ(lobbyManager().TournamentMission->MissionID(), campaigntest::kTournament + 1);
  EXPECT_EQ(lobbyManager().TournamentCarClassID, 3);
  EXPECT_FALSE(lobbyManager().ShouldDisplayNavigationBar);
  // The order of these two draws matters: the match time takes its numbers from the copy first and
  // the reaction time takes the next ones. Swapping the calls would give other values than the
  // race was set up with.
  const float targetET = BusinessExtension::MissionBusinessExtension::MatchTime(*lobbyManager().TournamentMission, draws);
  const float reactionTime =
      BusinessExtension::MissionBusinessExtension::ReactionTime(*lobbyManager().TournamentMission, draws);
  ASSERT_NE(race.Race(), nullptr);
  const auto* opponent = dynamic_cast<const ComputerRaceCarModel*>(race.Race()->OpponentCarModel());
  ASSERT_NE(opponent, nullptr);
  // Exact equality is right here, since widening a float to double loses nothing. A set-up that
  // computed the time in double precision could differ in the last digits and fail.
  EXPECT_EQ(opponent->TargetElapsedTime, static_cast<double>(targetET));
  EXPECT_EQ(opponent->ReactionTime, static_cast<double>(reactionTime));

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
  // This second entry finds the player's presence already at Busy from the first one, and the log
  // was emptied just before, so a repeated change would show up in it.
  lobbyManager().SetUnitySceneIsLoadedForCampaign(true);
  EXPECT_TRUE(presence->values.empty());
}

TEST_F(CampaignLobbyTest, SkipBackKeyAndTheCinematicsEndEachStartTheRaceOnceWithTheIntroGone) {
  struct Case {
    const char* name;
    // Ends the intro in one particular way. It returns void because ASSERT_TRUE inside a lambda
    // leaves that lambda by a plain return; the test body then goes on to its own checks.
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
    // The banner double lives as long as the test and keeps adding up, so the count is set back
    // before each way of ending the intro. The lobby is then entered again to get a fresh intro
    // and race.
    banners.holds = 0;
    lobbyManager().SetUnitySceneIsLoadedForCampaign(true);
    RaceLobbyCampIntroView* intro = Intro();
    ASSERT_NE(intro, nullptr);
    // The handle is taken while the view is alive and turns false once the object is gone. The raw
    // pointer could not be asked that, and must not be used after the frame below.
    const Handle<RaceLobbyCampIntroView> introHandle = ObjectMap::HandleOf(intro);
    c.end(engine, *intro);
    EXPECT_EQ(banners.holds, 1);
    EXPECT_EQ(RaceState(), RaceManagerState::KickedOff);
    EXPECT_EQ(lobbyManager().RaceLobbySubView(), nullptr) << "the intro is gone";
    // The lobby drops its sub view at once, but the check for destruction waits for one frame.
    // Testing the handle before this frame would demand more than the lobby promises.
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
  // Collecting the tournament's row along with its five rounds leaves no open round, which is what
  // makes the current round come out empty.
  for (const auto& row : store().User()->Missions) row->WasCollected = true;
  // Cleared beforehand so that the null check after the entry speaks for this entry alone and not
  // for a manager set earlier.
  lobbyManager().raceManager.reset();
  lobbyManager().SetUnitySceneIsLoadedForCampaign(true);
  EXPECT_EQ(lobbyManager().raceManager, nullptr);
  EXPECT_EQ(Intro(), nullptr);
  EXPECT_TRUE(Logged("no current round or no mission for it; no race is set up; back to the home screen"));

  // Made by class name without a current round, the intro shows an empty dialog.
  auto* intro = NavigationCommander::SharedInstance().UIViewFromClassName<RaceLobbyCampIntroView>(
      std::string(RaceLobbyCampIntroView::kClassName));
  ASSERT_NE(intro, nullptr);
  ASSERT_NE(intro->CampaignDialogLabel(), nullptr);
  EXPECT_EQ(intro->CampaignDialogLabel()->text(), "");
  EXPECT_EQ(intro->aiRacer(), nullptr);
  // This view was made by hand and never handed to the lobby or a screen stack, so the test
  // destroys it itself.
  GameObject::Destroy(intro->gameObject());
}

TEST_F(CampaignLobbyTest, ARoundWithoutAComputerRacerGoesHomeAndItsIntroShowsAnEmptyDialog) {
  // SetUp has already loaded a tournament with racers. Emptying the libraries first keeps those
  // racers and the look-up tables built from them out of this test.
  LoadSampleCatalogue([] { LoadSamplePackage(); });
  LoadTournament(*store().User(), false, {3}, false);
  lobbyManager().SetUnitySceneIsLoadedForCampaign(true);
  EXPECT_EQ(Intro(), nullptr);
  // RaceState() answers Created when there is no race manager, so this holds whether the lobby has
  // none or has one that was not configured.
  EXPECT_NE(RaceState(), RaceManagerState::Configured);
  EXPECT_TRUE(Logged("no race against the round's computer racer could be made; back to the home screen"));
  auto* intro = NavigationCommander::SharedInstance().UIViewFromClassName<RaceLobbyCampIntroView>(
      std::string(RaceLobbyCampIntroView::kClassName));
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->CampaignDialogLabel()->text(), "");
  EXPECT_TRUE(Logged("the current round has no computer racer"));
  GameObject::Destroy(intro->gameObject());
}

TEST_F(CampaignLobbyTest, ARoundWithoutCarClassesIsRacedWithClassZero) {
  LoadSampleCatalogue([] { LoadSamplePackage(); });
  LoadTournament(*store().User(), false, {});
  lobbyManager().SetUnitySceneIsLoadedForCampaign(true);
  // A missing class is not fatal, unlike a missing racer: it is logged, class 0 is taken and the
  // race is still configured with its intro.
  EXPECT_EQ(lobbyManager().TournamentCarClassID, 0);
  EXPECT_TRUE(Logged("the round's mission names no car class"));
  EXPECT_EQ(RaceState(), RaceManagerState::Configured);
  EXPECT_NE(Intro(), nullptr);
}

// The racer's car is built for the computer user only to take its values: neither the race set-up
// nor the race scene's car record leaves it there, however often they run.
TEST_F(CampaignLobbyTest, TheRoundRacersCarIsNotLeftWithTheComputerUser) {
  // A world of the test's own replaces the one from SetUp, because the count of built cars is read
  // through the concrete type. TearDown takes it out of the manager again.
  auto world = std::make_shared<StoreAIWorld>();
  AIManager& ai = AIManager::SharedInstance();
  ai.SetWorld(world);
  // Three rounds of the same steps make a leak visible: a car left behind per entry would raise
  // the count from race to race, while the expected count stays 0.
  for (int race = 0; race < 3; ++race) {
    lobbyManager().SetUnitySceneIsLoadedForCampaign(true);
    ASSERT_EQ(RaceState(), RaceManagerState::Configured);
    const std::shared_ptr<SSUserCar>& racerCar = lobbyManager().raceManager->SsRace->BeingChallengedSSUserCar;
    ASSERT_NE(racerCar, nullptr);
    EXPECT_TRUE(racerCar->RaceCarData.has_value()) << "the record keeps the car's race values";
    // This is the second path that builds the racer's car, the one for the race scene. It runs
    // before the count is read, so both paths are covered by the same check.
    const std::shared_ptr<SSUserCarAI> sceneCar = ai.CurrentCampaignAISSUserCar();
    ASSERT_NE(sceneCar, nullptr);
    EXPECT_EQ(sceneCar->CarID, racerCar->CarID);
    EXPECT_EQ(world->BuiltCarCount(), 0u) << "after race " << race;
  }
  // The world may have no record for the computer user at all, which also means no cars, so the
  // list is checked just when the user exists.
  if (const std::shared_ptr<User> computer = world->LocalUser(ai.AiUser())) {
    EXPECT_TRUE(computer->Cars.empty());
  }
}

TEST_F(CampaignLobbyTest, TheResultsStateWithoutResultsGoesHome) {
  // The state is entered directly, without a race before it, so results left in the manager would
  // be shown instead of the missing ones being noticed.
  lobbyManager().raceResults.reset();
  lobbyManager().SetState(std::make_shared<RaceLobbyMPRaceResultsState>());
  EXPECT_TRUE(Logged("RaceLobbyMPRaceResultsState: no results of the race to show; back to the home screen"));
}

TEST_F(CampaignLobbyTest, TheDriversChallengeEntryKicksItsRaceOffInTheSameCallAndASecondEntryReplacesIt) {
  Challenge challenge;
  // The double is declared before its installation. Locals are destroyed in reverse order, so the
  // slot is given back before the double goes away.
  SlotInstallation<IDriversChallengeManager> installed = ServiceSlot<IDriversChallengeManager>::InstallScoped(challenge);
  lobbyManager().SetUnitySceneIsLoadedForDriversChallenge(true);
  EXPECT_EQ(Current(), RaceLobbyDCRacingState::kClassName);
  EXPECT_EQ(RaceState(), RaceManagerState::KickedOff) << "no frame between configuration and kick-off";
  EXPECT_EQ(banners.holds, 1);
  // Comparing the whole list also proves that the race was asked for once. The stage 2 below shows
  // that the lobby passed on the challenge info it had read from the same manager.
  EXPECT_EQ(challenge.asked, std::vector<int32_t>{RaceLobbyDCEnterState::kEngineInfo});
  EXPECT_EQ(challenge.askedStage, 2);
  ASSERT_TRUE(lobbyManager().DriversChallengeCurrentChallengeInfo);
  EXPECT_EQ(lobbyManager().DriversChallengeCurrentChallengeInfo->NumOfStages, 4);
  // Holding a share keeps the first manager alive after the lobby replaces it, so its cleaned-up
  // state can still be read at the end.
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

TEST_F(CampaignLobbyTest, ADriversChallengeStageWithoutARaceGoesHome) {
  Challenge challenge;
  // The double then answers with an empty race info, while the challenge info itself is still
  // there. The lobby therefore gets as far as asking and stays in the entering state.
  challenge.giveRace = false;
  SlotInstallation<IDriversChallengeManager> installed = ServiceSlot<IDriversChallengeManager>::InstallScoped(challenge);
  lobbyManager().SetUnitySceneIsLoadedForDriversChallenge(true);
  EXPECT_EQ(Current(), RaceLobbyDCEnterState::kClassName) << "no racing state without a race";
  EXPECT_NE(RaceState(), RaceManagerState::KickedOff);
  EXPECT_EQ(banners.holds, 0);
  EXPECT_TRUE(Logged("the drivers' challenge gave no race for its stage; no race is set up; back to the home screen"));
}

}  // namespace
