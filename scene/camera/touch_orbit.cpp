/*
 * Each frame Update turns touches into velocity and distance, then takes one orbit step, which
 * moves and clamps the angles and ends in UpdateSubject, where the concrete camera moves the
 * scene. Tweens write the same orbitAngles and distance and reach the scene through that step too.
 * Start resets the properties before it sets the camera up, because the set-up already takes a
 * first step with them.
 */
#include "scene/camera/touch_orbit.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/hotween.h"
#include "engine/input.h"
#include "engine/layer_mask.h"
#include "engine/system_info.h"
#include "engine/ui/ui_camera.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "scene/camera/camera_effects.h"
#include "scene/garage/garage_texts.h"

namespace {

bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// Towards zero by step, stopping at zero.
float TowardsZero(float value, float step) {
  // Stops at zero because a step larger than the rest would change the sign: 3 less a step of 8
  // gives 0, not -5.
  if (value > 0.0f) return std::max(0.0f, value - step);
  if (value < 0.0f) return std::min(0.0f, value + step);
  return value;
}

// Whether the toolkit's last hit lies on the touch area.
bool TouchAreaHit() {
  const GameObject* hit = UICamera::lastHit().object.Get();
  return hit && hit->tag() == OrbitTexts::OrbitTouchAreaTag;
}

}  // namespace

// --- IOrbit ---------------------------------------------------------------------------------

void IOrbit::SetPositionLocked(bool locked) {
  positionLocked_ = locked;
  if (locked) velocity = {};
}

void IOrbit::UpdatePosition(float deltaTime) {
  if (positionLocked_) return;
  if (const float speed = velocity.magnitude(); limitSpeed && speed > maxSpeed) {
    // Both components shrink by one factor, so the cap keeps the direction: with a maxSpeed of
    // 300, (300, 400) has speed 500 and becomes (180, 240).
    velocity = velocity * (maxSpeed / speed);
  }
  orbitAngles += velocity * deltaTime;
  if (horizontalLimits) {
    orbitAngles.x = ClampAngle(orbitAngles.x, horizontalLimits->min, horizontalLimits->max);
  }
  if (verticalLimits) {
    orbitAngles.y = ClampAngle(orbitAngles.y, verticalLimits->min, verticalLimits->max);
  }
  Decelerate();
  UpdateSubject();
}

void IOrbit::CancelOrbit() {
  velocity = {};
  CancelUpdateSubject();
}

