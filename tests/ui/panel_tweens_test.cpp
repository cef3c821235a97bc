// The game's panel and widget tweens, and the UI root's height chosen from the aspect ratio with
// its refresh four frames after a change.
#include "ui/view/panel_tweens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/ui_fixture.h"
#include "ui/navigation_commander.h"
#include "ui/view/adjust_screen_height_by_ratio.h"

namespace {

// The tests build clipped panels and widgets under the fixture's UI root, then either sample a
// tween at a fixed fraction or play it on the engine's clock and read back the clip region, size
// or position. A clip region holds its centre in x and y and its width and height in z and w, so
// an edge is centre minus half the size, and resizing about a fixed edge has to move the centre
// too. The two root height tests instead change the screen resolution and count resize events
// frame by frame.
class PanelTweenTest : public UIFixture {
 protected:
  UIPanel* ClippedPanel(Vector4 region) {
    UIPanel* p = Panel(root, "Clip", 0);
    p->clipping = UIClipping::SoftClip;
    p->baseClipRegion = region;
    return p;
  }
  // Averages two opposite world corners, so the result includes both the transform's position and
  // the clip region's offset.
  static Vector3 WindowCentre(const UIPanel* p) {
    const auto c = p->worldCorners();
    return (c[0] + c[2]) * 0.5f;
  }
};

TEST_F(PanelTweenTest, RootHeightFollowsTheAspectRatio) {
  struct Case {
    int w, h, height;
  } cases[] = {{1024, 768, 720}, {2048, 1536, 720}, {1136, 640, 640}, {960, 640, 640}, {800, 0, 640}};
  // Ratios of 1024/768 = 1.33 give 720, while 1.5 and 1.775 give 640. The row with height 0 has no
  // usable ratio and must also end at 640.
  for (const Case& c : cases) {
    Screen::SetResolution(c.w, c.h);
    GameObject* other = GameObject::Create("Other Root");
    auto* uiRoot = other->AddComponent<UIRoot>();
    // 100 matches no expected height, so a component that left the root alone would fail each row.
    uiRoot->manualHeight = 100;
    other->AddComponent<AdjustScreenHeightByAspectRatio>();
    EXPECT_EQ(uiRoot->manualHeight, c.height) << c.w << "x" << c.h;
    GameObject::DestroyImmediate(other);
  }
}

TEST_F(PanelTweenTest, TheRefreshComesFourFramesLaterAndOnlyForANewSize) {
  NavigationCommander& commander = NavigationCommander::SharedInstance();
  commander.FindRoot();
  int raised = 0, invalidated = 0;
  auto raisedToken = UICamera::AddScreenResizeListener([&] { ++raised; });
  auto invalidatedToken = commander.AddOnScreenResized([&] { ++invalidated; });
  EXPECT_EQ(commander.GetScreenDimensions(), (Vector2{960, 720}));

  auto* fit = root->AddComponent<AdjustScreenHeightByAspectRatio>();
  EXPECT_EQ(raised, 1) << "waking raises the resize event once";
  fit->ResizeHeight();  // the same size: no second refresh
  engine->RunFrames(3);
  EXPECT_EQ(raised, 1);
  // Taken after three frames, so the comparison below counts only what the fourth frame does.
  const int before = invalidated;
  engine->RunFrame();
  EXPECT_EQ(raised, 2) << "the refresh re-raises the event in the fourth frame";
  EXPECT_GT(invalidated, before) << "and makes the screen stack forget its size";
  engine->RunFrames(10);
  EXPECT_EQ(raised, 2) << "the re-raised event reaches ResizeHeight, which stops at once";

  Screen::SetResolution(1136, 640);
  engine->RunFrame();  // the camera sees the change in the input phase
  // Two events came before, and the camera's own event makes three. The delayed refresh then adds
  // the fourth, and ten further frames show that it does not start another.
  EXPECT_EQ(raised, 3);
  EXPECT_EQ(root->GetComponent<UIRoot>()->manualHeight, 640);
  EXPECT_EQ(commander.GetScreenDimensions(), (Vector2{1136, 640}));
  engine->RunFrames(4);
  EXPECT_EQ(raised, 4);
  engine->RunFrames(10);
  EXPECT_EQ(raised, 4);
}

TEST_F(PanelTweenTest, PanelSizeKeepsTheLeftAndBottomEdges) {
  UIPanel* p = ClippedPanel({0, 0, 400, 300});
  // The left edge is 0 - 400/2 = -200. With width 200 the centre must move to -200 + 100 = -100 to
  // keep it there.
  TweenPanelSize* tween = TweenPanelSize::Begin(p, {200, 300});
  ASSERT_NE(tween, nullptr);
  EXPECT_EQ(TweenPanelSize::Begin(p, {200, 300}), tween) << "the panel's own tween is reused";
  EXPECT_FLOAT_EQ(tween->to.x, -100);
  EXPECT_FLOAT_EQ(tween->to.y, 0);
  EXPECT_FLOAT_EQ(tween->to.z, 200);
  EXPECT_FLOAT_EQ(tween->to.w, 300);
  tween->duration = 0.5f;
  // The duration was changed after Begin, so the tween is rewound before it plays.
  tween->ResetToBeginning();
  tween->PlayForward();
  engine->RunFor(1.0);
  EXPECT_FLOAT_EQ(p->baseClipRegion.x, -100);
  EXPECT_FLOAT_EQ(p->baseClipRegion.z, 200);
  EXPECT_FLOAT_EQ(p->baseClipRegion.x - p->baseClipRegion.z / 2, -200) << "left edge stays";
  EXPECT_FLOAT_EQ(tween->value.x, -100);

  UIPanel* q = ClippedPanel({0, 0, 400, 300});
  // The bottom edge is 0 - 300/2 = -150, so height 100 puts the centre at -150 + 50 = -100.
  TweenPanelSize* shorter = TweenPanelSize::Begin(q, {400, 100});
  EXPECT_FLOAT_EQ(shorter->to.y, -100);
  EXPECT_FLOAT_EQ(shorter->to.y - shorter->to.w / 2, -150) << "bottom edge stays";
}

TEST_F(PanelTweenTest, WidgetSizeIsCutTowardZero) {
  GameObject* o = Child(root, "W");
  auto* widget = o->AddComponent<UIWidget>();
  widget->SetDimensions(100, 40);
  TweenWidgetSize* tween = TweenWidgetSize::Begin(widget, 1.0f, {201, 40});
  // Half way from 100 to 201 is 150.5, which becomes 150 and not 151.
  tween->Sample(0.5f, false);
  EXPECT_EQ(widget->width(), 150);
  EXPECT_EQ(widget->height(), 40);
  engine->RunFor(1.5);
  EXPECT_EQ(widget->width(), 201);
  EXPECT_EQ(o->transform()->localScale, Vector3::one()) << "the widget is resized, not scaled";
}

TEST_F(PanelTweenTest, PanelPositionMovesTheContentsUnderAStillWindow) {
  UIPanel* p = ClippedPanel({0, 0, 200, 100});
  GameObject* o = p->gameObject();
  auto* tween = o->AddComponent<TweenPanelPosition>();
  ASSERT_EQ(tween->panel(), p);
  tween->from = {};
  tween->to = {100, 0, 0};
  const Vector3 window = WindowCentre(p);
  // At one half the object moves to 50 and the clip centre to -50. The two cancel, so the window's
  // world centre stays where it was measured.
  tween->Sample(0.5f, false);
  EXPECT_FLOAT_EQ(o->transform()->localPosition.x, 50);
  EXPECT_FLOAT_EQ(p->baseClipRegion.x, -50);
  EXPECT_EQ(WindowCentre(p), window);
  tween->duration = 0.25f;
  tween->ResetToBeginning();
  tween->PlayForward();
  engine->RunFor(0.5);
  EXPECT_FLOAT_EQ(o->transform()->localPosition.x, 100);
  EXPECT_EQ(WindowCentre(p), window);
}

TEST_F(PanelTweenTest, PanelClippingSizesTheWindow) {
  UIPanel* p = ClippedPanel({0, 0, 100, 100});
  auto* tween = p->gameObject()->AddComponent<TweenPanelClipping>();
  tween->from = {100, 100};
  tween->to = {300, 50};
  // Width is half way from 100 to 300 = 200, height half way from 100 to 50 = 75. The left edge
  // stays at -50, so the centre moves to x = 50.
  tween->Sample(0.5f, false);
  EXPECT_FLOAT_EQ(p->baseClipRegion.z, 200);
  EXPECT_FLOAT_EQ(p->baseClipRegion.w, 75);
  EXPECT_FLOAT_EQ(p->baseClipRegion.x - p->baseClipRegion.z / 2, -50) << "left edge stays";
}

}  // namespace
