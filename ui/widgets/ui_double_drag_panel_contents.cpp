/*
 * Decides which of two nested scroll views a drag belongs to. Hook registers handlers on a view
 * for one slot, and these route its movement and its end to the primary or secondary methods.
 * Movement is summed per slot; at the threshold the other slot's script is disabled, and the end
 * of either drag enables it again and clears the sums. The primary must be set up before the
 * secondary, whose view is searched for from the primary's.
 */
#include "ui/widgets/ui_double_drag_panel_contents.h"

#include <cmath>

#include "engine/ui/ngui_tools.h"
#include "ui/view/ui_scroll_view_additions.h"

void UIDoubleDragPanelContents::Start() {
  if (!primaryScript) SetPrimaryScript(gameObject()->AddComponent<UIDragScrollView>());
  UIDragScrollView* primary = primaryScript.Get();
  // Without a primary view there is no starting point for the outer search, so no secondary script
  // is added.
  if (!secondaryScript && primary && primary->scrollView) {
    SetSecondaryScript(gameObject()->AddComponent<UIDragScrollView>());
  }
}

void UIDoubleDragPanelContents::Hook(Slot slot, UIScrollView* view) {
  Unhook(slot);
  (slot == kPrimary ? primaryView_ : secondaryView_) = ObjectMap::HandleOf(view);
  if (!view) return;
  // The callbacks hold a handle instead of this, so a drag reported after the component is gone
  // finds null and does nothing.
  Handle<Component> self = handle();
  HookScrollViewDragging(view, this, slot, [self, slot](Vector2 delta) {
    auto* c = static_cast<UIDoubleDragPanelContents*>(self.Get());
    if (!c) return;
    const Vector3 d{delta.x, delta.y, 0.0f};
    slot == kPrimary ? c->OnPrimaryScriptDragged(d) : c->OnSecondaryScriptDragged(d);
  });
  HookScrollViewDragFinished(view, this, slot, [self, slot] {
    auto* c = static_cast<UIDoubleDragPanelContents*>(self.Get());
    if (!c) return;
    slot == kPrimary ? c->OnPrimaryScriptFinishedDragging() : c->OnSecondaryScriptFinishedDragging();
  });
}

void UIDoubleDragPanelContents::Unhook(Slot slot) {
  Handle<UIScrollView>& view = slot == kPrimary ? primaryView_ : secondaryView_;
  UnhookScrollView(view.Get(), this, slot);
  view = {};
}

void UIDoubleDragPanelContents::SetPrimaryScript(UIDragScrollView* script) {
  if (script == primaryScript.Get()) return;
  Unhook(kPrimary);
  primaryScript = ObjectMap::HandleOf(script);
  if (!script) return;
  UIScrollView* view = NGUITools::FindInParents<UIScrollView>(gameObject());
  script->scrollView = view;
  Hook(kPrimary, view);
}

void UIDoubleDragPanelContents::SetSecondaryScript(UIDragScrollView* script) {
  if (script == secondaryScript.Get()) return;
  Unhook(kSecondary);
  secondaryScript = ObjectMap::HandleOf(script);
  if (!script) return;
  UIScrollView* inner = primaryView();
  // The search starts at the inner view's parent because FindInParents also looks at the object it
  // is given and would return the inner view again.
  const Transform* above = inner ? inner->transform()->parent() : nullptr;
  UIScrollView* view = above ? NGUITools::FindInParents<UIScrollView>(above->gameObject()) : nullptr;
  script->scrollView = view;
  Hook(kSecondary, view);
}

void UIDoubleDragPanelContents::SetPrimaryDraggablePanel(UIScrollView* view) {
  Unhook(kPrimary);
  if (UIDragScrollView* script = primaryScript.Get()) script->scrollView = view;
  Hook(kPrimary, view);
}

void UIDoubleDragPanelContents::SetSecondaryDraggablePanel(UIScrollView* view) {
  Unhook(kSecondary);
  if (UIDragScrollView* script = secondaryScript.Get()) script->scrollView = view;
  Hook(kSecondary, view);
}

void UIDoubleDragPanelContents::OnPrimaryScriptDragged(Vector3 delta) {
  // The sums are signed, so moving back cancels: with the default 0.025, two steps of 0.015 reach
  // 0.03 and switch the secondary off, but 0.015 and then -0.015 do not.
  primaryDragX += delta.x;
  primaryDragY += delta.y;
  if (std::abs(primaryDragX) >= horizontalThreshold || std::abs(primaryDragY) >= verticalThreshold) {
    if (UIDragScrollView* other = secondaryScript.Get()) other->SetEnabled(false);
  }
}

void UIDoubleDragPanelContents::OnSecondaryScriptDragged(Vector3 delta) {
  secondaryDragX += delta.x;
  secondaryDragY += delta.y;
  if (std::abs(secondaryDragX) >= horizontalThreshold || std::abs(secondaryDragY) >= verticalThreshold) {
    if (UIDragScrollView* other = primaryScript.Get()) other->SetEnabled(false);
  }
}

void UIDoubleDragPanelContents::ZeroAccumulators() {
  primaryDragX = primaryDragY = secondaryDragX = secondaryDragY = 0.0f;
}

void UIDoubleDragPanelContents::OnPrimaryScriptFinishedDragging() {
  if (UIDragScrollView* other = secondaryScript.Get()) other->SetEnabled(true);
  ZeroAccumulators();
}

void UIDoubleDragPanelContents::OnSecondaryScriptFinishedDragging() {
  if (UIDragScrollView* other = primaryScript.Get()) other->SetEnabled(true);
  ZeroAccumulators();
}

void UIDoubleDragPanelContents::RemoveFromEvents() {
  Unhook(kPrimary);
  Unhook(kSecondary);
}

void UIDoubleDragPanelContents::RemapReferences(const ObjectMap& map) {
  primaryScript = map.Map(primaryScript);
  secondaryScript = map.Map(secondaryScript);
  // Hooks belong to the component that made them, so view handles carried over from another one
  // would stand for hooks this one does not have.
  primaryView_ = {};
  secondaryView_ = {};
}
