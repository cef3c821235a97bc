// A computer race of the race loop in the client's race scene: through the race-director service
// the composition root installs, the race moves both scene cars (their distances follow the race
// cars' every frame) and spins the player's wheels at a wheelspin launch; the winning lane reaches
// the cars' winner flags; pausing writes the camera switch only while the scene has a director.
#include <gtest/gtest.h>

#include "app/unity/unity_scenes.h"
#include "app/unity/unity_texts.h"
#include "car/sprite/car_sprite.h"
#include "race/computer_playable_race.h"
#include "scene/camera/camera_settings.h"
#include "scene/direction/scene_director.h"
#include "scene/direction/scene_race_director.h"
#include "tests/race/race_loop_fixture.h"
#include "tests/support/race_player_script.h"

namespace {

using race_loop_test::RaceWorld;

class SceneRaceHooksTest : public ::testing::Test, public RaceWorld {
 public:
  SceneRaceHooksTest() {
    RegisterUnityScenes(engine);
    engine.LoadScene("race");
    engine.RunFrame();
    engine.RunFrame();
    for (int slot = 0; slot < 3; ++slot) {
      GameObject* object = GameObject::Find(std::string(UnityTexts::CarSpriteObjectNames[slot]));
      cars[slot] = object ? object->GetComponent<CarSprite>() : nullptr;
      // A burnout effect to switch on, as a loaded car has.
      if (cars[slot]) cars[slot]->spinEffect = GameObject::Create("Spin")->handle();
    }
  }
  CarSprite* cars[3] = {};
  // Over the world's recording scene, for the life of the test.
  SlotInstallation<RaceSceneDirector> sceneDirector = InstallSceneRaceDirector();
};

TEST_F(SceneRaceHooksTest, AComputerRaceMovesBothSceneCarsAndSpinsThePlayersWheels) {
  ASSERT_NE(SceneDirector::Instance(), nullptr);
  ASSERT_NE(cars[0], nullptr);
  ASSERT_NE(cars[1], nullptr);
  auto [race, hud] = MakeRaceWithHud<ComputerPlayableRace>();
  race_test::PlayerScript script;  // full gas on the brake: a launch at the limiter spins
  script.launchDelay = 0.2;
  script.shiftRpm = 1e9;  // stays in first
  race_test::ScriptedPlayer player(*race, hud, script);
  bool playerSpun = false;
  int framesChecked = 0;
  onFrame = [&] {
    player.OnFrame();
    playerSpun = playerSpun || cars[1]->wheelSpinning;
    if (race->CurrentState() != RaceState::Racing) return;
    const float opponent = static_cast<float>(race->OpponentCarModel()->State.Distance);
    const float own = static_cast<float>(race->PlayerCarModel()->State.Distance);
    EXPECT_NEAR(cars[0]->distanceInFeet(), opponent, 1e-2f);
    EXPECT_NEAR(cars[1]->distanceInFeet(), own, 1e-2f);
    ++framesChecked;
  };
  ASSERT_TRUE(RunToGreen(*race));
  RunSeconds(4.0);
  EXPECT_GT(framesChecked, 100);
  EXPECT_TRUE(race->PlayerCarSlipped());
  EXPECT_TRUE(playerSpun);
  EXPECT_GT(cars[0]->distanceInFeet(), 10.0f);
  EXPECT_GT(cars[1]->distanceInFeet(), 10.0f);
  // The gap the race asks for is the scene cars' gap.
  EXPECT_NEAR(ServiceSlot<RaceSceneDirector>::Get().GetDistanceBetweenCars(),
              std::fabs(cars[0]->distanceInFeet() - cars[1]->distanceInFeet()), 1e-2f);
  EXPECT_FALSE(cars[2]->wheelSpinning);
}

TEST_F(SceneRaceHooksTest, WinnerAndPauseReachTheSceneOnlyWhileItHasADirector) {
  RaceSceneDirector& scene = ServiceSlot<RaceSceneDirector>::Get();
  scene.SetWinningCar(RaceSceneDirector::Lane::Car1);
  EXPECT_TRUE(cars[1]->isWinner);
  EXPECT_FALSE(cars[0]->isWinner);
  scene.SetWinningCar(RaceSceneDirector::Lane::Car2);  // no racing car: flags unchanged
  EXPECT_TRUE(cars[1]->isWinner);
  scene.SetCameraIsPaused(true);
  EXPECT_TRUE(CameraSettings::cameraIsPaused);
  engine.RegisterScene("empty", [](Engine&) {});
  engine.LoadScene("empty");
  engine.RunFrame();
  ASSERT_EQ(SceneDirector::Instance(), nullptr);
  scene.SetCameraIsPaused(false);  // no director: nothing written
  EXPECT_TRUE(CameraSettings::cameraIsPaused);
  scene.UpdateCarPositions(1.0f, 2.0f);
  EXPECT_GT(scene.GetDistanceBetweenCars(), 1e30f);  // never close between scenes
}

}  // namespace
