// The UI utility library, a table per group of rules: panel size and offset, depth numbering,
// fitting, truncation, placement by pivot, recursive colouring, anchor and stretch switching,
// rounded corners on a real PNG, tween removal and missing prefabs.
#include "ui/widgets/ui_utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_tweener.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_images.h"
#include "ui/navigation_commander.h"

namespace {

// Each test gets a fresh fixture with the log emptied by the constructor, so a test that counts
// debug lines doesn't see lines left by an earlier one.
class UIUtilitiesTest : public UIFixture {
 protected:
  // The debug log keeps its lines as long as the process.
  UIUtilitiesTest() { NGUIDebug::Clear(); }
  // Writes the clipping fields directly, not through the library, so each case starts from an
  // exact state. The region holds a centre in x and y and a size in z and w; the offset is a
  // separate shift of that centre.
  UIPanel* ClippedPanel(Vector4 region, Vector2 offset = {}) {
    UIPanel* p = Panel(root, "Clip", 0);
    p->clipping = UIClipping::SoftClip;
    p->baseClipRegion = region;
    p->clipOffset = offset;
    return p;
  }
  // Adds a new child under the root on each call, so table cases don't inherit a size from the
  // case before.
  UIWidget* Widget(int w, int h) {
    auto* widget = Child(root, "W")->AddComponent<UIWidget>();
    widget->SetDimensions(static_cast<float>(w), static_cast<float>(h));
    return widget;
  }
};

void ExpectVec4(Vector4 actual, Vector4 expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
  EXPECT_FLOAT_EQ(actual.w, expected.w);
}

TEST_F(UIUtilitiesTest, PanelSizeFoldsTheOffsetAndKeepsTheMinEdges) {
  // The first case, traced: the offset moves the centre to (10, 20), so the 100 × 100 window has
  // its left edge at 10 − 50 = −40 and its bottom edge at 20 − 50 = −30. Keeping those edges with
  // a size of 200 × 50 puts the centre at −40 + 100 = 60 and −30 + 25 = −5. With keep false the
  // centre stays at (10, 20) and the window changes size around it.
  struct Case {
    Vector4 region;
    Vector2 offset;
    Vector2 size;
    bool keep;
    Vector4 expected;
  } cases[] = {
      {{0, 0, 100, 100}, {10, 20}, {200, 50}, true, {60, -5, 200, 50}},
      {{0, 0, 100, 100}, {10, 20}, {200, 50}, false, {10, 20, 200, 50}},
      {{0, 0, 400, 300}, {}, {200, 300}, true, {-100, 0, 200, 300}},
  };
  for (const Case& c : cases) {
    UIPanel* p = ClippedPanel(c.region, c.offset);
    UIUtilities::SetPanelSize(p, c.size, c.keep);
    ExpectVec4(p->baseClipRegion, c.expected);
    // The offset has to be zeroed once it is part of the region's centre, or it would count twice.
    EXPECT_EQ(p->clipOffset, Vector2{});
    EXPECT_EQ(UIUtilities::GetPanelSize(p->transform()), c.size);
  }
  // A panel that does not clip keeps even its offset; a size that is not finite changes nothing.
  UIPanel* plain = ClippedPanel({0, 0, 100, 100}, {10, 20});
  plain->clipping = UIClipping::None;
  // With the third argument left out, the call takes the same path, and a panel with clipping None
  // comes out untouched.
  UIUtilities::SetPanelSize(plain, {5, 5});
  ExpectVec4(plain->baseClipRegion, {0, 0, 100, 100});
  EXPECT_EQ(plain->clipOffset, (Vector2{10, 20}));
  UIPanel* clip = ClippedPanel({0, 0, 100, 100});
  UIUtilities::SetPanelSize(clip, {std::nanf(""), 5});
  ExpectVec4(clip->baseClipRegion, {0, 0, 100, 100});
  // The game-object form finds the first active panel below.
  GameObject* holder = Child(root, "Holder");
  UIPanel* inner = Panel(holder, "Inner", 0);
  inner->clipping = UIClipping::SoftClip;
  inner->baseClipRegion = {0, 0, 10, 10};
  UIUtilities::SetPanelSize(holder, {20, 10});
  // Growing from 10 to 20 keeps the left edge at −5, so the centre moves to −5 + 10 = 5. The
  // height is unchanged and so y stays 0.
  ExpectVec4(inner->baseClipRegion, {5, 0, 20, 10});
  // The getter does not search below as the setter does: the holder has no panel of its own, so
  // the answer is a zero size.
  EXPECT_EQ(UIUtilities::GetPanelSize(holder), Vector2{});
}

TEST_F(UIUtilitiesTest, OffsetAndCentringMoveContentsUnderAStillWindow) {
  UIPanel* p = ClippedPanel({0, 0, 100, 100});
  p->gameObject()->AddComponent<SpringPanel>();
  // The transform moves by the negated amount and the region by the amount itself. Their sum, the
  // window's place in the parent, stays at (−30 + 30, 10 − 10) = (0, 0), so only the contents
  // appear to move.
  UIUtilities::OffSetPanelBy(p, {30, -10});
  EXPECT_EQ(p->transform()->localPosition, (Vector3{-30, 10, 0}));
  ExpectVec4(p->baseClipRegion, {30, -10, 100, 100});
  // The spring is destroyed at the end of the frame, so its absence can be checked only after one
  // has run. A spring left in place could go on moving the panel.
  engine->RunFrame();
  EXPECT_EQ(p->gameObject()->GetComponent<SpringPanel>(), nullptr);

  UIPanel* q = ClippedPanel({0, 0, 100, 100});
  q->gameObject()->AddComponent<SpringPanel>();
  GameObject* target = Child(q->gameObject(), "Target", {40, 25, 0});
  // With both axis flags off the call does nothing at all: the panel stays where it is and its
  // spring is kept.
  UIUtilities::CenterPanelOnObject(q, target->transform(), {}, false, false);
  EXPECT_EQ(q->transform()->localPosition, Vector3{});
  engine->RunFrame();
  EXPECT_NE(q->gameObject()->GetComponent<SpringPanel>(), nullptr) << "neither flag: springs stay";
  // Only x is enabled. The target's x of 40 less the offset's 10 gives a shift of 30, so the panel
  // goes to −30 and the region's centre to 30. The target's y of 25 and the offset's z of 99 have
  // no effect.
  UIUtilities::CenterPanelOnObject(q, target->transform(), {10, 0, 99}, true, false);
  EXPECT_EQ(q->transform()->localPosition, (Vector3{-30, 0, 0}));
  ExpectVec4(q->baseClipRegion, {30, 0, 100, 100});
}

TEST_F(UIUtilitiesTest, DepthNumberingAndHighestDepth) {
  // The tree mixes siblings, nesting and an object without a panel. A depth follows the number of
  // panels above, not the order of visiting: A and B both get 6, and UnderA gets 7.
  GameObject* top = Child(root, "Top");
  UIPanel* rootPanel = top->AddComponent<UIPanel>();
  UIPanel* a = Panel(top, "A", 0);
  UIPanel* b = Panel(top, "B", 0);
  UIPanel* underA = Panel(a->gameObject(), "UnderA", 0);
  GameObject* plain = Child(top, "Plain");
  UIPanel* underPlain = Panel(plain, "UnderPlain", 0);
  UIUtilities::SetPanelDepthRecursively(top, 5);
  EXPECT_EQ(rootPanel->depth, 5);
  EXPECT_EQ(a->depth, 6);
  EXPECT_EQ(b->depth, 6);
  EXPECT_EQ(underA->depth, 7);
  EXPECT_EQ(underPlain->depth, 6) << "an object without a panel passes the depth on";
  EXPECT_EQ(UIUtilities::GetHighestPanelDepth(top), 7);

  // The negative row shows that the maximum is taken over the panels found: {−3, −1} gives −1, not
  // 0. Zero is the answer only for a group with no panels.
  struct Case {
    std::vector<int> depths;
    int highest;
  } cases[] = {{{}, 0}, {{-3, -1}, -1}, {{4, 9, 2}, 9}};
  for (const Case& c : cases) {
    GameObject* group = Child(root, "Group");
    for (int d : c.depths) {
      GameObject* o = Panel(group, "P", d)->gameObject();
      o->SetActive(false);  // inactive panels count
    }
    EXPECT_EQ(UIUtilities::GetHighestPanelDepth(group), c.highest);
  }
  // Adds to the depths already there instead of numbering again, so the nested panel goes from 7
  // to 17 and the spacing between levels is kept.
  UIUtilities::IncrementPanelDepths(top, 10);
  EXPECT_EQ(underA->depth, 17);
  // The cast picks the overload, since a bare null would fit more than one pointer type.
  EXPECT_EQ(UIUtilities::GetHighestPanelDepth(static_cast<GameObject*>(nullptr)), 0);
}

TEST_F(UIUtilitiesTest, FitExpandAndRatio) {
  enum Op { Fit, Expand, Ratio };
  // Fit takes the smaller of the two ratios and never enlarges: for {150, 25} they are 0.75 and
  // 0.25, so 200 × 100 becomes 50 × 25. A zero side sets no limit, so {100, 0} scales by 100 / 200
  // alone. Expand also uses the smaller ratio but never shrinks: {200, 200} gives 2 and 4, hence
  // 200 × 100. In the Ratio row 25 / 20 = 1.25 makes the width 37.5, which is expected as 38. An
  // infinite side leaves the widget as it was.
  struct Case {
    Op op;
    int w, h;
    Vector2 size;
    int ew, eh;
  } cases[] = {
      {Fit, 200, 100, {100, 0}, 100, 50},
      {Fit, 200, 100, {0, 0}, 200, 100},
      {Fit, 200, 100, {300, 300}, 200, 100},
      {Fit, 200, 100, {150, 25}, 50, 25},  // the smaller ratio wins
      {Fit, 200, 100, {0, 50}, 100, 50},
      {Expand, 100, 50, {200, 200}, 200, 100},
      {Expand, 100, 50, {50, 10}, 100, 50},
      {Ratio, 30, 20, {10, 25}, 38, 25},
      {Fit, 200, 100, {std::numeric_limits<float>::infinity(), 10}, 200, 100},
  };
  for (const Case& c : cases) {
    UIWidget* w = Widget(c.w, c.h);
    if (c.op == Fit) UIUtilities::ScaleWidgetToFit(w, c.size);
    if (c.op == Expand) UIUtilities::ExpandWidgetToFit(w, c.size);
    if (c.op == Ratio) UIUtilities::ScaleWidgetToFitRatio(w, c.size);
    // The operation is an unscoped enum, so a failure message prints it as a number: 0 for Fit, 1
    // for Expand, 2 for Ratio.
    EXPECT_EQ(w->width(), c.ew) << c.op << " " << c.size.x << "," << c.size.y;
    EXPECT_EQ(w->height(), c.eh) << c.op << " " << c.size.x << "," << c.size.y;
  }
  // Sizes from floats that are not numbers are clamped.
  UIWidget* w = Widget(10, 10);
  // Converting NaN or an out-of-range float to int is undefined in C++, so the clamp must come
  // before the conversion. NaN becomes 0 and infinity the largest int.
  UIUtilities::SetWidgetDimensions(w, Vector2{std::nanf(""), std::numeric_limits<float>::infinity()});
  EXPECT_EQ(w->width(), 0);
  EXPECT_EQ(w->height(), std::numeric_limits<int>::max());
  // The fraction is dropped, so 0 + 5.9 gives 5. The height is already at the largest int, and
  // adding a huge amount must stay there, not wrap to a negative size.
  UIUtilities::IncrementWidgetDimensions(w, {5.9f, 1e30f});
  EXPECT_EQ(w->width(), 5);
  EXPECT_EQ(w->height(), std::numeric_limits<int>::max());
}

TEST_F(UIUtilitiesTest, TruncationCutsWholeCodePoints) {
  // Fixture font: 5 units per code point at size 10; the ellipsis "..." is 15.
  auto label = [&](const std::string& text, int width, UILabelOverflow overflow = UILabelOverflow::ClampContent) {
    auto* l = Child(root, "L")->AddComponent<UILabel>();
    l->SetFont("Fixture");
    l->SetFontSize(10);
    l->SetOverflow(overflow);
    l->SetDimensions(static_cast<float>(width), 20);
    l->SetText(text);
    return l;
  };
  // The kept text plus the ellipsis must measure strictly less than the width minus one. At width
  // 40, "abcd..." is 20 + 15 = 35 and passes 35 < 39, while one more letter makes 40 and fails.
  // Text that fits whole is judged less strictly: six letters measure 30 and stay at width 30. The
  // two-byte row has seven code points, so a cut by bytes could split one. At width 10 even the
  // bare ellipsis is too wide, so the text is kept.
  struct Case {
    std::string text;
    int width;
    std::string expected;
  } cases[] = {
      {"abcdef", 30, "abcdef"},                     // fits: unchanged
      {"abcdefghij", 40, "abcd..."},                // 35 < 39
      {"abcdefghij", 46, "abcde..."},               // 40 < 45
      {"abcdefghij", 41, "abcd..."},                // 40 < 40 fails
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 30, "\xc3\xa9\xc3\xa9..."},
      {"ab[FF0000]cdefghij", 40, "ab[FF0000]cd..."},  // tags are not measured
      {"abcdefghij", 10, "abcdefghij"},             // nothing fits: unchanged
  };
  // A new label for each row matters because truncation overwrites the text it measures.
  for (const Case& c : cases) {
    UILabel* l = label(c.text, c.width);
    UIUtilities::TruncateStringWithEllipsis(l);
    EXPECT_EQ(l->text(), c.expected) << c.text << " at " << c.width;
  }
  // A resize-freely label is left alone by the one-argument form, not by the two-argument one.
  UILabel* free = label("abcdefghij", 20, UILabelOverflow::ResizeFreely);
  UIUtilities::TruncateStringWithEllipsis(free);
  EXPECT_EQ(free->text(), "abcdefghij");
  free->SetOverflow(UILabelOverflow::ClampContent);
  free->SetDimensions(20, 20);
  // The second argument replaces the label's own width as the limit. At 30, "ab..." measures 25
  // and passes 25 < 29, whereas the label's width of 20 would not leave room for even one letter,
  // as "a..." already measures 20.
  UIUtilities::TruncateStringWithEllipsis(free, 30);
  EXPECT_EQ(free->text(), "ab...");
}

