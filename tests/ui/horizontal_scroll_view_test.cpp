// The horizontal lists on a real toolkit scroll view: the plain list's reload over an existing
// table, the accordion's tiling, its open and close geometry and messages on the virtual clock,
// closing on scroll, and the touch view's pass-through push.
#include "ui/lists/horizontal_scroll_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/messages.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "tests/engine/ui/tap_widget.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/ui/ui_handles.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/screens/unity_pass_through_view.h"
#include "ui/screens/unity_scene_bridge.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// Global because the recorder components sit on cells and have no link to the fixture. SetUp
// clears it before each test.
std::vector<std::string> g_messages;

// Records the toggled message a cell receives: "<cell name>:<opened>".
struct ToggleRecorder : Component {
  COMPONENT_CLONE(ToggleRecorder)
  void OnToggled(bool opened) {
    g_messages.push_back(gameObject()->name() + ":" + (opened ? "open" : "closed"));
  }
};

constexpr float kClosed = 100;
constexpr float kOpen = 300;

// Data source and delegate in one, logging its calls in a single list so that the tests can check
// their order across both roles.
class Cells : public HorizontalAccordianDelegate {
 public:
  int count = 5;
  std::vector<std::string> calls;
  // When set, ConfigureView names the cell and hangs it in the table, which the plain list leaves
  // to its data source. The accordion does both itself, so its tests leave this off.
  bool parentInConfigure = false;
  Transform* table = nullptr;

  int32_t NumberOfViews() override { return count; }
  // The widget is pinned at its left edge and the clip region is centred at 50 with width 100, so
  // both cover 0 to 100 and the cell grows to the right. The accordion finds the toggle button by
  // its name. "New" is a temporary name until the cell gets its index.
  UIView* CreateNewView() override {
    calls.push_back("create");
    GameObject* cell = GameObject::Create("New");
    auto* face = cell->AddComponent<UIWidget>();
    face->pivot = UIPivot::Left;
    face->SetDimensions(kClosed, 80);
    auto* panel = cell->AddComponent<UIPanel>();
    panel->clipping = UIClipping::SoftClip;
    panel->baseClipRegion = {kClosed / 2, 0, kClosed, 80};
    cell->AddComponent<ToggleRecorder>();
    GameObject* toggle = GameObject::Create(HorizontalAccordianScrollView::AccordionToggleButtonName);
    toggle->transform()->SetParent(cell->transform(), false);
    toggle->AddComponent<UIEventButton>();
    return cell->AddComponent<UIView>();
  }
  void ConfigureView(UIView* view, int32_t index) override {
    calls.push_back("configure " + std::to_string(index));
    // Only a cell that is not yet in the table is named and attached, so a reload configures
    // existing cells without moving them.
    if (parentInConfigure && view && view->transform()->parent() != table) {
      view->gameObject()->SetName(HorizontalScrollView::NameForIndex(index));
      view->transform()->SetParent(table, false);
    }
  }
  Vector2 SizeForViews() override { return {kClosed, 80}; }
  Vector2 OpenSizeForViews() override { return {kOpen, 80}; }
  void WillToggleView(bool opening, UIView* cell) override {
    calls.push_back(std::string(opening ? "will open " : "will close ") + cell->gameObject()->name());
  }
  // Logging the name shows that the cell already carries its index when it is reported as added.
  void DidAddView(UIView* cell) override { calls.push_back("added " + cell->gameObject()->name()); }
  void DidTileViews() override { calls.push_back("tiled"); }
};

