// The base of every tweened cinematic shot. A concrete shot builds one sequence of the scene
// tween kit in its Init (camera and car moves, callbacks) and plays it; the base gives it the
// shared pieces: fades and a black screen through the camera's CameraEffects, a random camera
// shake stepped from the per-frame update, a per-update wheel spin of cars 1 and 2, the
// completion notification, and a Cleanup that undoes all of it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/hotween.h"
#include "engine/math.h"
#include "scene/camera/abstract_cam_operator.h"
#include "scene/camera/camera_tweens.h"

class CameraEffects;

// Posted (no payload) by a shot that has played what it was meant to play; the cinematic
// direction then installs its next shot.
inline constexpr std::string_view CamOperatorSequenceCompleteNotification =
    "CamOperatorSequenceCompleteNotification";

class AbstractCinematicsCamOperator : public AbstractCamOperator {
 public:
  // Shake keywords: the position one keeps the camera's position still, the rotation ones keep
  // its whole rotation or the rotation about one axis still. Any other text keeps nothing still.
  static constexpr std::string_view PositionShakeText = "ShakeKeepPosition";
  static constexpr std::string_view RotationShakeText = "ShakeKeepRotation";
  static constexpr std::string_view RotationXShakeText = "ShakeKeepRotationX";
  static constexpr std::string_view RotationYShakeText = "ShakeKeepRotationY";
  static constexpr std::string_view RotationZShakeText = "ShakeKeepRotationZ";
  // Sine in-out, when CameraShake names no ease.
  static constexpr int32_t kDefaultShakeEase = 3;

  ~AbstractCinematicsCamOperator() override;

  // The root Init, then keeps the camera's transform (a warning without a camera).
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
  // One shake step when the shake runs and nothing else moves the camera; the wheel spin.
  void UpdateCamera() override;
  // Stops the spin and the shake, kills the sequence and every tween on cars 1 and 2, the camera
  // and this operator, unparents cars 1 and 2 and the camera, destroys the pivot object.
  void Cleanup() override;
  void Abort() override { Cleanup(); }
  void onDestroy() { Cleanup(); }

  // Posts CamOperatorSequenceCompleteNotification.
  void DispatchSequenceComplete();
  void BlackScreen();
  // CameraEffectNone, which changes nothing.
  void RemoveBlackScreen();

  // Sequence callbacks; each reads its arguments from the event. An argument array that is too
  // short or holds a value of the wrong type is logged as an error and changes nothing.
  // [duration]
  void FadeToBlackScreen(const TweenEvent& e);
  void FadeFromBlackScreen(const TweenEvent& e);
  // [step duration, magnitude, fade-out time, position keyword?, rotation keyword?, ease?]
  void CameraShake(const TweenEvent& e);
  // [car 1 increment, car 2 increment]
  void SetWheelSpinWithConstant(const TweenEvent& e);

  void StopCameraShake();
  void SetWheelSpinWithConstant(float car1Spin, float car2Spin);
  void StopSpinWheels();
  template <class T>
  static void KillTweens(const T* target) {
    CameraTweens::KillTweens(target);
  }

  // Null once Cleanup has run, without a camera, or once the camera's object is gone.
  Transform* cameraTransform() const;

  std::shared_ptr<Sequence> sequence;
  std::optional<std::string> shakePositionKeyword;
  std::optional<std::string> shakeRotationKeyword;
  Handle<GameObject> pivotObject;
  bool isShaking = false;
  float shakeStepDuration = 0.0f;
  float shakeMagnitude = 0.0f;
  int32_t shakeEase = 0;
  Vector3 shakeBasePosition;
  Vector3 shakeBaseEulerAngles;
  float car1WheelSpin = 0.0f;
  float car2WheelSpin = 0.0f;
  float car1WheelDistance = 0.0f;
  float car2WheelDistance = 0.0f;

 protected:
  // A callback for a sequence or a tween that calls the method of this operator (or of the
  // concrete shot), and never once the operator is gone.
  template <class C, class... Args>
  std::function<void(Args...)> Bind(void (C::*method)(Args...)) {
    return CameraTweens::Bound(this, method);
  }
  // The camera's CameraEffects, or null without a camera or component.
  CameraEffects* cameraEffects() const;

 private:
  void ShakeStep(Transform* transform);
  void SpinWheels(const Handle<CarSprite>& car, float spin, float& distance);
  void ReleaseCar(const Handle<CarSprite>& car);

  Handle<GameObject> cameraObject_;
  Transform* cameraTransform_ = nullptr;
};
