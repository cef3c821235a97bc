// Turns the turf-war state notifications into two calls on one listener (the home screen): a leg
// has begun, and racing has ended. The leg is always read from the manager, never from the
// notification; notifications of the other event type's manager find no live leg here and stay
// silent. Remove() before the listener goes. Main thread only.
#pragma once

#include <memory>

#include "foundation/notification_center.h"
#include "model/turf_war.h"

class VCTurfWarManager;

class ITurfWarEventHelperDelegate {
 public:
  virtual ~ITurfWarEventHelperDelegate() = default;
  virtual void EventLegBegan(const std::shared_ptr<TurfWarEventLeg>& leg) = 0;
  virtual void EventRacingEnded() = 0;
};

class VCTurfWarEventLegHelper : public NotificationObserver {
 public:
  VCTurfWarEventLegHelper(ITurfWarEventHelperDelegate* delegate, VCTurfWarManager* manager);

  void NotifyDelegateOfNewLeg();
  void TurfWarEnteredCalculateState();
  // Stops observing and forgets the listener and the manager.
  void Remove();

  ITurfWarEventHelperDelegate* TheDelegate = nullptr;

 private:
  VCTurfWarManager* manager_ = nullptr;
};
