// The scene-load step through the engine's scenes, with and without a cube map; the fade and
// director steps against a scene director (and without one): at once without a
// notification name, on the notification with one, never after an abort; operators and
// directions made by class name, an unregistered name logged.
#include "app/unity/steps/inert_scene_processes.h"
#include "app/unity/steps/unity_cam_effect_fade_to_black_process.h"
#include "app/unity/steps/unity_load_scene_process.h"
#include "app/unity/steps/unity_set_cam_operator_process.h"
#include "app/unity/steps/unity_set_scene_director_process.h"
#include "app/unity/steps/unity_set_winning_car_position_process.h"
#include "app/unity/unity_scenes.h"
#include "car/sprite/car_sprite.h"
#include "scene/camera/abstract_cam_operator.h"
#include "scene/camera/black_screen_cam_operator.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/fade_to_black.h"
#include "scene/direction/empty_scene_direction.h"
#include "scene/direction/scene_director.h"
#include "scene/direction/setable_cam_operator_scene_direction.h"
#include "scene/scene_class_registry.h"
#include "tests/app/scene_steps_fixture.h"

namespace scenesteps {
namespace {

// Runs the camera, director and scene-load steps through engine frames and compares what they
// changed with how often they completed. DirectorTest adds a scene director, its camera and two
// cars to the shared world; a step goes in through Run, RunFrames or RunUntil moves time on, and a
// kGo post plays the notification a named step waits for. Results are read from the director's
// current direction and the cars' winner flags. The tests built directly on SceneStepsTest have no
// director, which is the case they need.
constexpr const char* kGo = "SceneStepsGoNotification";

struct ArrangementForTest : AbstractSceneDirection {
  // The registry lookup and ClassName() both have to give the spelling "ArrangementForTest", so
  // renaming the struct means changing the literals in the tests too.
  SCENE_DIRECTION_CLASS(ArrangementForTest)
  void Abort() override {}
  void Update() override {}
};

class DirectorTest : public SceneStepsTest {
 public:
  DirectorTest() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<CameraEffects>();
    // The loop variable is a reference to the pointer, so each new car lands in the cars array,
    // which the director call below reads.
    for (CarSprite*& car : cars) car = GameObject::Create("Car")->AddComponent<CarSprite>();
    director = SceneDirector::AddTo(*GameObject::Create("SceneDirector"), camera, cars[0], cars[1],
                                    nullptr);
    // The registry is shared and gtest builds a new fixture for each test, so tests run in one
    // process register this class repeatedly.
    SceneClassRegistry::SharedInstance().RegisterSceneDirection<ArrangementForTest>();
  }
  void Post() { NSNotificationCenter::DefaultCenter().PostNotification(kGo); }
  // The installed direction's class, and the operator a setable one runs.
  std::string DirectionName() const {
    // An empty string means that no direction is installed, which keeps comparisons free of null
    // checks.
    return director->currentDirection ? director->currentDirection->ClassName() : "";
  }
  // Gives an empty string when the direction is missing or of another kind, when it has no camera
  // manager, or when the manager runs no operator. The cast of a null pointer gives null, so the
  // first case needs no test of its own.
  std::string OperatorName() const {
    auto* setable =
        dynamic_cast<SetableCamOperatorSceneDirection*>(director->currentDirection.get());
    if (!setable || !setable->cameraManager || !setable->cameraManager->currentOperator) return "";
    return setable->cameraManager->currentOperator->ClassName();
  }
  SceneDirector* director = nullptr;
  CarSprite* cars[2] = {};
};

TEST_F(DirectorTest, DirectorStepsActAtOnceWithoutANameAndOnTheNotificationWithOne) {
  struct Case {
    const char* name;
    // A factory rather than a step, because each case runs twice, without and with a name, and
    // needs a fresh step each time.
    std::function<std::shared_ptr<AbstractProcess>(std::string)> make;
    std::function<bool(const DirectorTest&)> acted;
  };
  // The winning-car case passes index 1, so cars[1] must be marked and cars[0] must not.
  const Case cases[] = {
      {"operator by name",
       [](std::string n) {
         return std::make_shared<UnitySetCamOperatorProcess>("BlackScreenCamOperator", n);
       },
       [](const DirectorTest& t) { return t.OperatorName() == "BlackScreenCamOperator"; }},
      {"operator given",
       [](std::string n) {
         return std::make_shared<UnitySetCamOperatorProcess>(
             std::shared_ptr<AbstractCamOperator>(std::make_shared<BlackScreenCamOperator>()), n);
       },
       [](const DirectorTest& t) { return t.OperatorName() == "BlackScreenCamOperator"; }},
      {"direction by name",
       [](std::string n) {
         return std::make_shared<UnitySetSceneDirectorProcess>("ArrangementForTest", n);
       },
       [](const DirectorTest& t) { return t.DirectionName() == "ArrangementForTest"; }},
      {"winning car",
       [](std::string n) { return std::make_shared<UnitySetWinningCarPositionProcess>(1, n); },
       [](const DirectorTest& t) { return t.cars[1]->isWinner && !t.cars[0]->isWinner; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string name : {"", kGo}) {
      SCOPED_TRACE(name);
      // Both results are reset before each run, or an earlier one could pass for the next: the
      // first two cases both end with BlackScreenCamOperator.
      director->SetSceneDirectionImmediate(std::make_shared<EmptySceneDirection>());
      cars[0]->isWinner = cars[1]->isWinner = false;
      const auto ending = Run(c.make(name));
      RunFrames(2);
      // Two frames have started the step by now, so an unchanged director shows that it is
      // waiting, not that it has yet to run.
      if (!name.empty()) {
        EXPECT_FALSE(c.acted(*this));
        EXPECT_FALSE(ending->Ended());
        Post();  // acts and completes inside the post
        RunFrames(1);
      }
      // Shared by both paths: the unnamed step had two frames to act, the named one its post and
      // one frame.
      EXPECT_TRUE(c.acted(*this));
      EXPECT_EQ(ending->completions, 1);
    }
  }
}

TEST_F(DirectorTest, HandedOverOperatorTakesEffectOnTheDirectorsNextFrame) {
  RunFrames(1);
  // Calls the director directly, without a step, to pin down the one-frame delay that the step
  // tests allow for with their extra frames.
  director->SetCamOperator(std::make_shared<BlackScreenCamOperator>());
  EXPECT_EQ(OperatorName(), "");
  engine.RunFrame();
  EXPECT_EQ(OperatorName(), "BlackScreenCamOperator");
}

TEST_F(DirectorTest, AbortedDirectorStepNeverMakesItsCall) {
  RunFrames(1);
  const auto ending =
      Run(std::make_shared<UnitySetSceneDirectorProcess>("ArrangementForTest", kGo));
  RunFrames(2);
  // The abort comes after the step has begun to wait and before the post, so a step still
  // listening would install ArrangementForTest.
  chain->ClearAllChildProcessesAndAbortRunningOnes();
  Post();
  // Installing a direction can take a frame, so these frames give a wrongly made call time to
  // show.
  RunFrames(2);
  EXPECT_EQ(DirectionName(), "EmptySceneDirection");
  EXPECT_EQ(ending->completions, 0);
}

TEST_F(DirectorTest, UnregisteredClassNamesAreLoggedAndTheStepsComplete) {
  RunFrames(1);
  // The notification name is left out, so the step should finish without a post even though its
  // class cannot be made.
  const auto op = Run(std::make_shared<UnitySetCamOperatorProcess>("NoSuchCamOperator"));
  RunFrames(2);
  const auto direction =
      Run(std::make_shared<UnitySetSceneDirectorProcess>("NoSuchSceneDirection"));
  RunFrames(2);
  EXPECT_EQ(op->completions, 1);
  EXPECT_EQ(direction->completions, 1);
  // A failed lookup must leave the installed direction in place rather than clear it.
  EXPECT_EQ(DirectionName(), "EmptySceneDirection");
  EXPECT_TRUE(
      Logged("UnitySetCamOperatorProcess: no camera operator; nothing done (NoSuchCamOperator)"));
  EXPECT_TRUE(Logged(
      "UnitySetSceneDirectorProcess: no scene direction; nothing done (NoSuchSceneDirection)"));
}

TEST_F(DirectorTest, TheBridgesRaceDirectionsAreMadeByNameAndInstalled) {
  RunFrames(1);
  // The fixture registers only ArrangementForTest, so these names must already be known to the
  // registry.
  for (const char* name : {"ResetRaceSceneDirection", "MPIdleNoReplaySceneDirection",
                           "DriversChallengeCarPreviewSceneDirection"}) {
    SCOPED_TRACE(name);
    const auto ending = Run(std::make_shared<UnitySetSceneDirectorProcess>(name));
    RunFrames(3);
    EXPECT_EQ(ending->completions, 1);
    EXPECT_EQ(DirectionName(), name);
  }
  // Logged looks for a substring, so this one check after the loop covers all three names.
  EXPECT_FALSE(Logged("no scene direction"));
}

TEST_F(DirectorTest, FadeStartsAtOnceAndWithANameCompletesOnItsNotification) {
  struct FadeEnds : NotificationObserver {
    int count = 0;
    void On() { ++count; }
  } fadeEnds;
  NSNotificationCenter::DefaultCenter().AddObserver<&FadeEnds::On>(&fadeEnds,
                                                                   CameraFadeCompleteNotification);
  // No name: the fade is started and the step completes at once.
  const auto plain = Run(std::make_shared<UnityCamEffectFadeToBlackProcess>(0.0));
  RunFrames(1);
  EXPECT_EQ(plain->completions, 1);
  // Named: the 1.5 s fade runs on; the step ends with the fade's own end.
  const auto named = Run(std::make_shared<UnityCamEffectFadeToBlackProcess>(
      1.5, std::string(CameraFadeCompleteNotification)));
  RunFrames(1);
  // The zero-length fade may already have posted its own end, so the count is taken here and only
  // a rise after it proves that the second fade finished.
  const int before = fadeEnds.count;
  EXPECT_FALSE(named->Ended());
  // At 0.1 s a frame, a 1.5 s fade takes about 15 frames, so the step cannot have ended after the
  // single frame above.
  ASSERT_TRUE(RunUntil([&] { return named->Ended(); }));
  EXPECT_EQ(named->completions, 1);
  EXPECT_GT(fadeEnds.count, before);
}

TEST_F(SceneStepsTest, FadeAndDirectorStepsWithoutADirectorLogAndComplete) {
  const std::vector<std::shared_ptr<AbstractProcess>> steps = {
      std::make_shared<UnityCamEffectFadeToBlackProcess>(1.5, "CameraFadeCompleteNotification"),
      std::make_shared<UnitySetCamOperatorProcess>("BlackScreenCamOperator"),
      std::make_shared<UnitySetSceneDirectorProcess>("ResetRaceSceneDirection"),
      std::make_shared<UnitySetWinningCarPositionProcess>(0),
  };
  for (const auto& step : steps) {
    const auto ending = Run(step);
    RunFrames(2);
    EXPECT_EQ(ending->completions, 1);
  }
  int logged = 0;
  // Each comparison adds 0 or 1. Matching the end of the text leaves the step's own prefix open,
  // so four steps should give a total of 4.
  for (const std::string& error : log.Errors())
    logged += error.ends_with(": no scene director; nothing done");
  EXPECT_EQ(logged, 4);
}

TEST_F(SceneStepsTest, NamedDirectorStepWithoutADirectorStillWaitsForItsNotification) {
  const auto ending =
      Run(std::make_shared<UnitySetCamOperatorProcess>("BlackScreenCamOperator", kGo));
  RunFrames(2);
  EXPECT_FALSE(ending->Ended());
  // Posted directly because the Post helper belongs to DirectorTest. No frame follows, so the step
  // has to complete inside the post.
  NSNotificationCenter::DefaultCenter().PostNotification(kGo);
  EXPECT_EQ(ending->completions, 1);
  EXPECT_TRUE(Logged("UnitySetCamOperatorProcess: no scene director"));
}

TEST_F(SceneStepsTest, SceneLoadAsksForAFiledCubeMapButCompletesOnTheSceneAlone) {
  // The scenes must be registered before a step asks for one by index; here 7 gives "showroom" and
  // 2 gives "garage".
  RegisterUnityScenes(engine);
  // The showroom has no cube map filed: only the scene changes.
  const auto showroom = Run(std::make_shared<UnityLoadSceneProcess>(7));
  ASSERT_TRUE(RunUntil([&] { return showroom->Ended(); }));
  EXPECT_EQ(showroom->completions, 1);
  EXPECT_EQ(engine.currentScene(), "showroom");
  EXPECT_EQ(AssetManager::get_CachedCubeMapType(), "");
  // The garage's cube map is asked for (never served, so it never arrives).
  MiniDataTypes::MiniUnityAsset row;
  row.set_filename("garage_cubemap");
  row.set_type("garage_cubemap");
  // The cube map is filed under the scene's name, and that entry is what sets this load apart from
  // the showroom's.
  UnityCommManager::SharedInstance().assetCubeMaps["garage"] = std::make_shared<UnityAsset>(row);
  const auto garage = Run(std::make_shared<UnityLoadSceneProcess>(2));
  ASSERT_TRUE(RunUntil([&] { return garage->Ended(); }));
  EXPECT_EQ(garage->completions, 1);
  EXPECT_EQ(engine.currentScene(), "garage");
  // The type is recorded when the cube map is asked for, so it is set although the file never
  // arrives.
  EXPECT_EQ(AssetManager::get_CachedCubeMapType(), "garage_cubemap");
}

TEST_F(SceneStepsTest, EffectlessAndInertStepsCompleteAtOnce) {
  const std::vector<std::shared_ptr<AbstractProcess>> steps = {
      std::make_shared<UnityCamEffectNoneProcess>(),
      std::make_shared<DeleteNSManagedObjectProcess>(std::any(1), std::any()),
      std::make_shared<UnityResetSceneProcess>(2),
  };
  for (const auto& step : steps) {
    const auto ending = Run(step);
    // Run only starts the chain; the step itself begins from a timer, so one frame is needed
    // before the count can be 1.
    RunFrames(1);
    EXPECT_EQ(ending->completions, 1);
  }
}

}  // namespace
}  // namespace scenesteps
