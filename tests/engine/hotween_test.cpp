/*
 * Checks tweens and sequences by stepping an engine in fixed frames of 0.1 s and comparing values,
 * callback order and log lines. A tween moves a Transform property or a plain float towards an end
 * value; a Sequence places tweens, intervals and callbacks on a timeline and runs nothing until
 * Play. The tests follow both through looping, killing, pausing and the loss of their target, and
 * finish with rotations, callback arguments and curved paths. The fixture gathers warnings and
 * errors in logs, so a test can also count complaints.
 */
#include "engine/hotween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

// Frame(5) therefore means 0.5 s. Values on the way are compared with a tolerance, as the frame
// times add up with rounding, while end values are mostly compared exactly.
constexpr double kFrame = 0.1;

class HOTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetConsoleEnabled(false);
    // The callback writes into this fixture, so the one it replaces is kept and put back in
    // TearDown, before logs is destroyed.
    previousLog = Application::RegisterLogCallback([this](const std::string& text, const std::string&, LogType type) {
      if (type == LogType::Error || type == LogType::Warning) logs.push_back(text);
    });
  }
  void TearDown() override { Application::RegisterLogCallback(std::move(previousLog)); }
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
  }
  Transform* NewTransform(const char* name = "thing") { return engine.CreateGameObject(name)->transform(); }

  Engine engine;
  std::vector<std::string> logs;
  Application::LogCallback previousLog;
  std::vector<std::string> trace;
};

// One row of the table: the expected value at half time. The values at 0 and 1 are the same for
// every type and are not listed.
struct EaseCase {
  EaseType type;
  float half;
};

TEST(HOTweenEase, EveryTypeMatchesItsClosedFormAtZeroHalfAndOne) {
  // The back curve is c3 t^3 - c1 t^2. At t = 0.5 that gives c3/8 - c1/4, and the out curve is 1
  // minus it.
  const float c1 = kEaseBackOvershoot, c3 = c1 + 1.0f;
  const EaseCase cases[] = {
      {EaseType::Linear, 0.5f},
      {EaseType::EaseInSine, 1.0f - std::cos(0.25f * 3.14159265f)},
      {EaseType::EaseOutSine, std::sin(0.25f * 3.14159265f)},
      {EaseType::EaseInOutSine, 0.5f},
      {EaseType::EaseInQuad, 0.25f}, {EaseType::EaseOutQuad, 0.75f}, {EaseType::EaseInOutQuad, 0.5f},
      {EaseType::EaseInCubic, 0.125f}, {EaseType::EaseOutCubic, 0.875f}, {EaseType::EaseInOutCubic, 0.5f},
      {EaseType::EaseInQuart, 0.0625f}, {EaseType::EaseOutQuart, 0.9375f}, {EaseType::EaseInOutQuart, 0.5f},
      {EaseType::EaseInQuint, 0.03125f}, {EaseType::EaseOutQuint, 0.96875f}, {EaseType::EaseInOutQuint, 0.5f},
      {EaseType::EaseInExpo, 0.03125f}, {EaseType::EaseOutExpo, 0.96875f}, {EaseType::EaseInOutExpo, 0.5f},
      {EaseType::EaseInCirc, 1.0f - std::sqrt(0.75f)}, {EaseType::EaseOutCirc, std::sqrt(0.75f)},
      {EaseType::EaseInOutCirc, 0.5f},
      // -2^-5 sin(-0.575 * 2pi / 0.3) and its mirror.
      {EaseType::EaseInElastic, -1.0f / 64.0f}, {EaseType::EaseOutElastic, 1.0f + 1.0f / 64.0f},
      {EaseType::EaseInOutElastic, 0.5f},
      {EaseType::EaseInBack, c3 / 8.0f - c1 / 4.0f}, {EaseType::EaseOutBack, 1.0f - c3 / 8.0f + c1 / 4.0f},
      {EaseType::EaseInOutBack, 0.5f},
      {EaseType::EaseInBounce, 0.234375f}, {EaseType::EaseOutBounce, 0.765625f},
      {EaseType::EaseInOutBounce, 0.5f},
      {EaseType::EaseInStrong, 0.03125f}, {EaseType::EaseOutStrong, 0.96875f},
      {EaseType::EaseInOutStrong, 0.5f},
  };
  // Ties the table to the enum: a new ease type without a row here fails. The 34 rows are also why
  // 34 is the first invalid number below.
  ASSERT_EQ(std::size(cases), static_cast<size_t>(kEaseTypeCount));
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The ends must be exact, not just near. The plain exponential 2^(10(t-1)), for one, would
    // start at 1/1024 instead of 0.
    EXPECT_EQ(EaseCurve(c.type, 0.0f), 0.0f);
    EXPECT_NEAR(EaseCurve(c.type, 0.5f), c.half, 1e-5f);
    EXPECT_EQ(EaseCurve(c.type, 1.0f), 1.0f);
  }
  // In-out joins the halves: a quarter of the way is half the in curve at one half.
  EXPECT_NEAR(EaseCurve(EaseType::EaseInOutBack, 0.25f), 0.5f * EaseCurve(EaseType::EaseInBack, 0.5f), 1e-6f);
  EXPECT_FALSE(IsEaseType(34));
  EXPECT_FALSE(IsEaseType(-1));
}

