// The cinematic intro of the first-run tutorial: five camera shots of the intro scene's two cars,
// played in steps. Each step ends by posting TutorialIntroAnimationStepNotification and blacking
// the screen out; the tutorial overlay then calls TutorialResumePlaying by name (SendMessage) to
// play the next shot, except that the third shot runs the fourth by itself. The component moves
// the camera object and the cars itself with sequences of the scene tween kit, shakes the camera
// and spins the wheels from its own update, and in the last shot draws a label over a marker
// above car 1. A scene reference that is missing is logged as an error and what needs it is
// skipped. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/gui.h"
#include "engine/hotween.h"
#include "engine/math.h"

class Camera;
class CameraEffects;
class CarSprite;
class ParticleSystem;

class IntroSequence : public Component {
 public:
  // Enters TutorialResumePlaying in the engine's message table (once per process); Awake does it
  // too. Any argument, or none, is accepted and ignored.
  static void RegisterMessages();

  ~IntroSequence() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;

  // Plays the held shot, if any; the argument is ignored.
  void TutorialResumePlaying(const std::string& argument);

  void sequence1();
  void sequence2();
  void sequence3();
  void sequence4();
  void sequence5();

  // Posts TutorialIntroAnimationStepNotification, then blacks the screen out.
  void sendStepComplete();
  void blackScreen();
  // [duration, ...]
  void fadeFromBlackScreen(const TweenEvent& e);
  // [step duration, magnitude, fade-out time, keyword?]
  void cameraShake(const TweenEvent& e);
  void stopCameraShake();
  // [car 1 increment, car 2 increment]
  void setWheelSpinWithConstant(const TweenEvent& e);
  void stopSpinWheels();
  void spinWheelsWithRelativeDistance();
  void startSmoke1();
  void startSmoke2();
  // Kills every tween on the rig's transform.
  void killSequence();
  template <class T>
  static void killTweens(const T* target) {
    if (!target || !HOTween::IsLinkedTo(target)) return;
    for (const auto& tweener : HOTween::GetTweenersByTarget(target, true)) tweener->Kill();
  }

  // Set in the scene.
  Handle<CarSprite> car1;
  Handle<CarSprite> car2;
  Handle<GameObject> cameraObject;
  Handle<ParticleSystem> smokeEmitter1;
  Handle<ParticleSystem> smokeEmitter2;
  Handle<GameObject> finalShotObject;

  // Set by the code.
  std::optional<std::string> shakeKeyword;
  Handle<GameObject> rigObject;
  Handle<GameObject> markerObject;
  GUIStyle labelStyle;
  Rect labelRect;
  bool showLabel = false;
  std::function<void()> resumeAction;
  bool isShaking = false;
  float shakeStepDuration = 0.0f;
  float shakeMagnitude = 0.0f;
  Vector3 shakeBasePosition;
  Vector3 shakeBaseEulerAngles;
  float car1WheelSpin = 0.0f;
  float car2WheelSpin = 0.0f;
  float car1WheelDistance = 0.0f;
  float car2WheelDistance = 0.0f;
  Vector3 car1ReferencePosition;
  Vector3 car2ReferencePosition;

  // Wheel set-up of the intro cars.
  static constexpr float kWheelCircumference = 20.0f;
  // Smoke of the standing start, particles per second.
  static constexpr float kSmoke1Rate = 100.0f;
  static constexpr float kSmoke2Rate = 80.0f;
  // Label layout: the small one below these screen sizes, in pixels.
  static constexpr int kNarrowScreenWidth = 960;
  static constexpr int kLowScreenHeight = 640;

  // The shot playing now (1 to 5), 0 before the first.
  int currentShot() const { return currentShot_; }

 private:
  // The camera object's parts; null, with an error naming `use`, when missing.
  Transform* cameraTransform(const char* use) const;
  Camera* camera(const char* use) const;
  CameraEffects* cameraEffects(const char* use) const;
  CarSprite* car(int index, const char* use) const;
  // A new shot replaces the one playing: its sequence and its rig tween stop, so that nothing of
  // the old shot (a step notification, a blackout, a rig arriving) reaches the new one.
  void BeginShot(int shot);
  // Detaches the cars and the camera from the rig and destroys it.
  void ReleaseRig();
  Transform* NewRig(Vector3 position, Quaternion rotation);
  void SetUpLabel();
  void SetUpCar(CarSprite& sprite, std::string_view hex);
  void ShakeStep(Transform& camera);
  void SpinWheels(const Handle<CarSprite>& car, float spin, float& distance);
  template <class... Args>
  std::function<void(Args...)> Bind(void (IntroSequence::*method)(Args...));

  std::shared_ptr<Sequence> sequence_;
  std::shared_ptr<Tweener> rigTween_;
  int currentShot_ = 0;
};
