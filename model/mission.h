// The catalogue side of the missions: a mission, its tasks, the game-event conditions of a task
// (task events), what must hold before a mission is offered (requisites) and the scripted
// opponent of a campaign round. Each object wraps a copy of one static record and reads its
// properties from it; navigation properties resolve ids through the mission look-ups
// (model/mission_lookup.h). Campaign encoding: a mission of type 2 is a tournament, type 1 a
// round; a round belongs to the tournament it shares a task id with. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/mission_lookup.h"
#include "records/mission_records.h"

class Mission {
 public:
  static constexpr int32_t TournamentMissionType = 2;
  static constexpr int32_t RoundMissionType = 1;

  Mission() = default;
  explicit Mission(const MiniDataTypes::MiniMission& record) : record_(record) {}

  const MiniDataTypes::MiniMission& Record() const { return record_; }

  int32_t MissionID() const { return record_.get_mission_id(); }
  int32_t MissionType() const { return record_.get_mission_type(); }
  // Sort key; a tournament's campaign city number counted from 1, a round's number.
  int32_t OrderBy() const { return record_.get_order_by(); }
  bool HiddenFromUser() const { return record_.get_hidden_from_user(); }
  // The first class is a tournament's class.
  const std::vector<int32_t>& CarClassIDs() const { return record_.get_car_class_ids(); }
  const std::vector<int32_t>& CarIDs() const { return record_.get_car_ids(); }
  const std::vector<int32_t>& MissionTaskIDs() const { return record_.get_mission_task_ids(); }
  const std::vector<int32_t>& MissionAwardIDs() const { return record_.get_mission_award_ids(); }
  const std::vector<int32_t>& MissionRequisiteIDs() const {
    return record_.get_mission_requisite_ids();
  }
  // Localised.
  std::string Name() const;
  std::string Title() const;
  std::string Subtitle() const;
  std::string Details() const;
  const std::string& Url() const { return record_.get_url(); }

  // New lists on every read.
  MissionTaskList MissionTasks() const;
  MissionAwardList MissionAwards() const;
  MissionRequisiteList MissionRequisites() const;

  // Ascending OrderBy: the plain difference x - y, saturated to the int range.
  struct MissionComparer {
    int32_t Compare(const Mission& x, const Mission& y) const;
    // For sorts: x before y.
    bool operator()(const std::shared_ptr<Mission>& x, const std::shared_ptr<Mission>& y) const {
      return Compare(*x, *y) < 0;
    }
  };

 private:
  MiniDataTypes::MiniMission record_;
};

class MissionTask {
 public:
  MissionTask() = default;
  explicit MissionTask(const MiniDataTypes::MiniMissionTask& record) : record_(record) {}

  const MiniDataTypes::MiniMissionTask& Record() const { return record_; }

  int32_t MissionTaskID() const { return record_.get_mission_task_id(); }
  // The game event that advances the task; compared exactly.
  const std::string& NotificationName() const { return record_.get_notification_name(); }
  int32_t TotalCount() const { return record_.get_total_count(); }
  // Active for the player whatever missions they hold.
  bool Optional() const { return record_.get_optional(); }
  // Empty: filed under class 0.
  const std::vector<int32_t>& CarClassIDs() const { return record_.get_car_class_ids(); }
  const std::vector<int32_t>& MissionAwardIDs() const { return record_.get_mission_award_ids(); }
  const std::vector<int32_t>& MissionTaskEventIDs() const {
    return record_.get_mission_task_event_ids();
  }
  std::string Details() const;

  MissionAwardList MissionAwards() const;
  MissionTaskEventList MissionTaskEvents() const;
  // The last mission listing this task, or null.
  std::shared_ptr<::Mission> Mission() const;

 private:
  MiniDataTypes::MiniMissionTask record_;
};

// One condition on a property of a game event.
class MissionTaskEvent {
 public:
  // The five comparison operators the catalogue's task events carry in `operator_value`.
  static constexpr const char* OperatorGreaterThan = "GreaterThan";
  static constexpr const char* OperatorGreaterOrEqual = "AtLeast";
  static constexpr const char* OperatorLessThan = "LessThan";
  static constexpr const char* OperatorLessOrEqual = "AtMost";
  static constexpr const char* OperatorEqual = "EqualTo";

  MissionTaskEvent() = default;
  explicit MissionTaskEvent(const MiniDataTypes::MiniMissionTaskEvent& record) : record_(record) {}

  const MiniDataTypes::MiniMissionTaskEvent& Record() const { return record_; }

  int32_t MissionTaskEventID() const { return record_.get_mission_task_event_id(); }
  const std::string& PropertyName() const { return record_.get_property_name(); }
  const std::string& OperatorValue() const { return record_.get_operator_value(); }
  // Threshold.
  int32_t Value() const { return record_.get_value(); }
  // The last task listing this event, or null.
  std::shared_ptr<::MissionTask> MissionTask() const;

 private:
  MiniDataTypes::MiniMissionTaskEvent record_;
};

// A condition the player must have met before a mission is offered.
class MissionRequisite {
 public:
  MissionRequisite() = default;
  explicit MissionRequisite(const MiniDataTypes::MiniMissionRequisite& record) : record_(record) {}

  const MiniDataTypes::MiniMissionRequisite& Record() const { return record_; }

  int32_t MissionRequisiteID() const { return record_.get_mission_requisite_id(); }
  const std::string& NotificationName() const { return record_.get_notification_name(); }
  const std::string& PropertyName() const { return record_.get_property_name(); }
  int32_t Value() const { return record_.get_value(); }
  // The last mission listing this requisite, or null.
  std::shared_ptr<::Mission> Mission() const;

 private:
  MiniDataTypes::MiniMissionRequisite record_;
};

// The scripted opponent of one campaign round, stored under the round's mission id.
class MissionAIRacer {
 public:
  MissionAIRacer() = default;
  explicit MissionAIRacer(const MiniDataTypes::MiniMissionAIRacer& record) : record_(record) {}

  const MiniDataTypes::MiniMissionAIRacer& Record() const { return record_; }

  int32_t MissionID() const { return record_.get_mission_id(); }
  const std::string& Name() const { return record_.get_name(); }
  int32_t CarID() const { return record_.get_car_id(); }
  // The record's `wheel_id`; its `wheels_id` is not read.
  int32_t WheelsID() const { return record_.get_wheel_id(); }
  const std::vector<int32_t>& CarPartIDs() const { return record_.get_car_part_ids(); }
  int32_t CarColorID() const { return record_.get_car_color_id(); }
  // Localised.
  std::string Dialog() const;

 private:
  MiniDataTypes::MiniMissionAIRacer record_;
};

// Nothing creates or reads it.
class TrophyMission {};
