// JUVTabView: a small tab strip. A layout object supplies the tab items and the content of the
// focused tab, a data source the number of tabs; the strip rebuilds every item on each layout,
// including after each tab click, and tells its delegate which tab was chosen. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/view/ui_view.h"

class JUVTabView;
class UIEventButton;

class JUVTabItemView : public UIView {
 public:
  COMPONENT_CLONE(JUVTabItemView)
  int32_t TabViewIndex = 0;
  bool Focus = false;
  bool Highlighted = false;
};

class JUVTabContentView : public UIView {
 public:
  COMPONENT_CLONE(JUVTabContentView)
};

class JUVTabViewDataSource {
 public:
  virtual ~JUVTabViewDataSource() = default;
  virtual int32_t NumberOfTabsInTabView(JUVTabView* tabView) = 0;
};

class JUVTabViewDelegate {
 public:
  virtual ~JUVTabViewDelegate() = default;
  virtual void TabViewDidSelectTabItem(JUVTabItemView* item, JUVTabView* tabView) = 0;
};

// Makes the items and the content; a content view it makes is handed to the tab view's
// SetContentView, so the next layout removes it.
class JUVTabViewLayout {
 public:
  virtual ~JUVTabViewLayout() = default;
  virtual void ContentViewForTabAtIndex(int32_t /*index*/, int32_t /*count*/, JUVTabView* /*tabView*/) {}
  virtual JUVTabItemView* TabItemViewForTabAtIndex(int32_t /*index*/, int32_t /*count*/, JUVTabView* /*tabView*/) {
    return nullptr;
  }
};

class JUVTabView : public UIView {
 public:
  COMPONENT_CLONE(JUVTabView)
  // Where the layout puts the tab items (optional).
  Handle<GameObject> Container;
  // Not owned; each must outlive the tab view or be cleared first.
  JUVTabViewLayout* TabViewLayout = nullptr;
  JUVTabViewDataSource* DataSource = nullptr;
  JUVTabViewDelegate* TheDelegate = nullptr;
  int32_t FocusViewItemIndex = -1;

  using UIView::Initialize;
  void Initialize() override;
  void LayoutSubviews() override;
  void RemoveAllChildren();
  void TabItemViewClicked(UIEventButton* sender);
  void ClearFocusOnAllTabItemView();

  void SetContentView(JUVTabContentView* view);
  JUVTabContentView* ContentView() const { return contentView_.Get(); }
  // The items of the last layout, in tab order (skipped tabs have none).
  std::vector<JUVTabItemView*> TabItems() const;

 private:
  std::vector<Handle<JUVTabItemView>> items_;
  Handle<JUVTabContentView> contentView_;
};
