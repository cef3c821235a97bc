// DispatchNotificationProcess: posts a notification (no payload) and completes. Main thread only.
#pragma once

#include <string>
#include <utility>

#include "app/abstract_process.h"

class DispatchNotificationProcess : public AbstractProcess {
 public:
  explicit DispatchNotificationProcess(std::string notificationName)
      : notificationName(std::move(notificationName)) {}

  std::string notificationName;

 protected:
  void Process() override;
};
