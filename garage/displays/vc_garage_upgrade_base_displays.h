// The base displays of the garage trees. A node display (the VCGarageUpgradeBaseDisplay family)
// is a node's current display: its cell in the bottom bar or side bar, and the holder of the
// screen regions it wants while its node is selected. Status-bar and main-view displays live in
// a garage node's StatusBarDisplay and MainViewDisplay slots; the node display that holds the
// status bar or main view shows their view there. A display keeps a handle to its view
// behaviour, which reads as none once the view's object is destroyed, and a weak link to its
// node (the node owns its cell display). Displays observe notifications through their
// NotificationObserver base, so a destroyed display is never called. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "foundation/tree_node.h"
#include "garage/displays/garage_region_delegates.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/view/ui_view.h"

class VCGarageUpgradeBaseTreeNode;

// The view handle every garage display keeps: the view behaviour, seen by the tree as its object.
class GarageDisplayView {
 public:
  GameObject* Object() const;
  UIView* Behaviour() const { return view_.Get(); }
  template <class T>
  T* As() const {
    return dynamic_cast<T*>(view_.Get());
  }
  // The object's first view behaviour; none without one.
  void SetObject(GameObject* object);
  void SetBehaviour(UIView* view);
  Transform* transform() const;

 private:
  Handle<UIView> view_;
};

// A tree display that keeps its view as a GarageDisplayView.
class GarageViewHolder : public ITreeNodeDisplay {
 public:
  GameObject* View() const override { return view_.Object(); }
  void SetView(GameObject* view) override { view_.SetObject(view); }
  void SetView(UIView* view) { view_.SetBehaviour(view); }
  UIView* ViewBehaviour() const { return view_.Behaviour(); }
  template <class T>
  T* ViewAs() const {
    return view_.As<T>();
  }

 private:
  GarageDisplayView view_;
};

class VCGarageUpgradeBaseDisplay : public GarageViewHolder,
                                   public IGarageUpgradeSideBarDelegate,
                                   public IGarageUpgradeBottomBarDelegate,
                                   public IGarageUpgradeStatusBarDelegate,
                                   public IGarageUpgradeMainViewDelegate,
                                   public NotificationObserver {
 public:
  explicit VCGarageUpgradeBaseDisplay(const std::shared_ptr<ITreeNode>& node) : node_(node) {}

  // Side bar.
  void LoadDataIntoSideBarTable(UITable* /*table*/) override {}
  bool WantsControlOfSideBar() override { return false; }
  bool SideBarNeedsUpdate() override { return true; }
  void WillLoseControlOfSideBar() override {}
  void DidLoseControlOfSideBar() override {}
  void WillGainControlOfSideBar() override {}
  void DidGainControlOfSideBar() override {}
  void SideBarWillChangeDimensions(int /*width*/, int /*height*/) override {}
  void SideBarDidChangeDimensions(int /*width*/, int /*height*/) override {}
  // Bottom bar.
  bool WantsControlOfBottomBar() override { return false; }
  bool BottomBarNeedsUpdate() override { return false; }
  void WillLoseControlOfBottomBar() override {}
  void DidLoseControlOfBottomBar() override {}
  void WillGainControlOfBottomBar() override {}
  void DidGainControlOfBottomBar() override {}
  Transform* GetBottomBarFrontView() override { return nullptr; }
  IUIScrollCyclerDataSource* GetBottomBarCyclerDataSource() override { return nullptr; }
  // Status bar.
  bool WantsControlOfStatusBar() override { return false; }
  bool StatusBarNeedsUpdate() override { return false; }
  void WillLoseControlOfStatusBar() override {}
  void DidLoseControlOfStatusBar() override {}
  void WillGainControlOfStatusBar() override {}
  void DidGainControlOfStatusBar() override {}
  Transform* GetStatusBar() override { return nullptr; }
  void StatusBarWillChangeDimensions(int /*width*/, int /*height*/) override {}
  void StatusBarDidChangeDimensions(int /*width*/, int /*height*/) override {}
  void BeforeStatusBarAnimation() override {}
  void PerformStatusBarAnimation(std::function<void()> /*completion*/) override {}
  void AfterStatusBarAnimation() override {}
  // Main view.
  bool WantsControlOfMainView() override { return false; }
  bool MainViewNeedsUpdate() override { return false; }
  void WillLoseControlOfMainView() override {}
  void DidLoseControlOfMainView() override {}
  void WillGainControlOfMainView() override {}
  void DidGainControlOfMainView() override {}
  Transform* GetMainView() override { return nullptr; }
  void MainViewSizeWillChange(int /*width*/, int /*height*/) override {}
  void MainViewSizeDidChange(int /*width*/, int /*height*/, bool /*animated*/) override {}

  // Stops observing every notification, then hides itself.
  void Destroy() override;
  void _displayTreeNode(const std::shared_ptr<ITreeNode>& node) override { node_ = node; }

  std::shared_ptr<ITreeNode> Node() const { return node_.lock(); }
  // The node as a garage node, or null.
  std::shared_ptr<VCGarageUpgradeBaseTreeNode> GarageNode() const;

 private:
  std::weak_ptr<ITreeNode> node_;
};

// Node displays that hand the status bar to their node's status-bar display.
class VCGarageUpgradeStatusBarDisplay : public VCGarageUpgradeBaseDisplay {
 public:
  using VCGarageUpgradeBaseDisplay::VCGarageUpgradeBaseDisplay;

