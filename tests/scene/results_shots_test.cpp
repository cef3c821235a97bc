// The track results shots with the packed sample cars: the outro set by city, the set-up alone
// without CameraEffects, the pink-slip shot driving the loser onto the trailer (loser by the
// winner flag, wheel rates, start at once or after the load, poses at 0, 6.2, 10 and 20 s, the
// wheels stopping at 20 s, the sway from 4 s), Cleanup while loading and after; and the black
// waiting shot at the finish line.
#include <memory>

#include "car/sprite/car_sprite.h"
#include "scene/camera/cinematics_race_track_results_cam_operators.h"
#include "scene/direction/race_scene_directions.h"
#include "tests/scene/cinematic_fixture.h"
#include "tests/scene/race_track_fixture.h"

namespace cinetest {
namespace {

using tracktest::TrackObjects;

class ResultsShotsTest : public CinematicScene {
 public:
  void RunSeconds(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) engine.RunFrame();
  }
  static bool Active(Transform* t) { return TrackObjects::Active(t); }
  TrackObjects objects;
  RaceTrack& track = *objects.track;
};

TEST_F(ResultsShotsTest, CitiesWithTheirOwnResultsAreaKeepTheTrackMesh) {
  struct Case {
    int32_t city;
    bool keeps;
  };
  const Case cases[] = {{0, true}, {1, false}, {2, false}, {3, true}, {4, false}, {5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.city);
    for (Transform* t : {track.trackMesh(), track.trackMeshExtra(), track.outroCamera()}) {
      t->gameObject()->SetActive(true);
    }
    track.introOutroMesh()->gameObject()->SetActive(false);
    track.introOutroMeshExtra()->gameObject()->SetActive(false);
    camera->SetEnabled(true);
    track.mainCamera()->gameObject()->GetComponent<Camera>()->SetEnabled(true);
    objects.services.city = c.city;
    Install<CinematicsRaceTrackResultsCamOperator>();
    EXPECT_EQ(Active(track.trackMesh()), c.keeps);
    EXPECT_EQ(Active(track.trackMeshExtra()), c.keeps);
    EXPECT_TRUE(Active(track.introOutroMesh()));
    EXPECT_TRUE(Active(track.introOutroMeshExtra()));
    EXPECT_FALSE(Active(track.introCamera()));
    EXPECT_TRUE(Active(track.outroCamera()));
    EXPECT_FALSE(camera->enabled());
    EXPECT_FALSE(track.mainCamera()->gameObject()->GetComponent<Camera>()->enabled());
    EXPECT_FLOAT_EQ(Black(), 1.0f);
  }
  RunSeconds(1.1);
  EXPECT_FLOAT_EQ(Black(), 0.0f);  // faded in over a second
}

TEST_F(ResultsShotsTest, ATrackWithoutExtrasOrWithoutTheIntroOutroExtraIsSetUp) {
  track.SetIntroOutroMeshExtra(nullptr);
  objects.services.city = 2;
  Install<CinematicsRaceTrackResultsCamOperator>();
  EXPECT_FALSE(Active(track.trackMesh()));
  EXPECT_FALSE(Active(track.trackMeshExtra()));
  track.SetHasExtras(false);
  track.trackMeshExtra()->gameObject()->SetActive(true);
  Install<CinematicsRaceTrackResultsCamOperator>();
  EXPECT_TRUE(Active(track.trackMeshExtra()));  // not in use: left alone
}

TEST_F(ResultsShotsTest, WithoutCameraEffectsOnlyTheSetUpRuns) {
  GameObject::DestroyImmediate(cameraObject);
  GameObject* bare = GameObject::Create("Bare Camera");
  camera = bare->AddComponent<Camera>();
  manager = std::make_unique<CameraManager>(camera, cars[0], cars[1], cars[2]);
  driver->manager = manager.get();
  cars[1]->isWinner = true;
  const auto shot = Install<CinematicsRaceTrackPinkSlipResultsCamOperator>();
  EXPECT_TRUE(Active(track.outroCamera()));
  EXPECT_FALSE(camera->enabled());
  EXPECT_EQ(shot->shotCar.Get(), nullptr);  // no car chosen
  EXPECT_FALSE(Active(track.carTrailer()));
  EXPECT_EQ(shot->sequence, nullptr);
  EXPECT_EQ(Black(), 0.0f);
  RunSeconds(1.0);
}

TEST_F(ResultsShotsTest, PinkSlipDrivesTheLoserOntoTheTrailerOverTwentySeconds) {
  struct Case {
    bool playerWon;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.playerWon);
    cars[0]->isWinner = !c.playerWon;
    cars[1]->isWinner = c.playerWon;
    CarSprite* loser = c.playerWon ? cars[0] : cars[1];
    const auto shot = Install<CinematicsRaceTrackPinkSlipResultsCamOperator>();
    EXPECT_EQ(shot->shotCar.Get(), loser);
    EXPECT_FLOAT_EQ(shot->car1WheelSpin, c.playerWon ? 0.004f : 0.0f);
    EXPECT_FLOAT_EQ(shot->car2WheelSpin, c.playerWon ? 0.0f : 0.004f);
    EXPECT_TRUE(Active(track.carTrailer()));
    // Loaded already: placed in the Init frame, 3 units before the trailer, nose to it.
    const Vector3 trailer = track.carTrailer()->position();
    ExpectVectorNear(loser->transform()->position(), trailer + Vector3{0.0f, 0.5f, 3.0f});
    EXPECT_NEAR(loser->transform()->eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 48.0f);
    ExpectVectorNear(camera->transform()->position(), {5.3f, 2.77f, 662.0f});
    struct Pose {
      double at;
      Vector3 position;
      float pitch;
    };
    // Linear moves: 3 to 2 units before the trailer by 10 s, onto it by 20 s; pitch to -6.2 by
    // 6.19 s, then back to 0 from 6.2 to 14.2 s.
    const Pose poses[] = {{6.2, trailer + Vector3{0.0f, 0.5f + 0.2f * 0.62f, 2.38f}, 353.8f},
                          {10.0, trailer + Vector3{0.0f, 0.7f, 2.0f}, 360.0f - 6.2f * 4.2f / 8.0f},
                          {19.9, trailer + Vector3{0.0f, 0.7f, 0.02f}, 0.0f},
                          {20.0 + 2 * kFrame, trailer + Vector3{0.0f, 0.7f, 0.0f}, 0.0f}};
    double now = 0.0;
    float distanceAt4 = 0.0f;
    for (const Pose& pose : poses) {
      SCOPED_TRACE(pose.at);
      RunSeconds(pose.at - now);
      now = pose.at;
      if (now >= 6.0 && distanceAt4 == 0.0f) {
        distanceAt4 = c.playerWon ? shot->car1WheelDistance : shot->car2WheelDistance;
        EXPECT_TRUE(shot->isShaking);  // swaying from 4 s
        ExpectVectorNear(camera->transform()->position(), {5.3f, 0.77f, 662.0f}, 0.05f);
      }
      if (pose.at < 20.0) {
        EXPECT_GT(c.playerWon ? shot->car1WheelSpin : shot->car2WheelSpin, 0.0f);
      }
      ExpectVectorNear(loser->transform()->position(), pose.position, 0.02f);
      const float pitch = loser->transform()->eulerAngles().x;
      EXPECT_NEAR(std::fmod(pitch + 360.0f, 360.0f), std::fmod(pose.pitch + 360.0f, 360.0f), 0.2f);
    }
    // The wheels stopped turning exactly at the trailer; the sway goes on.
    EXPECT_FLOAT_EQ(shot->car1WheelSpin, 0.0f);
    EXPECT_FLOAT_EQ(shot->car2WheelSpin, 0.0f);
    const float stopped = c.playerWon ? shot->car1WheelDistance : shot->car2WheelDistance;
    EXPECT_GT(stopped, distanceAt4);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(c.playerWon ? shot->car1WheelDistance : shot->car2WheelDistance, stopped);
    EXPECT_TRUE(shot->isShaking);
    manager->SetToEmptyCamOperator();
    EXPECT_FALSE(Active(track.carTrailer()));
    ExpectNothingLeft(*shot);
  }
}

