// RaceTrackRaceProcess: switches the current race track from its intro to its race phase (race
// meshes on, intro-outro meshes and cameras off, the main camera and its listener on) and
// completes at once. Main thread only.
#pragma once

#include "app/abstract_process.h"

class RaceTrackRaceProcess : public AbstractProcess {
 public:
  RaceTrackRaceProcess() = default;

 protected:
  void Process() override;
};

class Transform;
// Activates or deactivates the transform's object; nothing for null.
void SetTrackObjectActive(Transform* t, bool active);
