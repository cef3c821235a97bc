// What the scene layer needs of the engine bridge above it about race tracks: the current race
// track, its city and a push of the track's bundles to the front of the download queue. The
// defaults are neutral (no track, city -1, nothing pushed); start-up installs the bridge's answer
// through ServiceSlot<RaceTrackServices>, tests install their own. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "model/model_services.h"

class RaceTrack;

class RaceTrackServices {
 public:
  virtual ~RaceTrackServices() = default;
  virtual std::shared_ptr<RaceTrack> CurrentRaceTrack() const { return nullptr; }
  virtual int32_t CurrentTrackCity() const { return -1; }
  virtual void PrioritizeTrackDownload() {}
};
