// The orbit touch cameras' bases. IOrbit keeps two orbit angles (x around the car, y the
// elevation) with a velocity that decelerates towards zero and an optional speed cap; TouchOrbit
// turns one finger's movement into velocity and a two-finger pinch into camera distance, but only
// for touches that began on the full-screen touch area (the toolkit's last hit carries its tag);
// CarCameraTouchOrbit ties the orbit to one car and the scene camera: the pivot the camera hangs
// from, the start-up swing with its fade from black once the car has loaded, the optional tyre
// light, and the car's load events. The concrete cameras say how the angles move the scene.
// Engine callbacks only (start, update, destroy); main thread only.
#pragma once

#include <optional>
#include <string>

#include "car/sprite/car_sprite.h"
#include "engine/game_object.h"
#include "engine/light.h"
#include "engine/math.h"
#include "foundation/notification_center.h"
#include "scene/camera/orbit_texts.h"

class CameraEffects;
class Sequence;

// A (min, max) pair of floats.
struct OrbitLimits {
  float min = 0.0f;
  float max = 0.0f;
  friend bool operator==(const OrbitLimits&, const OrbitLimits&) = default;
};

class IOrbit : public Component {
 public:
  std::optional<OrbitLimits> horizontalLimits;
  std::optional<OrbitLimits> verticalLimits;
  // Per second squared.
  float deceleration = 0.0f;
  // Per second.
  Vector2 velocity;
  Vector2 orbitAngles;
  float maxSpeed = 0.0f;
  bool limitSpeed = false;

  bool positionLocked() const { return positionLocked_; }
  // Locking also drops the velocity.
  void SetPositionLocked(bool locked);

  // One orbit step: speed cap, angles moved and clamped, deceleration, then the subject moved.
  virtual void UpdatePosition(float deltaTime);
  virtual void CancelOrbit();
  // Wrapped once into -180..180 (one turn either way), then clamped.
  virtual float ClampAngle(float angle, float min, float max);
  // Each component towards zero by deceleration x the frame's time step, stopping at zero.
  virtual void Decelerate();
  virtual void CancelUpdateSubject() {}
  virtual void UpdateSubject() {}

 protected:
  bool positionLocked_ = false;
};

class TouchOrbit : public IOrbit {
 public:
  OrbitLimits distanceLimits;
  float distance = 0.0f;
  float zoomSensitivity = 0.0f;
  float rotateSensitivity = 0.0f;
  float lastSpread = 0.0f;
  int lastTouchCount = 0;

  // Reads this frame's touches. A step that would divide by zero (no screen, no frame time) or
  // meet a non-finite touch value is skipped with a warning.
  virtual void calculateInput();
};

class CarCameraTouchOrbit : public TouchOrbit, public NotificationObserver {
 public:
  // Scene settings.
  Handle<GameObject> carObject;
  bool useTireLight = false;

  std::string cameraObjectName{OrbitTexts::SceneCameraObjectName};
  std::string cameraParentName{OrbitTexts::CameraParentObjectName};
  std::string tireLightName{OrbitTexts::TireLightObjectName};

  GameObject* sceneCamera() const { return sceneCamera_.Get(); }
  void SetSceneCamera(GameObject* camera) {
    sceneCamera_ = camera ? camera->handle() : Handle<GameObject>();
  }
  Transform* cameraParent() const {
    return cameraParent_.Get() ? cameraParent_->transform() : nullptr;
  }
  void SetCameraParent(Transform* parent) {
    cameraParent_ = parent ? parent->gameObject()->handle() : Handle<GameObject>();
  }

  Handle<GameObject> tireLight;
  std::shared_ptr<Sequence> startupSequence;
  Vector3 cameraStartPosition;
  Quaternion cameraStartRotation = Quaternion::identity();
  Vector3 cameraParentOffset{0.0f, 0.3f, 0.0f};
  Quaternion cameraLocalRotation = Quaternion::Euler(0.0f, 180.0f, 0.0f);
  float tireLightIntensity = 0.4f;
  LightType tireLightType = LightType::Directional;
  bool carLoaded = false;
  bool inputEnabled = false;

  // Properties back to the camera's own, listeners in, camera set up, position unlocked.
  void Start() override;
  // Input and an orbit step, only with the car loaded, the position free and input on.
  void Update() override;
  void OnDestroy() override;

  void CancelUpdateSubject() override { CancelCameraAnimation(); }
  void UpdateSubject() override { moveCamera(); }
  virtual void CancelCameraAnimation();
  // Ends a running start-up or framing animation at once: input on, and, when a tween was still
  // running on the orbit, the screen back from black at once.
  virtual void cancelFadeIn();
  virtual void TweenCamTo(Vector2 angles, float toDistance, float duration);
  // Input off for 0.05 s of black, then a 3 s fade from black while the angles swing in from
  // (0, 15).
  virtual void runStartupTween();
  virtual void onCarLoaded(CarSprite* car);
  virtual void initCamera();
  // Near 4.2 (5.5 on devices without flares); far 8.5 on 4:3 screens to 6.5 on 16:9.
  virtual OrbitLimits calculateCameraDistanceLimits();
  virtual void ResetCameraPosition();
  virtual void removeListeners();
  virtual void addListeners();
  virtual void moveCamera() = 0;
  virtual void resetProperties() = 0;

  // The car object's sprite, or null.
  CarSprite* carSprite() const;
  // The scene camera's CameraEffects, or null.
  CameraEffects* cameraEffects() const;

 protected:
  // What both concrete cameras reset to, from their own ranges and start values.
  void ResetTo(OrbitLimits vertical, OrbitLimits horizontal, Vector2 start, Vector2 startSpeed);
  // The camera's local position from the distance and the pivot, and the tyre light placed at
  // the given height, turned to the pivot.
  void PlaceCameraAndTireLight(float tireLightHeight);

  Handle<GameObject> sceneCamera_;
  Handle<GameObject> cameraParent_;
  CarSpriteEvent<>::Token loadNewCarToken_;
  CarSpriteEvent<CarSprite*>::Token loadCompleteToken_;
};
