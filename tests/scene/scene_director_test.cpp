// The scene director frame by frame: requests switch one frame later in request order, before the
// late update that first updates the new direction; operators run in fresh setable directions;
// the race's hooks reach the two racing cars; a destroyed director installs nothing and leaves
// no Instance; a new director clears the camera-paused switch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "car/sprite/car_sprite.h"
#include "engine/engine.h"
#include "scene/camera/abstract_cam_operator.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/camera_settings.h"
#include "scene/direction/empty_scene_direction.h"
#include "scene/direction/scene_director.h"
#include "scene/direction/setable_cam_operator_scene_direction.h"
#include "scene/scene_class_registry.h"
#include "tests/support/log_capture.h"

namespace {

using Journal = std::vector<std::string>;

// Stamps a journal line with the current frame, for example "f3 " in frame 3, so a test can check
// in which frame a call came as well as its order. The trailing space is where a test cuts the
// stamp off again.
std::string Frame() {
  return "f" + std::to_string(Time::frameCount()) + " ";
}

// Writes its calls to a journal that it holds by reference, so the journal has to outlive it. Init
// runs the base first, which stores the camera and car slots that a test reads back; Abort and
// Update just write.
struct RecordingDirection : AbstractSceneDirection {
  SCENE_DIRECTION_CLASS(RecordingDirection)
  RecordingDirection(std::string name_, Journal& journal_)
      : name(std::move(name_)), journal(journal_) {}
  void Init(Camera* c, CarSprite* a, CarSprite* b, CarSprite* d) override {
    AbstractSceneDirection::Init(c, a, b, d);
    journal.push_back(Frame() + name + ".Init");
  }
  void Abort() override { journal.push_back(Frame() + name + ".Abort"); }
  void Update() override { journal.push_back(Frame() + name + ".Update"); }
  std::string name;
  Journal& journal;
};

// The same recording for an operator. Abort and Cleanup write separate lines, so their order can
// be checked too.
struct RecordingOperator : AbstractCamOperator {
  CAM_OPERATOR_CLASS(RecordingOperator)
  RecordingOperator(std::string name_, Journal& journal_)
      : name(std::move(name_)), journal(journal_) {}
  void Init(Camera* c, CarSprite* a, CarSprite* b, CarSprite* d) override {
    AbstractCamOperator::Init(c, a, b, d);
    journal.push_back(Frame() + name + ".Init");
  }
  void Cleanup() override { journal.push_back(Frame() + name + ".Cleanup"); }
  void Abort() override { journal.push_back(Frame() + name + ".Abort"); }
  void UpdateCamera() override { journal.push_back(Frame() + name + ".UpdateCamera"); }
  std::string name;
  Journal& journal;
};

// Writes its Update and LateUpdate; made after the director, so its late update runs after the
// director's.
struct FrameWitness : Component {
  // AddComponent passes no arguments, so the test sets this afterwards. It must do so before the
  // next frame, because Update uses it without a check.
  Journal* journal = nullptr;
  void Update() override { journal->push_back(Frame() + "witness.Update"); }
  void LateUpdate() override { journal->push_back(Frame() + "witness.LateUpdate"); }
};

// Reports its own name instead of the one its base gives, so the registry test can tell which
// class was made.
struct PlainDirection : EmptySceneDirection {
  static constexpr std::string_view kClassName = "PlainDirection";
  std::string ClassName() const override { return std::string(kClassName); }
};

// Provides a camera with effects and three cars. The director is left to each test, because the
// frame in which it is made decides what its first requests compete with.
class SceneDirectorTest : public ::testing::Test {
 public:
  SceneDirectorTest() {
    cameraObject = GameObject::Create("Main Camera");
    camera = cameraObject->AddComponent<Camera>();
    effects = cameraObject->AddComponent<CameraEffects>();
    for (int i = 0; i < 3; ++i) {
      cars[i] = GameObject::Create("Car" + std::to_string(i))->AddComponent<CarSprite>();
      cars[i]->carContainer = cars[i]->transform();
    }
  }
  // The director sits on an object of its own, so destroying it leaves the camera and cars for the
  // next case. Passing false leaves the second racing slot null, while the third car is still
  // given.
  SceneDirector* MakeDirector(bool withCar1 = true) {
    directorObject = GameObject::Create("SceneDirector");
    return SceneDirector::AddTo(*directorObject, camera, cars[0], withCar1 ? cars[1] : nullptr,
                                cars[2]);
  }
  std::shared_ptr<RecordingDirection> Direction(const std::string& name) {
    return std::make_shared<RecordingDirection>(name, journal);
  }
  std::shared_ptr<RecordingOperator> Operator(const std::string& name) {
    return std::make_shared<RecordingOperator>(name, journal);
  }