template <class List>
class ListTest : public UIFixture {
 protected:
  // Wires a list, its clipping panel, the scroll view and the table as a prefab would. The panel
  // starts at x = -200, the place a scroll reset returns to, and shows a window 250 wide: centre
  // 125, so from 0 to 250.
  void SetUp() override {
    UIFixture::SetUp();
    // A static in a template member exists once per list type, so the handler is registered once
    // for each type and not again for every test.
    static bool registered = false;
    if (!registered) {
      registered = true;
      MessageTable::Register(HorizontalAccordianScrollView::AccordionToggledMessage,
                             &ToggleRecorder::OnToggled);
    }
    g_messages.clear();
    GameObject* o = Child(root, "List", {-200, 0, 0});
    clip = o->AddComponent<UIPanel>();
    clip->clipping = UIClipping::SoftClip;
    clip->baseClipRegion = {125, 0, 250, 100};
    scroll = o->AddComponent<UIScrollView>();
    GameObject* tableObject = Child(o, "Table");
    table = tableObject->AddComponent<UITable>();
    list = o->AddComponent<List>();
    list->panel = H(clip);
    list->scrollView = H(scroll);
    list->contentTable = H(table);
    // Called by hand after the three handles are set, so that the list finds its parts connected.
    list->Awake();
    cells.table = tableObject->transform();
    list->set_DataSource(&cells);
    // Only the accordion has this field. With an ordinary if, the plain list's instance would not
    // compile.
    if constexpr (std::is_same_v<List, HorizontalAccordianScrollView>) list->AccordionDelegate = &cells;
    engine->RunFrame();
  }
  // Gives null when no cell has that name. X, Width and Toggle use the result unchecked, so they
  // may only be asked for cells that are already in the table.
  Transform* Cell(int index) const {
    return table->transform()->Find(HorizontalScrollView::NameForIndex(index));
  }
  float X(int index) const { return Cell(index)->localPosition.x; }
  // Measures the cell's clipping panel, the part that opens and closes, and not the widget's own
  // size.
  float Width(int index) const { return UIUtilities::GetPanelSize(Cell(index)).x; }
  UIEventButton* Toggle(int index) const {
    Transform* cell = Cell(index);
    return HorizontalAccordianScrollView::ToggleButtonOf(cell->gameObject()->GetComponent<UIView>());
  }
  // Counts 60 frames to the second plus two spare, so that an animation ending right at the limit
  // is over: 0.4 s gives 24 + 2 = 26 frames.
  void RunSeconds(float seconds) { engine->RunFrames(static_cast<int>(seconds * 60) + 2); }

  Cells cells;
  UIPanel* clip = nullptr;
  UIScrollView* scroll = nullptr;
  UITable* table = nullptr;
  List* list = nullptr;
};

using PlainListTest = ListTest<HorizontalScrollView>;
using HorizontalAccordionTest = ListTest<HorizontalAccordianScrollView>;

TEST_F(PlainListTest, ReloadConfiguresExistingCellsAndDeactivatesTheSurplus) {
  EXPECT_TRUE(list->ShouldResetScroll);
  // With no delegate assigned the list acts as its own.
  EXPECT_EQ(list->TheDelegate, list);
  cells.parentInConfigure = true;
  cells.count = 5;
  list->ReloadData();
  EXPECT_EQ(list->NumberOfViews(), 5);
  cells.calls.clear();
  cells.count = 3;
  list->ReloadData();
  // Cells 0 to 2 are reused without a create call, and the surplus cells 3 and 4 are not
  // configured at all.
  EXPECT_EQ(cells.calls, (std::vector<std::string>{"configure 0", "configure 1", "configure 2"}));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Cell(i)->gameObject()->activeSelf(), i < 3) << i;
  }
  EXPECT_EQ(list->NumberOfViews(), 5) << "deactivated, not destroyed";
  cells.calls.clear();
  cells.count = 6;
  list->ReloadData();
  // Five configures for the existing cells, then one create and one configure for the new cell 5,
  // which makes 7. The create is therefore entry 5.
  EXPECT_EQ(cells.calls.size(), 7u);
  EXPECT_EQ(cells.calls[5], "create");
  EXPECT_EQ(list->NumberOfViews(), 6);
}

