// The upgrade screen's view behaviours on instances of their prefabs: the cells' flag setters in
// several orders, lock types and the mirror, brand and category looks; the status bars' slide-ins,
// lens flare, delegate callbacks (tapped by path) and available width; the main views' sizing of
// the splitter and the dyno graph and their toggles; the pooled wheel-size cells and their grid;
// and the conversion-kit alert body with its picture by memory class.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/line_renderer.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_tweener.h"
#include "foundation/game_timer.h"
#include "garage/screen/dyno_graph.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/screen/upgrade_dialog_bodies.h"
#include "garage/screen/upgrade_main_views.h"
#include "garage/screen/upgrade_status_bars.h"
#include "garage/screen/upgrade_view_prefabs.h"
#include "garage/screen/upgrade_view_texts.h"
#include "tests/support/device_flags_override.h"
#include "tests/support/log_capture.h"
#include "tests/ui/alerts_fixture.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/alerts/juv_alert_view_bold.h"
#include "ui/widgets/ui_splitter_view.h"
#include "ui/widgets/ui_utilities.h"

namespace {

namespace T = UpgradeViewTexts;

// Each test makes its own prefab instances through Make, calls the behaviour directly, lets the
// engine run where time matters, and then reads the public handles back. SetUp must have
// registered the prefabs before the first Make, because Make looks them up by path.
class UpgradeViewsTest : public AlertsFixture {
 protected:
  void SetUp() override {
    AlertsFixture::SetUp();
    RegisterUpgradeViewPrefabs();
    // The cells' labels are compared with the plain words "Owned" and "Installed", so both keys
    // get these texts here and the tests do not depend on a loaded language.
    Localization::Set(std::string(T::OwnedKey), "Owned");
    Localization::Set(std::string(T::InstalledKey), "Installed");
  }
  // An instance of the prefab under the menu root, named after its last path part.
  template <class B>
  B* Make(std::string_view prefab) {
    // For "A/B/Cell" the name is "Cell". Without a slash rfind gives npos, and adding 1 wraps it
    // to 0, so the whole path becomes the name. The tap paths further down, such as
    // "PartStatusBar/RightViews/ActionButton", start with this name.
    const std::string path(prefab);
    GameObject* o = UIUtilities::InstantiatePrefab(path, path.substr(path.rfind('/') + 1),
                                                   nav().GetMenuRoot(), Vector3{}, Vector3::one());
    B* behaviour = o->GetComponent<B>();
    // A fatal assertion cannot be used in a function that returns a value, so a missing component
    // is recorded as a failure with its prefab's path and null goes back to the caller.
    EXPECT_NE(behaviour, nullptr) << prefab;
    return behaviour;
  }
  // An empty handle counts as not shown. activeSelf reads the object's own flag, so a hidden
  // parent does not change the answer. For a Handle<GameObject> this plain overload wins over the
  // template below, which goes through a component's gameObject().
  static bool Shown(const Handle<GameObject>& o) { return o && o->activeSelf(); }
  template <class C>
  static bool Shown(const Handle<C>& c) {
    return c && c->gameObject()->activeSelf();
  }
};

// ---- Cells ------------------------------------------------------------------------------------

// The flag setters a cell takes, in the order a case lists them.
enum FlagOp { Owned, NotOwned, Installed, NotInstalled, Installing, NotInstalling, Locked, Unlocked };

// The kit cell and the part cell both go through here, as Cell only needs the four setters. The
// ops run strictly in list order, and that order is what is being tested: on a part cell {Locked,
// Owned} ends with the lock overlay hidden, while {Locked, Owned, Locked} ends with it shown.
template <class Cell>
void ApplyFlags(Cell* cell, const std::vector<FlagOp>& ops) {
  for (FlagOp op : ops) {
    switch (op) {
      case Owned: cell->SetOwned(true); break;
      case NotOwned: cell->SetOwned(false); break;
      case Installed: cell->SetInstalled(true); break;
      case NotInstalled: cell->SetInstalled(false); break;
      case Installing: cell->SetInstalling(true); break;
      case NotInstalling: cell->SetInstalling(false); break;
      case Locked: cell->SetLocked(true); break;
      case Unlocked: cell->SetLocked(false); break;
    }
  }
}

// The badge and its text are separate state. Clearing a flag can hide the badge but leaves the
// last text in the label: {Installed, NotInstalled} ends with no badge and "Installed" still in
// it. A change that also clears the text would fail these cases.
TEST_F(UpgradeViewsTest, KitCellFlagsInSeveralOrders) {
  // An installing kit cell shows a time where the part cell shows a fixed text. The expected
  // string comes from the formatter itself, so a change of time format does not break the case.
  const std::string zero = GameTimer::ConvertTimeToString(0, true);
  using Op = FlagOp;
  struct Case {
    const char* what;
    std::vector<Op> ops;
    bool badge;
    std::string text;
    bool lock;
    bool installingIcon;
  };
  // Clearing "installed" keeps the badge if the cell is owned and hides it if not. Clearing
  // "installing" is different on this cell: the badge stays even though the cell was never owned,
  // and just the icon goes. Owning a locked kit cell leaves the overlay on, the opposite of the
  // part cell.
  const Case cases[] = {
      {"owned", {Owned}, true, "Owned", false, false},
      {"owned, then installed", {Owned, Installed}, true, "Installed", false, false},
      {"installed, then no longer owned", {Installed, NotOwned}, false, "Installed", false, false},
      {"not installed and not owned", {Installed, NotInstalled}, false, "Installed", false, false},
      {"not installed but owned", {Owned, Installed, NotInstalled}, true, "Installed", false, false},
      {"installing shows a zero time", {Installing}, true, zero, false, true},
      {"installing cleared leaves the badge", {Installing, NotInstalling}, true, zero, false, false},
      {"owned keeps the lock overlay", {Locked, Owned}, true, "Owned", true, false},
      {"unlocked", {Locked, Unlocked}, false, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new cell for each case, since flags and label text left by an earlier case would change
    // the result of the next.
    auto* cell = Make<VCGarageUpgradeKitCellButton>(T::KitCellPrefab);
    ApplyFlags(cell, c.ops);
    EXPECT_EQ(Shown(cell->statusBadge), c.badge);
    EXPECT_EQ(cell->statusLabel->text(), c.text);
    EXPECT_EQ(Shown(cell->lockOverlay), c.lock);
    EXPECT_EQ(Shown(cell->installingIcon), c.installingIcon);
    GameObject::DestroyImmediate(cell->gameObject());
  }
}

// Unlike the kit cell, the part cell drops its badge when "installing" is cleared and it is not
// owned, and the owned state takes the lock overlay away.
TEST_F(UpgradeViewsTest, PartCellFlagsInSeveralOrders) {
  using Op = FlagOp;
  struct Case {
    const char* what;
    std::vector<Op> ops;
    bool badge;
    std::string text;
    bool lock;
  };
  // Two of these cases start with Locked and never apply Unlocked, yet end without the overlay:
  // {Locked, Installing, NotInstalling} and {Locked, Installed, NotInstalled}. Taking the later
  // state back does not bring the lock back; it needs a new SetLocked(true), as in the second
  // case.
  const Case cases[] = {
      {"owned hides the lock overlay", {Locked, Owned}, true, "Owned", false},
      {"locked afterwards shows it again", {Locked, Owned, Locked}, true, "Owned", true},
      {"installed", {Installed}, true, "Installed", false},
      {"installing", {Installing}, true, std::string(T::InstallingText), false},
      {"installing cleared, not owned", {Locked, Installing, NotInstalling}, false,
       std::string(T::InstallingText), false},
      {"installing cleared, owned", {Owned, Installing, NotInstalling}, true,
       std::string(T::InstallingText), false},
      {"installed cleared, not owned", {Locked, Installed, NotInstalled}, false, "Installed", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* cell = Make<VCGarageUpgradePartCellButton>(T::PartCellPrefab);
    ApplyFlags(cell, c.ops);
    EXPECT_EQ(Shown(cell->statusBadge), c.badge);
    EXPECT_EQ(cell->statusLabel->text(), c.text);
    EXPECT_EQ(Shown(cell->lockOverlay), c.lock);
    GameObject::DestroyImmediate(cell->gameObject());
  }
}

// Left and Right share one edge sprite, and Right is told apart by mirroring it. The mirror is
// sticky, so the same type can look different depending on what was set before.
TEST_F(UpgradeViewsTest, PartCellLockTypesAndTheMirror) {
  auto* cell = Make<VCGarageUpgradePartCellButton>(T::PartCellPrefab);
  UISprite* background = cell->background.Get();
  struct Step {
    PartCellLockType type;
    std::string_view sprite;
    UISpriteFlip flip;
  };
  // The steps run on one cell and their order matters. The first Left is unmirrored; the second
  // Left comes after Right and stays mirrored, as do the steps after it. The value 7 lies outside
  // the steps' named types: it takes the same sprite as None but is still reported back unchanged
  // by LockType().
  const Step steps[] = {
      {PartCellLockType::Left, T::GroupEdgeCellSprite, UISpriteFlip::Nothing},
      {PartCellLockType::Center, T::GroupCenterCellSprite, UISpriteFlip::Nothing},
      {PartCellLockType::Right, T::GroupEdgeCellSprite, UISpriteFlip::Horizontally},
      {PartCellLockType::Left, T::GroupEdgeCellSprite, UISpriteFlip::Horizontally},  // kept
      {PartCellLockType::None, T::SelectedCellSprite, UISpriteFlip::Horizontally},
      {static_cast<PartCellLockType>(7), T::SelectedCellSprite, UISpriteFlip::Horizontally},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(static_cast<int>(step.type));
    cell->SetLockType(step.type);
    EXPECT_EQ(cell->LockType(), step.type);
    EXPECT_EQ(background->spriteName(), step.sprite);
    EXPECT_EQ(background->flip, step.flip);
  }
  cell->SetHighlighted(true);
  EXPECT_TRUE(Shown(cell->highlight));
  cell->HasNewPart(true);
  EXPECT_TRUE(Shown(cell->newMarker));
  cell->HasNewPart(false);
  EXPECT_FALSE(Shown(cell->newMarker));
}

TEST_F(UpgradeViewsTest, BrandRootAndCategoryCells) {
  auto* brand = Make<VCGarageUpgradeBrandCellButton>(T::BrandCellPrefab);
  brand->SetSelected(true);
  EXPECT_EQ(brand->background->spriteName(), T::SelectedCellSprite);
  brand->SetSelected(false);
  EXPECT_EQ(brand->background->spriteName(), T::UnselectedCellSprite);
  brand->HasNewPart(true);
  EXPECT_TRUE(Shown(brand->newMarker));

  auto* root = Make<VCGarageUpgradeRootPartCategoryButton>(T::RootCategoryButtonPrefab);
  root->SetHighlighted(true);
  EXPECT_TRUE(Shown(root->highlight));
  root->SetHighlighted(false);
  EXPECT_FALSE(Shown(root->highlight));

  auto* category = Make<VCGarageUpgradePartCategoryCellBehavior>(T::CategoryCellPrefab);
  // The front view swaps the background sprite and hides one child. Going back must undo both, so
  // each direction is checked on the same cell.
  category->DisplayAsFrontView(true);
  EXPECT_EQ(category->background->spriteName(), T::SelectedCellSprite);
  EXPECT_FALSE(Shown(category->hiddenInFrontView));
  category->DisplayAsFrontView(false);
  EXPECT_EQ(category->background->spriteName(), T::CategoryCellSprite);
  EXPECT_TRUE(Shown(category->hiddenInFrontView));
  category->SetHasNewParts(true);
  EXPECT_TRUE(category->HasNewParts());
  EXPECT_TRUE(Shown(category->newPartsBadge));
  category->SetHasNewParts(false);
  EXPECT_FALSE(Shown(category->newPartsBadge));

  // Every prefab of the views builds and instantiates without a complaint.
  testsupport::LogCapture logs;
  // The log capture begins just above, so it covers these prefabs and not the cells made earlier
  // in the test.
  for (std::string_view prefab :
       {T::TextLinkPrefab, T::TextLinkTablePrefab, T::PaintCellPrefab, T::PartBaseCellPrefab,
        T::CategoryHeaderPrefab, T::CategoryStatusBarPrefab, T::CarPartMainViewPrefab,
        T::PartMainViewPrefab, T::WheelMainViewPrefab, T::WheelSizeCellPrefab}) {
    EXPECT_NE(UIUtilities::InstantiatePrefab(std::string(prefab)), nullptr);
  }
  // One frame runs before the logs are read, so that complaints from the new objects' first update
  // are caught as well.
  engine->RunFrame();
  // The streamed front() is evaluated only when the expectation fails, that is when the list has
  // an entry, so an empty list is not read.
  EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
  EXPECT_TRUE(logs.Warnings().empty()) << logs.Warnings().front();
}

// ---- Status bars ------------------------------------------------------------------------------

struct BarDelegate : IVCGarageUpgradePartStatusBarDelegate {
  // Names are kept in order of arrival, so one comparison shows which button reached which
  // callback and that none fired twice.
  std::vector<std::string> calls;
  void ActionButtonClicked() override { calls.push_back("action"); }
  void ReduceTimeButtonClicked() override { calls.push_back("reduce"); }
  void UninstallButtonClicked() override { calls.push_back("uninstall"); }
};

// Both sides start away from home and slide back in 0.4 s. The end is compared exactly, without a
// tolerance, so the last step has to land on the stored home position and not merely near it.
TEST_F(UpgradeViewsTest, StatusBarsSlideInAndEndExactlyAtHome) {
  auto* bar = Make<VCGarageUpgradePartStatusBarBehavior>(T::PartStatusBarPrefab);
  Transform* left = bar->leftViews->transform();
  Transform* right = bar->rightViews->transform();
  EXPECT_EQ(bar->leftViewsHome, (Vector3{-480, 0, 0}));  // remembered at Awake
  EXPECT_EQ(bar->rightViewsHome, (Vector3{330, 0, 0}));
  int done = 0;
  // The counter shows that the callback runs once for the whole slide, although two tweens are
  // running, and not before they have ended.
  bar->DoAnimateViewsIn([&done] { ++done; });
  EXPECT_EQ(left->localPosition.x, -300.0f);
  EXPECT_EQ(right->localPosition.x, 630.0f);
  for (Transform* t : {left, right}) {
    auto* tween = t->gameObject()->GetComponent<TweenPosition>();
    ASSERT_NE(tween, nullptr);
    EXPECT_FLOAT_EQ(tween->duration, 0.4f);
    EXPECT_EQ(tween->delay, 0.0f);
    EXPECT_EQ(tween->method, UITweenMethod::EaseOut);
  }
  // Half of the 0.4 s has passed. The checks ask only for a place strictly between start and end,
  // so they hold for whatever exact shape the ease-out curve has.
  engine->RunFor(0.2);
  EXPECT_LT(left->localPosition.x, -300.0f);
  EXPECT_GT(left->localPosition.x, -480.0f);
  EXPECT_EQ(done, 0);
  // This makes 0.5 s in all, past the end of the 0.4 s tweens.
  engine->RunFor(0.3);
  EXPECT_EQ(left->localPosition, bar->leftViewsHome);
  EXPECT_EQ(right->localPosition, bar->rightViewsHome);
  EXPECT_EQ(done, 1);

  // A second slide starts the right views 300 beyond where they are: home again at the end.
  bar->rightViews->transform()->localPosition.x = 400.0f;
  // The start is taken from the current place, 400 + 300 = 700, but the target is the remembered
  // home of 330. A bar disturbed in the middle of a slide therefore does not drift further with
  // each call. A null callback is accepted.
  bar->DoAnimateViewsIn(nullptr);
  EXPECT_EQ(right->localPosition.x, 700.0f);
  engine->RunFor(0.5);
  EXPECT_EQ(right->localPosition, bar->rightViewsHome);

  // The category bar slides only its left views.
  auto* category = Make<VCGarageUpgradePartCategoryStatusBarBehavior>(T::CategoryStatusBarPrefab);
  const Vector3 rightBefore = category->rightViews->transform()->localPosition;
  category->DoAnimateViewsIn([&done] { ++done; });
  EXPECT_EQ(category->leftViews->transform()->localPosition.x, -300.0f);
  engine->RunFor(0.5);
  EXPECT_EQ(category->leftViews->transform()->localPosition, category->leftViewsHome);
  EXPECT_EQ(category->rightViews->transform()->localPosition, rightBefore);
  // The counter is shared through the test: one from the first slide, none from the slide with a
  // null callback, one from the category bar.
  EXPECT_EQ(done, 2);
}

// The timeline from the call: 0 to 0.85 in 0.25 s, a hold of 0.1 s until 0.35 s, then the fade
// out. The checks fall at 0.125 s (half way, 0.425), 0.25 s (full), 0.32 s (still held) and 0.62 s
// (gone).
TEST_F(UpgradeViewsTest, TurfWarLensFlareFadesInAndOut) {
  auto* bar = Make<VCGarageUpgradePartStatusBarBehavior>(T::PartStatusBarPrefab);
  auto* flare = bar->turfWarLensFlare->GetComponent<UIWidget>();
  // A starting alpha other than 0 shows that the animation resets it itself.
  flare->SetAlpha(0.5f);
  bar->AnimateTurfWarLensFlare();
  EXPECT_EQ(flare->alpha(), 0.0f);
  engine->RunFor(0.125);
  // The tolerance allows for about one frame: at 60 frames a second the alpha moves 0.85 / 0.25 /
  // 60, roughly 0.057, per frame.
  EXPECT_NEAR(flare->alpha(), 0.425f, 0.06f);  // linear
  engine->RunFor(0.125);
  EXPECT_NEAR(flare->alpha(), 0.85f, 0.06f);
  engine->RunFor(0.07);  // the fade out waits 0.1 s at 0.85
  EXPECT_NEAR(flare->alpha(), 0.85f, 1e-4f);
  engine->RunFor(0.3);
  EXPECT_EQ(flare->alpha(), 0.0f);
}

TEST_F(UpgradeViewsTest, StatusBarButtonsReachTheDelegateByTap) {
  auto* bar = Make<VCGarageUpgradePartStatusBarBehavior>(T::PartStatusBarPrefab);
  bar->Initialize();
  // If a second Initialize added another route, each tap below would be recorded twice and the
  // comparison of the calls would fail.
  bar->Initialize();  // still one route per button
  const std::string right = "PartStatusBar/RightViews/";
  // The tap still reports true because the button itself was hit; it is the missing delegate that
  // makes the click end without effect.
  EXPECT_TRUE(Tap(right + "ActionButton"));  // no delegate yet: nothing happens
  BarDelegate delegate;
  bar->StatusBarDelegate = &delegate;
  // These two buttons start hidden in the prefab and have to be shown before they can be tapped.
  UIUtilities::SetActive(bar->reduceTimeButton, true);
  UIUtilities::SetActive(bar->uninstallButton, true);
  EXPECT_TRUE(Tap(right + "ActionButton"));
  EXPECT_TRUE(Tap(right + "ReduceTimeButton"));
  EXPECT_TRUE(Tap(right + "UninstallButton"));
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"action", "reduce", "uninstall"}));

