// What the showroom's claim states and the car detail's tutorial step ask of the mission engine,
// which is built above the dealership: collecting a mission's award through the server with the
// car, and the mission reports around a claim. The engine installs itself at start-up; until then a collect
// fails at once (logged) and the reports go nowhere. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/juv_log.h"
#include "model/model_services.h"

class Mission;
class UserCar;
class UserMission;

class ShowroomMissionService {
 public:
  virtual ~ShowroomMissionService() = default;
  // MissionCommander.CollectCoreMission with the car as the changed object: success once the
  // server took the collect, failure when it refused or the award cannot be collected (not
  // awarded, already collected) — the mission's record is then as before the call.
  virtual void CollectCoreMission(const std::shared_ptr<Mission>& /*mission*/,
                                  const std::shared_ptr<UserMission>& /*row*/,
                                  const std::shared_ptr<UserCar>& /*car*/, std::function<void()> /*success*/,
                                  std::function<void()> failure) {
    JUVLog::Error("Showroom: no mission engine collects the award");
    if (failure) failure();
  }
  // MissionCommander.PostMissionNotification with a value (no class, no property).
  virtual void PostMissionNotification(const std::string& /*name*/, float /*value*/) {}
  // The completed-mission report of a collected mission.
  virtual void ReportMissionCompleted(int32_t /*missionId*/) {}
};

using ShowroomMissions = ServiceSlot<ShowroomMissionService>;
