// What the player store asks of the subsystems above it and beside it: the mission engine, the
// mystery-box manager, the restore helpers (splash screens, the pending race), the offer-wall
// payment claim and the car delivery restart. Each is a ServiceSlot whose default does nothing,
// so the store works before those subsystems exist; they install their own at start-up, tests
// install recording ones. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "model/model_services.h"

class ICarDelivery;
class NewsSplashScreen;

// The mission engine's progress reports.
class PlayerMissionEngineService {
 public:
  virtual ~PlayerMissionEngineService() = default;
  // Reports one progress value of a mission event at once.
  virtual void VerifyAndPostMissionNotification(const std::string& /*eventName*/,
                                                int32_t /*number*/,
                                                const std::string& /*valueName*/,
                                                float /*value*/) {}
};

// The mystery-box manager.
class PlayerMysteryBoxManagerService {
 public:
  virtual ~PlayerMysteryBoxManagerService() = default;
  // The boxes of the log-in extras, as the reply lists them.
  virtual void SetMysteryBoxData(const nlohmann::ordered_json& /*boxes*/) {}
  // Empties the list of mystery-box loading screens and clears their viewed flag.
  virtual void ClearMysteryBoxLoadingScreens() {}
  virtual void AddMysteryBoxLoadingScreen(const std::shared_ptr<NewsSplashScreen>& /*screen*/) {}
};

// What follows a restore reply.
class PlayerRestoreFollowUpService {
 public:
  virtual ~PlayerRestoreFollowUpService() = default;
  // Preloads the news splash screens and asks for them to be shown again.
  virtual void LoadSplashScreens() {}
  virtual void ClaimPendingRace() {}
  // Claims the pending offer-wall payments and credits them.
  virtual void ClaimOfferwallPayments() {}
};

// The car delivery manager: restarts the timer of a car still being delivered.
class PlayerDeliveryService {
 public:
  virtual ~PlayerDeliveryService() = default;
  virtual void RestartDelivery(const std::shared_ptr<ICarDelivery>& /*delivery*/) {}
};

using PlayerMissionEngine = ServiceSlot<PlayerMissionEngineService>;
using PlayerMysteryBoxManager = ServiceSlot<PlayerMysteryBoxManagerService>;
using PlayerRestoreFollowUp = ServiceSlot<PlayerRestoreFollowUpService>;
using PlayerDelivery = ServiceSlot<PlayerDeliveryService>;
