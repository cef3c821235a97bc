// UIUpgradesCycler: a wrapping horizontal carousel of upgrade panels, one view per data item,
// that springs to one panel at a time. A swipe longer than a threshold (75, or 250 while the
// centred panel is expanded) from the centred panel goes to its neighbour, wrapping at either
// end; any drag of 4 or more collapses the open panels. The panels rotate without being
// reconfigured. Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "ui/lists/ui_scroll_cycler.h"

// What the carousel needs of an upgrade panel (a component on each item view).
class IUpgradePanelView {
 public:
  virtual ~IUpgradePanelView() = default;
  virtual bool IsExpanded() const = 0;
  virtual void SetTopPanelButtonEnabled(bool enabled) = 0;
  virtual void CollapseAnimated(bool animated) = 0;
  virtual void PanelViewDidAppear() = 0;
  virtual void RefreshPartCells() = 0;
};

class IUpgradesCyclerDataSource {
 public:
  virtual ~IUpgradesCyclerDataSource() = default;
  // Before an open panel is collapsed by the carousel.
  virtual void WillCollapsePanel(IUpgradePanelView* panel) = 0;
  virtual void CyclerDidCleanUp() = 0;
};

// Posted when a panel has been centred; the extra information is its index (int).
inline constexpr std::string_view UpgradePanelCenteredNotification = "UpgradePanelCenteredNotification";

class UIUpgradesCycler : public UIScrollCycler {
 public:
  COMPONENT_CLONE(UIUpgradesCycler)
  IUpgradesCyclerDataSource* upgradesDataSource = nullptr;
  float collapsedSwipeThreshold = 75.0f;
  float expandedSwipeThreshold = 250.0f;
  float springStrength = 10.0f;
  // A drag at least this long (accumulated, along x) collapses the open panels.
  static constexpr float kCollapseDrag = 4.0f;

  // ((i rem n) + n) rem n; 0 for an empty pool.
  static int SafeModulusIndex(int index, int count);

  void Initialize() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;
  using UIScrollCycler::SetPanelDimensions;
  void SetPanelDimensions(Vector2 size) override;
  void CreateManagedViews() override;
  void CreateManagedView() override;
  void InitializeManagedViewAlignment() override;
  void ResetScrollView() override;
  void CleanUp() override;
  bool CanPageToTheBack() override;
  bool CanPageToTheFront() override;
  void PageViewsToTheBack() override;
  void PageViewsToTheFront() override;
  void ScrollToIndex(int index) override;

  void ScrollViewDidScroll(Vector2 delta);
  void ScrollViewDidFinishScrolling();
  void CenterOn(Transform* target);
  void CenterOn(Transform* target, Vector3 panelCentre);
  void OnChildCentered(GameObject* centred);
  void CloseOpenedPanels();

  IUpgradePanelView* GetPanelViewForIndex(int index) const;
  std::vector<IUpgradePanelView*> GetPanelViews() const;
  IUpgradePanelView* GetCenteredPanelView() const;
  void PanelViewsDidAppear();
  void RefreshAllPartCells();
  int centeredIndex() const { return firstConfiguredIndex_; }
  GameObject* centeredObject() const { return centred_.Get(); }
  Vector3 dragAccumulator() const { return drag_; }

 private:
  static IUpgradePanelView* PanelOf(GameObject* object);
  void Hook();
  void ToggleTopPanelButton();
  // The panel views of the pool, in creation (name) order.
  void CollectPanelViews();

  std::vector<Handle<GameObject>> panelViews_;
  Handle<GameObject> centred_;
  Vector3 drag_;
  bool finishedHandled_ = false;
};