  // Before the engine: directions still write while the engine takes the scene down.
  Journal journal;
  Engine engine;
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  CameraEffects* effects = nullptr;
  CarSprite* cars[3] = {};
  GameObject* directorObject = nullptr;
};

// Each case makes its requests in one go, runs one frame and compares the calls written in it with
// the expected list.
TEST_F(SceneDirectorTest, RequestsSwitchOnTheNextFrameInRequestOrder) {
  struct Case {
    const char* name;
    // Makes the requests of one frame (after the director's first frame unless inAwakeFrame).
    std::function<void(SceneDirectorTest&, SceneDirector&)> request;
    // True makes the request before the director has seen a frame, while the empty direction from
    // its Awake is still waiting.
    bool inAwakeFrame;
    Journal expected;
    std::string installed;
  };
  const Case cases[] = {
      {"two directions in one frame: the first initialised and aborted, the second stays",
       [](SceneDirectorTest& t, SceneDirector& d) {
         // The second request does not cancel the first. Both switches run in turn, so a is
         // initialised and then aborted, and it gets no Update because the updates come after both
         // switches.
         d.SetSceneDirection(t.Direction("a"));
         d.SetSceneDirection(t.Direction("b"));
       },
       false,
       {"a.Init", "a.Abort", "b.Init", "b.Update"},
       "RecordingDirection"},
      {"a direction then an operator: the setable direction wins",
       [](SceneDirectorTest& t, SceneDirector& d) {
         // The operator arrives inside a setable direction queued behind a. Installing that
         // direction calls the operator's Init, and its first update calls UpdateCamera.
         d.SetSceneDirection(t.Direction("a"));
         d.SetCamOperator(t.Operator("op"));
       },
       false,
       {"a.Init", "a.Abort", "op.Init", "op.UpdateCamera"},
       "SetableCamOperatorSceneDirection"},
      {"a request in the Awake frame wins over the empty direction",
       [](SceneDirectorTest& t, SceneDirector& d) { d.SetSceneDirection(t.Direction("a")); },
       true,
       {"a.Init", "a.Update"},
       "RecordingDirection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    SceneDirector* director = MakeDirector();
    if (!c.inAwakeFrame) {
      engine.RunFrame();  // the empty direction of Awake
      ASSERT_NE(director->currentDirection, nullptr);
      EXPECT_EQ(director->currentDirection->ClassName(), "EmptySceneDirection");
    }
    c.request(*this, *director);
    EXPECT_TRUE(journal.empty());  // nothing before the next frame
    engine.RunFrame();
    // Everything happened in that one frame.
    const std::string f = Frame();
    // The calls without their frame stamp, since the frame number differs from case to case: "f5
    // a.Init" becomes "a.Init".
    Journal calls;
    for (const std::string& line : journal) {
      EXPECT_TRUE(line.starts_with(f)) << line;
      calls.push_back(line.substr(line.find(' ') + 1));
    }
    EXPECT_EQ(calls, c.expected);
    ASSERT_NE(director->currentDirection, nullptr);
    EXPECT_EQ(director->currentDirection->ClassName(), c.installed);
    // Ends this director before the next case makes its own. Lines written while it goes do not
    // matter, because each case starts by clearing the journal.
    GameObject::Destroy(directorObject);
    engine.RunFrame();
  }
}

TEST_F(SceneDirectorTest, OperatorsAreAbortedAndCleanedUpBeforeTheNextOneStarts) {
  SceneDirector* director = MakeDirector();
  engine.RunFrame();
  director->SetCamOperator(Operator("a"));
  engine.RunFrame();
  // The director knows its direction by the abstract type, and the cast shows that the operator
  // was wrapped in a setable one.
  auto* first = dynamic_cast<SetableCamOperatorSceneDirection*>(director->currentDirection.get());
  ASSERT_NE(first, nullptr);
  director->SetCamOperator(Operator("b"));
  engine.RunFrame();
  auto* second = dynamic_cast<SetableCamOperatorSceneDirection*>(director->currentDirection.get());
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);  // every operator gets a fresh direction
  const int64_t f = Time::frameCount();
  // The first operator started one frame before the last one run. If that last frame is 3, its two
  // opening lines carry f2 and the other four carry f3.
  const std::string a = "f" + std::to_string(f - 1) + " ";
  const std::string b = "f" + std::to_string(f) + " ";
  // The old operator is aborted, then cleaned up, before the new one is initialised, all in one
  // frame, so the two never hold the camera together.
  EXPECT_EQ(journal, (Journal{a + "a.Init", a + "a.UpdateCamera", b + "a.Abort", b + "a.Cleanup",
                              b + "b.Init", b + "b.UpdateCamera"}));
  // The operator got the director's camera and slots, in order.
  const auto& op = second->cameraManager->currentOperator;
  // The numbering shifts by one between the layers: an operator counts its cars from 1, while the
  // director and directions count from 0, so cars[0] is the operator's car1.
  EXPECT_EQ(op->camera.Get(), camera);
  EXPECT_EQ(op->car1.Get(), cars[0]);
  EXPECT_EQ(op->car2.Get(), cars[1]);
  EXPECT_EQ(op->car3.Get(), cars[2]);
}

TEST_F(SceneDirectorTest, ANewDirectionIsUpdatedAfterEveryUpdateOfItsFrameAndGetsTheSlots) {
  SceneDirector* director = MakeDirector();
  auto* witness = GameObject::Create("Witness")->AddComponent<FrameWitness>();
  witness->journal = &journal;
  // Lets the empty direction be installed and the witness write its first lines, which are cleared
  // before the request under test.
  engine.RunFrame();
  journal.clear();
  const auto direction = Direction("a");
  director->SetSceneDirection(direction);
  engine.RunFrame();
  const std::string f = Frame();
  // Init stands between the witness's two lines, so the switch happens after the updates and
  // before the late updates. The direction's first Update then comes from the director's own late
  // update, ahead of the witness's.
  EXPECT_EQ(journal, (Journal{f + "witness.Update", f + "a.Init", f + "a.Update",
                              f + "witness.LateUpdate"}));
  EXPECT_EQ(direction->camera.Get(), camera);
  EXPECT_EQ(direction->car0.Get(), cars[0]);
  EXPECT_EQ(direction->car1.Get(), cars[1]);
  EXPECT_EQ(direction->car2.Get(), cars[2]);
  EXPECT_EQ(director->GetCameraEffects(), effects);
  EXPECT_EQ(SceneDirector::Instance(), director);
}

TEST_F(SceneDirectorTest, UnloadingTheSceneAbortsTheDirectionAndClearsInstance) {
  engine.RegisterScene("first", [this](Engine&) {
    GameObject* object = GameObject::Create("SceneDirector");
    // Camera and cars are null here, as the test is about the life of the direction and not about
    // what it films.
    SceneDirector::AddTo(*object, nullptr, nullptr, nullptr, nullptr)
        ->SetSceneDirection(Direction("a"));
  });
  engine.RegisterScene("second", [](Engine&) {});
  engine.LoadScene("first");
  // Two frames, one to load the scene and one for the waiting request to be switched in.
  engine.RunFrame();
  engine.RunFrame();
  ASSERT_NE(SceneDirector::Instance(), nullptr);
  engine.LoadScene("second");
  engine.RunFrame();
  EXPECT_EQ(SceneDirector::Instance(), nullptr);
  ASSERT_FALSE(journal.empty());
  // Abort has to be the last line: an update after it would mean that the direction was still
  // driven while the scene went down.
  EXPECT_TRUE(journal.back().ends_with("a.Abort"));
  const size_t size = journal.size();
  // One more frame adds nothing, so the old direction is no longer called.
  engine.RunFrame();
  EXPECT_EQ(journal.size(), size);
}

TEST_F(SceneDirectorTest, DirectorDestroyedWhileASwitchWaitsInstallsNothing) {
  SceneDirector* director = MakeDirector();
  engine.RunFrame();
  director->SetSceneDirection(Direction("a"));
  director->SetCamOperator(Operator("op"));
  // Takes the director away at once, with both requests still waiting, where Destroy would leave
  // it in place for longer.
  GameObject::DestroyImmediate(directorObject);
  engine.RunFrame();
  engine.RunFrame();
  // Neither waiting entry was initialised, and neither was aborted, since it never became current.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(SceneDirector::Instance(), nullptr);
}

TEST_F(SceneDirectorTest, NullRequestsAreRefusedAndAbortLeavesTheDirectionCurrent) {
  SceneDirector* director = MakeDirector();
  const auto direction = Direction("a");
  // This form switches inside the call, so Init is written without a frame being run.
  director->SetSceneDirectionImmediate(direction);
  testsupport::LogCapture log;
  director->SetSceneDirection(nullptr);
  director->SetCamOperator(nullptr);
  director->SetSceneDirectionImmediate(nullptr);
  // One error for each refused null. The refusals leave the direction in place, so no Abort comes
  // from them.
  EXPECT_EQ(log.Errors().size(), 3u);
  // Aborting calls the direction's Abort but does not clear the pointer, so currentDirection is
  // still the same object afterwards.
  director->AbortExistingSceneDirection();
  EXPECT_EQ(director->currentDirection, direction);
  EXPECT_EQ(journal, (Journal{Frame() + "a.Init", Frame() + "a.Abort"}));
}

TEST_F(SceneDirectorTest, HooksReachTheRacingCarsByPosition) {
  SceneDirector* director = MakeDirector();
  struct Case {
    int32_t position;
    bool car0Wins, car1Wins;
  };
  // Flags start as car1 the winner; an unknown position changes neither.
  const Case cases[] = {{0, true, false}, {1, false, true}, {2, false, true}, {-1, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // Set back in each pass, because the flags stay on the cars. Position 0 then has to flip both,
    // while 2 and -1 have to leave them as they are.
    cars[0]->isWinner = false;
    cars[1]->isWinner = true;
    director->SetWinningCar(c.position);
    EXPECT_EQ(cars[0]->isWinner, c.car0Wins);
    EXPECT_EQ(cars[1]->isWinner, c.car1Wins);
  }
  // Positions go in as feet and the cars keep metres: 328.08399 / 3.2808399 is 100 and 324.80315 /
  // 3.2808399 is 99. The distance between the cars comes back in feet, so one metre reads as
  // 3.2808.
  director->UpdateCarPositions(328.08399f, 324.80315f);
  EXPECT_NEAR(cars[0]->distanceInMeters, 100.0f, 1e-3f);
  EXPECT_NEAR(cars[1]->distanceInMeters, 99.0f, 1e-3f);
  EXPECT_NEAR(director->GetDistanceBetweenCars(), 3.2808399f, 1e-3f);
  // The third car gets an effect as well, so its flag staying false below is not due to a missing
  // one.
  for (CarSprite* car : cars) car->spinEffect = GameObject::Create("Spin")->handle();
  director->UpdateWheelSpin(1, true);
  EXPECT_TRUE(cars[1]->wheelSpinning);
  EXPECT_FALSE(cars[0]->wheelSpinning);
  // Position 2 is the third car, which does not race, so the hook ignores it.
  director->UpdateWheelSpin(2, true);
  EXPECT_FALSE(cars[2]->wheelSpinning);
}

TEST_F(SceneDirectorTest, AnAbsentRacingCarIsSkippedQuietly) {
  SceneDirector* director = MakeDirector(false);
  testsupport::LogCapture log;
  // Calls the hooks for three frames, as a race would, so a message logged per call could not go
  // unnoticed.
  for (int frame = 0; frame < 3; ++frame) {
    director->UpdateCarPositions(10.0f, 12.0f);
    director->UpdateWheelSpin(1, true);
    director->LungeCar(1, 0.5f);
    director->OnLaunch(1, 1.0f);
    director->OnNitrous(1, 1.0f);
    director->SetWinningCar(1);
    engine.RunFrame();
  }
  // The car that is present still gets its 10 feet. With one car missing the distance is 0, not
  // the 10 feet of the other.
  EXPECT_NEAR(cars[0]->distanceInFeet(), 10.0f, 1e-3f);
  EXPECT_EQ(director->GetDistanceBetweenCars(), 0.0f);
  EXPECT_FALSE(cars[0]->isWinner);
  EXPECT_TRUE(log.Warnings().empty());
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SceneDirectorTest, ANewDirectorClearsTheCameraPausedSwitch) {
  SceneDirector* director = MakeDirector();
  // The switch is static and belongs to no single director, so destroying this one does not reset
  // it.
  director->ExterSetCameraIsPaused(true);
  EXPECT_TRUE(CameraSettings::cameraIsPaused);
  GameObject::Destroy(directorObject);
  engine.RunFrame();
  EXPECT_TRUE(CameraSettings::cameraIsPaused);  // the old scene ended paused
  // No frame is run before the check, so the switch is cleared as the director is made.
  MakeDirector();
  EXPECT_FALSE(CameraSettings::cameraIsPaused);
}

TEST_F(SceneDirectorTest, DirectionsAreMadeOnlyByTheirRegisteredNames) {
  SceneClassRegistry& registry = SceneClassRegistry::SharedInstance();
  testsupport::LogCapture log;
  // The registry is shared by the whole process, so this lookup relies on the name not having been
  // registered earlier.
  EXPECT_EQ(registry.MakeSceneDirection("PlainDirection"), nullptr);
  EXPECT_TRUE(registry.RegisterSceneDirection<PlainDirection>());
  // A name can be taken once; a second registration and one without a maker are both refused with
  // false.
  EXPECT_FALSE(registry.RegisterSceneDirection<PlainDirection>());
  EXPECT_FALSE(registry.RegisterSceneDirection("Nothing", nullptr));
  EXPECT_EQ(registry.MakeSceneDirection("plaindirection"), nullptr);  // case counts
  const auto made = registry.MakeSceneDirection("PlainDirection");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ClassName(), "PlainDirection");
  // Each call makes a new object. The first is still held by made, so the two addresses cannot
  // coincide by reuse.
  EXPECT_NE(made, registry.MakeSceneDirection("PlainDirection"));
  // The two lookups that found nothing warn, and the two refused registrations are errors.
  EXPECT_EQ(log.Warnings().size(), 2u);
  EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
