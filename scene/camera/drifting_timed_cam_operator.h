// A timed shot that starts the camera at a fixed pose and lets it drift at a constant velocity:
// the aerial crane and the other showroom shots. The pose is the start position and, from the
// identity, a turn by the start angles about the camera's own axes. Main thread only.
#pragma once

#include "engine/math.h"
#include "scene/camera/abstract_timed_cam_operator.h"

class DriftingTimedCamOperator : public AbstractTimedCamOperator {
 public:
  DriftingTimedCamOperator(Vector3 startPosition_, Vector3 startAngles_, Vector3 velocity_)
      : startPosition(startPosition_), startAngles(startAngles_), velocity(velocity_) {}

  // Camera at the start pose (nothing without a camera).
  void InitCamera() override;
  // Camera position += velocity times the frame time.
  void UpdateCamera() override;
  void Cleanup() override {}
  void Abort() override {}

  Vector3 startPosition;
  // Degrees.
  Vector3 startAngles;
  // Metres per second.
  Vector3 velocity;
};
