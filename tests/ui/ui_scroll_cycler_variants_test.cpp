// The recycling-list variants, driven by injected drags: the table list's reversed data resting
// just above the window's bottom edge, mixed item heights in the dynamic list, and the upgrades
// carousel's swipe thresholds, wrap-around and collapse on a drag.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/ui/ui_dump.h"
#include "foundation/notification_center.h"
#include "tests/engine/ui/golden_support.h"
#include "tests/ui/list_fixture.h"
#include "ui/lists/ui_table_scroll_cycler.h"
#include "ui/lists/ui_upgrades_cycler.h"
#include "ui/view/index_names.h"
#include "ui/view/ui_scroll_view_additions.h"

namespace {

using Movement = UIScrollView::Movement;

class TableSource : public IUITableScrollCyclerDataSource {
 public:
  explicit TableSource(ItemSource& items) : items_(items) {}
  int NumberOfViews() override { return items_.NumberOfViews(); }
  Transform* CreateView() override { return items_.CreateView(); }
  void ConfigureViewAtIndex(int index, Transform* view) override { items_.ConfigureViewAtIndex(index, view); }

 private:
  ItemSource& items_;
};

class VariantsTest : public ListFixture {
 protected:
  UITableScrollCycler* MakeTable(int count) {
    source.count = count;
    auto* table = MakeList<UITableScrollCycler>(Movement::Vertical, 300);
    panel->baseClipRegion = {0, 0, 100, 300};  // window from -150 to 150
    table->SetTableDataSource(&tableSource);
    engine->RunFrame();
    table->ReloadData();
    engine->RunFrame();
    return table;
  }
  float LowestContent() const {
    const Bounds b = view->bounds();
    return view->transform()->TransformPoint(b.min()).y;
  }
  // Neighbouring pool items along y touch: item i's bottom is item i+1's top (or the reverse
  // for lists that grow upwards).
  void ExpectStacked(bool upwards) {
    for (int i = 1; i < cycler->poolSize(); ++i) {
      const Transform* a = cycler->GetViewForManagedIndex(i - 1);
      const Transform* b = cycler->GetViewForManagedIndex(i);
      if (!a->gameObject()->activeSelf() || !b->gameObject()->activeSelf()) continue;
      const Bounds ba = NGUIMath::CalculateAbsoluteWidgetBounds(a);
      const Bounds bb = NGUIMath::CalculateAbsoluteWidgetBounds(b);
      if (upwards) EXPECT_NEAR(ba.max().y, bb.min().y, 1e-3f) << "pool items " << i - 1 << ", " << i;
      else EXPECT_NEAR(ba.min().y, bb.max().y, 1e-3f) << "pool items " << i - 1 << ", " << i;
    }
  }