TEST_F(HOTweenTest, DefaultEaseIsQuadOutAndAnUnknownEaseIsLinearWithAWarning) {
  float a = 0.0f, b = 0.0f;
  // A tween on plain fields is tied to a shared owner and stops when that goes, so the owner has
  // to live for the whole test.
  auto owner = std::make_shared<int>(0);
  HOTween::To(owner, 1.0f, TweenParms().Prop("a", &a, 1.0f));
  HOTween::To(owner, 1.0f, TweenParms().Prop("b", &b, 1.0f).Ease(40));
  Frame(5);  // 0.5 s
  // Quad out at half time is 1 - 0.5^2 = 0.75. The unknown ease 40 runs as linear and reaches 0.5.
  EXPECT_NEAR(a, 0.75f, 1e-4f);
  EXPECT_NEAR(b, 0.5f, 1e-4f);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("ease type 40"), std::string::npos);
}

TEST_F(HOTweenTest, TimingTable) {
  Transform* t = NewTransform();
  auto seq = Sequence::Create();
  seq->AppendCallback([&] { trace.push_back("cb0-a"); });
  seq->Append(HOTween::To(t, 1.0f, TweenParms().Prop(TransformProperty::Position, Vector3{10, 0, 0})
                                       .Ease(EaseType::Linear)
                                       .OnComplete([&] {
                                         trace.push_back("done x=" + std::to_string(t->position().x));
                                       })));
  // Due at the same time as cb0-a but added later; callbacks of one moment run in the order they
  // were added.
  seq->InsertCallback(0.0f, [&] { trace.push_back("cb0-b"); });
  // 0.55 lies between two frames, at 0.5 and 0.6. The tween has to be moved to 0.55 before the
  // callback runs, so that it sees x = 10 * 0.55 = 5.5 and not the frame's 6.
  seq->InsertCallback(0.55f, [&] { trace.push_back("cb0.55 x=" + std::to_string(t->position().x)); });
  seq->InsertCallback(1.0f, [&] { trace.push_back("cb1"); });
  // The callback inserted at 1.0 does not lengthen the timeline. The interval follows the tween's
  // end, so the duration is 1.0 + 0.5, and the next appended callback lands at 1.5.
  seq->AppendInterval(0.5f);
  seq->AppendCallback([&] { trace.push_back("cb1.5"); });
  EXPECT_FLOAT_EQ(seq->duration(), 1.5f);

  Frame();  // not played: nothing
  EXPECT_TRUE(trace.empty());
  seq->Play();
  engine.RunFrame(0.0);  // time-0 callbacks run in the first update after Play, even at dt 0
  EXPECT_EQ(trace, (std::vector<std::string>{"cb0-a", "cb0-b"}));
  trace.clear();
  Frame(5);  // 0.5
  EXPECT_TRUE(trace.empty());
  EXPECT_NEAR(t->position().x, 5.0f, 1e-3f);
  Frame();  // 0.6: the callback at 0.55 sees the pose at 0.55
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0], "cb0.55 x=5.500000");
  trace.clear();
  Frame(4);  // 1.0: the end value first, then OnComplete, then the callback at the same time
  EXPECT_EQ(trace, (std::vector<std::string>{"done x=10.000000", "cb1"}));
  trace.clear();
  Frame(4);  // 1.4: interval
  EXPECT_TRUE(trace.empty());
  Frame();  // 1.5
  EXPECT_EQ(trace, (std::vector<std::string>{"cb1.5"}));
  EXPECT_TRUE(seq->isComplete());
  // A finished sequence lets go of its targets, although seq still holds the object.
  EXPECT_FALSE(HOTween::IsLinkedTo(t));
}

