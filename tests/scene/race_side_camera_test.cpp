// The race side camera with the packed sample cars, read after its 4 s opening swing: the follow
// rule's framing over gaps both ways (clamped at 25 units), the shake's step and amplitude over
// the race distance as the tweens it starts show them, no shake before the first lunge, while
// paused or without its shake object, the proximity drift near the finish, the lunge kick from
// the second lunge on, and a Cleanup that leaves nothing behind.
#include <cmath>
#include <string>

#include "car/sprite/car_sprite.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "scene/camera/camera_settings.h"
#include "scene/camera/race_side_fulcrum_operator.h"
#include "tests/scene/cinematic_fixture.h"

namespace cinetest {
namespace {

constexpr float kFeetPerMetre = 3.2808399f;

class SideCameraTest : public CinematicScene {
 public:
  SideCameraTest() {
    // Opponent (slot 0) and player (slot 1) level at 100 units down the track.
    for (CarSprite* car : {cars[0], cars[1]}) car->transform()->SetPosition({0.0f, 0.0f, 100.0f});
    side = Install<RaceSideFulcrumOperator>();
  }
  void RunSeconds(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) engine.RunFrame();
  }
  void PastIntro() {
    RunSeconds(RaceSideFulcrumOperator::kIntroSeconds + 2 * kFrame);
    ASSERT_FALSE(side->introRunning);
  }
  void SetFeet(CarSprite* car, float feet) { car->distanceInMeters = feet / kFeetPerMetre; }
  Transform* ShakeTransform() const {
    GameObject* shake = side->shakeParent.Get();
    return shake ? shake->transform() : nullptr;
  }
  std::shared_ptr<RaceSideFulcrumOperator> side;
};

TEST_F(SideCameraTest, OpensWithAFourSecondSwingFromBesideTheStartLine) {
  EXPECT_TRUE(side->introRunning);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 35.0f);
  ExpectVectorNear(camera->transform()->localPosition, RaceSideFulcrumOperator::kIntroPosition);
  ASSERT_NE(camera->transform()->parent(), nullptr);
  EXPECT_EQ(camera->transform()->parent()->gameObject(), side->cameraHolder.Get());
  RunSeconds(2.0);
  EXPECT_TRUE(side->introRunning);
  PastIntro();
  EXPECT_EQ(log.Count(RaceCameraIntroEndedNotification), 0);  // not one of the logged names
  // The swing ends on the framing of level cars.
  ExpectVectorNear(camera->transform()->localPosition, {8.6f, 2.0f, 102.8f}, 1e-3f);
}

TEST_F(SideCameraTest, FollowRuleFramesTheGapAndClampsItAt25Units) {
  PastIntro();
  struct Case {
    float gap;                                      // player z minus opponent z
    float distance, height, trackAhead, lookAhead;  // relative to T = player z + 2.5
  };
  const float pi = RaceSideFulcrumOperator::kPi;
  const auto ahead = [pi](float gap) {
    const float a = std::clamp(pi * gap / 25.0f, -pi, pi);
    const float c = std::cos(std::fabs(a));
    return Case{gap, 8.6f - 0.5f * (0.8f - c), 2.0f - (1.0f - c) / 3.0f,
                0.3f + 1.4005635f * std::atan(a), -1.9f - 2.6101410f * std::atan(a)};
  };
  const Case cases[] = {
      {0.0f, 8.6f, 2.0f, 0.3f, -1.9f},
      {0.001f, 8.7f, 2.0f, 0.3f, -1.9f},  // the ahead coefficients at once
      {25.0f, 7.7f, 1.3333f, 2.0684f, -5.1955f},
      {40.0f, 7.7f, 1.3333f, 2.0684f, -5.1955f},  // beyond the clamp: as 25
      {-25.0f, 7.6f, 1.3333f, -5.3266f, 1.8779f},
      {-60.0f, 7.6f, 1.3333f, -5.3266f, 1.8779f},
      ahead(10.0f),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    const float playerZ = 300.0f;
    cars[1]->transform()->SetPosition({1.4f, 0.0f, playerZ});
    cars[0]->transform()->SetPosition({-1.8f, 0.0f, playerZ - c.gap});
    engine.RunFrame();
    const float t = playerZ + 2.5f;
    const Vector3 p = camera->transform()->localPosition;
    EXPECT_NEAR(p.x, c.distance, 2e-3f);
    EXPECT_NEAR(p.y, c.height, 2e-3f);
    EXPECT_NEAR(p.z, t + c.trackAhead, 2e-3f);
    EXPECT_NEAR(side->lookTrackPosition, t + c.lookAhead, 2e-3f);
    // It looks at the point on the track axis (the rig sits at the origin).
    const Vector3 toLook =
        (Vector3{0.0f, 0.0f, side->lookTrackPosition} - camera->transform()->position())
            .normalized();
    ExpectVectorNear(camera->transform()->forward(), toLook, 1e-4f);
  }
}

