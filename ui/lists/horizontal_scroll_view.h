// Horizontal lists on a UIJUVScrollView: the plain list, whose data source makes and configures
// the cells of the content table, and the accordion, whose cells open sideways when their toggle
// button is tapped (pushing the cells to their right aside and scrolling the opened cell to the
// left edge, all in 0.35 s). Cells are named by their index. Dragging, momentum and spring-back
// are the toolkit scroll view's. Also UnityTouchControlView, a transparent view whose tap hands
// control to the 3D scene. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ui/ui_camera.h"
#include "ui/view/ui_juv_scroll_view.h"
#include "ui/view/ui_view.h"

class UIEventButton;

// Supplies the cells of a HorizontalScrollView.
class HorizontalScrollViewDelegate {
 public:
  virtual ~HorizontalScrollViewDelegate() = default;
  virtual int32_t NumberOfViews() = 0;
  // A new cell (it gets no index).
  virtual UIView* CreateNewView() = 0;
  virtual void ConfigureView(UIView* view, int32_t index) = 0;
  // Width and height of a closed cell.
  virtual Vector2 SizeForViews() = 0;
};

class HorizontalScrollView : public UIJUVScrollView, public UIScrollViewDelegate {
 public:
  COMPONENT_CLONE(HorizontalScrollView)
  // Cell names: the index in this format; parsing the name gives the index back.
  static constexpr const char* ViewIndexNameFormat = "%d";
  static std::string NameForIndex(int32_t index);
  // The index a cell name stands for; -1 for a name that is not a whole number.
  static int32_t IndexFromName(std::string_view name);

  std::vector<UIView*> VisibleViews;
  std::vector<UIView*> RecycledViews;
  bool ShouldResetScroll = true;
  int32_t Padding = 1;
  int32_t PrePadding = 0;
  bool DelayPadding = false;
  int32_t BufferViews = 0;
  Handle<UIView> ScrollLeftView;
  HorizontalScrollView* TheDelegate = nullptr;
  bool ShowsVerticalScrollIndicator = false;
  bool ShowsHorizontalScrollIndicator = true;

  void Start() override;
  virtual void TileViews() {}
  virtual void set_DataSource(HorizontalScrollViewDelegate* dataSource) { dataSource_ = dataSource; }
  virtual HorizontalScrollViewDelegate* get_DataSource() const { return dataSource_; }

  // Children of the content table (0 without one).
  int32_t NumberOfViews() const;
  int32_t NumberOfRows() const;
  UIView* CreateNewViewAtIndex(int32_t index);
  void ConfigureView(UIView* view, int32_t index);
  Vector2 SizeForViews();
  void ReloadData();
  void ReloadDataWithAnimation(bool /*animated*/) { ReloadData(); }
  void ReloadDataWithScroll(bool reset);
  UIView* ViewForIndex(int32_t index) const;
  bool IsDisplayingViewForIndex(int32_t index) const;
  void CleanUp() override;
  // Not supported: yields no list.
  std::vector<UIView*>* Subviews() { return nullptr; }

  UIView* DequeueRecycledView() { return nullptr; }
  void ScrollToViewAtIndex(int32_t) {}
  void ScrollToViewAtIndexAnimate(int32_t, bool) {}
  void OnScrollViewDidScroll(Vector2 delta) override { (void)delta; }
  void ScrollViewDidEndDraggingWillDecelerate(UIJUVScrollView*, bool) {}
  void ScrollViewDidEndDecelerating(UIJUVScrollView*) {}

 protected:
  // The table child named by the index, or none.
  Transform* ChildNamed(int32_t index) const;
  HorizontalScrollViewDelegate* dataSource_ = nullptr;
};

// The accordion's delegate: the data source plus the open size and the toggle hooks.
class HorizontalAccordianDelegate : public HorizontalScrollViewDelegate {
 public:
  virtual Vector2 OpenSizeForViews() = 0;
  virtual void WillToggleView(bool /*opening*/, UIView* /*cell*/) {}
  virtual void DidAddView(UIView* /*cell*/) {}
  virtual void DidTileViews() {}
};

class HorizontalAccordianScrollView : public HorizontalScrollView {
 public:
  COMPONENT_CLONE(HorizontalAccordianScrollView)
  // The cell child that carries the toggle button.
  static constexpr const char* AccordionToggleButtonName = "AccordionToggleButton";
  // Sent to a cell's object when it starts opening and when it finishes opening or closing;
  // the argument is a bool, true for opened.
  static constexpr const char* AccordionToggledMessage = "OnAccordionToggled";
  static constexpr float kToggleDuration = 0.35f;

  HorizontalAccordianDelegate* AccordionDelegate = nullptr;

  void TileViews() override;
  // The toggle buttons' click callback.
  void ToggleView(UIEventButton* sender);
  void ToggleOpenView(UIView* cell, bool animated);
  void OnViewAdded(UIView* cell);
  void OnScrollViewDidScroll(Vector2 delta) override;
  Vector2 FrameSizeForViewAtIndex(int32_t index);
  Vector3 OriginForViewAtIndex(int32_t index);

  UIView* OpenView() const { return openView_.Get(); }
  bool IsAnimating() const { return animating_; }
  // The cell's toggle button, or none.
  static UIEventButton* ToggleButtonOf(UIView* cell);

 private:
  Handle<UIView> openView_;
  bool animating_ = false;
  bool toggleWithoutAnimation_ = false;
};

class UnityTouchControlView : public UIView, public UIEventHandler {
 public:
  COMPONENT_CLONE(UnityTouchControlView)
  static constexpr const char* UnityPassThroughViewClassName = "UnityPassThroughView";
  using UnityTouchControlViewCallback = std::function<void(UnityTouchControlView*)>;

  bool DisablePassThrough = false;
  // Returns a token for remove; 0 for a null callback.
  int32_t add_OnUnityTouchControlViewCallback(UnityTouchControlViewCallback callback);
  void remove_OnUnityTouchControlViewCallback(int32_t token);
  void OnClick() override;

 private:
  std::vector<std::pair<int32_t, UnityTouchControlViewCallback>> callbacks_;
  int32_t nextToken_ = 1;
};