TEST_F(HOTweenTest, LoopsRestartAndCompleteOnce) {
  Transform* t = NewTransform();
  int completes = 0;
  int callbacks = 0;
  // Five loops of 0.4 s end at 2.0 s. The callback at time 0 runs once in each loop, the
  // sequence's OnComplete only after the last.
  auto seq = Sequence::Create(5);
  seq->AppendCallback([&] { ++callbacks; });
  seq->Append(HOTween::To(t, 0.4f, TweenParms().Prop(TransformProperty::LocalPosition, Vector3{4, 0, 0})
                                       .Ease(EaseType::Linear)));
  seq->OnComplete([&] { ++completes; });
  seq->Play();
  Frame(6);  // 0.6: second loop at 0.2
  EXPECT_NEAR(t->localPosition.x, 2.0f, 1e-3f);
  EXPECT_EQ(callbacks, 2);
  Frame(14);  // 2.0
  EXPECT_EQ(callbacks, 5);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(t->localPosition.x, 4.0f);

  // A tween looping five times on its own: restarts from its start value.
  Transform* rig = NewTransform("rig");
  bool done = false;
  HOTween::To(rig, 0.4f, TweenParms().Prop(TransformProperty::Position, Vector3{0, 0, 8})
                             .Ease(EaseType::Linear).Loops(5).OnComplete([&] { done = true; }));
  // 0.3 s of 0.4 s gives 8 * 0.75 = 6. At 0.6 s the second loop is half done and gives 4, so the
  // loop started again from 0 and did not go on from 8.
  Frame(3);  // 0.3
  EXPECT_NEAR(rig->position().z, 6.0f, 1e-3f);
  Frame(3);  // 0.6: second loop
  EXPECT_NEAR(rig->position().z, 4.0f, 1e-3f);
  // Brings the total to 19 frames, 1.9 s, one frame short of the end of the fifth loop.
  Frame(13);
  EXPECT_FALSE(done);
  Frame();  // 2.0
  EXPECT_TRUE(done);
  EXPECT_EQ(rig->position().z, 8.0f);
}

