// The upgrade screen driven as a player would: the first selection, the side bar toggled by
// re-selecting a root category and by tapping its drag handle, the bottom bar's clip, drag rule,
// motions and exact ends, the root flare, region sizes, screen resizes, deep links into the tree
// (and none after the screen is gone), a display moving the selection while its cells are
// filled, and the bad inputs the screen must survive.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/physics.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_scroll_view.h"
#include "foundation/notification_center.h"
#include "garage/tree/garage_tree_texts.h"
#include "tests/garage/upgrade_screen_fixture.h"
#include "tests/support/log_capture.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/navigation_commander.h"

namespace upgradescreen {
namespace {

constexpr Wants kRoot{true, true, false, false};
constexpr Wants kCategory{false, true, true, true};

class UpgradeScreenTest : public UpgradeScreenFixture {
 protected:
  // A tree as the builders make it: one root holding two root categories of two items each.
  void SetUp() override {
    UpgradeScreenFixture::SetUp();
    root = AddNode(nullptr, 1, "R", kRoot);
    for (int c = 0; c < 2; ++c) {
      const std::string name = c == 0 ? "C" : "D";
      auto category = AddNode(root, 10 + c, name, kCategory);
      category->rootCategory = true;
      categories.push_back(category);
      for (int i = 0; i < 2; ++i) items.push_back(AddNode(category, 100 + 10 * c + i, name + std::to_string(i), {false, false, true, true}));
    }
    // The root takes the bottom bar and leaves the list as it is, as the root display does.
    Made(root)->bottomNeedsUpdate = false;
  }
  // Cells made as the side bar and the bottom bar make them.
  void MakeCells() {
    for (const auto& c : categories) Made(c);
    for (const auto& i : items) Made(i);
  }
  Transform* Cycler() const { return screen->bottomBarCycler->transform(); }
  Vector4 CyclerClip() const { return screen->bottomBarCycler->GetScrollView()->panel()->baseClipRegion; }

