// What the garage's installers and car delivery ask of the platform beyond the player store:
// push permission once an installation is under way, and the achievement of a delivered car's
// class. The defaults do nothing on the platform but keep what was asked, so that a run without
// the social services installed shows what would have been requested; the push and achievement
// services install their own at start-up. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "model/model_services.h"

class InstallerPlatformService {
 public:
  virtual ~InstallerPlatformService() = default;
  virtual void RequestRegisterForRemoteNotifications(double seconds) {
    pushRequests.push_back(seconds);
  }
  virtual void UnlockAchievement(const std::string& achievementId) {
    achievements.push_back(achievementId);
  }

  // What the defaults were asked, in order.
  std::vector<double> pushRequests;
  std::vector<std::string> achievements;
};
using InstallerPlatform = ServiceSlot<InstallerPlatformService>;