  // A bar without an uninstall button still routes the other two.
  auto* other = Make<VCGarageUpgradePartStatusBarBehavior>(T::PartStatusBarPrefab);
  // Both bars come from one prefab and carry the same name, so the second is renamed to give its
  // buttons a path of their own. It is also moved up by 200 to keep it from lying on the first bar
  // and competing for the taps.
  other->gameObject()->SetName("OtherBar");
  other->transform()->localPosition = {0, 200, 0};
  // The button goes before Initialize runs, so that the routing itself meets the gap.
  GameObject::DestroyImmediate(other->uninstallButton->gameObject());
  UIUtilities::SetActive(other->reduceTimeButton, true);
  other->Initialize();
  BarDelegate second;
  other->StatusBarDelegate = &second;
  EXPECT_TRUE(Tap("OtherBar/RightViews/ActionButton"));
  EXPECT_TRUE(Tap("OtherBar/RightViews/ReduceTimeButton"));
  EXPECT_EQ(second.calls, (std::vector<std::string>{"action", "reduce"}));
}

TEST_F(UpgradeViewsTest, StatusBarWidthLoadingViewAndRightViews) {
  auto* bar = Make<VCGarageUpgradePartStatusBarBehavior>(T::PartStatusBarPrefab);
  // The bar is 1000 wide; of the right views only the 150-wide action button shows.
  EXPECT_EQ(bar->GetAvailableWidth(), 850.0f);
  UIUtilities::SetActive(bar->reduceTimeButton, true);  // 120 wide, from -110 to 10
  // The width taken is the span of the visible views, not the sum of their widths. 1000 - 725 =
  // 275, from -110 to 165, with the action button at 15 to 165. The gap of 5 between the buttons
  // counts too; a plain sum of 150 + 120 would have left 730.
  EXPECT_EQ(bar->GetAvailableWidth(), 725.0f);
  bar->ToggleBuyButtonLoadingView(true);
  EXPECT_TRUE(Shown(bar->buyButtonLoadingView));
  bar->ToggleBuyButtonLoadingView(false);
  EXPECT_FALSE(Shown(bar->buyButtonLoadingView));
  UIUtilities::SetActive(bar->rightExtraView, true);
  bar->HideRightViews();
  // The extra view is a plain object while the others are components, so they are turned into
  // object handles to share one list.
  for (const Handle<GameObject>& o :
       {ObjectMap::HandleOf(bar->actionButton->gameObject()),
        ObjectMap::HandleOf(bar->reduceTimeButton->gameObject()),
        ObjectMap::HandleOf(bar->uninstallButton->gameObject()), bar->rightExtraView}) {
    EXPECT_FALSE(Shown(o));
  }
  // With no right view showing, the bar's whole width is available again.
  EXPECT_EQ(bar->GetAvailableWidth(), 1000.0f);
}