  TableSource tableSource{source};
};

TEST_F(VariantsTest, ATableListShowsItsLastItemAtTheBottomOneUnitAboveTheWindowsEdge) {
  MakeTable(5);
  ASSERT_EQ(cycler->poolSize(), 7);
  EXPECT_EQ(Shown(0), 4);  // the last data item at the bottom
  EXPECT_EQ(Shown(4), 0);  // and the first at the top
  EXPECT_FALSE(cycler->GetViewForManagedIndex(5)->gameObject()->activeSelf());
  EXPECT_LT(cycler->GetViewForManagedIndex(0)->position().y, cycler->GetViewForManagedIndex(4)->position().y);
  EXPECT_NEAR(LowestContent(), -150.0f + 1.0f, 1e-3f);
  ExpectStacked(true);
  ExpectGolden("table_list_five_items.txt", UIDump::Tree(GameObject::Find("List")), "tests/ui/golden");
}

TEST_F(VariantsTest, ATableListPagesUpThroughOlderItemsAndBack) {
  MakeTable(60);
  EXPECT_NEAR(LowestContent(), -149.0f, 1e-3f);
  for (int swipes = 0; swipes < 60 && !AtBeginningOfScrollView(view); ++swipes) Swipe(-300, true);
  engine->RunFrames(120);
  EXPECT_EQ(cycler->firstConfiguredIndex(), 60 - 7);
  EXPECT_EQ(Shown(6), 0) << "the oldest item tops the list";
  ExpectStacked(true);
  for (int swipes = 0; swipes < 60 && cycler->firstConfiguredIndex() > 0; ++swipes) Swipe(300, true);
  engine->RunFrames(120);
  EXPECT_EQ(cycler->firstConfiguredIndex(), 0);
  EXPECT_EQ(Shown(0), 59);
  ExpectStacked(true);
  EXPECT_EQ(source.created, 7);
}

TEST_F(VariantsTest, MixedItemHeightsRecycleWithoutGapsOrOverlaps) {
  source.sizeOf = [](int index) { return index % 3 == 1 ? Vector2{100, 400} : Vector2{100, 40}; };
  Load<UIDynamicScrollCycler>(80, Movement::Vertical, 300);
  ExpectStacked(false);
  int paged = 0;
  for (int swipes = 0; swipes < 80 && !AtEndOfScrollView(view); ++swipes) {
    Swipe(250, true);
    ExpectStacked(false);
    paged = std::max(paged, cycler->firstConfiguredIndex());
  }
  EXPECT_GT(paged, 40);
  EXPECT_EQ(Shown(cycler->poolSize() - 1), 79);
  for (int swipes = 0; swipes < 80 && cycler->firstConfiguredIndex() > 0; ++swipes) {
    Swipe(-250, true);
    ExpectStacked(false);
  }
  EXPECT_EQ(cycler->firstConfiguredIndex(), 0);
  EXPECT_EQ(source.created, cycler->poolSize());
}

// An upgrade panel whose animated collapse is still running when it is asked about (it stays
// expanded until the test says the animation has ended).
struct FakePanel : Component, IUpgradePanelView {
  bool expanded = false;
  bool buttonEnabled = false;
  int collapses = 0, appeared = 0, refreshed = 0;
  bool IsExpanded() const override { return expanded; }
  void SetTopPanelButtonEnabled(bool enabled) override { buttonEnabled = enabled; }
  void CollapseAnimated(bool) override { ++collapses; }
  void PanelViewDidAppear() override { ++appeared; }
  void RefreshPartCells() override { ++refreshed; }
};

class PanelSource : public ItemSource, public IUpgradesCyclerDataSource {
 public:
  int willCollapse = 0, cleanUps = 0;
  Transform* CreateView() override {
    Transform* t = ItemSource::CreateView();
    t->gameObject()->AddComponent<FakePanel>();
    return t;
  }
  void WillCollapsePanel(IUpgradePanelView*) override { ++willCollapse; }
  void CyclerDidCleanUp() override { ++cleanUps; }
};

struct CentredListener : NotificationObserver {
  std::vector<int> indices;
  void Heard(const NSNotification& n) { indices.push_back(std::any_cast<int>(n.ExtraInfo)); }
};

class CarouselTest : public ListFixture {
 protected:
  void MakeCarousel() {
    panels.count = 5;
    panels.itemSize = {300, 100};
    GameObject* o = Child(root, "Upgrades");
    panel = o->AddComponent<UIPanel>();
    panel->clipping = UIClipping::SoftClip;
    panel->baseClipRegion = {0, 0, 300, 100};
    view = o->AddComponent<UIScrollView>();
    carousel = o->AddComponent<UIUpgradesCycler>();
    carousel->DataSourceDelegate = &panels;
    carousel->upgradesDataSource = &panels;
    cycler = carousel;
    NSNotificationCenter::DefaultCenter().AddObserver<&CentredListener::Heard>(&listener,
                                                                              UpgradePanelCenteredNotification);
    engine->RunFrame();
    carousel->ReloadData();
    Settle();
  }
  void Settle() {
    engine->RunFrames(3);
    auto* spring = view->gameObject()->GetComponent<SpringPanel>();
    ASSERT_TRUE(engine->RunUntil([&] { return !spring || !spring->enabled(); }, 2000));
    engine->RunFrames(2);
  }
  FakePanel* Panel(int index) const {
    return carousel->GetPanelViewForIndex(index) ? dynamic_cast<FakePanel*>(carousel->GetPanelViewForIndex(index))
                                                 : nullptr;
  }
  float PanelX(int index) const { return Panel(index)->transform()->position().x; }
  // Swipes the centred panel by pixels along x, slowly (over 20 frames), so that the content
  // hardly coasts and the swipe's length alone decides.
  void SwipeCentred(float pixels) {
    const std::string path = UIDriver::PathOf(carousel->centeredObject());
    ASSERT_TRUE(UIDriver::Drag(path, {pixels, 0}, 20)) << path;
    engine->RunFrames(22);
    Settle();
  }

