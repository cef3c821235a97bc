// The after-finish shot: car 2 rolls out past the line and slows down while its body pitches on
// its suspension and settles, the headlight flares dipping with it; the camera follows and sways
// as if hand-held. It posts FinishLineCameraStartNotification when it starts and, at 3 s, turns
// the screen black and posts FinishLineCameraCompleteNotification, on which the race goes on to
// its results; its tweens and sway go on until it is replaced. Without both cars, a camera or
// car 2's definition it turns black and posts the completion at once. Main thread only.
#pragma once

#include <string_view>

#include "scene/camera/abstract_cinematics_cam_operator.h"

class CinematicsAfterFinishCamOperator : public AbstractCinematicsCamOperator {
 public:
  CAM_OPERATOR_CLASS(CinematicsAfterFinishCamOperator)

  // Car 2's two headlight-flare objects, under its container: the names its flares are made with.
  static constexpr std::string_view FlareObjectNameA = "HeadlightFlareA";
  static constexpr std::string_view FlareObjectNameB = "HeadlightFlareB";
  // The suspension part category whose stage limits the pitch.
  static constexpr int32_t kSuspensionCategory = 21;
  static constexpr float kDefaultSpringiness = 2.0f;
  static constexpr float kStagedSpringinessCap = 0.5f;
  static constexpr float kBaseZ = 600.0f;
  static constexpr float kDuration = 5.0f;

  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
  void Cleanup() override;

  // The springiness, cut to 0.5 when the car has a suspension part of stage 1 or more.
  float HackSpringinessFix(float springiness, CarSprite* car);
  // Black screen, then FinishLineCameraCompleteNotification.
  void DispatchContinue();

  Handle<GameObject> bodyTransform;
  Handle<GameObject> flareTransformA;
  Handle<GameObject> flareTransformB;

 private:
  void AddBodyAndFlareRows(Sequence& shot, Transform* container, float springiness);
};