  std::shared_ptr<TestNode> root;
  std::vector<std::shared_ptr<TestNode>> categories, items;
};

TEST_F(UpgradeScreenTest, TheFirstSelectionIsTheNodeAskedFor) {
  MakeCells();
  ASSERT_TRUE(Open(items[3]));
  EXPECT_EQ(tree->SelectedTreeNode(), items[3]);
  EXPECT_TRUE(categories[1]->Highlighted()) << "its ancestors were selected on the way";
}

TEST_F(UpgradeScreenTest, ALockedFirstNodeOpensOnTheFirstRoot) {
  MakeCells();
  items[1]->locked = true;
  ASSERT_TRUE(Open(items[1]));
  EXPECT_EQ(tree->SelectedTreeNode(), root);
}

TEST_F(UpgradeScreenTest, OpeningGrowsTheSideBarAndFitsTheContentToTheScreen) {
  ASSERT_TRUE(Open(nullptr, "Upgrades"));
  EXPECT_EQ(tree->SelectedTreeNode(), root);
  EXPECT_EQ(screen->sideBarWidth(), 225);
  EXPECT_EQ(screen->contentArea->width(), 960);
  EXPECT_EQ(screen->contentArea->height(), 720 - 80);
  EXPECT_FALSE(screen->bottomBarWidget->gameObject()->activeSelf()) << "the root does not fill it";
  EXPECT_FALSE(screen->frontViewContainer->gameObject()->activeSelf());
  // The side bar is clipped to the area under the top bar.
  const Vector4 clip = screen->sideBarScrollView->panel()->baseClipRegion;
  EXPECT_FLOAT_EQ(clip.y, -(720.0f - 80.0f) / 2.0f);
  EXPECT_FLOAT_EQ(clip.w, 720.0f - 80.0f);
  Settle();
  EXPECT_EQ(SideBarWidth(), 225);
}

// The side bar's table lays its buttons out rightwards from the bar's left edge; its clip spans
// them, so a tap on a button reaches it and not the scene's full-screen orbit area below.
TEST_F(UpgradeScreenTest, ASideBarButtonTakesTheTapOverTheOrbitAreaBelow) {
  ASSERT_TRUE(Open(nullptr, "Upgrades"));
  GameObject* area = GameObject::Create("OrbitTouchArea");
  area->transform()->SetParent(GameObject::Find(NavigationCommander::kUIRootName)->transform(), false);
  area->AddComponent<UIPanel>()->depth = std::numeric_limits<int>::min();
  area->AddComponent<BoxCollider>()->size = {100000.0f, 100000.0f, 1.0f};
  GameObject* button = GameObject::Create("Button");
  button->transform()->SetParent(screen->sideBarTable->transform(), false);
  button->AddComponent<UIWidget>()->SetDimensions(229.0f, 84.0f);
  button->AddComponent<BoxCollider>()->size = {225.0f, 80.0f, 0.0f};
  screen->sideBarTable->Reposition();
  Settle(2);
  EXPECT_GT(button->transform()->localPosition.x, 112.5f) << "the button's centre lies right of half the width";
  const Vector2 centre = UIRoot::WorldToScreen(button->transform()->position());
  EXPECT_EQ(UICamera::Raycast(centre), button);
  // Beside the side bar the orbit area still takes the touches.
  const Vector2 beside = UIRoot::WorldToScreen(button->transform()->position() + Vector3{400.0f, 0.0f, 0.0f});
  EXPECT_EQ(UICamera::Raycast(beside), area);
}

TEST_F(UpgradeScreenTest, ReselectingARootCategoryOrTappingTheHandleTogglesTheSideBar) {
  MakeCells();
  ASSERT_TRUE(Open());
  Settle();
  Select(categories[0]);
  Settle();
  // Showing the category's cells collapsed the side bar.
  EXPECT_EQ(SideBarWidth(), 100);
  Select(categories[0]);  // reported as a re-selection
  engine->RunFor(0.1);
  EXPECT_GT(SideBarWidth(), 100);
  EXPECT_LT(SideBarWidth(), 225);
  Settle();
  EXPECT_EQ(SideBarWidth(), 225);
  EXPECT_EQ(screen->sideBarWidth(), 225);
  Select(categories[0]);
  Settle();
  EXPECT_EQ(SideBarWidth(), 100);
  // Re-selecting an item changes nothing.
  Select(items[0]);
  Settle();
  Select(items[0]);
  Settle();
  EXPECT_EQ(SideBarWidth(), 100);
  // The drag handle, tapped by path.
  const std::string handle =
      UIDriver::PathOf(screen->gameObject()).substr(std::string("UI Root/MenuRoot/").size()) +
      "/AnimatedGroup/ContentArea/DragButton";
  ASSERT_TRUE(Tap(handle));
  Settle();
  EXPECT_EQ(SideBarWidth(), 225);
  ASSERT_TRUE(Tap(handle));
  Settle();
  EXPECT_EQ(SideBarWidth(), 100);
}

TEST_F(UpgradeScreenTest, CollapsingACollapsedSideBarCallsNoOwner) {
  MakeCells();
  ASSERT_TRUE(Open());
  Settle();
  Select(categories[0]);
  Settle();
  ASSERT_EQ(SideBarWidth(), 100);
  log.clear();
  screen->ShrinkSideBar();
  Settle();
  EXPECT_TRUE(log.empty());
  screen->GrowSideBar();
  Settle();
  log.clear();
  screen->GrowSideBar();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(SideBarWidth(), 225);
}

TEST_F(UpgradeScreenTest, TheBottomBarSlidesInAndEndsExactlyHomeWithoutAFrontView) {
  MakeCells();
  ASSERT_TRUE(Open());
  Settle();
  Select(categories[0]);
  // Clipped from the side bar's edge (100 collapsed + the 20-unit inset) to the screen's.
  EXPECT_FLOAT_EQ(CyclerClip().z, 960.0f - 120.0f);
  EXPECT_FLOAT_EQ(CyclerClip().x, (960.0f - 120.0f) / 2.0f);
  EXPECT_TRUE(screen->bottomBarCycler->GetScrollView()->disableDragIfFits);
  EXPECT_FALSE(screen->frontViewContainer->gameObject()->activeSelf());
  // The list starts 200 left of home, overshoots by 100, then settles; dragging waits for it.
  EXPECT_FLOAT_EQ(Cycler()->localPosition.x, -200.0f);
  EXPECT_FALSE(screen->bottomBarCycler->GetScrollView()->enabled());
  EXPECT_FLOAT_EQ(screen->rightSlidePanel->transform()->localPosition.x, 960.0f);
  EXPECT_FLOAT_EQ(screen->bottomSlidePanel->transform()->localPosition.y, -300.0f);
  float furthest = -200.0f;
  for (double t = 0.0; t < 0.4; t += 1.0 / 60.0) {
    engine->RunFrame(1.0 / 60.0);
    furthest = std::max(furthest, Cycler()->localPosition.x);
  }
  EXPECT_NEAR(furthest, 100.0f, 3.0f);
  EXPECT_FALSE(screen->bottomBarCycler->GetScrollView()->enabled());
  engine->RunFor(0.4);
  EXPECT_EQ(Cycler()->localPosition.x, 0.0f);
  EXPECT_TRUE(screen->bottomBarCycler->GetScrollView()->enabled());
  EXPECT_EQ(screen->rightSlidePanel->transform()->localPosition, Vector3::zero());
  EXPECT_EQ(screen->bottomSlidePanel->transform()->localPosition, Vector3::zero());
  // The flare swept across and faded.
  EXPECT_FLOAT_EQ(screen->bottomBarFlare->transform()->localPosition.x, 960.0f);
  EXPECT_FLOAT_EQ(screen->bottomBarFlare->alpha(), 0.0f);
}

TEST_F(UpgradeScreenTest, AFrontViewNarrowsTheListAndLetsItBeDraggedWhenItFits) {
  MakeCells();
  auto front = DisplayOf(categories[1]);
  front->frontView = GameObject::Create("Front")->handle();
  ASSERT_TRUE(Open());
  Settle();
  Select(categories[1]);
  EXPECT_EQ(front->frontView->transform()->parent(), screen->frontViewHolder->transform());
  EXPECT_TRUE(screen->frontViewContainer->gameObject()->activeSelf());
  // C = W - (F + L): 960 - (160 + 120), the box as wide as a cell.
  EXPECT_FLOAT_EQ(CyclerClip().z, 680.0f);
  EXPECT_FALSE(screen->bottomBarCycler->GetScrollView()->disableDragIfFits);
  EXPECT_FALSE(screen->bottomBarCycler->gameObject()->activeSelf()) << "hidden while the box pops";
  Transform* box = screen->frontViewContainer->transform()->parent();
  engine->RunFor(0.24);
  EXPECT_GT(box->localScale.x, 1.3f);
  Settle(120);
  EXPECT_FLOAT_EQ(box->localScale.x, 1.0f);
  EXPECT_TRUE(screen->bottomBarCycler->gameObject()->activeSelf());
  EXPECT_EQ(Cycler()->localPosition.x, 160.0f) << "beside the front view";
  // Another category's cells without a front view empty the holder.
  Select(categories[0]);
  EXPECT_EQ(screen->frontViewHolder->transform()->childCount(), 0);
  EXPECT_FALSE(front->frontView->activeSelf());
  EXPECT_TRUE(screen->bottomBarCycler->GetScrollView()->disableDragIfFits);
}

TEST_F(UpgradeScreenTest, TheRootFlarePlaysOncePerRootCategoryInARow) {
  MakeCells();
  ASSERT_TRUE(Open());
  Settle();
  EXPECT_EQ(screen->lastFlaredRootNode(), root) << "the root flared on opening";
  Select(categories[0]);
  EXPECT_FLOAT_EQ(screen->rootCategoryFlare->alpha(), 0.9f);
  Settle();
  EXPECT_FLOAT_EQ(screen->rootCategoryFlare->alpha(), 0.0f);
  // Placed at the bottom flare's height (measured with the bottom bar at home).
  EXPECT_FLOAT_EQ(screen->rootCategoryFlare->transform()->position().y,
                  screen->bottomBarFlare->transform()->position().y);
  Select(items[0]);
  Select(categories[0]);
  EXPECT_FLOAT_EQ(screen->rootCategoryFlare->alpha(), 0.0f) << "the same root does not replay";
  Select(categories[1]);
  EXPECT_FLOAT_EQ(screen->rootCategoryFlare->alpha(), 0.9f);
  EXPECT_EQ(screen->lastFlaredRootNode(), categories[1]);
}

TEST_F(UpgradeScreenTest, RegionsArePlacedAndSizedRightOfTheSideBar) {
  MakeCells();
  auto bar = GameObject::Create("Bar");
  GameObject* widthChild = GameObject::Create("StatusBarWidget");
  widthChild->transform()->SetParent(bar->transform(), false);
  widthChild->AddComponent<UIWidget>();
  ASSERT_TRUE(Open());
  Settle();
  DisplayOf(categories[0])->statusBar = bar->handle();
  Select(categories[0]);
  Settle();
  EXPECT_EQ(bar->transform()->parent(), screen->statusBarParent->transform());
  EXPECT_TRUE(bar->activeSelf());
  // Sized when placed, while the side bar was still 225 wide.
  EXPECT_EQ(widthChild->GetComponent<UIWidget>()->width(), 960 - 225);
  const UIWidget* main = screen->mainViewParent->GetComponent<UIWidget>();
  EXPECT_EQ(main->width(), 960 - 100);
  EXPECT_EQ(main->height(), 640 - 140);
}

TEST_F(UpgradeScreenTest, AResizedScreenReclipsTheSideBarAndRefreshes) {
  MakeCells();
  ASSERT_TRUE(Open(categories[0]));
  Settle();
  log.clear();
  Screen::SetResolution(1024, 512);
  nav().InvalidateScreenDimensions();
  const float height = nav().GetScreenDimensions().y;
  EXPECT_FLOAT_EQ(screen->sideBarScrollView->panel()->baseClipRegion.w, height - 80.0f);
  EXPECT_FALSE(Calls("C:GetStatusBar").empty()) << "refreshed";
}

TEST_F(UpgradeScreenTest, AGarageDeepLinkMovesTheSelectionUntilTheScreenIsGone) {
  MakeCells();
  ASSERT_TRUE(Open());
  Settle();
  auto& center = NSNotificationCenter::DefaultCenter();
  center.PostNotification(GarageDeepLinkNotification, nullptr, std::any(std::string("TestNode/1/TestNode/11/TestNode/111")));
  EXPECT_EQ(tree->SelectedTreeNode(), items[3]);
  // Not a text, or a path that names nothing: ignored.
  center.PostNotification(GarageDeepLinkNotification, nullptr, std::any(42));
  center.PostNotification(GarageDeepLinkNotification, nullptr, std::any(std::string("TestNode/9")));
  EXPECT_EQ(tree->SelectedTreeNode(), items[3]);
  // Destroyed mid-tween: the screen clears its tree and hears nothing more.
  Select(categories[0]);
  auto keep = tree;
  GameObject::Destroy(screen->gameObject());
  engine->RunFrames(2);
  screen = nullptr;
  EXPECT_EQ(keep->GetNumberOfRootTreeNodes(), 0);
  EXPECT_EQ(keep->SelectedTreeNodeDelegate, nullptr);
  center.PostNotification(GarageDeepLinkNotification, nullptr, std::any(std::string("TestNode/1")));
  Settle();
}

TEST_F(UpgradeScreenTest, ADisplayMovingTheSelectionWhileItsCellsAreFilledIsFollowedAfterTheReload) {
  MakeCells();
  ASSERT_TRUE(Open());
  Settle();
  // The fitted item's cell selects itself as the list fills it.
  auto category = DisplayOf(categories[0]);
  int reloadsInside = 0;
  category->onConfigure = [&](int index) {
    if (index != 1) return;
    const int before = static_cast<int>(Calls("C:NumberOfViews").size());
    Select(items[1]);
    reloadsInside += static_cast<int>(Calls("C:NumberOfViews").size()) - before;
  };
  Select(categories[0]);
  EXPECT_EQ(reloadsInside, 0) << "the list never reloads inside its own reload";
  EXPECT_EQ(tree->SelectedTreeNode(), items[1]);
  EXPECT_EQ(screen->mainViewDelegate(), DisplayOf(items[1]));
  EXPECT_FALSE(Calls("C0:").empty() && Calls("C1:GetMainView").empty());
  EXPECT_FALSE(Calls("C1:GetMainView").empty()) << "the nested change was refreshed after the reload";
  Settle();
}

TEST_F(UpgradeScreenTest, BadTreesLeaveTheScreenEmptyWithoutACrash) {
  testsupport::LogCapture logs;
  // No roots.
  tree = std::make_shared<SingleSelectionTree>();
  ASSERT_TRUE(Open());
  EXPECT_FALSE(logs.Errors().empty());
  EXPECT_EQ(screen->sideBarDelegate(), nullptr);
  GameObject::DestroyImmediate(screen->gameObject());
  // A root without a factory or display, and no tree at all.
  tree = std::make_shared<SingleSelectionTree>();
  tree->AddRootTreeNode(std::make_shared<TestNode>(1));
  ASSERT_TRUE(Open());
  Settle();
  EXPECT_EQ(screen->mainViewDelegate(), nullptr);
  GameObject::DestroyImmediate(screen->gameObject());
  tree = nullptr;
  ASSERT_TRUE(Open());
  Settle();
}

}  // namespace
}  // namespace upgradescreen
