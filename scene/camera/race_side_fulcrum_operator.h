// The camera of a running race. It opens with a 4-second swing from a fixed pose beside the start
// line into the race framing, then follows the player's car (slot 1) from the side of the track
// every frame: it looks a little ahead of the car, slides and turns to keep the opponent in the
// picture when one car leads, shakes gently while the cars are under way (growing over the first
// 200 ft, fading towards the finish), jerks back when the car lunges on a gear change or nitrous
// (not on the launch) and closes in on the track when the cars are within 30 ft in the last
// stretch. It works through a rig of three objects around the camera: proximity (slides along x)
// > shake (moves on y and z) > holder (lunge kicks) > camera. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "car/sprite/car_sprite_event.h"
#include "engine/hotween.h"
#include "engine/math.h"
#include "scene/camera/abstract_cam_operator.h"

// Posted (no payload) when the opening swing has ended.
inline constexpr std::string_view RaceCameraIntroEndedNotification =
    "RaceCameraIntroEndedNotification";

class RaceSideFulcrumOperator : public AbstractCamOperator {
 public:
  CAM_OPERATOR_CLASS(RaceSideFulcrumOperator)

  static constexpr float kPi = 3.1415927f;
  static constexpr float kBaseDistance = 8.6f;
  static constexpr float kFieldOfView = 35.0f;
  static constexpr float kIntroSeconds = 4.0f;
  static inline const Vector3 kIntroPosition{10.41f, 3.5f, 0.0f};
  static inline const Vector3 kIntroEuler{8.0f, 255.0f, 0.0f};

  RaceSideFulcrumOperator() = default;
  ~RaceSideFulcrumOperator() override;

  // The rig, the first framing and the opening swing.
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
  // Follow rule, shake, proximity drift; nothing while the opening swing plays.
  void UpdateCamera() override;
  // Stops the shake and the tweens, unparents the camera, destroys the rig, leaves the car.
  void Cleanup() override;
  void Abort() override { Cleanup(); }

  void HandleCarLunged(float amount);
  void HandleIntroEnded();
  void FadeFromBlackScreen(const TweenEvent& e);

  // The three steps of UpdateCamera.
  void FollowCars();
  void Shake();
  void ProximityDrift();

  Handle<CarSprite> targetCar;
  std::shared_ptr<Sequence> introSequence;
  std::shared_ptr<Sequence> lungeSequence;
  Handle<GameObject> cameraHolder;
  Handle<GameObject> proximityParent;
  Handle<GameObject> shakeParent;
  bool followSecondCar = true;
  float carGap = 0.0f;
  float followAngle = 0.0f;
  float cameraDistance = kBaseDistance;
  float cameraHeight = 0.0f;
  float cameraTrackPosition = 0.0f;
  float lookTrackPosition = 0.0f;
  bool introRunning = false;
  int lungeCount = 0;
  float shakeStepDuration = 0.0f;
  float shakeAmplitude = 0.0f;
  Vector3 shakeRestPosition;
  float shakeOffsetY = 0.0f;
  float shakeOffsetZ = 0.0f;

 private:
  CarSpriteEvent<float>::Token lungeToken_;
};
