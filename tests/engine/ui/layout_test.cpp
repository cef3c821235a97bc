// Widget geometry: bounds over a mixed tree, UI size per screen, anchors, clipping, label sizes.
#include <gtest/gtest.h>

#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_anchor.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using LayoutTest = UIFixture;

TEST_F(LayoutTest, BoundsOfATreeWithMixedPivotsScalesAndAnInactiveChild) {
  GameObject* content = Child(root, "Content", {100, 0, 0});
  auto* a = Child(content, "A", {0, 0, 0})->AddComponent<UIWidget>();
  a->pivot = UIPivot::TopLeft;  // spans x 0..40, y -20..0
  a->SetDimensions(40, 20);
  GameObject* scaled = Child(content, "Scaled", {-10, -10, 0});
  scaled->transform()->localScale = {2, 2, 1};
  auto* b = Child(scaled, "B")->AddComponent<UIWidget>();
  b->pivot = UIPivot::BottomRight;  // -10..0 by 0..5, doubled: -30..-10 by -10..0
  b->SetDimensions(10, 5);
  GameObject* hidden = Child(content, "Hidden", {500, 500, 0});
  hidden->AddComponent<UIWidget>()->SetDimensions(10, 10);
  hidden->SetActive(false);
  auto* off = Child(content, "Off", {-400, 0, 0})->AddComponent<UIWidget>();
  off->SetEnabled(false);

  const Bounds rel = NGUIMath::CalculateRelativeWidgetBounds(content->transform(), content->transform());
  EXPECT_EQ(rel.min(), (Vector3{-30, -20, 0}));
  EXPECT_EQ(rel.max(), (Vector3{40, 0, 0}));
  const Bounds world = NGUIMath::CalculateAbsoluteWidgetBounds(content->transform());
  EXPECT_EQ(world.min(), (Vector3{70, -20, 0}));
  // Inactive content, or none at all, gives a zero box at the origin.
  EXPECT_EQ(NGUIMath::CalculateRelativeWidgetBounds(hidden->transform(), hidden->transform()), Bounds());
  EXPECT_EQ(NGUIMath::CalculateRelativeWidgetBounds(root->transform(), Child(root, "Empty")->transform()),
            Bounds());
  // Sizes cut toward zero; NaN and negatives give 0.
  a->SetWidth(12.9f);
  EXPECT_EQ(a->width(), 12);
  a->SetWidth(std::nanf(""));
  EXPECT_EQ(a->width(), 0);
  a->SetHeight(-3);
  EXPECT_EQ(a->height(), 0);
}

TEST_F(LayoutTest, UISizeAndScreenMarkersPerScreen) {
  struct Case {
    int w, h, manual;
    float uiW, uiH;
  };
  for (const Case c : {Case{1024, 768, 720, 960, 720}, Case{1136, 640, 640, 1136, 640}}) {
    Screen::SetResolution(c.w, c.h);
    root->GetComponent<UIRoot>()->manualHeight = c.manual;
    EXPECT_EQ(root->GetComponent<UIRoot>()->UISize(), (Vector2{c.uiW, c.uiH}));
    // Markers anchored top-left, top-right and bottom-left measure the same size.
    Transform* marks[3];
    const UIAnchor::Side sides[3] = {UIAnchor::Side::TopLeft, UIAnchor::Side::TopRight,
                                     UIAnchor::Side::BottomLeft};
    for (int i = 0; i < 3; ++i) {
      GameObject* m = Child(root, "Mark");
      m->AddComponent<UIAnchor>()->side = sides[i];
      marks[i] = m->transform();
    }
    engine->RunFrame();
    EXPECT_FLOAT_EQ(marks[1]->position().x - marks[0]->position().x, c.uiW);
    EXPECT_FLOAT_EQ(marks[0]->position().y - marks[2]->position().y, c.uiH);
  }
  // The screen's pixels map onto UI space and back.
  EXPECT_EQ(UIRoot::ScreenToWorld({568, 320}), (Vector3{0, 0, 0}));
  EXPECT_EQ(UIRoot::WorldToScreen({568, 320, 0}), (Vector2{1136, 640}));
}

