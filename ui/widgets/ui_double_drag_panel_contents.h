// UIDoubleDragPanelContents: content inside two nested scroll views, dragged through two
// drag-scroll components, one per view. Each view reports its drag; the first whose movement
// since the drag began passes the threshold on either axis keeps the drag, and the other
// component is switched off until that drag ends. The handlers are unhooked from both views when
// the component goes, since the views may outlive it. Main thread only.
#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_scroll_view.h"

class UIDoubleDragPanelContents : public Component {
 public:
  COMPONENT_CLONE(UIDoubleDragPanelContents)
  static constexpr float kDefaultThreshold = 0.025f;

  // Added at start when not set: the primary drags the nearest scroll view above the object, the
  // secondary the next one above that.
  Handle<UIDragScrollView> primaryScript;
  Handle<UIDragScrollView> secondaryScript;
  float horizontalThreshold = kDefaultThreshold;
  float verticalThreshold = kDefaultThreshold;
  // Drag accumulated per script since the last drag ended.
  float primaryDragX = 0, primaryDragY = 0, secondaryDragX = 0, secondaryDragY = 0;

  void Start() override;
  void SetPrimaryScript(UIDragScrollView* script);
  void SetSecondaryScript(UIDragScrollView* script);
  // Gives the script another view; the handlers move with it (hooked once).
  void SetPrimaryDraggablePanel(UIScrollView* view);
  void SetSecondaryDraggablePanel(UIScrollView* view);
  void OnPrimaryScriptDragged(Vector3 delta);
  void OnSecondaryScriptDragged(Vector3 delta);
  void OnPrimaryScriptFinishedDragging();
  void OnSecondaryScriptFinishedDragging();
  void OnDestroy() override { RemoveFromEvents(); }
  void RemoveFromEvents();

  UIScrollView* primaryView() const { return primaryView_.Get(); }
  UIScrollView* secondaryView() const { return secondaryView_.Get(); }
  void RemapReferences(const ObjectMap& map) override;

 private:
  enum Slot { kPrimary = 0, kSecondary = 1 };
  void Hook(Slot slot, UIScrollView* view);
  void Unhook(Slot slot);
  void ZeroAccumulators();

  Handle<UIScrollView> primaryView_;
  Handle<UIScrollView> secondaryView_;
};