TEST_F(HOTweenTest, KillRunsNothingAndKillFromACallbackStopsTheRest) {
  Transform* t = NewTransform();
  auto seq = Sequence::Create();
  seq->Append(HOTween::To(t, 1.0f, TweenParms().Prop(TransformProperty::Position, Vector3{1, 0, 0})
                                       .OnComplete([&] { trace.push_back("complete"); })));
  seq->InsertCallback(0.5f, [&] { trace.push_back("half"); });
  seq->OnComplete([&] { trace.push_back("seq"); });
  seq->Play();
  Frame(3);
  // Killed at 0.3 s, before anything is due. The 20 frames that follow would pass both the
  // callback at 0.5 and the end at 1.0.
  seq->Kill();
  Frame(20);
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(HOTween::IsLinkedTo(t));

  // A callback kills its own sequence: the later callback due in the same update does not run.
  auto second = Sequence::Create();
  std::shared_ptr<Sequence> keep = second;
  // Both callbacks are due at 0.1 and run in one update, so the sequence has to notice between the
  // two that it was killed. keep holds the object while Kill runs from inside its own callback.
  second->InsertCallback(0.1f, [&] { trace.push_back("first"); keep->Kill(); });
  second->InsertCallback(0.1f, [&] { trace.push_back("second"); });
  second->Play();
  Frame(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
}

TEST_F(HOTweenTest, BadDurationsCountAsZero) {
  float a = 0.0f, b = 0.0f;
  auto owner = std::make_shared<int>(0);
  int done = 0;
  // A negative or NaN duration finishes in the first update: the end value is set and OnComplete
  // still runs.
  HOTween::To(owner, -2.0f, TweenParms().Prop("a", &a, 3.0f).OnComplete([&] { ++done; }));
  HOTween::To(owner, std::nanf(""), TweenParms().Prop("b", &b, 4.0f).OnComplete([&] { ++done; }));
  Frame();
  EXPECT_EQ(a, 3.0f);
  EXPECT_EQ(b, 4.0f);
  EXPECT_EQ(done, 2);
}

// 12.114's slow motion: a sequence at normal speed drives the other's time scale from OnUpdate.
TEST_F(HOTweenTest, ASequenceDrivesAnothersTimeScaleFromOnUpdate) {
  float shotTimeScale = 1.0f;
  float distance = 0.0f;
  auto owner = std::make_shared<int>(0);
  auto shot = Sequence::Create();
  // Linear, 100 units in 100 s: the distance grows by 1 per second at normal speed, which makes
  // the time scale easy to read from it.
  shot->Append(HOTween::To(owner, 100.0f, TweenParms().Prop("distance", &distance, 100.0f).Ease(EaseType::Linear)));
  shot->Play();
  Frame(2);
  auto slow = Sequence::Create();
  // Each update writes shotTimeScale first and then runs OnUpdate, so the shot gets the fresh
  // value. In the last update that is exactly 0.05, with no step left behind.
  slow->Insert(0.0f, HOTween::To(owner, 0.5f, TweenParms()
                                                  .Prop("shotTimeScale", &shotTimeScale, 0.05f)
                                                  .Ease(EaseType::EaseOutSine)
                                                  .OnUpdate([&] { shot->SetTimeScale(shotTimeScale); })));
  slow->Play();
  Frame(5);  // 0.5 s of real time: the slow sequence has ended on normal time
  EXPECT_TRUE(slow->isComplete());
  EXPECT_EQ(shot->timeScale(), 0.05f);
  const float before = distance;
  Frame(10);
  // Ten frames are 1 s of real time, worth 1 * 0.05 = 0.05 units at the slowed rate.
  EXPECT_NEAR(distance - before, 0.05f, 1e-4f);
}

TEST_F(HOTweenTest, IsTweeningAgainstIsLinkedToAndNestedTweeners) {
  Transform* camera = NewTransform("camera");
  Transform* car = NewTransform("car");
  auto seq = Sequence::Create();
  seq->Insert(1.0f, HOTween::To(camera, 1.0f, TweenParms().Prop(TransformProperty::Rotation, Vector3{0, 90, 0})));
  seq->Insert(0.0f, HOTween::To(car, 3.0f, TweenParms().Prop(TransformProperty::Position, Vector3{0, 0, 9})));
  // Linked means that some tween still holds the target, even one that waits or is paused.
  // Tweening means that one is moving it now.
  EXPECT_TRUE(HOTween::IsLinkedTo(camera));  // created, not playing
  EXPECT_FALSE(HOTween::IsTweening(camera));
  seq->Play();
  Frame(5);
  EXPECT_FALSE(HOTween::IsTweening(camera));  // its time has not come
  EXPECT_TRUE(HOTween::IsTweening(car));
  Frame(6);  // 1.1
  EXPECT_TRUE(HOTween::IsTweening(camera));
  // The flag decides whether tweens inside sequences are listed. The camera has only a nested one,
  // so the plain lookup is empty.
  EXPECT_TRUE(HOTween::GetTweenersByTarget(camera, false).empty());
  auto nested = HOTween::GetTweenersByTarget(camera, true);
  ASSERT_EQ(nested.size(), 1u);
  EXPECT_TRUE(nested[0]->isSequenced());
  // Killing the nested tween stops it where it is; the sequence goes on with the car.
  nested[0]->Kill();
  const Vector3 stopped = camera->eulerAngles();
  Frame(5);
  EXPECT_EQ(camera->eulerAngles(), stopped);
  EXPECT_FALSE(HOTween::IsLinkedTo(camera));
  EXPECT_TRUE(HOTween::IsTweening(car));
  // 36 frames in all, 3.6 s, past the end of the car's tween at 3.0 s.
  Frame(20);
  EXPECT_EQ(car->position().z, 9.0f);
  EXPECT_FALSE(HOTween::IsLinkedTo(car));

  // A tween outside a sequence starts by itself, without Play, so it has to be paused to be linked
  // but not tweening.
  auto top = HOTween::To(car, 1.0f, TweenParms().Prop(TransformProperty::Position, Vector3{}));
  top->Pause();
  EXPECT_TRUE(HOTween::IsLinkedTo(car));
  EXPECT_FALSE(HOTween::IsTweening(car));
  EXPECT_EQ(HOTween::GetTweenersByTarget(car, false).size(), 1u);
  EXPECT_EQ(HOTween::Kill(car), 1);
  EXPECT_FALSE(HOTween::IsLinkedTo(car));
}

TEST_F(HOTweenTest, KillAllAndADestroyedTarget) {
  GameObject* object = engine.CreateGameObject("doomed");
  Transform* t = object->transform();
  bool completed = false;
  HOTween::To(t, 1.0f, TweenParms().Prop(TransformProperty::Position, Vector3{5, 0, 0})
                           .OnComplete([&] { completed = true; }));
  Frame(2);
  // The target goes away during the tween. The tween is dropped without OnComplete, as it never
  // reached its end.
  GameObject::Destroy(object);
  Frame(20);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(HOTween::IsLinkedTo(t));

  struct Plain { float value = 0.0f; };
  auto plain = std::make_shared<Plain>();
  // The tween gets a bare pointer into plain, which dangles after the reset below. It may not keep
  // the owner alive, and has to see that the owner is gone before it writes again.
  float* field = &plain->value;
  HOTween::To(plain, 1.0f, TweenParms().Prop("value", field, 1.0f).OnComplete([&] { completed = true; }));
  Frame(2);
  plain.reset();
  Frame(20);
  EXPECT_FALSE(completed);

  Transform* a = NewTransform("a");
  HOTween::To(a, 1.0f, TweenParms().Prop(TransformProperty::Position, Vector3{1, 1, 1}));
  auto seq = Sequence::Create();
  seq->AppendCallback([&] { completed = true; });
  // Without a target everything is killed and counted: the single tween and the sequence that was
  // never played make 2. Play on the killed sequence then does nothing.
  EXPECT_EQ(HOTween::Kill(), 2);
  seq->Play();
  Frame(3);
  EXPECT_FALSE(completed);
  EXPECT_EQ(a->position(), Vector3{});
}

TEST_F(HOTweenTest, RotationTakesTheShortWayAndEndsExactlyOnTheEulerTarget) {
  Transform* pivot = NewTransform("pivot");
  pivot->SetEulerAngles({0, 350, 0});
  // 370 is the same heading as 10, so the short way from 350 is 20 degrees up through 0 and the
  // halfway heading is 0.
  HOTween::To(pivot, 1.0f, TweenParms().Prop(TransformProperty::Rotation, Vector3{0, 370, 0}).Ease(EaseType::Linear));
  Frame(5);
  // Rounding can leave the angle just above 0 or just below 360; the expected value is picked to
  // match the side it fell on.
  EXPECT_NEAR(pivot->eulerAngles().y, 0.0f + (pivot->eulerAngles().y > 180 ? 360.0f : 0.0f), 1e-2f);
  Frame(5);
  // Compared as exact quaternions: the last update sets the target rotation itself, not an
  // interpolated one.
  EXPECT_EQ(pivot->rotation(), Quaternion::Euler(0, 370, 0));
}

TEST_F(HOTweenTest, CallbackArgumentsAreReadWithChecks) {
  auto seq = Sequence::Create();
  float duration = 0.0f;
  // Starts with a value, so that an empty result proves the callback read the null argument.
  std::optional<std::string> keyword = "x";
  EaseType ease = EaseType::Linear;
  // The braced list after the callback is passed to it as the event's arguments, read by index and
  // type. A wrong index or type gives the fallback and one warning, hence the two log lines
  // checked below.
  seq->AppendCallback(
      [&](const TweenEvent& e) {
        duration = e.GetFloat(0);
        keyword = e.GetString(1);
        ease = e.GetEase(2);
        EXPECT_EQ(e.GetFloat(5, -1.0f), -1.0f);  // short
        EXPECT_EQ(e.GetInt(0, 7), 7);             // a float is not an int
      },
      {2.7f, nullptr, EaseType::EaseInOutSine});
  seq->Play();
  Frame();
  EXPECT_EQ(duration, 2.7f);
  EXPECT_FALSE(keyword.has_value());
  EXPECT_EQ(ease, EaseType::EaseInOutSine);
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0].find("argument 5 is missing (3 given)"), std::string::npos);
  EXPECT_NE(logs[1].find("argument 0 holds a float; an int was expected"), std::string::npos);
}

