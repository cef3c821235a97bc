/*
 * Rebuilds a tab strip from scratch on each layout and moves the focus when a tab is clicked.
 * LayoutSubviews drops the old items, gets new ones from the layout object and wires their buttons
 * to TabItemViewClicked, which records the choice and lays out again. FocusViewItemIndex carries
 * that choice across the rebuild, as the items do not survive it.
 */
#include "ui/headerbars/juv_tab_view.h"

#include "engine/ui/ngui_tools.h"
#include "ui/widgets/ui_event_button.h"

void JUVTabView::Initialize() {
  TabViewLayout = nullptr;
  FocusViewItemIndex = -1;
}

std::vector<JUVTabItemView*> JUVTabView::TabItems() const {
  std::vector<JUVTabItemView*> items;
  for (const Handle<JUVTabItemView>& item : items_) {
    if (JUVTabItemView* i = item.Get()) items.push_back(i);
  }
  return items;
}

void JUVTabView::SetContentView(JUVTabContentView* view) { contentView_ = ObjectMap::HandleOf(view); }

void JUVTabView::LayoutSubviews() {
  RemoveAllChildren();
  // The old items are already gone here, so without a layout object the strip is left empty.
  if (!TabViewLayout) return;
  int32_t count = DataSource ? DataSource->NumberOfTabsInTabView(this) : 0;
  if (count < 0) count = 0;
  if (FocusViewItemIndex < 0 && count > 0) {
    ClearFocusOnAllTabItemView();
    FocusViewItemIndex = 0;
  }
  for (int32_t i = 0; i < count; ++i) {
    JUVTabItemView* item = TabViewLayout->TabItemViewForTabAtIndex(i, count, this);
    if (!item) continue;
    // A click is turned back into a tab through this index. Skipped tabs keep their number: if tab
    // 1 of 3 yields no item, the others carry 0 and 2.
    item->TabViewIndex = i;
    for (UIEventButton* button : item->gameObject()->GetComponentsInChildren<UIEventButton>(true)) {
      button->ClearAllButtonEvents();
      button->OnClickCallback.Add([this](UIEventButton* sender) { TabItemViewClicked(sender); });
    }
    items_.push_back(ObjectMap::HandleOf(item));
  }
  TabViewLayout->ContentViewForTabAtIndex(FocusViewItemIndex, count, this);
}

void JUVTabView::TabItemViewClicked(UIEventButton* sender) {
  JUVTabItemView* item = sender ? NGUITools::FindInParents<JUVTabItemView>(sender->gameObject()) : nullptr;
  if (!item) return;
  ClearFocusOnAllTabItemView();
  FocusViewItemIndex = item->TabViewIndex;
  // The delegate is told after the index is set but before the layout destroys the clicked item.
  if (TheDelegate) TheDelegate->TabViewDidSelectTabItem(item, this);
  LayoutSubviews();
}

void JUVTabView::RemoveAllChildren() {
  // Detaching empties the container at once, whenever Destroy takes effect, so the rebuild does
  // not find old items there.
  if (GameObject* container = Container.Get()) container->transform()->DetachChildren();
  for (const Handle<JUVTabItemView>& item : items_) {
    if (JUVTabItemView* i = item.Get()) GameObject::Destroy(i->gameObject());
  }
  if (JUVTabContentView* content = contentView_.Get()) GameObject::Destroy(content->gameObject());
  contentView_ = {};
  items_.clear();
}

void JUVTabView::ClearFocusOnAllTabItemView() {
  for (JUVTabItemView* item : TabItems()) item->Focus = false;
}
