// The cinematic shot base on the frame loop: the camera shake (steps, keywords, fade-out, waiting
// for a running camera move), the per-update wheel spin, the fades and black screen, bad callback
// arguments, the completion notification, and Cleanup and Abort undoing everything.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/camera/abstract_cinematics_cam_operator.h"
#include "tests/scene/cinematics_fixture.h"
#include "tests/support/log_capture.h"

namespace cameratest {
namespace {

// A cinematic shot whose Init runs what the test gives it, as a concrete shot builds its
// sequence.
class TestShot : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(TestShot)
  void Init(Camera* c, CarSprite* a, CarSprite* b, CarSprite* d) override {
    // The base goes first because the build function already uses the camera transform that the
    // base Init stores.
    AbstractCinematicsCamOperator::Init(c, a, b, d);
    if (build) build(*this);
  }
  // Lets the tests bind operator methods from outside the class. The argument types are deduced
  // from the method pointer, so an overloaded method needs them spelled out, as the wheel spin
  // does in InstallRunningShot.
  template <class C, class... Args>
  std::function<void(Args...)> Callback(void (C::*method)(Args...)) {
    return Bind(method);
  }
  // Runs inside Init, so it has to be set before the shot is handed to a manager. Left empty, the
  // shot is just the base.
  std::function<void(TestShot&)> build;
};

using Op = AbstractCinematicsCamOperator;

// Makes a std::string of a keyword constant, for use in argument lists and for comparing with the
// keyword a shot has stored.
std::string Text(std::string_view text) {
  return std::string(text);
}

// Calls a callback as the sequence would, with an argument array.
void Call(void (AbstractCinematicsCamOperator::*method)(const TweenEvent&), TestShot& shot,
          const TweenArguments& args) {
  (shot.*method)(TweenEvent(nullptr, TweenEventType::Callback, args));
}

class CinematicsBaseTest : public CinematicScene {
 protected:
  // Makes a new manager for every call, then sets the build function before SetCamOperator, which
  // runs Init. The returned pointer shares ownership with the manager, which matters to the test
  // that drops its shot.
  std::shared_ptr<TestShot> Install(std::function<void(TestShot&)> build = {}) {
    manager = MakeManager();
    auto shot = std::make_shared<TestShot>();
    shot->build = std::move(build);
    manager->SetCamOperator(shot);
    return shot;
  }
  std::unique_ptr<CameraManager> manager;
};

TEST_F(CinematicsBaseTest, InitKeepsTheCameraTransformAndAShotWithoutCameraWarnsAndDoesNothing) {
  auto shot = Install();
  EXPECT_EQ(shot->cameraTransform(), cameraTransform());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30.0f);

