// UIJUVScrollView: a view that owns a toolkit scroll view, its clipping panel and a content
// table. It remembers the panel's clip region and position from when it woke so that it can be
// put back there, and parents its subviews under the table, pointing their drag-scroll
// components at its scroll view so that dragging an item drags the list. Main thread only.
#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "ui/view/ui_view.h"

// Stored for the scroll view's owner; nothing here calls it.
class UIScrollViewDelegate {
 public:
  virtual ~UIScrollViewDelegate() = default;
};

class UIJUVScrollView : public UIView {
 public:
  COMPONENT_CLONE(UIJUVScrollView)
  // Set on the prefab.
  Handle<UIPanel> panel;
  Handle<UIScrollView> scrollView;
  Handle<UITable> contentTable;
  UIScrollViewDelegate* Delegate = nullptr;
  Vector2 ContentOffset;

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  // ContentOffset minus this view's local position.
  Vector2 get_AdjustedScrollPosition() const;
  // Back to the clip region, position and offset recorded when the view woke.
  void ResetPosition();
  void UpdateClipBounds();
  // The table lays its children out in its next update.
  void RepositionChildren();
  using UIView::AddSubview;
  void AddSubview(Transform* child) override;
  // The base clip region's width and height.
  Vector2 GetFrameSize() const;
  Vector2 GetContentSize() const;
  Vector3 GetOriginalPanelPosition() const { return initialPanelPosition_; }
  virtual void OnScrollViewDidScroll(Vector2 /*delta*/) {}
  virtual void DrawRect(const CGRect& /*rect*/) {}
  // Showing a scroll view does not activate it; hiding deactivates it.
  void Show() override {}

 private:
  Vector4 initialClipRegion_;
  Vector3 initialPanelPosition_;
};
