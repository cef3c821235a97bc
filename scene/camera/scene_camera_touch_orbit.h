// The two concrete orbit touch cameras of the garage and showroom scenes. SceneCameraTouchOrbit
// swings the camera around the car on its pivot and, with focusOnPartChange, frames the car part
// being changed and moves the tyres to the tyre-light layer while the upgrade list centres on
// the tyre item. ShowroomTouchOrbit turns the car itself like a turntable and only tilts the
// camera. ShowroomCameraOrbit marks the showroom camera and does nothing. Main thread only.
#pragma once

#include <map>

#include "scene/camera/touch_orbit.h"

class SceneCameraTouchOrbit : public CarCameraTouchOrbit {
 public:
  static constexpr const char* kClassName = "SceneCameraTouchOrbit";
  // The upgrade item whose centring puts the tyres under the tyre light.
  static constexpr int kTireUpgradeItem = 7;
  static constexpr float kPartFramingSeconds = 1.0f;

  enum class JumpDistance { Near, Centre, Far };
  struct PartView {
    Vector2 angles;
    JumpDistance distance = JumpDistance::Far;
  };
  // Part category id -> how its change is framed; other ids take defaultPartViewAngles, far.
  static const std::map<int, PartView>& partViewAngles();

  OrbitLimits verticalRange{-2.0f, 75.0f};
  OrbitLimits horizontalRange{-180.0f, 180.0f};
  Vector2 startAngles{45.0f, 5.0f};
  Vector2 startVelocity;
  Vector2 defaultPartViewAngles{45.0f, 15.0f};
  // Scene setting.
  bool focusOnPartChange = false;

  void initCamera() override;
  void removeListeners() override;
  void addListeners() override;
  void moveCamera() override;
  void resetProperties() override;

  // Lock and unlock the position while a racer's details are up.
  virtual void RacerDetailsDoneBeingDisplayed() { SetPositionLocked(false); }
  virtual void RacerDetailsBeingDisplayed() { SetPositionLocked(true); }
  virtual void OrientCameraForCarPart(int partCategoryId);
  virtual void OnHomeViewShow(const NSNotification& notification);
  // The notification's object is the centred item's index (an int); anything else is ignored.
  virtual void OnUpgradeCyclerCentered(const NSNotification& notification);
  virtual void onCarPartChanged(int partCategoryId);

  float getJumpToDistanceNear() const { return distanceLimits.min; }
  float getJumpToDistanceCenter() const {
    return distanceLimits.min + (distanceLimits.max - distanceLimits.min) / 2.0f;
  }
  float getJumpToDistanceFar() const { return distanceLimits.max; }
  void SetCameraPositionAndStopOrbit(float x, float y, float toDistance);
  void SetCameraPositionAndStopOrbit(Vector3 position) {
    SetCameraPositionAndStopOrbit(position.x, position.y, position.z);
  }

 private:
  void SetTiresLayer(std::string_view layerName);
  CarSpriteEvent<int>::Token cameraFocusToken_;
};

class ShowroomTouchOrbit : public CarCameraTouchOrbit {
 public:
  static constexpr const char* kClassName = "ShowroomTouchOrbit";

  OrbitLimits verticalRange{2.0f, 25.0f};
  OrbitLimits horizontalRange{-180.0f, 180.0f};
  Vector2 startAngles{45.0f, 5.0f};
  Vector2 startVelocity;

  void initCamera() override;
  void moveCamera() override;
  void resetProperties() override;
};

class ShowroomCameraOrbit : public Component {
 public:
  static constexpr const char* kClassName = "ShowroomCameraOrbit";
  COMPONENT_CLONE(ShowroomCameraOrbit)
};
