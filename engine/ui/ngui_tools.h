// Toolkit utilities: activation of a subtree, adding children, colliders sized to widgets,
// colour text, and an on-screen debug log that only records. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/game_object.h"

class BoxCollider;

namespace NGUITools {
// Sets the object's own flag. Activating walks the children as the toolkit does: when every
// child is inactive they are all activated (each by the same rule); when any child is active the
// children are left as they are.
void SetActive(GameObject* object, bool state);
// Active in the hierarchy; null is not.
bool GetActive(const GameObject* object);
// A new child (empty, or a copy of the prefab) with the parent's layer and an identity local pose.
GameObject* AddChild(GameObject* parent, const GameObject* prefab = nullptr);
// A box collider (added or reused) around the widgets of the object, in its own space.
BoxCollider* AddWidgetCollider(GameObject* object);
// "RRGGBB" (alpha dropped).
std::string EncodeColor(Color c);
// Six hex digits at the offset; anything else gives black and a warning.
Color ParseColor(std::string_view text, size_t offset = 0);
template <class T>
T* FindInParents(const GameObject* object) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    if (T* found = t->gameObject()->GetComponent<T>()) return found;
  }
  return nullptr;
}
}  // namespace NGUITools

// The on-screen debug log: lines kept in memory, nothing shown.
namespace NGUIDebug {
void Log(std::string_view text);
const std::vector<std::string>& Lines();
void Clear();
}  // namespace NGUIDebug
