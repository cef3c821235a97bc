// The toolkit's per-engine registries (roots, panels, colliders in enable order) and its event
// state. Internal to engine/ui.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/game_object.h"

class Engine;
class UIRoot;
class UIPanel;
class BoxCollider;

struct UIWorld {
  explicit UIWorld(Engine&) {}
  std::vector<UIRoot*> roots;
  std::vector<UIPanel*> panels;

  // The UI world of the current engine, or null without one.
  static UIWorld* Current();

  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    std::erase(list, item);
  }
};
