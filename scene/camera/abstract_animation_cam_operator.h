// A shot that plays, on the camera, the animation clip named after its own class: the clip
// "<class name>Animation" is taken from the camera animation holder, an active scene object found
// by name, added to the camera's Animation component (added when missing) and played. The clip
// then moves the camera by itself: replacing the operator does not stop it, only Abort does.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "scene/camera/abstract_cam_operator.h"

class AbstractAnimationCamOperator : public AbstractCamOperator {
 public:
  // The name of the scene object holding the camera clips.
  static constexpr std::string_view kAnimationHolderName = "CameraAnimationHolder";
  // Follows the class name in a clip's name; also the registered type name by which the camera
  // is given an Animation component.
  static constexpr std::string_view kClipNameSuffix = "Animation";

  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
  // Stops the camera's clips when they play.
  void Abort() override;

  // The class name followed by the suffix; set by Init.
  std::string clipName;
};
