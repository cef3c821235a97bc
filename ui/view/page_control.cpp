/*
 * Builds a row of page dots in stages driven by the table's layout. Each stage installs the next
 * as the table's reposition callback: a new page count clears the old dots, the following layout
 * creates new ones, and the layout after that centres the table and removes the callback. While a
 * rebuild is waiting for the table there are no dots, so choosing a current page then has no
 * effect.
 */
#include "ui/view/page_control.h"

#include "ui/widgets/ui_utilities.h"

void PageControl::RemapReferences(const ObjectMap& map) {
  for (auto& dot : pageDots) dot = map.Map(dot);
  pageTable = map.Map(pageTable);
}

// Clears the table's whole listener list, so at most one stage is pending, and null leaves none.
// The lambda holds a handle rather than this, so a call that comes after the component is gone
// finds nothing.
void PageControl::SetRepositionCallback(void (PageControl::*callback)()) {
  UITable* table = pageTable.Get();
  if (!table) return;
  table->onReposition.clear();
  if (!callback) return;
  Handle<Component> self = handle();
  table->onReposition.push_back([self, callback] {
    if (auto* c = dynamic_cast<PageControl*>(self.Get())) (c->*callback)();
  });
}

void PageControl::SetNumberOfPages(int pages) {
  numberOfPages = pages;
  if (pageDots.empty()) {
    OnPageTableRepositioned();
    return;
  }
  ClearPageDots();
  SetRepositionCallback(&PageControl::OnPageTableRepositioned);
  if (UITable* table = pageTable.Get()) table->repositionNow = true;
}

void PageControl::ClearPageDots() {
  // Detached first, so the old dots are no longer children of the table when it lays out the new
  // ones.
  if (UITable* table = pageTable.Get()) table->transform()->DetachChildren();
  for (const auto& dot : pageDots) {
    if (UISprite* sprite = dot.Get()) {
      sprite->depth = 2;
      GameObject::Destroy(sprite->gameObject());
    }
  }
  pageDots.clear();
}

void PageControl::OnPageTableRepositioned() {
  UITable* table = pageTable.Get();
  if (!table) return;
  for (int i = 0; i < numberOfPages; ++i) {
    GameObject* dot = UIUtilities::InstantiatePrefab(dotPrefabPath, IndexObjectName(i), table->transform(),
                                                     Vector3{}, Vector3::one());
    UISprite* sprite = dot->GetComponent<UISprite>();
    if (!sprite) sprite = dot->AddComponent<UISprite>();
    // New dots start in the other-page colour, so the current page must be set again after a
    // rebuild.
    sprite->color = otherPageColor;
    pageDots.push_back(ObjectMap::HandleOf(sprite));
  }
  SetRepositionCallback(&PageControl::CenterTable);
  table->Reposition();
}

void PageControl::CenterTable() {
  UITable* table = pageTable.Get();
  if (!table) return;
  SetRepositionCallback(nullptr);
  const Vector2 size = UIUtilities::GetRelativeSize(table);
  Transform* t = table->transform();
  // A table 120 wide gets x = -60, while y and z stay as they were.
  t->localPosition = {-size.x / 2.0f, t->localPosition.y, t->localPosition.z};
}

void PageControl::SetCurrentPage(int page) {
  if (page < 0 || page >= static_cast<int>(pageDots.size())) return;
  for (size_t i = 0; i < pageDots.size(); ++i) {
    if (UISprite* sprite = pageDots[i].Get()) {
      sprite->color = static_cast<int>(i) == page ? currentPageColor : otherPageColor;
    }
  }
}