TEST_F(LayoutTest, AnchorStepsRunOneByOneAndFollowResizes) {
  GameObject* box = Child(root, "Box");
  auto* w = box->AddComponent<UIWidget>();
  w->SetDimensions(200, 100);
  GameObject* tag = Child(root, "Tag");
  auto* anchor = tag->AddComponent<UIAnchor>();
  anchor->container = box->handle();
  anchor->side = UIAnchor::Side::TopRight;
  anchor->pixelOffset = {-5, -5};
  anchor->runOnlyOnce = false;
  engine->RunFrame();  // Start, then Update: two placements
  EXPECT_EQ(tag->transform()->position(), (Vector3{95, 45, 0}));
  // Switched off for a tween, the anchor no longer places; its steps still run by hand.
  anchor->SetEnabled(false);
  tag->transform()->localPosition = {0, 0, 0};
  engine->RunFrame();
  EXPECT_EQ(tag->transform()->localPosition, (Vector3{0, 0, 0}));
  const int runs = anchor->runs;
  anchor->Update();
  EXPECT_EQ(anchor->runs, runs + 1);
  EXPECT_EQ(tag->transform()->position(), (Vector3{95, 45, 0}));
  anchor->SetEnabled(true);
  w->SetWidth(300);
  engine->RunFrame();
  EXPECT_EQ(tag->transform()->position(), (Vector3{145, 45, 0}));

  // A run-once anchor on the screen places in its start step, then switches off; a resize moves
  // it only while it is enabled.
  GameObject* corner = Child(root, "Corner");
  auto* once = corner->AddComponent<UIAnchor>();
  once->side = UIAnchor::Side::BottomLeft;
  engine->RunFrame();
  EXPECT_FALSE(once->enabled());
  EXPECT_EQ(corner->transform()->position(), (Vector3{-480, -360, 0}));
  int resizes = 0;
  UIResizeToken token = UICamera::AddScreenResizeListener([&] { ++resizes; });
  Screen::SetResolution(1136, 640);
  engine->RunFrame();
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(corner->transform()->position(), (Vector3{-480, -360, 0}));
  token.Reset();
  UICamera::RaiseScreenResize();
  EXPECT_EQ(resizes, 1);
  once->Start();  // run by hand: placed for the new screen, then off again
  EXPECT_FLOAT_EQ(corner->transform()->position().x, -639.0f);
}

TEST_F(LayoutTest, ClipRegionVisibilityAndConstrainOffsets) {
  UIPanel* panel = Panel(root, "List", 1);
  panel->clipping = UIClipping::SoftClip;
  panel->baseClipRegion = {0, 0, 200, 100};
  panel->clipOffset = {0, -50};  // visible: x -100..100, y -100..0
  const Vector3 inside{0, -50, 0}, below{0, -150, 0};
  EXPECT_TRUE(panel->IsVisible(inside));
  EXPECT_FALSE(panel->IsVisible(below));
  // A rectangle partly inside counts as visible.
  EXPECT_TRUE(panel->IsVisible({90, -10, 0}, {90, 30, 0}, {150, 30, 0}, {150, -10, 0}));
  EXPECT_FALSE(panel->IsVisible({101, 1, 0}, {101, 9, 0}, {150, 9, 0}, {150, 1, 0}));
  const auto corners = panel->worldCorners();
  EXPECT_EQ(corners[0], (Vector3{-100, -100, 0}));
  EXPECT_EQ(corners[2], (Vector3{100, 0, 0}));

  struct Case {
    Vector2 min, max, offset;
  };
  const Case cases[] = {
      {{-50, -80}, {50, -20}, {0, 0}},      // inside
      {{-50, -130}, {50, -70}, {0, 30}},    // fits, below: up
      {{-50, -300}, {50, 20}, {0, 0}},      // taller, past both edges: no gap to close
      {{-50, -300}, {50, -30}, {0, 30}},    // taller, a gap at the top: up to close it
      {{-50, -80}, {50, 250}, {0, -20}},    // taller, a gap at the bottom: down to close it
      {{120, -80}, {180, -20}, {-80, 0}},   // fits, right of the area: left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min.y << ".." << c.max.y);
    EXPECT_EQ(ToVector2(panel->CalculateConstrainOffset(c.min, c.max)), c.offset);
  }
}

TEST_F(LayoutTest, PrintedSizeWithAndWithoutWrapping) {
  GameObject* o = Child(root, "Label");
  auto* label = o->AddComponent<UILabel>();
  label->SetFont("Fixture");
  label->SetFontSize(20);  // advances doubled: 10 a letter, 20 a W, 6 a space; lines 24 high
  label->SetOverflow(UILabelOverflow::ResizeFreely);
  std::vector<std::string> seen;
  label->onTextChanged.push_back([&](const std::string& t) { seen.push_back(t); });
  label->SetText("ab W\nabcd");
  EXPECT_EQ(label->printedSize(), (Vector2{46, 48}));
  EXPECT_EQ(label->width(), 46);
  EXPECT_EQ(label->height(), 48);
  label->SetText("ab W\nabcd");  // no change: no event
  EXPECT_EQ(seen, (std::vector<std::string>{"ab W\nabcd"}));

  label->SetOverflow(UILabelOverflow::ResizeHeight);
  label->SetWidth(45);
  label->SetText("aaa aaa aaa");  // 30 + 6 + 30 > 45: one word a line
  EXPECT_EQ(label->processedText(), "aaa\naaa\naaa");
  EXPECT_EQ(label->printedSize(), (Vector2{30, 72}));
  EXPECT_EQ(label->height(), 72);
  // Colour tags are not measured.
  label->SetText("[FF0000]aaa[-]");
  EXPECT_EQ(label->printedSize(), (Vector2{30, 24}));

  // A zero width or zero advances end: one code point a line, or nothing wide.
  label->SetWidth(0);
  label->SetText("abc");
  EXPECT_EQ(label->processedText(), "a\nb\nc");
  UIFontMetrics zero;
  zero.defaultAdvance = 0;
  UIFont::SetMetrics("Zero", zero);
  label->SetFont("Zero");
  EXPECT_EQ(label->printedSize().x, 0.0f);
  // Malformed UTF-8 prints a replacement character instead of failing.
  label->SetFont("Fixture");
  label->SetOverflow(UILabelOverflow::ResizeFreely);
  label->SetText("a\xff");
  EXPECT_EQ(label->printedSize(), (Vector2{20, 24}));
  EXPECT_FALSE(UIFont::SetMetricsFromDescription("Bad", "{\"size\": \"big\"}"));
  EXPECT_TRUE(UIFont::SetMetricsFromDescription("Good", "{\"size\": 10, \"advances\": {\"W\": 9}}"));
  EXPECT_EQ(UIFont::Metrics("Good").advances.at(U'W'), 9.0f);
}

