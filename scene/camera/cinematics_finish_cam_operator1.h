// The finish-line shot: both cars, placed just short of the line with their gap kept, drive
// through it at one constant speed past a camera beside the track. Within 6 ft of each other it
// is a photo finish (engine muted, its own sound, slow motion while car 2 nears the line);
// otherwise the cars pass with drive-by sounds. It posts CamOperatorSequenceCompleteNotification
// once and runs on until the next shot replaces it. Without both cars and a camera the screen
// stays black and the notification is posted at once. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio_source.h"
#include "scene/camera/abstract_cinematics_cam_operator.h"

class CinematicsFinishCamOperator1 : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(CinematicsFinishCamOperator1)

  // The race scene's object whose audio source plays the photo-finish sound.
  static constexpr std::string_view CloseFinishSoundObjectName = "CloseFinishSound";
  static constexpr float FinishFieldOfView = 35.0f;
  static inline const Vector3 FinishCameraPosition{12.18f, 3.82f, 670.0f};
  static inline const Quaternion FinishCameraRotation = Quaternion::Euler({16.5f, 229.4f, 0.0f});

  // Car 2 is put this far down the strip (feet); car 1 keeps its gap to it.
  static constexpr float kLineApproachFeet = 1280.0f;
  // Gaps up to this (feet) are a photo finish.
  static constexpr float kCloseFinishFeet = 6.0f;
  static constexpr float kFinishZ = 721.0f;
  // Car 2 reaches the finish z this long after the shot starts.
  static constexpr float kCar2Seconds = 1.435f;
  // Container z marks of car 2 (slow motion) and car 1 (its drive-by).
  static constexpr float kSlowMotionStartZ = 661.7f;
  static constexpr float kSlowMotionEndZ = 674.0f;
  static constexpr float kDriveByZ = kSlowMotionStartZ;
  static constexpr float kSlowTimeScale = 0.05f;
  static constexpr float kShotWheelSpin = 0.08f;
  static constexpr float kSlowWheelSpin = 0.01f;

  CinematicsFinishCamOperator1() = default;
  ~CinematicsFinishCamOperator1() override;

  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
  void UpdateCamera() override;
  void Cleanup() override;

  // Places both cars and the camera and starts the shot; the argument is not used.
  void PositionCars(CarSprite* car);
  // The slow-motion tweens' update: sets the shot's time scale on both sequences.
  void UpdateTimeScale();

  std::shared_ptr<Sequence> cameraSequence;
  std::shared_ptr<Sequence> timeScaleSequence;
  Handle<AudioSource> closeFinishSound;
  bool driveBySoundPlayed = false;
  float finishGap = 0.0f;
  bool isCloseFinish = false;
  bool isSlowMotion = false;
  bool slowMotionPending = true;
  float car1ContainerHeight = 0.0f;
  float car2ContainerHeight = 0.0f;
  float shotTimeScale = 1.0f;

 private:
  // The failure path of the placement: the black screen stays and the shot is over at once.
  void GiveUp(const std::string& why);
  std::shared_ptr<Sequence> BuildCameraSequence(Transform* camera);
  std::shared_ptr<Sequence> BuildCarSequence(CarSprite& car1, CarSprite& car2, float t1);
  void PlayFinishSound();
  // Three tweens of the time scale and both wheel spins, each `seconds` long with `ease`.
  std::shared_ptr<Sequence> TimeScaleTweens(float scale, float spin, float seconds, EaseType ease);
};
