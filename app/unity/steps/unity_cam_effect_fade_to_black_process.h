// UnityCamEffectFadeToBlackProcess: starts a fade to black on the scene director's camera and
// completes at once, or, given a notification name, when that notification arrives (the chains
// wait for CameraFadeCompleteNotification). Without a SceneDirector or without CameraEffects on
// its camera no fade can start: the step logs an error and completes at once. Main thread only.
#pragma once

#include <string>

#include "app/abstract_process.h"
#include "foundation/notification_center.h"

class UnityCamEffectFadeToBlackProcess : public AbstractProcess, public NotificationObserver {
 public:
  explicit UnityCamEffectFadeToBlackProcess(double duration, std::string notificationName = "");

  void Abort() override;
  void notificationReceived();

  // Empty: complete at once.
  std::string notificationName;
  // Seconds.
  double duration;

 protected:
  void Process() override;
};

// UnityCamEffectNoneProcess: a step with no effect; completes at once.
class UnityCamEffectNoneProcess : public AbstractProcess {
 protected:
  void Process() override {}
};