TEST_F(UIUtilitiesTest, PlacementByPivot) {
  GameObject* reference = Child(root, "Ref", {100, 50, 0});
  auto* w = reference->AddComponent<UIWidget>();
  w->SetDimensions(40, 20);
  GameObject* target = Child(root, "Target");
  // Pivots count along rows of three from the top left, so 4 is the centre. The reference has half
  // sizes of 20 and 10, and the margins of 2 and 3 push outwards on the sides the pivot names.
  // Pivot 8, bottom right, gives 100 + 20 + 2 = 122 and 50 − 10 − 3 = 37. Values outside 0 to 8
  // are treated as the centre.
  struct Case {
    int pivot;
    Vector3 expected;
  } cases[] = {
      {4, {100, 50, 0}},  {1, {100, 50 + 10 + 3, 0}}, {7, {100, 50 - 10 - 3, 0}},
      {3, {100 - 20 - 2, 50, 0}}, {2, {100 + 20 + 2, 50 + 10 + 3, 0}}, {8, {122, 37, 0}},
      {0, {78, 63, 0}}, {9, {100, 50, 0}}, {-1, {100, 50, 0}},
  };
  for (const Case& c : cases) {
    // The start differs from each expected result on all three axes, so a call that did nothing,
    // or left z alone, would fail.
    target->transform()->localPosition = {7, 7, 7};
    UIUtilities::PositionRelativeToObject(target->transform(), reference->transform(),
                                          static_cast<UIPivot>(c.pivot), {2, 3});
    EXPECT_EQ(target->transform()->localPosition, c.expected) << "pivot " << c.pivot;
  }
  // Centring an object on its content.
  GameObject* holder = Child(root, "Holder", {5, 5, 0});
  Child(holder, "Content", {30, -20, 0})->AddComponent<UIWidget>()->SetDimensions(10, 10);
  // The position is set, not shifted: x becomes the negated centre of the content, −30, and not 5
  // − 30 = −25. The y flag is off, so y keeps its 5.
  UIUtilities::CenterObject(holder, true, false);
  EXPECT_EQ(holder->transform()->localPosition, (Vector3{-30, 5, 0}));
}

