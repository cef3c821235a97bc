// The direct race-scene loader's steps as a table (track or none, scene 3 or 30, loadMode 0, no
// current car, the tutorial), the engine bridge taking them for both race scenes, and the last
// step telling the open race lobby that its scene is loaded, and doing nothing without one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/unity/unity_bridge_slots.h"
#include "campaign/tutorial/tutorial_manager.h"
#include "debug/race/race_debug_manager.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/room/race_lobby_manager.h"
#include "scene/camera/abstract_cam_operator.h"
#include "scene/direction/abstract_scene_direction.h"
#include "tests/app/unity_setups_fixture.h"

namespace {

// The loader's steps, the camera operator and scene direction by the class of the object given.
std::string Text(const AbstractProcess& step) {
  // The null check on camOperator matters because the class name is read through it. A step
  // without an operator falls through to setups::Text instead of dereferencing null.
  if (const auto* s = dynamic_cast<const UnitySetCamOperatorProcess*>(&step); s && s->camOperator)
    return "UnitySetCamOperatorProcess(new " + s->camOperator->ClassName() + ")";
  if (const auto* s = dynamic_cast<const UnitySetSceneDirectorProcess*>(&step); s && s->sceneDirection)
    return "UnitySetSceneDirectorProcess(new " + s->sceneDirection->ClassName() + ")";
  return setups::Text(step);
}

// Reads the queue of a chain that has not been started, so no step runs and the table tests
// compare plain text in queue order.
std::vector<std::string> Steps(const std::shared_ptr<EmptyParentProcess>& chain) {
  std::vector<std::string> steps;
  for (const auto& child : chain->Manager().queuedProcesses()) steps.push_back(Text(*child));
  return steps;
}

constexpr const char* kScene = "UnityLoadSceneProcess(race)";
constexpr const char* kBlack = "UnitySetCamOperatorProcess(new BlackScreenCamOperator)";
constexpr const char* kReset = "UnitySetSceneDirectorProcess(new ResetRaceSceneDirection)";
constexpr const char* kLast = "ExecuteBlockProcess";
constexpr const char* kDismiss = "DismissUnityOverlayProcess(true)";
// Car 7 is the player's current car here. This is the plain form of the car step, with race,
// progress and ground all false, and it is the form expected for slot 2.
constexpr const char* kSlot2 =
    "UnityLoadUserCarProcess(car 7, slot 2, car_materials, race, race false, progress false, ground false)";
constexpr const char* kRaceReady =
    "UnityLoadUserCarProcess(car 7, slot %d, car_materials, race, race true, progress true, ground true)";

std::string RaceReady(int slot) {
  // The filled text for a one-digit slot is 98 characters plus the terminator, so 160 leaves room.
  // Should the format outgrow it, snprintf would cut the text and the step comparison would fail.
  char text[160];
  std::snprintf(text, sizeof text, kRaceReady, slot);
  return text;
}

// One row of the table: track and car say what the manager and the player have before loading, and
// steps is the whole expected queue in order, so an extra or missing step fails too.
struct LoaderCase {
  const char* name;
  UnityScene scene;
  bool track;
  bool car;
  int32_t loadMode;
  std::vector<std::string> steps;
};

// GoogleTest picks this up to print a parameter, so a failing row shows its name rather than the
// raw bytes of the struct.
void PrintTo(const LoaderCase& c, std::ostream* out) { *out << c.name; }

class RaceDebugManagerTest : public setups::SetupsTest {
 protected:
  // The loader lives as long as the process; a case that set another load mode leaves it set.
  RaceDebugManagerTest() { RaceDebugManager::SharedInstance().loadMode = -1; }
  // Fills a new chain and hands it back without starting it; a caller that wants a step to run has
  // to start it itself.
  std::shared_ptr<EmptyParentProcess> Load(UnityScene scene) {
    auto chain = std::make_shared<EmptyParentProcess>();
    RaceDebugManager::SharedInstance().LoadRaceScene(*chain, scene);
    return chain;
  }
};

class RaceDebugManagerTableTest : public RaceDebugManagerTest,
                                  public testing::WithParamInterface<LoaderCase> {};

TEST_P(RaceDebugManagerTableTest, StepsOfTheRaceScene) {
  const LoaderCase& c = GetParam();
  // Both branches must leave the tutorial behind: while it is active the loader queues the
  // tutorial's chain, and none of the rows below would match.
  if (c.car) {
    GivePlayerACar();
  } else {
    UserDataManager::SharedInstance().User()->TutorialVersion = 1;  // past the tutorial
  }
  // With no track set, the two track steps drop out and the black screen operator follows the
  // scene load directly.
  if (!c.track) manager.trackLosAngeles = nullptr;
  RaceDebugManager::SharedInstance().loadMode = c.loadMode;
  EXPECT_EQ(Steps(Load(c.scene)), c.steps);
  // Checks both directions: the message has to appear when the car is missing and must stay away
  // when there is one.
  EXPECT_EQ(Logged("the player has no current car"), !c.car);
}

// In load mode 0 the car is queued for slots 0 and 1 in the race-ready form and then for slot 2 in
// the plain form. The last row keeps mode 0 but has no car, so all three car steps are left out
// while the other seven stay.
INSTANTIATE_TEST_SUITE_P(
    Table, RaceDebugManagerTableTest,
    testing::Values(
        LoaderCase{"WithATrack", 30, true, true, -1,
                   {kScene, "UnityLoadRaceTrackProcess(track)", "UnityLoadRaceTrackObjectsProcess",
                    kBlack, kSlot2, kReset, kLast, kDismiss}},
        LoaderCase{"WithoutATrack", 30, false, true, -1, {kScene, kBlack, kSlot2, kReset, kLast, kDismiss}},
        LoaderCase{"SceneThreeIsSceneThirty", 3, false, true, -1,
                   {kScene, kBlack, kSlot2, kReset, kLast, kDismiss}},
        LoaderCase{"LoadModeZeroLoadsTheCarThreeTimes", 30, false, true, 0,
                   {kScene, kBlack, RaceReady(0), RaceReady(1), kSlot2, kReset, kLast, kDismiss}},
        LoaderCase{"NoCurrentCarLeavesTheCarStepsOut", 3, true, false, 0,
                   {kScene, "UnityLoadRaceTrackProcess(track)", "UnityLoadRaceTrackObjectsProcess",
                    kBlack, kReset, kLast, kDismiss}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceDebugManagerTest, WhileTheTutorialIsActiveTheChainIsExactlyTheTutorials) {
  // A new player: no cars, no tutorial done.
  auto user = UserDataManager::SharedInstance().User();
  // Version 0, checkpoint 0 and an empty garage together make a new player. The assertion after
  // them stops the test if that no longer counts as an active tutorial.
  user->TutorialVersion = 0;
  user->TutorialCheckpoint = 0;
  user->Cars.clear();
  ASSERT_TRUE(TutorialManager::SharedInstance().isTutorialActive());
  // The expected chain comes from the tutorial manager itself, so this test does not need changing
  // when the tutorial's own steps do.
  auto expected = std::make_shared<EmptyParentProcess>();
  TutorialManager::SharedInstance().LoadTutorialScene(*expected);
  const std::vector<std::string> steps = Steps(Load(30));
  EXPECT_EQ(steps, Steps(expected));
  // Two empty lists would compare equal above, so the chain is also required to hold something.
  EXPECT_FALSE(steps.empty());
  EXPECT_EQ(std::find(steps.begin(), steps.end(), kSlot2), steps.end());
  EXPECT_EQ(std::find(steps.begin(), steps.end(), kReset), steps.end());
}

TEST_F(RaceDebugManagerTest, TheEngineBridgeBuildsBothRaceScenesFromTheLoader) {
  GivePlayerACar();
  manager.trackLosAngeles = nullptr;
  RaceDebugManager::InstallRaceSceneSteps();
  // Both scene ids go through the bridge's LoadSceneChain rather than the loader, so a scene that
  // lost its installed steps fails here under its own trace.
  for (UnityScene scene : {UnityScenes::kDebugRace, UnityScenes::kRace}) {
    SCOPED_TRACE(scene);
    const auto chain = manager.LoadSceneChain(scene);
    EXPECT_EQ(Steps(chain), (std::vector<std::string>{kScene, kBlack, kSlot2, kReset, kLast, kDismiss}));
  }
}

// Gives the lobby a manager the test can inspect. The lobby owns it through the shared pointer and
// hands out a raw one, which is good only while the lobby lives.
class ManagerLobby : public RaceChallengeLobby {
 public:
  std::shared_ptr<RaceLobbyManager> manager = std::make_shared<RaceLobbyManager>();
  RaceLobbyManager* LobbyManager() override { return manager.get(); }
};

TEST_F(RaceDebugManagerTest, TheLastStepTellsTheOpenLobbyItsSceneIsLoaded) {
  GivePlayerACar();
  // Runs the loader's block step alone and tells whether it completed. The step sits second from
  // the end, before the overlay dismissal, hence size minus 2. Moving it into a chain of its own
  // keeps the scene and car loads from running.
  auto run = [&] {
    auto chain = Load(30);
    const auto& steps = chain->Manager().queuedProcesses();
    auto last = steps[steps.size() - 2];
    EXPECT_EQ(Text(*last), kLast);
    auto only = std::make_shared<EmptyParentProcess>();
    only->AddChildProcess(last);
    bool completed = false;
    // The observer is added before Start, so a completion during Start is not missed. It writes to
    // a local by reference, which stays valid because the frames run before the lambda returns.
    last->ProcessProgressable().EventComplete().AddObserver(
        &completed, [&completed](ProgressableEvent&) { completed = true; });
    only->Start();
    engine.RunFrames(2);
    return completed;
  };
  // No lobby: the step completes and nothing else happens.
  RaceChallengeManager::SharedInstance().SetRaceLobbyView(nullptr);
  EXPECT_TRUE(run());
  ManagerLobby lobby;
  RaceChallengeManager::SharedInstance().SetRaceLobbyView(&lobby);
  EXPECT_TRUE(run());
  EXPECT_TRUE(lobby.manager->UnitySceneIsLoaded);
  lobby.manager->CleanUp();
  // The challenge manager is shared and outlives this test, while the lobby is a local, so it is
  // taken out again before it goes out of scope.
  RaceChallengeManager::SharedInstance().SetRaceLobbyView(nullptr);
}

}  // namespace