  testsupport::LogCapture logs;
  auto blind = std::make_shared<TestShot>();
  // Called without a manager and with one car only; the missing cars add no warning of their own.
  blind->Init(nullptr, cars[0], nullptr, nullptr);
  // A shot without a camera still counts as active, so it has to tolerate the calls that follow.
  EXPECT_TRUE(blind->isActive);
  EXPECT_EQ(blind->cameraTransform(), nullptr);
  ASSERT_EQ(logs.Warnings().size(), 1u);
  EXPECT_NE(logs.Warnings()[0].find("TestShot"), std::string::npos);
  // Shake, fades and black screen then do nothing.
  Call(&AbstractCinematicsCamOperator::CameraShake, *blind, {0.5f, 1.0f, 0.0f});
  EXPECT_FALSE(blind->isShaking);
  blind->BlackScreen();
  Call(&AbstractCinematicsCamOperator::FadeToBlackScreen, *blind, {1.0f});
  blind->UpdateCamera();
  blind->Cleanup();
  // None of the calls above may create an overlay, even though a fade and a black screen were
  // asked for.
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(CinematicsBaseTest,
       AShakeWithoutFadeOutPicksANewPoseEveryStepWithinTheMagnitudeUntilCleanup) {
  auto shot = Install();
  const Vector3 base{1.0f, 2.0f, 3.0f};
  cameraTransform()->localPosition = base;
  cameraTransform()->SetLocalEulerAngles({10.0f, 20.0f, 0.0f});
  // The three numbers are the step duration, the magnitude and the fade-out time. A fade-out of 0
  // means that the shake goes on until it is stopped.
  Call(&AbstractCinematicsCamOperator::CameraShake, *shot, {0.5f, 0.25f, 0.0f});
  EXPECT_TRUE(shot->isShaking);
  // The ease used when the sixth argument is left out.
  EXPECT_EQ(shot->shakeEase, 3);
  ExpectNear(shot->shakeBasePosition, base);
  std::vector<Vector3> poses;
  for (int frame = 0; frame < 60; ++frame) {  // 30 s
    engine.RunFrame();
    const Vector3 p = cameraTransform()->localPosition;
    // The limit applies to each axis by itself. An offset of 0.25 on all three is allowed,
    // although its length is about 0.43.
    for (float offset : {p.x - base.x, p.y - base.y, p.z - base.z})
      EXPECT_LE(std::fabs(offset), 0.25f + 1e-5f);
    poses.push_back(p);
  }
  EXPECT_TRUE(shot->isShaking);
  int changes = 0;
  // Sixty poses give 59 comparisons, so the bound below leaves room for nine frames without a
  // change.
  for (size_t i = 1; i < poses.size(); ++i) changes += !(poses[i] == poses[i - 1]);
  EXPECT_GE(changes, 50);  // a 0.5 s step ends in every 0.5 s frame, and the next one starts
  shot->Cleanup();
  EXPECT_FALSE(shot->isShaking);
  EXPECT_FALSE(HOTween::IsLinkedTo(cameraTransform()));
  // Read after Cleanup. The test asks that the camera stays put from then on, not that it returns
  // to the base.
  const Vector3 still = cameraTransform()->localPosition;
  engine.RunFrames(4);
  EXPECT_EQ(cameraTransform()->localPosition, still);
}

// The two keywords of a row and what should still move with them. A keyword names the part that is
// held still, not the part that shakes, so naming z leaves x and y turning.
struct KeywordCase {
  const char* name;
  TweenArgument position;
  TweenArgument rotation;
  bool positionMoves;
  bool xTurns, yTurns, zTurns;
};

TEST_F(CinematicsBaseTest, ShakeKeywordsKeepThePositionOrTheRotationOrOneAxisStill) {
  const KeywordCase cases[] = {
      {"no keywords", nullptr, nullptr, true, true, true, true},
      {"position and z", Text(Op::PositionShakeText), Text(Op::RotationZShakeText), false, true,
       true, false},
      {"rotation", nullptr, Text(Op::RotationShakeText), true, false, false, false},
      {"x", nullptr, Text(Op::RotationXShakeText), true, false, true, true},
      {"y", nullptr, Text(Op::RotationYShakeText), true, true, false, true},
      {"unknown text", "somewhere", "else", true, true, true, true},
  };
  auto shot = Install();
  for (const KeywordCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops the previous row's shake before the pose is reset; a step still running would carry
    // the camera away from the new base.
    shot->StopCameraShake();
    const Vector3 base{0.0f, 1.0f, -2.0f};
    const Vector3 angles{5.0f, 30.0f, 0.0f};
    cameraTransform()->localPosition = base;
    cameraTransform()->SetLocalEulerAngles(angles);
    // A step per frame; ease 0 lands every step on its random target within one frame.
    Call(&AbstractCinematicsCamOperator::CameraShake, *shot,
         {0.5f, 2.0f, 0.0f, c.position, c.rotation, static_cast<int>(EaseType::Linear)});
    // Movement is collected over six frames, because a single random target may happen to lie
    // close to the base.
    bool moved = false, x = false, y = false, z = false;
    for (int frame = 0; frame < 6; ++frame) {
      engine.RunFrame();
      const Vector3 p = cameraTransform()->localPosition;
      moved |= Vector3::Distance(p, base) > 1e-3f;
      const Vector3 now = cameraTransform()->localEulerAngles();
      // Angles are compared as a wrapped difference: an axis at 0 can read just under 360 without
      // having turned, and plain subtraction would call that a full turn.
      x |= std::fabs(CarSprite::GetDegreesDiff(now.x, angles.x)) > 1e-2f;
      y |= std::fabs(CarSprite::GetDegreesDiff(now.y, angles.y)) > 1e-2f;
      z |= std::fabs(CarSprite::GetDegreesDiff(now.z, angles.z)) > 1e-2f;
    }
    EXPECT_EQ(moved, c.positionMoves);
    EXPECT_EQ(x, c.xTurns);
    EXPECT_EQ(y, c.yTurns);
    EXPECT_EQ(z, c.zTurns);
  }
}

// Leaving a keyword out and passing null are different things: the first keeps the stored keyword,
// the second clears it. The ease is not kept and falls back to 3 when it is left out.
TEST_F(CinematicsBaseTest, KeywordsStayForALaterShakeWithFewerArguments) {
  auto shot = Install();
  Call(&AbstractCinematicsCamOperator::CameraShake, *shot,
       {0.5f, 1.0f, 0.0f, Text(Op::PositionShakeText), Text(Op::RotationZShakeText), 7});
  EXPECT_EQ(shot->shakeEase, 7);
  Call(&AbstractCinematicsCamOperator::CameraShake, *shot, {0.5f, 1.0f, 0.0f});
  EXPECT_EQ(shot->shakePositionKeyword, Text(Op::PositionShakeText));
  EXPECT_EQ(shot->shakeRotationKeyword, Text(Op::RotationZShakeText));
  EXPECT_EQ(shot->shakeEase, 3);
  // A null keyword clears it.
  Call(&AbstractCinematicsCamOperator::CameraShake, *shot, {0.5f, 1.0f, 0.0f, nullptr});
  EXPECT_FALSE(shot->shakePositionKeyword.has_value());
  // The call above gave four arguments, so the rotation keyword was left out rather than null and
  // survives.
  EXPECT_EQ(shot->shakeRotationKeyword, Text(Op::RotationZShakeText));
}

TEST_F(CinematicsBaseTest, AShakeDuringACameraMoveTakesItsBaseThenAndStepsOnlyAfterTheMoveEnds) {
  const Vector3 from{0.0f, 1.0f, 0.0f}, to{4.0f, 1.0f, 0.0f};
  // Set before Install, since the move built there starts from wherever the camera is.
  cameraTransform()->localPosition = from;
  auto shot = Install([&](TestShot& s) {
    s.sequence = Sequence::Create();
    s.sequence->Append(HOTween::To(
        s.cameraTransform(), 2.0f,
        TweenParms().Prop(TransformProperty::LocalPosition, to).Ease(EaseType::Linear)));
    // Falls at 1 s, half-way through the move. The rotation is held still, so the position is what
    // shows whether a step has run.
    s.sequence->InsertCallback(1.0f, s.Callback(&AbstractCinematicsCamOperator::CameraShake),
                               {0.25f, 0.5f, 0.0f, nullptr, Text(Op::RotationShakeText)});
    s.sequence->Play();
  });
  for (int frame = 0; frame < 8; ++frame) {  // 0.25 s frames: the move ends in the eighth
    // The move covers 4 units in 2 s, which is 0.5 per quarter-second frame: 0.5 after the first
    // and 4.0 after the eighth. A shake step mixed in would push the camera off these values.
    engine.RunFrame(0.25);
    // Nothing but the move: the camera is on its line.
    EXPECT_NEAR(cameraTransform()->localPosition.x, 0.5f * static_cast<float>(frame + 1), 1e-4f)
        << frame;
    EXPECT_FLOAT_EQ(cameraTransform()->localPosition.y, 1.0f);
    EXPECT_FLOAT_EQ(cameraTransform()->localPosition.z, 0.0f);
  }
  // The shake counts as running from its callback on, even while its steps wait for the move.
  EXPECT_TRUE(shot->isShaking);
  // The base is where the camera was at 1 s, x = 2, not the end of the move at x = 4.
  ExpectNear(shot->shakeBasePosition, {2.0f, 1.0f, 0.0f});
  // The move has ended: the first step starts in this late update and moves the camera next.
  engine.RunFrame(0.25);
  // Two frames are needed: the first starts the step, the second shows its effect.
  engine.RunFrame(0.25);
  const Vector3 p = cameraTransform()->localPosition;
  EXPECT_GT(Vector3::Distance(p, to), 1e-3f);
  // Offsets are measured from the old base, so the camera leaves x = 4 and comes back to between
  // 1.5 and 2.5.
  for (float offset : {p.x - 2.0f, p.y - 1.0f, p.z}) EXPECT_LE(std::fabs(offset), 0.5f + 1e-5f);
}

TEST_F(CinematicsBaseTest, AShakeWithAFadeOutDiesAwayStopsItselfAndLeavesNoTween) {
  auto shot = Install();
  Call(&AbstractCinematicsCamOperator::CameraShake, *shot, {0.5f, 1.0f, 2.0f});
  // The fade-out is a tween on the operator itself, not on the camera, so ending a shake has to
  // clear both.
  EXPECT_TRUE(HOTween::IsLinkedTo(shot.get()));
  engine.RunFrame();
  // One default frame is 0.5 s, a quarter of the 2 s fade-out. Magnitude and step duration shrink
  // together: 1.0 becomes 0.75 and 0.5 becomes 0.375.
  EXPECT_NEAR(shot->shakeMagnitude, 0.75f, 1e-5f);
  EXPECT_NEAR(shot->shakeStepDuration, 0.375f, 1e-5f);
  // Brings the total to the 2 s of the fade-out, at which point the shake must have ended by
  // itself.
  RunFor(1.5, kFrame);
  EXPECT_FALSE(shot->isShaking);
  EXPECT_FLOAT_EQ(shot->shakeMagnitude, 0.0f);
  EXPECT_FALSE(HOTween::IsLinkedTo(shot.get()));
  EXPECT_FALSE(HOTween::IsLinkedTo(cameraTransform()));
}

TEST_F(CinematicsBaseTest, WheelSpinTurnsByTheSameAmountEveryUpdateWhateverTheFrameTime) {
  auto shot = Install();
  // The values are turns per update: 0.1 gives 36 degrees. Car 2 gets a negative value, which must
  // have no effect.
  Call(&AbstractCinematicsCamOperator::SetWheelSpinWithConstant, *shot, {0.1f, -0.2f});
  const Quaternion car2Before = WheelRotation(1);
  engine.RunFrame(0.5);
  ExpectSameRotation(WheelRotation(0), Quaternion::Euler({36.0f, 0.0f, 0.0f}));
  engine.RunFrame(0.01);
  engine.RunFrame(0.3);
  // Three updates of very different lengths add 0.1 each, so the wheel stands at 0.3 turns or 108
  // degrees. Scaling by the frame time would break this.
  EXPECT_NEAR(shot->car1WheelDistance, 0.3f, 1e-5f);
  ExpectSameRotation(WheelRotation(0), Quaternion::Euler({108.0f, 0.0f, 0.0f}));
  // Zero or less leaves the wheels alone.
  EXPECT_FLOAT_EQ(shot->car2WheelDistance, 0.0f);
  ExpectSameRotation(WheelRotation(1), car2Before);
  // Stopping keeps the distance; a later spin goes on from it.
  shot->StopSpinWheels();
  engine.RunFrame();
  EXPECT_NEAR(shot->car1WheelDistance, 0.3f, 1e-5f);
  // The overload that takes plain numbers. Two updates at 0.25 make half a turn on car 2, while
  // car 1 is now given 0.
  shot->SetWheelSpinWithConstant(0.0f, 0.25f);
  engine.RunFrames(2);
  EXPECT_NEAR(shot->car2WheelDistance, 0.5f, 1e-5f);
  ExpectSameRotation(WheelRotation(1), Quaternion::Euler({180.0f, 0.0f, 0.0f}));
}

TEST_F(CinematicsBaseTest, FadesAndTheBlackScreenGoThroughCameraEffectsAndAreSkippedWithoutIt) {
  auto shot = Install();
  Call(&AbstractCinematicsCamOperator::FadeToBlackScreen, *shot, {1.0f});
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(overlay()->fadingIn);
  EXPECT_FLOAT_EQ(overlay()->fadeInDuration, 1.0f);
  Call(&AbstractCinematicsCamOperator::FadeFromBlackScreen, *shot,
       {2});  // an int counts as a number
  EXPECT_TRUE(overlay()->fadingOut);
  EXPECT_FLOAT_EQ(overlay()->fadeOutDuration, 2.0f);
  // Longer than the 2 s fade, after which the overlay is gone altogether and not merely
  // transparent.
  RunFor(3.0, kFrame);
  EXPECT_EQ(overlay(), nullptr);
  shot->BlackScreen();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(overlay()->isBlack);
  // A black screen therefore has to be cleared by a fade, not by this call.
  shot->RemoveBlackScreen();  // changes nothing
  EXPECT_TRUE(overlay()->isBlack);

  // A shot on a camera without the component: nothing happens, nothing is logged.
  testsupport::LogCapture logs;
  auto bare = std::make_shared<TestShot>();
  // Cars may be null as well, without a warning.
  bare->Init(GameObject::Create("Other Camera")->AddComponent<Camera>(), nullptr, nullptr, nullptr);
  Call(&AbstractCinematicsCamOperator::FadeFromBlackScreen, *bare, {0.5f});
  Call(&AbstractCinematicsCamOperator::FadeToBlackScreen, *bare, {0.5f});
  bare->BlackScreen();
  // The overlay is shared between shots, so the black left by the first one is still there. A fade
  // started by the second shot would show on it.
  EXPECT_TRUE(overlay()->isBlack);
  EXPECT_FALSE(overlay()->fadingIn || overlay()->fadingOut);
  EXPECT_TRUE(logs.Errors().empty());
  EXPECT_TRUE(logs.Warnings().empty());
}

struct BadCall {
  const char* name;
  // The pointer type selects the overload that takes an event, which matters for the wheel spin
  // because it also has one taking two numbers.
  void (AbstractCinematicsCamOperator::*method)(const TweenEvent&);
  TweenArguments args;
};

// Arguments are checked before anything is changed: even when the first values are good, as with a
// bad keyword or ease, the shake must not start.
TEST_F(CinematicsBaseTest, ACallbackWithTooFewOrWrongArgumentsLogsAnErrorAndChangesNothing) {
  const BadCall calls[] = {
      {"shake, two values", &Op::CameraShake, {0.5f, 1.0f}},
      {"shake, text duration", &Op::CameraShake, {"0.5", 1.0f, 0.0f}},
      {"shake, number keyword", &Op::CameraShake, {0.5f, 1.0f, 0.0f, 4}},
      {"shake, bool rotation keyword", &Op::CameraShake, {0.5f, 1.0f, 0.0f, nullptr, true}},
      {"shake, text ease", &Op::CameraShake, {0.5f, 1.0f, 0.0f, nullptr, nullptr, "sine"}},
      {"shake, ease out of range", &Op::CameraShake, {0.5f, 1.0f, 0.0f, nullptr, nullptr, 40}},
      {"spin, one value", &Op::SetWheelSpinWithConstant, {0.1f}},
      {"spin, null", &Op::SetWheelSpinWithConstant, {nullptr, 0.1f}},
      {"fade to black, none", &Op::FadeToBlackScreen, {}},
      {"fade from black, text", &Op::FadeFromBlackScreen, {"1"}},
  };
  auto shot = Install();
  // Starting from black makes a wrongly accepted fade visible, in either direction.
  shot->BlackScreen();
  // All rows use the same shot, which works because a rejected call leaves no state behind for the
  // next row.
  for (const BadCall& call : calls) {
    SCOPED_TRACE(call.name);
    // A new capture for each row, so that the count of one error belongs to this call.
    testsupport::LogCapture logs;
    Call(call.method, *shot, call.args);
    EXPECT_EQ(logs.Errors().size(), 1u);
    EXPECT_FALSE(shot->isShaking);
    EXPECT_FALSE(HOTween::IsLinkedTo(shot.get()));
    EXPECT_FLOAT_EQ(shot->car1WheelSpin, 0.0f);
    EXPECT_FLOAT_EQ(shot->car2WheelSpin, 0.0f);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(overlay()->isBlack);
    EXPECT_FALSE(overlay()->fadingIn || overlay()->fadingOut);
  }
}

// A shot in full swing: a sequence moving the camera and car 1 that would post its completion at
// 4 s, the shake with a long fade-out, the wheel spin, and car 1 and the camera hanging from a
// pivot object.
class RunningShotTest : public CinematicsBaseTest {
 protected:
  // Builds state of every kind that Cleanup has to undo: nested tweens, a tween outside the
  // sequence, a shake with its own fade-out, wheel spin, parents and a pivot object. The tests
  // rely on its times: the shake is called at 0.5 s, the camera move completes at 4 s and the
  // loose tween ends at 10 s.
  std::shared_ptr<TestShot> InstallRunningShot() {
    return Install([this](TestShot& s) {
      GameObject* pivot = GameObject::Create("Pivot");
      // The shot finds the pivot through this handle, so without it Cleanup could not remove the
      // object.
      s.pivotObject = pivot->handle();
      cars[0]->transform()->SetParent(pivot->transform());
      cameraTransform()->SetParent(pivot->transform());
      s.sequence = Sequence::Create();
      // The method is overloaded, so its class and argument types are named here; they cannot be
      // deduced.
      s.sequence->AppendCallback(s.Callback<Op, const TweenEvent&>(&Op::SetWheelSpinWithConstant),
                                 {0.1f, 0.1f});
      s.sequence->Insert(
          0.0f, HOTween::To(cars[0]->transform(), 4.0f,
                            TweenParms().Prop(TransformProperty::Position, Vector3{0, 0, 40})));
      s.sequence->Insert(
          0.0f, HOTween::To(s.cameraTransform(), 4.0f,
                            TweenParms()
                                .Prop(TransformProperty::Position, Vector3{5, 2, 30})
                                .OnComplete(s.Callback(
                                    &AbstractCinematicsCamOperator::DispatchSequenceComplete))));
      // With a fade-out of 10 s this shake lasts until 10.5 s, so it is still running when the
      // completion is posted at 4 s.
      s.sequence->InsertCallback(0.5f, s.Callback(&AbstractCinematicsCamOperator::CameraShake),
                                 {0.5f, 0.5f, 10.0f});
      s.sequence->Play();
      // A loose tween on car 2, outside the sequence.
      HOTween::To(cars[1]->transform(), 10.0f,
                  TweenParms().Prop(TransformProperty::Position, Vector3{1, 0, 50}));
    });
  }
  PostListener completions{CamOperatorSequenceCompleteNotification};
};

TEST_F(RunningShotTest, LeftAloneItPostsItsCompletionOnceAndGoesOn) {
  auto shot = InstallRunningShot();
  // Eight seconds lie past the completion at 4 s and before the shake's end at 10.5 s.
  RunFor(8.0, kFrame);
  ASSERT_EQ(completions.times.size(), 1u);
  EXPECT_NEAR(completions.times[0], 4.0f, 1e-4f);
  // Posting does not stop the shot.
  EXPECT_TRUE(shot->isShaking);
  // At 0.1 per update this takes more than ten updates, so the wheels did keep turning.
  EXPECT_GT(shot->car1WheelDistance, 1.0f);
}

TEST_F(RunningShotTest, AbortLeavesNoTweenOnTheCameraTheCarsOrTheOperatorAndPostsNothing) {
  auto shot = InstallRunningShot();
  // After the shake has begun at 0.5 s and before the completion at 4 s. The two assertions that
  // follow make sure there is something to undo.
  RunFor(1.5, kFrame);
  ASSERT_TRUE(shot->isShaking);
  ASSERT_TRUE(HOTween::IsLinkedTo(shot.get()));
  manager->Abort();
  EXPECT_EQ(manager->currentOperator, nullptr);
  EXPECT_FALSE(HOTween::IsLinkedTo(cameraTransform()));
  EXPECT_FALSE(HOTween::IsLinkedTo(cars[0]->transform()));
  // This tween was never part of the sequence, so ending the sequence is not enough; Cleanup has
  // to clear tweens by car.
  EXPECT_FALSE(HOTween::IsLinkedTo(cars[1]->transform()));
  EXPECT_FALSE(HOTween::IsLinkedTo(shot.get()));
  EXPECT_EQ(shot->sequence, nullptr);
  EXPECT_EQ(shot->cameraTransform(), nullptr);
  EXPECT_FALSE(shot->isShaking);
  EXPECT_FLOAT_EQ(shot->car1WheelSpin, 0.0f);
  EXPECT_FLOAT_EQ(shot->car2WheelSpin, 0.0f);
  EXPECT_EQ(cars[0]->transform()->parent(), nullptr);
  EXPECT_EQ(cameraTransform()->parent(), nullptr);
  // The pivot goes at the end of the frame.
  engine.RunFrame();
  EXPECT_FALSE(shot->pivotObject);

  // Both positions are taken after the shot is gone. Ten more seconds then outlast every tween it
  // had started, so a survivor would move something or post the completion.
  const Vector3 camera = cameraTransform()->position(), car1 = cars[0]->transform()->position();
  RunFor(10.0, kFrame);
  EXPECT_TRUE(completions.times.empty());
  EXPECT_EQ(cameraTransform()->position(), camera);
  EXPECT_EQ(cars[0]->transform()->position(), car1);

  // A second Cleanup finds nothing left to do.
  testsupport::LogCapture logs;
  // Cleanup may therefore be called more than once, and the repeat stays silent.
  shot->Cleanup();
  EXPECT_TRUE(logs.Errors().empty());
  EXPECT_TRUE(logs.Warnings().empty());
}

TEST_F(RunningShotTest, ReplacingTheShotCleansItUpAndItsCompletionNeverComes) {
  auto shot = InstallRunningShot();
  RunFor(2.0, kFrame);
  // Installing another shot is enough to clean up the running one; no separate Abort is needed.
  manager->SetCamOperator(std::make_shared<TestShot>());
  // Two seconds before the replacement and six after it reach well past the 4 s at which the old
  // shot would have posted.
  RunFor(6.0, kFrame);
  EXPECT_TRUE(completions.times.empty());
  EXPECT_FALSE(HOTween::IsLinkedTo(cameraTransform()));
  EXPECT_FALSE(HOTween::IsLinkedTo(cars[1]->transform()));
  // Car 3 is not touched.
  EXPECT_EQ(shot->car3.Get(), cars[2]);
}

TEST_F(RunningShotTest, AShotDroppedWithoutCleanupRunsNoneOfItsCallbacksAfterwards) {
  auto shot = InstallRunningShot();
  RunFor(1.0, kFrame);
  // Assigning the pointer directly goes round Cleanup, so the sequence is not ended by the shot.
  // This is the case the bound callbacks have to survive.
  manager->currentOperator = nullptr;
  // This works as the last owner only if the callbacks themselves do not own the shot; a bound
  // callback that did would keep it alive and post at 4 s.
  shot.reset();  // the last owner: the operator is gone
  RunFor(6.0, kFrame);
  EXPECT_TRUE(completions.times.empty());
}

}  // namespace
}  // namespace cameratest
