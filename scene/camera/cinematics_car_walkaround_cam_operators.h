// Two shots that show car 1 on its own: a chain of timed legs (each opening with a fade from
// black and closing with a fade to black) in which the camera watches or circles the car, then an
// endless pendulum in which the camera hangs from a pivot beside the car that swings to and fro
// about its vertical axis. Neither ever posts CamOperatorSequenceCompleteNotification; each step
// starts from the completion of the last one's final tween, so Cleanup ends the chain. Both need
// a camera and car 1 in its container: without them, an error and nothing plays. Main thread
// only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/hotween.h"
#include "engine/math.h"
#include "scene/camera/abstract_cinematics_cam_operator.h"

// Car 1 drives a few metres twice, watched from beside and then from behind and above, then the
// camera swings about a pivot beside the car between yaw 50 and -10, 20 s a swing.
class CinematicsInspectCarCamOperator : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(CinematicsInspectCarCamOperator)
  static constexpr int32_t kPresetCount = 3;
  static constexpr float kLegSeconds = 4.0f;
  static constexpr float kSwingSeconds = 20.0f;

  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
  // Also ends the pendulum's fade-in, should it not have run yet.
  void Cleanup() override;

  void FirstLeg();
  void SecondLeg();
  void PreparePendulum();
  void Pendulum();

  Vector3 carStartPosition;
  Vector3 carEndPosition;
  int32_t pendulumTargetYaw = -10;
  int32_t presetIndex = 0;

 private:
  // The drive leg both legs share: spin, fade in, car and camera moves, fade out; `next` follows
  // the camera move.
  void PlayDriveLeg(Transform* container, Transform* cameraTransform, Vector3 cameraDrift,
                    TweenCallback next);
  int32_t Preset() const;
  std::shared_ptr<Sequence> fadeIn_;
};

// Car 1 stands while the camera, hanging from a moving and turning pivot, circles it in three
// legs of 12.1 s; then the camera swings about a pivot beside the car, 14 s a swing.
class CinematicsInspectCarCamOperator2 : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(CinematicsInspectCarCamOperator2)
  static constexpr int32_t kPresetCount = 2;
  static constexpr float kLegSeconds = 12.1f;
  static constexpr float kSwingSeconds = 14.0f;

  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
  // Also ends the pendulum's fade-in, should it not have run yet.
  void Cleanup() override;

  void FirstLeg();
  void SecondLeg();
  void ThirdLeg();
  void PreparePendulum();
  // The next swing, to yaw y + amplitude x direction, where y is the y component of the pivot's
  // rotation as a unit quaternion (not its yaw in degrees); then the direction changes sign.
  void Pendulum();

  std::vector<Vector3> pivotOffsets;
  Vector3 carPosition;
  int32_t pendulumAmplitude = 30;
  int32_t pendulumDirection = -1;
  int32_t presetIndex = 0;

 private:
  // One circling leg: fade in, the pivot's turn and move over the leg, fade out; `next` follows.
  void PlayPivotLeg(Transform* pivot, float fadeIn, Vector3 pivotAngles, Vector3 pivotMove,
                    TweenCallback next);
  int32_t Preset() const;
  std::shared_ptr<Sequence> fadeIn_;
};
