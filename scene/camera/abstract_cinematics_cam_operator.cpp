/*
 * Runs the effects shared by scripted shots: camera shake, wheel spin, black-screen fades and the
 * notice that a sequence has ended. Methods taking a TweenEvent check its arguments, then store
 * settings that UpdateCamera applies frame by frame, or call the camera's effects directly. Init
 * has to run first, since it caches the camera's transform. Cleanup stops the effects, detaches
 * cars and camera, and drops that cache.
 */
#include "scene/camera/abstract_cinematics_cam_operator.h"

#include <string>
#include <variant>

#include "car/sprite/car_sprite.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "scene/camera/camera_effects.h"

namespace {

// Highest ease number IsEase accepts; the error text in CameraShake spells out the same 33, so
// change both.
constexpr int kLastEaseNumber = 33;

bool IsNumber(const TweenArgument& a) {
  return std::holds_alternative<float>(a.value()) || std::holds_alternative<int>(a.value());
}
bool IsTextOrNull(const TweenArgument& a) {
  return a.isNull() || std::holds_alternative<std::string>(a.value());
}
// Only an int passes: a float 5.0 is refused although IsNumber would accept it.
bool IsEase(const TweenArgument& a) {
  const int* number = std::get_if<int>(&a.value());
  return number && *number >= 0 && *number <= kLastEaseNumber;
}

// Checks a callback's arguments: at least `numbers` leading numbers; logs the callback's name
// when they do not hold.
bool LeadingNumbers(const std::string& who, const char* callback, const TweenEvent& e,
                    size_t numbers) {
  // The size is tested first, so the loop never indexes past the arguments. Extra arguments are
  // allowed, which lets CameraShake demand 3 and accept optional ones after them.
  bool good = e.size() >= numbers;
  for (size_t i = 0; good && i < numbers; ++i) good = IsNumber(e.parms()[i]);
  if (!good) {
    JUVLog::Error(who + "." + callback + ": needs " + std::to_string(numbers) +
                  " numbers as its first arguments; given " + std::to_string(e.size()) +
                  " arguments, ignored");
  }
  return good;
}

// Null becomes an empty optional, which Is matches with no keyword.
std::optional<std::string> Keyword(const TweenArgument& a) {
  if (const auto* text = std::get_if<std::string>(&a.value())) return *text;
  return std::nullopt;
}

bool Is(const std::optional<std::string>& keyword, std::string_view text) {
  return keyword && *keyword == text;
}

}  // namespace

AbstractCinematicsCamOperator::~AbstractCinematicsCamOperator() {
  // Nothing the operator started may call it once it is gone (with the engine gone, nothing runs).
  if (!Engine::Current()) return;
  if (sequence) sequence->Kill();
  // The fade-out tween of CameraShake writes through raw pointers to this object's fields, so it
  // must not outlive them.
  KillTweens(this);
}

void AbstractCinematicsCamOperator::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                         CarSprite* car3_) {
  AbstractCamOperator::Init(camera_, car1_, car2_, car3_);
  if (Camera* live = camera.Get()) {
    cameraObject_ = live->gameObject()->handle();
    cameraTransform_ = live->transform();
  } else {
    // The root Init has warned.
    cameraObject_ = {};
    cameraTransform_ = nullptr;
  }
}

// The raw transform pointer is handed out only while the handle to its game object still holds, so
// callers must test for null on each use.
Transform* AbstractCinematicsCamOperator::cameraTransform() const {
  return cameraObject_ ? cameraTransform_ : nullptr;
}

CameraEffects* AbstractCinematicsCamOperator::cameraEffects() const {
  Camera* live = camera.Get();
  return live ? live->gameObject()->GetComponent<CameraEffects>() : nullptr;
}

void AbstractCinematicsCamOperator::UpdateCamera() {
  Transform* transform = cameraTransform();
  // A new step waits until no tween runs on the camera's transform, so any other tween on it also
  // holds the shake back.
  if (isShaking && transform && !HOTween::IsTweening(transform)) ShakeStep(transform);
  SpinWheels(car1, car1WheelSpin, car1WheelDistance);
  SpinWheels(car2, car2WheelSpin, car2WheelDistance);
}

// Each step aims at an offset from the stored base, not from the current pose, so the steps do not
// add up to a drift. With base (0, 2, -5) and draws 0.2, -0.1, 0.4 the target is (0.2, 1.9, -4.6),
// and the same draws are added to the angles.
void AbstractCinematicsCamOperator::ShakeStep(Transform* transform) {
  const float r1 = Random::Range(-shakeMagnitude, shakeMagnitude);
  const float r2 = Random::Range(-shakeMagnitude, shakeMagnitude);
  const float r3 = Random::Range(-shakeMagnitude, shakeMagnitude);
  Vector3 position = shakeBasePosition;
  // A matching keyword switches its part off: the position then stays at the base, and an axis
  // keyword excludes that axis alone.
  if (!Is(shakePositionKeyword, PositionShakeText)) position += Vector3{r1, r2, r3};
  Vector3 angles = shakeBaseEulerAngles;
  if (!Is(shakeRotationKeyword, RotationShakeText)) {
    if (!Is(shakeRotationKeyword, RotationXShakeText)) angles.x += r1;
    if (!Is(shakeRotationKeyword, RotationYShakeText)) angles.y += r2;
    if (!Is(shakeRotationKeyword, RotationZShakeText)) angles.z += r3;
  }
  HOTween::To(transform, shakeStepDuration,
              TweenParms()
                  .Prop(TransformProperty::LocalPosition, position)
                  .Prop(TransformProperty::LocalRotation, angles)
                  .Ease(shakeEase));
}

