// The four regions of the upgrade screen (side bar, bottom bar, status bar, main view) as the
// screen sees their holders. When the selection moves, the screen asks the new node's display
// region by region whether it wants the region; a display that wants it becomes its holder and
// fills it when asked. Every garage node display implements all four. Main thread only.
#pragma once

#include <functional>

class IUIScrollCyclerDataSource;
class Transform;
class UITable;

class IGarageUpgradeSideBarDelegate {
 public:
  virtual ~IGarageUpgradeSideBarDelegate() = default;
  // Puts one view per root category into the table.
  virtual void LoadDataIntoSideBarTable(UITable* table) = 0;
  virtual bool WantsControlOfSideBar() = 0;
  virtual bool SideBarNeedsUpdate() = 0;
  virtual void WillLoseControlOfSideBar() = 0;
  virtual void DidLoseControlOfSideBar() = 0;
  virtual void WillGainControlOfSideBar() = 0;
  virtual void DidGainControlOfSideBar() = 0;
  virtual void SideBarWillChangeDimensions(int width, int height) = 0;
  virtual void SideBarDidChangeDimensions(int width, int height) = 0;
};

class IGarageUpgradeBottomBarDelegate {
 public:
  virtual ~IGarageUpgradeBottomBarDelegate() = default;
  virtual bool WantsControlOfBottomBar() = 0;
  virtual bool BottomBarNeedsUpdate() = 0;
  virtual void WillLoseControlOfBottomBar() = 0;
  virtual void DidLoseControlOfBottomBar() = 0;
  virtual void WillGainControlOfBottomBar() = 0;
  virtual void DidGainControlOfBottomBar() = 0;
  // A view placed in front of the list, or null.
  virtual Transform* GetBottomBarFrontView() = 0;
  // The list's data source, or null.
  virtual IUIScrollCyclerDataSource* GetBottomBarCyclerDataSource() = 0;
};

class IGarageUpgradeStatusBarDelegate {
 public:
  virtual ~IGarageUpgradeStatusBarDelegate() = default;
  virtual bool WantsControlOfStatusBar() = 0;
  virtual bool StatusBarNeedsUpdate() = 0;
  virtual void WillLoseControlOfStatusBar() = 0;
  virtual void DidLoseControlOfStatusBar() = 0;
  virtual void WillGainControlOfStatusBar() = 0;
  virtual void DidGainControlOfStatusBar() = 0;
  // The status-bar view, or null.
  virtual Transform* GetStatusBar() = 0;
  virtual void StatusBarWillChangeDimensions(int width, int height) = 0;
  virtual void StatusBarDidChangeDimensions(int width, int height) = 0;
  virtual void BeforeStatusBarAnimation() = 0;
  // The completion may never run (a holder without an animation).
  virtual void PerformStatusBarAnimation(std::function<void()> completion) = 0;
  virtual void AfterStatusBarAnimation() = 0;
};

class IGarageUpgradeMainViewDelegate {
 public:
  virtual ~IGarageUpgradeMainViewDelegate() = default;
  virtual bool WantsControlOfMainView() = 0;
  virtual bool MainViewNeedsUpdate() = 0;
  virtual void WillLoseControlOfMainView() = 0;
  virtual void DidLoseControlOfMainView() = 0;
  virtual void WillGainControlOfMainView() = 0;
  virtual void DidGainControlOfMainView() = 0;
  // The main view, or null.
  virtual Transform* GetMainView() = 0;
  virtual void MainViewSizeWillChange(int width, int height) = 0;
  virtual void MainViewSizeDidChange(int width, int height, bool animated) = 0;
};