TEST_F(UIUtilitiesTest, RecursiveColouringSkipsPlainLabelsOnly) {
  // A type derived from UILabel that adds nothing. It tells a comparison of exact types, which the
  // library uses for its exception, from a cast that would also match subclasses.
  struct FancyLabel : UILabel {};
  GameObject* top = Child(root, "Top");
  auto* sprite = top->AddComponent<UISprite>();
  GameObject* labelObject = Child(top, "Label");
  auto* label = labelObject->AddComponent<UILabel>();
  auto* fancy = Child(top, "Fancy")->AddComponent<FancyLabel>();
  // Sits below the plain label to show that skipping a label skips that one widget and not its
  // subtree.
  auto* texture = Child(labelObject, "Tex")->AddComponent<UITexture>();
  const Color red{1, 0, 0, 1};
  // The last argument says whether plain labels are coloured too.
  UIUtilities::ColorWidgetsRecursively(top, red, false);
  EXPECT_EQ(sprite->color, red);
  EXPECT_EQ(label->color, Color::white());
  EXPECT_EQ(fancy->color, red);
  EXPECT_EQ(texture->color, red) << "below a label";
  UIUtilities::ColorWidgetsRecursively(top->transform(), red, true);
  EXPECT_EQ(label->color, red);
}

TEST_F(UIUtilitiesTest, AnchorAndStretchSwitching) {
  GameObject* holder = Child(root, "Holder");
  GameObject* anchored = Child(holder, "Anchored");
  auto* anchor = anchored->AddComponent<UIAnchor>();
  anchor->runOnlyOnce = false;
  anchor->side = UIAnchor::Side::TopLeft;
  GameObject* hidden = Child(holder, "Hidden");
  auto* hiddenAnchor = hidden->AddComponent<UIAnchor>();
  hiddenAnchor->runOnlyOnce = false;
  auto* stretch = anchored->AddComponent<UIStretch>();
  stretch->style = UIStretch::Style::Horizontal;
  anchored->AddComponent<UIWidget>();
  GameObject* hiddenStretchObject = Child(hidden, "S");
  auto* hiddenStretch = hiddenStretchObject->AddComponent<UIStretch>();
  // Switched off only after its components are in place, to set the two families apart: anchor
  // calls reach into inactive objects, stretch calls do not.
  hidden->SetActive(false);

  UIUtilities::DisableAnchors(holder);
  UIUtilities::DisableStretch(holder);
  EXPECT_FALSE(anchor->enabled());
  EXPECT_FALSE(hiddenAnchor->enabled()) << "anchors of inactive objects too";
  EXPECT_FALSE(stretch->enabled());
  EXPECT_TRUE(hiddenStretch->enabled()) << "stretches only in the active part";
  // Switched off, the anchored object keeps its last anchored place.
  EXPECT_EQ(anchored->transform()->localPosition, (Vector3{-480, 360, 0}));
  // Moved away by hand, so that an anchor still at work would pull the object back during the next
  // frame.
  anchored->transform()->localPosition = {};
  engine->RunFrame();
  EXPECT_EQ(anchored->transform()->localPosition, Vector3{});

  UIUtilities::EnableAnchors(holder);
  UIUtilities::EnableStretch(holder);
  EXPECT_TRUE(anchor->enabled());
  EXPECT_TRUE(stretch->enabled());
  // Enabling places the object at once; there is no frame between the call and this check.
  EXPECT_EQ(anchored->transform()->localPosition, (Vector3{-480, 360, 0}));

  UIUtilities::RemoveAnchors(holder);
  UIUtilities::RemoveStretch(holder);
  // Removal is deferred, so the component still exists here and a search would find it. Enabling
  // has to pass over anchors already marked for destruction, or they would work again until the
  // frame ends.
  UIUtilities::EnableAnchors(holder);  // a removed anchor does not come back
  EXPECT_FALSE(anchor->enabled());
  engine->RunFrame();
  EXPECT_EQ(anchored->GetComponent<UIAnchor>(), nullptr);
  EXPECT_EQ(anchored->GetComponent<UIStretch>(), nullptr);
  EXPECT_EQ(hidden->GetComponent<UIAnchor>(), nullptr);
  // The stretch under the inactive object survives, because removal covers the same active part as
  // disabling, while the inactive anchor next to it is gone.
  EXPECT_NE(hiddenStretchObject->GetComponent<UIStretch>(), nullptr);
}

