// Small helpers shared by the alert views: child components by path and plain activation (the
// toolkit's SetActive would also switch on the prefab's inactive children). Main thread only.
#pragma once

#include "engine/game_object.h"
#include "ui/widgets/ui_utilities.h"

namespace AlertHelpers {

// The T on the object at the path below the parent (inactive included), or none.
template <class T>
Handle<T> ChildComponent(const Transform* parent, const char* path) {
  Transform* t = parent ? parent->Find(path) : nullptr;
  return ObjectMap::HandleOf(t ? t->gameObject()->GetComponent<T>() : nullptr);
}

// Switches only the object itself; nothing for none.
inline void SetShown(UIReceiver receiver, bool shown) {
  if (GameObject* o = receiver.gameObject()) o->SetActive(shown);
}

}  // namespace AlertHelpers
