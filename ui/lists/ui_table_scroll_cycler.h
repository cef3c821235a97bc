// Two recycling-list variants. UITableScrollCycler: a vertical list that grows upwards from the
// bottom of its window and shows its data in reverse order (the last item at the bottom), like a
// message history; its content rests 1 unit above the window's bottom edge after layout.
// UIDynamicScrollCycler: items of different sizes, each configured and measured before it is
// placed. Main thread only.
#pragma once

#include "ui/lists/ui_scroll_cycler.h"

class IUITableScrollCyclerDataSource : public IUIScrollCyclerDataSource {};

class UITableScrollCycler : public UIScrollCycler {
 public:
  COMPONENT_CLONE(UITableScrollCycler)
  // Setting it also sets the base data source.
  void SetTableDataSource(IUITableScrollCyclerDataSource* source);
  IUITableScrollCyclerDataSource* TableDataSource() const { return tableSource_; }

  int NumberOfViews() override;
  Transform* CreateView() override;
  // Names the item after the index; the data source fills it for the mirrored index.
  void ConfigureView(int index, Item& item) override;
  void CreateManagedView() override;
  void PageViewsToTheBack() override;
  void PageViewsToTheFront() override;
  bool CanPageToTheBack() override;
  bool CanPageToTheFront() override;
  void CalculateScrollPositions() override;
  void InitializeManagedViewAlignment() override;

 private:
  IUITableScrollCyclerDataSource* tableSource_ = nullptr;
};

class UIDynamicScrollCycler : public UIScrollCycler {
 public:
  COMPONENT_CLONE(UIDynamicScrollCycler)
  // The base configuration; then the item's stretching and anchors are switched off and it is
  // measured again.
  void ConfigureView(int index, Item& item) override;
  void PageViewsToTheBack() override;
  void PageViewsToTheFront() override;
};
