// Race motion of a car sprite on a hand-built car tree and the virtual clock: distance and
// velocity, placement along the track, wheel rotation and steering, the wheel-spin drift back to
// the lane, ride height, the ground shadow, the far-side parts, the launch lunge and its cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "car/sprite/car_definition.h"
#include "car/sprite/race_scene_constants.h"
#include "tests/car/car_sprite_fixture.h"

namespace {

using CarSpriteMotionTest = CarSpriteFixture;

// The sprite's setter takes feet and keeps metres. The tests think in metres and convert on the
// way in.
float Feet(float metres) { return static_cast<float>(metres * CarSprite::kFeetPerMetre); }

TEST_F(CarSpriteMotionTest, AwakeTakesTheParentAndHidesTheGroundEffects) {
  EXPECT_EQ(sprite->carContainer, container->transform());
  EXPECT_EQ(sprite->groundEffects.Get(), ground);
  EXPECT_FALSE(ground->activeSelf());
  EXPECT_EQ(sprite->definition, nullptr);
  // With no definition yet the circumference is 1 and not 0, so a remainder by it is defined
  // before a car is loaded.
  EXPECT_EQ(sprite->wheelCircumference, 1.0f);
  EXPECT_TRUE(sprite->IsCarLoaded());
  sprite->loading = true;
  EXPECT_FALSE(sprite->IsCarLoaded());
  EXPECT_FALSE(sprite->isWinner);
}

TEST_F(CarSpriteMotionTest, VelocityIsTheChangeOverTheMillisecondsOfTheStopwatch) {
  sprite->moveTimer.Restart();
  // A frame of the virtual clock lasts 50 ms, and the other frame counts here build on that.
  engine.RunFrames(5);  // 250 ms
  sprite->SetDistanceInFeet(Feet(10.0f));
  EXPECT_NEAR(sprite->distanceInMeters, 10.0f, 1e-4f);
  EXPECT_NEAR(sprite->distanceDeltaInMeters, 10.0f, 1e-4f);
  // 10 m in 250 ms is 10 / 0.25 = 40 m/s.
  EXPECT_NEAR(sprite->velocity, 40.0f, 1e-3f);
  EXPECT_NEAR(sprite->distanceInFeet(), Feet(10.0f), 1e-3f);

  // Same millisecond: the distance moves on, the velocity is not divided by zero.
  sprite->SetDistanceInFeet(Feet(12.0f));
  EXPECT_NEAR(sprite->distanceDeltaInMeters, 2.0f, 1e-4f);
  // The velocity keeps its last value because no time has passed to divide by, while the delta
  // already shows the new 2 m step.
  EXPECT_NEAR(sprite->velocity, 40.0f, 1e-3f);
  EXPECT_TRUE(std::isfinite(sprite->velocity));

  engine.RunFrames(2);  // 100 ms, backwards 1 m
  sprite->SetDistanceInFeet(Feet(11.0f));
  // From 12 m back to 11 m in 0.1 s gives -1 / 0.1 = -10, so the sign tells the direction.
  EXPECT_NEAR(sprite->velocity, -10.0f, 1e-2f);

  sprite->ResetCar();
  EXPECT_EQ(sprite->distanceInMeters, 0.0f);
  EXPECT_EQ(sprite->velocity, 0.0f);
  EXPECT_EQ(sprite->distanceDeltaInMeters, 0.0f);
}

TEST_F(CarSpriteMotionTest, RacePositionsPutTheFrontOfTheBodyOnTheScaledDistance) {
  sprite->SetRacePosition(0.0f);
  // The container's origin lies behind the nose by kFrontOffset, so at distance 0 it stands that
  // far before the line. GetRacePosition adds the offset back and reports 0.
  EXPECT_NEAR(container->transform()->position().z, -kFrontOffset, 1e-5f);
  EXPECT_NEAR(sprite->GetRacePosition(), 0.0f, 1e-5f);
  // The front of the body mesh stands on the start line.
  EXPECT_NEAR(body->GetComponent<MeshRenderer>()->bounds().max().z, 0.0f, 1e-4f);
  EXPECT_NEAR(container->transform()->position().x, 1.4f, 1e-6f);

  sprite->SetRacePosition(402.336f);
  // Distances are stretched before they become scene positions, here by 673.4 / 402.336, or about
  // 1.674. GetRacePosition returns the stretched value, not metres.
  EXPECT_NEAR(sprite->GetRacePosition(), 673.4f, 0.05f);

  // Only the first argument is scaled. The second is added in scene units afterwards, so 0.5 moves
  // the car by exactly 0.5.
  sprite->SetRelativeRacePosition(10.0f, 0.5f);
  EXPECT_NEAR(container->transform()->position().z,
              10.0f * RaceSceneConstants::RaceDistanceScale - kFrontOffset + 0.5f, 1e-4f);

  // Only z is shifted by the front offset; x and y are taken as given.
  sprite->SetFrontAlignedPosition({-1.8f, 0.2f, 5.0f});
  ExpectVectorNear(container->transform()->position(), {-1.8f, 0.2f, 5.0f - kFrontOffset});
}

// The difference is corrected by at most one full turn. 170 - (-170) = 340 becomes -20, but 350 -
// (-350) = 700 only comes down to 340. Exactly 180 and -180 are left as they are, so the sign at
// the boundary survives.
TEST_F(CarSpriteMotionTest, GetDegreesDiffWrapsOnce) {
  struct Case { float a, b, expected; };
  for (const Case& c : std::vector<Case>{{170, -170, -20}, {-170, 170, 20}, {10, 30, -20},
                                         {180, 0, 180}, {-180, 0, -180}, {350, -350, 340}}) {
    EXPECT_FLOAT_EQ(CarSprite::GetDegreesDiff(c.a, c.b), c.expected) << c.a << " " << c.b;
  }
}

TEST_F(CarSpriteMotionTest, WheelAngleIsTheRemainderTimes360) {
  struct Case { float circumference; double distance; float angle; };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c : std::vector<Case>{{2.0f, 2.5, 180.0f}, {2.0f, 3.5, 540.0f}, {nan, 7.0, 36.0f},
                                         {1.0f, 0.25, 90.0f}}) {
    sprite->wheelCircumference = c.circumference;
    sprite->RaceRotateWheelToCarPosition(c.distance);
    const Quaternion expected = Quaternion::Euler({c.angle, 0.0f, 0.0f});
    for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
      ExpectSameRotation(sprite->tireObjects[slot]->transform()->localRotation, expected);
      ExpectSameRotation(sprite->wheelObjects[slot]->transform()->localRotation, expected);
    }
  }
  // A slot without a tire is left alone.
  GameObject::DestroyImmediate(sprite->tireObjects[2].Get());
  sprite->wheelCircumference = 2.0f;
  sprite->RaceRotateWheelToCarPosition(2.5);
  // Wheel 2 still has the 90 degrees of the last case above, where a turn would have given 180. A
  // missing tire makes the whole slot be skipped, its wheel included.
  ExpectSameRotation(sprite->wheelObjects[2]->transform()->localRotation,
                     Quaternion::Euler({90.0f, 0.0f, 0.0f}));
}

