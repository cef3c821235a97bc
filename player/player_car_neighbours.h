// What the player store's car operations ask of the subsystems above it: the garage organiser's
// order, the mission engine's event queue and the race room's copy of the current car. Each is
// a ServiceSlot whose default keeps things as they are (list order, nothing queued, nothing
// sent), so the store works before those subsystems exist; they install their own at start-up,
// tests install recording ones. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/model_services.h"

class UserCar;

// The garage organiser: puts the player's cars in one of its orders.
class PlayerGarageOrganizerService {
 public:
  virtual ~PlayerGarageOrganizerService() = default;
  // Replaces the list's contents with the cars in that order; false when the order keeps no
  // car. The default keeps the list order.
  virtual bool OrganizeCars(int32_t /*type*/, std::vector<std::shared_ptr<UserCar>>& /*cars*/,
                            bool /*showAlert*/ = false) {
    return true;
  }
};

// The mission engine's queue of progress events.
class PlayerMissionQueueService {
 public:
  virtual ~PlayerMissionQueueService() = default;
  // The award base value is -1 where the event has none.
  virtual void QueueMissionNotification(const std::string& /*eventName*/, int32_t /*carClassID*/,
                                        const std::string& /*propertyName*/, float /*value*/,
                                        int32_t /*totalCount*/, int32_t /*awardBaseValue*/ = -1) {}
  virtual void StartMissionQueue() {}
};

// The race room: tells the room's users which car the player now drives.
class PlayerRaceRoomCarService {
 public:
  virtual ~PlayerRaceRoomCarService() = default;
  virtual void UpdateRaceRoomCurrentCar() {}
};

using PlayerGarageOrganizer = ServiceSlot<PlayerGarageOrganizerService>;
using PlayerMissionQueue = ServiceSlot<PlayerMissionQueueService>;
using PlayerRaceRoomCar = ServiceSlot<PlayerRaceRoomCarService>;