// ---- Main views -------------------------------------------------------------------------------

TEST_F(UpgradeViewsTest, PartMainViewSizesTheDynoGraph) {
  // UpdateSize splits the width evenly between the two children and gives the graph its half less
  // 15, and the height less 15: 1000 by 300 becomes 485 by 285.
  auto* view = Make<VCGarageUpgradePartMainViewBehavior>(T::PartMainViewPrefab);
  engine->RunFrame();  // the graph's Start
  DynoGraph* graph = view->dynoGraph.Get();
  graph->PopulateDynoGraphData({0, 100, 200, 100}, {0, 120, 220, 150});

  view->UpdateSize(1000, 300, false);
  const auto& children = view->splitter->childViews;
  EXPECT_EQ(children[0]->GetSplitterChildWidth(), 500);
  EXPECT_EQ(children[1]->GetSplitterChildHeight(), 300);
  EXPECT_EQ(graph->availableWidth, 485.0f);
  EXPECT_EQ(graph->availableHeight, 285.0f);
  // An immediate resize lets the new curves grow...
  EXPECT_EQ(graph->newTorqueLine->vertexCount(), 1);
  EXPECT_EQ(graph->currentTorqueLine->vertexCount(), 8);
  // ...an animated one draws them at once.
  view->UpdateSize(800, 200, true);
  // 800 / 2 - 15 = 385, and 200 - 15 = 185.
  EXPECT_EQ(graph->availableWidth, 385.0f);
  EXPECT_EQ(graph->availableHeight, 185.0f);
  EXPECT_EQ(graph->newTorqueLine->vertexCount(), 8);

  // Sizes that are not numbers or negative read as 0; the graph's area does not go below 0.
  testsupport::LogCapture logs;
  // Both arguments are unusable and each is reported, hence the two warnings. The graph's size
  // would come to 0 - 15 = -15 and is held at 0.
  view->UpdateSize(std::numeric_limits<float>::quiet_NaN(), -5, false);
  EXPECT_EQ(children[1]->GetSplitterChildWidth(), 0);
  EXPECT_EQ(graph->availableWidth, 0.0f);
  EXPECT_EQ(logs.Warnings().size(), 2u);
  // A NaN or a division by the empty area would show up in the vertices, so each point of the
  // current curves is checked to be finite.
  for (LineRenderer* line : {graph->currentTorqueLine.Get(), graph->currentPowerLine.Get()}) {
    for (const Vector3& v : line->positions()) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  }

  // The body-part view is always 80 high.
  auto* body = Make<VCGarageUpgradeCarPartMainViewBehavior>(T::CarPartMainViewPrefab);
  // Half of 600 goes to each child as before, but the height of 300 passed in is not used.
  body->UpdateSize(600, 300, false);
  EXPECT_EQ(body->splitter->childViews[0]->GetSplitterChildWidth(), 300);
  EXPECT_EQ(body->splitter->childViews[1]->GetSplitterChildHeight(), 80);
}

