// A handle to a component, for filling a component's references as a prefab would.
#pragma once

#include "engine/game_object.h"

template <class T>
Handle<T> H(T* component) {
  return ObjectMap::HandleOf(component);
}