TEST_F(SideCameraTest, ShakeGrowsOverTheFirst200FeetThenFadesToItsFloors) {
  PastIntro();
  cars[1]->CarLunge(1.0f);  // the launch: shake on, no kick
  struct Case {
    float feet, step, amplitude;
  };
  const Case cases[] = {
      {0.0f, 0.08f, 0.0f},         {100.0f, 0.08f, 0.0095f},
      {199.9f, 0.08f, 0.0189905f}, {200.0f, 0.067879f, 0.016121f},
      {834.0f, 0.029455f, 0.007f}, {990.0f, 0.02f, 0.007f},
      {1320.0f, 0.02f, 0.007f},    {1500.0f, 0.02f, 0.007f},
  };
  Random::InitState(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feet);
    SetFeet(cars[1], c.feet);
    HOTween::Kill(ShakeTransform());
    ShakeTransform()->localPosition = side->shakeRestPosition;
    engine.RunFrame();
    EXPECT_NEAR(side->shakeStepDuration, c.step, 1e-5f);
    EXPECT_NEAR(side->shakeAmplitude, c.amplitude, 1e-5f);
    const auto tweens = HOTween::GetTweenersByTarget(ShakeTransform(), false);
    ASSERT_EQ(tweens.size(), 1u);
    EXPECT_NEAR(tweens[0]->duration(), c.step, 1e-5f);
    EXPECT_EQ(tweens[0]->easeType(), EaseType::Linear);
    // Each step stays within 1.5 amplitudes on y and z; x never moves.
    for (int i = 0; i < 40; ++i) {
      engine.RunFrame();
      const Vector3 offset = ShakeTransform()->localPosition;
      EXPECT_EQ(offset.x, 0.0f);
      EXPECT_LE(std::fabs(offset.y), 1.5f * c.amplitude + 1e-6f);
      EXPECT_LE(std::fabs(offset.z), 1.5f * c.amplitude + 1e-6f);
    }
  }
}

TEST_F(SideCameraTest, NoShakeBeforeTheFirstLungeWhilePausedOrWithoutItsObject) {
  PastIntro();
  SetFeet(cars[1], 150.0f);
  RunSeconds(0.5);
  EXPECT_FALSE(HOTween::IsLinkedTo(ShakeTransform()));  // before the launch
  cars[1]->CarLunge(1.0f);
  engine.RunFrame();
  ASSERT_TRUE(HOTween::IsTweening(ShakeTransform()));
  CameraSettings::cameraIsPaused = true;
  RunSeconds(0.2);  // the running step ends; no new one starts
  EXPECT_FALSE(HOTween::IsLinkedTo(ShakeTransform()));
  CameraSettings::cameraIsPaused = false;
  engine.RunFrame();
  EXPECT_TRUE(HOTween::IsTweening(ShakeTransform()));
  GameObject::DestroyImmediate(side->shakeParent.Get());
  RunSeconds(0.2);  // no shake object: nothing, no crash
  EXPECT_EQ(side->shakeParent.Get(), nullptr);
}

