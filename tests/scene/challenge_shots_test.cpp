// The challenge shots frame by frame: the two betting shots' move and endless sway, the pendulum
// swinging the camera around car 2, the clip shots and the cars-loading fade, what each does
// without its camera or car, and Cleanup leaving nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/animation.h"
#include "scene/camera/challenge_cam_operators.h"
#include "scene/camera/empty_cam_operator.h"
#include "scene/scene_class_registry.h"
#include "tests/scene/staged_shot_fixture.h"
#include "tests/support/log_capture.h"

namespace cameratest {
namespace {

// Adds nothing to the staged scene. It gives the betting tests a suite of their own, apart from
// the pendulum tests, which also move the cars.
class ChallengeShotsTest : public StagedShotScene {};

// One row per betting shot. The factory builds the operator inside the loop, so each row starts
// with an unused one.
struct BettingCase {
  const char* name;
  std::function<std::shared_ptr<AbstractCinematicsCamOperator>()> make;
  // True if installing the shot already puts the camera at its own starting point, before a frame
  // has run; false if the move begins wherever the camera stands.
  bool placesAtStart;
  Vector3 target;
  Vector3 targetAngles;
};

// The move lasts 1.9 s, which falls between two frames: 1.875 is 60/32 and 1.90625 is 61/32. The
// checks on either side pin the end of the move to a single step.
TEST_F(ChallengeShotsTest, BettingShotsMoveInNineteenTenthsThenSwayAboutXAndYForEver) {
  const BettingCase cases[] = {
      {"being challenged",
       [] { return std::make_shared<ChallengeBeingChallengedUserCarCamOperator>(); },
       false,
       {-2.0f, 5.0f, 8.0f},
       {25.0f, 180.0f, 0.0f}},
      {"challenging",
       [] { return std::make_shared<ChallengeChallengeUserCarCamOperator>(); },
       true,
       {4.0f, 3.5f, 8.0f},
       {21.0f, 208.0f, 0.0f}},
  };
  // Both rows share one scene, so the camera's pose is set again at the top. Shot times must count
  // from the latest Install, since the second row asks for 1.875 after the first has run to 60.
  for (const BettingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 from{9.0f, 1.0f, -4.0f};
    cameraTransform()->SetPosition(from);
    cameraTransform()->SetEulerAngles({0.0f, 10.0f, 0.0f});
    auto shot = Install(c.make());
    ExpectNear(cameraTransform()->position(), c.placesAtStart ? Vector3{-2.0f, 5.0f, 8.0f} : from);
    RunTo(1.875);  // the frame before the move ends
    // At 1.875 the move is 98.7 percent through its time, and an ease-out has almost arrived by
    // then, so the threshold has to be as small as a thousandth.
    EXPECT_GT(Vector3::Distance(cameraTransform()->position(), c.target), 1e-3f);
    // The sway may not begin before the move has ended, or the two would both drive the camera.
    EXPECT_FALSE(shot->isShaking);
    RunTo(1.90625);
    ExpectNear(cameraTransform()->position(), c.target, 1e-4f);
    ExpectAngles(cameraTransform()->eulerAngles(), c.targetAngles, 1e-2f);
    EXPECT_TRUE(shot->isShaking);

    // The sway: the position and the roll stay, pitch and yaw wander within 0.9 degrees.
    float widestPitch = 0.0f, widestYaw = 0.0f;
    // One minute stands for endless here: the position is checked again after every frame, so a
    // single stray step would fail.
    while (ShotTime() < 60.0) {
      engine.RunFrame(kStep);
      ExpectNear(cameraTransform()->position(), c.target, 1e-4f);
      const Vector3 angles = cameraTransform()->eulerAngles();
      // The remainder folds the difference into -180 to 180. A pitch of 24.4 against 25 gives
      // -0.6, and a roll read as 359.5 further down counts as -0.5 instead of failing.
      const float pitch = std::remainder(angles.x - c.targetAngles.x, 360.0f);
      const float yaw = std::remainder(angles.y - c.targetAngles.y, 360.0f);
      EXPECT_LE(std::fabs(pitch), 0.9f + 1e-3f);
      EXPECT_LE(std::fabs(yaw), 0.9f + 1e-3f);
      EXPECT_NEAR(std::remainder(angles.z, 360.0f), 0.0f, 1e-2f);
      // The bounds above would also hold for a camera that stands still, so the widest swing on
      // each axis is kept to prove that it moves.
      widestPitch = std::max(widestPitch, std::fabs(pitch));
      widestYaw = std::max(widestYaw, std::fabs(yaw));
    }
    EXPECT_GT(widestPitch, 0.3f);
    EXPECT_GT(widestYaw, 0.3f);
    EXPECT_TRUE(shot->isShaking);  // never dies away
    // A betting shot announces no completion, so whoever installed it has to replace it.
    EXPECT_TRUE(completions.times.empty());
    // Ends this row's shot before the next one starts on the same camera.
    ReplaceAndCheck(shot);
  }
}

TEST_F(ChallengeShotsTest, ASecondBeingChallengedShotStartsFromWhereTheFirstWasReplaced) {
  cameraTransform()->SetPosition({10.0f, 0.0f, 0.0f});
  Install(std::make_shared<ChallengeBeingChallengedUserCarCamOperator>());
  RunTo(0.5);
  const Vector3 reached = cameraTransform()->position();
  // Guards the test itself: had the first shot hardly moved, starting from the old place and
  // starting from the reached place would look alike.
  ASSERT_GT(Vector3::Distance(reached, {10.0f, 0.0f, 0.0f}), 1.0f);
  auto second = Install(std::make_shared<ChallengeBeingChallengedUserCarCamOperator>());
  engine.RunFrame(kStep);
  // One frame of an ease-out move of 1.9 s covers well under a tenth of the way.
  const float way = Vector3::Distance(reached, second->targetPosition);
  EXPECT_LT(Vector3::Distance(cameraTransform()->position(), reached), 0.1f * way);
  // The second shot takes its full 1.9 s from its own start; the half second the first one spent
  // is not deducted.
  RunTo(1.90625);
  ExpectNear(cameraTransform()->position(), second->targetPosition, 1e-4f);
}

TEST_F(ChallengeShotsTest, CleanupMidMoveOrMidSwayLeavesNothing) {
  // With a move of 1.9 s, 1.0 falls inside the move and 5.0 well into the sway.
  for (double at : {1.0, 5.0}) {
    SCOPED_TRACE(at);
    auto shot = Install(std::make_shared<ChallengeChallengeUserCarCamOperator>());
    RunTo(at);
    ReplaceAndCheck(shot);
  }
}

TEST_F(ChallengeShotsTest, BettingShotsWithoutACameraLogAnErrorAndPlayNothing) {
  testsupport::LogCapture logs;
  auto shot = std::make_shared<ChallengeChallengeUserCarCamOperator>();
  // Init is called directly, without the manager, so the test also has to call Cleanup itself.
  // That call must cope with a shot that never built a sequence.
  shot->Init(nullptr, cars[0], cars[1], cars[2]);
  EXPECT_EQ(shot->sequence, nullptr);
  ASSERT_EQ(logs.Errors().size(), 1u);
  EXPECT_NE(logs.Errors()[0].find("ChallengeChallengeUserCarCamOperator"), std::string::npos);
  shot->Cleanup();
}

// Places cars 1 and 2 apart on the x axis before the shot is installed. The expected pivot and
// camera positions are worked out from car 2 at x 1.4, so moving it changes those numbers. The
// array counts from 0, so cars[1] is car 2.
class PendulumTest : public StagedShotScene {
 protected:
  PendulumTest() {
    cars[1]->transform()->SetPosition({1.4f, 0.0f, 0.0f});
    cars[0]->transform()->SetPosition({-1.8f, 0.0f, 0.0f});
  }
};

TEST_F(PendulumTest, TheCameraHangsFromAPivotBesideCarTwoLookingAtItAndFadesInOverTwoSeconds) {
  // The screen has to be black first, so that the fade-in has something to clear.
  StartBlack();
  auto shot = Install(std::make_shared<ChallengeStartedCamOperator>());
  Transform* p = PivotOf(*shot);
  ASSERT_NE(p, nullptr);
  // Car 2 plus (-1.7, 0.5, 1.2): 1.4 - 1.7 gives the x of -0.3.
  ExpectNear(p->position(), {-0.3f, 0.5f, 1.2f});
  ExpectAngles(p->eulerAngles(), {0.0f, 90.0f, 0.0f});
  EXPECT_EQ(cameraTransform()->parent(), p);
  // Placed at car 2 + (-1.7, 1, 7.1), turned to the pivot, then carried round by its yaw of 90.
  ExpectNear(cameraTransform()->localPosition, {0.0f, 0.5f, 5.9f});
  const Vector3 toPivot = (p->position() - cameraTransform()->position()).normalized();
  // Both vectors have length one, so a dot product of 1 means the camera looks straight at the
  // pivot.
  EXPECT_NEAR(Vector3::Dot(cameraTransform()->forward(), toPivot), 1.0f, 1e-5f);
  // A new operator holds -50 and building a swing flips the sign. The swing being played ends at
  // 90 minus this value: 90 - 50 = 40 now, 90 + 50 = 140 next.
  EXPECT_EQ(shot->swingAngle, 50);
  // The fade belongs to the first frame of the sequence, not to Init, so one frame must run before
  // it is counted.
  engine.RunFrame(kStep);
  ASSERT_EQ(fades->starts.size(), 1u);
  EXPECT_FALSE(fades->starts[0].toBlack);
  EXPECT_FLOAT_EQ(fades->starts[0].duration, 2.0f);
}

TEST_F(PendulumTest, SwingsEndAtYawFortyAfterFifteenSecondsAndAtHundredFortyAfterThirty) {
  auto shot = Install(std::make_shared<ChallengeStartedCamOperator>());
  Transform* p = PivotOf(*shot);
  RunTo(7.5);
  // Half of the way from 90 to 40. The yaw moves fastest here, hence the wider tolerance than at
  // the ends, where it is almost at rest.
  ExpectAngle(Yaw(p), 65.0f, 0.05f);  // half-way, sine in-out
  RunTo(15.0);
  ExpectAngle(Yaw(p), 40.0f, 1e-3f);
  EXPECT_EQ(shot->swingAngle, -50);  // the next swing has been built
  // Each swing is built in the frame the last one ends and moves from the next frame on.
  RunTo(30.0);
  ExpectAngle(Yaw(p), 140.0f, 1e-3f);
  RunTo(45.0);
  ExpectAngle(Yaw(p), 40.0f, 1e-3f);
  // Only the yaw swings; the camera keeps its distance and keeps looking at the pivot.
  EXPECT_NEAR(Vector3::Distance(cameraTransform()->position(), p->position()),
              (Vector3{0.0f, 0.5f, 5.9f}).magnitude(), 1e-4f);
  // The swings follow one another without end, so no completion is posted.
  EXPECT_TRUE(completions.times.empty());
}

TEST_F(PendulumTest, CleanupMidSwingOrBeforeTheFadeLeavesNothingAndStopsTheChain) {
  {
    SCOPED_TRACE("mid swing");
    auto shot = Install(std::make_shared<ChallengeStartedCamOperator>());
    // Twenty seconds is inside the second swing, so the chain has already renewed itself once when
    // the shot is replaced.
    RunTo(20.0);
    ReplaceAndCheck(shot);
  }
  {
    SCOPED_TRACE("before its first frame");
    StartBlack();
    // Counted after the screen is set black, so that only a fade started by the shot itself would
    // change the number.
    const size_t fadesBefore = fades->starts.size();
    auto shot = Install(std::make_shared<ChallengeStartedCamOperator>());
    manager->SetToEmptyCamOperator();
    ExpectNothingLeft(shot);
    EXPECT_EQ(fades->starts.size(), fadesBefore);  // the fade-in never ran
  }
}

TEST_F(PendulumTest, WithoutCarTwoOrItsContainerOrACameraTheShotLogsAndStagesNothing) {
  // A car sprite whose container was never set, unlike the fixture's cars.
  CarSprite* uncontained = GameObject::Create("Loose car")->AddComponent<CarSprite>();
  struct Case {
    const char* name;
    Camera* camera;
    CarSprite* car2;
  };
  const Case cases[] = {
      {"no car 2", camera, nullptr},
      {"car 2 without container", camera, uncontained},
      {"no camera", nullptr, cars[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::LogCapture logs;
    auto shot = std::make_shared<ChallengeStartedCamOperator>();
    shot->Init(c.camera, cars[0], c.car2, cars[2]);
    // Exactly one error: the shot gives up at the first thing it lacks and does not report
    // follow-on failures.
    EXPECT_EQ(logs.Errors().size(), 1u);
    EXPECT_FALSE(shot->pivotObject);
    EXPECT_EQ(shot->sequence, nullptr);
    // Abort must also work on a shot that staged nothing, and the frame after it gives leftovers a
    // chance to show.
    shot->Abort();
    engine.RunFrame(kStep);
  }
}

TEST(ChallengeShotRows, ThePendulumShotIsMadeByItsClassName) {
  Engine engine;
  auto made = SceneClassRegistry::SharedInstance().MakeCamOperator("ChallengeStartedCamOperator");
  ASSERT_NE(std::dynamic_pointer_cast<ChallengeStartedCamOperator>(made), nullptr);
  // The value before Init. The first swing turns it to 50, so a different starting sign would send
  // the camera the other way first.
  EXPECT_EQ(std::dynamic_pointer_cast<ChallengeStartedCamOperator>(made)->swingAngle, -50);
}

class ClipShotsTest : public StagedShotScene {
 protected:
  // The holder with a two-second clip for each of the three clip shots, moving the camera's z
  // from 0 to a different end.
  void MakeHolder() {
    auto* clips = GameObject::Create("CameraAnimationHolder")->AddComponent<Animation>();
    // The ends are 1, 2 and 3 in the order of the names, so the camera's final z tells which clip
    // was played.
    float end = 1.0f;
    for (const char* name :
         {"ChallengeRaceStartCamOperatorAnimation", "ChallengeCarsLoadingCamOperatorAnimation",
          "ChallengePrepositionCamOperatorAnimation"}) {
      auto clip = std::make_shared<AnimationClip>(name);
      clip->SetLocalPositionKeys("", {{0.0f, {0, 2, 0}}, {2.0f, {0, 2, end}}});
      clips->AddClip(clip, name);
      ends[name] = end;
      end += 1.0f;
    }
  }
  std::map<std::string, float> ends;
};

TEST_F(ClipShotsTest, EachPlaysItsOwnClipOnWhenReplacedAndOnlyTheCarsLoadingShotFades) {
  MakeHolder();
  struct Case {
    std::shared_ptr<AbstractAnimationCamOperator> shot;
    bool fades;
  };
  const Case cases[] = {{std::make_shared<ChallengeRaceStartCamOperator>(), false},
                        {std::make_shared<ChallengeCarsLoadingCamOperator>(), true},
                        {std::make_shared<ChallengePrepositionCamOperator>(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot->ClassName());
    // The rows share one fade log, and the clearing fade at the end of a row may add to it, so the
    // count is taken afresh.
    const size_t fadesBefore = fades->starts.size();
    Install(c.shot);
    EXPECT_EQ(c.shot->clipName, c.shot->ClassName() + "Animation");
    engine.RunFrame(kStep);
    if (c.fades) {
      ASSERT_EQ(fades->starts.size(), fadesBefore + 1);
      EXPECT_TRUE(fades->starts.back().toBlack);
      EXPECT_FLOAT_EQ(fades->starts.back().duration, 1.0f);
    } else {
      EXPECT_EQ(fades->starts.size(), fadesBefore);
    }
    manager->SetToEmptyCamOperator();  // replacing the shot leaves its clip running
    // Past the two seconds of the clip, so the camera must have reached the clip's last key
    // although its shot is gone.
    RunTo(2.5);
    EXPECT_NEAR(cameraTransform()->localPosition.z, ends[c.shot->clipName], 1e-4f);
    // Clears the black left by the cars-loading shot before the next row; the wait up to 3.0 is
    // ample for a fade of 0.1 s.
    FadeToBlackManager::Instance().FadeFromBlack(0.1f);
    RunTo(3.0);
  }
  EXPECT_TRUE(completions.times.empty());
}

TEST_F(ClipShotsTest, WithoutAClipOrCameraEffectsTheCarsLoadingShotStillFadesOrSkipsTheFade) {
  {
    SCOPED_TRACE("no clip: the fade still runs");
    // Runs before MakeHolder, so there is no clip to find and the camera gets no Animation
    // component.
    Install(std::make_shared<ChallengeCarsLoadingCamOperator>());
    EXPECT_EQ(cameraObject->GetComponent<Animation>(), nullptr);
    engine.RunFrame(kStep);
    ASSERT_EQ(fades->starts.size(), 1u);
    EXPECT_TRUE(fades->starts[0].toBlack);
  }
  {
    SCOPED_TRACE("a camera without CameraEffects: the clip plays, nothing fades");
    MakeHolder();
    const size_t fadesBefore = fades->starts.size();
    Camera* bare = GameObject::Create("Bare Camera")->AddComponent<Camera>();
    // A manager of its own, because the fixture's manager works on the main camera, which can
    // fade.
    CameraManager local(bare, cars[0], cars[1], cars[2]);
    auto shot = std::make_shared<ChallengeCarsLoadingCamOperator>();
    local.SetCamOperator(shot);
    engine.RunFrame(kStep);
    EXPECT_EQ(fades->starts.size(), fadesBefore);
    // The test gave this camera no Animation, so finding one shows that the shot added it.
    auto* animation = bare->gameObject()->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsPlaying(shot->clipName));
    // Abort stops the clip, whereas replacing the shot with the empty operator leaves it running.
    local.Abort();
    EXPECT_FALSE(animation->isPlaying());
  }
}

}  // namespace
}  // namespace cameratest
