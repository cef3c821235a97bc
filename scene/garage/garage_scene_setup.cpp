/*
 * Subscribes to the car sprite's load event in Start and does its work in the handler. The handler
 * sets the layers, then builds the reflected copy if the device and the load allow it, and finally
 * turns the front wheels, which happens even without a sprite or a copy. Handles are resolved
 * again on each event, since their objects may be gone by then.
 */
#include "scene/garage/garage_scene_setup.h"

#include <string>

#include "car/sprite/car_definition.h"
#include "engine/layer_mask.h"
#include "foundation/device_targeting_util.h"
#include "foundation/game_object_util.h"
#include "scene/garage/garage_texts.h"

namespace {

// Finds the first direct child with the name and searches no deeper. A null parent gives null,
// which lets two lookups be nested without a check between them.
GameObject* ChildNamed(GameObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (Transform* child : parent->transform()->children()) {
    if (child->gameObject()->name() == name) return child->gameObject();
  }
  return nullptr;
}

}  // namespace

void GarageSceneSetup::Start() {
  GameObject* car = carObject.Get();
  CarSprite* sprite = car ? car->GetComponent<CarSprite>() : nullptr;
  if (!sprite) return;
  // Every later load into the sprite runs the set-up again.
  loadComplete_ = sprite->add_CarLoadCompleteEvent([this](CarSprite* loaded) { onCarLoadComplete(loaded); });
}

void GarageSceneSetup::onCarLoadComplete(CarSprite* /*loaded*/) {
  GameObject* car = carObject.Get();
  if (!car) return;
  LayerUtil::SetAllChildrenToLayer(car->transform(), LayerMask::NameToLayer(std::string(GarageTexts::CarLayerName)));
  CarSprite* sprite = car->GetComponent<CarSprite>();
  if (sprite) {
    // The tyres come after the whole car, because the pass over the car would otherwise overwrite
    // the layer of tyres below it.
    const int tireLayer = LayerMask::NameToLayer(std::string(GarageTexts::TireLayerName));
    for (const Handle<GameObject>& tire : sprite->carTires()) {
      if (GameObject* object = tire.Get()) LayerUtil::SetAllChildrenToLayer(object->transform(), tireLayer);
    }
  }
  CarSprite* mirror = mirrorCar.Get();
  // A failed load raises the same event: only a car that is there is copied.
  if (!DeviceTargetingUtil::DeviceHasLowCPU() && !DeviceTargetingUtil::DeviceHasLowMemory() && mirror &&
      sprite && sprite->IsCarLoaded()) {
    MakeMirrorCopy(*sprite, *mirror);
  }
  rotateAndTurnWheels();
}

void GarageSceneSetup::MakeMirrorCopy(CarSprite& source, CarSprite& mirror) {
  Transform* mirrorTransform = mirror.transform();
  // An earlier copy left this scale at y = -1; it goes back to one before the new copy is made.
  mirrorTransform->localScale = Vector3::one();
  mirror.CopyCarFromExistingCar(&source, -1, false);
  Vector3 position = carObject->transform()->position();
  // Reflects the height about y = 0 and lowers it by the gap: a car at 0.5 puts the copy at -0.53.
  position.y = -position.y - GarageTexts::MirrorGap;
  mirrorTransform->SetPosition(position);
  mirrorTransform->localRotation = Quaternion::identity();
  mirrorTransform->localScale = {1.0f, -1.0f, 1.0f};
  for (const Handle<GameObject>& brake : mirror.brakeObjects) {
    if (GameObject* object = brake.Get()) object->SetActive(false);
  }
  if (!mirror.definition || mirror.definition->carID() != GarageTexts::MirrorTrimCarID) return;
  GameObject* inner = ChildNamed(ChildNamed(mirror.bodyObject.Get(), GarageTexts::MirrorTrimOuterName),
                                 GarageTexts::MirrorTrimInnerName);
  if (!inner) return;
  for (Transform* child : inner->transform()->children()) {
    if (child->gameObject()->name() == GarageTexts::MirrorTrimHiddenName) child->gameObject()->SetActive(false);
  }
}

// The rotation is replaced, not added to, so repeated loads leave the wheels at the same angle.
void GarageSceneSetup::rotateAndTurnWheels() {
  const Quaternion turn = Quaternion::Euler({0.0f, wheelTurnAngle, 0.0f});
  for (int slot : {0, 1}) {
    if (GameObject* pivot = GameObject::Find(CarSprite::WheelPivotName(slot))) pivot->transform()->localRotation = turn;
  }
}