TEST_F(SideCameraTest, CloseCarsNearTheFinishDrawTheCameraInAndApartSendItBack) {
  PastIntro();
  GameObject* proximity = side->proximityParent.Get();
  ASSERT_NE(proximity, nullptr);
  SetFeet(cars[1], 900.0f);
  SetFeet(cars[0], 871.0f);  // 29 ft apart
  RunSeconds(4.0);
  EXPECT_GT(proximity->transform()->position().x, -3.3f);  // still sliding at 4.0 s
  RunSeconds(0.2);
  const float in = proximity->transform()->position().x;
  EXPECT_LE(in, -3.3f);
  EXPECT_GT(in, -3.32f);
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(proximity->transform()->position().x, in);  // stopped
  SetFeet(cars[0], 870.0f);                                   // 30 ft apart
  RunSeconds(2.1);
  EXPECT_LT(proximity->transform()->position().x, 0.0f);
  RunSeconds(0.2);
  const float out = proximity->transform()->position().x;
  EXPECT_GT(out, 0.0f);
  EXPECT_LT(out, 0.03f);
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(proximity->transform()->position().x, out);
  // Below 800 ft nothing drifts.
  SetFeet(cars[1], 700.0f);
  SetFeet(cars[0], 699.0f);
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(proximity->transform()->position().x, out);
}

TEST_F(SideCameraTest, TheFirstLungeKicksNothingTheSecondKicksTheHolder) {
  PastIntro();
  Transform* holder = side->cameraHolder.Get()->transform();
  cars[1]->CarLunge(1.0f);
  engine.RunFrame();
  EXPECT_EQ(side->lungeCount, 1);
  EXPECT_FALSE(HOTween::IsLinkedTo(holder));
  cars[0]->CarLunge(1.0f);  // the opponent's lunges are not followed
  EXPECT_EQ(side->lungeCount, 1);
  cars[1]->CarLunge(-0.5f);
  EXPECT_EQ(side->lungeCount, 2);
  EXPECT_TRUE(HOTween::IsLinkedTo(holder));
  RunSeconds(0.35 + kFrame);
  ExpectVectorNear(holder->localPosition, {0.15f, 0.0f, 0.325f}, 5e-3f);
  RunSeconds(1.6);
  ExpectVectorNear(holder->localPosition, Vector3::zero(), 1e-4f);
}

TEST_F(SideCameraTest, CleanupLeavesNoRigAnUnparentedCameraAndNoHandler) {
  EXPECT_NE(cars[1]->bodyObject.Get()->GetComponent<BoxCollider>(), nullptr);
  PastIntro();
  cars[1]->CarLunge(1.0f);
  RunSeconds(0.5);
  const Vector3 at = camera->transform()->position();
  manager->SetToEmptyCamOperator();  // Cleanup
  engine.RunFrame();
  EXPECT_EQ(camera->transform()->parent(), nullptr);
  ExpectVectorNear(camera->transform()->position(), at, 1e-3f);
  for (const char* name : {"RaceCameraHolder", "RaceCameraShake", "RaceCameraProximity"}) {
    EXPECT_EQ(GameObject::Find(name), nullptr) << name;
  }
  EXPECT_FALSE(HOTween::IsLinkedTo(camera->transform()));
  EXPECT_EQ(side->introSequence, nullptr);
  EXPECT_EQ(side->lungeSequence, nullptr);
  EXPECT_EQ(cars[1]->bodyObject.Get()->GetComponent<BoxCollider>(), nullptr);
  const int lunges = side->lungeCount;
  cars[1]->CarLunge(1.0f);
  EXPECT_EQ(side->lungeCount, lunges);
}

}  // namespace
}  // namespace cinetest
