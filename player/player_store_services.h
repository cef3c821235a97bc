// PlayerStoreServices: the player store's answers to the service slots of the layers below it
// (the model's player store, player, owned-player and mission-player services, the server operations' store,
// the catalogue's per-player settings override, the session store's view of the settings). Installed for the object's lifetime, at
// start-up; each call goes to the store of that moment (UserDataManager::SharedInstance), so a
// store rebuilt after quit is the one answering. Main thread only.
#pragma once

#include <memory>

#include "api/vc_web_services.h"
#include "foundation/slot_installation.h"
#include "model/mission_lookup.h"
#include "model/model_services.h"
#include "model/owned_services.h"
#include "model/player_services.h"
#include "player/pricing_manager.h"
#include "player/session_services.h"

class PlayerStoreServices {
 public:
  PlayerStoreServices();
  ~PlayerStoreServices();
  PlayerStoreServices(const PlayerStoreServices&) = delete;
  PlayerStoreServices& operator=(const PlayerStoreServices&) = delete;

 private:
  struct Adapters;
  std::unique_ptr<Adapters> adapters_;
  SlotInstallation<PlayerStoreService> modelStore_;
  SlotInstallation<VCPlayerStoreService> requestStore_;
  SlotInstallation<PlayerService> player_;
  SlotInstallation<OwnedPlayerService> ownedPlayer_;
  SlotInstallation<SessionUserSettingsService> settings_;
  // The player's current car and mission rows, as the mission rules ask for them.
  SlotInstallation<MissionPlayerLookup> missionPlayer_;
  // The price and perk rules of the model's slots.
  PricingServices pricing_;
};
