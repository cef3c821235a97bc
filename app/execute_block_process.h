// A step that waits for a notification, for a camera-operator signal, or for nothing, and then
// runs a block of code and completes. It always holds: with nothing to wait for it completes
// inside Start. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "app/abstract_process.h"
#include "foundation/notification_center.h"

class ExecuteBlockProcess : public AbstractProcess, public NotificationObserver {
 public:
  // An empty signal name waits for the notification (or for nothing when that is empty too); a
  // signal name waits for a camera signal of that text under either of its names.
  ExecuteBlockProcess(std::string notificationName, std::string signalName,
                      std::function<void()> block);

  void Abort() override;

  void NotificationReceived();
  void SignalReceived(const NSNotification& notification);

 protected:
  void Process() override;

 private:
  void ExecuteBlock();

  std::function<void()> block_;
  std::string notificationName_;
  std::string signalName_;
};
