// Scene-object searches and layer assignment over the engine's transform trees. Main thread
// only. (The camera searches wait for the engine's cameras.)
#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"

class GameObjectUtil {
 public:
  // The first object, in pre-order from the transform itself, whose name equals `name` (or with
  // partialMatch contains it); inactive objects and their subtrees only with includeInactive.
  static GameObject* FindChildByName(Transform* transform, const std::string& name,
                                     bool includeInactive, bool partialMatch);
  // Over the transform and all below it, inactive ones too, except those named as the transform
  // itself: activates the objects named `name` and, with deactivateOthers, deactivates the rest.
  static void ToggleActiveInChildren(Transform* transform, const std::string& name,
                                     bool deactivateOthers);
};

class LayerUtil {
 public:
  static void SetAllChildrenToLayer(Transform* transform, int layer);
  static void SetAllChildrenToLayer(const std::vector<GameObject*>& objects, int layer);
};
