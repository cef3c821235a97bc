// The three finish replays frame by frame: start positions by winner flag, both cars level at
// the end, each member's camera move and fade, one completion at 1.5 s, Cleanup mid-replay, and a
// replay installed without its cars.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "scene/camera/cinematics_finish_replay_cam_operators.h"
#include "scene/camera/empty_cam_operator.h"
#include "tests/scene/cinematic_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using cinetest::ExpectVectorNear;
using cinetest::kFrame;
using Replay = CinematicsFinishReplayShot;

// One row holds what a replay is expected to do. The make function builds a new operator on each
// call, so no state passes from one installation to the next. Both cars are expected to end at the
// same endZ, and a fadeDuration of 0 means a cut to black.
struct Member {
  const char* name;
  std::function<std::shared_ptr<Replay>()> make;
  float endZ;
  Vector3 cameraStart, cameraStartRotation, cameraEnd;
  float fadeTime, fadeDuration;
};

const Member kMembers[] = {
    {"replay 1",
     [] { return std::make_shared<CinematicsFinishReplayCamOperator1>(); },
     750.0f,
     {-0.2f, 1.5f, 685.0f},
     {0.0f, 180.0f, 0.0f},
     {-0.2f, 0.6f, 684.0f},
     1.49f,
     0.0f},
    {"replay 2",
     [] { return std::make_shared<CinematicsFinishReplayCamOperator2>(); },
     750.0f,
     {-0.2f, 15.0f, 675.0f},
     {90.0f, 180.0f, 0.0f},
     {-0.2f, 14.0f, 676.0f},
     1.49f,
     0.0f},
    {"replay 3",
     [] { return std::make_shared<CinematicsFinishReplayCamOperator3>(); },
     820.0f,
     {-0.2f, 1.5f, 665.0f},
     {0.0f, 0.0f, 0.0f},
     {-0.2f, 0.6f, 666.0f},
     0.8f,
     0.5f},
};

class FinishReplayTest : public cinetest::CinematicScene {
 protected:
  // Same rotation, whichever Euler angles read it back.
  static void ExpectRotation(Transform* transform, Vector3 euler) {
    EXPECT_NEAR(Quaternion::Angle(transform->rotation(), Quaternion::Euler(euler)), 0.0f, 0.05f);
  }
};

TEST_F(FinishReplayTest, CarsStartByTheirWinnerFlagsAndDrawLevelAtTheEndOfTheReplay) {
  for (const Member& m : kMembers) {
    for (bool car2Won : {false, true}) {
      SCOPED_TRACE(std::string(m.name) + (car2Won ? ", car 2 won" : ", car 1 won"));
      cars[0]->isWinner = !car2Won;
      cars[1]->isWinner = car2Won;
      // A non-zero distance goes in first; otherwise the check for 0 after the installation could
      // pass without any reset having happened.
      cars[0]->SetDistanceInFeet(1320.0f);
      const size_t heard = log.heard.size();
      const double start = Time::time();
      auto shot = m.make();
      manager->SetCamOperator(shot);
      // Car 1 ends up flagged as winner even when only car 2 was flagged before. Car 1 starts at
      // 650 in both cases, while car 2 starts level with it if it won and 9.144 behind if it lost.
      EXPECT_TRUE(cars[0]->isWinner);
      EXPECT_EQ(cars[0]->distanceInMeters, 0.0f);  // reset after the placement
      ExpectVectorNear(cars[0]->transform()->position(), {-1.8f, 0.0f, 650.0f});
      ExpectVectorNear(cars[1]->transform()->position(), {1.4f, 0.0f, car2Won ? 650.0f : 640.856f},
                       1e-3f);
      ExpectVectorNear(camera->transform()->position(), m.cameraStart);
      ExpectRotation(camera->transform(), m.cameraStartRotation);
      EXPECT_FLOAT_EQ(camera->fieldOfView, 30.0f);

      // The log keeps its entries from one pass to the next, so completions are counted from
      // heard. The assertion must stop the test on a timeout, because back() needs an entry.
      ASSERT_TRUE(engine.RunUntil([&] { return log.heard.size() > heard; }, 200));
      EXPECT_EQ(log.heard.back().name, CamOperatorSequenceCompleteNotification);
      EXPECT_NEAR(log.heard.back().time - start, Replay::kShotSeconds + kFrame, kFrame);
      ExpectVectorNear(cars[0]->transform()->position(), {-1.8f, 0.0f, m.endZ});
      ExpectVectorNear(cars[1]->transform()->position(), {1.4f, 0.0f, m.endZ});
      ExpectVectorNear(camera->transform()->position(), m.cameraEnd);
      ExpectRotation(camera->transform(), m.cameraStartRotation);  // no member turns the camera
      EXPECT_GT(shot->car1WheelDistance, 0.0f);
      // Running on past the end shows that the completion is not posted a second time.
      engine.RunFor(1.0);
      EXPECT_EQ(log.heard.size(), heard + 1);
      EXPECT_TRUE(cars[0]->isWinner);
      EXPECT_EQ(cars[1]->isWinner, car2Won);
      // The replay leaves the screen black, so the operator is removed and the fade cleared before
      // the next pass.
      manager->SetToEmptyCamOperator();
      FadeToBlackManager::Instance().FadeFromBlack(0.0f);
      engine.RunFrames(2);
    }
  }
}