TEST_F(UpgradeViewsTest, PartMainViewToggles) {
  auto* view = Make<VCGarageUpgradePartMainViewBehavior>(T::PartMainViewPrefab);
  GameObject* graph = view->dynoGraph->gameObject();
  GameObject* container = view->dynoGraphTransform.Get();
  GameObject* figures = view->splitter->childViews[0]->gameObject();
  GameObject* second = view->splitter->childViews[1]->gameObject();
  struct Case {
    bool active, keep;
    bool graphShown, containerShown;
    GameObject* anchor;
  };
  // The graph follows the first flag; its container shows if either flag is set. The stats hang on
  // the second child while the container shows and on the figures otherwise. One view runs through
  // all the rows, so the repeated {false, false} row proves that the change can be undone.
  const Case cases[] = {
      {false, false, false, false, figures},
      {false, true, false, true, second},
      {true, false, true, true, second},
      {false, false, false, false, figures},
      {true, true, true, true, second},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.active) + std::to_string(c.keep));
    view->ToggleDynoGraphActive(c.active, c.keep);
    EXPECT_EQ(graph->activeSelf(), c.graphShown);
    EXPECT_EQ(container->activeSelf(), c.containerShown);
    EXPECT_EQ(view->statsAnchor->container.Get(), c.anchor);
  }
  // The second argument defaults to false. The last row left the anchor on the second child, so
  // this call has to move it.
  view->ToggleDynoGraphActive(false);
  EXPECT_EQ(view->statsAnchor->container.Get(), figures);
  view->ToggleBottomThreeStats(false);
  EXPECT_FALSE(Shown(view->bottomStats[0]));
  EXPECT_FALSE(Shown(view->bottomStats[1]));
  view->ToggleBottomThreeStats(true);
  EXPECT_TRUE(Shown(view->bottomStats[0]));
  EXPECT_TRUE(Shown(view->bottomStats[1]));
}