  PanelSource panels;
  CentredListener listener;
  UIUpgradesCycler* carousel = nullptr;
};

TEST_F(CarouselTest, SwipesPastTheCollapsedOrExpandedThresholdMoveToTheNeighbourAndWrap) {
  MakeCarousel();
  ASSERT_EQ(carousel->poolSize(), 5);  // one view per data item
  EXPECT_EQ(carousel->centeredIndex(), 0);
  EXPECT_NEAR(PanelX(0), 0.0f, 0.01f);
  EXPECT_TRUE(Panel(0)->buttonEnabled);
  EXPECT_FALSE(Panel(1)->buttonEnabled);
  // Collapsed: a swipe of 100 moves on; one of 60 stays.
  SwipeCentred(-100);
  EXPECT_EQ(carousel->centeredIndex(), 1);
  EXPECT_NEAR(PanelX(1), 0.0f, 0.01f);
  EXPECT_TRUE(Panel(1)->buttonEnabled);
  EXPECT_FALSE(Panel(0)->buttonEnabled);
  SwipeCentred(60);
  EXPECT_EQ(carousel->centeredIndex(), 1);
  // Expanded: 100 stays, 300 moves on (the open panel is asked to collapse first).
  Panel(1)->expanded = true;
  SwipeCentred(100);
  EXPECT_EQ(carousel->centeredIndex(), 1);
  EXPECT_NEAR(PanelX(1), 0.0f, 0.01f);
  SwipeCentred(300);
  EXPECT_EQ(carousel->centeredIndex(), 0);
  EXPECT_GE(Panel(1)->collapses, 1);
  EXPECT_EQ(panels.willCollapse, Panel(1)->collapses);
  Panel(1)->expanded = false;
  // Past the first panel it wraps to the last, which stands just before it.
  SwipeCentred(100);
  EXPECT_EQ(carousel->centeredIndex(), 4);
  EXPECT_NEAR(PanelX(4), 0.0f, 0.01f);
  SwipeCentred(-100);
  EXPECT_EQ(carousel->centeredIndex(), 0);
  SwipeCentred(-100);
  SwipeCentred(-100);
  SwipeCentred(-100);
  SwipeCentred(-100);
  EXPECT_EQ(carousel->centeredIndex(), 4);
  SwipeCentred(-100);
  EXPECT_EQ(carousel->centeredIndex(), 0);
  EXPECT_NEAR(PanelX(0), 0.0f, 0.01f);
  ASSERT_FALSE(listener.indices.empty());
  EXPECT_EQ(listener.indices.back(), 0);
  EXPECT_EQ(panels.created, 5) << "the same panels rotate";
  EXPECT_EQ(UIUpgradesCycler::SafeModulusIndex(-1, 5), 4);
  EXPECT_EQ(UIUpgradesCycler::SafeModulusIndex(5, 5), 0);
  EXPECT_EQ(UIUpgradesCycler::SafeModulusIndex(-6, 5), 4);
  EXPECT_EQ(UIUpgradesCycler::SafeModulusIndex(3, 0), 0);
}

TEST_F(CarouselTest, ADragOfFourCollapsesTheOpenPanelsAndThreeDoesNot) {
  MakeCarousel();
  Panel(0)->expanded = true;
  Panel(2)->expanded = true;
  // Below the toolkit's drag threshold a finger moves nothing; the scroll view's own input
  // takes smaller drags.
  view->Press(true);
  view->Drag({3, 0});
  EXPECT_EQ(Panel(0)->collapses, 0);
  EXPECT_EQ(carousel->dragAccumulator().x, 3.0f);
  view->Drag({1, 0});
  EXPECT_EQ(Panel(0)->collapses, 1);
  EXPECT_EQ(Panel(2)->collapses, 1);
  EXPECT_EQ(Panel(1)->collapses, 0);
  EXPECT_EQ(carousel->dragAccumulator().x, 0.0f);
  view->Press(false);
  Settle();
  // A finger's drag by path collapses them again.
  SwipeCentred(-20);
  EXPECT_GT(Panel(0)->collapses, 1);  // once per 4 pixels of the drag: the fake panel stays open
  EXPECT_EQ(carousel->centeredIndex(), 0);
  carousel->PanelViewsDidAppear();
  carousel->RefreshAllPartCells();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Panel(i)->appeared, 1);
    EXPECT_EQ(Panel(i)->refreshed, 1);
  }
  // A reload keeps the panels; cleaning up tells the data source and forgets them.
  carousel->ReloadData();
  EXPECT_EQ(carousel->GetPanelViews().size(), 5u);
  carousel->CleanUp();
  EXPECT_EQ(panels.cleanUps, 1);
  EXPECT_TRUE(carousel->GetPanelViews().empty());
  EXPECT_EQ(carousel->GetPanelViewForIndex(0), nullptr);
}

}  // namespace
