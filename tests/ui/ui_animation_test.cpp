// View animations: one group of tweens, one completion. What is skipped, when the completion
// runs, repeats, anchors switched back on, time scale, destroyed targets and reused tweens; a
// button slid in and then tapped by path, as a player would.
#include "ui/view/ui_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_dump.h"
#include "tests/engine/ui/golden_support.h"
#include "tests/engine/ui/ui_fixture.h"
#include "ui/view/panel_tweens.h"

namespace {

// Linear easing serves the tests of timing and bookkeeping, where the curve does not matter; the
// button slide at the end uses EaseOut.
constexpr UITweenMethod kLinear = UITweenMethod::Linear;

class AnimationTest : public UIFixture {
 protected:
  // The widget matters: alpha tweens need one, and a scale animation acts on the widget's size
  // when there is one.
  GameObject* WidgetObject(const std::string& name, Vector3 at = {}) {
    GameObject* o = Child(root, name, at);
    o->AddComponent<UIWidget>()->SetDimensions(100, 40);
    return o;
  }
  // Frames run until the flag is set, at most `limit`; the count, or -1.
  int FramesUntil(const bool& flag, int limit = 600) {
    // The flag is taken by reference, so a write made by a completion during the frame is seen
    // right after it. Counting starts at 1, and a flag that is already set still costs one frame.
    for (int i = 1; i <= limit; ++i) {
      engine->RunFrame();
      if (flag) return i;
    }
    return -1;
  }
};

TEST_F(AnimationTest, EverythingSkippedCompletesInsideTheCall) {
  GameObject* inactive = WidgetObject("Inactive");
  inactive->SetActive(false);
  GameObject* noRect = Child(root, "NoRect");
  GameObject* gone = WidgetObject("Gone");
  const AnimateAlphaArg alphas[] = {AnimateAlphaArg(nullptr, 1), AnimateAlphaArg(noRect->transform(), 0),
                                    AnimateAlphaArg(inactive->transform(), 0)};
  // The argument is made while its target is alive and the target is destroyed afterwards, so the
  // animation receives an argument whose object has gone.
  AnimateTransformArg destroyed(gone->transform(), {1, 1, 1});
  GameObject::DestroyImmediate(gone);
  const AnimateTransformArg positions[] = {destroyed, AnimateTransformArg(inactive->transform(), {5, 0, 0})};
  std::vector<bool> calls;
  // The four lists are alphas, positions, scales and rotations. The same array serves as positions
  // and rotations, so both kinds meet a destroyed and an inactive target.
  auto animation = UIView::AnimateWithDurations(0.5f, 0, kLinear, alphas, positions, {}, positions,
                                                [&](bool finished) { calls.push_back(finished); });
  // Checked before any frame has run: with nothing to animate, the completion must already have
  // been called, once and with true.
  EXPECT_EQ(calls, std::vector<bool>{true});
  EXPECT_TRUE(animation->tweens().empty());
  calls.clear();
  UIView::AnimateWithDurations(0.5f, 0, kLinear, {}, {}, {}, {}, [&](bool f) { calls.push_back(f); });
  EXPECT_EQ(calls, std::vector<bool>{true});
  UIView::AnimateWithDurations(0.5f, 0, kLinear, {}, {}, {}, {}, nullptr);  // no completion: fine
  // A further second of frames would expose a completion that was also queued for later.
  engine->RunFor(1.0);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(noRect->GetComponent<UITweener>(), nullptr);
}

TEST_F(AnimationTest, ArgumentsAreClampedAndScaleResizesWidgets) {
  GameObject* a = WidgetObject("A");
  GameObject* b = WidgetObject("B");
  GameObject* plain = Child(root, "Plain");
  // Alpha is brought into 0 to 1 when the argument is built: 1.7 becomes 1, -0.2 becomes 0, and
  // NaN, which a plain comparison would let through, becomes 0.
  EXPECT_FLOAT_EQ(AnimateAlphaArg(a->transform(), 1.7f).alpha, 1);
  EXPECT_FLOAT_EQ(AnimateAlphaArg(a->transform(), -0.2f).alpha, 0);
  EXPECT_FLOAT_EQ(AnimateAlphaArg(a->transform(), std::nanf("")).alpha, 0);
  // Half alpha gives the tween a starting value that is neither end of the range, so the check on
  // `from` shows that it was read from the widget.
  a->GetComponent<UIWidget>()->SetAlpha(0.5f);
  const AnimateAlphaArg alphas[] = {{a->transform(), 1.7f}};
  // For a widget the scale argument is a size: {250, 60, 9} means 250 by 60, the 9 goes unused and
  // localScale stays one. An object without a widget has its localScale animated instead.
  const AnimateTransformArg scales[] = {{b->transform(), {250, 60, 9}}, {plain->transform(), {2, 3, 1}}};
  bool done = false;
  UIView::AnimateWithDurations(0.25f, 0, kLinear, alphas, {}, scales, {}, [&](bool) { done = true; });
  EXPECT_FLOAT_EQ(a->GetComponent<TweenAlpha>()->from, 0.5f);
  EXPECT_EQ(FramesUntil(done), 15);
  EXPECT_FLOAT_EQ(a->GetComponent<UIWidget>()->alpha(), 1);
  EXPECT_EQ(b->GetComponent<UIWidget>()->width(), 250);
  EXPECT_EQ(b->GetComponent<UIWidget>()->height(), 60);
  EXPECT_EQ(b->transform()->localScale, Vector3::one());
  EXPECT_NE(b->GetComponent<TweenWidgetSize>(), nullptr);
  EXPECT_EQ(plain->transform()->localScale, (Vector3{2, 3, 1}));
}

TEST_F(AnimationTest, TwoTweensCompleteOnceInTheFrameTheSecondEnds) {
  GameObject* a = WidgetObject("A");
  GameObject* b = WidgetObject("B");
  int completions = 0;
  bool done = false;
  // A default-made argument has no target, so the scale and rotation slots add no tween and the
  // group holds two.
  auto animation = UIView::AnimateWithDuration(
      0.25f, 0, kLinear, AnimateAlphaArg(a->transform(), 0), AnimateTransformArg(b->transform(), {60, 0, 0}),
      AnimateTransformArg(), AnimateTransformArg(), [&](bool) {
        ++completions;
        done = true;
      });
  ASSERT_EQ(animation->tweens().size(), 2u);
  // Tweens follow the argument order, so index 1 is the position. At 0.5 seconds it needs 30
  // frames against 15 for the alpha: after 15 frames one tween has finished, and 15 more complete
  // the group.
  animation->tweens()[1]->duration = 0.5f;  // the position tween now ends later
  engine->RunFrames(15);
  EXPECT_EQ(animation->finishedCount(), 1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(FramesUntil(done), 15);
  EXPECT_FLOAT_EQ(b->transform()->localPosition.x, 60) << "the group completes after the second tween's end";
  engine->RunFor(1.0);
  EXPECT_EQ(completions, 1);
}

TEST_F(AnimationTest, RepeatAmountsPlayTheGroupThatManyTimes) {
  struct Case {
    int repeat;
    // Amounts 0 and 1 both play the group once, in 15 frames; 3 plays it three times, 3 x 15 = 45,
    // with a single completion after the last.
    int frames;
  } cases[] = {{0, 15}, {1, 15}, {3, 45}};
  for (const Case& c : cases) {
    GameObject* o = WidgetObject("R");
    bool done = false;
    auto animation = UIView::AnimateWithDurationPosition(0.25f, 0, kLinear, {o->transform(), {30, 0, 0}},
                                                         [&](bool) { done = true; });
    animation->SetRepeatAmount(c.repeat);
    EXPECT_EQ(FramesUntil(done), c.frames) << "repeat " << c.repeat;
    EXPECT_FLOAT_EQ(o->transform()->localPosition.x, 30);
    GameObject::DestroyImmediate(o);
  }
}

TEST_F(AnimationTest, DelayIsWaitedOut) {
  GameObject* o = WidgetObject("D");
  bool done = false;
  UIView::AnimateWithDurationRotation(0.25f, 0.25f, kLinear, {o->transform(), {0, 0, 90}},
                                      [&](bool) { done = true; });
  // These 15 frames use up the 0.25 second delay exactly, so the rotation has not begun; the tween
  // then takes 15 frames of its own.
  engine->RunFrames(15);
  EXPECT_EQ(o->transform()->localRotation, Quaternion::identity()) << "still in the delay";
  EXPECT_EQ(FramesUntil(done), 15);
  EXPECT_NEAR(o->transform()->localEulerAngles().z, 90, 1e-3);
}

TEST_F(AnimationTest, APositionAnimationTurnsAnchorsAndStretchingBackOn) {
  for (bool reEnable : {true, false}) {
    GameObject* o = WidgetObject("Anchored");
    auto* anchor = o->AddComponent<UIAnchor>();
    // The anchor has to keep working after its first placement, or it could not pull the object
    // back once it is switched on again.
    anchor->runOnlyOnce = false;
    anchor->side = UIAnchor::Side::Left;
    auto* stretch = o->AddComponent<UIStretch>();
    stretch->style = UIStretch::Style::Vertical;
    engine->RunFrame();
    // The screen is 960 wide and centred on 0, so its left side is at -480.
    ASSERT_EQ(o->transform()->localPosition, (Vector3{-480, 0, 0}));
    // The stretch is already off when the animation starts and is still expected on afterwards:
    // completion switches these scripts on, it does not restore the state they were in.
    stretch->SetEnabled(false);  // as a screen does around its own layout
    bool done = false;
    auto animation = UIView::AnimateWithDurationPosition(0.25f, 0, kLinear, {o->transform(), {-300, 0, 0}},
                                                         [&](bool) { done = true; });
    animation->SetReEnableScriptsOnComplete(reEnable);
    EXPECT_FALSE(anchor->enabled()) << "anchors are off while it moves";
    // Seven of the 15 frames put the object in mid-slide, where the dump shows both the moving
    // position and the disabled anchor.
    engine->RunFrames(7);
    if (reEnable) ExpectGolden("animation_mid_slide.txt", UIDump::Tree(o), "tests/ui/golden");
    ASSERT_GT(FramesUntil(done), 0);
    EXPECT_EQ(anchor->enabled(), reEnable);
    EXPECT_EQ(stretch->enabled(), reEnable);
    // Back on, the anchor puts the object at its side again.
    EXPECT_FLOAT_EQ(o->transform()->localPosition.x, reEnable ? -480 : -300);
    GameObject::DestroyImmediate(o);
  }
}

TEST_F(AnimationTest, TheIgnoreTimeScaleFlagReachesEveryTween) {
  // With time stopped, a tween advances only if it ignores the time scale: that group ends in 15
  // frames as usual, while the scaled one is still unfinished after 60 and gives -1.
  engine->SetTimeScale(0);
  for (bool ignore : {true, false}) {
    GameObject* o = WidgetObject(ignore ? "Ignoring" : "Scaled");
    bool done = false;
    auto animation = UIView::AnimateWithDuration(
        0.25f, 0, kLinear, {o->transform(), 0}, {o->transform(), {10, 0, 0}}, {o->transform(), {50, 50, 1}},
        {o->transform(), {0, 0, 45}}, [&](bool) { done = true; }, ignore);
    ASSERT_EQ(animation->tweens().size(), 4u);
    for (UITweener* t : animation->tweens()) EXPECT_EQ(t->ignoreTimeScale, ignore);
    EXPECT_EQ(FramesUntil(done, 60), ignore ? 15 : -1);
  }
  // Each single form passes its flag on.
  GameObject* o = WidgetObject("Single");
  EXPECT_TRUE(UIView::AnimateWithDurationRotation(1, 0, kLinear, {o->transform(), {}}, nullptr, true)
                  ->tweens()[0]->ignoreTimeScale);
  EXPECT_TRUE(UIView::AnimateWithDurationScale(1, 0, kLinear, {o->transform(), {}}, nullptr, true)
                  ->tweens()[0]->ignoreTimeScale);
  EXPECT_TRUE(UIView::AnimateWithDurationAlpha(1, 0, kLinear, {o->transform(), 1}, nullptr, true)
                  ->tweens()[0]->ignoreTimeScale);
  // The flag is left out here, which checks that its default is false.
  EXPECT_FALSE(UIView::AnimateWithDurationPosition(1, 0, kLinear, {o->transform(), {}}, nullptr)
                   ->tweens()[0]->ignoreTimeScale);
}

TEST_F(AnimationTest, ADestroyedTargetNeverCompletesAndAReusedTweenCompletesItsOldGroupOnce) {
  GameObject* a = WidgetObject("A");
  GameObject* b = WidgetObject("B");
  bool done = false;
  const AnimateTransformArg positions[] = {{a->transform(), {10, 0, 0}}, {b->transform(), {10, 0, 0}}};
  UIView::AnimateWithDurationPositions(0.25f, 0, kLinear, positions, [&](bool) { done = true; });
  engine->RunFrames(5);
  // Five of 15 frames in, one of the two targets goes. The other tween can still reach its end,
  // but the group waits for both, so the completion never comes.
  GameObject::Destroy(b);
  EXPECT_EQ(FramesUntil(done, 120), -1);

  int first = 0, second = 0;
  bool secondDone = false;
  UIView::AnimateWithDurationPosition(0.25f, 0, kLinear, {a->transform(), {20, 0, 0}}, [&](bool) { ++first; });
  // Half a second is twice the tween's length, so the first group has completed before the second
  // takes over its tween.
  engine->RunFor(0.5);
  ASSERT_EQ(first, 1);
  UIView::AnimateWithDurationPosition(0.25f, 0, kLinear, {a->transform(), {30, 0, 0}}, [&](bool) {
    ++second;
    secondDone = true;
  });
  // Reuse is what makes a double completion possible: one TweenPosition serves both groups, so its
  // end must be reported to the new group and no longer to the old.
  EXPECT_EQ(a->GetComponentsInChildren<TweenPosition>().size(), 1u) << "the first group's tween is reused";
  EXPECT_GT(FramesUntil(secondDone), 0);
  engine->RunFor(0.5);
  EXPECT_EQ(first, 1) << "the old group does not complete again";
  EXPECT_EQ(second, 1);
}

TEST_F(AnimationTest, AButtonSlidInIsTappedOnceItHasArrived) {
  std::vector<std::string> events;
  // At x = 2000 the button is far beyond the right edge at 480, so the driver refuses it by path
  // until the slide brings it in.
  UISprite* button = Button(root, "Play", {2000, 0, 0}, 100, 40);
  button->gameObject()->AddComponent<EventLog>()->out = &events;
  engine->RunFrame();
  EXPECT_EQ(UIDriver::Probe("UI Root/Play").reason, "off screen: 'UI Root/Play'");
  bool arrived = false;
  UIView::AnimateWithDurationPosition(0.35f, 0, UITweenMethod::EaseOut, {button->transform(), {0, 0, 0}},
                                      [&](bool) { arrived = true; });
  // The tap waits for the completion instead of a fixed number of frames, so it stays valid if the
  // duration changes.
  ASSERT_GT(FramesUntil(arrived), 0);
  ASSERT_TRUE(UIDriver::Tap("UI Root/Play"));
  engine->RunFrames(UIDriver::kTapFrames);
  EXPECT_EQ(events, (std::vector<std::string>{"Play:press", "Play:release", "Play:click"}));
}

}  // namespace
