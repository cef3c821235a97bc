// The libraries of the mission catalogue: missions, campaign opponents, awards, requisites,
// tasks, task events, tournaments and tournament rounds, each over the record library of its
// store file. The mission, task and task-event libraries build reverse-lookup maps at every load
// (each id list in store-file order, one entry per occurrence); missions, awards and task events
// are kept as one object per id once looked up; the award library chooses each award's kind
// from its type text. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

#include "foundation/map.h"
#include "model/mission.h"
#include "model/mission_award.h"
#include "model/tournament.h"
#include "model/user_business_extension.h"
#include "records/mission_records.h"
#include "staticdata/abstract_static_data_library.h"
#include "staticdata/mini_library.h"

using MiniMissionLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniMission, &MiniDataTypes::MiniMission::get_mission_id>;
using MiniMissionAIRacerLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniMissionAIRacer,
                          &MiniDataTypes::MiniMissionAIRacer::get_mission_id>;
using MiniMissionAwardLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniMissionAward,
                          &MiniDataTypes::MiniMissionAward::get_mission_award_id>;
using MiniMissionRequisiteLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniMissionRequisite,
                          &MiniDataTypes::MiniMissionRequisite::get_mission_requisite_id>;
using MiniMissionTaskLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniMissionTask,
                          &MiniDataTypes::MiniMissionTask::get_mission_task_id>;
using MiniMissionTaskEventLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniMissionTaskEvent,
                          &MiniDataTypes::MiniMissionTaskEvent::get_mission_task_event_id>;
using MiniTournamentLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniTournament,
                          &MiniDataTypes::MiniTournament::get_tournament_id>;
using MiniTournamentRoundLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniTournamentRound,
                          &MiniDataTypes::MiniTournamentRound::get_match_id>;

class MissionStaticDataLibrary : public AbstractStaticDataLibrary<MiniMissionLibrary, Mission> {
 public:
  // The player state drops the player's row of this mission after the log-in reply.
  static constexpr int32_t ExcludedMissionID = 107;
  // Car classes above this are looked up as this one.
  static constexpr int32_t HighestCarClassID = 9;

  MissionStaticDataLibrary(std::string jsonObjectName, std::string localFileName);

  void UpdateMaps() override;
  // Drops the cached missions and the all-objects list; the maps stay until the next load.
  void ClearAllData() override;

  // The shared mission of the id; null when no record has it.
  std::shared_ptr<Mission> GetMissionByMissionID(int32_t id);
  MissionList GetArrayOfMissionsFromArrayOfMissionIDs(const std::vector<int32_t>& ids);
  // The missions listing the key, store-file order; empty for a key no mission lists.
  MissionList GetAllMissionsByCarIDNumber(int32_t carId);
  MissionList GetAllMissionsByCarClassIDNumber(int32_t classId);
  MissionList GetAllMissionsByMissionAwardIDNumber(int32_t awardId);
  MissionList GetAllMissionsByMissionRequisiteIDNumber(int32_t requisiteId);
  MissionList GetAllMissionsByMissionTaskIDNumber(int32_t taskId);
  MissionList getAllMissionsByMissionTypeNumber(int32_t type);
  MissionList GetAllTournamentMissions() {
    return getAllMissionsByMissionTypeNumber(Mission::TournamentMissionType);
  }
  MissionList GetAllRoundMissions() {
    return getAllMissionsByMissionTypeNumber(Mission::RoundMissionType);
  }
  // The missions sharing a task id with the tournament, unsorted, never the tournament itself:
  // once per shared task, in the order the task ids were first entered into the map. Empty for
  // an id that names no mission.
  MissionList GetAllRoundsForTournamentByMissionID(int32_t id);

 private:
  MissionList Resolve(const std::vector<int32_t>* ids);

  Map<int32_t, int32_t> missionIDsByCarID_;
  Map<int32_t, int32_t> missionIDsByCarClassID_;
  Map<int32_t, int32_t> missionIDsByAwardID_;
  Map<int32_t, int32_t> missionIDsByRequisiteID_;
  Map<int32_t, int32_t> missionIDsByTaskID_;
  Map<int32_t, int32_t> missionIDsByType_;
  boost::unordered_flat_map<int32_t, std::shared_ptr<Mission>> missionCache_;
};

// One opponent per mission id, built for every record at each load.
class MissionAIRacerStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniMissionAIRacerLibrary, MissionAIRacer> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;

  // Of two records with one mission id the later one is kept.
  void UpdateMaps() override;
  void ClearAllData() override;

  // Null for a mission without an opponent.
  std::shared_ptr<MissionAIRacer> GetMissionAIRacerByMissionID(int32_t missionId) const;

  // Not supported by this library: each logs an error and answers empty.
  std::any GetMiniFromIntUniqueID(int32_t id) const override;
  std::any GetMiniFromStringUniqueID(std::string_view key) const override;
  std::any CreateAndPopulateStaticObjectFromMini(const std::any& record) const override;

 private:
  boost::unordered_flat_map<int32_t, std::shared_ptr<MissionAIRacer>> racersByMissionID_;
};

class MissionAwardStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniMissionAwardLibrary, MissionAward> {
 public:
  // Answers to MissionAward::AwardTypeDefault and the other four award type texts.
  MissionAwardStaticDataLibrary(std::string jsonObjectName, std::string localFileName);

  void ClearAllData() override;
  bool CanHandleJSONObjectName(std::string_view name) const override;

