// The signed-in player's progress on the catalogue's missions: one row per mission the player
// holds, per task, per task-event counter and per met requisite. The rows refer to the catalogue
// by id only; the player's server data fills them by property name (these property names are the
// rows' data format), the player state creates and uploads them, the missions engine changes
// them. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "model/base_data.h"
#include "foundation/model_class.h"

class User;

namespace user_mission_detail {
// A player record the JSON mapper can build: BaseData itself once it is a mapped object.
template <class TBase>
class Mapped : public TBase, public MappedObject {
 public:
  void MarkInitialised() override { TBase::Init(); }
};
using RowBase =
    std::conditional_t<std::is_base_of_v<MappedObject, BaseData>, BaseData, Mapped<BaseData>>;
}  // namespace user_mission_detail

// The owning player of a progress row, held without owning it (the player owns its rows).
class UserMissionRow : public user_mission_detail::RowBase {
 public:
  // The owner, initialised first when it was not; null when none is set.
  std::shared_ptr<::User> User() const;
  void SetUser(const std::shared_ptr<::User>& user) { user_ = user; }

 private:
  std::weak_ptr<::User> user_;
};

class UserMission final : public UserMissionRow {
 public:
  VELOCARE_MAPPED_CLASS(UserMission)
  int32_t MissionID = 0;
  int32_t TotalCompletedTasks = 0;
  int32_t UserCarID = 0;
  // Complete, its awards announced.
  bool WasAwarded = false;
  bool WasViewed = false;
  // Awards collected: the mission is finished.
  bool WasCollected = false;
  bool NotYetAwarded() const { return !WasAwarded; }
};

class UserMissionTask final : public UserMissionRow {
 public:
  VELOCARE_MAPPED_CLASS(UserMissionTask)
  int32_t MissionTaskID = 0;
  // Events counted so far.
  int32_t TotalCount = 0;
  int32_t UserCarID = 0;
  bool WasAwarded = false;
  // Base of the awards that have a base-value multiplier; negative counts as 0.
  int32_t AwardBaseValue = 0;
};

class UserMissionTaskEvent final : public UserMissionRow {
 public:
  VELOCARE_MAPPED_CLASS(UserMissionTaskEvent)
  int32_t MissionTaskEventID = 0;
  int32_t TotalCount = 0;
  int32_t UserCarID = 0;
};

class UserMissionRequisite final : public UserMissionRow {
 public:
  VELOCARE_MAPPED_CLASS(UserMissionRequisite)
  int32_t MissionRequisiteID = 0;
};

// Registers the four rows with the JSON mapper. The owner is not mapped: it is the player whose
// lists hold the row.
void RegisterMissionProgressClasses();