void AbstractCinematicsCamOperator::SpinWheels(const Handle<CarSprite>& car, float spin,
                                               float& distance) {
  // Written as a negation so that NaN is refused along with zero and negative spins. The spin is
  // added once per call: 0.5 over four frames gives a distance of 2.
  if (!(spin > 0.0f)) return;
  distance += spin;
  if (CarSprite* live = car.Get()) live->RaceRotateWheelToCarPosition(distance);
}

void AbstractCinematicsCamOperator::CameraShake(const TweenEvent& e) {
  Transform* transform = cameraTransform();
  if (!transform) return;
  if (!LeadingNumbers(ClassName(), "CameraShake", e, 3)) return;
  const auto& p = e.parms();
  // All arguments are checked before any field changes, so a refused call leaves a running shake
  // as it was.
  if ((p.size() > 3 && !IsTextOrNull(p[3])) || (p.size() > 4 && !IsTextOrNull(p[4])) ||
      (p.size() > 5 && !IsEase(p[5]))) {
    JUVLog::Error(ClassName() +
                  ".CameraShake: the keywords must be texts or null and the ease a number 0 to 33; "
                  "ignored");
    return;
  }
  shakeBasePosition = transform->localPosition;
  shakeBaseEulerAngles = transform->localEulerAngles();
  shakeStepDuration = e.GetFloat(0);
  shakeMagnitude = e.GetFloat(1);
  const float fadeOutTime = e.GetFloat(2);
  // An omitted keyword keeps the one from an earlier call, while an explicit null clears it; an
  // omitted ease goes back to the default.
  if (p.size() > 3) shakePositionKeyword = Keyword(p[3]);
  if (p.size() > 4) shakeRotationKeyword = Keyword(p[4]);
  shakeEase = p.size() > 5 ? e.GetInt(5) : kDefaultShakeEase;
  // With a fade-out time of zero or less the shake goes on until StopCameraShake or Cleanup.
  // Otherwise magnitude and step duration fall linearly: a magnitude of 2 over 4 seconds is 1
  // after 2 seconds.
  if (fadeOutTime > 0.0f) {
    auto self = weak_from_this();
    if (self.expired()) {
      JUVLog::Error(ClassName() +
                    ".CameraShake: the operator has no owner; the shake will not die away");
    } else {
      HOTween::To(TweenTarget(self), fadeOutTime,
                  TweenParms()
                      .Prop("shakeMagnitude", &shakeMagnitude, 0.0f)
                      .Prop("shakeStepDuration", &shakeStepDuration, 0.0f)
                      .Ease(EaseType::Linear)
                      .OnComplete(Bind(&AbstractCinematicsCamOperator::StopCameraShake)));
    }
  }
  isShaking = true;
}

// Ends every tween on the camera's transform, not just the shake step, and does not itself move
// the camera back to the base pose.
void AbstractCinematicsCamOperator::StopCameraShake() {
  isShaking = false;
  if (Camera* live = camera.Get()) KillTweens(live->transform());
}

void AbstractCinematicsCamOperator::SetWheelSpinWithConstant(const TweenEvent& e) {
  if (!LeadingNumbers(ClassName(), "SetWheelSpinWithConstant", e, 2)) return;
  SetWheelSpinWithConstant(e.GetFloat(0), e.GetFloat(1));
}

void AbstractCinematicsCamOperator::SetWheelSpinWithConstant(float car1Spin, float car2Spin) {
  car1WheelSpin = car1Spin;
  car2WheelSpin = car2Spin;
}

// The travelled distances are kept, so a later spin continues from the same wheel position.
void AbstractCinematicsCamOperator::StopSpinWheels() {
  car1WheelSpin = 0.0f;
  car2WheelSpin = 0.0f;
}

void AbstractCinematicsCamOperator::FadeToBlackScreen(const TweenEvent& e) {
  if (!LeadingNumbers(ClassName(), "FadeToBlackScreen", e, 1)) return;
  if (CameraEffects* effects = cameraEffects()) effects->FadeToBlack(e.GetFloat(0));
}

void AbstractCinematicsCamOperator::FadeFromBlackScreen(const TweenEvent& e) {
  if (!LeadingNumbers(ClassName(), "FadeFromBlackScreen", e, 1)) return;
  if (CameraEffects* effects = cameraEffects()) effects->FadeFromBlack(e.GetFloat(0));
}

void AbstractCinematicsCamOperator::BlackScreen() {
  if (CameraEffects* effects = cameraEffects()) effects->CameraBlackScreen();
}

void AbstractCinematicsCamOperator::RemoveBlackScreen() {
  if (CameraEffects* effects = cameraEffects()) effects->CameraEffectNone();
}

void AbstractCinematicsCamOperator::DispatchSequenceComplete() {
  NSNotificationCenter::DefaultCenter().PostNotification(CamOperatorSequenceCompleteNotification);
}

// Detaches the car first, so that it no longer hangs under the pivot when Cleanup destroys that.
void AbstractCinematicsCamOperator::ReleaseCar(const Handle<CarSprite>& car) {
  CarSprite* live = car.Get();
  if (!live) return;
  live->transform()->SetParent(nullptr);
  KillTweens(live->transform());
  live->CancelTweens();
}

void AbstractCinematicsCamOperator::Cleanup() {
  StopSpinWheels();
  StopCameraShake();
  if (sequence) {
    sequence->Kill();
    sequence = nullptr;
  }
  ReleaseCar(car1);
  ReleaseCar(car2);
  if (Camera* live = camera.Get()) live->transform()->SetParent(nullptr);
  // Must come before the two resets below, after which cameraTransform() returns null.
  if (Transform* transform = cameraTransform()) KillTweens(transform);
  cameraObject_ = {};
  cameraTransform_ = nullptr;
  if (GameObject* pivot = pivotObject.Get()) GameObject::Destroy(pivot);
  KillTweens(this);
}