// Setting sizes fills the pooled cells and hides the grid; the next update shows it again, laid
// out. Code that reads positions or taps a cell has to let a frame pass first, as is done after
// each set-up here.
TEST_F(UpgradeViewsTest, WheelSizeCellsArePooledAndLaidOutAtTheNextUpdate) {
  auto* view = Make<VCGarageWheelMainViewBehavior>(T::WheelMainViewPrefab);
  std::vector<int32_t> picked;
  auto onSelected = [&picked](int32_t size) { picked.push_back(size); };
  const std::string grid = "WheelMainView/MainView/SizeGrid/";
  auto shown = [&] {
    std::vector<std::string> labels;
    // Pooled cells that are switched off are skipped, so this lists what a player sees, in pool
    // order.
    for (const auto& cell : view->sizeCells) {
      if (cell->gameObject()->activeSelf()) labels.push_back(cell->sizeLabel->text());
    }
    return labels;
  };

  view->SetUpWithWheelSizes({17, 18, 19}, onSelected);
  EXPECT_FALSE(view->sizeGrid->gameObject()->activeSelf());
  EXPECT_TRUE(view->needsReposition);
  engine->RunFrame();
  EXPECT_TRUE(view->sizeGrid->gameObject()->activeSelf());
  EXPECT_FALSE(view->needsReposition);
  EXPECT_EQ(shown(), (std::vector<std::string>{"17\"", "18\"", "19\""}));
  // A cell is named after its index padded to four digits, not after its size, so the tap paths
  // stay the same when the sizes change.
  EXPECT_EQ(view->sizeCells[2]->gameObject()->name(), "0002");
  EXPECT_EQ(view->sizeCells[1]->transform()->localPosition.x, 90.0f);  // one grid cell along

  EXPECT_TRUE(Tap(grid + "0001"));
  EXPECT_EQ(picked, (std::vector<int32_t>{18}));
  // The argument is a wheel size, not an index: 18 is found in the second cell and every other
  // cell is deselected.
  view->OnWheelSizeSlected(18);
  EXPECT_EQ(view->sizeCells[1]->background->spriteName(), T::SelectedCellSprite);
  EXPECT_EQ(view->sizeCells[0]->background->spriteName(), T::UnselectedCellSprite);
  view->OnWheelSizeSlected(99);  // no cell shows it: none is selected
  for (const auto& cell : view->sizeCells)
    EXPECT_EQ(cell->background->spriteName(), T::UnselectedCellSprite);

  // A shorter list hides the surplus cells without destroying them, also after the layout.
  GameObject* third = view->sizeCells[2]->gameObject();
  view->SetUpWithWheelSizes({20}, onSelected);
  engine->RunFrame();
  EXPECT_EQ(shown(), (std::vector<std::string>{"20\""}));
  EXPECT_EQ(view->sizeCells.size(), 3u);
  // Comparing the pointer proves that the cell is the same object, kept while hidden and not made
  // again.
  EXPECT_EQ(view->sizeCells[2]->gameObject(), third);
  // A longer one makes only the missing cell.
  view->SetUpWithWheelSizes({15, 16, 17, 18}, onSelected);
  engine->RunFrame();
  EXPECT_EQ(view->sizeCells.size(), 4u);
  EXPECT_EQ(view->sizeCells[2]->gameObject(), third);
  EXPECT_EQ(shown(), (std::vector<std::string>{"15\"", "16\"", "17\"", "18\""}));
  EXPECT_TRUE(Tap(grid + "0003"));
  // The tap on the newly made fourth cell adds exactly one entry, so cells added later are wired
  // to the callback as well.
  EXPECT_EQ(picked, (std::vector<int32_t>{18, 18}));
  // An empty list hides them all.
  view->SetUpWithWheelSizes({}, onSelected);
  engine->RunFrame();
  EXPECT_TRUE(shown().empty());

  // The main view's widget: at once, or over 0.2 s linearly.
  UIWidget* widget = view->mainViewWidget.Get();
  view->UpdateSize(500, 150, false);
  EXPECT_EQ(widget->width(), 500);
  EXPECT_EQ(widget->height(), 150);
  view->UpdateSize(700, 250, true);
  // The animated resize leaves the width alone until the engine runs. After 0.1 of its 0.2 s it is
  // half way, 500 + 200 / 2 = 600, and by 0.25 s it has ended exactly on 700.
  EXPECT_EQ(widget->width(), 500);
  engine->RunFor(0.1);
  EXPECT_NEAR(widget->width(), 600, 12);
  engine->RunFor(0.15);
  EXPECT_EQ(widget->width(), 700);
  EXPECT_EQ(widget->height(), 250);
}