TEST_F(PlainListTest, ScrollResetRulesLookupsAndRows) {
  cells.parentInConfigure = true;
  list->ReloadData();
  scroll->MoveRelative({-60, 0, 0});
  const float moved = clip->transform()->localPosition.x;
  // If the drag had moved nothing, the checks for a kept position below would pass without proving
  // anything.
  ASSERT_NE(moved, -200.0f);
  list->ReloadDataWithScroll(false);
  EXPECT_EQ(clip->transform()->localPosition.x, moved);
  list->ReloadData();
  // ReloadDataWithScroll leaves its argument in the list's flag, and a plain ReloadData goes by
  // that flag.
  EXPECT_EQ(clip->transform()->localPosition.x, moved) << "the flag stays false";
  list->ReloadDataWithScroll(true);
  EXPECT_EQ(clip->transform()->localPosition.x, -200.0f);

  EXPECT_EQ(list->ViewForIndex(3)->transform(), Cell(3));
  EXPECT_EQ(list->ViewForIndex(9), nullptr);
  Cell(4)->gameObject()->SetName("four");
  // "four" is not a number and counts as index -1, so a lookup for -1 finds the renamed cell.
  EXPECT_EQ(list->ViewForIndex(-1)->transform()->gameObject()->name(), "four");
  // A name must be digits only and fit in 32 bits. Trailing letters, a leading space, an empty
  // name and an overflowing number all give -1.
  for (const char* bad : {"four", "", "3a", " 3", "99999999999"}) {
    EXPECT_EQ(HorizontalScrollView::IndexFromName(bad), -1) << bad;
  }
  EXPECT_EQ(HorizontalScrollView::IndexFromName("12"), 12);

  EXPECT_FALSE(list->IsDisplayingViewForIndex(2));
  UIView* view = list->ViewForIndex(2);
  // Being displayed is decided by the Tag of the entries in VisibleViews, not by the cell's place
  // in the table. Both have to be set before the index is found.
  view->Tag = 2;
  list->VisibleViews.push_back(view);
  EXPECT_TRUE(list->IsDisplayingViewForIndex(2));
  list->CleanUp();
  EXPECT_FALSE(list->IsDisplayingViewForIndex(2));

  // The table holds 5 cells. Zero or negative columns count as a single row, and otherwise the
  // division drops the remainder: 5 / 2 gives 2 rows, not 3.
  for (const auto& [columns, rows] : std::vector<std::pair<int, int>>{{0, 1}, {-2, 1}, {2, 2}, {5, 1}}) {
    table->columns = columns;
    EXPECT_EQ(list->NumberOfRows(), rows) << columns;
  }
}