TEST_F(HOTweenTest, ThreePointPathPassesThroughItsPointsOrientedWithXAndZLocked) {
  const std::vector<Vector3> points{{-13.7f, 0, 696}, {-1.5f, 2, 690}, {4.1f, 0, 677}};
  PlugVector3Path path(points);
  EXPECT_EQ(path.GetPoint(0.0f), points[0]);
  EXPECT_EQ(path.GetPoint(1.0f), points[2]);
  // The middle point's place along the curve is asked for, not taken to be 0.5.
  EXPECT_LT(Vector3::Distance(path.GetPoint(path.FractionOfPoint(1)), points[1]), 1e-3f);

  Transform* rig = NewTransform("rig");
  // Placed on the first point, so the tween has no gap to cross before the curve begins. The
  // starting yaw of 115 is replaced as the rig follows the path.
  rig->SetPosition(points[0]);
  rig->SetEulerAngles({0, 115, 0});
  auto seq = Sequence::Create();
  seq->Append(HOTween::To(rig, 10.0f, TweenParms().Prop(TransformProperty::Position,
                                                        PlugVector3Path(points, EaseType::Linear).OrientToPath(0.1f, 10))
                                          .Ease(EaseType::Linear)));
  seq->Play();
  float closest = 1e9f;
  for (int i = 0; i < 100; ++i) {
    Frame();
    closest = std::min(closest, Vector3::Distance(rig->position(), points[1]));
    const Vector3 e = rig->eulerAngles();
    // Angles just below 360 count as small negative ones: 359.9999 + 180 wraps to 179.9999, and
    // taking 180 off gives -0.0001.
    EXPECT_NEAR(std::fmod(e.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    // i = 20 is the 21st frame, 2.1 s into the 10 s, so the rig is at fraction 0.21 and looks
    // towards 0.31. Heights are left out because the pitch is locked.
    if (i == 20) {
      // Yaw follows the path: forward points (flat) at the look-ahead point.
      const float f = 2.1f / 10.0f;
      const Vector3 d = path.GetPoint(f + 0.1f) - path.GetPoint(f);
      const Vector3 fwd = rig->forward();
      EXPECT_GT(Vector3::Dot(Vector3{fwd.x, 0, fwd.z}.normalized(), Vector3{d.x, 0, d.z}.normalized()), 0.9999f);
    }
  }
  // At even speed each of the 100 frames covers a hundredth of the length, so some frame must come
  // at least that close to the middle point.
  EXPECT_LT(closest, path.length() / 100.0f);
  EXPECT_EQ(rig->position(), points[2]);

  // Fewer than two points: the target holds still.
  Transform* still = NewTransform("still");
  still->SetPosition({1, 2, 3});
  HOTween::To(still, 1.0f, TweenParms().Prop(TransformProperty::Position, PlugVector3Path({{9, 9, 9}})));
  Frame(12);
  EXPECT_EQ(still->position(), (Vector3{1, 2, 3}));
}

}  // namespace