// One log capture covers the whole test, so the warning counts add up from block to block.
TEST_F(UpgradeViewsTest, PrefabsMissingAChildGiveANeutralResult) {
  testsupport::LogCapture logs;
  auto* kit = Make<VCGarageUpgradeKitCellButton>(T::KitCellPrefab);
  GameObject::DestroyImmediate(kit->statusBadge.Get());
  // With the badge gone, the setters still have to get through the rest of their work; the icon
  // shows that they did not stop at the missing child.
  kit->SetInstalling(true);
  kit->SetOwned(true);
  EXPECT_TRUE(Shown(kit->installingIcon));

  auto* bar = Make<VCGarageUpgradePartStatusBarBehavior>(T::PartStatusBarPrefab);
  GameObject::DestroyImmediate(bar->leftViews.Get());
  GameObject::DestroyImmediate(bar->rightViews.Get());
  GameObject::DestroyImmediate(bar->turfWarLensFlare.Get());
  int done = 0;
  bar->DoAnimateViewsIn([&done] { ++done; });
  bar->AnimateTurfWarLensFlare();
  engine->RunFor(0.5);
  EXPECT_EQ(done, 1);  // nothing to slide: done at once
  EXPECT_EQ(bar->GetAvailableWidth(), 1000.0f);

  auto* view = Make<VCGarageUpgradePartMainViewBehavior>(T::PartMainViewPrefab);
  GameObject::DestroyImmediate(view->dynoGraph->gameObject());
  // A view without its graph still resizes and toggles, and without a warning. The single warning
  // counted below comes from the missing splitter.
  view->UpdateSize(600, 200, false);
  view->ToggleDynoGraphActive(true);
  GameObject::DestroyImmediate(view->splitter->gameObject());
  view->UpdateSize(600, 200, false);
  EXPECT_EQ(logs.Warnings().size(), 1u);  // the splitter's absence

  auto* wheels = Make<VCGarageWheelMainViewBehavior>(T::WheelMainViewPrefab);
  GameObject::DestroyImmediate(wheels->sizeGrid->gameObject());
  wheels->SetUpWithWheelSizes({17, 18}, nullptr);
  engine->RunFrame();
  // Without a grid to hold them no cells are made at all, and this adds the second warning. The
  // null callback is accepted too.
  EXPECT_TRUE(wheels->sizeCells.empty());
  EXPECT_EQ(logs.Warnings().size(), 2u);
  EXPECT_TRUE(logs.Errors().empty());
}

