// The race scene's directions with the packed sample cars and a track's objects: the cinematic
// lists (the campaign intro completes once, the finish line never), the placing directions, the
// racing direction's track set-up, hidden parts and wheel spin of loaded cars only and its car
// moves, and the results placements and light.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "car/sprite/car_sprite.h"
#include "car/sprite/race_scene_constants.h"
#include "engine/animation.h"
#include "engine/audio_listener.h"
#include "engine/layer_mask.h"
#include "engine/light.h"
#include "scene/camera/cinematics_after_finish_cam_operator.h"
#include "scene/camera/cinematics_campaign_race_intro_operators.h"
#include "scene/camera/cinematics_drivers_challenge_cam_operator.h"
#include "scene/camera/cinematics_race_track_results_cam_operators.h"
#include "scene/camera/race_side_fulcrum_operator.h"
#include "scene/direction/race_scene_directions.h"
#include "scene/scene_class_registry.h"
#include "tests/scene/cinematic_fixture.h"
#include "tests/scene/race_track_fixture.h"
#include "tests/support/log_capture.h"

namespace cinetest {
namespace {

using tracktest::TrackObjects;

// Posts by hand the notification that ends a shot, so a test can step through a direction's list
// without playing the shots. The effect is checked right after the call, with no frame in between.
void PostComplete() {
  NSNotificationCenter::DefaultCenter().PostNotification(CamOperatorSequenceCompleteNotification);
}

// Gives an empty string when there is no manager or no running operator, so a finished list fails
// a name comparison instead of dereferencing null.
std::string Running(const std::shared_ptr<CameraManager>& manager) {
  return manager && manager->currentOperator ? manager->currentOperator->ClassName() : "";
}

// The members are public because the case lambdas below call Start through a DirectionsTest
// reference, which protected access would not allow from the derived test classes. Start uses the
// fixture's current camera, so a test can swap the camera before starting a direction.
class DirectionsTest : public CinematicScene {
 public:
  template <class D>
  std::shared_ptr<D> Start() {
    auto direction = std::make_shared<D>();
    direction->Init(camera, cars[0], cars[1], cars[2]);
    return direction;
  }
  static bool Active(Transform* t) { return TrackObjects::Active(t); }
  TrackObjects objects;
  // Bound to the object held by the member above, so it must stay declared after it: members are
  // initialised in the order of their declaration.
  RaceTrack& track = *objects.track;
};

TEST_F(DirectionsTest, TheCampaignIntroCompletesOnceAndTheFinishLineNever) {
  const auto intro = Start<CampaignRacingRaceSceneDirection>();
  EXPECT_EQ(Running(intro->cameraManager), "CinematicsCampaignRaceIntroOperator1");
  PostComplete();
  EXPECT_EQ(Running(intro->cameraManager), "CinematicsCampaignRaceIntroOperator2");
  EXPECT_EQ(log.Count(CampaignIntroCompleteNotification), 0);
  PostComplete();
  EXPECT_EQ(log.Count(CampaignIntroCompleteNotification), 1);
  // The list drops its manager when the last shot completes, so the stray post below finds nothing
  // to advance.
  EXPECT_EQ(intro->cameraManager, nullptr);
  PostComplete();  // stray
  EXPECT_EQ(log.Count(CampaignIntroCompleteNotification), 1);
  intro->Abort();  // the director's replacement: nothing more

  const auto finish = Start<PlayerFinishLineRaceSceneDirection>();
  EXPECT_EQ(Running(finish->cameraManager), "CinematicsFinishCamOperator1");
  PostComplete();
  EXPECT_EQ(Running(finish->cameraManager), "CinematicsAfterFinishCamOperator");
  // Keeping the pointer lets the check below tell the same running shot from a new one of the same
  // class.
  const auto after = finish->cameraManager->currentOperator;
  PostComplete();
  PostComplete();
  EXPECT_EQ(finish->cameraManager->currentOperator, after);
  // Still the one post from the campaign intro; the finish line added none.
  EXPECT_EQ(log.Count(CampaignIntroCompleteNotification), 1);
  finish->Abort();
  EXPECT_EQ(finish->cameraManager, nullptr);
}

TEST_F(DirectionsTest, PlacingDirectionsPutCarsAndCameraOnTheirMarks) {
  struct Case {
    const char* name;
    std::function<void(DirectionsTest&)> start;
    Vector3 car0, car1;
    // False means that the direction must leave car 2 where the test put it, not merely that it is
    // visible.
    bool car2Parked;
    Vector3 cameraPosition, cameraEuler;
    float fieldOfView;
  };
  const Vector3 lobby{3.6f, 1.36f, -18.5f};
  const Vector3 lobbyEuler{353.7f, 205.2f, 0.0f};
  const Case cases[] = {
      {"reset", [](DirectionsTest& t) { t.Start<ResetRaceSceneDirection>(); },
       RaceSceneConstants::Car0StartPosition, RaceSceneConstants::Car1StartPosition, false, lobby,
       lobbyEuler, 30.0f},
      {"idle lobby", [](DirectionsTest& t) { t.Start<MPIdleNoReplaySceneDirection>(); },
       RaceSceneConstants::Car0StartPosition, RaceSceneConstants::Car2HiddenPosition, false, lobby,
       lobbyEuler, 30.0f},
      {"drivers' challenge preview",
       [](DirectionsTest& t) { t.Start<DriversChallengeCarPreviewSceneDirection>(); },
       RaceSceneConstants::Car0StartPosition,
       RaceSceneConstants::Car1StartPosition,
       true,
       {4.62f, 1.5959f, 2.8787178f},
       {8.151748f, 223.6807f, 359.9552f},
       35.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (CarSprite* car : cars) {
      // The cars start away from their marks and with a distance of 50, so both the placing and
      // the reset to 0 show up as changes.
      car->transform()->SetPosition({9.0f, 9.0f, 99.0f});
      car->distanceInMeters = 50.0f;
    }
    // Set again for each case, so that a value changed by one direction cannot carry over to the
    // next. The preview is the one that must change it, to 35.
    camera->fieldOfView = 30.0f;
    c.start(*this);
    ExpectVectorNear(cars[0]->transform()->position(), c.car0);
    ExpectVectorNear(cars[1]->transform()->position(), c.car1);
    EXPECT_EQ(cars[0]->distanceInMeters, 0.0f);  // reset
    EXPECT_EQ(cars[1]->distanceInMeters, 0.0f);
    if (c.car2Parked) {
      ExpectVectorNear(cars[2]->transform()->position(), RaceSceneConstants::Car2HiddenPosition);
    } else {
      ExpectVectorNear(cars[2]->transform()->position(), {9.0f, 9.0f, 99.0f});
    }
    ExpectVectorNear(camera->transform()->position(), c.cameraPosition);
    ExpectVectorNear(camera->transform()->eulerAngles(), c.cameraEuler, 1e-3f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, c.fieldOfView);
  }
}

TEST_F(DirectionsTest, ResetBlacksTheScreenAndWithoutCameraEffectsStillPlaces) {
  Start<ResetRaceSceneDirection>();
  EXPECT_FLOAT_EQ(Black(), 1.0f);
  GameObject* bare = GameObject::Create("Bare Camera");
  // Replaces the fixture's camera, which Start passes on, with one that has no CameraEffects
  // beside it.
  camera = bare->AddComponent<Camera>();
  // Moved off its mark again; otherwise the placing by the first Start would satisfy the check.
  cars[0]->transform()->SetPosition({9.0f, 9.0f, 99.0f});
  Start<ResetRaceSceneDirection>();
  ExpectVectorNear(cars[0]->transform()->position(), RaceSceneConstants::Car0StartPosition);
  ExpectVectorNear(camera->transform()->position(), {3.6f, 1.36f, -18.5f});
}

TEST_F(DirectionsTest, AnAbsentCarIsSkippedWithOneWarning) {
  testsupport::LogCapture warnings;
  auto direction = std::make_shared<MPIdleNoReplaySceneDirection>();
  // The missing car comes between two present ones, and car 0 must still be placed.
  direction->Init(camera, cars[0], nullptr, cars[2]);
  ExpectVectorNear(cars[0]->transform()->position(), RaceSceneConstants::Car0StartPosition);
  EXPECT_EQ(warnings.Warnings().size(), 1u);
}

TEST_F(DirectionsTest, RacingSetsTheTrackForTheRaceAndTouchesLoadedCarsOnly) {
  // The track parts are first put in the opposite state to the one the race needs, so each check
  // below proves that the direction switched them.
  for (Transform* t : {track.introOutroMesh(), track.introCamera(), track.outroCamera(),
                       track.introOutroMeshExtra()}) {
    t->gameObject()->SetActive(true);
  }
  track.trackMesh()->gameObject()->SetActive(false);
  track.trackMeshExtra()->gameObject()->SetActive(false);
  // All three cars get a spin effect, including car 2, so its survival at the end shows that an
  // unloaded car was left alone.
  for (CarSprite* car : cars) car->spinEffect = GameObject::Create("Spin")->handle();
  cars[2]->wheelObjects[0] = GameObject::Create("Wheel")->handle();  // car 2 is not loaded
  const auto racing = Start<PlayerRacingRaceSceneDirection>();
  EXPECT_EQ(Running(racing->cameraManager), "RaceSideFulcrumOperator");
  EXPECT_TRUE(Active(track.trackMesh()));
  EXPECT_TRUE(Active(track.trackMeshExtra()));
  EXPECT_FALSE(Active(track.introOutroMeshExtra()));
  EXPECT_FALSE(Active(track.introOutroMesh()));
  EXPECT_FALSE(Active(track.introCamera()));
  EXPECT_FALSE(Active(track.outroCamera()));
  GameObject* main = track.mainCamera()->gameObject();
  EXPECT_TRUE(main->GetComponent<Camera>()->enabled());
  EXPECT_TRUE(main->GetComponent<AudioListener>()->enabled());
  // For the loaded cars the direction hides wheel objects 0 and 2 while racing and shows wheel 0
  // again on Abort.
  for (CarSprite* car : {cars[0], cars[1]}) {
    EXPECT_FALSE(car->wheelObjects[0].Get()->activeSelf());
    EXPECT_FALSE(car->wheelObjects[2].Get()->activeSelf());
  }
  EXPECT_TRUE(cars[2]->wheelObjects[0].Get()->activeSelf());
  racing->Abort();
  // The removed objects are checked after a frame has run, when their handles no longer resolve.
  engine.RunFrame();
  for (CarSprite* car : {cars[0], cars[1]}) {
    EXPECT_TRUE(car->wheelObjects[0].Get()->activeSelf());
    EXPECT_EQ(car->spinEffect.Get(), nullptr);  // wheel spin removed
  }
  EXPECT_NE(cars[2]->spinEffect.Get(), nullptr);
  // The camera holder made for racing must not outlive the direction.
  EXPECT_EQ(GameObject::Find("RaceCameraHolder"), nullptr);
}

TEST_F(DirectionsTest, RacingMovesTheOpponentByTheTrueGapFromThePlayer) {
  const auto racing = Start<PlayerRacingRaceSceneDirection>();
  cars[0]->distanceInMeters = 100.0f;
  cars[1]->distanceInMeters = 90.0f;
  racing->Update();
  const float scale = RaceSceneConstants::RaceDistanceScale;
  // Car 1 is the reference: its position is its own distance times the race scale, less its front
  // offset, so that its front end marks the distance.
  EXPECT_NEAR(cars[1]->transform()->position().z, 90.0f * scale - cars[1]->frontOffset, 1e-3f);
  // Car 0 is placed from car 1's scaled distance plus the gap in metres, less its own front
  // offset. The gap of 100 - 90 = 10 is added unscaled, so the cars stand as far apart as they
  // really are even though the track distance is scaled.
  EXPECT_NEAR(cars[0]->transform()->position().z, 90.0f * scale - cars[0]->frontOffset + 10.0f,
              1e-3f);
  // A distance that is not a number keeps that car where it was.
  const float opponentZ = cars[0]->transform()->position().z;
  cars[0]->distanceInMeters = std::nanf("");
  // Car 1 moves on in the same update, which shows that a bad distance on one car does not hold up
  // the other.
  cars[1]->distanceInMeters = 91.0f;
  racing->Update();
  EXPECT_FLOAT_EQ(cars[0]->transform()->position().z, opponentZ);
  EXPECT_NEAR(cars[1]->transform()->position().z, 91.0f * scale - cars[1]->frontOffset, 1e-3f);
  // Infinity is refused like NaN, so car 1 stays at the place worked out from 91.
  cars[1]->distanceInMeters = std::numeric_limits<float>::infinity();
  racing->Update();
  EXPECT_NEAR(cars[1]->transform()->position().z, 91.0f * scale - cars[1]->frontOffset, 1e-3f);
}

TEST_F(DirectionsTest, ResultsPlaceTheWinnerOnTheOutroSpotUnderADirectionalCarLight) {
  struct Case {
    bool car1Won;
    bool pinkSlip;
  };
  for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << c.car1Won << c.pinkSlip);
    // The winner flags are set before the direction starts, because its Init places the cars by
    // them.
    cars[0]->isWinner = !c.car1Won;
    cars[1]->isWinner = c.car1Won;
    // The cars start from one common spot near the outro, so neither the winner's nor the loser's
    // expected place is met by chance.
    for (CarSprite* car : cars) car->transform()->SetPosition({-1.8f, 0.4f, 700.0f});
    std::shared_ptr<ResultsRaceSceneDirection> results;
    if (c.pinkSlip) {
      results = Start<PinkSlipResultsRaceSceneDirection>();
    } else {
      results = Start<ResultsRaceSceneDirection>();
    }
    CarSprite* winner = c.car1Won ? cars[1] : cars[0];
    CarSprite* loser = c.car1Won ? cars[0] : cars[1];
    const Vector3 won = winner->transform()->position();
    // The same spot and heading are expected for the winner whichever car won and for both kinds
    // of result.
    EXPECT_FLOAT_EQ(won.x, 2.0f);
    EXPECT_FLOAT_EQ(won.z, 675.0f);
    EXPECT_NEAR(winner->transform()->eulerAngles().y, 160.0f, 1e-3f);
    if (c.pinkSlip) {  // the shot has driven it before the trailer
      // Here the expected place is not the origin used for an ordinary loser, because the
      // pink-slip shot has already moved the car during Init.
      ExpectVectorNear(loser->transform()->position(), {-1.6f, 0.5f, 683.0f});
    } else {
      ExpectVectorNear(loser->transform()->position(), {0.0f, 0.4f, 0.0f});
    }
    EXPECT_EQ(Running(results->cameraManager), c.pinkSlip
                                                   ? "CinematicsRaceTrackPinkSlipResultsCamOperator"
                                                   : "CinematicsRaceTrackResultsCamOperator");
    GameObject* lightObject = results->resultsLight.Get();
    ASSERT_NE(lightObject, nullptr);
    const Light* light = lightObject->GetComponent<Light>();
    EXPECT_EQ(light->type, LightType::Directional);
    EXPECT_FLOAT_EQ(light->intensity, 0.3f);
    const int32_t carLayer = LayerMask::NameToLayer("Car");
    ASSERT_EQ(carLayer, 8);
    // The mask has the single bit of the car layer, 1 << 8 = 256, so the light falls on the cars
    // and leaves the track as it was.
    EXPECT_EQ(light->cullingMask, 1 << carLayer);
    // As a child of the camera the light turns with it, so its world direction holds only while
    // the camera keeps its rotation.
    EXPECT_EQ(lightObject->transform()->parent(), camera->transform());
    // Straight down until a shot moves the camera it hangs from (the pink-slip shot does).
    if (!c.pinkSlip) {
      ExpectVectorNear(lightObject->transform()->forward(), {0.0f, -1.0f, 0.0f}, 1e-5f);
    }
    results->Abort();
    engine.RunFrame();
    // The light is looked for by handle and by name, so neither this one nor one left from an
    // earlier case can remain unnoticed.
    EXPECT_EQ(results->resultsLight.Get(), nullptr);
    EXPECT_EQ(GameObject::Find("ResultsLight"), nullptr);
  }
}

TEST_F(DirectionsTest, TheBridgesDirectionsAreMadeByName) {
  SceneClassRegistry& registry = SceneClassRegistry::SharedInstance();
  for (const char* name :
       {"ResetRaceSceneDirection", "MPIdleNoReplaySceneDirection",
        "DriversChallengeCarPreviewSceneDirection", "CampaignRacingRaceSceneDirection",
        "PlayerFinishLineRaceSceneDirection", "PlayerRacingRaceSceneDirection",
        "ResultsRaceSceneDirection", "PinkSlipResultsRaceSceneDirection",
        "CinematicsWaitingAtFinishLineRaceSceneDirection"}) {
    // The object is made and its name compared, so a row that leads to the wrong class fails as
    // well as a missing one.
    const auto made = registry.MakeSceneDirection(name);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->ClassName(), name);
  }
  for (const char* name : {"RaceSideFulcrumOperator", "CinematicsRaceTrackResultsCamOperator",
                           "CinematicsRaceTrackPinkSlipResultsCamOperator",
                           "CinematicsWaitingAtFinishLineRaceCamOperator"}) {
    // For the camera operators the presence of the row is enough here; none is created.
    EXPECT_TRUE(registry.IsCamOperatorRegistered(name)) << name;
  }
}

}  // namespace
}  // namespace cinetest
