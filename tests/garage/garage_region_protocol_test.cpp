// The region protocol between the upgrade screen and its displays, with recording displays: the
// exact call sequence of one selection change, which regions stay with their holders, the size
// and status-bar animation calls, and the base displays' flags and forwarding (the bottom bar
// reloaded once per gain, the root's side bar filled once, root labels around the collapsed
// width, status bars and main views reached only through their own bases).
#include <gtest/gtest.h>

#include "engine/ui/ui_label.h"
#include "garage/displays/garage_display_factories.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/screen/upgrade_main_views.h"
#include "tests/garage/upgrade_screen_fixture.h"
#include "ui/lists/ui_scroll_cycler.h"

namespace upgradescreen {
namespace {

class RegionProtocolTest : public UpgradeScreenFixture {
 protected:
  // A root holding the side bar and the bottom bar (as the root display does), with one item
  // category of two cells that wants the bottom bar, the status bar and the main view.
  void SetUp() override {
    UpgradeScreenFixture::SetUp();
    root = AddNode(nullptr, 1, "R", {true, true, false, false});
    a = AddNode(root, 2, "A", {false, true, true, true});
    AddNode(a, 3, "A1", {});
    AddNode(a, 4, "A2", {});
  }
  // Opens on the root, lets the side bar finish growing, and forgets the opening's calls.
  void OpenSettled() {
    ASSERT_TRUE(Open());
    Settle();
    DisplayOf(root)->sideNeedsUpdate = false;
    log.clear();
  }
  std::shared_ptr<TestNode> root, a;
};

TEST_F(RegionProtocolTest, OneSelectionChangeGivesEachRegionItsCallsInOrder) {
  OpenSettled();
  Made(a);
  Select(a);
  const Log expected = {
      // Before the change: only the holders of regions that A wants, and the main view's holder.
      "R:WillLoseControlOfBottomBar",
      // After: side bar (not wanted), bottom bar, status bar, main view.
      "A:WillGainControlOfBottomBar", "R:DidLoseControlOfBottomBar", "A:DidGainControlOfBottomBar",
      "A:WillGainControlOfStatusBar", "A:DidGainControlOfStatusBar",
      "A:WillGainControlOfMainView", "A:DidGainControlOfMainView",
      // Refresh: the list reloads (count asked by the reload and by its pool), then the side bar
      // collapses around the new holders, the front view is asked for and the status bar animates.
      "A:GetBottomBarCyclerDataSource", "A:NumberOfViews", "A:NumberOfViews",
      "A:ConfigureViewAtIndex0", "A:ConfigureViewAtIndex1",
      "R:SideBarWillChangeDimensions(100,600)",
      "A:MainViewSizeWillChange(735,460)", "A:MainViewSizeDidChange(860,460)animated",
      "A:StatusBarWillChangeDimensions(860,600)", "A:StatusBarDidChangeDimensions(860,600)",
      "R:SideBarDidChangeDimensions(100,600)",
      "A:GetBottomBarFrontView",
      "A:BeforeStatusBarAnimation", "A:PerformStatusBarAnimation", "A:AfterStatusBarAnimation",
      // Status bar, then main view, placed and sized (content 960 x 640 less the side bar and
      // the 140-unit bottom bar).
      "A:GetStatusBar",
      "A:GetMainView", "A:MainViewSizeWillChange(860,460)", "A:MainViewSizeDidChange(860,500)",
      "A:StatusBarWillChangeDimensions(860,500)", "A:StatusBarDidChangeDimensions(860,500)",
  };
  EXPECT_EQ(log, expected);
  EXPECT_EQ(screen->sideBarDelegate(), DisplayOf(root));
  EXPECT_EQ(screen->bottomBarDelegate(), DisplayOf(a));
  EXPECT_EQ(screen->statusBarDelegate(), DisplayOf(a));
  EXPECT_EQ(screen->mainViewDelegate(), DisplayOf(a));
  // The views went where the screen keeps them.
  EXPECT_EQ(DisplayOf(a)->statusBar->transform()->parent(), screen->statusBarParent->transform());
  EXPECT_EQ(DisplayOf(a)->mainView->transform()->parent(), screen->mainViewParent->transform());
}

TEST_F(RegionProtocolTest, RegionsNotWantedStayWithTheirHoldersButTheMainViewIsEmptied) {
  auto onlyMain = AddNode(a, 5, "M", {false, false, false, true});
  auto none = AddNode(a, 6, "N", {});
  OpenSettled();
  Made(a);
  Select(a);
  Made(onlyMain);
  log.clear();
  Select(onlyMain);
  EXPECT_EQ(Calls("A:WillLoseControlOf"), (Log{"A:WillLoseControlOfMainView"}));
  EXPECT_EQ(Calls("A:DidLoseControlOf"), (Log{"A:DidLoseControlOfMainView"}));
  EXPECT_EQ(Calls("M:").front(), "M:WillGainControlOfMainView");
  EXPECT_EQ(screen->sideBarDelegate(), DisplayOf(root));
  EXPECT_EQ(screen->bottomBarDelegate(), DisplayOf(a));
  EXPECT_EQ(screen->statusBarDelegate(), DisplayOf(a));
  EXPECT_EQ(screen->mainViewDelegate(), DisplayOf(onlyMain));

  // A display that wants nothing leaves everything but the main view, which nobody holds.
  Made(none);
  log.clear();
  Select(none);
  EXPECT_EQ(Calls("M:"), (Log{"M:WillLoseControlOfMainView", "M:DidLoseControlOfMainView"}));
  EXPECT_TRUE(Calls("N:").empty());
  EXPECT_EQ(screen->mainViewDelegate(), nullptr);
  EXPECT_EQ(screen->statusBarDelegate(), DisplayOf(a));
  // The bottom bar's holder was not asked to refill: its flag is its own.
  DisplayOf(a)->bottomNeedsUpdate = false;
  log.clear();
  Select(a);
  EXPECT_TRUE(Calls("A:NumberOfViews").empty());
}

TEST_F(RegionProtocolTest, AHolderWhoseStatusBarAnimationNeverEndsIsNotToldItEnded) {
  OpenSettled();
  Made(a)->runAnimationCompletion = false;
  Select(a);
  EXPECT_EQ(Calls("A:PerformStatusBarAnimation").size(), 1u);
  EXPECT_TRUE(Calls("A:AfterStatusBarAnimation").empty());
}

TEST_F(RegionProtocolTest, TheBottomBarBaseReloadsOncePerGain) {
  // Two category displays of the real base take the bottom bar in turn.
  auto c1 = std::make_shared<TestNode>(10);
  auto c2 = std::make_shared<TestNode>(11);
  for (const auto& c : {c1, c2}) {
    root->AddChildNode(c);
    c->SetTreeNodeDisplayFactory(nullptr);
    c->SetCurrentTreeNodeDisplay(std::make_shared<VCGarageUpgradePartCategoryDisplay>(c));
  }
  for (int i = 0; i < 3; ++i) c1->AddChildNode(std::make_shared<TestNode>(20 + i));
  c2->AddChildNode(std::make_shared<TestNode>(30));
  // The root takes the bottom bar without filling it, so the categories' display makes the pool.
  Made(root)->bottomNeedsUpdate = false;
  OpenSettled();
  auto* d1 = dynamic_cast<VCGarageUpgradeBaseBottomScrollCyclerDisplay*>(c1->CurrentTreeNodeDisplay().get());
  ASSERT_TRUE(d1);
  EXPECT_TRUE(d1->bottomBarNeedsUpdate()) << "set at construction";
  Select(c1);
  EXPECT_FALSE(d1->bottomBarNeedsUpdate()) << "the list asked for the count";
  EXPECT_EQ(screen->bottomBarCycler->numberOfViews(), 3);
  Select(c2);
  EXPECT_EQ(screen->bottomBarCycler->numberOfViews(), 1);
  // Gaining the bottom bar again sets the flag again, so the list is rebuilt for c1.
  Select(c1);
  EXPECT_EQ(screen->bottomBarCycler->numberOfViews(), 3);
  // The pooled cells are the base's: 100 by 100, pivot on the left edge, on the UI layer.
  Transform* cell = screen->bottomBarCycler->GetViewForManagedIndex(0);
  ASSERT_TRUE(cell);
  const auto* widget = cell->gameObject()->GetComponent<UIWidget>();
  ASSERT_TRUE(widget);
  EXPECT_EQ(widget->width(), 100);
  EXPECT_EQ(widget->height(), 100);
  EXPECT_EQ(widget->pivot, UIPivot::Left);
  EXPECT_EQ(cell->gameObject()->layer(), 5);
}

TEST_F(RegionProtocolTest, TheRootDisplayFillsTheSideBarOnce) {
  // The real root display over categories whose cells have views.
  auto realRoot = std::make_shared<TestNode>(50);
  realRoot->SetTreeNodeDisplayFactory(std::make_shared<VCGarageUpgradeRootDisplayFactory>());
  tree = std::make_shared<SingleSelectionTree>();
  tree->AddRootTreeNode(realRoot);
  std::vector<std::shared_ptr<TestNode>> categories;
  for (int i = 0; i < 3; ++i) categories.push_back(AddNode(realRoot, 60 + i, "C" + std::to_string(i), {}));
  // A child without a factory is skipped.
  realRoot->AddChildNode(std::make_shared<TestNode>(70));
  ASSERT_TRUE(Open());
  Settle();
  Transform* table = screen->sideBarTable->transform();
  ASSERT_EQ(table->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(table->GetChild(i)->gameObject()->name(), "000" + std::to_string(i)) << "named by its place";
    EXPECT_TRUE(table->GetChild(i)->gameObject()->activeSelf());
  }
  EXPECT_FALSE(dynamic_cast<VCGarageUpgradeRootDisplay*>(realRoot->CurrentTreeNodeDisplay().get())->sideBarNeedsUpdate());
  // Selecting a category and coming back neither refills the table nor asks the factories again.
  Select(categories[1]);
  Select(realRoot);
  Settle();
  EXPECT_EQ(table->childCount(), 3);
  for (const auto& c : categories)
    EXPECT_EQ(std::static_pointer_cast<RecordingFactory>(c->TreeNodeDisplayFactory())->made, 1);
}

// A root category button with a name label and a resizable widget, as the side bar shows it.
VCGarageUpgradeRootPartCategoryButton* RootButton(const std::string& name) {
  GameObject* o = GameObject::Create(name);
  auto* button = o->AddComponent<VCGarageUpgradeRootPartCategoryButton>();
  auto* widget = o->AddComponent<UIWidget>();
  widget->SetDimensions(225.0f, 90.0f);
  button->resizableWidget = ObjectMap::HandleOf(widget);
  GameObject* label = GameObject::Create("Name");
  label->transform()->SetParent(o->transform(), false);
  button->nameLabel = ObjectMap::HandleOf(label->AddComponent<UILabel>());
  return button;
}

TEST_F(RegionProtocolTest, RootLabelsShowOnlyAboveTheCollapsedWidth) {
  auto realRoot = std::make_shared<TestNode>(50);
  auto category = std::make_shared<TestNode>(51);
  realRoot->AddChildNode(category);
  auto cell = std::make_shared<VCGarageUpgradeRootPartCategoryDisplay>(category);
  auto* button = RootButton("Category");
  cell->SetView(button);
  category->SetCurrentTreeNodeDisplay(cell);
  VCGarageUpgradeRootDisplay display(realRoot);
  struct Case {
    int width;
    float alpha;
  } cases[] = {{100, 0.0f}, {101, 1.0f}, {225, 1.0f}, {99, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    button->nameLabel->SetAlpha(1.0f - c.alpha);
    display.SideBarWillChangeDimensions(c.width, 600);
    engine->RunFrames(30);
    EXPECT_FLOAT_EQ(button->nameLabel->alpha(), c.alpha);
    EXPECT_EQ(button->resizableWidget->width(), c.width);
    EXPECT_EQ(button->resizableWidget->height(), 90);
  }
}

// A status-bar display that records its base's four operations.
class RecordingStatusBar : public VCGarageUpgradeBaseStatusBarDisplay {
 public:
  RecordingStatusBar(const std::shared_ptr<ITreeNode>& node, Log* log) : VCGarageUpgradeBaseStatusBarDisplay(node), log(log) {}
  void UpdateSize(int w, int h) override { log->push_back("UpdateSize" + RecordingDisplay::Size(w, h)); }
  void BeforeAnimation() override { log->push_back("BeforeAnimation"); }
  void PerformAnimation(std::function<void()> done) override {
    log->push_back("PerformAnimation");
    done();
  }
  void AfterAnimation() override { log->push_back("AfterAnimation"); }
  void SetSelected(bool selected) override { log->push_back(selected ? "Selected" : "Unselected"); }
  void PrepareToBeHidden() override { log->push_back("PrepareToBeHidden"); }
  Log* log;
};

class StatusBarFactory : public ITreeNodeDisplayFactory {
 public:
  explicit StatusBarFactory(Log* log) : log(log) {}
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(const std::shared_ptr<ITreeNode>& node) override {
    if (!display) display = std::make_shared<RecordingStatusBar>(node, log);
    display->_displayTreeNode(node);
    ++requests;
    return display;
  }
  void Destroy() override {}
  Log* log;
  std::shared_ptr<RecordingStatusBar> display;
  int requests = 0;
};

// A node display with the status-bar base's behaviour only.
class StatusBarBaseOnly : public VCGarageUpgradeStatusBarDisplay {
 public:
  using VCGarageUpgradeStatusBarDisplay::VCGarageUpgradeStatusBarDisplay;
  void PrepareToBeShown() override {}
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
};

TEST_F(RegionProtocolTest, NodeDisplaysForwardToTheirStatusBarsBaseOnly) {
  auto node = std::make_shared<TestNode>(80);
  StatusBarBaseOnly display(node);
  // Without a factory the display does not want the status bar and forwards nothing.
  EXPECT_FALSE(display.WantsControlOfStatusBar());
  display.StatusBarDidChangeDimensions(10, 20);
  display.PerformStatusBarAnimation([] { FAIL() << "no status bar to animate"; });
  EXPECT_EQ(display.GetStatusBar(), nullptr);

  auto factory = std::make_shared<StatusBarFactory>(&log);
  node->StatusBarDisplayFactory = factory;
  EXPECT_TRUE(display.WantsControlOfStatusBar());
  EXPECT_TRUE(display.WantsControlOfStatusBar());
  EXPECT_EQ(factory->requests, 2) << "each question re-points the status-bar display";
  EXPECT_EQ(node->StatusBarDisplay, factory->display);
  bool finished = false;
  display.StatusBarWillChangeDimensions(1, 2);
  display.StatusBarDidChangeDimensions(300, 40);
  display.BeforeStatusBarAnimation();
  display.PerformStatusBarAnimation([&] { finished = true; });
  display.AfterStatusBarAnimation();
  display.SetSelected(true);
  display.PrepareToBeHidden();
  EXPECT_TRUE(finished);
  EXPECT_EQ(log, (Log{"UpdateSize(300,40)", "BeforeAnimation", "PerformAnimation", "AfterAnimation", "Selected",
                      "PrepareToBeHidden"}));

  // A status bar of another class (the kit's) is activated and hidden but never resized or animated.
  log.clear();
  GameObject* view = GameObject::Create("KitBar");
  view->AddComponent<UIView>();
  auto kit = std::make_shared<VCGarageUpgradeKitStatusBarDisplay>(node);
  kit->SetView(view);
  node->StatusBarDisplayFactory.reset();
  node->StatusBarDisplay = kit;
  GameObject* hidden = GameObject::Create("HiddenPart");
  hidden->transform()->SetParent(view->transform(), false);
  hidden->SetActive(false);
  view->SetActive(false);
  display.DidGainControlOfStatusBar();
  EXPECT_TRUE(view->activeSelf());
  EXPECT_FALSE(hidden->activeSelf()) << "the parts the status-bar display hid stay hidden";
  display.WillLoseControlOfStatusBar();
  EXPECT_FALSE(view->activeSelf());
  display.StatusBarDidChangeDimensions(300, 40);
  finished = false;
  display.PerformStatusBarAnimation([&] { finished = true; });
  EXPECT_FALSE(finished);
  EXPECT_EQ(display.GetStatusBar(), view->transform());
}

TEST_F(RegionProtocolTest, MainViewSizesReachOnlyThePartMainViewBase) {
  auto node = std::make_shared<TestNode>(81);
  VCGarageUpgradePartDisplay display(node);
  EXPECT_FALSE(display.WantsControlOfMainView()) << "no main-view factory";
  EXPECT_EQ(display.GetMainView(), nullptr);
  display.MainViewSizeDidChange(10, 10, false);
  // A part main view resizes its splitter; a wheel main view (not of the base) is left alone.
  GameObject* part = GameObject::Create("PartMainView");
  auto* behaviour = part->AddComponent<VCGarageUpgradePartMainViewBehavior>();
  auto partView = std::make_shared<VCGarageUpgradePartMainViewDisplay>(node);
  partView->SetView(behaviour);
  node->MainViewDisplay = partView;
  display.MainViewSizeDidChange(400, 300, false);
  EXPECT_EQ(display.GetMainView(), part->transform());
  display.WillLoseControlOfMainView();
  EXPECT_FALSE(part->activeSelf());
  GameObject* wheel = GameObject::Create("WheelMainView");
  auto* wheelBehaviour = wheel->AddComponent<VCGarageWheelMainViewBehavior>();
  auto* wheelWidget = wheel->AddComponent<UIWidget>();
  wheelWidget->SetDimensions(50.0f, 50.0f);
  wheelBehaviour->mainViewWidget = ObjectMap::HandleOf(wheelWidget);
  auto wheelView = std::make_shared<VCGarageUpgradeWheelMainViewDisplay>(node);
  wheelView->SetView(wheelBehaviour);
  node->MainViewDisplay = wheelView;
  display.MainViewSizeDidChange(400, 300, false);
  EXPECT_EQ(wheelWidget->width(), 50);
}

TEST_F(RegionProtocolTest, ADestroyedDisplayHearsNothingAndHidesItsChildren) {
  // A category display observing a notification stops on Destroy and hides its children's cells.
  class Observing : public VCGarageUpgradePartCategoryDisplay {
   public:
    using VCGarageUpgradePartCategoryDisplay::VCGarageUpgradePartCategoryDisplay;
    void Heard(const NSNotification&) { ++heard; }
    int heard = 0;
  };
  auto node = std::make_shared<TestNode>(90);
  auto child = AddNode(node, 91, "Child", {});
  Made(child);
  auto display = std::make_shared<Observing>(node);
  NSNotificationCenter::DefaultCenter().AddObserver<&Observing::Heard>(display.get(), "Probe");
  NSNotificationCenter::DefaultCenter().PostNotification("Probe");
  display->Destroy();
  NSNotificationCenter::DefaultCenter().PostNotification("Probe");
  EXPECT_EQ(display->heard, 1);
  EXPECT_EQ(log, (Log{"Child:PrepareToBeHidden"}));
}

}  // namespace
}  // namespace upgradescreen