// ---- Alert bodies -----------------------------------------------------------------------------

TEST_F(UpgradeViewsTest, ConversionKitPictureByMemoryClass) {
  // The two paths differ only in their middle folder, which is chosen by the device's memory flag.
  const std::string normal = std::string(T::KitTexturePrefix) + "/Standard/" + std::string(T::KitTextureName);
  const std::string low = std::string(T::KitTexturePrefix) + "/LowMemory/" + std::string(T::KitTextureName);
  Resources::RegisterAsset(normal, [] { return std::make_shared<Texture2D>(240, 120); });
  Resources::RegisterAsset(low, [] { return std::make_shared<Texture2D>(120, 60); });
  testsupport::DeviceFlagsOverride device;
  for (bool lowMemory : {false, true}) {
    SCOPED_TRACE(lowMemory);
    device.SetLowMemory(lowMemory);
    EXPECT_EQ(ConversionKitInstallView::KitTexturePath(), lowMemory ? low : normal);
    GameObject* o = UIUtilities::InstantiatePrefab(
        "UI/Screens/" + std::string(T::ConversionKitInstallViewRowPath));
    auto* view = o->GetComponent<ConversionKitInstallView>();
    ASSERT_NE(view, nullptr);
    engine->RunFrame();  // Start
    UITexture* texture = view->kitTexture.Get();
    ASSERT_NE(texture->mainTexture, nullptr);
    EXPECT_EQ(texture->mainTexture->width(), lowMemory ? 120 : 240);
    GameObject::DestroyImmediate(o);
  }
}

