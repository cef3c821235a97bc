// The fixed placements of the race-track scenes: the distance scale from metres of race distance
// to scene units along the track (z), and the start-line poses of the two racing cars and the
// hidden parking place of the third. Set once, never changed. Safe to read from any thread.
#pragma once

#include "engine/math.h"

class RaceSceneConstants {
 public:
  static inline const float RaceDistanceScale = 1.6737255f;
  static inline const Vector3 Car0StartPosition{-1.8f, 0.0f, 0.0f};
  static inline const Quaternion Car0StartRotation = Quaternion::identity();
  static inline const Vector3 Car1StartPosition{1.4f, 0.0f, 0.0f};
  static inline const Quaternion Car1StartRotation = Quaternion::identity();
  static inline const Vector3 Car2HiddenPosition{0.0f, -50.0f, 0.0f};
};
