// VCGarageUpgradeBehavior: the screen on which the player upgrades or customises the current
// car, laid over the garage scene. It shows one selection tree in four regions (side bar of root
// categories, bottom bar of cells with an optional front view, status bar, main view) and draws
// none of their contents: on each selection change it offers the regions to the new node's
// display, which fills those it takes. It lays the regions out, collapses and expands the side
// bar, animates the bottom bar and two flares, and follows garage deep links into the tree.
// The screen holds its region owners weakly and owns no display. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "foundation/single_selection_tree.h"
#include "garage/displays/garage_region_delegates.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/widgets/ui_event_button.h"

class UIPanel;
class UIScrollCycler;
class UIScrollView;
class UITable;
class UIWidget;

class VCGarageUpgradeBehavior : public JUVBaseOverlayView,
                                public ITreeNodeSelectionDelegate,
                                public NotificationObserver {
 public:
  COMPONENT_CLONE(VCGarageUpgradeBehavior)
  static constexpr const char* kClassName = "VCGarageUpgradeBehavior";
  static constexpr int kCollapsedSideBarWidth = 100;
  static constexpr int kExpandedSideBarWidth = 225;
  static constexpr int kTopBarAllowance = 80;
  static constexpr int kBottomBarAllowance = 300;

  // The prefab's views.
  Handle<UIWidget> contentArea;
  Handle<UIWidget> bottomBarInsetWidget;
  Handle<UIWidget> sideBarWidget;
  Handle<UIScrollView> sideBarScrollView;
  Handle<UITable> sideBarTable;
  Handle<UIWidget> bottomBarWidget;
  Handle<UIScrollCycler> bottomBarCycler;
  Handle<GameObject> rightSlidePanel;
  Handle<GameObject> bottomSlidePanel;
  Handle<GameObject> statusBarParent;
  Handle<GameObject> mainViewParent;
  Handle<UIWidget> frontViewContainer;
  Handle<GameObject> frontViewHolder;
  Handle<UIEventButton> dragButton;
  Handle<UIWidget> rootCategoryFlare;
  Handle<UIWidget> bottomBarFlare;

  // Prepares the screen for a tree: `node` (may be null or locked) is selected first, a title
  // that is not empty goes to the top bar.
  void Load(std::shared_ptr<SingleSelectionTree> tree, const std::shared_ptr<ITreeNode>& node,
            const std::string& title);
  // The overlay's show, then the top bar's base state 1 with the title it holds.
  void Show() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  // ITreeNodeSelectionDelegate.
  void TreeNodeWillChangeSelection(const std::shared_ptr<ITreeNode>& previous,
                                   const std::shared_ptr<ITreeNode>& next) override;
  void TreeNodeDidChangeSelection(const std::shared_ptr<ITreeNode>& previous,
                                  const std::shared_ptr<ITreeNode>& next) override;
  // A root category selected again toggles the side bar.
  void TreeNodeDidReselectSelection(const std::shared_ptr<ITreeNode>& node) override;
  void TreeNodeHasBeenUpdated(const std::shared_ptr<ITreeNode>& /*node*/) override {}

  // Selects the node's ancestors from the top, then the node.
  void RecursivelyChangeSelectedTreeNode(const std::shared_ptr<ITreeNode>& node);
  void Refresh();
  void RefreshSideBar();
  void RefreshBottomScrollCycler();
  void RefreshStatusBar();
  void RefreshMainBar();
  // Offer a region to a display (null: a display that wants nothing).
  void UpdateGarageUpgradeSideBarController(const std::shared_ptr<ITreeNodeDisplay>& display);
  void UpdateGarageUpgradeBottomBarController(const std::shared_ptr<ITreeNodeDisplay>& display);
  void UpdateGarageUpgradeStatusBarController(const std::shared_ptr<ITreeNodeDisplay>& display);
  void UpdateGarageUpgradeMainViewController(const std::shared_ptr<ITreeNodeDisplay>& display);
  void ShrinkSideBar();
  void GrowSideBar();
  void UpdateBottomBarFrontView();
  void AnimateBottomBarIn(float x, bool full);
  void AnimateRootPartCategoryFlare(GameObject* view);
  void UpdateMainViewSize(int width, int height, bool animated);
  void UpdateStatusBarSize(int width, int height);
  void OnScreenResize();
  void OnDragButtonClicked(UIEventButton* sender);
  void DeepLink(const NSNotification& notification);

  // State, for the screen's tests.
  const std::shared_ptr<SingleSelectionTree>& tree() const { return tree_; }
  int sideBarWidth() const { return sideBarWidth_; }
  std::shared_ptr<IGarageUpgradeSideBarDelegate> sideBarDelegate() const;
  std::shared_ptr<IGarageUpgradeBottomBarDelegate> bottomBarDelegate() const;
  std::shared_ptr<IGarageUpgradeStatusBarDelegate> statusBarDelegate() const;
  std::shared_ptr<IGarageUpgradeMainViewDelegate> mainViewDelegate() const;
  const std::shared_ptr<ITreeNode> lastFlaredRootNode() const { return lastFlaredRootNode_.lock(); }

 private:
  // The screen size in UI units, none negative.
  Vector2 ScreenSize();
  void ChangeSideBarWidth(int target);
  void StopObserving();

  std::shared_ptr<SingleSelectionTree> tree_;
  std::weak_ptr<ITreeNodeDisplay> sideBarOwner_;
  std::weak_ptr<ITreeNodeDisplay> bottomBarOwner_;
  std::weak_ptr<ITreeNodeDisplay> statusBarOwner_;
  std::weak_ptr<ITreeNodeDisplay> mainViewOwner_;
  std::weak_ptr<ITreeNode> lastFlaredRootNode_;
  int sideBarWidth_ = 0;
  UIEventButtonEvent::Token dragToken_ = 0;
  NavigationCommander::ResizeToken resizeToken_;
  // A selection moved by a display while the bottom bar reloads is refreshed after the reload.
  bool reloadingBottomBar_ = false;
  bool refreshAfterReload_ = false;
};

// Adds the screen's registry row and prefab builder (once per process).
void RegisterVCGarageUpgradeBehavior();
