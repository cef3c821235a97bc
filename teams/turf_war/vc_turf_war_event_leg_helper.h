// Turns the turf-war state notifications into two calls on one listener (the home screen): a leg
// has begun, and racing has ended. The leg is always read from the manager, never from the
// notification; notifications of the other event type's manager find no live leg here and stay
// silent. Remove() before the listener goes. Main thread only.
#pragma once

#include <memory>

#include "foundation/notification_center.h"
#include "model/turf_war.h"
#include "player/player_team_neighbours.h"

class VCTurfWarManager;

class VCTurfWarEventLegHelper : public NotificationObserver, public TurfWarEventLegListening {
 public:
  VCTurfWarEventLegHelper(ITurfWarEventHelperDelegate* delegate, VCTurfWarManager* manager);

  void NotifyDelegateOfNewLeg();
  void TurfWarEnteredCalculateState();
  // Stops observing and forgets the listener and the manager.
  void Remove() override;

  ITurfWarEventHelperDelegate* TheDelegate = nullptr;

 private:
  VCTurfWarManager* manager_ = nullptr;
};