TEST_F(UIUtilitiesTest, RemoveAllAnimationsRunsNoFinishCallback) {
  GameObject* holder = Child(root, "Holder");
  GameObject* moving = Child(holder, "Moving");
  moving->AddComponent<UIWidget>();
  // Both callbacks count into this variable by reference, so a single finish from either tween
  // shows up at the end.
  int finished = 0;
  TweenPosition::Begin(moving, 0.1f, {10, 0, 0})->AddOnFinished([&] { ++finished; });
  GameObject* off = Child(holder, "Off");
  TweenScale::Begin(off, 0.1f, {2, 2, 2})->AddOnFinished([&] { ++finished; });
  // The second tween sits on an inactive object, which the removal must reach as well.
  off->SetActive(false);
  engine->RunFrame();
  UIUtilities::RemoveAllAnimations(holder);
  // Ten times the length of the tweens, so one that had survived would have finished and raised
  // the count.
  engine->RunFor(1.0);
  EXPECT_EQ(finished, 0);
  // Asking for the base type finds a tween of either kind, position or scale.
  EXPECT_EQ(moving->GetComponent<UITweener>(), nullptr);
  EXPECT_EQ(off->GetComponent<UITweener>(), nullptr);
}

TEST_F(UIUtilitiesTest, MissingPrefabGivesANamedEmptyObjectAndOneError) {
  testsupport::LogCapture log;
  // A failed load still returns an object, named after the path and without components, so callers
  // can go on using the result. The failure is reported through the log instead.
  GameObject* o = UIUtilities::InstantiatePrefab("Prefabs/Nothing");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->name(), "Prefabs/Nothing");
  EXPECT_TRUE(o->components().empty());
  // Fatal on purpose, since the next check reads the first entry.
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors()[0], std::string(UIUtilities::kMissingPrefabPrefix) + "Prefabs/Nothing");

  // The registered function fills in an object it is handed, so the prefab needs no file on disk.
  Resources::RegisterPrefab("Prefabs/Thing", [](GameObject& r) { r.AddComponent<UIWidget>(); });
  GameObject* parent = Child(root, "Parent", {100, 0, 0});
  GameObject* thing = UIUtilities::InstantiatePrefab("Prefabs/Thing", "Named", parent->transform(),
                                                     {1, 2, 3}, {2, 2, 2});
  EXPECT_EQ(thing->name(), "Named");
  EXPECT_EQ(thing->transform()->parent(), parent->transform());
  // The position is local: under a parent at x = 100 it stays (1, 2, 3) and is not converted from
  // world space.
  EXPECT_EQ(thing->transform()->localPosition, (Vector3{1, 2, 3}));
  EXPECT_EQ(thing->transform()->localScale, (Vector3{2, 2, 2}));
  EXPECT_NE(thing->GetComponent<UIWidget>(), nullptr);
  // Still the one error from the missing prefab, so a successful load adds none.
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(UIUtilitiesTest, RoundedCornersOnASmallPng) {
  auto* widget = Child(root, "Tex")->AddComponent<UITexture>();
  // The last argument makes the widget take on the image's size, which the next two checks rely
  // on.
  ASSERT_TRUE(UIUtilities::ChangeTexture(widget, testsupport::MakePng(8, 6, 10, 20, 30, 255), true));
  EXPECT_EQ(widget->width(), 8);
  EXPECT_EQ(widget->height(), 6);
  auto texture = widget->mainTexture;
  // A radius of 3 runs the whole pass on a valid image yet clears nothing.
  UIUtilities::RoundImageCorners(widget, 3);
  EXPECT_EQ(widget->mainTexture, texture) << "RGBA32 is written in place";
  // Scans row by row with x running fastest. The expected list must follow that order, because the
  // two vectors are compared element by element.
  auto clearedPixels = [](const Texture2D& t) {
    std::vector<std::pair<int, int>> cleared;
    for (int y = 0; y < t.height(); ++y) {
      for (int x = 0; x < t.width(); ++x) {
        if (t.GetPixel(x, y).a == 0) cleared.emplace_back(x, y);
      }
    }
    return cleared;
  };
  // A corner cell (row i, column j) is cleared when (r − 1 − j)² + (r − 1 − i)² ≥ r²: with r = 3
  // the corner cell itself gives 8 < 9, so nothing; with r = 5 the cells (0, 0), (0, 1), (1, 0).
  EXPECT_TRUE(clearedPixels(*texture).empty());
  UIUtilities::RoundImageCorners(widget, 5);
  // Three cells for each of the four corners, mirrored to 7 − x and 5 − y. With r = 5, cell (0, 0)
  // gives 16 + 16 = 32 and (0, 1) gives 9 + 16 = 25, both at least 25. Cell (1, 1) gives 9 + 9 =
  // 18 and stays opaque.
  const std::vector<std::pair<int, int>> expected = {
      {0, 0}, {1, 0}, {6, 0}, {7, 0}, {0, 1}, {7, 1}, {0, 4}, {7, 4}, {0, 5}, {1, 5}, {6, 5}, {7, 5}};
  EXPECT_EQ(clearedPixels(*texture), expected);
  EXPECT_EQ(texture->GetPixel(3, 3), (Color32{10, 20, 30, 255}));
  // A lower bound, because only the two rounding calls matter here and other applies may be
  // counted too.
  EXPECT_GE(texture->applyCount(), 2);

  // A radius at or above a side changes nothing.
  UIUtilities::RoundImageCorners(widget, 6);
  EXPECT_EQ(texture->GetPixel(1, 1).a, 255);

  // A compressed texture is replaced by an ARGB32 copy with clamped wrapping.
  auto compressed = std::make_shared<Texture2D>(*texture);
  compressed->Compress(true);
  EXPECT_EQ(compressed->format(), TextureFormat::DXT5);
  EXPECT_EQ(compressed->GetPixel(3, 3), (Color32{10, 20, 30, 255})) << "still readable";
  UIUtilities::ChangeTexture(widget, compressed);
  UIUtilities::RoundImageCorners(widget, 5);
  // Fatal if the widget still shows the same object. Compressed blocks can't be edited pixel by
  // pixel, so the result has to be a new texture, and the checks below read that one.
  ASSERT_NE(widget->mainTexture, compressed);
  EXPECT_EQ(widget->mainTexture->format(), TextureFormat::ARGB32);
  EXPECT_EQ(widget->mainTexture->wrapMode, TextureWrapMode::Clamp);
  EXPECT_EQ(widget->mainTexture->GetPixel(0, 0).a, 0);
  EXPECT_EQ(widget->mainTexture->GetPixel(3, 3), (Color32{10, 20, 30, 255}));
}

