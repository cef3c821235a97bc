// The content tool scenes' camera controls: SceneCameraMouseOrbit orbits a pivot at the car with
// mouse drag (with momentum) and the scroll wheel between the limits set when a new car starts
// loading, moves only once the car has loaded and not while locked, and jumps to preset angles
// when the car asks to look at a part; MouseOrbit is a plainer orbit around a target. Before the
// first reset the orbit's limits are 0. Main thread only.
#pragma once

#include <optional>

#include "car/sprite/car_sprite.h"
#include "engine/game_object.h"
#include "engine/math.h"

class SceneCameraMouseOrbit : public Component {
 public:
  COMPONENT_CLONE(SceneCameraMouseOrbit)
  SceneCameraMouseOrbit() = default;
  SceneCameraMouseOrbit(const SceneCameraMouseOrbit& other);

  void Start() override;
  void Update() override;

  virtual float ClampAngle(float angle, float minimum, float maximum) const;
  virtual void moveCamera();
  virtual void decelerate();
  virtual void convertInput();
  virtual void calculateInput();
  virtual void initCamera();
  virtual void resetProperties();
  virtual void addListeners();
  void onCarLoaded(CarSprite* car);
  void onCarPartChanged(int category);

  void SetCameraPositionAndStopOrbit(float x, float y, float newDistance);
  void SetCameraPositionAndStopOrbit(Vector3 position) {
    SetCameraPositionAndStopOrbit(position.x, position.y, position.z);
  }
  float currentX() const { return currentX_; }
  float currentY() const { return currentY_; }

  Handle<GameObject> carObject;
  Handle<GameObject> cameraObject;
  Handle<GameObject> pivot;
  Handle<GameObject> lightObject;
  float distance = 8.0f;
  float deceleration = 0.5f;
  float speed = 0.85f;
  bool followPartFocus = false;
  bool createLight = false;
  bool stopListeningAfterLoad = false;
  bool orbitLocked = false;
  Quaternion orbitRotation;
  Vector3 cameraLocalPosition;
  float maxDistance = 0.0f;
  float minDistance = 0.0f;
  float minAngleY = 0.0f;
  float maxAngleY = 0.0f;
  float velocityX = 0.0f;
  float velocityY = 0.0f;
  bool carLoaded = false;

 private:
  float currentX_ = 0.0f;
  float currentY_ = 0.0f;
  CarSpriteEvent<>::Token loadNewCar_;
  CarSpriteEvent<CarSprite*>::Token loadComplete_;
  CarSpriteEvent<int>::Token focus_;
};

class MouseOrbit : public Component {
 public:
  COMPONENT_CLONE(MouseOrbit)
  static constexpr float kMinDistance = 3.0f;
  static constexpr float kMaxDistance = 5.0f;

  void Start() override;
  void LateUpdate() override;
  float ClampAngle(float angle, float minimum, float maximum) const;

  Transform* target = nullptr;
  float distance = 5.0f;
  float deceleration = 0.5f;
  float minAngleY = 10.0f;
  float maxAngleY = 90.0f;
  float speed = 0.85f;
  float x = 0.0f;
  float y = 0.0f;
  float velocityX = 0.0f;
  float velocityY = 0.0f;
};

// The momentum rule both orbits share: toward 0 by the deceleration, stopping at 0.
float Decelerated(float velocity, float deceleration);
// The angle wrapped once into (-360, 360] and clamped to [minimum, maximum].
float ClampOrbitAngle(float angle, float minimum, float maximum);