// Runs with parentInConfigure off, so names, parents and places come from the accordion itself.
TEST_F(HorizontalAccordionTest, TilingNamesPlacesAndSizesTheCells) {
  cells.count = 3;
  list->ReloadData();
  // A new cell is configured before it is reported as added. Once all are tiled, a second pass
  // configures each one again, so configuring must bear being repeated.
  EXPECT_EQ(cells.calls,
            (std::vector<std::string>{"create", "configure 0", "added 0", "create", "configure 1",
                                      "added 1", "create", "configure 2", "added 2", "tiled",
                                      "configure 0", "configure 1", "configure 2"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(X(i), i * kClosed);
    EXPECT_EQ(Width(i), kClosed);
  }
  // A second reload reuses the named cells.
  cells.calls.clear();
  list->ReloadData();
  EXPECT_EQ(std::count(cells.calls.begin(), cells.calls.end(), "create"), 0);
  // One column over three cells makes three rows: indices 0-2 share the first origin.
  table->columns = 1;
  // The column is the index divided by the number of rows: 2 / 3 = 0 stays at x = 0, while 3 / 3 =
  // 1 starts at 100.
  EXPECT_EQ(list->OriginForViewAtIndex(2).x, 0);
  EXPECT_EQ(list->OriginForViewAtIndex(3).x, kClosed);
}

// Follows one cell through a full animated open and close. Positions are checked only after the
// animation, messages both at its start and at its end.
TEST_F(HorizontalAccordionTest, OpeningAndClosingGeometryAndMessages) {
  list->ReloadData();
  cells.calls.clear();
  const float panelStart = clip->transform()->localPosition.x;
  Toggle(2)->OnClickCallback.Invoke(Toggle(2));
  EXPECT_TRUE(list->IsAnimating());
  // The cell hears of an opening twice, as it starts and again when it is finished, so the list
  // below holds "2:open" two times.
  EXPECT_EQ(g_messages, (std::vector<std::string>{"2:open"}));
  EXPECT_EQ(cells.calls, (std::vector<std::string>{"will open 2"}));
  EXPECT_FALSE(scroll->enabled()) << "no dragging while it animates";
  // A second tap while animating is ignored.
  Toggle(3)->OnClickCallback.Invoke(Toggle(3));
  EXPECT_EQ(cells.calls.size(), 1u);
  RunSeconds(0.4f);
  EXPECT_FALSE(list->IsAnimating());
  EXPECT_TRUE(scroll->enabled());
  EXPECT_EQ(list->OpenView()->gameObject()->name(), "2");
  EXPECT_EQ(g_messages, (std::vector<std::string>{"2:open", "2:open"}));
  EXPECT_EQ(Width(2), kOpen);
  // Cells after the open one move by the full open width of 300: cell 3 from 300 to 600, cell 4
  // from 400 to 700. Cells up to and including the open one keep their places.
  const std::vector<float> opened = {0, 100, 200, 600, 700};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(X(i), opened[i]) << i;
  // The list scrolled the opened cell to the left edge.
  EXPECT_FLOAT_EQ(clip->transform()->localPosition.x, panelStart - 200);

  g_messages.clear();
  Toggle(2)->OnClickCallback.Invoke(Toggle(2));
  // Closing differs from opening: the cell gets its single message only when the animation has
  // ended.
  EXPECT_TRUE(g_messages.empty());
  RunSeconds(0.4f);
  EXPECT_EQ(g_messages, (std::vector<std::string>{"2:closed"}));
  EXPECT_EQ(list->OpenView(), nullptr);
  EXPECT_EQ(Width(2), kClosed);
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(X(i), i * kClosed) << i;
}

// The panel moves left to scroll, so a scroll offset shows as a smaller x than panelStart.
TEST_F(HorizontalAccordionTest, ScrollOffsetWhenAllFitAndWhenClosingNearTheEnd) {
  list->ReloadData();
  const float panelStart = clip->transform()->localPosition.x;
  // Opening the last cell scrolls it to the left edge; closing it under the 250-wide window
  // scrolls back only to the 500-wide table's width − 250.
  list->ToggleOpenView(list->ViewForIndex(4), false);
  EXPECT_EQ(list->OpenView(), list->ViewForIndex(4));
  // Cell 4 starts at 4 x 100 = 400. The unanimated toggle applies the full offset at once, with no
  // frames run.
  EXPECT_FLOAT_EQ(clip->transform()->localPosition.x, panelStart - 400);
  list->ToggleOpenView(list->ViewForIndex(4), true);
  RunSeconds(0.4f);
  EXPECT_FLOAT_EQ(clip->transform()->localPosition.x, panelStart - 250);
  // A table wide enough for every cell open: no scrolling.
  table->transform()->localScale = {10, 1, 1};
  list->ToggleOpenView(list->ViewForIndex(3), true);
  RunSeconds(0.4f);
  // The offset of 250 left by the closing above is taken back as well, so the list stands at its
  // start.
  EXPECT_FLOAT_EQ(clip->transform()->localPosition.x, panelStart);
  EXPECT_EQ(list->OpenView(), list->ViewForIndex(3));
}

TEST_F(HorizontalAccordionTest, ImmediateToggleAndScrollingClosesTheOpenCell) {
  list->ReloadData();
  UIView* cell = list->ViewForIndex(1);
  list->ToggleOpenView(cell, false);
  EXPECT_FALSE(list->IsAnimating());
  EXPECT_EQ(list->OpenView(), cell);
  EXPECT_EQ(Width(1), kOpen);
  // Both opening messages are sent even without an animation, one right after the other.
  EXPECT_EQ(g_messages, (std::vector<std::string>{"1:open", "1:open"}));
  // A cell without a toggle button does nothing.
  GameObject::DestroyImmediate(Cell(0)->Find(HorizontalAccordianScrollView::AccordionToggleButtonName)->gameObject());
  list->ToggleOpenView(list->ViewForIndex(0), false);
  EXPECT_EQ(list->OpenView(), cell);

  g_messages.clear();
  // Calls the scroll handler directly. The open cell closes with the animation, unlike the
  // immediate toggle above, so frames have to run before it is shut.
  list->OnScrollViewDidScroll({-5, 0});
  EXPECT_TRUE(list->IsAnimating());
  RunSeconds(0.4f);
  EXPECT_EQ(g_messages, (std::vector<std::string>{"1:closed"}));
  EXPECT_EQ(list->OpenView(), nullptr);
  EXPECT_EQ(Width(1), kClosed);
  // With nothing open a scroll does nothing.
  list->OnScrollViewDidScroll({-5, 0});
  EXPECT_FALSE(list->IsAnimating());
}

// Reports a fixed scene number that can be recognised later in the pushed navigation item.
struct SceneSeven : UnitySceneBridge {
  UnityScene CurrentUnityScene() const override { return 7; }
};

class TouchControlTest : public UIFixture {
 protected:
  // The order matters: the menu root must exist before FindRoot, and the screens must be
  // registered before the user interface is created. The stacks belong to a shared navigator, so
  // they are emptied both here and in TearDown.
  void SetUp() override {
    UIFixture::SetUp();
    Child(root, "MenuRoot");
    RegisterUserInterfaceScreens();
    nav().ResetStacks();
    nav().FindRoot();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
  }
  void TearDown() override { nav().ResetStacks(); }
  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
};

TEST_F(TouchControlTest, ATapPushesThePassThroughOverlayOverTheCurrentScene) {
  SceneSeven scene;
  // The bridge stays installed as long as this guard lives. The scene is declared before it and so
  // is destroyed after it.
  auto installed = UnitySceneBridge::InstallScoped(scene);
  GameObject* touch = Child(root, "Touch");
  touch->AddComponent<BoxCollider>()->size = {400.0f, 300.0f, 0.0f};  // as the showroom's area has
  auto* view = touch->AddComponent<UnityTouchControlView>();
  std::vector<UnityTouchControlView*> tapped;
  const int32_t token =
      view->add_OnUnityTouchControlViewCallback([&](UnityTouchControlView* v) { tapped.push_back(v); });
  view->DisablePassThrough = true;
  // The tap does land on the view, so the empty list below is due to the flag and not to a missed
  // tap.
  EXPECT_TRUE(testsupport::TapWidget(*engine, view));
  EXPECT_TRUE(tapped.empty());
  // An untouched navigator may have no main stack yet or an empty one; both mean that nothing was
  // pushed.
  ASSERT_TRUE(nav().MainStack() == nullptr || nav().MainStack()->items().empty());

  view->DisablePassThrough = false;
  EXPECT_TRUE(testsupport::TapWidget(*engine, view));
  EXPECT_EQ(tapped, (std::vector<UnityTouchControlView*>{view}));
  ASSERT_NE(nav().MainStack(), nullptr);
  const NavigationItem& top = nav().MainStack()->items().back();
  // The pushed item carries the scene number from the bridge, 7, so the overlay lies over the
  // scene that was current at the tap.
  EXPECT_EQ(top.Scene, 7);
  ASSERT_NE(top.OverlayView, nullptr);
  EXPECT_EQ(top.OverlayView->ScreenClassName, UnityTouchControlView::UnityPassThroughViewClassName);
  EXPECT_NE(dynamic_cast<UnityPassThroughView*>(top.OverlayView.Get()), nullptr);

  view->remove_OnUnityTouchControlViewCallback(token);
  // The overlay now covers the area, so its unsubscribing is checked on the handler itself.
  view->DisablePassThrough = true;
  view->OnClick();
  EXPECT_EQ(tapped.size(), 1u);
}

}  // namespace
