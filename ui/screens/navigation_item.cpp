/*
 * Keeps the screen stack's items and decides, for each edit, whether the objects an item points to
 * are destroyed along with it. Items hold handles, so erasing, copying or moving one leaves its
 * objects alive unless DestroyNavItemGameObjects runs first. Insert clamps its index, while
 * RemoveItem and Replace ignore one that is out of range.
 */
#include "ui/screens/navigation_item.h"

#include <algorithm>

NavigationItem::NavigationItem(std::string className, UIViewController* controller,
                               JUVBaseOverlayView* overlay, JUVBaseOverlayView* loadingOverlay,
                               UnityScene scene, bool showNavBar)
    : ClassName(std::move(className)),
      Controller(ObjectMap::HandleOf(controller)),
      OverlayView(ObjectMap::HandleOf(overlay)),
      LoadingOverlayView(ObjectMap::HandleOf(loadingOverlay)),
      Scene(scene),
      ShouldDisplayNavigationBar(showNavBar) {}

void NavigationItem::DestroyNavItemGameObjects() const {
  if (UIViewController* c = Controller.Get()) GameObject::Destroy(c->gameObject());
  if (JUVBaseOverlayView* o = OverlayView.Get()) GameObject::Destroy(o->gameObject());
  if (JUVBaseOverlayView* l = LoadingOverlayView.Get()) GameObject::Destroy(l->gameObject());
}

// The navigation bar flag is left out, so two items that differ only there count as the same
// screen.
bool NavigationItem::SameAs(const NavigationItem& other) const {
  return ClassName == other.ClassName && Controller.Get() == other.Controller.Get() &&
         OverlayView.Get() == other.OverlayView.Get() &&
         LoadingOverlayView.Get() == other.LoadingOverlayView.Get() && Scene == other.Scene;
}

// With three items, index 9 becomes 3 and appends, and index -2 becomes 0 and puts the item at the
// bottom.
void NavigationItemList::Insert(NavigationItem item, int index) {
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, std::move(item));
}

void NavigationItemList::RemoveItem(int index, bool destroy) {
  if (index < 0 || index >= Count()) return;
  if (destroy) items_[index].DestroyNavItemGameObjects();
  items_.erase(items_.begin() + index);
}

void NavigationItemList::Clear(bool destroy) {
  if (destroy) {
    for (const NavigationItem& item : items_) item.DestroyNavItemGameObjects();
  }
  items_.clear();
}

void NavigationItemList::Replace(int index, NavigationItem item) {
  if (index < 0 || index >= Count()) return;
  items_[index].DestroyNavItemGameObjects();
  items_[index] = std::move(item);
}

// Replacing {A, B, C} with {A, C} destroys only the objects of B; the comparison has to finish
// before items is moved from.
void NavigationItemList::ReplaceWithRange(std::vector<NavigationItem> items) {
  for (const NavigationItem& old : items_) {
    const bool kept = std::any_of(items.begin(), items.end(),
                                  [&](const NavigationItem& n) { return n.SameAs(old); });
    if (!kept) old.DestroyNavItemGameObjects();
  }
  items_ = std::move(items);
}