TEST_F(FinishReplayTest, EachMemberFadesInAndCutsOrFadesToBlackAtItsOwnTime) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    FadeToBlackManager::Instance().SetToBlack();
    const double start = Time::time();
    manager->SetCamOperator(m.make());
    // A value of -1 means not seen yet. The order matters: darkening counts only after the screen
    // has been clear, or the black start would be taken for it.
    double clearAt = -1, darkeningAt = -1, blackAt = -1;
    for (int frame = 0; frame < 120; ++frame) {
      engine.RunFrame();
      const double t = Time::time() - start;
      if (clearAt < 0 && Black() == 0.0f) clearAt = t;
      if (clearAt >= 0 && darkeningAt < 0 && Black() > 0.0f) darkeningAt = t;
      // This check follows the darkening one in the same pass, so a cut records both times in one
      // frame. Replay 3 instead starts to darken at 0.8 s and is black at 1.3 s.
      if (darkeningAt >= 0 && blackAt < 0 && Black() == 1.0f) blackAt = t;
    }
    EXPECT_NEAR(clearAt, 0.5 + kFrame, 2 * kFrame);
    EXPECT_NEAR(darkeningAt, m.fadeTime + kFrame, kFrame);
    EXPECT_NEAR(blackAt, m.fadeTime + m.fadeDuration + kFrame, 2 * kFrame);
    manager->SetToEmptyCamOperator();
    FadeToBlackManager::Instance().FadeFromBlack(0.0f);
    engine.RunFrames(2);
  }
}

TEST_F(FinishReplayTest, TheOverheadReplayEasesItsCameraDownWithoutTurningIt) {
  manager->SetCamOperator(kMembers[1].make());
  // Half of the 1.5 s gives 1 - 0.5 * 0.5 = 0.75 of the way, so the height is 15 - 0.75 = 14.25
  // and z is 675 + 0.75 = 675.75.
  engine.RunFor(0.75);
  // Quadratic ease-out: three quarters of the way at half time.
  ExpectVectorNear(camera->transform()->position(), {-0.2f, 14.25f, 675.75f}, 1e-3f);
  ExpectRotation(camera->transform(), {90.0f, -180.0f, 0.0f});
}

TEST_F(FinishReplayTest, CleanupMidReplayPostsNothingAndLeavesNothingBehind) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    const size_t heard = log.heard.size();
    auto shot = m.make();
    manager->SetCamOperator(shot);
    engine.RunFor(1.0);
    // Installing another operator is what makes the manager clean up the replay. The test's own
    // pointer keeps the replay alive, so its fields can still be read.
    manager->SetCamOperator(std::make_shared<EmptyCamOperator>());
    ExpectNothingLeft(*shot);
    EXPECT_EQ(shot->car1WheelSpin, 0.0f);
    engine.RunFor(2.0);
    EXPECT_EQ(log.heard.size(), heard);
  }
}

TEST_F(FinishReplayTest, AReplayWithoutItsCarsOrCameraLogsAnErrorAndPlaysNothing) {
  for (int missing = 0; missing < 3; ++missing) {
    SCOPED_TRACE(missing);
    testsupport::LogCapture capture;
    // Pass 0 leaves out the camera, pass 1 car 1 and pass 2 car 2.
    CameraManager partial(missing == 0 ? nullptr : camera, missing == 1 ? nullptr : cars[0],
                          missing == 2 ? nullptr : cars[1], nullptr);
    auto shot = std::make_shared<CinematicsFinishReplayCamOperator1>();
    partial.SetCamOperator(shot);
    EXPECT_EQ(shot->sequence, nullptr);
    int named = 0;
    for (const std::string& error : capture.Errors()) {
      named += error.find("CinematicsFinishReplayCamOperator1") != std::string::npos;
    }
    EXPECT_EQ(named, 1);
    engine.RunFor(2.0);
    // Not even a completion is posted here, so a caller waiting for one would go on waiting.
    EXPECT_TRUE(log.heard.empty());
    partial.SetToEmptyCamOperator();
  }
}

}  // namespace
