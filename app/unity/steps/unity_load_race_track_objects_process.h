// UnityLoadRaceTrackObjectsProcess: fills the bridge's current race track with the named objects
// of the placed track (meshes, intro and outro cars and cameras, the car trailer, the scene's
// main camera) and of its extras, then completes at once. Without the track root the track's
// objects stay as they were; without the extras root the track has no extras. Main thread only.
#pragma once

#include "app/abstract_process.h"

class UnityLoadRaceTrackObjectsProcess : public AbstractProcess {
 public:
  UnityLoadRaceTrackObjectsProcess() = default;

 protected:
  void Process() override;
};
