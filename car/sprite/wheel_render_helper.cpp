/*
 * Creates wheel objects from prefabs in two independent ways. InstantiateWheel returns a loose
 * wheel on the car layer, with the cube map set on its materials. AddWheelToPivot makes its own
 * instance and hangs it under a new holder on the pivot, without touching layer or cube map.
 */
#include "car/sprite/wheel_render_helper.h"

#include "car/sprite/car_render_texts.h"
#include "engine/layer_mask.h"
#include "engine/render.h"
#include "foundation/game_object_util.h"
#include "foundation/juv_log.h"

GameObject* WheelRenderHelper::InstantiateWheel(const GameObject* prefab,
                                                const std::shared_ptr<Cubemap>& cubeMap) {
  if (!prefab) return nullptr;
  GameObject* wheel = GameObject::Instantiate(prefab);
  LayerUtil::SetAllChildrenToLayer(
      wheel->transform(), LayerMask::NameToLayer(std::string(CarRenderTexts::CarLayerName)));
  // Without a cube map the materials keep the texture they have.
  if (cubeMap) {
    for (Renderer* renderer : wheel->GetComponentsInChildren<Renderer>(false)) {
      if (const std::shared_ptr<Material> material = renderer->material()) {
        material->SetTexture(std::string(CarRenderTexts::CubeMapProperty), cubeMap);
      }
    }
  }
  return wheel;
}

GameObject* WheelRenderHelper::AddWheelToPivot(GameObject* pivot, const GameObject* prefab,
                                               float scale, bool mirror, bool faceBackward) {
  if (!pivot) {
    JUVLog::Error("Wheel mounted without a pivot");
    return nullptr;
  }
  // A missing prefab still yields a holder, only an empty one, so a non-null result does not prove
  // that there is a wheel.
  GameObject* wheel = prefab ? GameObject::Instantiate(prefab) : nullptr;
  GameObject* holder = GameObject::Create(std::string(CarRenderTexts::WheelHolderName));
  Transform* pivotTransform = pivot->transform();
  holder->transform()->SetParent(pivotTransform, false);
  holder->transform()->localPosition = Vector3{};
  holder->transform()->localRotation = Quaternion::identity();
  if (wheel) {
    Transform* wheelTransform = wheel->transform();
    wheelTransform->SetParent(holder->transform(), false);
    // Must come before LookAt, which aims from the wheel's current position.
    wheelTransform->localPosition = Vector3{};
    if (faceBackward) {
      // Mirroring flips the y axis and applies only to wheels facing backward; otherwise the
      // mirror argument has no effect.
      wheelTransform->localScale = Vector3{scale, mirror ? -scale : scale, scale};
      wheelTransform->LookAt(pivotTransform->position() - pivotTransform->forward());
    } else {
      wheelTransform->localScale = Vector3{scale, scale, scale};
      wheelTransform->LookAt(pivotTransform->position() + pivotTransform->forward());
    }
  }
  return holder;
}
