// One screen on the screen stack and the ordered list of them (index 0 is the bottom). A
// controller item has a class name and a controller; a scene item has no class name and an
// engine scene with an overlay and a loading overlay. Destroying an item's objects goes through
// the engine's deferred destroy, so they live until the end of the frame. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "ui/screens/juv_base_overlay_view.h"
#include "ui/screens/screen_types.h"
#include "ui/view/ui_view_controller.h"

struct NavigationItem {
  NavigationItem() = default;
  NavigationItem(std::string className, UIViewController* controller, JUVBaseOverlayView* overlay,
                 JUVBaseOverlayView* loadingOverlay, UnityScene scene, bool showNavBar = true);

  std::string ClassName;
  Handle<UIViewController> Controller;
  Handle<JUVBaseOverlayView> OverlayView;
  Handle<JUVBaseOverlayView> LoadingOverlayView;
  UnityScene Scene = UnityScenes::kNone;
  bool ShouldDisplayNavigationBar = true;

  bool IsControllerItem() const { return !ClassName.empty(); }
  bool IsSceneItem() const { return ClassName.empty(); }
  // Destroys (at the end of the frame) the objects of the controller, overlay and loading overlay.
  void DestroyNavItemGameObjects() const;
  // Same screen: the same class name, controller, overlays and scene.
  bool SameAs(const NavigationItem& other) const;
};

class NavigationItemList {
 public:
  NavigationItem& operator[](size_t index) { return items_[index]; }
  const NavigationItem& operator[](size_t index) const { return items_[index]; }
  NavigationItem* FirstItem() { return items_.empty() ? nullptr : &items_.front(); }
  NavigationItem* LastItem() { return items_.empty() ? nullptr : &items_.back(); }
  int Count() const { return static_cast<int>(items_.size()); }

  void Add(NavigationItem item) { items_.push_back(std::move(item)); }
  void AddFirst(NavigationItem item) { items_.insert(items_.begin(), std::move(item)); }
  void Insert(NavigationItem item, int index);
  // Ignores an index outside 0..Count-1; with destroy, the item's objects go first.
  void RemoveItem(int index, bool destroy);
  void RemoveLastItem() { RemoveItem(Count() - 1, true); }
  void RemoveFirstItem() { RemoveItem(0, true); }
  void Clear(bool destroy = true);
  // Destroys the objects of the item at the index and puts the new item there.
  void Replace(int index, NavigationItem item);
  // Destroys the objects of every item the new list does not hold, then takes the new list.
  void ReplaceWithRange(std::vector<NavigationItem> items);

  const std::vector<NavigationItem>& items() const { return items_; }

 private:
  std::vector<NavigationItem> items_;
};