TEST_F(UIUtilitiesTest, TexturesFromBadBytesAndPaths) {
  testsupport::LogCapture log;
  auto* widget = Child(root, "Tex")->AddComponent<UITexture>();
  auto before = std::make_shared<Texture2D>(2, 2);
  UIUtilities::ChangeTexture(widget, before);
  const std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
  // The explicit span selects the overload that decodes bytes. A failed decode returns false and
  // leaves the current texture on the widget.
  EXPECT_FALSE(UIUtilities::ChangeTexture(widget, std::span<const uint8_t>(junk)));
  EXPECT_EQ(widget->mainTexture, before);
  Settings::Set("texture.max_side", "64");
  // One pixel over the limit of 64 in width alone, so a single side is enough to refuse the image.
  EXPECT_FALSE(UIUtilities::ChangeTexture(widget, testsupport::MakePng(65, 2)));
  EXPECT_EQ(widget->mainTexture, before);
  // One warning for the junk bytes and one for the oversized image. It is counted before the path
  // lookups below, so that nothing they log can change the number.
  EXPECT_EQ(log.Warnings().size(), 2u);
  EXPECT_TRUE(UIUtilities::ChangeTexture(widget, testsupport::MakeJpeg(4, 3)));
  // JPEG carries no alpha channel, so the texture has three channels.
  EXPECT_EQ(widget->mainTexture->format(), TextureFormat::RGB24);

  // The explicit string selects the overload that looks up a resource path; an unknown path gives
  // false.
  EXPECT_FALSE(UIUtilities::ChangeTexture(widget, std::string("Textures/none")));
  Resources::RegisterAsset("Textures/one", [] { return std::make_shared<Texture2D>(3, 5); });
  EXPECT_TRUE(UIUtilities::ChangeTexture(widget, std::string("Textures/one"), true));
  EXPECT_EQ(widget->width(), 3);
  auto copy = UIUtilities::LoadTexture("Textures/one");
  ASSERT_NE(copy, nullptr);
  // Loading by path returns its own texture, not the one the widget already shows, so changing one
  // does not alter the other.
  EXPECT_NE(copy, widget->mainTexture);
  EXPECT_EQ(UIUtilities::LoadTexture("Textures/none"), nullptr);
  UIUtilities::ClearUITexture(widget);
  EXPECT_EQ(widget->mainTexture, nullptr);
  // The counter isn't assumed to start at zero, so the test compares it before and after the call.
  const int64_t unloads = Resources::unloadUnusedAssetsCount();
  UIUtilities::ReleaseUnusedAssets();
  EXPECT_EQ(Resources::unloadUnusedAssetsCount(), unloads + 1);
}

