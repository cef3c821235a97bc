// Instantiate: the deep copy of an object tree, and the map from originals to copies.
#include "engine/engine.h"
#include "engine/log.h"

GameObject* ObjectMap::Map(GameObject* original) const {
  if (!original) return nullptr;
  const auto it = objects_.find(original);
  // An object outside the copied tree has no entry and comes back unchanged, so a reference that
  // leads out of the tree still holds.
  return it == objects_.end() ? original : it->second;
}

Transform* ObjectMap::Map(Transform* original) const {
  if (!original) return nullptr;
  // Transforms are not entered in the map themselves; they are found through the object that owns
  // them.
  return Map(original->gameObject())->transform();
}

Component* ObjectMap::MapComponent(Component* original) const {
  if (!original) return nullptr;
  const auto it = components_.find(original);
  // A component that could not be cloned has no entry either, so a reference to it goes on
  // pointing at the original.
  return it == components_.end() ? original : it->second;
}

namespace {

// Copies one object and its subtree under `parent` (null for the copy's root), components not yet
// attached: they are attached once every object exists, so that none wakes half-built.
GameObject* CopyObjects(Engine& engine, const GameObject& original, Transform* parent, ObjectMap& map,
                        std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
  GameObject* copy = engine.CreateGameObject(original.name());
  copy->SetTag(original.tag());
  copy->SetLayer(original.layer());
  if (parent) {
    copy->SetActive(original.activeSelf());
    copy->transform()->SetParent(parent, false);
  }
  const Transform* from = original.transform();
  // Written after SetParent, so that the original's local values are the ones that remain.
  copy->transform()->localPosition = from->localPosition;
  copy->transform()->localRotation = from->localRotation;
  copy->transform()->localScale = from->localScale;
  map.Add(&original, copy);
  // The parent is listed before its children, and components are later cloned in this order.
  pairs.emplace_back(&original, copy);
  for (const Transform* child : from->children()) {
    // A destroyed child is left out together with its whole subtree.
    if (child->gameObject()->destroyed()) continue;
    CopyObjects(engine, *child->gameObject(), copy->transform(), map, pairs);
  }
  return copy;
}

}  // namespace

// Works in passes whose order matters: create every object, clone and attach the components, remap
// their references, place the root, and activate it last.
GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
  if (!original || original->destroyed()) {
    Debug::LogError("Instantiate of a destroyed or missing object");
    return nullptr;
  }
  Engine& engine = *original->engine_;
  ObjectMap map;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  // The root stays inactive while it is built, so nothing wakes before every reference is mapped.
  GameObject* root = engine.CreateGameObject(original->name());
  root->SetActive(false);
  root->SetTag(original->tag());
  root->SetLayer(original->layer());
  map.Add(original, root);
  pairs.emplace_back(original, root);
  for (const Transform* child : original->transform()->children()) {
    if (child->gameObject()->destroyed()) continue;
    CopyObjects(engine, *child->gameObject(), root->transform(), map, pairs);
  }
  std::vector<std::shared_ptr<Component>> copies;
  for (const auto& [from, to] : pairs) {
    for (const auto& component : from->components_) {
      if (component->destroyed_) continue;
      std::shared_ptr<Component> copy = component->Clone();
      if (!copy) {
        Debug::LogError("Instantiate cannot copy a " + component->ClassName() + " on '" +
                        from->name() + "'; the copy goes without it");
        continue;
      }
      map.Add(component.get(), copy.get());
      to->Attach(copy);
      copies.push_back(std::move(copy));
    }
  }
  // Needs the finished map, since a component may refer to one cloned after it. Remapped inside
  // the loop above, such a reference would find no entry and stay on the original.
  for (const auto& copy : copies) copy->RemapReferences(map);

  Transform* rootTransform = root->transform();
  const Transform* from = original->transform();
  if (parent) {
    rootTransform->SetParent(parent, false);
    rootTransform->localPosition = from->localPosition;
    rootTransform->localRotation = from->localRotation;
  } else {
    // With no parent to add an offset, the root takes the original's position() and rotation()
    // instead of its local values. Scale is copied from localScale in both cases, so scaling by
    // the original's parents is not carried over.
    rootTransform->localPosition = from->position();
    rootTransform->localRotation = from->rotation();
  }
  rootTransform->localScale = from->localScale;
  // A prefab template yields an active copy even when it is inactive itself; for other objects the
  // copy takes over their own flag.
  root->SetActive(original->prefabTemplate_ || original->activeSelf());
  return root;
}
