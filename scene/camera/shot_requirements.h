// What the tweened cinematic shots check before they stage anything: a camera, a car, a car's
// container. Each check names the shot and what is missing in an error, so that a shot without
// what it needs logs once and plays nothing. Main thread only.
#pragma once

#include <string>

#include "car/sprite/car_sprite.h"
#include "foundation/juv_log.h"
#include "scene/camera/abstract_cinematics_cam_operator.h"

namespace ShotRequirements {

// The name of the empty helper objects (pivots) that shots create.
inline constexpr const char* kPivotName = "CameraPivot";

inline void ReportMissing(const AbstractCinematicsCamOperator& shot, const std::string& what) {
  JUVLog::Error(shot.ClassName() + ": the shot needs " + what + "; nothing plays");
}

// The camera's transform, or null after an error.
inline Transform* Camera(const AbstractCinematicsCamOperator& shot) {
  Transform* transform = shot.cameraTransform();
  if (!transform) ReportMissing(shot, "a camera");
  return transform;
}

// The live car, or null after an error; `which` names it ("car 1").
inline CarSprite* Car(const AbstractCinematicsCamOperator& shot, const Handle<CarSprite>& car,
                      const std::string& which) {
  CarSprite* live = car.Get();
  if (!live) ReportMissing(shot, which);
  return live;
}

// The container transform a live car is placed by, or null after an error.
inline Transform* Container(const AbstractCinematicsCamOperator& shot, const Handle<CarSprite>& car,
                            const std::string& which) {
  CarSprite* live = Car(shot, car, which);
  if (!live) return nullptr;
  if (!live->carContainer) ReportMissing(shot, which + " in its container");
  return live->carContainer;
}

}  // namespace ShotRequirements