TEST_F(ResultsShotsTest, PinkSlipWaitsBlackForTheLoserAndCleanupDropsTheWait) {
  cars[1]->isWinner = true;
  cars[0]->loading = true;  // the loser is still loading
  auto shot = Install<CinematicsRaceTrackPinkSlipResultsCamOperator>();
  RunSeconds(2.0);
  EXPECT_EQ(shot->sequence, nullptr);
  EXPECT_FLOAT_EQ(Black(), 1.0f);  // stays black while it loads
  cars[0]->loading = false;
  cars[0]->TriggerCarLoadCompleteEvent();
  ASSERT_NE(shot->sequence, nullptr);  // starts on the load
  RunSeconds(1.0);
  EXPECT_LT(Black(), 1.0f);
  manager->SetToEmptyCamOperator();
  ExpectNothingLeft(*shot);

  // Cleaned up while the car loads: a later load starts nothing.
  cars[0]->loading = true;
  shot = Install<CinematicsRaceTrackPinkSlipResultsCamOperator>();
  manager->SetToEmptyCamOperator();
  cars[0]->loading = false;
  cars[0]->TriggerCarLoadCompleteEvent();
  EXPECT_EQ(shot->sequence, nullptr);
  EXPECT_FALSE(Active(track.carTrailer()));
}

TEST_F(ResultsShotsTest, WaitingAtTheFinishIsBlackOnTheFinishPoseAndNeverCompletes) {
  auto direction = std::make_shared<CinematicsWaitingAtFinishLineRaceSceneDirection>();
  direction->Init(camera, cars[0], cars[1], cars[2]);
  EXPECT_FLOAT_EQ(Black(), 1.0f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 35.0f);
  ExpectVectorNear(camera->transform()->position(), {12.18f, 3.82f, 670.0f});
  ExpectVectorNear(camera->transform()->eulerAngles(), {16.5f, 229.4f, 0.0f}, 1e-3f);
  ASSERT_NE(direction->cameraManager, nullptr);
  const auto running = direction->cameraManager->currentOperator;
  for (int i = 0; i < 3; ++i) {
    NSNotificationCenter::DefaultCenter().PostNotification(CamOperatorSequenceCompleteNotification);
    direction->Update();
    engine.RunFrame();
  }
  EXPECT_EQ(direction->cameraManager->currentOperator, running);
  EXPECT_FLOAT_EQ(Black(), 1.0f);
  ExpectVectorNear(camera->transform()->position(), {12.18f, 3.82f, 670.0f});
}

}  // namespace
}  // namespace cinetest