TEST_F(CarSpriteMotionTest, WheelSpinOffsetDriftsBackAtMostOneCentimetrePerCall) {
  for (const float start : {0.025f, -0.025f}) {
    // Position and offset are set together, since the drift takes the same amount from both. If
    // they disagreed, the car would settle beside its lane at 1.4.
    container->transform()->localPosition.x = 1.4f + start;
    sprite->wheelSpinOffset = start;
    std::vector<float> steps;
    for (int i = 0; i < 4; ++i) {
      const float before = container->transform()->localPosition.x;
      sprite->SetWheelspinPosition();
      steps.push_back(std::fabs(container->transform()->localPosition.x - before));
    }
    // The offset runs 0.025, 0.015, 0.005, 0: two full steps, then the rest, then no movement. The
    // last step is cut to what remains, so the car never swings past its lane.
    EXPECT_NEAR(steps[0], 0.01f, 1e-6f);
    EXPECT_NEAR(steps[1], 0.01f, 1e-6f);
    EXPECT_NEAR(steps[2], 0.005f, 1e-6f);
    EXPECT_EQ(steps[3], 0.0f);
    EXPECT_NEAR(container->transform()->localPosition.x, 1.4f, 1e-6f);
    EXPECT_NEAR(sprite->wheelSpinOffset, 0.0f, 1e-7f);
  }
}

