// Shared pieces of the player store tests: the classes a reply may name registered, and
// recording stand-ins for the mystery-box manager, the sales manager, the restore follow-ups,
// the mission engine and the delivery manager.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/vc_web_services.h"
#include "foundation/slot_installation.h"
#include "model/extra_login_info.h"
#include "model/login_extras_model_classes.h"
#include "model/owned_model_classes.h"
#include "model/player_model_classes.h"
#include "player/player_store_neighbours.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace playertest {

// New, empty static-data libraries in place of the shared ones, as a process of its own starts
// with (a load keeps its records, and the objects built from them, until the next load), and the
// facade's game settings read from them (it keeps the old libraries' otherwise).
inline void FreshStaticData() {
  StaticDataLibraryManager::OnApplicationQuit();
  EXPECT_FALSE(StaticDataManager::SharedInstance().ConfigureGameSettings().has_value());
}

using Json = nlohmann::ordered_json;

inline void RegisterReplyClasses() {
  RegisterOwnedModelClasses();
  RegisterPlayerModelClasses();
  RegisterLoginExtrasModelClasses();
}

struct RecordingNeighbours : PlayerMysteryBoxManagerService,
                             VCSalesService,
                             PlayerRestoreFollowUpService,
                             PlayerMissionEngineService,
                             PlayerDeliveryService {
  std::vector<std::string> calls;
  std::vector<std::shared_ptr<NewsSplashScreen>> loadingScreens;
  std::vector<float> missionValues;

  void SetMysteryBoxData(const Json& boxes) override {
    calls.push_back("SetMysteryBoxData " + std::to_string(boxes.size()));
  }
  void ClearMysteryBoxLoadingScreens() override {
    calls.push_back("ClearMysteryBoxLoadingScreens");
    loadingScreens.clear();
  }
  void AddMysteryBoxLoadingScreen(const std::shared_ptr<NewsSplashScreen>& screen) override {
    loadingScreens.push_back(screen);
  }
  void ProcessSales(const Json& sales) override {
    calls.push_back("ProcessSales " + std::to_string(sales.size()));
  }
  void LoadSplashScreens() override { calls.push_back("LoadSplashScreens"); }
  void ClaimPendingRace() override { calls.push_back("ClaimPendingRace"); }
  void ClaimOfferwallPayments() override { calls.push_back("ClaimOfferwallPayments"); }
  void VerifyAndPostMissionNotification(const std::string& eventName, int32_t,
                                        const std::string&, float value) override {
    calls.push_back("Mission " + eventName);
    missionValues.push_back(value);
  }
  void RestartDelivery(const std::shared_ptr<ICarDelivery>&) override {
    calls.push_back("RestartDelivery");
  }

  SlotInstallation<PlayerMysteryBoxManagerService> boxes =
      PlayerMysteryBoxManager::InstallScoped(*this);
  SlotInstallation<VCSalesService> sales = ServiceSlot<VCSalesService>::InstallScoped(*this);
  SlotInstallation<PlayerRestoreFollowUpService> followUp =
      PlayerRestoreFollowUp::InstallScoped(*this);
  SlotInstallation<PlayerMissionEngineService> missions = PlayerMissionEngine::InstallScoped(*this);
  SlotInstallation<PlayerDeliveryService> deliveries = PlayerDelivery::InstallScoped(*this);
};

}  // namespace playertest
