/*
 * Turns mouse drag and scroll input into camera movement for two orbit components that share the
 * input readers, the braking rule and the angle clamp defined here. SceneCameraMouseOrbit
 * subscribes to the car's events and builds its camera rig in Start; those events then decide when
 * Update may run and where the orbit points. Each Update that runs goes from input to velocities,
 * from velocities to angles, and from angles to transforms. MouseOrbit does the same work in one
 * LateUpdate and places its own transform directly.
 */
#include "debug/viewer/scene_camera_mouse_orbit.h"

#include <cmath>

#include "debug/debug_texts.h"
#include "engine/input.h"
#include "engine/layer_mask.h"
#include "engine/light.h"
#include "engine/log.h"

namespace {

namespace T = DebugTexts;

// The mouse axes while the primary button is held, else none; a value that is not a number
// reads as no movement.
std::optional<Vector2> DragAxes() {
  const Input* input = Input::Current();
  if (!input || !input->GetMouseButton(0)) return std::nullopt;
  Vector2 axes{input->GetAxis(Input::kMouseXAxis), input->GetAxis(Input::kMouseYAxis)};
  if (!std::isfinite(axes.x)) axes.x = 0.0f;
  if (!std::isfinite(axes.y)) axes.y = 0.0f;
  return axes;
}

// Unlike the drag, scrolling needs no held button. Without an input, or with a value that is not
// finite, it reads 0, so the distance cannot become NaN through it.
float ScrollAxis() {
  const Input* input = Input::Current();
  const float scroll = input ? input->GetAxis(Input::kScrollWheelAxis) : 0.0f;
  return std::isfinite(scroll) ? scroll : 0.0f;
}

constexpr float kDragFactor = 0.3f;

}  // namespace

// The max and min keep a step from crossing zero: 0.3 braked by 0.5 gives 0, not -0.2. The step is
// per call and not scaled by frame time.
float Decelerated(float velocity, float deceleration) {
  if (velocity > 0.0f) return std::max(0.0f, velocity - deceleration);
  if (velocity < 0.0f) return std::min(0.0f, velocity + deceleration);
  return velocity;
}

// Only one turn is taken off: 370 becomes 10, but 800 becomes 440 and then the upper limit. The
// limits are put in order first because std::clamp requires the lower one to come first.
float ClampOrbitAngle(float angle, float minimum, float maximum) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, std::min(minimum, maximum), std::max(minimum, maximum));
}

// ---- SceneCameraMouseOrbit ---------------------------------------------------------------------

SceneCameraMouseOrbit::SceneCameraMouseOrbit(const SceneCameraMouseOrbit& other)
    : Component(other),
      carObject(other.carObject),
      distance(other.distance),
      deceleration(other.deceleration),
      speed(other.speed),
      followPartFocus(other.followPartFocus),
      createLight(other.createLight),
      stopListeningAfterLoad(other.stopListeningAfterLoad),
      orbitLocked(other.orbitLocked) {}

// The camera rig is built even when addListeners finds no car and gives up.
void SceneCameraMouseOrbit::Start() {
  addListeners();
  initCamera();
}

void SceneCameraMouseOrbit::addListeners() {
  CarSprite* car = carObject.Get() ? carObject->GetComponent<CarSprite>() : nullptr;
  if (!car) {
    Debug::LogWarning("SceneCameraMouseOrbit: no car sprite to follow; the orbit stays still");
    return;
  }
  // The callbacks hold a handle instead of a raw this and look the orbit up at each call; when the
  // lookup gives null they do nothing.
  Handle<Component> self = handle();
  auto orbit = [self] { return dynamic_cast<SceneCameraMouseOrbit*>(self.Get()); };
  loadNewCar_ = car->add_LoadNewCarEvent([orbit] {
    if (auto* o = orbit()) o->resetProperties();
  });
  loadComplete_ = car->add_CarLoadCompleteEvent([orbit](CarSprite* loaded) {
    if (auto* o = orbit()) o->onCarLoaded(loaded);
  });
  // The flag is read here once for the subscription, so switching it on after Start brings no
  // focus events, while switching it off is still honoured by onCarPartChanged.
  if (followPartFocus) {
    focus_ = car->add_CameraFocusEvent([orbit](int category) {
      if (auto* o = orbit()) o->onCarPartChanged(category);
    });
  }
}

