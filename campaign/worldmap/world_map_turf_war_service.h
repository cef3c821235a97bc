// What the world map's turf-war modes ask of the turf-war subsystem beyond the managers' common
// interface: a manager's previous event (for the ranks screen) and the prize claim by hand behind
// the side panel's claim button. The turf-war subsystem installs its own at start-up; the default
// knows no previous event and refuses every claim. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "model/model_services.h"

class TurfWarEvent;

class WorldMapTurfWarService {
 public:
  virtual ~WorldMapTurfWarService() = default;
  // The previous event of the manager of that type (0 team event, 1 racer showdown); null
  // without one.
  virtual std::shared_ptr<TurfWarEvent> PreviousTurfWarEvent(int32_t /*eventType*/) { return nullptr; }
  // Claims the prize of the event in the city with the claim handler of the event type; on the
  // reply the prize shows in the garage. False when the claim was refused before it was sent.
  virtual bool ClaimPrize(int32_t /*eventType*/, int32_t /*eventID*/, int32_t /*cityID*/) { return false; }
};

using WorldMapTurfWar = ServiceSlot<WorldMapTurfWarService>;