TEST_F(UIUtilitiesTest, NullAndDestroyedReceiversAreIgnored) {
  GameObject* gone = Child(root, "Gone");
  auto* widget = gone->AddComponent<UIWidget>();
  GameObject::DestroyImmediate(gone);
  // Several of these functions are overloaded by pointer type, so the casts name the one under
  // test. The void calls pass by not crashing; the queries answer with false, a zero size or an
  // empty list.
  UIUtilities::SetActive(static_cast<GameObject*>(nullptr), true);
  UIUtilities::SetAlpha(static_cast<Transform*>(nullptr), 0.5f);
  UIUtilities::SetWidgetDimensions(static_cast<UIWidget*>(nullptr), 3, 3);
  UIUtilities::ColorWidgetsRecursively(nullptr, Color::white(), true);
  UIUtilities::SetPanelSize(static_cast<UIPanel*>(nullptr), {1, 1});
  EXPECT_FALSE(UIUtilities::IsActive(static_cast<Component*>(nullptr)));
  EXPECT_EQ(UIUtilities::GetRelativeSize(nullptr), Vector2{});
  EXPECT_EQ(UIUtilities::GetAttachedComponents<UIWidget>(nullptr).size(), 0u);
  EXPECT_FALSE(UIUtilities::IsWidgetVisibleWithinPanel(nullptr, root));
  (void)widget;
}

