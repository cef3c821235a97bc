// The accordion list: a horizontal recycling list whose rows open sideways. Tapping a row's
// toggle slides the rows after it out of the way and widens the row's clip window to show its
// body; tapping again closes it. One row is open at a time (opening another closes the first at
// once), and while a row is open or moving the list neither scrolls nor pages. Main thread only.
#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_panel.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/ui_event_button.h"

class UIAccordionView;

class IUIAccordionScrollCyclerDataSource : public IUIScrollCyclerDataSource {
 public:
  // Once the pool of rows exists.
  virtual void OnScrollViewLoadComplete() = 0;
  // At the start of every open or close, before anything moves.
  virtual void ToggleOpen(bool opening, UIAccordionView* row) = 0;
};

// A row: its body is shown only while open; closed, its clip window is as high as the body and
// has no width.
class UIAccordionView : public UIView {
 public:
  COMPONENT_CLONE(UIAccordionView)
  // Set on the prefab.
  Handle<GameObject> body;
  Handle<UIEventButton> toggleButton;
  Handle<UIPanel> rowPanel;

  void GetUIComponents() override;
  virtual void SetExpanded(bool expanded);
  bool IsViewExpanded() const { return expanded_; }
  Vector2 GetCollapsedSize() const { return collapsedSize_; }
  Vector2 GetExpandedSize() const { return expandedSize_; }
  Vector2 GetCurrentSize() const { return expanded_ ? expandedSize_ : collapsedSize_; }
  void RemapReferences(const ObjectMap& map) override;
  std::string DumpState() const override;

 private:
  Vector2 expandedSize_;
  Vector2 collapsedSize_;
  bool expanded_ = false;
};

class UIAccordionScrollCycler : public UIScrollCycler {
 public:
  COMPONENT_CLONE(UIAccordionScrollCycler)
  // The length of an open or close.
  static constexpr float kToggleSeconds = 0.35f;

  // Setting it also sets the base data source.
  void SetAccordionDataSourceDelegate(IUIAccordionScrollCyclerDataSource* source);
  IUIAccordionScrollCyclerDataSource* AccordionDataSourceDelegate() const { return accordionSource_; }

  void Initialize() override;
  using UIScrollCycler::SetPanelDimensions;
  void SetPanelDimensions(Vector2 size, bool keepMinEdges) override;
  void LateUpdate() override;
  void CreateManagedView() override;
  void CreateManagedViews() override;
  void ResetScrollView() override;
  void RemapReferences(const ObjectMap& map) override;
  // The base configuration; then the row's body follows its expanded flag again (activating a
  // row activates its hidden body with it).
  void ConfigureView(int index, Item& item) override;

  // Opens or closes the row showing a data index (ignored outside the pool).
  void ToggleOpenView(int dataIndex, bool animated);
  void ToggleViewClicked(UIEventButton* sender);
  void CloseCurrentlyExpandedView();
  void ToggleScrolling(bool on);
  void OnAnimationCompleted(bool finished, bool opened);
  UIAccordionView* GetCurrentlyExpandedView() const { return expanded_.Get(); }
  // The pool index of the row, or -1.
  int GetIndexOfAccordionView(const UIAccordionView* row) const;
  bool animating() const { return animating_; }
  float shift() const { return shift_; }
  float openingDistance() const { return openingDistance_; }
  std::string DumpState() const override;

 protected:
  void ToggleView(int poolIndex);

 private:
  IUIAccordionScrollCyclerDataSource* accordionSource_ = nullptr;
  Handle<UIAccordionView> expanded_;
  bool animating_ = false;
  bool instant_ = false;
  float shift_ = 0.0f;
  float openingDistance_ = 0.0f;
};