  // The award factory: the kind of the record's type text; null for an unknown text or record.
  std::shared_ptr<MissionAward> CreateAndPopulateStaticObjectFromMini(
      const MiniDataTypes::MiniMissionAward* record) const;
  std::any CreateAndPopulateStaticObjectFromMini(const std::any& record) const override;

  // The shared award of the id; null when no record has it or its type text is unknown.
  std::shared_ptr<MissionAward> GetMissionAwardByMissionAwardID(int32_t id);
  MissionAwardList GetArrayOfMissionAwardsFromArrayOfMissionAwardIDs(
      const std::vector<int32_t>& ids);

 private:
  // Null entries stand for records whose type text is unknown.
  boost::unordered_flat_map<int32_t, std::shared_ptr<MissionAward>> awardCache_;
};

// The award library's populator. Its two object hooks are run by no loading path, so stored
// awards keep their record values.
class MissionAwardStaticDataPopulator final : public AbstractStaticDataPopulator {
 public:
  using AbstractStaticDataPopulator::AbstractStaticDataPopulator;

  // A name given becomes the record's type text.
  static void AfterPopulatingSingleMiniObjectNameIfApplicable(
      MiniDataTypes::MiniMissionAward& record, const std::optional<std::string>& name) {
    if (name) record.set_type(*name);
  }
  // Point and coin awards take the A/B-modified value of the record's value; other kinds, or no
  // log-in extras, are left unchanged.
  template <class TLoginInfo>
  static void AfterPopulatedObjectFromMini(MissionAward& award,
                                           const MiniDataTypes::MiniMissionAward& record,
                                           const TLoginInfo* loginInfo) {
    if (!loginInfo) return;
    if (dynamic_cast<PointMissionAward*>(&award) || dynamic_cast<CoinMissionAward*>(&award)) {
      award.SetValue(BusinessExtension::ExtraLoginInfoABTestingHelpers::
                         GetABModifiedMissionAwardValueNumberFromOriginalValue(*loginInfo,
                                                                               record.get_value()));
    }
  }
};

class MissionRequisiteStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniMissionRequisiteLibrary, MissionRequisite> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<MissionRequisite> GetMissionRequisiteByMissionRequisiteID(int32_t id) const {
    return AbstractStaticDataLibrary::CreateAndPopulateStaticObjectFromMini(
        GetMiniObjectFromUniqueID(id));
  }
  MissionRequisiteList GetArrayOfMissionRequisitesFromArrayOfMissionRequisiteIDs(
      const std::vector<int32_t>& ids) const;
};

class MissionTaskStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniMissionTaskLibrary, MissionTask> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;

  void UpdateMaps() override;

  // A new task around the record; null when none.
  std::shared_ptr<MissionTask> GetMissionTaskByMissionTaskID(int32_t id) const {
    return AbstractStaticDataLibrary::CreateAndPopulateStaticObjectFromMini(
        GetMiniObjectFromUniqueID(id));
  }
  MissionTaskList GetArrayOfMissionTasksFromArrayOfMissionTaskIDs(
      const std::vector<int32_t>& ids) const;
  // Classes above 9 count as 9; empty for a class no task lists.
  MissionTaskList GetAllMissionTasksByCarClassIDNumber(int32_t classId) const;
  // Empty for a key no task lists.
  MissionTaskList GetMissionTasksByMissionAwardIDNumber(int32_t awardId) const;
  MissionTaskList GetAllMissionTasksByMissionTaskEventIDNumber(int32_t eventId) const;
  MissionTaskList GetAllMissionTasksByNotificationName(const std::string& name) const;
  MissionTaskList GetAllOptionalMissionTasks() const;

 private:
  Map<int32_t, int32_t> taskIDsByCarClassID_;
  Map<int32_t, int32_t> taskIDsByAwardID_;
  Map<int32_t, int32_t> taskIDsByTaskEventID_;
  Map<std::string, int32_t> taskIDsByNotificationName_;
  Map<bool, int32_t> taskIDsByOptional_;
};

class MissionTaskEventStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniMissionTaskEventLibrary, MissionTaskEvent> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;

  void UpdateMaps() override;
  // Drops the cached events, the all-objects list and both maps (until the next load).
  void ClearAllData() override;

  // The shared event of the id; null when no record has it.
  std::shared_ptr<MissionTaskEvent> GetMissionTaskEventByMissionTaskEventID(int32_t id);
  MissionTaskEventList GetArrayOfMissionTaskEventsFromArrayOfMissionTaskEventIDs(
      const std::vector<int32_t>& ids);
  // Empty for a name (or name and value) no event has.
  MissionTaskEventList GetAllMissionTaskEventsByPropertyName(const std::string& name);
  MissionTaskEventList GetAllMissionTaskEventsByPropertyName(const std::string& name,
                                                             int32_t value);

 private:
  MissionTaskEventList Resolve(const std::vector<int32_t>* ids);

  std::optional<Map<std::string, int32_t>> eventIDsByPropertyName_;
  std::optional<Map<std::string, int32_t>> eventIDsByPropertyValue_;
  boost::unordered_flat_map<int32_t, std::shared_ptr<MissionTaskEvent>> eventCache_;
};

class TournamentStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniTournamentLibrary, Tournament> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<Tournament> GetTournamentByTournamentID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
};

class TournamentRoundStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniTournamentRoundLibrary, TournamentRound> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  // By the round's match id.
  std::shared_ptr<TournamentRound> GetTournamentRoundByTournamentRoundID(int32_t matchId) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(matchId));
  }
};