TEST_F(CarSpriteMotionTest, SteeringTurnsOnlyTheFrontPivots) {
  sprite->SteerWheelsToAngle(25.0f);
  ExpectSameRotation(pivots[0]->transform()->localRotation, Quaternion::Euler({0, 25, 0}));
  ExpectSameRotation(pivots[1]->transform()->localRotation, Quaternion::Euler({0, 25, 0}));
  ExpectSameRotation(pivots[2]->transform()->localRotation, Quaternion::identity());
  ExpectSameRotation(pivots[3]->transform()->localRotation, Quaternion::identity());

  sprite->wheelPivots[1] = {};
  sprite->SteerWheelsToAngle(-10.0f);
  // With one front pivot missing the other is not turned either, so it keeps the 25 degrees from
  // before and the front wheels cannot end up at different angles.
  ExpectSameRotation(pivots[0]->transform()->localRotation, Quaternion::Euler({0, 25, 0}));
}

TEST_F(CarSpriteMotionTest, RideHeightLowersTheBodyButNotTheWheels) {
  // AdjustRideheight stores the drop in the definition, so one must exist before the call.
  sprite->definition = std::make_shared<CarDefinition>(nullptr);
  const float bodyY = body->transform()->position().y;
  const float pivotY = pivots[3]->transform()->position().y;
  sprite->AdjustRideheight(30);
  // The drop is divided by 1000 to get scene units: 30 lowers the body by 0.03. The pivots are
  // checked for world height, which must not change with the body.
  EXPECT_NEAR(body->transform()->position().y, bodyY - 0.03f, 1e-5f);
  EXPECT_NEAR(pivots[3]->transform()->position().y, pivotY, 1e-5f);
  EXPECT_EQ(sprite->definition->rideHeightDrop, 30.0);

  // The current drop moves nothing, and still refits the shadow.
  ground->transform()->localScale = {5, 5, 5};
  sprite->AdjustRideheight(30);
  EXPECT_NEAR(body->transform()->position().y, bodyY - 0.03f, 1e-5f);
  // The scale was spoiled to 5 on purpose, so its return to 1 shows that the shadow is refitted
  // even when the height does not change.
  EXPECT_NEAR(ground->transform()->localScale.y, 1.0f, 1e-6f);

  sprite->AdjustRideheight(0);
  // Drops are absolute and not added up: going from 30 to 0 raises the body by the full 0.03, back
  // to where it began.
  EXPECT_NEAR(body->transform()->position().y, bodyY, 1e-5f);
  EXPECT_NEAR(pivots[0]->transform()->position().y, pivotY, 1e-5f);
}

TEST_F(CarSpriteMotionTest, GroundEffectsFollowTheTrackAndTheCarLength) {
  ground->SetActive(true);
  sprite->PositionGroundEffects();
  const Vector3 scale = ground->transform()->localScale;
  // The shadow is stretched by car size over a reference size, then by 1.08. Across this gives
  // 1.56 / 1.45 * 1.08, about 1.162, and along 2.05 / 2.5 * 1.08, about 0.886. The height stays 1.
  EXPECT_NEAR(scale.x, (1.56f / 1.45f) * 1.08f, 1e-4f);
  EXPECT_NEAR(scale.y, 1.0f, 1e-6f);
  EXPECT_NEAR(scale.z, (2.05f / 2.5f) * 1.08f, 1e-4f);
  // The car box reaches the ground (the car object's own point), so the shadow sits at 0.01.
  ExpectVectorNear(ground->transform()->position(), {1.4f, 0.01f, 0.0f});

  // A raised car lifts the shadow to the bottom of its box.
  car->transform()->localPosition = {0.0f, 0.5f, 0.0f};
  body->transform()->localPosition = {0.0f, 0.2f, 0.0f};
  sprite->PositionGroundEffects();
  // The bottom of the box is now at 0.5, and the shadow keeps its 0.01 above that.
  EXPECT_NEAR(ground->transform()->position().y, 0.51f, 1e-4f);
}

TEST_F(CarSpriteMotionTest, MissingGroundEffectsOrPivotsSkipTheirStep) {
  GameObject::DestroyImmediate(ground);
  sprite->PositionGroundEffects();
  sprite->definition = std::make_shared<CarDefinition>(nullptr);
  for (auto& pivot : sprite->wheelPivots) pivot = {};
  sprite->AdjustRideheight(20);
  sprite->SteerWheelsToAngle(5.0f);
  // The drop is recorded even though there was neither a shadow to fit nor a pivot to hold in
  // place.
  EXPECT_EQ(sprite->definition->rideHeightDrop, 20.0);
}

