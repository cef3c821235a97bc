// A race scene staged from reset to results on the virtual clock: the packed sample cars under a
// scene director, a track's objects, and a computer race of the race loop driven by a scripted
// player through the race-director service. The reset blacks out and places the cars, the
// racing direction's side camera follows the cars down the track, the finish cut installs the
// finish-line cinematic, whose end (FinishLineCameraCompleteNotification) is where the race
// manager shows its results: the winner's lane and the results direction, which takes the side
// rig away.
#include <memory>
#include <optional>

#include "car/sprite/car_sprite.h"
#include "race/computer_playable_race.h"
#include "race/race_notifications.h"
#include "scene/camera/race_side_fulcrum_operator.h"
#include "scene/direction/race_scene_directions.h"
#include "scene/direction/scene_director.h"
#include "scene/direction/scene_race_director.h"
#include "tests/scene/cinematic_fixture.h"
#include "tests/scene/race_track_fixture.h"
#include "tests/support/race_player_script.h"
#include "tests/support/race_test_car.h"

namespace cinetest {
namespace {

class RaceSceneEndToEndTest : public CinematicScene {
 public:
  RaceSceneEndToEndTest() {
    director = SceneDirector::AddTo(*GameObject::Create("SceneDirector"), camera, cars[0], cars[1],
                                    cars[2]);
    engine.RunFrame();
  }
  std::string Direction() const {
    return director->currentDirection ? director->currentDirection->ClassName() : "";
  }
  tracktest::TrackObjects objects;
  SceneDirector* director = nullptr;
  SlotInstallation<RaceSceneDirector> installed = InstallSceneRaceDirector();
};

TEST_F(RaceSceneEndToEndTest, AComputerRaceIsStagedFromResetToResults) {
  RaceSceneDirector& scene = ServiceSlot<RaceSceneDirector>::Get();
  director->SetSceneDirection(std::make_shared<ResetRaceSceneDirection>());
  engine.RunFrame();
  EXPECT_EQ(Direction(), "ResetRaceSceneDirection");
  EXPECT_FLOAT_EQ(Black(), 1.0f);

  int completions = 0;
  auto race = std::make_shared<ComputerPlayableRace>(race_test::StreetCarData(), 0.0, 0.0,
                                                     race_test::StreetCarData(), 11.0, 0.5, nullptr,
                                                     [&] { ++completions; });
  race_test::ScriptedPlayer player(*race, nullptr, race_test::PlayerScript{});
  // The race manager's kick-off.
  scene.SetPlayerRacingSceneDirection();
  race->StartRaceEngine();
  race->StartRaceCountdown();
  engine.RunFrame();
  EXPECT_EQ(Direction(), "PlayerRacingRaceSceneDirection");
  EXPECT_NE(GameObject::Find("RaceCameraHolder"), nullptr);

  // The race manager shows its results when the finish cinematic has ended.
  std::optional<int64_t> completeFrame;
  struct CompleteWatch : NotificationObserver {
    std::function<void()> on;
    void Heard() { on(); }
  } watch;
  watch.on = [&] {
    completeFrame = Time::frameCount();
    scene.SetWinningCar(race->PlayerCarModel()->ElapsedTime <= race->OpponentCarModel()->ElapsedTime
                            ? RaceSceneDirector::Lane::Car1
                            : RaceSceneDirector::Lane::Car0);
    scene.SetResultsSceneDirection(false);
  };
  NSNotificationCenter::DefaultCenter().AddObserver<&CompleteWatch::Heard>(
      &watch, FinishLineCameraCompleteNotification);

  std::optional<double> finishInstalledAt;
  float furthest = 0.0f;
  for (int frame = 0; frame < 64 * 60 && !completeFrame; ++frame) {
    player.OnFrame();
    engine.RunFrame();
    if (Direction() == "PlayerRacingRaceSceneDirection") {
      furthest = std::max(furthest, cars[1]->transform()->position().z);
    }
    if (!finishInstalledAt && Direction() == "PlayerFinishLineRaceSceneDirection") {
      finishInstalledAt = Time::time();
    }
  }
  ASSERT_TRUE(completeFrame);
  ASSERT_TRUE(finishInstalledAt);
  EXPECT_GT(furthest, 600.0f);  // the side camera's race ran the cars down the track
  // The cinematic's own end (its first shot, then the after-finish shot), well before the race
  // loop's 10 s fallback after the cut.
  const Heard* shotEnd = log.First(CamOperatorSequenceCompleteNotification);
  const Heard* end = log.First(FinishLineCameraCompleteNotification);
  ASSERT_NE(shotEnd, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_GE(end->time, shotEnd->time);
  EXPECT_GE(shotEnd->time, *finishInstalledAt);
  EXPECT_LT(end->time - *finishInstalledAt, 10.0);
  engine.RunFrame();
  EXPECT_EQ(Direction(), "ResultsRaceSceneDirection");
  for (const char* name : {"RaceCameraHolder", "RaceCameraShake", "RaceCameraProximity"}) {
    EXPECT_EQ(GameObject::Find(name), nullptr) << name;
  }
  EXPECT_EQ(camera->transform()->parent(), nullptr);
  EXPECT_TRUE(cars[0]->isWinner != cars[1]->isWinner);
  NSNotificationCenter::DefaultCenter().RemoveObserver(&watch);
}

}  // namespace
}  // namespace cinetest
