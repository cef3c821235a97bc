// The common core of the steps that make one call on the scene director: without a notification
// name the call is made in Process and the step completes at once; with one the step holds,
// listens for that notification (no payload) and makes the call when it arrives, then completes.
// An aborted step never makes its call. Without a SceneDirector, or without what the call hands
// over, the step logs an error and completes without acting. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "app/abstract_process.h"
#include "foundation/notification_center.h"

class SceneDirector;

class UnityDirectorCallProcess : public AbstractProcess, public NotificationObserver {
 public:
  void Abort() override;
  void notificationReceived();

  // Empty: act at once.
  std::string notificationName;

 protected:
  UnityDirectorCallProcess(std::string_view className, std::string notificationName);
  void Process() override;
  // The call on the director.
  virtual void Act(SceneDirector& director) = 0;
  // Logs "<class><detail>" as an error.
  void LogError(std::string_view detail) const;

 private:
  void ActOnDirector();
  std::string className_;
};