TEST_F(UIUtilitiesTest, SmallRulesOfTheTable) {
  GameObject* top = Child(root, "Top");
  GameObject* a = Child(top, "A");
  auto* wa = a->AddComponent<UIWidget>();
  GameObject* b = Child(a, "B");
  auto* wb = b->AddComponent<UIWidget>();
  // Hidden before the depth calls, to show that widget depths are set on inactive objects too: 4 +
  // 2 = 6 on both.
  b->SetActive(false);
  UIUtilities::SetWidgetDepth(top, 4);
  UIUtilities::IncrementWidgetDepths(top->transform(), 2);
  EXPECT_EQ(wa->depth, 6);
  EXPECT_EQ(wb->depth, 6);
  UIUtilities::AssignLayerRecursivly(top, 5);
  EXPECT_EQ(b->layer(), 5);
  UIUtilities::SetActive(top, false);
  EXPECT_FALSE(UIUtilities::IsActive(a));
  UIUtilities::SetActive(top, true);
  EXPECT_TRUE(UIUtilities::IsActive(a));
  EXPECT_FALSE(b->activeSelf()) << "a child is on, so the hidden one below it stays hidden";
  // With every child off the toolkit's activation walks them, each by the same rule.
  a->SetActive(false);
  top->SetActive(false);
  UIUtilities::SetActive(top, true);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  // A hidden sibling of a shown child stays hidden.
  GameObject* group = Child(root, "Group");
  Child(group, "Shown");
  GameObject* hidden = Child(group, "Hidden");
  hidden->SetActive(false);
  group->SetActive(false);
  UIUtilities::SetActive(group, true);
  EXPECT_TRUE(group->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());

  auto* box = a->AddComponent<BoxCollider>();
  box->size = {10, 20, 1};
  box->center = {0, 0, 0};
  UIUtilities::SetBoxColliderWidth(a, 30);
  // Only the width was asked for, so the height of 20 is kept, but the depth along z drops from 1
  // to 0.
  EXPECT_EQ(box->size, (Vector3{30, 20, 0}));
  UIUtilities::SetBoxColliderSize(box, {40, 30, 0}, true);
  // The flag keeps the lower left corner in place. The box was 30 × 20 around the origin, with
  // that corner at (−15, −10); at 40 × 30 the centre becomes −15 + 20 = 5 and −10 + 15 = 5.
  EXPECT_EQ(box->center, (Vector3{5, 5, 0}));
  // Called on the parent, but it reaches the collider on the child.
  UIUtilities::SetAttachedColliderState(top, false);
  EXPECT_FALSE(box->enabled());

  UIPanel* panel = top->AddComponent<UIPanel>();
  panel->alpha = 0.8f;
  panel->Refresh();
  UIUtilities::ForceRefreshPanel(top);
  // The refresh marks the panel for rebuilding and must leave the alpha at the value it had.
  EXPECT_FLOAT_EQ(panel->alpha, 0.8f);
  EXPECT_TRUE(panel->rebuild);
  UIUtilities::SetAlpha(top, 0.3f);
  EXPECT_FLOAT_EQ(panel->alpha, 0.3f) << "no widget of its own: the panel takes it";
  // This object has a widget of its own, so the value goes there.
  UIUtilities::SetAlpha(a, 0.2f);
  EXPECT_FLOAT_EQ(wa->alpha(), 0.2f);

  // Half of 255 is 127.5, which rounds up to 128, or 80 in hexadecimal. Alpha is not written to
  // the string, and parsing one gives full alpha.
  EXPECT_EQ(UIUtilities::ColorToRrGgBbString({1, 0.5f, 0, 1}), "FF8000");
  EXPECT_EQ(UIUtilities::RrGgBbStringToColor("FF0000"), (Color{1, 0, 0, 1}));
  UIUtilities::ShowNGUILog("hello", 2);
  // An exact count works only because the fixture empties the log before each test.
  EXPECT_EQ(NGUIDebug::Lines().size(), 2u);

  UIUtilities::DestroyChildren(top);
  EXPECT_EQ(top->transform()->childCount(), 1) << "deferred to the end of the frame";
  engine->RunFrame();
  EXPECT_EQ(top->transform()->childCount(), 0);
}