TEST_F(UpgradeViewsTest, BoldAlertShowsTheGarageBodiesByClassName) {
  // The qualifier is needed because this fixture's own Make, which takes a prefab path, hides the
  // base class's function of the same name.
  auto* alert = AlertsFixture::Make<JUVAlertViewBold>(kAlertViewBoldClassName);
  alert->InitForInstallConversionKit("Drift kit", nullptr, nullptr);
  // The cast proves that the body has the right C++ type; the dump below then shows that its
  // objects really hang under the alert.
  ASSERT_NE(dynamic_cast<ConversionKitInstallView*>(alert->CustomView), nullptr);
  engine->RunFrame();
  const std::string dump = UIDump::Tree(alert->gameObject());
  EXPECT_NE(dump.find("ConversionKitInstallView"), std::string::npos) << dump;
  EXPECT_NE(dump.find("KitTexture"), std::string::npos) << dump;

  auto* uninstall = AlertsFixture::Make<JUVAlertViewBold>(kAlertViewBoldClassName);
  uninstall->InitForUninstallConversionKit(33, nullptr, nullptr);
  auto* body = dynamic_cast<PartUninstallView*>(uninstall->CustomView);
  ASSERT_NE(body, nullptr);
  // No expectation follows: the call has to complete on a body that the alert has already set up.
  body->InitWithPartCategory(33);
}

}  // namespace
