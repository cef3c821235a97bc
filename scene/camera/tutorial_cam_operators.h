// The tutorial race's four fixed camera shots, handed to the scene director one after another by
// the tutorial: Zero frames the start line (and moves car 1 aside), One shows the tutorial overlay
// and, once its opening fade is over, signals the tutorial on every frame, Two drifts slowly to
// and fro beside the track, Three shows the tutorial's prop object. Main thread only.
#pragma once

#include <string_view>

#include "engine/math.h"
#include "scene/camera/abstract_cam_operator.h"

namespace TutorialCameraTexts {
inline constexpr std::string_view TutorialOverlayObjectName = "TutorialOverlay";
inline constexpr std::string_view TutorialOverlayChildName = "TutorialOverlayArrow";
inline constexpr std::string_view TutorialCameraThreeObjectName = "TutorialCameraThreeProp";
// The object of CameraOperatorAnimationSignalNotification that operator One posts.
inline constexpr std::string_view TutorialCameraOneSignal = "TutorialCameraOneSignal";
}  // namespace TutorialCameraTexts

class TutorialCameraZeroCamOperator : public AbstractCamOperator {
 public:
  CAM_OPERATOR_CLASS(TutorialCameraZeroCamOperator)
  // Car 1 moved 1.3 along x (again on every Init), the camera on its pose looking at car 0.
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
  void Cleanup() override {}
  void Abort() override {}
  void UpdateCamera() override {}

  Vector3 cameraPosition{-0.068f, 1.0f, 2.184f};
};

class TutorialCameraOneCamOperator : public AbstractCamOperator {
 public:
  CAM_OPERATOR_CLASS(TutorialCameraOneCamOperator)
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
  void Cleanup() override {}
  // The overlay switched off.
  void Abort() override { Reset(); }
  // Counts the delay down; below zero, the signal on every frame.
  void UpdateCamera() override;
  void Reset();

  Handle<GameObject> tutorialObject;
  float signalDelay = 2.0f;
};

class TutorialCameraTwoCamOperator : public AbstractCamOperator {
 public:
  CAM_OPERATOR_CLASS(TutorialCameraTwoCamOperator)
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
  void InitCamera();
  void Cleanup() override {}
  void Abort() override {}
  // Drifts on x and z at driftSpeed units a second, turning back below x = 3 and above x = 5.
  void UpdateCamera() override;

  Vector3 cameraPosition{5.0f, 0.2f, 2.83f};
  Vector3 cameraAngles{346.0f, 216.9f, 0.0f};
  float driftSpeed = -0.01f;
  float nextX = 0.0f;
  float nextZ = 0.0f;
};

class TutorialCameraThreeCamOperator : public AbstractCamOperator {
 public:
  CAM_OPERATOR_CLASS(TutorialCameraThreeCamOperator)
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
  void Cleanup() override {}
  void Abort() override;
  void UpdateCamera() override {}

  Handle<GameObject> tutorialObject;
};
