/*
 * Builds box colliders for a car from the world bounds of its body's renderers. Each box grows
 * from a small start box at the car's position, is shrunk a little, and is then cut back if it
 * reaches past the front marker. The two-box shape is tried first and the simple shape after it,
 * and both need the body object and the marker. Colliders and debug cubes that already exist are
 * found and reused, so adding again updates them.
 */
#include "car/sprite/car_add_collider_helper.h"

#include <string>
#include <utility>
#include <vector>

#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_texts.h"
#include "engine/material.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "foundation/game_object_util.h"
#include "foundation/juv_log.h"

namespace {

constexpr float kStartBoxSize = 0.1f;
constexpr float kSimpleShrink = 0.85f;
constexpr float kTwoBoxShrink = 0.9f;
constexpr float kFrontTrim = 0.01f;

GameObject* FindBelow(Transform* root, std::string_view name) {
  return GameObjectUtil::FindChildByName(root, std::string(name), true, false);
}

// Gives Encapsulate something to grow from, so the box has a size above zero even when no renderer
// matches. The finished box therefore also takes in the car's own position.
Bounds StartBox(CarSprite* car) {
  const float s = kStartBoxSize;
  return Bounds(car->transform()->position(), {s, s, s});
}

// The renderers of the body object and its active children.
std::vector<Renderer*> ConsideredRenderers(GameObject* body) {
  return body->GetComponentsInChildren<Renderer>(false);
}

GameObject* BodyOrError(CarSprite* car) {
  GameObject* body = car ? car->bodyObject.Get() : nullptr;
  if (!body) JUVLog::Error(CarSpriteTexts::NoCarOrBodyError);
  return body;
}

// Reusing a collider that is already there keeps repeated calls from stacking several on one
// object.
BoxCollider* ColliderOf(GameObject* object) {
  BoxCollider* collider = object->GetComponent<BoxCollider>();
  return collider ? collider : object->AddComponent<BoxCollider>();
}

}  // namespace

// The body is checked here first, so a missing one is logged once and not again by each shape.
bool CarAddColliderHelper::AddColliderToCar(CarSprite* car) {
  if (!BodyOrError(car)) return false;
  bool added = AddTwoBoxColliderToCar(car);
  if (!added) added = AddSimpleColliderToCar(car);
  return added;
}

bool CarAddColliderHelper::AddSimpleColliderToCar(CarSprite* car) {
  GameObject* body = BodyOrError(car);
  if (!body) return false;
  Bounds box = StartBox(car);
  for (Renderer* renderer : ConsideredRenderers(body)) box.Encapsulate(renderer->bounds());
  Vector3 size = box.size() * kSimpleShrink;
  // Written back so that the extents compared with the marker below are those of the shrunk box.
  box.SetSize(size);
  GameObject* marker = FindBelow(car->transform(), CarSpriteTexts::FrontMarkerName);
  if (!marker) {
    JUVLog::Error(CarSpriteTexts::NoFrontMarkerError);
    return false;
  }
  // e is half the box's depth and d the distance from its centre to the marker. With e = 2 and d =
  // 1.5 the depth of 4 is scaled by 0.75 - 0.01 to 2.96, and its half, 1.48, ends just short of
  // the marker. The centre stays where it is.
  const float e = box.extents.z;
  const float d = marker->transform()->position().z - box.center.z;
  // Keep the box behind the marker; the start box keeps e above zero.
  if (e >= d) size.z *= d / e - kFrontTrim;
  BoxCollider* collider = ColliderOf(body);
  // A difference of world positions, which matches the body's local space as long as the body is
  // neither rotated nor scaled.
  collider->center = box.center - body->transform()->position();
  collider->size = size;
  return true;
}