void SceneCameraMouseOrbit::initCamera() {
  GameObject* camera = GameObject::Find(T::OrbitCameraName);
  if (!camera) {
    Debug::LogWarning(std::string("SceneCameraMouseOrbit: no ") + T::OrbitCameraName);
    camera = GameObject::Create(T::OrbitCameraName);
  }
  cameraObject = camera->handle();
  camera->transform()->SetPosition(Vector3::zero());
  camera->transform()->SetRotation(Quaternion::identity());
  GameObject* made = GameObject::Create(T::OrbitPivotName);
  made->transform()->SetPosition({0.0f, 0.3f, 0.0f});
  pivot = made->handle();
  camera->transform()->SetParent(made->transform(), true);
  // The camera sits on the pivot's +Z side, so it needs half a turn to face the pivot. This is a
  // local angle and therefore has to follow the parenting.
  camera->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  if (createLight) {
    GameObject* lamp = GameObject::Create(T::OrbitLightName);
    auto* light = lamp->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = 0.8f;
    const int32_t layer = LayerMask::NameToLayer(T::OrbitLightLayer);
    // An unknown layer name gives a negative index, which must not be shifted; the mask is then 0.
    // Layer 8 would give 256.
    light->cullingMask = layer >= 0 ? (1 << layer) : 0;
    lightObject = lamp->handle();
  }
  Debug::Log(T::OrbitInitMessage);
}

// Clearing carLoaded halts Update until the load completes. The distance is kept and is brought
// into the new 3 to 15 range by the next calculateInput.
void SceneCameraMouseOrbit::resetProperties() {
  Debug::Log(T::OrbitResetMessage);
  carLoaded = false;
  cameraLocalPosition = Vector3::zero();
  orbitRotation = Quaternion::identity();
  maxDistance = 15.0f;
  minDistance = 3.0f;
  minAngleY = -2.0f;
  maxAngleY = 75.0f;
  velocityX = 0.0f;
  velocityY = 0.0f;
  currentX_ = -45.0f;
  currentY_ = 15.0f;
}

void SceneCameraMouseOrbit::onCarLoaded(CarSprite* /*car*/) {
  Debug::Log(T::OrbitLoadedMessage);
  carLoaded = true;
  // Without this token later loads no longer reset the orbit, so the angles and limits survive
  // them.
  if (stopListeningAfterLoad) loadNewCar_.Reset();
}

void SceneCameraMouseOrbit::onCarPartChanged(int category) {
  if (!followPartFocus || !carLoaded) return;
  switch (category) {
    case 5: case 11: case 15:
      currentX_ = 0.0f; currentY_ = 10.0f; distance = 5.0f;
      break;
    case 6: case 20: case 22: case 24:
      currentX_ = 180.0f; currentY_ = 10.0f; distance = 5.0f;
      break;
    case 19: case 21: case 23: case 25: case 75:
      currentX_ = 35.0f; currentY_ = minAngleY; distance = minDistance;
      break;
    // Other categories change only the angles and keep the current zoom.
    default:
      currentX_ = 0.0f; currentY_ = 10.0f;
      break;
  }
}

void SceneCameraMouseOrbit::Update() {
  if (!carLoaded || orbitLocked) return;
  calculateInput();
  convertInput();
  moveCamera();
}

void SceneCameraMouseOrbit::calculateInput() {
  // Drag adds to the velocity instead of setting it, so movement builds up over frames while the
  // button is held.
  if (const std::optional<Vector2> drag = DragAxes()) {
    velocityX += drag->x * speed * kDragFactor;
    velocityY += drag->y * speed * -kDragFactor;
  }
  distance -= ScrollAxis();
  if (distance < minDistance) distance = minDistance;
  if (distance > maxDistance) distance = maxDistance;
}