TEST_F(UIUtilitiesTest, ScreenPlacementNeedsTheUICamera) {
  GameObject* o = Child(root, "Corner");
  UIUtilities::PositionRelativeToScreen(o, UIAnchor::Side::TopRight);
  EXPECT_EQ(o->transform()->localPosition, Vector3{}) << "no camera known yet";
  UIPanel* early = ClippedPanel({0, 0, 100, 100});
  UIUtilities::ResizeClippingForPanel(early);
  ExpectVec4(early->baseClipRegion, {0, 0, 100, 100});  // no screen size yet: no negative window
  // From here the commander knows the UI camera and the screen size, so the same calls that
  // changed nothing above now take effect.
  NavigationCommander::SharedInstance().FindRoot();
  UIUtilities::PositionRelativeToScreen(o, UIAnchor::Side::TopRight);
  // Half of the 960 × 720 area, right and up from the centre.
  EXPECT_EQ(o->transform()->localPosition, (Vector3{480, 360, 0}));
  engine->RunFrame();
  // The placement goes through a temporary anchor, which is gone after the frame; otherwise it
  // could keep holding the object in the corner.
  EXPECT_EQ(o->GetComponent<UIAnchor>(), nullptr);

  UIPanel* p = ClippedPanel({0, 0, 100, 100});
  UIUtilities::ResizeClippingForPanel(p);
  // The window takes the full width of 960 with its centre at 480, which puts its left edge at x =
  // 0. The y centre and the height of 100 are not touched.
  ExpectVec4(p->baseClipRegion, {480, 0, 960, 100});
}

}  // namespace
