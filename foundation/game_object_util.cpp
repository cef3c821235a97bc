/*
 * Searches, toggling and layer changes all run through one recursive walk that visits a parent
 * before its children and stops as soon as the visitor returns false. The camera look-ups do not
 * walk a tree; they test cameras one by one with a predicate.
 */
#include "foundation/game_object_util.h"

#include <functional>

namespace {

// Pre-order walk; `visit` returns false to stop. Inactive subtrees are skipped unless asked.
bool Walk(Transform* transform, bool includeInactive,
          const std::function<bool(Transform*)>& visit) {
  // A null transform counts as a finished walk, so callers need no check of their own.
  if (!transform) return true;
  if (!includeInactive && !transform->gameObject()->activeInHierarchy()) return true;
  if (!visit(transform)) return false;
  // A copy: a visit may re-parent or toggle children.
  const std::vector<Transform*> children = transform->children();
  // The list is copied after the visit to the parent, so it includes changes that visit made. It
  // holds plain pointers, so a visitor must not destroy objects still to be walked.
  for (Transform* child : children) {
    if (!Walk(child, includeInactive, visit)) return false;
  }
  return true;
}

}  // namespace

GameObject* GameObjectUtil::FindChildByName(Transform* transform, const std::string& name,
                                            bool includeInactive, bool partialMatch) {
  GameObject* found = nullptr;
  Walk(transform, includeInactive, [&](Transform* t) {
    const std::string& own = t->gameObject()->name();
    // With partialMatch an empty name matches the first object visited.
    if (partialMatch ? own.find(name) != std::string::npos : own == name) {
      found = t->gameObject();
      return false;
    }
    return true;
  });
  return found;
}

void GameObjectUtil::ToggleActiveInChildren(Transform* transform, const std::string& name,
                                            bool deactivateOthers) {
  if (!transform) return;
  const std::string skipped = transform->gameObject()->name();
  Walk(transform, true, [&](Transform* t) {
    GameObject* object = t->gameObject();
    // Tested before the target name, so asking for the root's own name activates nothing. The walk
    // still goes on below a skipped object.
    if (object->name() == skipped) return true;
    if (object->name() == name) {
      object->SetActive(true);
    } else if (deactivateOthers) {
      // Each object is judged by its own name only: with A above B and B as the target, A is
      // switched off and B on.
      object->SetActive(false);
    }
    return true;
  });
}

Camera* GameObjectUtil::GetActiveCam() {
  if (Camera* main = Camera::main()) return main;
  // This checks that the object is active, not that the camera is enabled, unlike
  // FindCameraByName.
  return Camera::First([](const Camera& camera) {
    const GameObject* object = camera.gameObject();
    return object->activeInHierarchy() && object->name() != kUIRootName &&
           object->name() != kUICameraName;
  });
}

Camera* GameObjectUtil::FindCameraByName(const std::string& name) {
  return Camera::First([&name](const Camera& camera) {
    return camera.isActiveAndEnabled() && camera.gameObject()->name() == name;
  });
}

void LayerUtil::SetAllChildrenToLayer(Transform* transform, int layer) {
  // The given transform gets the layer too, and inactive objects are included.
  Walk(transform, true, [&](Transform* t) {
    t->gameObject()->SetLayer(layer);
    return true;
  });
}

void LayerUtil::SetAllChildrenToLayer(const std::vector<GameObject*>& objects, int layer) {
  for (GameObject* object : objects) {
    if (object) SetAllChildrenToLayer(object->transform(), layer);
  }
}
