// Label layout and fill wrappers: a widget placed beside a label on each side (the label's
// printed size, the sprite's pivot, the gap), alignment deferred to the late update however
// often the text changes in a frame, chains of widgets, widgets stretched from a label's printed
// size, and a sliced sprite used as a bar.
#include "ui/widgets/ui_label_wrappers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"
#include "tests/ui/ui_handles.h"
#include "ui/widgets/ui_sliced_filled_wrapper.h"

namespace {

// The font and both helpers use round sizes, so expected positions can be worked out by hand: ten
// characters print 100 x 20, which puts the edges of a centred label at ±50 and ±10.
class WrapperTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    UIFontMetrics m;
    m.size = 10;
    m.lineHeight = 20;
    m.defaultAdvance = 10;
    // Registered under its name before Label() asks for it. The metrics' size equals the font size
    // the labels use, so an advance of 10 stays 10 units on screen.
    UIFont::SetMetrics("Tens", m);
  }
  // A label printing 10 units per character, 20 high, centred at the origin of `parent`.
  UILabel* Label(GameObject* parent, const std::string& text, UIPivot pivot = UIPivot::Center) {
    auto* label = Child(parent, "Label")->AddComponent<UILabel>();
    label->SetFont("Tens");
    label->SetFontSize(10);
    label->SetOverflow(UILabelOverflow::ResizeFreely);
    label->pivot = pivot;
    label->SetText(text);
    return label;
  }
  UISprite* Sprite(GameObject* parent, const std::string& name, int w, int h, UIPivot pivot, Vector3 at = {}) {
    auto* sprite = Child(parent, name, at)->AddComponent<UISprite>();
    sprite->SetDimensions(static_cast<float>(w), static_cast<float>(h));
    sprite->pivot = pivot;
    return sprite;
  }
};