TEST_F(CarSpriteMotionTest, OccludedPartsAreTheWheelAndBrakeOfSlotsZeroAndTwo) {
  sprite->HideOccludedPartsForRace();
  for (int slot = 0; slot < 4; ++slot) {
    const bool hidden = slot == 0 || slot == 2;
    EXPECT_EQ(sprite->wheelObjects[slot]->activeSelf(), !hidden) << slot;
    EXPECT_EQ(sprite->brakeObjects[slot]->activeSelf(), !hidden) << slot;
    // The tires of the hidden slots stay visible; only the wheel and the brake are switched off.
    EXPECT_TRUE(sprite->tireObjects[slot]->activeSelf()) << slot;
  }
  sprite->ShowOccludedPartsForRace();
  for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(sprite->wheelObjects[slot]->activeSelf());
}

TEST_F(CarSpriteMotionTest, LungePitchesTheBodyAndReturnsItAndCancelLeavesNoTween) {
  std::vector<float> lunges;
  auto token = sprite->add_CarLungedEvent([&](float amount) { lunges.push_back(amount); });
  sprite->CarLunge(2.0f);
  EXPECT_EQ(lunges, std::vector<float>{2.0f});
  // The pitch and the return are both created by the one call, with the return waiting behind the
  // pitch, so two tweens target the body from the start.
  EXPECT_EQ(HOTween::GetTweenersByTarget(body->transform(), true).size(), 2u);

  engine.RunFrames(11);  // past the 0.5 s pitch
  // Euler angles are read back between 0 and 360, so a pitch of -3 appears as 357. The difference
  // to 0 turns it into a signed angle again.
  const float pitch = CarSprite::GetDegreesDiff(body->transform()->localEulerAngles().x, 0.0f);
  EXPECT_LT(pitch, -2.0f);
  // 56 frames in all make 2.8 s, more than the 0.5 s pitch and the 2 s return together.
  engine.RunFrames(45);  // past the 2 s return
  ExpectSameRotation(body->transform()->localRotation, Quaternion::identity());
  EXPECT_FALSE(HOTween::IsLinkedTo(body->transform()));

  sprite->CarLunge(1.0f);
  // 150 ms in, the pitch is still playing and the return still waiting, so the cancel has to
  // remove both.
  engine.RunFrames(3);
  sprite->CancelTweens();
  EXPECT_FALSE(HOTween::IsLinkedTo(body->transform()));
  EXPECT_TRUE(HOTween::GetTweenersByTarget(body->transform(), true).empty());

  // Without a body nothing plays and nothing is raised.
  sprite->bodyObject = {};
  sprite->CarLunge(1.0f);
  // The first two lunges were raised; the third found no body and added nothing.
  EXPECT_EQ(lunges.size(), 2u);
}

TEST_F(CarSpriteMotionTest, TheCarMovesAlongTheTrackWithTurningWheelsUnderFrames) {
  sprite->wheelCircumference = 2.0f;
  float metres = 0.0f;
  Quaternion lastTire = sprite->tireObjects[3]->transform()->localRotation;
  int turned = 0;
  for (int frame = 0; frame < 20; ++frame) {
    metres += 0.37f;
    sprite->SetDistanceInFeet(Feet(metres));
    sprite->SetRacePosition(sprite->distanceInMeters);
    engine.RunFrames(1);
    const Quaternion tire = sprite->tireObjects[3]->transform()->localRotation;
    // The dot product of two unit quaternions is the cosine of half the angle between them. Its
    // absolute value is used because q and -q are the same rotation. Each step of 0.37 turns the
    // wheel by 0.37 * 360 = 133 degrees, give or take whole turns, so the dot is near 0.4, far
    // below the 0.9999 limit.
    const float dot = tire.x * lastTire.x + tire.y * lastTire.y + tire.z * lastTire.z + tire.w * lastTire.w;
    if (std::fabs(dot) < 0.9999f) ++turned;
    lastTire = tire;
  }
  EXPECT_NEAR(sprite->GetRacePosition(), metres * RaceSceneConstants::RaceDistanceScale, 1e-3f);
  EXPECT_EQ(turned, 20);
  // 0.37 m in a 50 ms frame is 7.4 m/s.
  EXPECT_NEAR(sprite->velocity, 0.37f / 0.05f, 0.05f);
}

}  // namespace
