// Toolkit tween timing: when a tween first moves, how delay, duration 0 and time scale count, the
// exact end, finished callbacks, reuse by Begin and removal.
#include <gtest/gtest.h>

#include "engine/ui/ui_tweener.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

class TweenTest : public UIFixture {
 protected:
  GameObject* Thing() {
    GameObject* o = Child(root, "Thing");
    o->AddComponent<UIWidget>();
    return o;
  }
  static constexpr double kFrame = 1.0 / 60.0;
};

// Starts a tween from inside an update, to show it waits for the next frame.
struct Starter : Component {
  TweenPosition* started = nullptr;
  void Update() override {
    if (!started) started = TweenPosition::Begin(gameObject(), 10.0f * static_cast<float>(1.0 / 60.0), {10, 0, 0});
  }
};

TEST_F(TweenTest, FirstAdvanceIsInTheNextFrame) {
  GameObject* o = Thing();
  auto* tween = TweenPosition::Begin(o, 1.0f, {60, 0, 0});
  EXPECT_EQ(o->transform()->localPosition.x, 0.0f);
  engine->RunFrame();
  EXPECT_NEAR(o->transform()->localPosition.x, 1.0f, 1e-4f);
  EXPECT_NEAR(tween->tweenFactor(), 1.0f / 60.0f, 1e-6f);

  // Started during an update: that frame does not count.
  GameObject* other = Child(root, "Other");
  auto* starter = other->AddComponent<Starter>();
  engine->RunFrame();  // Start, then Update begins the tween (the tween's own update comes later)
  ASSERT_NE(starter->started, nullptr);
  EXPECT_EQ(other->transform()->localPosition.x, 0.0f);
  engine->RunFrame();
  EXPECT_NEAR(other->transform()->localPosition.x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, DelayDurationZeroAndTimeScale) {
  struct Case {
    const char* name;
    float delay, duration;
    bool ignoreTimeScale;
    double timeScale;
    int frames;
    float expected;  // alpha after the frames, from 1 to 0
  };
  const Case cases[] = {
      {"delay holds the start", 0.5f, 1.0f, false, 1.0, 30, 1.0f},
      {"negative delay counts as none", -1.0f, 1.0f, false, 1.0, 30, 0.5f},
      {"duration 0 ends in the first step", 0.0f, 0.0f, false, 1.0, 1, 0.0f},
      {"duration 0 still waits for its delay", 0.25f, 0.0f, false, 1.0, 10, 1.0f},
      {"time scale 0 stops it", 0.0f, 1.0f, false, 0.0, 30, 1.0f},
      {"unless it ignores the time scale", 0.0f, 1.0f, true, 0.0, 30, 0.5f},
      {"half speed", 0.0f, 1.0f, false, 0.5, 60, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = Thing();
    engine->SetTimeScale(c.timeScale);
    auto* tween = TweenAlpha::Begin(o, 1.0f, 0.0f);
    tween->duration = c.duration;
    tween->delay = c.delay;
    tween->ignoreTimeScale = c.ignoreTimeScale;
    engine->RunFrames(c.frames);
    EXPECT_NEAR(o->GetComponent<UIWidget>()->alpha(), c.expected, 1e-4f);
    GameObject::DestroyImmediate(o);
    engine->SetTimeScale(1.0);
  }
}

TEST_F(TweenTest, EndsExactlyThenRunsEachCallbackOnceInOrder) {
  GameObject* o = Thing();
  auto* tween = TweenPosition::Begin(o, 0.1f, {1.0f / 3.0f, 7.1f, -2.9f});
  tween->method = UITweenMethod::EaseInOut;
  std::vector<std::string> calls;
  int64_t frameOfEnd = -1;
  tween->AddOnFinished([&] {
    calls.push_back("first");
    frameOfEnd = Time::frameCount();
    EXPECT_EQ(UITweener::current(), tween);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(o->transform()->localPosition, (Vector3{1.0f / 3.0f, 7.1f, -2.9f}));
  });
  tween->AddOnFinished([&] { calls.push_back("second"); });
  engine->RunFrames(5);
  EXPECT_TRUE(calls.empty());
  engine->RunFrames(2);  // 6 frames of 1/60 reach 0.1 s
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(frameOfEnd, 6);
  engine->RunFrames(10);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(UITweener::current(), nullptr);
}

TEST_F(TweenTest, BeginReusesTheTweenOfItsKindAndKeepsItsFinishedList) {
  GameObject* o = Thing();
  auto* first = TweenScale::Begin(o, 0.5f, {2, 2, 2});
  int earlier = 0, later = 0;
  first->AddOnFinished([&] { ++earlier; });
  engine->RunFrames(10);
  auto* again = TweenScale::Begin(o, 0.5f, {3, 3, 3});
  EXPECT_EQ(again, first);
  again->AddOnFinished([&] { ++later; });
  EXPECT_EQ(o->GetComponentsInChildren<TweenScale>().size(), 1u);
  engine->RunFrames(40);
  EXPECT_EQ(earlier, 1);  // the earlier animation completes at the new end
  EXPECT_EQ(later, 1);
  EXPECT_EQ(o->transform()->localScale, (Vector3{3, 3, 3}));
  // A different kind is a different tween; a group completes once, when its last tween ends.
  int group = 0, pending = 2;
  auto done = [&] {
    if (--pending == 0) ++group;
  };
  TweenAlpha::Begin(o, 0.1f, 0.0f)->SetOnFinished(done);
  TweenRotation::Begin(o, 0.2f, Quaternion::Euler(0, 0, 90))->SetOnFinished(done);
  engine->RunFrames(7);
  EXPECT_EQ(group, 0);
  engine->RunFrames(6);
  EXPECT_EQ(group, 1);
  EXPECT_NEAR(o->transform()->localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TweenTest, RemovalRunsNoCallbackAndADestroyedTweenNeverReports) {
  GameObject* o = Thing();
  int calls = 0;
  auto* tween = TweenAlpha::Begin(o, 0.05f, 0.0f);
  tween->AddOnFinished([&] { ++calls; });
  engine->RunFrame();
  tween->Remove();
  engine->RunFrames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(o->GetComponent<TweenAlpha>(), nullptr);

  auto* other = TweenPosition::Begin(o, 0.0f, {5, 0, 0});
  other->AddOnFinished([&] { ++calls; });
  GameObject::Destroy(other);  // destroyed at the end of the frame it would have finished in
  engine->RunFrames(3);
  EXPECT_EQ(calls, 0);

  // Reverse play ends exactly at the start value.
  auto* back = TweenPosition::Begin(o, 0.1f, {10, 0, 0});
  engine->RunFrames(10);
  back->PlayReverse();
  engine->RunFrames(10);
  EXPECT_EQ(o->transform()->localPosition, (Vector3{5, 0, 0}));
}

// Reset to the beginning and played forward, a tween waits out its delay again; played from
// part-way, it goes on from there.
TEST_F(TweenTest, PlayAfterResetWaitsOutTheDelay) {
  GameObject* o = Thing();
  auto* tween = TweenPosition::Begin(o, 10.0f * static_cast<float>(kFrame), {10, 0, 0});
  tween->delay = 5.0f * static_cast<float>(kFrame);
  tween->ResetToBeginning();
  tween->PlayForward();
  engine->RunFrames(5);
  EXPECT_EQ(o->transform()->localPosition.x, 0.0f);
  engine->RunFrames(5);
  EXPECT_NEAR(o->transform()->localPosition.x, 5.0f, 1e-4f);
  tween->PlayReverse();
  engine->RunFrames(1);
  EXPECT_NEAR(o->transform()->localPosition.x, 4.0f, 1e-4f) << "no delay when turning part-way";
}

}  // namespace