  // Makes or re-points the node's status-bar display through its factory (which prepares it to
  // be shown); whether the node has one.
  bool WantsControlOfStatusBar() override;
  bool StatusBarNeedsUpdate() override { return true; }
  void WillLoseControlOfStatusBar() override;
  void DidGainControlOfStatusBar() override;
  Transform* GetStatusBar() override;
  void StatusBarDidChangeDimensions(int width, int height) override;
  void BeforeStatusBarAnimation() override;
  void PerformStatusBarAnimation(std::function<void()> completion) override;
  void AfterStatusBarAnimation() override;
  void SetSelected(bool selected) override;
  void PrepareToBeHidden() override;

 protected:
  // The node's status-bar display, or null.
  std::shared_ptr<ITreeNodeDisplay> StatusBarDisplay() const;
};

// Node displays that also hand the main view to their node's main-view display.
class VCGarageUpgradeMainViewDisplay : public VCGarageUpgradeStatusBarDisplay {
 public:
  using VCGarageUpgradeStatusBarDisplay::VCGarageUpgradeStatusBarDisplay;

  bool WantsControlOfMainView() override;
  bool MainViewNeedsUpdate() override { return true; }
  void WillLoseControlOfMainView() override;
  // The screen activates the main view when it places it.
  void DidLoseControlOfMainView() override {}
  Transform* GetMainView() override;
  void MainViewSizeDidChange(int width, int height, bool animated) override;
  void SetSelected(bool selected) override;
  void PrepareToBeHidden() override;

 protected:
  std::shared_ptr<ITreeNodeDisplay> MainViewDisplay() const;
};

// Node displays whose node's children fill the bottom bar; the display is the list's data source.
class VCGarageUpgradeBaseBottomScrollCyclerDisplay : public VCGarageUpgradeStatusBarDisplay,
                                                     public IUIScrollCyclerDataSource {
 public:
  using VCGarageUpgradeStatusBarDisplay::VCGarageUpgradeStatusBarDisplay;

  bool WantsControlOfBottomBar() override { return true; }
  bool BottomBarNeedsUpdate() override { return bottomBarNeedsUpdate_; }
  // The list is rebuilt once per gain: asking for the count clears the flag.
  int NumberOfViews() override;
  // An empty 100 by 100 cell, pivot on its left edge, on the UI layer; subclasses parent their
  // cell views into it.
  Transform* CreateView() override;
  void ConfigureViewAtIndex(int index, Transform* cell) override = 0;
  void WillLoseControlOfBottomBar() override { PrepareToBeHidden(); }
  void DidGainControlOfBottomBar() override;
  IUIScrollCyclerDataSource* GetBottomBarCyclerDataSource() override { return this; }
  // Hides the children's cells; the status bar stays.
  void PrepareToBeHidden() override;
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}

  bool bottomBarNeedsUpdate() const { return bottomBarNeedsUpdate_; }

 private:
  bool bottomBarNeedsUpdate_ = true;
};

// The display of the tree's root: it fills the side bar with the root categories' buttons.
class VCGarageUpgradeRootDisplay : public VCGarageUpgradeBaseDisplay {
 public:
  using VCGarageUpgradeBaseDisplay::VCGarageUpgradeBaseDisplay;

  bool WantsControlOfSideBar() override { return true; }
  bool SideBarNeedsUpdate() override { return sideBarNeedsUpdate_; }
  // Asks each child's factory for its display and puts its view into the table; once per screen.
  void LoadDataIntoSideBarTable(UITable* table) override;
  void WillLoseControlOfSideBar() override { PrepareToBeHidden(); }
  // Root-category buttons follow the width; their names show only when it is above collapsed.
  void SideBarWillChangeDimensions(int width, int height) override;
  // Takes the bottom bar and leaves the list as it is.
  bool WantsControlOfBottomBar() override { return true; }
  void PrepareToBeShown() override {}
  void PrepareToBeHidden() override {}
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool /*selected*/) override {}

  bool sideBarNeedsUpdate() const { return sideBarNeedsUpdate_; }

 private:
  bool sideBarNeedsUpdate_ = true;
};

// A display that only holds a view (and, with GarageNodeViewDisplay, its node): the region
// displays' common ground. Destroy hides it; every other operation does nothing.
class GarageViewDisplay : public GarageViewHolder, public NotificationObserver {
 public:
  void Destroy() override { PrepareToBeHidden(); }
  void _displayTreeNode(const std::shared_ptr<ITreeNode>& /*node*/) override {}
  void PrepareToBeShown() override {}
  void PrepareToBeHidden() override {}
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool /*selected*/) override {}
};

class GarageNodeViewDisplay : public GarageViewDisplay {
 public:
  explicit GarageNodeViewDisplay(const std::shared_ptr<ITreeNode>& node) : node_(node) {}
  // Re-points the display at the node.
  void _displayTreeNode(const std::shared_ptr<ITreeNode>& node) override { node_ = node; }
  std::shared_ptr<ITreeNode> Node() const { return node_.lock(); }

 private:
  std::weak_ptr<ITreeNode> node_;
};

// The base of the status-bar displays. Subclasses that observe stop in PrepareToBeHidden.
class VCGarageUpgradeBaseStatusBarDisplay : public GarageNodeViewDisplay {
 public:
  using GarageNodeViewDisplay::GarageNodeViewDisplay;

  virtual void UpdateSize(int /*width*/, int /*height*/) {}
  virtual void BeforeAnimation() {}
  // The completion is not run by the base.
  virtual void PerformAnimation(std::function<void()> /*completion*/) {}
  virtual void AfterAnimation() {}
};

// The base of the main-view displays of parts, kits and tyres. It keeps no node.
class VCGarageUpgradePartMainViewBaseDisplay : public GarageViewDisplay {
 public:
  // Stops observing every notification.
  void PrepareToBeHidden() override;
  // Resizes the part main view behaviour; nothing for another view.
  virtual void UpdateSize(int width, int height, bool animated);
};
