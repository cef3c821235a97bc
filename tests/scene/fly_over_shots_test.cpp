// The fly-over, hand-held and pink-slip results shots frame by frame: the fly-over's pan, fade
// and completion; the hand-held sway that never moves the camera and never ends; the pink-slip
// shot showing the loser, waiting black for its load, staging it once, never after an early
// Cleanup, and a scene without its prop; Cleanup of each mid-shot.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "scene/camera/cinematics_fly_over_cam_operators.h"
#include "scene/camera/empty_cam_operator.h"
#include "tests/scene/cinematic_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using cinetest::ExpectVectorNear;
using cinetest::kFrame;
using PinkSlip = CinematicsPinkSlipResultsCamOperator;

// The three shots of this file by number: fly-over, hand-held, pink-slip results.
std::shared_ptr<AbstractCinematicsCamOperator> MakeShot(int kind) {
  // Kinds 0 and 1 pick the first two shots and any other number gives the pink-slip shot, so the
  // loops below run over 0 to 2. Each call makes a fresh shot, so no state carries over between
  // passes.
  if (kind == 0) return std::make_shared<CinematicsFlyOverCamOperator>();
  if (kind == 1) return std::make_shared<CinematicsHandHeldCamOperator>();
  return std::make_shared<PinkSlip>();
}

class FlyOverShotsTest : public cinetest::CinematicScene {
 protected:
  // The cars start at places no shot here puts them. The fly-over must leave them there, while the
  // hand-held shot must bring them to z -2.2 and -2.0, so a skipped or an unwanted placement shows
  // up.
  FlyOverShotsTest() {
    cars[0]->transform()->SetPosition({-1.8f, 0.0f, 300.0f});
    cars[1]->transform()->SetPosition({1.4f, 0.0f, 310.0f});
  }
  // Compares the angle between two rotations instead of Euler numbers, so -12 and 348 degrees
  // count as the same pitch.
  static void ExpectRotation(Transform* transform, Vector3 euler, float degrees = 0.05f) {
    EXPECT_NEAR(Quaternion::Angle(transform->rotation(), Quaternion::Euler(euler)), 0.0f, degrees);
  }
  // The shot is never handed the prop and finds it by its name, so a test must add it before
  // installing the shot. It starts at the origin, away from its show and hidden positions.
  GameObject* AddProp(float yaw = 0.0f) {
    GameObject* prop = GameObject::Create(std::string(PinkSlip::PinkSlipTrailerMarkerName));
    prop->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
    return prop;
  }
};

TEST_F(FlyOverShotsTest, TheFlyOverPansFromBlackForFiveSecondsAndLeavesTheCarsAlone) {
  const double start = Time::time();
  auto shot = Install<CinematicsFlyOverCamOperator>();
  // No frame has run since Install, so the black screen and the camera's placement must come from
  // the shot's own set-up.
  EXPECT_FLOAT_EQ(Black(), 1.0f);
  ExpectVectorNear(camera->transform()->position(), {17.6f, 7.8f, 660.0f});
  ExpectRotation(camera->transform(), {4.5f, 280.0f, 0.0f});
  // -1 means not clear yet; the predicate below stores only the first time at which the overlay's
  // alpha is exactly 0.
  double clearAt = -1;
  ASSERT_TRUE(engine.RunUntil(
      [&] {
        if (clearAt < 0 && Black() == 0.0f) clearAt = Time::time() - start;
        return !log.heard.empty();
      },
      400));
  // The window runs from one frame before 3 s to three frames after it, about 2.98 to 3.05 s at 64
  // frames a second.
  EXPECT_NEAR(clearAt, 3.0 + kFrame, 2 * kFrame);
  EXPECT_EQ(log.heard[0].name, CamOperatorSequenceCompleteNotification);
  EXPECT_NEAR(log.heard[0].time - start, 5.0 + kFrame, kFrame);
  // The pan has turned the camera 30 degrees in yaw and 16.5 in pitch, while its position is the
  // one it began with.
  ExpectRotation(camera->transform(), {-12.0f, 310.0f, 0.0f});
  ExpectVectorNear(camera->transform()->position(), {17.6f, 7.8f, 660.0f});
  ExpectVectorNear(cars[0]->transform()->position(), {-1.8f, 0.0f, 300.0f});
  ExpectVectorNear(cars[1]->transform()->position(), {1.4f, 0.0f, 310.0f});
  // Running on past the end shows that completion is posted once and not again on later frames.
  engine.RunFor(3.0);
  EXPECT_EQ(log.heard.size(), 1u);
}

