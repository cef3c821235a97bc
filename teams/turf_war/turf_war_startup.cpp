/*
 * Ties the two turf-war managers to app loading by filling slots that the loading code can call to
 * ask for readiness, to send both managers to the background state or to finish a start-up.
 * EnterInit compares the signed-in user with the one remembered from its previous run, resets the
 * managers when the two differ, and then puts both into Init.
 */
#include "teams/turf_war/turf_war_startup.h"

#include <memory>
#include <optional>
#include <string>

#include "app/loading/juv_loading_manager.h"
#include "app/loading/loading_finish_slots.h"
#include "app/loading/loading_slots.h"
#include "model/extra_login_info.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"

namespace TurfWarStartup {
namespace {

constexpr TurfWarEventType kTypes[] = {TurfWarEventType::TurfWar, TurfWarEventType::RacerShowdown};

class LoadingManagerReloading : public TurfWarReloadingService {
 public:
  bool IsReloading() override { return JUVLoadingManager::SharedInstance().IsReloading; }
};

std::optional<std::string>& LastServedUser() {
  static std::optional<std::string> user;
  return user;
}

}  // namespace

void EnterInit() {
  auto& store = VCTurfWarEventStore::SharedInstance();
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  const std::optional<std::string> userID = user ? std::optional(user->UserID) : std::nullopt;
  // The first run has no remembered user and resets nothing. Going from A to A keeps the state;
  // going from A to B, or to nobody signed in, takes the branch.
  if (LastServedUser() && LastServedUser() != userID) {
    const auto extras = UserDataManager::SharedInstance().ExtraLoginInfo;
    for (const auto type : kTypes) {
      VCTurfWarManager* manager = store.ExistingManager(type);
      if (!manager) continue;
      manager->CurrentTurfWarEventStatus =
          extras && !extras->TurfWarStatuses.empty() ? extras->TurfWarStatuses.front() : nullptr;
      manager->TurfWarEligible = VCTurfWarManager::kIneligible;
    }
    // The new player's events replace the previous player's.
    store.LoadTurfWarEvents();
  }
  LastServedUser() = userID;
  // Init follows the reset, so the state starts on managers that already hold the new player's
  // status.
  for (const auto type : kTypes) {
    store.GetTurfWarManager(type)->SetState(std::make_unique<VCTurfWarStateInit>());
  }
}

void InstallTurfWarSlots() {
  // Static, because the pointer handed to Install must outlive this call.
  static LoadingManagerReloading reloading;
  TurfWarReloading::Install(&reloading);
  LoadingSlots& slots = LoadingSlotsOf();
  slots.TurfWarIsReady = [] {
    const auto* manager =
        VCTurfWarEventStore::SharedInstance().GetTurfWarManager(TurfWarEventType::TurfWar);
    return manager && manager->IsReady();
  };
  slots.TurfWarToBackground = [] {
    for (const auto type : kTypes) {
      VCTurfWarEventStore::SharedInstance().GetTurfWarManager(type)->SetState(
          std::make_unique<VCTurfWarStateBackground>());
    }
  };
  LoadingFinishSlotsOf().TurfWarToInit = [] { EnterInit(); };
}

}  // namespace TurfWarStartup
