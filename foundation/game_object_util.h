// Scene-object searches, camera searches and layer assignment over the engine's transform trees.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/camera.h"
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

  // The objects of the user interface's own cameras, which GetActiveCam passes over: the UI
  // root (the name the screen navigation finds it by) and its camera child.
  static constexpr const char* kUIRootName = "UI Root";
  static constexpr const char* kUICameraName = "Camera";
  // The main camera when there is one; otherwise the first camera (creation order) on an active
  // object named neither kUIRootName nor kUICameraName; null when none.
  static Camera* GetActiveCam();
  // The first enabled camera (creation order) on an active object of that name; null when none.
  static Camera* FindCameraByName(const std::string& name);
};

class LayerUtil {
 public:
  static void SetAllChildrenToLayer(Transform* transform, int layer);
  static void SetAllChildrenToLayer(const std::vector<GameObject*>& objects, int layer);
};