TEST_F(FlyOverShotsTest, TheHandHeldShotSwaysAboutXAndYWithoutMovingAndNeverEnds) {
  auto shot = Install<CinematicsHandHeldCamOperator>();
  ExpectVectorNear(cars[0]->transform()->position(), {-1.8f, 0.0f, -2.2f});
  ExpectVectorNear(cars[1]->transform()->position(), {1.4f, 0.0f, -2.0f});
  const Vector3 at{8.41f, 1.5f, 0.2f};
  const Quaternion base = Quaternion::Euler({8.0f, 255.0f, 0.0f});
  // The sway does not start with the shot: it is still off after three frames and must be on
  // within the next ten.
  engine.RunFrames(3);
  EXPECT_FALSE(shot->isShaking);
  ASSERT_TRUE(engine.RunUntil([&] { return shot->isShaking; }, 10));
  float widest = 0.0f;
  // 64 * 30 frames are 30 s, long enough to show that the shot has no end of its own.
  for (int frame = 0; frame < 64 * 30; ++frame) {
    engine.RunFrame();
    ExpectVectorNear(camera->transform()->position(), at);
    // Euler angles may come back near 360 instead of just below 0. The remainder folds 359.99 to
    // -0.01, so a tiny negative roll still counts as none.
    const Vector3 e = camera->transform()->localEulerAngles();
    EXPECT_NEAR(std::remainder(e.z, 360.0f), 0.0f, 1e-2f);
    widest = std::max(widest, Quaternion::Angle(camera->transform()->rotation(), base));
    // The limit, 1.35 degrees, is on the whole turn away from the base rotation, not on one axis.
    EXPECT_LT(Quaternion::Angle(camera->transform()->rotation(), base), 0.9f * 1.5f);
    // Stops at the first bad frame; otherwise one fault could be reported up to 1920 times.
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(widest, 0.05f);  // it does sway
  EXPECT_TRUE(shot->isShaking);
  EXPECT_TRUE(log.heard.empty());
}

TEST_F(FlyOverShotsTest, ThePinkSlipShotStagesTheLoserAndTurnsOnlyItsWheels) {
  GameObject* prop = AddProp();
  for (bool car1Won : {true, false}) {
    SCOPED_TRACE(car1Won ? "car 1 won" : "car 2 won");
    // The winner flags must be set before Install, because the shot has chosen its car by the time
    // Install returns.
    cars[0]->isWinner = car1Won;
    cars[1]->isWinner = !car1Won;
    CarSprite* loser = car1Won ? cars[1] : cars[0];
    CarSprite* winner = car1Won ? cars[0] : cars[1];
    const Vector3 winnerAt = winner->transform()->position();
    // Staging adds 0.1 to the height the car already has, so that height is read first. In the
    // second pass the loser is the car that stayed put in the first.
    const float loserHeight = loser->transform()->position().y;
    const double start = Time::time();
    auto shot = Install<PinkSlip>();
    EXPECT_EQ(shot->shownCar.Get(), loser);
    EXPECT_FLOAT_EQ(shot->car1WheelSpin, car1Won ? 0.0f : PinkSlip::kShownWheelSpin);
    EXPECT_FLOAT_EQ(shot->car2WheelSpin, car1Won ? PinkSlip::kShownWheelSpin : 0.0f);
    ExpectVectorNear(prop->transform()->position(), PinkSlip::PropShowPosition);
    // Staged in Init's frame: the car is loaded.
    ExpectVectorNear(loser->transform()->position(),
                     {-1.64f + 3.9f, loserHeight + 0.1f, 680.88f - 4.58f}, 1e-3f);
    // The car is staged pitched by -2.9 degrees and must be level when it reaches the prop; the
    // yaw of -180 stays throughout.
    ExpectRotation(loser->transform(), {-2.9f, -180.0f, 0.0f});
    EXPECT_FLOAT_EQ(camera->fieldOfView, PinkSlip::kFieldOfView);
    ExpectVectorNear(camera->transform()->position(), {5.3f, 2.77f, 662.0f});
    EXPECT_FLOAT_EQ(Black(), 1.0f);
    // The end position is measured from here: x goes from 2.26 to -1.74 and z from 676.30 to
    // 680.30, with the height 0.3 above the staged one.
    const Vector3 placed = loser->transform()->position();

    engine.RunFor(4.0 + 2 * kFrame);
    EXPECT_TRUE(shot->isShaking);
    EXPECT_EQ(Black(), 0.0f);
    // The sway is already running on top of the camera's final rotation, hence the wide tolerance
    // of one degree.
    ExpectRotation(camera->transform(), {350.0f, 326.0f, 359.0f}, 1.0f);
    // The winner's spin is 0 from the start, so this waits for the loser's wheels alone.
    ASSERT_TRUE(engine.RunUntil(
        [&] { return shot->car1WheelSpin == 0.0f && shot->car2WheelSpin == 0.0f; }, 64 * 20));
    // The wheels stop when the car reaches the prop, at 20 s.
    EXPECT_NEAR(Time::time() - start, 20.0 + kFrame, kFrame);
    ExpectVectorNear(loser->transform()->position(),
                     {placed.x - 4.0f, placed.y + 0.3f, placed.z + 4.0f}, 1e-3f);
    ExpectRotation(loser->transform(), {0.0f, -180.0f, 0.0f});
    ExpectVectorNear(winner->transform()->position(), winnerAt);
    const float distance = loser == cars[0] ? shot->car1WheelDistance : shot->car2WheelDistance;
    EXPECT_GT(distance, 0.0f);
    EXPECT_EQ(loser == cars[0] ? shot->car2WheelDistance : shot->car1WheelDistance, 0.0f);
    engine.RunFor(5.0);
    EXPECT_TRUE(shot->isShaking);
    EXPECT_TRUE(log.heard.empty());
    manager->SetCamOperator(std::make_shared<EmptyCamOperator>());
    ExpectVectorNear(prop->transform()->position(), PinkSlip::PropHiddenPosition);
    // The prop goes back to the origin so that the next pass proves again that the shot moves it
    // to its show position.
    prop->transform()->SetPosition({});
    // This pass left the screen clear, and the next one expects full black right after Install.
    FadeToBlackManager::Instance().SetToBlack();
  }
}

TEST_F(FlyOverShotsTest, ThePinkSlipShotWaitsBlackForTheShownCarsLoadAndStagesItOnce) {
  AddProp();
  cars[0]->isWinner = true;
  cars[1]->loading = true;
  const Vector3 at = cars[1]->transform()->position();
  const Vector3 cameraAt = camera->transform()->position();
  auto shot = Install<PinkSlip>();
  for (int frame = 0; frame < 64 * 3; ++frame) {
    engine.RunFrame();
    EXPECT_FLOAT_EQ(Black(), 1.0f);
  }
  ExpectVectorNear(cars[1]->transform()->position(), at);
  ExpectVectorNear(camera->transform()->position(), cameraAt);
  // A null sequence is the sign that staging has not happened.
  EXPECT_EQ(shot->sequence, nullptr);

  // The flag is cleared before the event is raised, so the shot's listener finds the car loaded.
  // No frame runs before the next check, so staging happens inside the event call.
  cars[1]->loading = false;
  cars[1]->TriggerCarLoadCompleteEvent();
  ASSERT_NE(shot->sequence, nullptr);
  const Vector3 staged = cars[1]->transform()->position();
  EXPECT_NEAR(staged.z, 680.88f - 4.58f, 1e-3f);
  engine.RunFor(1.0);
  EXPECT_EQ(Black(), 0.0f);
  // A later load (a part swap) does not stage the car again.
  const auto first = shot->sequence;
  cars[1]->TriggerCarLoadCompleteEvent();
  // The same sequence object means the shot was not built a second time.
  EXPECT_EQ(shot->sequence, first);
}

TEST_F(FlyOverShotsTest, APinkSlipShotCleanedUpBeforeTheLoadNeverStagesTheCar) {
  GameObject* prop = AddProp();
  cars[0]->isWinner = false;
  cars[0]->loading = true;
  const Vector3 at = cars[0]->transform()->position();
  auto shot = Install<PinkSlip>();
  engine.RunFor(1.0);
  // While it waits, the shot listens on the car's event. Cleanup must remove that listener, or a
  // late load would stage the car for a shot that is gone.
  EXPECT_TRUE(cars[0]->CarLoadCompleteEvent.hasListeners());
  testsupport::LogCapture capture;
  manager->SetCamOperator(std::make_shared<EmptyCamOperator>());
  EXPECT_FALSE(cars[0]->CarLoadCompleteEvent.hasListeners());
  ExpectVectorNear(prop->transform()->position(), PinkSlip::PropHiddenPosition);
  cars[0]->loading = false;
  cars[0]->TriggerCarLoadCompleteEvent();
  engine.RunFor(2.0);
  EXPECT_EQ(shot->sequence, nullptr);
  ExpectVectorNear(cars[0]->transform()->position(), at);
  ExpectNothingLeft(*shot);
  EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(FlyOverShotsTest, APinkSlipSceneWithoutItsPropFadesInWithoutStagingTheCar) {
  testsupport::LogCapture capture;
  cars[0]->isWinner = true;
  const Vector3 at = cars[1]->transform()->position();
  auto shot = Install<PinkSlip>();
  // An assertion, because the next line reads the first entry.
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_NE(capture.Errors()[0].find(PinkSlip::PinkSlipTrailerMarkerName), std::string::npos);
  EXPECT_FLOAT_EQ(Black(), 1.0f);
  engine.RunFor(1.0);
  EXPECT_FLOAT_EQ(Black(), 0.0f);
  ExpectVectorNear(cars[1]->transform()->position(), at);
  EXPECT_EQ(shot->sequence, nullptr);
  // Car 2 lost and would be the one shown, but without staging its wheels must not turn either.
  EXPECT_FLOAT_EQ(shot->car2WheelSpin, 0.0f);
  manager->SetToEmptyCamOperator();  // Cleanup without a prop is harmless
}

TEST_F(FlyOverShotsTest, ShotsWithoutWhatTheyNeedLogAnErrorAndDoNothing) {
  AddProp();
  for (int shotKind = 0; shotKind < 3; ++shotKind) {
    SCOPED_TRACE(shotKind);
    testsupport::LogCapture capture;
    // The fly-over gets both cars but no camera; the other two get the camera but only car 1.
    const bool noCamera = shotKind == 0;
    CameraManager partial(noCamera ? nullptr : camera, cars[0], noCamera ? cars[1] : nullptr,
                          nullptr);
    std::shared_ptr<AbstractCinematicsCamOperator> shot = MakeShot(shotKind);
    partial.SetCamOperator(shot);
    // Only errors that carry the shot's class name count, so messages from elsewhere do not
    // disturb the check for exactly one.
    int named = 0;
    for (const std::string& error : capture.Errors())
      named += error.find(shot->ClassName()) != std::string::npos;
    EXPECT_EQ(named, 1);
    EXPECT_EQ(shot->sequence, nullptr);
    // Six seconds outlast the fly-over's five, so a shot that had started anyway would have posted
    // its completion.
    engine.RunFor(6.0);
    EXPECT_TRUE(log.heard.empty());
    partial.SetToEmptyCamOperator();
  }
}

TEST_F(FlyOverShotsTest, CleanupMidShotPostsNothingAndLeavesNothingBehind) {
  AddProp();
  for (int shotKind = 0; shotKind < 3; ++shotKind) {
    SCOPED_TRACE(shotKind);
    std::shared_ptr<AbstractCinematicsCamOperator> shot = MakeShot(shotKind);
    manager->SetCamOperator(shot);
    // 4.5 s is still before the fly-over's completion at 5 s, and the six seconds after the swap
    // run past it, so a leftover timer would be heard.
    engine.RunFor(4.5);  // the hand-held and pink-slip shots sway by now
    manager->SetCamOperator(std::make_shared<EmptyCamOperator>());
    ExpectNothingLeft(*shot);
    engine.RunFor(6.0);
    EXPECT_TRUE(log.heard.empty());
  }
}

}  // namespace
