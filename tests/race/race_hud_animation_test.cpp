// The race HUD's moving parts on the virtual clock: the entry slide, the launch and shift hint
// loops (toolkit tweens and the timer service), the launch glow's pulse, and the app-activation
// observer and timers that end with the view.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/system_info.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_tweener.h"
#include "foundation/notification_center.h"
#include "tests/race/race_hud_fixture.h"

namespace {

using race_hud_test::HudWorld;

constexpr float kNear = 0.5f;

void ExpectAt(Vector3 actual, Vector3 expected, const char* where) {
  EXPECT_NEAR(actual.x, expected.x, kNear) << where;
  EXPECT_NEAR(actual.y, expected.y, kNear) << where;
  EXPECT_NEAR(actual.z, expected.z, kNear) << where;
}

TweenPosition* PositionTween(const Handle<GameObject>& object) {
  return object->GetComponent<TweenPosition>();
}

void PostBecameActive() {
  NSNotificationCenter::DefaultCenter().PostNotification(
      RaceControlsView::kApplicationDidBecomeActiveNotification);
}

TEST(RaceHudAnimationTest, PartsSlideInFromOffScreenInOneSecond) {
  HudWorld w;
  const RaceControlsLayout& l = w.view->layout;
  // An anchor under a part would pull it back into place; the slide switches it off first.
  GameObject* anchored = GameObject::Create("Anchored");
  anchored->transform()->SetParent(l.topPart->transform(), false);
  UIAnchor* anchor = anchored->AddComponent<UIAnchor>();
  l.topPart->transform()->localPosition = Vector3{5, 40, 2};
  l.bottomPart->transform()->localPosition = Vector3{-5, -40, 1};
  const float height = static_cast<float>(Screen::height());

  w.view->ShowWithAnimation();
  EXPECT_FALSE(anchor->enabled());
  ExpectAt(w.LocalPosition(l.topPart), {5, height, 2}, "top off screen");
  ExpectAt(w.LocalPosition(l.bottomPart), {-5, -height, 1}, "bottom off screen");

  w.engine->RunFor(0.5);
  const float midway = w.LocalPosition(l.topPart).y;
  EXPECT_GT(midway, 1.0f);
  EXPECT_LT(midway, height - 1.0f);
  EXPECT_NEAR(w.LocalPosition(l.bottomPart).y, -midway, kNear);

  w.engine->RunFor(0.5);
  ExpectAt(w.LocalPosition(l.topPart), {0, 0, 0}, "top in place");
  ExpectAt(w.LocalPosition(l.bottomPart), {0, 0, 0}, "bottom in place");
}

TEST(RaceHudAnimationTest, LaunchHintSwingsOutAndBackUntilStopped) {
  HudWorld w;
  const RaceControlsLayout& l = w.view->layout;
  const Vector3 rest = w.LocalPosition(l.launchHint);
  const Vector3 swing = rest + Vector3{60, 0, 0};

  w.view->StartLaunchHintAnimation();
  EXPECT_TRUE(l.launchHint->activeSelf());
  EXPECT_TRUE(w.view->LaunchHintRunning());
  w.engine->RunFor(0.75);
  ExpectAt(w.LocalPosition(l.launchHint), swing, "out after 0.75 s");
  w.engine->RunFor(0.55);
  ExpectAt(w.LocalPosition(l.launchHint), rest, "back after 0.55 s");
  w.engine->RunFor(0.75);
  ExpectAt(w.LocalPosition(l.launchHint), swing, "out again");

  w.engine->RunFor(0.3);
  w.view->StopLaunchHintAnimation();
  EXPECT_FALSE(l.launchHint->activeSelf());
  const Vector3 stopped = w.LocalPosition(l.launchHint);
  // Removed tweens report no completion, so the loop ends even once the hint is shown again.
  l.launchHint->SetActive(true);
  w.engine->RunFor(2.0);
  EXPECT_EQ(PositionTween(l.launchHint), nullptr);
  ExpectAt(w.LocalPosition(l.launchHint), stopped, "stopped where it was");
}

TEST(RaceHudAnimationTest, ShiftHintLoopsThroughTheTimerServiceAndIgnoresARestart) {
  HudWorld w;
  const RaceControlsLayout& l = w.view->layout;
  const Vector3 rest = w.LocalPosition(l.shiftHint);
  const Vector3 swing = rest + Vector3{0, 60, 0};

  w.view->StartShiftHintAnimation();
  EXPECT_EQ(l.shiftHintLabel->text(), "Shift!");
  EXPECT_TRUE(w.view->ShiftHintAnimating());
  w.engine->RunFor(0.75);
  ExpectAt(w.LocalPosition(l.shiftHint), swing, "out");
  w.view->StartShiftHintAnimation();  // while animating: nothing restarts
  w.engine->RunFor(0.55);
  ExpectAt(w.LocalPosition(l.shiftHint), rest, "back");
  // The next swing waits for the timer service's next pass, then starts over.
  w.engine->RunFor(0.5);
  EXPECT_GT(w.LocalPosition(l.shiftHint).y, rest.y + 1.0f);
  EXPECT_TRUE(w.view->ShiftHintAnimating());

  w.view->StopShiftHintAnimation();
  EXPECT_FALSE(l.shiftHint->activeSelf());
  EXPECT_FALSE(w.view->ShiftHintAnimating());
  w.engine->RunFor(2.0);
  EXPECT_FALSE(l.shiftHint->activeSelf());
  // Stopped, it can start again.
  w.view->StartShiftHintAnimation();
  EXPECT_TRUE(w.view->ShiftHintAnimating());
  EXPECT_TRUE(l.shiftHint->activeSelf());
}

TEST(RaceHudAnimationTest, LaunchGlowPulsesEveryTenthOfASecond) {
  HudWorld w;
  UIWidget* glow = w.view->layout.launchGlow.Get();
  glow->SetAlpha(1.0f);
  w.view->StartLaunchButtonGlow();
  EXPECT_TRUE(glow->enabled());
  EXPECT_TRUE(w.view->LaunchGlowRunning());

  w.engine->RunFor(0.08);
  EXPECT_EQ(glow->alpha(), 1.0f);  // the first pulse comes after 100 ms
  std::vector<float> alphas;
  float last = glow->alpha();
  for (int frame = 0; frame < 600 && alphas.size() < 9; ++frame) {
    w.engine->RunFrame();
    if (glow->alpha() != last) {
      last = glow->alpha();
      alphas.push_back(last);
    }
  }
  const float expected[] = {0.7f, 0.4f, 0.1f, -0.2f, 0.1f, 0.4f, 0.7f, 1.0f, 0.7f};
  ASSERT_EQ(alphas.size(), std::size(expected));
  for (size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-4f) << i;

  w.view->StopLaunchButtonGlow();
  EXPECT_FALSE(glow->enabled());
  EXPECT_FALSE(w.view->LaunchGlowRunning());
  const float stopped = glow->alpha();
  w.engine->RunFor(1.0);
  EXPECT_EQ(glow->alpha(), stopped);
  w.view->StopLaunchButtonGlow();  // without a timer it only disables the widget
  EXPECT_FALSE(glow->enabled());
}

TEST(RaceHudAnimationTest, BecomingActiveResumesTheRunningHints) {
  HudWorld w;
  const RaceControlsLayout& l = w.view->layout;
  const Vector3 swing = w.LocalPosition(l.launchHint) + Vector3{60, 0, 0};
  EXPECT_FALSE(w.view->ObservesApplicationDidBecomeActive());
  w.view->StartLaunchHintAnimation();
  w.view->StartLaunchHintAnimation();
  EXPECT_TRUE(w.view->ObservesApplicationDidBecomeActive());
  w.engine->RunFor(0.3);
  // The app went away and its tweens with it.
  UITweener::RemoveAll(l.launchHint.Get());
  w.engine->RunFrame();
  ASSERT_EQ(PositionTween(l.launchHint), nullptr);

  PostBecameActive();
  ASSERT_NE(PositionTween(l.launchHint), nullptr);
  w.engine->RunFor(0.75);
  ExpectAt(w.LocalPosition(l.launchHint), swing, "out again after the app came back");

  // A stopped hint stays stopped.
  w.view->StopLaunchHintAnimation();
  w.engine->RunFrame();
  PostBecameActive();
  EXPECT_EQ(PositionTween(l.launchHint), nullptr);
  EXPECT_FALSE(l.launchHint->activeSelf());
}

TEST(RaceHudAnimationTest, ObserverAndTimersGoWithTheView) {
  HudWorld w;
  const RaceControlsLayout layout = w.view->layout;
  w.view->StartLaunchHintAnimation();
  w.view->StartShiftHintAnimation();
  w.view->StartLaunchButtonGlow();
  layout.launchGlow->SetAlpha(1.0f);
  UnityTimer* timers = UnityTimer::SharedInstance();
  ASSERT_GE(timers->timerCount(), 1u);

  // The view alone goes; its objects stay, so a call that still reached them would show.
  GameObject::Destroy(w.view);
  w.engine->RunFrame();
  UITweener::RemoveAll(layout.launchHint.Get());
  UITweener::RemoveAll(layout.shiftHint.Get());
  w.engine->RunFrame();
  PostBecameActive();
  EXPECT_EQ(PositionTween(layout.launchHint), nullptr);
  w.engine->RunFor(1.0);
  EXPECT_EQ(PositionTween(layout.shiftHint), nullptr);
  EXPECT_EQ(layout.launchGlow->alpha(), 1.0f);
  EXPECT_EQ(timers->timerCount(), 0u);

  // And with the whole object gone a late notification finds nothing.
  GameObject::Destroy(layout.launchHint->transform()->root()->gameObject());
  w.engine->RunFrame();
  PostBecameActive();
  EXPECT_FALSE(layout.launchHint);
}

}  // namespace
