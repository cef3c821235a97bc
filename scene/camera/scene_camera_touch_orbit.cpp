/*
 * Turns the orbit angles into transforms in two ways: SceneCameraTouchOrbit circles the camera
 * about its pivot, while ShowroomTouchOrbit turns the car and only tilts the camera. Both start
 * from startAngles at the greatest distance. SceneCameraTouchOrbit also reacts to events: a
 * focused part starts a tween to a framing looked up in a table, and a centred upgrade item or the
 * home view moves the tyres between layers.
 */
#include "scene/camera/scene_camera_touch_orbit.h"

#include <any>
#include <string>

#include "foundation/juv_log.h"
#include "scene/garage/garage_texts.h"
#include "ui/lists/ui_upgrades_cycler.h"

// --- SceneCameraTouchOrbit -------------------------------------------------------------------

const std::map<int, SceneCameraTouchOrbit::PartView>& SceneCameraTouchOrbit::partViewAngles() {
  static const std::map<int, PartView> table = [] {
    std::map<int, PartView> rows;
    const auto add = [&rows](std::initializer_list<int> ids, Vector2 angles,
                             JumpDistance distance) {
      for (int id : ids) rows[id] = {angles, distance};
    };
    add({5, 11, 15}, {-20.0f, 10.0f}, JumpDistance::Far);
    add({19, 21, 25, 75}, {-35.0f, 3.0f}, JumpDistance::Centre);
    add({23}, {25.0f, -10.0f}, JumpDistance::Near);
    add({6, 22, 24}, {-160.0f, 10.0f}, JumpDistance::Far);
    add({20}, {-130.0f, 10.0f}, JumpDistance::Far);
    add({78}, {45.0f, 15.0f}, JumpDistance::Far);
    return rows;
  }();
  return table;
}

void SceneCameraTouchOrbit::initCamera() {
  CarCameraTouchOrbit::initCamera();
  orbitAngles = startAngles;
  distance = distanceLimits.max;
}

void SceneCameraTouchOrbit::resetProperties() {
  ResetTo(verticalRange, horizontalRange, startAngles, startVelocity);
}

void SceneCameraTouchOrbit::addListeners() {
  CarCameraTouchOrbit::addListeners();
  // Without part focus none of the following is registered, the tyre layer switching included. A
  // missing car loses only the focus event.
  if (!focusOnPartChange) return;
  if (CarSprite* car = carSprite()) {
    cameraFocusToken_ = car->add_CameraFocusEvent([this](int id) { onCarPartChanged(id); });
  }
  auto& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&SceneCameraTouchOrbit::OnUpgradeCyclerCentered>(
      this, UpgradePanelCenteredNotification);
  center.AddObserver<&SceneCameraTouchOrbit::OnHomeViewShow>(this,
                                                             OrbitTexts::HomeViewShowNotification);
}

void SceneCameraTouchOrbit::removeListeners() {
  cameraFocusToken_.Reset();
  CarCameraTouchOrbit::removeListeners();
}

void SceneCameraTouchOrbit::moveCamera() {
  if (Transform* parent = cameraParent()) {
    // Both angles are negated: orbit angles (-20, 10) turn the pivot to pitch -10 and yaw 20.
    parent->SetRotation(Quaternion::Euler(-orbitAngles.y, -orbitAngles.x, 0.0f));
  }
  PlaceCameraAndTireLight(5.0f);
}

void SceneCameraTouchOrbit::onCarPartChanged(int partCategoryId) {
  if (!focusOnPartChange || !carLoaded) return;
  // Running motion is cancelled first, so that it does not compete with the framing tween.
  cancelFadeIn();
  CancelOrbit();
  OrientCameraForCarPart(partCategoryId);
}

void SceneCameraTouchOrbit::OrientCameraForCarPart(int partCategoryId) {
  const auto& table = partViewAngles();
  const auto row = table.find(partCategoryId);
  // Id 23 gives (25, -10) at the near distance; an id without a row, such as 99, gets the default
  // angles at the far one.
  const PartView view =
      row != table.end() ? row->second : PartView{defaultPartViewAngles, JumpDistance::Far};
  float to = getJumpToDistanceFar();
  if (view.distance == JumpDistance::Near) to = getJumpToDistanceNear();
  if (view.distance == JumpDistance::Centre) to = getJumpToDistanceCenter();
  TweenCamTo(view.angles, to, kPartFramingSeconds);
}

void SceneCameraTouchOrbit::OnUpgradeCyclerCentered(const NSNotification& notification) {
  // The pointer form of any_cast yields null for an empty payload or one that is not exactly an
  // int, where the value form would throw.
  const int* item = std::any_cast<int>(&notification.ExtraInfo);
  if (!item) {
    JUVLog::Warning("SceneCameraTouchOrbit: a centred upgrade item without an index was ignored");
    return;
  }
  SetTiresLayer(*item == kTireUpgradeItem ? GarageTexts::TireLayerName : GarageTexts::CarLayerName);
}

void SceneCameraTouchOrbit::OnHomeViewShow(const NSNotification& /*notification*/) {
  SetTiresLayer(GarageTexts::CarLayerName);
}

void SceneCameraTouchOrbit::SetTiresLayer(std::string_view layerName) {
  if (CarSprite* car = carSprite()) car->SetTiresToLayer(std::string(layerName));
}

void SceneCameraTouchOrbit::SetCameraPositionAndStopOrbit(float x, float y, float toDistance) {
  // Dropping the velocity keeps an earlier spin from carrying the camera off the new angles.
  velocity = {};
  orbitAngles = {x, y};
  distance = toDistance;
}

// --- ShowroomTouchOrbit ----------------------------------------------------------------------

void ShowroomTouchOrbit::initCamera() {
  CarCameraTouchOrbit::initCamera();
  orbitAngles = startAngles;
  distance = distanceLimits.max;
}

void ShowroomTouchOrbit::resetProperties() {
  ResetTo(verticalRange, horizontalRange, startAngles, startVelocity);
}

void ShowroomTouchOrbit::moveCamera() {
  if (GameObject* car = carObject.Get()) {
    // The yaw is not negated here, since the car turns instead of the camera: x 30 turns the car
    // by +30, which shows the same side as a pivot turned by -30.
    car->transform()->SetRotation(Quaternion::Euler(0.0f, orbitAngles.x, 0.0f));
  }
  if (Transform* parent = cameraParent()) {
    parent->SetRotation(Quaternion::Euler(-orbitAngles.y, 0.0f, 0.0f));
  }
  PlaceCameraAndTireLight(10.0f);
}