void SceneCameraMouseOrbit::convertInput() {
  currentX_ += velocityX;
  currentY_ = ClampAngle(currentY_ + velocityY, minAngleY, maxAngleY);
  // The pitch is negated because the camera hangs on +Z; MouseOrbit, which sits on -Z, passes it
  // as it is.
  orbitRotation = Quaternion::Euler(-currentY_, currentX_, 0.0f);
  const Vector3 centre = pivot.Get() ? pivot->transform()->position() : Vector3::zero();
  cameraLocalPosition = Vector3{0.0f, 0.0f, distance} + centre;
  // Braking comes after the velocity was used. A drag of 4 at speed 0.85 gives 1.02, so with
  // deceleration 0.5 the yaw moves 1.02, 0.52 and 0.02 degrees, then rests.
  decelerate();
}

void SceneCameraMouseOrbit::decelerate() {
  velocityX = Decelerated(velocityX, deceleration);
  velocityY = Decelerated(velocityY, deceleration);
}

void SceneCameraMouseOrbit::moveCamera() {
  GameObject* centre = pivot.Get();
  GameObject* camera = cameraObject.Get();
  if (!centre || !camera) return;
  // Turning the pivot swings the camera, its child. It has to happen before the light reads the
  // camera's world position below.
  centre->transform()->SetRotation(orbitRotation);
  camera->transform()->localPosition = cameraLocalPosition;
  if (GameObject* lamp = lightObject.Get(); createLight && lamp) {
    const Vector3 at = camera->transform()->position();
    lamp->transform()->SetPosition({at.x, 5.0f, at.z});
    lamp->transform()->LookAt(centre->transform()->position());
  }
}

float SceneCameraMouseOrbit::ClampAngle(float angle, float minimum, float maximum) const {
  return ClampOrbitAngle(angle, minimum, maximum);
}

// Only stored values change here; the next Update that gets past its checks applies the limits and
// moves the camera. The momentum is dropped, but orbitLocked is untouched, so later drags still
// turn the orbit.
void SceneCameraMouseOrbit::SetCameraPositionAndStopOrbit(float x, float y, float newDistance) {
  velocityX = 0.0f;
  velocityY = 0.0f;
  currentX_ = x;
  currentY_ = y;
  distance = newDistance;
}

// ---- MouseOrbit -------------------------------------------------------------------------------

void MouseOrbit::Start() {
  // A rigid body on the object would be told to keep its rotation; the headless engine's bodies
  // never turn, so there is nothing to freeze.
}

// The target is a raw pointer, so its owner must keep the transform alive or clear the pointer.
// There is no load or lock check here.
void MouseOrbit::LateUpdate() {
  if (!target) return;
  if (const std::optional<Vector2> drag = DragAxes()) {
    velocityX += drag->x * speed * kDragFactor;
    velocityY += drag->y * speed * -kDragFactor;
  }
  // Scroll is scaled here, unlike in SceneCameraMouseOrbit: one unit moves the distance from 5 to
  // 4.7.
  distance += -(ScrollAxis() * kDragFactor);
  if (distance < kMinDistance) distance = kMinDistance;
  if (distance > kMaxDistance) distance = kMaxDistance;
  x += velocityX;
  y = ClampAngle(y + velocityY, minAngleY, maxAngleY);
  const Quaternion rotation = Quaternion::Euler(y, x, 0.0f);
  transform()->SetRotation(rotation);
  transform()->SetPosition(rotation * Vector3{0.0f, 0.0f, -distance} + target->position());
  velocityX = Decelerated(velocityX, deceleration);
  velocityY = Decelerated(velocityY, deceleration);
}

float MouseOrbit::ClampAngle(float angle, float minimum, float maximum) const {
  return ClampOrbitAngle(angle, minimum, maximum);
}