// With a range of -180 to 180, 190 becomes -170, so the camera can go round without a stop. Only
// one turn is taken off: 600 becomes 240 and is then cut to 180.
float IOrbit::ClampAngle(float angle, float min, float max) {
  if (angle < -180.0f) angle += 360.0f;
  if (angle > 180.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

void IOrbit::Decelerate() {
  const float step = deceleration * Time::deltaTime();
  velocity = {TowardsZero(velocity.x, step), TowardsZero(velocity.y, step)};
}

// --- TouchOrbit ------------------------------------------------------------------------------

void TouchOrbit::calculateInput() {
  const Input* input = Input::Current();
  if (!input) return;
  if (!TouchAreaHit()) return;
  const int count = input->touchCount();
  // Movements are measured in lengths of the shorter screen edge, so a swipe counts the same at
  // different resolutions.
  const float side = static_cast<float>(std::min(Screen::width(), Screen::height()));
  if (count > 0 && !(side > 0.0f)) {
    JUVLog::Warning("TouchOrbit: no screen size; touches ignored");
    lastTouchCount = count;
    return;
  }
  if (count == 1) {
    const Touch& touch = input->touches().front();
    // A new finger catches the camera: the spin stops and, through CancelUpdateSubject, so does a
    // running start-up or framing sequence.
    if (touch.phase == TouchPhase::Began) CancelOrbit();
    if (touch.phase == TouchPhase::Moved && touch.deltaTime > 0.0f) {
      // 10 pixels in 0.02 s on a 1000 pixel edge are 0.5 edges a second, which at sensitivity 15
      // changes the velocity by 7.5. It is subtracted, so the angles run against the finger, and
      // it adds up over frames.
      const Vector2 change = touch.deltaPosition / (touch.deltaTime * side) * rotateSensitivity;
      if (Finite(change)) {
        velocity -= change;
      } else {
        JUVLog::Warning("TouchOrbit: a touch movement that is not a number was ignored");
      }
    }
  } else if (count >= 2) {
    Vector2 sum;
    for (const Touch& touch : input->touches()) sum += touch.position;
    // Spread is the mean distance of the fingers from their common centre, so it works for two
    // fingers or more and ignores a shift of the whole hand.
    const Vector2 centre = sum / (static_cast<float>(count) * side);
    float spreadSum = 0.0f;
    for (const Touch& touch : input->touches())
      spreadSum += (centre - touch.position / side).magnitude();
    const float spread = spreadSum / static_cast<float>(count);
    // A finger put down or lifted changes the spread by itself; taking the new spread as the
    // previous one makes the zoom step zero on that frame, so the camera does not jump.
    const float previous = count != lastTouchCount ? spread : lastSpread;
    const float frame = Time::deltaTime();
    if (!std::isfinite(spread)) {
      JUVLog::Warning("TouchOrbit: a pinch that is not a number was ignored");
    } else {
      lastSpread = spread;
      if (frame > 0.0f) {
        // Fingers moving apart bring the camera nearer: a spread going from 0.20 to 0.21 in 0.02 s
        // at sensitivity 0.1 takes 0.05 off the distance.
        distance += (previous - spread) / frame * zoomSensitivity;
        distance = std::clamp(distance, distanceLimits.min, distanceLimits.max);
      } else if (previous != spread) {
        JUVLog::Warning("TouchOrbit: a pinch step without frame time was skipped");
      }
    }
  }
  lastTouchCount = count;
}

// --- CarCameraTouchOrbit ---------------------------------------------------------------------

CarSprite* CarCameraTouchOrbit::carSprite() const {
  GameObject* car = carObject.Get();
  return car ? car->GetComponent<CarSprite>() : nullptr;
}

CameraEffects* CarCameraTouchOrbit::cameraEffects() const {
  GameObject* camera = sceneCamera_.Get();
  return camera ? camera->GetComponent<CameraEffects>() : nullptr;
}

void CarCameraTouchOrbit::Start() {
  resetProperties();
  addListeners();
  initCamera();
  SetPositionLocked(false);
}

void CarCameraTouchOrbit::Update() {
  if (!carLoaded || positionLocked_ || !inputEnabled) return;
  calculateInput();
  UpdatePosition(Time::deltaTime());
}

void CarCameraTouchOrbit::OnDestroy() {
  removeListeners();
  // The tweens write into this object's own fields, so they must be killed before it goes.
  cancelFadeIn();
}

void CarCameraTouchOrbit::CancelCameraAnimation() {
  if (startupSequence) startupSequence->Kill();
}

void CarCameraTouchOrbit::cancelFadeIn() {
  // Asked before the sequence goes, which takes its tweens with it: a swing cut short must still
  // bring the screen back from black.
  const bool tweening = HOTween::IsLinkedTo(static_cast<const Component*>(this));
  // The callback that switches input on dies with the sequence. Cut in its first 0.05 s, the swing
  // would otherwise leave input off and Update idle.
  if (startupSequence) {
    startupSequence->Kill();
    inputEnabled = true;
  }
  if (!tweening) return;
  if (CameraEffects* effects = cameraEffects()) effects->FadeFromBlack(0.0f);
  HOTween::Kill(static_cast<const Component*>(this));
}

void CarCameraTouchOrbit::TweenCamTo(Vector2 angles, float toDistance, float duration) {
  startupSequence = Sequence::Create();
  startupSequence->Append(HOTween::To(this, duration,
                                      TweenParms()
                                          .Prop("orbitAngles", &orbitAngles, angles)
                                          .Prop("distance", &distance, toDistance)
                                          .Ease(EaseType::EaseOutSine)));
  startupSequence->Play();
}

void CarCameraTouchOrbit::runStartupTween() {
  inputEnabled = false;
  distance = distanceLimits.max;
  const Vector2 target = orbitAngles;
  // The swing starts from (0, 15) at once, as a from-tween does.
  orbitAngles = {0.0f, 15.0f};
  // The callbacks hold a handle instead of this, so one that fires after the component is gone
  // finds null and does nothing.
  Handle<Component> self = ObjectMap::HandleOf(static_cast<Component*>(this));
  auto orbit = [self]() { return dynamic_cast<CarCameraTouchOrbit*>(self.Get()); };
  startupSequence = Sequence::Create();
  startupSequence->AppendCallback([orbit] {
    if (CarCameraTouchOrbit* o = orbit(); o && o->cameraEffects())
      o->cameraEffects()->CameraBlackScreen();
  });
  startupSequence->AppendInterval(0.05f);
  startupSequence->AppendCallback([orbit] {
    CarCameraTouchOrbit* o = orbit();
    if (!o) return;
    // Update must run during the swing, since its orbit step is what carries the tweened angles to
    // the camera.
    o->inputEnabled = true;
    if (CameraEffects* effects = o->cameraEffects()) effects->FadeFromBlack(3.0f);
  });
  startupSequence->Append(HOTween::To(
      this, 3.0f,
      TweenParms().Prop("orbitAngles", &orbitAngles, target).Ease(EaseType::EaseOutSine)));
  startupSequence->Play();
}

void CarCameraTouchOrbit::onCarLoaded(CarSprite* /*car*/) {
  carLoaded = true;
  if (!cameraEffects()) return;
  // runStartupTween overwrites startupSequence without killing it; a framing still under way would
  // go on writing orbitAngles against the new swing.
  cancelFadeIn();
  runStartupTween();
}

void CarCameraTouchOrbit::initCamera() {
  if (!sceneCamera_.Get()) {
    if (GameObject* camera = GameObject::Find(cameraObjectName)) {
      sceneCamera_ = camera->handle();
      camera->transform()->SetPosition(cameraStartPosition);
      camera->transform()->SetRotation(cameraStartRotation);
    } else {
      JUVLog::Warning("CarCameraTouchOrbit: no scene camera named " + cameraObjectName);
    }
  }
  // The camera hangs along z from the pivot and by default is turned 180 degrees to look back at
  // it. An existing pivot is kept.
  if (GameObject* camera = sceneCamera_.Get(); camera && !cameraParent_.Get()) {
    GameObject* parent = GameObject::Create(cameraParentName);
    parent->transform()->SetPosition(camera->transform()->position() + cameraParentOffset);
    camera->transform()->SetParent(parent->transform());
    camera->transform()->localRotation = cameraLocalRotation;
    cameraParent_ = parent->handle();
  }
  UpdatePosition(Time::deltaTime());
  if (!useTireLight) return;
  GameObject* lightObject = GameObject::Create(tireLightName);
  auto* light = lightObject->AddComponent<Light>();
  light->type = tireLightType;
  light->intensity = tireLightIntensity;
  const int32_t layer = LayerMask::NameToLayer(std::string(GarageTexts::TireLayerName));
  if (layer < 0)
    JUVLog::Warning("CarCameraTouchOrbit: no tyre layer; the tyre light lights nothing");
  // One bit per layer: layer 9 would give 512. A missing layer must not reach the shift, since
  // shifting by a negative count is undefined.
  light->cullingMask = layer < 0 ? 0 : static_cast<int32_t>(1u << layer);
  lightObject->transform()->SetPosition({});
  tireLight = lightObject->handle();
}

OrbitLimits CarCameraTouchOrbit::calculateCameraDistanceLimits() {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  float t = 0.0f;
  if (height > 0.0f) {
    const float aspect = width / height;
    // Narrower screens than 4:3 and wider ones than 16:9 keep the end values; at 3:2, t is 0.375
    // and far is 7.75. The smallest far, 6.5, stays above the largest near, 5.5, as std::clamp on
    // distance requires.
    t = std::clamp((aspect - 4.0f / 3.0f) / (16.0f / 9.0f - 4.0f / 3.0f), 0.0f, 1.0f);
  } else {
    JUVLog::Warning("CarCameraTouchOrbit: no screen height; the 4:3 distances are used");
  }
  const float far = 8.5f + (6.5f - 8.5f) * t;
  const float near = DeviceTargetingUtil::FlaresAllowedForDevice() ? 4.2f : 5.5f;
  return {near, far};
}

void CarCameraTouchOrbit::ResetCameraPosition() {
  orbitAngles = {0.0f, 1.0f};
  distance = 8.5f;
}

void CarCameraTouchOrbit::addListeners() {
  CarSprite* car = carSprite();
  if (!car) {
    JUVLog::Warning("CarCameraTouchOrbit: no car sprite to follow");
    return;
  }
  // A new car's load resets the orbit first; onCarLoaded then takes the angles it finds as the
  // swing's target.
  loadNewCarToken_ = car->add_LoadNewCarEvent([this] { resetProperties(); });
  loadCompleteToken_ =
      car->add_CarLoadCompleteEvent([this](CarSprite* loaded) { onCarLoaded(loaded); });
}

void CarCameraTouchOrbit::removeListeners() {
  loadNewCarToken_.Reset();
  loadCompleteToken_.Reset();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

void CarCameraTouchOrbit::ResetTo(OrbitLimits vertical, OrbitLimits horizontal, Vector2 start,
                                  Vector2 startSpeed) {
  maxSpeed = 300.0f;
  limitSpeed = true;
  orbitAngles = start;
  verticalLimits = vertical;
  horizontalLimits = horizontal;
  velocity = startSpeed;
  rotateSensitivity = 15.0f;
  // From the cap of 300 a released orbit stops in 300 / 400 = 0.75 s.
  deceleration = 400.0f;
  distanceLimits = calculateCameraDistanceLimits();
  distance = distanceLimits.max;
  zoomSensitivity = 0.1f;
}

void CarCameraTouchOrbit::PlaceCameraAndTireLight(float tireLightHeight) {
  GameObject* camera = sceneCamera_.Get();
  Transform* parent = cameraParent();
  if (!camera || !parent) return;
  camera->transform()->localPosition = Vector3{0.0f, 0.0f, distance} + parent->position();
  GameObject* light = tireLight.Get();
  if (!useTireLight || !light) return;
  const Vector3 at = camera->transform()->position();
  // Over the camera's x and z but at its own height. LookAt comes after the move because the
  // direction is reckoned from the new place.
  light->transform()->SetPosition({at.x, tireLightHeight, at.z});
  light->transform()->LookAt(*parent);
}
