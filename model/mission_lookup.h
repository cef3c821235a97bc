// How the mission catalogue objects reach each other (a mission its tasks, awards and
// requisites, a task its events, each of them the mission or task that lists it) and what the
// mission rules ask of the signed-in player. The static data catalogue installs the look-ups when
// it builds its mission libraries, the player state installs the player side; until then every
// look-up finds nothing. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/model_services.h"

class Car;
class Mission;
class MissionAward;
class MissionRequisite;
class MissionTask;
class MissionTaskEvent;
class UserMission;

using MissionList = std::vector<std::shared_ptr<Mission>>;
using MissionTaskList = std::vector<std::shared_ptr<MissionTask>>;
using MissionTaskEventList = std::vector<std::shared_ptr<MissionTaskEvent>>;
using MissionAwardList = std::vector<std::shared_ptr<MissionAward>>;
using MissionRequisiteList = std::vector<std::shared_ptr<MissionRequisite>>;

class MissionCatalogueLookup {
 public:
  virtual ~MissionCatalogueLookup() = default;
  // The objects of the ids in order; ids that name no record are skipped, duplicates kept.
  virtual MissionTaskList MissionTasksFromIDs(const std::vector<int32_t>& /*ids*/) { return {}; }
  virtual MissionAwardList MissionAwardsFromIDs(const std::vector<int32_t>& /*ids*/) { return {}; }
  virtual MissionRequisiteList MissionRequisitesFromIDs(const std::vector<int32_t>& /*ids*/) {
    return {};
  }
  virtual MissionTaskEventList MissionTaskEventsFromIDs(const std::vector<int32_t>& /*ids*/) {
    return {};
  }
  // The owners listing the id, in store-file order.
  virtual MissionList MissionsByMissionAwardID(int32_t /*id*/) { return {}; }
  virtual MissionList MissionsByMissionTaskID(int32_t /*id*/) { return {}; }
  virtual MissionList MissionsByMissionRequisiteID(int32_t /*id*/) { return {}; }
  virtual MissionTaskList MissionTasksByMissionTaskEventID(int32_t /*id*/) { return {}; }
  // The shared mission of the id, or null.
  virtual std::shared_ptr<Mission> MissionByMissionID(int32_t /*id*/) { return nullptr; }
};

// The signed-in player as the mission rules and queries see it.
class MissionPlayerLookup {
 public:
  virtual ~MissionPlayerLookup() = default;
  // The catalogue car of the player's current car; null without a current car.
  virtual std::shared_ptr<Car> CurrentCatalogueCar() { return nullptr; }
  // The player's first progress row of the mission, or null.
  virtual std::shared_ptr<UserMission> GetUserMissionWithMissionID(int32_t /*missionId*/) {
    return nullptr;
  }
};

using MissionCatalogue = ServiceSlot<MissionCatalogueLookup>;
using MissionPlayer = ServiceSlot<MissionPlayerLookup>;