// The sprite's near edge lands on the label's edge plus the gap, and the pivot decides which point
// of the sprite the position describes. For TopRight with a TopLeft pivot, x is 50 + 4 = 54, the
// sprite's left edge, and y is 10 + 30 = 40, its top edge. The gap enters x but not y.
TEST_F(WrapperTest, SpriteWrapperPlacesTheSpriteBesideTheLabelsPrintedSize) {
  struct Case {
    UIPivot side;
    UIPivot spritePivot;
    Vector3 expected;
  } cases[] = {
      {UIPivot::Right, UIPivot::Center, {69, 0, 0}},    // 50 + 4 + 15
      {UIPivot::Left, UIPivot::Center, {-69, 0, 0}},
      {UIPivot::Bottom, UIPivot::Center, {0, -25, 0}},  // −10 − 15, no vertical gap
      {UIPivot::Bottom, UIPivot::Bottom, {0, -40, 0}},  // −10 − 30
      {UIPivot::Top, UIPivot::Center, {0, 25, 0}},
      {UIPivot::TopRight, UIPivot::TopLeft, {54, 40, 0}},
      {UIPivot::Center, UIPivot::Center, {0, 0, 0}},
      {UIPivot::Right, UIPivot::Left, {54, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("side " + std::to_string(static_cast<int>(c.side)) + ", pivot " +
                 std::to_string(static_cast<int>(c.spritePivot)));
    GameObject* o = Child(root, "Row");
    UILabel* label = Label(o, "ABCDEFGHIJ");
    ASSERT_EQ(label->printedSize(), (Vector2{100, 20}));
    // Starts far from every expected position, so a sprite that is not moved fails each case,
    // including the one that ends at the origin.
    UISprite* sprite = Sprite(o, "Icon", 30, 30, c.spritePivot, {500, 500, 0});
    auto* wrapper = o->AddComponent<UILabelSpriteWrapper>();
    wrapper->label = H(label);
    wrapper->sprite = H<UIWidget>(sprite);
    wrapper->side = c.side;
    wrapper->gap = 4;
    engine->RunFrame();  // Start asks for an alignment, the late update does it
    const Vector3 at = sprite->transform()->localPosition;
    EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
    EXPECT_EQ(at.z, 0.0f);
    GameObject::DestroyImmediate(o);
  }
}

TEST_F(WrapperTest, ThreeTextChangesInOneFrameAlignOnceInTheLateUpdate) {
  UILabel* label = Label(root, "ABCDEFGHIJ");
  UISprite* sprite = Sprite(root, "Icon", 30, 30, UIPivot::Center);
  // The wrapper gets an object of its own, apart from the label and the sprite, so that it can be
  // destroyed further down while both of them live on.
  GameObject* o = Child(root, "Wrapper");
  auto* wrapper = o->AddComponent<UILabelSpriteWrapper>();
  wrapper->label = H(label);
  wrapper->sprite = H<UIWidget>(sprite);
  wrapper->side = UIPivot::Right;
  engine->RunFrame();
  // Half the label plus half the sprite, 50 + 15; the gap is left at its default and adds nothing.
  EXPECT_FLOAT_EQ(sprite->transform()->localPosition.x, 65.0f);

  // The three texts would give different places: 10 + 15 = 25, then 100 + 15 = 115, then 20 + 15 =
  // 35. The final position therefore shows which text was used.
  label->SetText("AB");
  label->SetText("ABCDEFGHIJKLMNOPQRST");
  label->SetText("ABCD");
  EXPECT_TRUE(wrapper->needsAlignment);
  EXPECT_FLOAT_EQ(sprite->transform()->localPosition.x, 65.0f) << "nothing moves at a text change";
  engine->RunFrame();
  EXPECT_FALSE(wrapper->needsAlignment);
  EXPECT_FLOAT_EQ(sprite->transform()->localPosition.x, 35.0f) << "aligned for the last text: 20 + 15";
  // A place no alignment would choose. If the wrapper aligned in every frame, the sprite would
  // jump back to 35.
  sprite->transform()->localPosition = {-7, 3, 0};
  engine->RunFrame();
  EXPECT_EQ(sprite->transform()->localPosition, (Vector3{-7, 3, 0})) << "no change, no alignment";

  // Compared with the count before destruction rather than with a fixed number, so other listeners
  // on the label don't matter. The frame after Destroy gives the wrapper the chance to
  // unsubscribe.
  const size_t subscribers = label->onTextChanged.size();
  GameObject::Destroy(o);
  engine->RunFrame();
  EXPECT_EQ(label->onTextChanged.size(), subscribers - 1) << "a destroyed wrapper leaves the label";
  label->SetText("gone");  // must not reach the destroyed wrapper
}

// Each widget is placed against the one before it, the first against the label. To the right, A is
// at 50 + 2 + 15 = 67 and ends at 82, so B is at 82 + 2 + 5 = 89. Downwards, A is at −10 − 3 − 15
// = −28 and ends at −43, so B is at −43 − 3 − 5 = −51. Center puts both on the label's own centre.
TEST_F(WrapperTest, AlignerChainsTwoOrMoreWidgetsAtEachTextChange) {
  struct Case {
    UIPivot side;
    int count;
    std::vector<Vector3> expected;
  } cases[] = {
      {UIPivot::Right, 1, {{300, 7, 0}}},  // one widget is never aligned
      {UIPivot::Right, 2, {{67, 7, 0}, {89, 9, 0}}},  // each keeps its own y
      {UIPivot::Bottom, 2, {{300, -28, 0}, {200, -51, 0}}},  // each keeps its own x
      {UIPivot::Center, 2, {{0, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("side " + std::to_string(static_cast<int>(c.side)) + " with " + std::to_string(c.count));
    GameObject* o = Child(root, "Chain");
    // Kept inactive until the widgets, side and gaps are set, so the aligner wakes with everything
    // in place.
    o->SetActive(false);
    UILabel* label = Label(o, "ABCDEFGHIJ");
    auto* aligner = label->gameObject()->AddComponent<UILabelWidgetAligner>();  // takes its own label
    std::vector<UISprite*> sprites = {Sprite(o, "A", 30, 30, UIPivot::Center, {300, 7, 0}),
                                      Sprite(o, "B", 10, 10, UIPivot::Center, {200, 9, 0})};
    // Both sprites exist in every case, but just the first `count` are handed to the aligner.
    for (int i = 0; i < c.count; ++i) aligner->widgets.push_back(H<UIWidget>(sprites[static_cast<size_t>(i)]));
    aligner->side = c.side;
    aligner->horizontalGap = 2;
    aligner->verticalGap = 3;
    o->SetActive(true);
    engine->RunFrame();
    EXPECT_EQ(sprites[0]->transform()->localPosition, (Vector3{300, 7, 0})) << "nothing at wake-up";
    // Passing through a different text makes the second call a real change, while the width ends
    // at 100 again. No frame runs before the checks: unlike the sprite wrapper, the aligner works
    // during the text change itself.
    label->SetText("ABCDEFGHIJ ");
    label->SetText("ABCDEFGHIJ");
    for (int i = 0; i < c.count; ++i) {
      const Vector3 at = sprites[static_cast<size_t>(i)]->transform()->localPosition;
      EXPECT_NEAR(at.x, c.expected[static_cast<size_t>(i)].x, 1e-4f) << "widget " << i;
      EXPECT_NEAR(at.y, c.expected[static_cast<size_t>(i)].y, 1e-4f) << "widget " << i;
    }
    GameObject::DestroyImmediate(o);
  }
}

// Each stretched side becomes printed size times factor minus inset, so a negative inset enlarges
// the target: 120 · 1 + 10 = 130 and 30 · 1 + 10 = 40. Vertical with factor 2 gives 30 · 2 − 5 =
// 55 and keeps the width. None and a value outside the enum leave both sides alone.
TEST_F(WrapperTest, StretchSizesTheTargetFromThePrintedSize) {
  UIFontMetrics m;
  m.size = 10;
  m.lineHeight = 30;
  m.defaultAdvance = 10;
  UIFont::SetMetrics("Thirty", m);
  struct Case {
    UILabelStretch::Style style;
    float factor, inset;
    Vector2 expected;  // the target starts at 100 x 100
  } cases[] = {
      {UILabelStretch::Style::Both, 1, -10, {130, 40}},
      {UILabelStretch::Style::Horizontal, 1, -10, {130, 100}},
      {UILabelStretch::Style::Vertical, 2, 5, {100, 55}},
      {UILabelStretch::Style::None, 1, 0, {100, 100}},
      {static_cast<UILabelStretch::Style>(7), 1, 0, {100, 100}},
      {UILabelStretch::Style::Both, 0.5f, 0.4f, {59, 14}},  // 59.6 and 14.6 cut toward zero
  };
  for (const Case& c : cases) {
    GameObject* o = Child(root, "Stretch");
    o->SetActive(false);
    auto* label = Child(o, "Label")->AddComponent<UILabel>();
    label->SetFont("Thirty");
    label->SetFontSize(10);
    label->SetOverflow(UILabelOverflow::ResizeFreely);
    label->SetText("ABCDEFGHIJKL");
    ASSERT_EQ(label->printedSize(), (Vector2{120, 30}));
    auto* background = Child(o, "Background")->AddComponent<UISprite>();
    auto* stretch = o->AddComponent<UILabelStretch>();
    stretch->label = H(label);
    stretch->target = H<UIWidget>(background);
    stretch->style = c.style;
    stretch->xFactor = stretch->yFactor = c.factor;
    stretch->xInset = stretch->yInset = c.inset;
    o->SetActive(true);  // Awake measures once
    EXPECT_EQ(background->width(), static_cast<int>(c.expected.x)) << static_cast<int>(c.style);
    EXPECT_EQ(background->height(), static_cast<int>(c.expected.y)) << static_cast<int>(c.style);
    GameObject::DestroyImmediate(o);
  }

  // Text changes follow.
  auto* label = Child(root, "Label")->AddComponent<UILabel>();
  label->SetFont("Thirty");
  label->SetFontSize(10);
  label->SetOverflow(UILabelOverflow::ResizeFreely);
  GameObject* o = Child(root, "Stretch");
  // This time the label is outside the inactive object and still empty when the stretch wakes, so
  // the size checked below has to come from the later text change.
  o->SetActive(false);
  auto* background = Child(o, "Background")->AddComponent<UISprite>();
  auto* stretch = o->AddComponent<UILabelStretch>();
  stretch->label = H(label);
  stretch->target = H<UIWidget>(background);
  stretch->style = UILabelStretch::Style::Both;
  o->SetActive(true);
  // Three characters of 10 by one line of 30, with factor and inset at their defaults. The new
  // size is there without a frame being run.
  label->SetText("ABC");
  EXPECT_EQ(background->width(), 30);
  EXPECT_EQ(background->height(), 30);
}

TEST_F(WrapperTest, SlicedFilledWrapperSetsTheWidthFromTheFillAmount) {
  GameObject* o = Child(root, "Bar");
  // The sprite needs its full size before the wrapper wakes, because that width is stored as the
  // bar's 100%; the fill of 0.25 is then applied to it, 200 · 0.25 = 50.
  o->SetActive(false);
  auto* sprite = o->AddComponent<UISprite>();
  sprite->type = UISpriteType::Sliced;
  sprite->SetDimensions(200, 16);
  auto* bar = o->AddComponent<UISlicedFilledWrapper>();
  bar->fillAmount = 0.25f;
  o->SetActive(true);
  EXPECT_EQ(bar->fullWidth, 200.0f) << "taken from the sprite at wake-up";
  EXPECT_EQ(sprite->width(), 50);
  struct Case {
    float amount, stored;
    int width;
  } cases[] = {{1.5f, 1, 200}, {-0.2f, 0, 0}, {0.5f, 0.5f, 100}, {0.333f, 0.333f, 66}, {NAN, 0, 0}};
  // Amounts are limited to 0..1 and NaN counts as 0. Widths are taken from the stored 200, not
  // from the current width, so the bar recovers from 0 to 100 in the third case; 0.333 · 200 =
  // 66.6 is cut to 66.
  for (const Case& c : cases) {
    bar->SetFillAmount(c.amount);
    EXPECT_FLOAT_EQ(bar->GetFillAmount(), c.stored) << c.amount;
    EXPECT_EQ(sprite->width(), c.width) << c.amount;
    EXPECT_EQ(sprite->height(), 16);
  }
  // The result combines the width for the amount, 200 · 1.5 = 300, with the sprite's height and
  // the z of the local scale, hence a z that differs from 1.
  sprite->transform()->localScale = {1, 1, 3};
  EXPECT_EQ(bar->GetScaleAtFillAmount(1.5f), (Vector3{300, 16, 3})) << "not limited";

  GameObject* bare = Child(root, "Bare");
  // With no sprite on the object the call changes nothing, so the stored fill stays at 1 and the
  // scale falls back to one.
  auto* none = bare->AddComponent<UISlicedFilledWrapper>();
  none->SetFillAmount(0.1f);
  EXPECT_EQ(none->GetFillAmount(), 1.0f) << "nothing without a sprite";
  EXPECT_EQ(none->GetScaleAtFillAmount(0.5f), Vector3::one());
}

}  // namespace