TEST_F(LayoutTest, AtlasesAndSpritesWithReplacement) {
  auto atlas = UIAtlas::FromDescription(
      R"({"name": "Main", "sprites": [{"name": "button", "width": 120, "height": 40}]})");
  ASSERT_TRUE(atlas);
  auto half = UIAtlas::FromDescription(
      R"({"name": "Main-SD", "sprites": [{"name": "button", "width": 60, "height": 20}]})");
  EXPECT_EQ(UIAtlas::FromDescription("{\"sprites\": []}"), nullptr);
  EXPECT_EQ(UIAtlas::FromDescription(R"({"name": "X", "sprites": [{"name": "a"}]})"), nullptr);
  EXPECT_EQ(UIAtlas::FromDescription("not json"), nullptr);
  auto* sprite = Child(root, "S")->AddComponent<UISprite>();
  sprite->atlas = atlas;
  sprite->SetSpriteName("button");
  sprite->MakePixelPerfect();
  EXPECT_EQ(sprite->width(), 120);
  atlas->replacement = half;
  sprite->MakePixelPerfect();
  EXPECT_EQ(sprite->width(), 60);
  EXPECT_EQ(atlas->name(), "Main-SD");
  half->replacement = atlas;  // a loop of replacements still ends
  (void)atlas->Contains("button");
  half->replacement.reset();
  sprite->SetFillAmount(std::nanf(""));
  EXPECT_EQ(sprite->fillAmount(), 0.0f);
  sprite->SetFillAmount(1.5f);
  EXPECT_EQ(sprite->fillAmount(), 1.0f);
  EXPECT_EQ(NGUITools::EncodeColor({1, 0.5f, 0, 1}), "FF8000");
  EXPECT_EQ(NGUITools::ParseColor("xxFF8000", 2), (Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(NGUITools::ParseColor("FF80"), Color::black());
}

}  // namespace

namespace {

TEST_F(LayoutTest, StretchAndToolkitUtilities) {
  GameObject* box = Child(root, "Box");
  box->AddComponent<UIWidget>()->SetDimensions(300, 200);
  GameObject* fill = Child(box, "Fill");
  auto* w = fill->AddComponent<UIWidget>();
  auto* stretch = fill->AddComponent<UIStretch>();
  stretch->container = box->handle();
  stretch->style = UIStretch::Style::Both;
  stretch->relativeSize = {0.5f, 1.0f};
  stretch->borderPadding = {10, 20};
  engine->RunFrame();
  EXPECT_EQ(w->width(), 140);
  EXPECT_EQ(w->height(), 180);
  stretch->style = UIStretch::Style::BasedOnHeight;
  stretch->initialSize = {2, 1};
  stretch->Update();  // a step run by hand
  EXPECT_EQ(w->width(), 360);

  // AddChild resets the pose and takes the layer; the widget collider covers the widgets.
  root->SetLayer(5);
  GameObject* child = NGUITools::AddChild(root, box);
  EXPECT_EQ(child->layer(), 5);
  EXPECT_EQ(child->transform()->parent(), root->transform());
  EXPECT_EQ(child->transform()->Find("Fill")->gameObject()->GetComponent<UIStretch>()->container.Get(),
            child);
  auto* collider = NGUITools::AddWidgetCollider(child);
  EXPECT_EQ(collider->size, (Vector3{360, 200, 0}));
  EXPECT_EQ(NGUITools::AddWidgetCollider(child), collider);
  // Activation walks the children.
  fill->SetActive(false);
  box->SetActive(false);
  NGUITools::SetActive(box, true);
  EXPECT_TRUE(NGUITools::GetActive(fill));
  EXPECT_FALSE(NGUITools::GetActive(nullptr));
  EXPECT_EQ(NGUITools::FindInParents<UIRoot>(fill), root->GetComponent<UIRoot>());
}

}  // namespace
