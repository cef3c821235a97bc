// The mission, campaign and mission-progress queries of the static data facade
// (StaticDataManager inherits them): the mission lists made at each log-in, tournaments and
// their rounds, and which tasks, task events and awards a game event (by its notification name,
// for a car class) reaches. Notification, property and award-type names match exactly. Lists
// returned are new; the objects in them are shared. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/mission_lookup.h"

class MissionQueries {
 public:
  // Awards of this type are left out of GetTaskAwardsWithType.
  static constexpr std::string_view ExcludedTaskAwardType = "XP";

  // The log-in lists, null until CreateMissions has run: every mission by ascending OrderBy,
  // every requisite, and every task and task event (first of each id), in store-file order. They
  // hold the libraries' all-objects lists, not the objects the id look-ups share.
  const MissionList* Missions() const { return missions_ ? &*missions_ : nullptr; }
  const MissionRequisiteList* MissionRequisites() const {
    return missionRequisites_ ? &*missionRequisites_ : nullptr;
  }
  const MissionTaskList* MissionTasks() const { return missionTasks_ ? &*missionTasks_ : nullptr; }
  const MissionTaskEventList* MissionTaskEvents() const {
    return missionTaskEvents_ ? &*missionTaskEvents_ : nullptr;
  }

  // Fills the four lists; with no missions the task and event lists stay as loaded.
  void CreateMissions();
  void SortMissions();
  void CreateUniqueMissionTasks();
  void CreateUniqueMissionTaskEvents();

  // Splits at every comma; a piece that is not a decimal int (surrounding white space and a
  // sign allowed) gives 0, so "" gives {0} and "1,2," gives {1, 2, 0}.
  static std::vector<int32_t> ConvertStringToArrayOfNumbers(std::string_view text);

  std::shared_ptr<Mission> GetMissionWithMissionID(int32_t id);
  // The first of the task's events on the property whose value equals the event's value
  // exactly; null when none, or when the task lists no events.
  std::shared_ptr<MissionTaskEvent> GetMissionTaskEventForMissionTask(
      const MissionTask& task, const std::string& propertyName, float value);
  template <class TMissionEvent>
  std::shared_ptr<MissionTaskEvent> GetMissionTaskEventForMissionTask(const MissionTask& task,
                                                                      const TMissionEvent& event) {
    return GetMissionTaskEventForMissionTask(task, event.PropertyName, event.Value);
  }
  // The missions sharing a resolved task with the tournament, each once, never the tournament
  // itself, by ascending OrderBy; empty for an id that names no mission.
  MissionList GetAllRoundsForTournamentWithMissionID(int32_t id);
  // Type 2, store-file order.
  MissionList GetAllTournamentMissions();
  MissionList GetAllMissionForCarID(int32_t carId);
  MissionList GetAllMissionForCarClassID(int32_t classId);
  MissionTaskList GetAllMissionTasksForCarClassID(int32_t classId);
  // The missions (in Missions order) with a task of the class carrying the name, each once.
  // Empty, with a warning, before CreateMissions.
  MissionList GetAllMissionsWithTaskNotificationName(const std::string& name, int32_t classId);
  // The same selection in store-file order.
  MissionList GetAllMissionsWithTaskNotificationNameCarClassID(const std::string& name,
                                                               int32_t classId);
  MissionTaskList GetTasksWithNotificationName(const std::string& name, int32_t classId);
  // The awards of the named tasks that have an event on the property with the value, less those
  // of ExcludedTaskAwardType. The type argument does not change the result.
  MissionAwardList GetTaskAwardsWithType(const std::string& type, const std::string& name,
                                         const std::string& propertyName, int32_t value,
                                         int32_t classId);
  // Of the missions the player holds a row for, among those with a task carrying the name: the
  // task events of all their tasks on the property, each event id once.
  MissionTaskEventList GetTaskEventsWithTaskNotificationName(const std::string& name,
                                                             const std::string& propertyName,
                                                             int32_t classId);
  // Every award of the named tasks; an award listed twice occurs twice.
  MissionAwardList GetAllAwardsForTaskWithNotificationName(const std::string& name,
                                                           int32_t classId);
  // The first car class of the mission; 0 without the mission or its classes.
  int32_t CarClassIDForTournamentMissionID(int32_t id);

 private:
  std::optional<MissionList> missions_;
  std::optional<MissionRequisiteList> missionRequisites_;
  std::optional<MissionTaskList> missionTasks_;
  std::optional<MissionTaskEventList> missionTaskEvents_;
};
