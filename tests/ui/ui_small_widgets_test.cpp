// The small widgets, driven through the toolkit's input where they take it: the difficulty
// meter's table, two nested scroll views sharing one drag, scroll buttons held and released,
// the splitter's shares, swipe thresholds, the drag button's click, Back through the screen
// stack, the panel refresh's three frames after a resume, the scroll tabs' arrows, the
// corner positioner and the scroll view's beginning and end tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_scroll_view.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/ui/ui_handles.h"
#include "ui/navigation_commander.h"
#include "ui/view/ui_scroll_view_additions.h"
#include "ui/widgets/ui_difficulty_meter.h"
#include "ui/widgets/ui_double_drag_panel_contents.h"
#include "ui/widgets/ui_drag_button.h"
#include "ui/widgets/ui_panel_refresh.h"
#include "ui/widgets/ui_scroll_tabs.h"
#include "ui/widgets/ui_small_widgets.h"
#include "ui/widgets/ui_splitter_view.h"
#include "ui/widgets/ui_swipe_detector.h"

namespace {

// Several tests loop over a table of cases and build the same named objects under root on each
// pass. They destroy them with DestroyImmediate at the end of the pass, because the input driver
// and Find look objects up by name: a leftover "Scroll" or "Swipe" from the previous case could be
// found instead of the new one.
class WidgetsTest : public UIFixture {
 protected:
  // A clipping scroll view of the given window with one content widget of the given size, whose
  // left and top edges sit on the window's.
  UIScrollView* ScrollView(GameObject* parent, const std::string& name, UIScrollView::Movement movement,
                           Vector2 window, Vector2 content, GameObject** contentObject = nullptr) {
    GameObject* o = Child(parent, name);
    auto* panel = o->AddComponent<UIPanel>();
    panel->clipping = UIClipping::SoftClip;
    panel->baseClipRegion = {0, 0, window.x, window.y};
    auto* view = o->AddComponent<UIScrollView>();
    view->movement = movement;
    // The nested scroll test depends on this: content of 300 in a window of 400 fits, so the inner
    // view refuses the drag and the outer one can take it.
    view->disableDragIfFits = true;
    // Positions are centres, so the offset is half the difference in size. Content 1000 wide in a
    // window of 400 is centred at x = 300, which puts its left edge at 300 - 500 = -200, the
    // window's left edge. Height works with the sign turned, since lists start at the top: 900 in
    // 300 gives y = -300 and a top edge at 150.
    GameObject* c = Child(o, "Content", {(content.x - window.x) / 2, (window.y - content.y) / 2, 0});
    c->AddComponent<UIWidget>()->SetDimensions(content.x, content.y);
    if (contentObject) *contentObject = c;
    return view;
  }
};

// ---- Difficulty meter ------------------------------------------------------------------------

TEST_F(WidgetsTest, DifficultyMeterLightsSegmentsInTheLevelColourAndNamesTheLevel) {
  const std::vector<Color> levels = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
  const Color off{0.1f, 0.1f, 0.1f, 1};
  // A colour that is neither the off colour nor one of the level colours, so an untouched segment
  // or label can be told from one the meter has written.
  const Color initial{0.5f, 0.5f, 0.5f, 0.5f};
  const char* names[] = {"Easy", "Medium", "Hard", "Expert"};
  // There are four names for five difficulties. The table below expects 2 and 3 to share "Medium",
  // so 4 is "Hard" and 5 is "Expert".
  for (int i = 0; i < 4; ++i) Localization::Set(std::string(UIDifficultyMeter::kLevelKeys[i]), names[i]);
  struct Case {
    int difficulty;
    size_t colours;
    // False where the difficulty has no colour to go with it, 6 with five colours or 5 with four.
    // The meter must then leave the label and the segments exactly as they were, not show part of
    // the level. Zero and negative values are valid and read as no difficulty.
    bool changes;
    int lit;  // segments lit
    std::string text;
    Color labelColour;
  } cases[] = {
      {6, 5, false, 0, "", {}},
      {5, 4, false, 0, "", {}},  // more than the colours
      {0, 5, true, 0, "N/A", UIDifficultyMeter::kNoDifficultyColor},
      {-3, 5, true, 0, "N/A", UIDifficultyMeter::kNoDifficultyColor},
      {1, 5, true, 1, "Easy", levels[0]},
      {2, 5, true, 2, "Medium", levels[1]},
      {3, 5, true, 3, "Medium", levels[2]},
      {4, 5, true, 4, "Hard", levels[3]},
      {5, 5, true, 5, "Expert", levels[4]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
    GameObject* o = Child(root, "Meter");
    auto* meter = o->AddComponent<UIDifficultyMeter>();
    std::vector<UISprite*> sprites;
    for (int i = 0; i < 5; ++i) {
      sprites.push_back(Child(o, "Segment" + std::to_string(i))->AddComponent<UISprite>());
      sprites.back()->color = initial;
      meter->meterSprites.push_back(H(sprites.back()));
    }
    // Takes only the first c.colours entries, which is how the second case gets difficulty 5 with
    // four colours.
    meter->levelColors.assign(levels.begin(), levels.begin() + static_cast<long>(c.colours));
    meter->offColor = off;
    auto* label = Child(o, "Label")->AddComponent<UILabel>();
    label->SetText("before");
    label->color = initial;
    meter->label = H(label);
    meter->SetDifficulty(c.difficulty);
    if (!c.changes) {
      EXPECT_EQ(label->text(), "before");
      for (UISprite* s : sprites) EXPECT_EQ(s->color, initial);
    } else {
      EXPECT_EQ(label->text(), c.text);
      EXPECT_EQ(label->color, c.labelColour);
      for (int i = 0; i < 5; ++i) {
        // Lit segments share the colour of the level reached, not one colour each: difficulty 3
        // paints segments 0 to 2 with levels[2] and leaves 3 and 4 off. With difficulty 0 or -3
        // lit is 0, so the conditional never evaluates the index difficulty - 1, which would be
        // out of range.
        EXPECT_EQ(sprites[static_cast<size_t>(i)]->color, i < c.lit ? levels[static_cast<size_t>(c.difficulty - 1)] : off)
            << "segment " << i;
      }
    }
    GameObject::DestroyImmediate(o);
  }
}

// ---- Double drag -----------------------------------------------------------------------------

TEST_F(WidgetsTest, NestedScrollViewsShareOneDragAndTheFirstPastTheThresholdKeepsIt) {
  struct Case {
    const char* name;
    float contentWidth;  // wider than the inner window: the inner view can move
    bool innerWins;
  } cases[] = {{"inner moves", 1000, true}, {"inner fits", 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* outerContent = nullptr;
    // The outer view scrolls vertically and the inner one horizontally, so a diagonal drag offers
    // movement to both and the test can see which of them keeps it.
    UIScrollView* outer = ScrollView(root, "Outer", UIScrollView::Movement::Vertical, {400, 300}, {400, 1000},
                                     &outerContent);
    GameObject* content = nullptr;
    UIScrollView* inner = ScrollView(outerContent, "Inner", UIScrollView::Movement::Horizontal, {400, 300},
                                     {c.contentWidth, 300}, &content);
    // The outer content is 1000 tall in a window of 300, so its centre lies at y = -350. Raising
    // the inner view by 350 brings its window back to y = 0, over the outer window.
    inner->transform()->localPosition = {0, 350, 0};  // inner window at the outer window
    auto* box = content->AddComponent<BoxCollider>();
    box->size = {c.contentWidth, 300, 0};
    // Undoes the content's own offset. At width 1000 the content is centred at 300 and the box at
    // -300 within it; at width 300 these are -50 and 50. Both put the collider's centre at x = 0.
    box->center = {-(c.contentWidth - 400) / 2, 0, 0};  // the middle of the window
    auto* dd = content->AddComponent<UIDoubleDragPanelContents>();
    engine->RunFrame();  // Start adds and hooks both drag-scroll components
    ASSERT_TRUE(dd->primaryScript);
    ASSERT_TRUE(dd->secondaryScript);
    EXPECT_EQ(dd->primaryView(), inner);
    EXPECT_EQ(dd->secondaryView(), outer);
    EXPECT_EQ(inner->onDragging.size(), 1u);
    EXPECT_EQ(outer->onDragging.size(), 1u);

    // Both positions are taken after Start and before the drag, so the comparisons below measure
    // the drag alone.
    const Vector3 innerAt = inner->transform()->localPosition;
    const Vector3 outerAt = outer->transform()->localPosition;
    const std::string path = UIDriver::PathOf(content);
    // Four moves of -15 across and 10 up. The horizontal part is the larger, so the inner view
    // wins when it can move; when its content fits, the outer view must win despite the smaller
    // vertical part.
    ASSERT_TRUE(UIDriver::Drag(path, {-60, 40}, 4)) << UIDriver::Probe(path).reason;
    engine->RunFrames(3);  // press, then two moves: the drag has begun
    // The script to be switched off belongs to the view that does not win: the secondary script
    // drives the outer view and the primary one the inner.
    UIDragScrollView* loser = c.innerWins ? dd->secondaryScript.Get() : dd->primaryScript.Get();
    EXPECT_FALSE(loser->enabled()) << "the other script is off while the drag lasts";
    engine->RunFrames(3);
    if (c.innerWins) {
      EXPECT_NE(inner->transform()->localPosition.x, innerAt.x);
      EXPECT_EQ(outer->transform()->localPosition.y, outerAt.y) << "the outer view never moved";
    } else {
      EXPECT_NE(outer->transform()->localPosition.y, outerAt.y);
      EXPECT_EQ(inner->transform()->localPosition, innerAt);
    }
    EXPECT_TRUE(loser->enabled()) << "switched on again when the drag ended";
    EXPECT_EQ(dd->primaryDragX + dd->primaryDragY + dd->secondaryDragX + dd->secondaryDragY, 0.0f);

    // Only the content goes, so both views outlive it and their handler lists can still be read.
    // The frame that follows lets the destruction take effect before the lists are checked; a
    // handler left behind would call into a component that no longer exists.
    GameObject::Destroy(content);
    engine->RunFrame();
    EXPECT_TRUE(inner->onDragging.empty()) << "destroyed contents unhook from both views";
    EXPECT_TRUE(outer->onDragging.empty());
    EXPECT_TRUE(outer->onDragFinished.empty());
    GameObject::DestroyImmediate(outer->gameObject());
  }
}

// Changing the view has to unhook the old one as well as hook the new one, and setting the same
// view again must not add a second pair of handlers, or one drag would be counted twice.
TEST_F(WidgetsTest, SettingADraggablePanelMovesTheHandlersOnce) {
  GameObject* content = nullptr;
  UIScrollView* first = ScrollView(root, "First", UIScrollView::Movement::Horizontal, {400, 300}, {1000, 300}, &content);
  UIScrollView* other = ScrollView(root, "Other", UIScrollView::Movement::Horizontal, {400, 300}, {1000, 300});
  auto* dd = content->AddComponent<UIDoubleDragPanelContents>();
  engine->RunFrame();
  EXPECT_EQ(first->onDragging.size(), 1u);
  ASSERT_TRUE(dd->secondaryScript) << "the primary has a view, so a secondary is added";
  EXPECT_EQ(dd->secondaryScript->scrollView, nullptr) << "there is no outer view";
  EXPECT_EQ(dd->secondaryView(), nullptr);
  dd->SetPrimaryDraggablePanel(other);
  dd->SetPrimaryDraggablePanel(other);
  EXPECT_TRUE(first->onDragging.empty());
  EXPECT_EQ(other->onDragging.size(), 1u) << "hooked to the new view, once";
  EXPECT_EQ(other->onDragFinished.size(), 1u);
  EXPECT_EQ(dd->primaryScript->scrollView, other);
  dd->SetSecondaryDraggablePanel(first);  // without a secondary script: only the hooks
  EXPECT_EQ(first->onDragging.size(), 1u);
  // Has to unhook both views at once: the primary is now on other and the secondary on first.
  dd->RemoveFromEvents();
  EXPECT_TRUE(first->onDragging.empty());
  EXPECT_TRUE(other->onDragging.empty());
}

// ---- Buttons on drags and holds --------------------------------------------------------------

TEST_F(WidgetsTest, ScrollButtonScrollsEveryFrameWhileHeldOnlyWithASpeed) {
  // The content is far wider than the window, so the list cannot reach its end during the few
  // frames the button is held, and a stop can only come from the button.
  UIScrollView* view = ScrollView(root, "List", UIScrollView::Movement::Horizontal, {400, 300}, {20000, 300});
  for (const float speed : {0.0f, 0.5f}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    Button(root, "Scroll", {0, -330, 0}, 60, 40);
    auto* button = root->transform()->Find("Scroll")->gameObject()->AddComponent<UIScrollButton>();
    button->scrollSpeed = speed;
    engine->RunFrame();  // Start finds no view above it; it is set here
    button->scrollView = H(view);
    int clicks = 0;
    button->OnClickCallback.Add([&](UIEventButton*) { ++clicks; });
    // Read after the frame in which Start ran and before the press, so movement from here on is
    // due to the button.
    const float x0 = view->transform()->localPosition.x;
    ASSERT_TRUE(UIDriver::Press("UI Root/Scroll"));
    engine->RunFrame();
    EXPECT_EQ(button->held(), speed != 0.0f);
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
      // One sample per frame, so the strict ordering below proves a step in each of the three
      // frames and not a single jump. A positive speed scrolls forward, which moves the view
      // towards negative x.
      engine->RunFrame();
      xs.push_back(view->transform()->localPosition.x);
    }
    if (speed == 0.0f) {
      EXPECT_EQ(xs, (std::vector<float>{x0, x0, x0})) << "a plain button";
    } else {
      EXPECT_LT(xs[0], x0);
      EXPECT_LT(xs[1], xs[0]);
      EXPECT_LT(xs[2], xs[1]) << "every frame while held";
    }
    UIDriver::Release("UI Root/Scroll");
    engine->RunFrame();
    EXPECT_EQ(clicks, 1) << "still a button";
    EXPECT_FALSE(button->held());
    const float released = view->transform()->localPosition.x;
    engine->RunFrames(3);
    EXPECT_EQ(view->transform()->localPosition.x, released) << "released: no more scrolling";

    if (speed != 0.0f) {  // disabled while held
      ASSERT_TRUE(UIDriver::Press("UI Root/Scroll"));
      engine->RunFrames(2);
      EXPECT_TRUE(button->held());
      // Disabling must end the hold at once: held() is checked before another frame runs, while
      // the finger is still down. The release afterwards only ends the injected press.
      button->SetEnabled(false);
      EXPECT_FALSE(button->held());
      const float stopped = view->transform()->localPosition.x;
      engine->RunFrames(3);
      EXPECT_EQ(view->transform()->localPosition.x, stopped);
      UIDriver::Release("UI Root/Scroll");
      engine->RunFrame();
    }
    GameObject::DestroyImmediate(button->gameObject());
  }
}

// The drag travels 200 up from a button only 60 high, so it ends well outside, yet it must still
// give one press and one click. With another finger already down the button gives neither.
TEST_F(WidgetsTest, ADragStartingOnADragButtonClicksOnceUnderTheButtonsRules) {
  for (const bool secondFinger : {false, true}) {
    SCOPED_TRACE(secondFinger ? "a second finger down" : "one finger");
    Button(root, "Drag", {}, 100, 60);
    auto* button = root->transform()->Find("Drag")->gameObject()->AddComponent<UIDragButton>();
    std::vector<std::string> events;
    button->OnPressCallback.Add([&](UIEventButton*) { events.push_back("press"); });
    button->OnClickCallback.Add([&](UIEventButton*) { events.push_back("click"); });
    Input* input = Input::Current();
    if (secondFinger) {
      // The extra touch begins a frame before the drag, so it is already down when the button is
      // pressed. It is ended after the check so that it does not carry over into later input.
      input->InjectTouch(5, TouchPhase::Began, {2, 2});
      engine->RunFrame();
    }
    ASSERT_TRUE(UIDriver::Drag("UI Root/Drag", {0, 200}, 4));
    engine->RunFrames(6);
    EXPECT_EQ(events, secondFinger ? std::vector<std::string>{} : (std::vector<std::string>{"press", "click"}));
    if (secondFinger) {
      input->InjectTouch(5, TouchPhase::Ended, {2, 2});
      engine->RunFrame();
    }
    GameObject::DestroyImmediate(button->gameObject());
  }
}

// ---- Splitter and swipes ---------------------------------------------------------------------

TEST_F(WidgetsTest, SplitterGivesLargeMinimumsFirstAndSharesTheRest) {
  // In the first row an equal share would be 100, less than the minimum of 150, so that child gets
  // its 150 and the other two split the remaining 150 into 75 each. Dividing 301 by three leaves 1
  // over, which goes to the last child. Minimums of 80 and 80 in a width of 100 are kept although
  // they overflow. Inactive children take no share.
  struct Case {
    int width, height;
    std::vector<int> minimums;
    std::vector<bool> active;
    std::vector<int> widths;  // per child in the list's order; inactive keep 100
    bool animated;
  } cases[] = {
      {300, 80, {150, 0, 0}, {true, true, true}, {150, 75, 75}, false},
      {300, 80, {150, 0, 0, 0}, {true, true, true, false}, {150, 75, 75, 100}, false},
      {300, 80, {0, 150, 0}, {true, true, true}, {75, 150, 75}, true},
      {301, 40, {0, 0, 0}, {true, true, true}, {100, 100, 101}, false},
      {100, 50, {80, 80}, {true, true}, {80, 80}, false},
      {300, 80, {0, 0}, {false, false}, {100, 100}, true},  // no active child: nothing
  };
  for (const Case& c : cases) {
    GameObject* o = Child(root, "Splitter");
    auto* splitter = o->AddComponent<UISplitterView>();
    std::vector<UIWidget*> widgets;
    for (size_t i = 0; i < c.minimums.size(); ++i) {
      GameObject* child = Child(o, "Child" + std::to_string(i));
      auto* w = child->AddComponent<UIWidget>();
      widgets.push_back(w);
      auto* v = child->AddComponent<UISplitterChildView>();
      v->widget = H(w);
      v->minimumWidth = c.minimums[i];
      splitter->childViews.push_back(H(v));
      // The child stays in childViews when inactive, so the splitter itself has to pass over it.
      child->SetActive(c.active[i]);
    }
    splitter->UpdateSize(c.width, c.height, c.animated);
    // An animated resize reaches its widths over time, so the clock is run on before they are
    // read. The other cases are read immediately and must already be final.
    if (c.animated) engine->RunFor(0.3);
    for (size_t i = 0; i < widgets.size(); ++i) {
      EXPECT_EQ(widgets[i]->width(), c.widths[i]) << "child " << i << " of " << c.width;
      EXPECT_EQ(widgets[i]->height(), c.active[i] ? c.height : 100);
    }
    GameObject::DestroyImmediate(o);
  }
}

// Thresholds are compared with the movement of a single drag event, not with the whole drag. 200
// pixels over four frames is 50 per event: it passes 30 four times and gives four swipes, but
// never passes 60. A threshold of 0 turns its axis off, and when both axes pass, only the
// horizontal swipe is reported, as with -50 and -20 in the last row.
TEST_F(WidgetsTest, SwipesFollowTheThresholdsPerDragEvent) {
  struct Case {
    float h, v;
    Vector2 drag;  // pixels over four frames
    std::vector<std::string> swipes;
  } cases[] = {
      {0, 0, {400, 0}, {}},                                  // horizontal off, however large
      {0, 10, {400, 0}, {}},                                 // no vertical movement
      {30, 0, {200, 0}, {"right", "right", "right", "right"}},
      {30, 0, {-200, 0}, {"left", "left", "left", "left"}},
      {60, 0, {200, 0}, {}},                                 // 50 per event never passes 60
      {0, 10, {-400, 80}, {"up", "up", "up", "up"}},
      {30, 10, {-200, -80}, {"left", "left", "left", "left"}},  // horizontal first
  };
  for (const Case& c : cases) {
    Button(root, "Swipe", {}, 300, 300);
    auto* swipe = root->transform()->Find("Swipe")->gameObject()->AddComponent<UISwipeDetector>();
    swipe->horizontalThreshold = c.h;
    swipe->verticalThreshold = c.v;
    std::vector<std::string> seen;
    swipe->onSwipeLeft = [&] { seen.push_back("left"); };
    swipe->onSwipeRight = [&] { seen.push_back("right"); };
    swipe->onSwipeUp = [&] { seen.push_back("up"); };
    // onSwipeDown is left unset: it is skipped.
    ASSERT_TRUE(UIDriver::Drag("UI Root/Swipe", c.drag, 4));
    engine->RunFrames(6);
    EXPECT_EQ(seen, c.swipes) << c.h << " / " << c.v << " for " << c.drag.x << ", " << c.drag.y;
    GameObject::DestroyImmediate(swipe->gameObject());
  }
}

// ---- Back, panel refresh, scroll tabs, positioner --------------------------------------------

TEST_F(WidgetsTest, EscapeGoesBackThroughTheScreenStackOnce) {
  Child(root, "Screen")->AddComponent<UIBackButtonSupport>();
  std::vector<std::string> operations;
  // The commander is shared by the whole process and this hook captures a local vector by
  // reference, so it is cleared before the test returns. Otherwise a later operation would write
  // to a vector that is gone.
  NavigationCommander::SharedInstance().pendingOperationHook = [&](const std::string& op, const std::string&) {
    operations.push_back(op);
  };
  UIDriver::Key(KeyCode::Escape);
  // Runs past the frame of the key press, so a component that reacted in more than one frame would
  // record more than one operation.
  engine->RunFrames(3);
  EXPECT_EQ(operations, std::vector<std::string>{"PopToPreviousMenu"}) << "only the frame the key went down";
  NavigationCommander::SharedInstance().pendingOperationHook = nullptr;
}

// An avatar that shows a texture; local or downloaded.
struct FakeAvatar : Component, IAvatarImageView {
  bool local = true;
  Handle<UITexture> texture;
  bool IsLocalTexture() const override { return local; }
  UITexture* TextureWidget() const override { return texture.Get(); }
};

// Counts its widget's switching off and on.
struct EnableCount : Component {
  int* count = nullptr;
  void OnEnable() override {
    if (count) ++*count;
  }
};

// The resume itself switches the menu root off. The first frame after it switches the root on
// again, refreshes the panel and unloads local avatar textures; the second marks the panel for
// rebuilding; the third remeasures the labels. The checks run one frame at a time because the
// order and the spacing are what is tested.
TEST_F(WidgetsTest, PanelRefreshSpreadsOverThreeFramesAfterAResume) {
  GameObject* menu = Child(root, NavigationCommander::kMenuRootChildName);
  // Called after the child exists, since the commander looks the menu root up by name.
  NavigationCommander::SharedInstance().FindRoot();
  GameObject* overlay = Child(root, "Overlay");
  auto* panel = overlay->AddComponent<UIPanel>();
  overlay->AddComponent<UIPanelRefresh>();
  Resources::RegisterAsset("Avatars/local", [] { return std::make_shared<Texture2D>(8, 8); });
  // The three cover a local avatar with a texture, a downloaded one with a texture and a local one
  // without. Only the first meets both conditions, so a resume adds exactly one unload.
  struct Avatar {
    bool local;
    bool textured;
  } avatars[] = {{true, true}, {false, true}, {true, false}};
  std::vector<std::shared_ptr<Texture2D>> textures;
  GameObject* hidden = Child(overlay, "Hidden");
  for (const Avatar& a : avatars) {
    GameObject* o = Child(hidden, "Avatar");
    auto* tex = o->AddComponent<UITexture>();
    if (a.textured) tex->mainTexture = Resources::Load<Texture2D>("Avatars/local");
    auto* avatar = o->AddComponent<FakeAvatar>();
    avatar->local = a.local;
    avatar->texture = H(tex);
  }
  hidden->SetActive(false);  // inactive avatars count too
  auto* label = Child(root, "Label")->AddComponent<UILabel>();
  label->SetFont("Fixture");
  label->SetOverflow(UILabelOverflow::ResizeFreely);
  label->SetText("Hello");
  // The width under the old metrics. Changing the metrics below does not resize the label by
  // itself, so it keeps this width until the refresh remeasures it.
  const int before = label->width();
  UIFontMetrics wider = UIFont::Metrics("Fixture");
  wider.defaultAdvance = 10;
  UIFont::SetMetrics("Fixture", wider);
  engine->RunFrame();

  engine->SendApplicationPause(true);
  EXPECT_TRUE(menu->activeSelf()) << "pausing does nothing";
  const int64_t unloads = Resources::unloadAssetCount();
  // Set beforehand so that the first frame has something to clear; false after that frame then
  // proves the refresh took place.
  panel->rebuild = true;
  engine->SendApplicationPause(false);
  EXPECT_FALSE(menu->activeSelf()) << "the menu root is off for the rest of the frame";

  engine->RunFrame();
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(panel->rebuild) << "refreshed";
  EXPECT_EQ(Resources::unloadAssetCount(), unloads + 1) << "only the local avatar with a texture";
  EXPECT_EQ(label->width(), before) << "labels wait for the third frame";

  engine->RunFrame();
  EXPECT_TRUE(panel->rebuild) << "marked for a full rebuild";
  EXPECT_EQ(label->width(), before);

  engine->RunFrame();
  EXPECT_EQ(label->width(), static_cast<int>(label->CalculatePrintedSize("Hello").x))
      << "remeasured with the fonts as they are now";
  // Ties the result to the old width as well, so the test cannot pass with a label that was never
  // remeasured.
  EXPECT_EQ(label->width(), 2 * before);
  engine->RunFrame();
  EXPECT_EQ(Resources::unloadAssetCount(), unloads + 1) << "one pass per resume";
}

TEST_F(WidgetsTest, ScrollTabsHideTheForwardArrowAtTheEnd) {
  UIScrollView* view = ScrollView(root, "List", UIScrollView::Movement::Horizontal, {400, 300}, {1200, 300});
  GameObject* forwardArrow = Child(root, "ForwardArrow", {300, -330, 0});
  GameObject* backArrow = Child(root, "BackArrow", {-300, -330, 0});
  // Each button is a child of its arrow object, and the arrow is what gets shown or hidden. Hiding
  // it therefore takes the button out of use too, even in the middle of a press.
  Button(forwardArrow, "Forward", {}, 60, 40);
  Button(backArrow, "Back", {}, 60, 40);
  auto* forward = forwardArrow->transform()->Find("Forward")->gameObject()->AddComponent<UIScrollButton>();
  auto* back = backArrow->transform()->Find("Back")->gameObject()->AddComponent<UIScrollButton>();
  forward->scrollView = H(view);
  forward->scrollSpeed = 1.0f;
  back->scrollView = H(view);
  back->scrollSpeed = -1.0f;
  GameObject* tabs = Child(root, "Tabs");
  // Starts hidden, so finding it shown after the check means that the check did it.
  tabs->SetActive(false);
  auto* scrollTabs = Child(root, "ScrollTabs")->AddComponent<UIScrollTabs>();
  scrollTabs->forwardButton = H(forward);
  scrollTabs->backButton = H(back);
  scrollTabs->tabs = tabs->handle();
  scrollTabs->CheckToShowScrollTabs();
  engine->RunFrame();
  EXPECT_TRUE(tabs->activeSelf()) << "the list can scroll";
  EXPECT_TRUE(forwardArrow->activeSelf());
  EXPECT_FALSE(backArrow->activeSelf()) << "at the beginning";

  ASSERT_TRUE(UIDriver::Press("UI Root/ForwardArrow/Forward"));
  int frames = 0;
  // The frame limit makes a list that never reaches its end fail the checks below instead of
  // hanging the run.
  while (forwardArrow->activeSelf() && frames < 600) {
    engine->RunFrame();
    ++frames;
  }
  EXPECT_FALSE(forwardArrow->activeSelf()) << "hidden at the end";
  EXPECT_TRUE(AtEndOfScrollView(view));
  EXPECT_TRUE(backArrow->activeSelf());
  EXPECT_FALSE(forward->held()) << "a hidden button lets go";
  UIDriver::Release("UI Root/ForwardArrow/Forward");
  engine->RunFrame();

  // Content that fits: the tabs go once a check is asked for.
  view->transform()->Find("Content")->gameObject()->GetComponent<UIWidget>()->SetWidth(300);
  engine->RunFrame();
  EXPECT_TRUE(tabs->activeSelf()) << "only on request";
  scrollTabs->CheckToShowScrollTabs();
  engine->RunFrame();
  EXPECT_FALSE(tabs->activeSelf());

  // The content still fits, so a working check would hide the tabs. They are shown by hand first,
  // and staying shown proves that the check was skipped.
  scrollTabs->forwardButton = {};  // without its forward button it does nothing
  tabs->SetActive(true);
  scrollTabs->CheckToShowScrollTabs();
  engine->RunFrame();
  EXPECT_TRUE(tabs->activeSelf());
}

// A view counts as at an end when at most a few units are left, and also when it is pulled beyond
// it. Both content sizes leave 600 units of travel: a shift of -596 has 4 left and is at the end,
// while -6 has already left the beginning. Vertical lists advance with positive shifts, since
// their content moves up.
TEST_F(WidgetsTest, ScrollViewBeginningAndEndWithinFiveUnits) {
  struct Case {
    UIScrollView::Movement movement;
    float shift;  // content moved along the axis
    bool beginning, end;
  } cases[] = {
      {UIScrollView::Movement::Horizontal, 0, true, false},
      {UIScrollView::Movement::Horizontal, -4, true, false},
      {UIScrollView::Movement::Horizontal, -6, false, false},
      {UIScrollView::Movement::Horizontal, 20, true, false},   // pulled past the start
      {UIScrollView::Movement::Horizontal, -596, false, true},  // within 5 of the end
      {UIScrollView::Movement::Horizontal, -700, false, true},  // pulled past the end
      {UIScrollView::Movement::Vertical, 0, true, false},
      {UIScrollView::Movement::Vertical, 6, false, false},
      {UIScrollView::Movement::Vertical, 600, false, true},
  };
  for (const Case& c : cases) {
    const bool vertical = c.movement == UIScrollView::Movement::Vertical;
    GameObject* content = nullptr;
    UIScrollView* view = ScrollView(root, "List", c.movement, {400, 300},
                                    vertical ? Vector2{400, 900} : Vector2{1000, 300}, &content);
    // Added to the position the builder chose, not put in its place, because that offset is what
    // lines the content up with the window. At -596 the content's centre goes from 300 to -296 and
    // its right edge to 204, 4 units past the window's edge at 200.
    content->transform()->localPosition = content->transform()->localPosition +
                                          (vertical ? Vector3{0, c.shift, 0} : Vector3{c.shift, 0, 0});
    EXPECT_EQ(AtBeginningOfScrollView(view), c.beginning) << c.shift;
    EXPECT_EQ(AtEndOfScrollView(view), c.end) << c.shift;
    GameObject::DestroyImmediate(view->gameObject());
  }
  // A missing view is not at its beginning; the call has to cope with null.
  EXPECT_FALSE(AtBeginningOfScrollView(nullptr));
  UIScrollView* view = ScrollView(root, "List", UIScrollView::Movement::Horizontal, {400, 300}, {1000, 300});
  view->onDragging.push_back([](Vector2) {});
  view->onDragFinished.push_back([] {});
  ClearDragEvents(view);
  EXPECT_TRUE(view->onDragging.empty());
  EXPECT_TRUE(view->onDragFinished.empty());
}

// The two side widgets span x from -50 to 50 and y from -20 to 20, so the expected corner is the
// lower left one, (-50, -20).
TEST_F(WidgetsTest, IntraPanelPositionerKeepsItsObjectAtTheContainersCorner) {
  GameObject* container = Child(root, "Container");
  Child(container, "Left", {-40, 0, 0})->AddComponent<UIWidget>()->SetDimensions(20, 40);
  Child(container, "Right", {40, 10, 0})->AddComponent<UIWidget>()->SetDimensions(20, 20);
  // Starts far outside the others, so counting its own widget would stretch the container's bounds
  // to about 305 and give a different corner.
  GameObject* corner = Child(container, "Corner", {300, 300, 0});
  corner->AddComponent<UIWidget>()->SetDimensions(10, 10);
  corner->AddComponent<IntraPanelPositioner>();
  // Repeated because the object's own 10 by 10 widget, centred on the corner, reaches 5 units
  // beyond it. If that were included in the bounds, the object would creep outwards frame by
  // frame.
  for (int frame = 0; frame < 3; ++frame) {
    engine->RunFrame();
    EXPECT_EQ(corner->transform()->localPosition, (Vector3{-50, -20, 0})) << "stable on frame " << frame;
  }
}

}  // namespace