// The main box takes in the renderers whose names contain one of the body part fragments. A
// missing marker returns before any collider is added, so a failed call leaves the car unchanged.
bool CarAddColliderHelper::AddTwoBoxColliderToCar(CarSprite* car) {
  GameObject* body = BodyOrError(car);
  if (!body) return false;
  const std::vector<Renderer*> renderers = ConsideredRenderers(body);
  Bounds box = StartBox(car);
  for (Renderer* renderer : renderers) {
    const std::string& name = renderer->gameObject()->name();
    for (std::string_view fragment : CarSpriteTexts::ColliderBodyPartFragments) {
      if (name.find(fragment) != std::string::npos) box.Encapsulate(renderer->bounds());
    }
  }
  Vector3 size = box.size() * kTwoBoxShrink;
  box.SetSize(size);
  Vector3 center = box.center - body->transform()->position();
  GameObject* marker = FindBelow(car->transform(), CarSpriteTexts::FrontMarkerName);
  if (!marker) return false;  // the simple shape reports it
  const float e = box.extents.z;
  const float d = marker->transform()->position().z - box.center.z;
  if (e >= d) {
    // Unlike the simple shape, this cuts the front and keeps the rear in place. With e = 2 and d =
    // 1, r is 0.5, the depth goes from 4 to 3 and the centre moves back by 0.51, so the front ends
    // 0.99 ahead of the old centre, just behind the marker.
    const float r = d / e;
    size.z *= (1.0f + r) / 2.0f;
    center.z -= (e - d) / 2.0f + kFrontTrim;
  }
  BoxCollider* mainCollider = ColliderOf(body);
  mainCollider->center = center;
  mainCollider->size = size;

  Bounds second = StartBox(car);
  for (Renderer* renderer : renderers) {
    // The whole name has to match here, not a fragment, and only the first match counts. Without
    // one the second box keeps the small start size.
    if (renderer->gameObject()->name() == CarSpriteTexts::ColliderSecondPartName) {
      second.Encapsulate(renderer->bounds());
      break;
    }
  }
  GameObject* child = FindBelow(car->transform(), CarSpriteTexts::ColliderChildName);
  if (!child) {
    child = GameObject::Create(std::string(CarSpriteTexts::ColliderChildName));
    child->transform()->SetParent(body->transform(), false);
    child->transform()->localPosition = Vector3::zero();
  }
  BoxCollider* secondCollider = ColliderOf(child);
  // Measured from the child's own position, since a child found on the car need not sit at the
  // body's origin as a new one does.
  secondCollider->center = second.center - child->transform()->position();
  secondCollider->size = second.size();
  AddVisualization(car, mainCollider, secondCollider);
  return true;
}

// Destroying the child object takes the second collider with it. A missing car or body is passed
// over without an error, unlike in the add methods.
void CarAddColliderHelper::DeleteColliders(CarSprite* car) {
  GameObject* body = car ? car->bodyObject.Get() : nullptr;
  if (!body) return;
  if (BoxCollider* collider = body->GetComponent<BoxCollider>()) GameObject::Destroy(collider);
  if (GameObject* child = FindBelow(car->transform(), CarSpriteTexts::ColliderChildName)) GameObject::Destroy(child);
  if (debugColliders) DeleteVisualization(car);
}

void CarAddColliderHelper::AddVisualization(CarSprite* car, BoxCollider* mainCollider,
                                            BoxCollider* secondCollider) {
  if (!debugColliders) return;
  GameObject* body = car ? car->bodyObject.Get() : nullptr;
  if (!body) return;
  const std::pair<std::string_view, BoxCollider*> views[] = {{CarSpriteTexts::ColliderViewName, mainCollider},
                                                             {CarSpriteTexts::SecondColliderViewName, secondCollider}};
  for (const auto& [name, collider] : views) {
    if (!collider) continue;
    GameObject* view = FindBelow(body->transform(), name);
    if (!view) {
      view = CreatePrimitive(PrimitiveType::Cube);
      view->SetName(std::string(name));
    }
    // A cube primitive has sides of 1, so the collider's size serves directly as its scale. The
    // second collider's centre is relative to its child object, so its cube lines up while that
    // child sits at the body's origin.
    view->transform()->SetParent(body->transform(), false);
    view->transform()->localPosition = collider->center;
    view->transform()->localScale = collider->size;
    if (auto* renderer = view->GetComponent<Renderer>()) {
      if (auto material = renderer->material()) {
        material->shader = Shader::Find(std::string(CarSpriteTexts::ColliderViewShader));
      }
    }
  }
}

// Does nothing while debugColliders is off, so cubes have to be deleted before the switch is
// cleared.
void CarAddColliderHelper::DeleteVisualization(CarSprite* car) {
  if (!debugColliders) return;
  GameObject* body = car ? car->bodyObject.Get() : nullptr;
  if (!body) return;
  for (std::string_view name : {CarSpriteTexts::ColliderViewName, CarSpriteTexts::SecondColliderViewName}) {
    if (GameObject* view = FindBelow(body->transform(), name)) GameObject::Destroy(view);
  }
}
