/*
 * Polls the scroll view each late update and switches the arrows to match, while the tabs are
 * judged only on request. The view is reached through the forward button, so without that button
 * the back arrow is not updated either.
 */
#include "ui/widgets/ui_scroll_tabs.h"

#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "ui/view/ui_scroll_view_additions.h"
#include "ui/widgets/ui_drag_button.h"

namespace {

void ShowParent(const UIScrollButton* button, bool shown) {
  if (!button) return;
  // Compares first, so SetActive is called only on a real change.
  if (Transform* parent = button->transform()->parent(); parent && parent->gameObject()->activeSelf() != shown) {
    parent->gameObject()->SetActive(shown);
  }
}

}  // namespace

void UIScrollTabs::LateUpdate() {
  UIScrollButton* forward = forwardButton.Get();
  UIScrollView* view = forward ? forward->scrollView.Get() : nullptr;
  // Returning here leaves a pending check requested until a view exists.
  if (!view) return;
  if (checkRequested) {
    checkRequested = false;
    view->UpdateScrollbars(true);
    if (GameObject* t = tabs.Get()) {
      if (view->shouldMove()) {
        if (!t->activeSelf()) t->SetActive(true);
      } else if (t->activeSelf()) {
        t->SetActive(false);
      }
    }
  }
  ShowParent(forward, !AtEndOfScrollView(view));
  ShowParent(backButton.Get(), !AtBeginningOfScrollView(view));
}

void UIScrollTabs::RemapReferences(const ObjectMap& map) {
  tabsPanel = map.Map(tabsPanel);
  tabs = map.Map(tabs);
  forwardButton = map.Map(forwardButton);
  backButton = map.Map(backButton);
}
