// The campaign intro shots and the drivers'-challenge preview frame by frame: start poses, fades,
// the camera move and its end pose, the completion posted once at the end time, intro 4 ending on
// a visible picture, intro 2 without a camera never completing, the preview's endless sway, and
// Cleanup mid-sequence posting nothing and leaving nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "scene/camera/cinematics_campaign_race_intro_operators.h"
#include "scene/camera/cinematics_drivers_challenge_cam_operator.h"
#include "tests/scene/staged_shot_fixture.h"
#include "tests/support/log_capture.h"

namespace cameratest {
namespace {

// Plays the shots in small fixed frames and compares camera pose, recorded fades and posted
// completions with expected values at chosen times after the install. Most intro tests walk one
// table, so a new row is played to its end, cut short and run without a camera. Fades and
// completions pile up while a test loops over the rows, so the test that lets shots finish
// compares with counts taken before each install. The drivers'-challenge shot has no end, so its
// test bounds the motion instead.
struct IntroCase {
  // More than a label for traces: the test without a camera compares it with "intro 2" to pick the
  // expected behaviour.
  const char* name;
  // A factory and not a shot, because a row is played several times and each run needs a fresh
  // one.
  std::function<std::shared_ptr<AbstractCinematicsCamOperator>()> make;
  Vector3 start, startAngles;
  Vector3 end, endAngles;
  // Seconds after the install, like fadeOutAt.
  double endsAt;
  // Empty when the shot ends without fading to black.
  std::optional<double> fadeOutAt;
  // True when the shot blacks the picture itself on install; otherwise the test has to start from
  // black.
  bool blackFirst;
};

const IntroCase kIntros[] = {
    {"intro 1",
     [] { return std::make_shared<CinematicsCampaignRaceIntroOperator1>(); },
     {7.18f, 3.86f, -5.96f},
     {358.0f, -60.0f, 0.0f},
     {7.18f, 0.46f, -5.96f},
     {358.0f, -62.0f, 0.0f},
     5.0,
     4.5,
     true},
    {"intro 2",
     [] { return std::make_shared<CinematicsCampaignRaceIntroOperator2>(); },
     {-0.16f, 0.71f, 1.5f},
     {5.0f, 239.0f, 0.0f},
     {3.54f, 0.71f, 0.0f},
     {5.0f, 260.0f, 0.0f},
     4.0,
     3.5,
     false},
    {"intro 3",
     [] { return std::make_shared<CinematicsCampaignRaceIntroOperator3>(); },
     {-0.95f, 0.5f, 3.0f},
     {0.0f, -130.0f, 0.0f},
     {5.0f, 0.5f, 3.0f},
     {0.0f, -130.0f, 0.0f},
     4.0,
     3.5,
     false},
    {"intro 4",
     [] { return std::make_shared<CinematicsCampaignRaceIntroOperator4>(); },
     {10.41f, 3.5f, 0.0f},
     {8.0f, 255.0f, 0.0f},
     {7.41f, 2.8f, 0.0f},
     {15.0f, 255.0f, 0.0f},
     4.0,
     std::nullopt,
     false},
};

class CampaignIntroShotsTest : public StagedShotScene {};

TEST_F(CampaignIntroShotsTest, EachIntroMovesTheCameraFadesAndCompletesOnceAtItsEndTime) {
  for (const IntroCase& c : kIntros) {
    SCOPED_TRACE(c.name);
    camera->fieldOfView = 50.0f;
    if (!c.blackFirst) StartBlack();  // so that the fade from black shows
    // The recorders keep entries from earlier rows, so only what lies beyond these counts belongs
    // to this shot.
    const size_t fadesBefore = fades->starts.size();
    const size_t postsBefore = completions.times.size();
    auto shot = Install(c.make());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30.0f);
    ExpectNear(cameraTransform()->position(), c.start);
    ExpectAngles(cameraTransform()->eulerAngles(), c.startAngles, 1e-2f);
    if (c.blackFirst) {
      ASSERT_NE(overlay(), nullptr);
      EXPECT_TRUE(overlay()->isBlack);
    }
    // One frame before the end there must be no completion and the camera must still be off its
    // end position. With the checks one frame later this pins the end to a single frame, for intro
    // 1 between 4.96875 and 5 seconds.
    RunTo(c.endsAt - kStep);
    EXPECT_EQ(completions.times.size(), postsBefore);
    EXPECT_GT(Vector3::Distance(cameraTransform()->position(), c.end), 1e-4f);
    RunTo(c.endsAt);
    ExpectNear(cameraTransform()->position(), c.end, 1e-4f);
    ExpectAngles(cameraTransform()->eulerAngles(), c.endAngles, 1e-2f);
    ASSERT_EQ(completions.times.size(), postsBefore + 1);
    EXPECT_NEAR(completions.times.back() - installedAt, c.endsAt, 1e-6);

    // The fades: from black at once, to black half a second before the end (not for intro 4).
    const std::vector<FadeStart> started(fades->starts.begin() + fadesBefore, fades->starts.end());
    ASSERT_EQ(started.size(), c.fadeOutAt ? 2u : 1u);
    EXPECT_FALSE(started[0].toBlack);
    EXPECT_FLOAT_EQ(started[0].duration, 0.5f);
    // The fade from black may start in Init or in the first frame, but no later.
    EXPECT_LE(started[0].time - installedAt, kStep + 1e-9);
    if (c.fadeOutAt) {
      EXPECT_TRUE(started[1].toBlack);
      EXPECT_FLOAT_EQ(started[1].duration, 0.5f);
      EXPECT_NEAR(started[1].time - installedAt, *c.fadeOutAt, 1e-6);
      ASSERT_NE(overlay(), nullptr);
      // The fade starts 0.5 seconds before the end and lasts 0.5 seconds, so it is just complete
      // here.
      EXPECT_NEAR(overlay()->alpha(), 1.0f, 1e-3f);  // black when the shot completes
    } else {
      EXPECT_EQ(overlay(), nullptr);  // intro 4 ends on a visible picture
    }

    // The camera stays at its end pose until the shot is replaced; nothing more is posted.
    RunTo(c.endsAt + 5.0);
    ExpectNear(cameraTransform()->position(), c.end, 1e-4f);
    EXPECT_EQ(completions.times.size(), postsBefore + 1);
    ReplaceAndCheck(shot);
    // Lifts the black that intros 1 to 3 end on, so that it doesn't carry over into the next row.
    FadeToBlackManager::Instance().FadeFromBlack(0.1f);
    engine.RunFrames(2);
  }
}

TEST_F(CampaignIntroShotsTest, IntroTwoFollowsItsCurveLowInFrontOfTheCars) {
  Install(std::make_shared<CinematicsCampaignRaceIntroOperator2>());
  float closest = 100.0f;
  while (ShotTime() < 4.0) {
    engine.RunFrame(kStep);
    const Vector3 p = cameraTransform()->position();
    EXPECT_NEAR(p.y, 0.71f, 1e-4f);
    closest = std::min(closest, Vector3::Distance(p, {1.4f, 0.71f, 1.5f}));
  }
  // The position is sampled once a frame and can step over the exact point, hence the margin of
  // 0.1. A straight line from start to end would stay much farther away.
  EXPECT_LT(closest, 0.1f);  // through the middle point
}

TEST_F(CampaignIntroShotsTest, CleanupMidSequencePostsNothingAndLeavesNothing) {
  for (const IntroCase& c : kIntros) {
    SCOPED_TRACE(c.name);
    // Right after the install, during the move, and within the closing fade of intros 1 to 3: for
    // intro 1 that is 4.75, after the fade began at 4.5.
    for (double at : {0.0, 2.0, c.endsAt - 0.25}) {
      SCOPED_TRACE(at);
      auto shot = Install(c.make());
      RunTo(at);
      ReplaceAndCheck(shot);
      // No run reaches its end time, so the list must stay empty over all rows and no earlier
      // count is needed.
      EXPECT_TRUE(completions.times.empty());
    }
  }
}

TEST_F(CampaignIntroShotsTest, WithoutACameraIntroTwoNeverCompletesAndTheOthersLogAndPlayNothing) {
  for (const IntroCase& c : kIntros) {
    SCOPED_TRACE(c.name);
    const bool isTwo = std::string(c.name) == "intro 2";
    testsupport::LogCapture logs;
    auto shot = c.make();
    // Init is called directly, without the manager, so the test must also call Cleanup itself at
    // the end of the row.
    shot->Init(nullptr, cars[0], cars[1], cars[2]);
    EXPECT_EQ(logs.Errors().size(), isTwo ? 0u : 1u);
    EXPECT_EQ(shot->sequence != nullptr, isTwo);
    // Install was not used, so installedAt is not renewed for this row. Adding ten to the time
    // already passed since then gives ten further seconds for every row.
    RunTo(engine.time() - installedAt + 10.0);
    EXPECT_TRUE(completions.times.empty());
    shot->Cleanup();
  }
}

class DriversChallengeShotTest : public StagedShotScene {};

TEST_F(DriversChallengeShotTest, FadesInAndSwaysAboutXAndYFromFiveHundredthsOfASecondForEver) {
  // The shot brings no pose of its own; it has to sway about whatever pose it finds, so the test
  // chooses one.
  const Vector3 placed{0.0f, 1.2f, 9.0f};
  const Vector3 angles{6.0f, 180.0f, 0.0f};
  cameraTransform()->SetPosition(placed);
  cameraTransform()->SetEulerAngles(angles);
  camera->fieldOfView = 35.0f;
  StartBlack();
  auto shot = Install(std::make_shared<CinematicsDriversChallengeCamOperator>());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30.0f);
  // The first two frames end at 0.03125 and 0.0625 seconds and so enclose the sway's start at
  // 0.05.
  engine.RunFrame(kStep);  // 0.03125 s: faded, not yet swaying
  ASSERT_EQ(fades->starts.size(), 1u);
  EXPECT_FALSE(fades->starts[0].toBlack);
  EXPECT_FLOAT_EQ(fades->starts[0].duration, 0.5f);
  EXPECT_FALSE(shot->isShaking);
  engine.RunFrame(kStep);  // 0.0625 s: the sway starts and makes its first step at once
  EXPECT_TRUE(shot->isShaking);
  EXPECT_TRUE(HOTween::IsTweening(cameraTransform()));
  ExpectAngles(shot->shakeBaseEulerAngles, angles, 1e-3f);
  float widest = 0.0f;
  // A minute stands in for "for ever": the sway must still be running at its end, without a
  // completion.
  while (ShotTime() < 60.0) {
    engine.RunFrame(kStep);
    ExpectNear(cameraTransform()->position(), placed, 1e-4f);
    const Vector3 now = cameraTransform()->eulerAngles();
    // remainder brings the difference into -180 to 180, so an angle read as 359.995 counts as
    // -0.005 and not as almost a full turn.
    const float pitch = std::remainder(now.x - angles.x, 360.0f);
    const float yaw = std::remainder(now.y - angles.y, 360.0f);
    EXPECT_LE(std::max(std::fabs(pitch), std::fabs(yaw)), 0.9f + 1e-3f);
    EXPECT_NEAR(std::remainder(now.z, 360.0f), 0.0f, 1e-2f);
    widest = std::max({widest, std::fabs(pitch), std::fabs(yaw)});
  }
  // The upper limit alone would also pass for a camera that stands still, so the sway must have
  // reached a visible size at least once.
  EXPECT_GT(widest, 0.3f);
  EXPECT_TRUE(shot->isShaking);
  EXPECT_TRUE(completions.times.empty());
  ReplaceAndCheck(shot);
}

}  // namespace
}  // namespace cameratest
