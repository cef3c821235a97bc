/*
 * Turns the loaded records of the mission catalogue into id lists per key, and those lists into
 * model objects on request. UpdateMaps runs at each load and refills a library's maps from
 * GetVectorOfAllMinis. A query finds the id list of its key and hands it to an array getter, which
 * resolves it id by id, so an unknown key gives an empty list and an unknown id drops out.
 * Missions, awards and task events come from caches that ClearAllData empties, requisites and
 * tasks are built anew for each lookup, and campaign opponents are built during the load.
 */
#include "staticdata/mission_libraries.h"

#include <algorithm>
#include <utility>

#include "foundation/juv_log.h"
#include "staticdata/composite_key.h"
#include "staticdata/mission_lookup_bridge.h"

namespace {

// Applied to lookups, while the UpdateMaps methods file class ids just as the records list them.
// 12 becomes 9; 9, 4 and negative ids pass unchanged.
int32_t ClassKey(int32_t classId) {
  return std::min(classId, MissionStaticDataLibrary::HighestCarClassID);
}

// Files `id` under every element of `keys`; an empty list files it under key 0, appended to the
// list there or, with `replaceEmpty`, as the only entry of key 0.
void FileUnderEach(Map<int32_t, int32_t>& map, const std::vector<int32_t>& keys, int32_t id,
                   bool replaceEmpty) {
  // If records 5 and then 8 both have empty lists, key 0 ends as {5, 8} without `replaceEmpty` and
  // as {8} with it. The clear also drops ids that earlier records filed by listing key 0
  // themselves; later ones are appended again.
  if (keys.empty()) {
    std::vector<int32_t>& owners = map[0];
    if (replaceEmpty) owners.clear();
    owners.push_back(id);
    return;
  }
  // A key that occurs twice in `keys` gets the id twice, so a lookup by that key then returns the
  // object twice.
  for (const int32_t key : keys) map[key].push_back(id);
}

// Null means that nothing was filed under the key, which is why the result goes through Resolve
// and is not dereferenced directly.
template <class TKey>
const std::vector<int32_t>* IdsFor(const Map<TKey, int32_t>& map, const TKey& key) {
  return map.Find(key);
}

// The looked-up object of each id in order; ids that name nothing are skipped.
template <class TLookup>
auto ResolveEach(const std::vector<int32_t>& ids, TLookup lookup) {
  // The element type is whatever the lookup returns, so one template serves shared missions,
  // awards, requisites, tasks and events.
  std::vector<decltype(lookup(int32_t{}))> objects;
  objects.reserve(ids.size());
  for (const int32_t id : ids) {
    // The result can be shorter than `ids`, so positions in the two need not match. With 9
    // unknown, {4, 9, 4} gives two objects, both for id 4.
    if (auto object = lookup(id)) objects.push_back(std::move(object));
  }
  return objects;
}

}  // namespace

// Missions.

MissionStaticDataLibrary::MissionStaticDataLibrary(std::string jsonObjectName,
                                                   std::string localFileName)
    : AbstractStaticDataLibrary(std::move(jsonObjectName), std::move(localFileName)) {
  // From here on the model's catalogue lookups are routed to the libraries. Constructing a second
  // mission library installs the same bridge object again.
  InstallMissionLookupBridge();
}

void MissionStaticDataLibrary::UpdateMaps() {
  AbstractStaticDataLibrary::UpdateMaps();
  // Starting from new maps keeps a second load from appending to the lists of the first. It comes
  // before the null check, so a load without records leaves the maps empty instead of stale.
  missionIDsByCarID_ = Map<int32_t, int32_t>();
  missionIDsByCarClassID_ = Map<int32_t, int32_t>();
  missionIDsByAwardID_ = Map<int32_t, int32_t>();
  missionIDsByRequisiteID_ = Map<int32_t, int32_t>();
  missionIDsByTaskID_ = Map<int32_t, int32_t>();
  missionIDsByType_ = Map<int32_t, int32_t>();
  const std::vector<MiniDataTypes::MiniMission>* records = GetVectorOfAllMinis();
  if (!records) return;
  for (const MiniDataTypes::MiniMission& record : *records) {
    const int32_t id = record.get_mission_id();
    // Unlike the lists below, an empty car list files the mission nowhere, so a lookup by car 0
    // finds just the missions that list 0.
    for (const int32_t carId : record.get_car_ids()) missionIDsByCarID_[carId].push_back(id);
    // Missions without a class accumulate under key 0, whereas for awards, requisites and tasks
    // the last mission with an empty list takes key 0 over.
    FileUnderEach(missionIDsByCarClassID_, record.get_car_class_ids(), id, false);
    FileUnderEach(missionIDsByAwardID_, record.get_mission_award_ids(), id, true);
    FileUnderEach(missionIDsByRequisiteID_, record.get_mission_requisite_ids(), id, true);
    FileUnderEach(missionIDsByTaskID_, record.get_mission_task_ids(), id, true);
    missionIDsByType_[record.get_mission_type()].push_back(id);
  }
}

void MissionStaticDataLibrary::ClearAllData() {
  AbstractStaticDataLibrary::ClearAllData();
  // The base call knows nothing of this cache, so it is emptied here. UpdateMaps leaves it alone,
  // and until this runs GetMissionByMissionID keeps serving the objects already built.
  missionCache_.clear();
}

std::shared_ptr<Mission> MissionStaticDataLibrary::GetMissionByMissionID(int32_t id) {
  if (const auto it = missionCache_.find(id); it != missionCache_.end()) return it->second;
  std::shared_ptr<Mission> mission =
      CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  // A miss is not stored, so an id without a record is looked up afresh on the next call. Callers
  // share the stored object, and a change made through one pointer is seen by the others.
  if (mission) missionCache_.emplace(id, mission);
  return mission;
}

MissionList MissionStaticDataLibrary::GetArrayOfMissionsFromArrayOfMissionIDs(
    const std::vector<int32_t>& ids) {
  return ResolveEach(ids, [this](int32_t id) { return GetMissionByMissionID(id); });
}

// Takes the result of IdsFor as it is, null included, so the key getters below need no check of
// their own.
MissionList MissionStaticDataLibrary::Resolve(const std::vector<int32_t>* ids) {
  return ids ? GetArrayOfMissionsFromArrayOfMissionIDs(*ids) : MissionList{};
}

MissionList MissionStaticDataLibrary::GetAllMissionsByCarIDNumber(int32_t carId) {
  return Resolve(IdsFor(missionIDsByCarID_, carId));
}
MissionList MissionStaticDataLibrary::GetAllMissionsByCarClassIDNumber(int32_t classId) {
  return Resolve(IdsFor(missionIDsByCarClassID_, ClassKey(classId)));
}
MissionList MissionStaticDataLibrary::GetAllMissionsByMissionAwardIDNumber(int32_t awardId) {
  return Resolve(IdsFor(missionIDsByAwardID_, awardId));
}
MissionList MissionStaticDataLibrary::GetAllMissionsByMissionRequisiteIDNumber(
    int32_t requisiteId) {
  return Resolve(IdsFor(missionIDsByRequisiteID_, requisiteId));
}
MissionList MissionStaticDataLibrary::GetAllMissionsByMissionTaskIDNumber(int32_t taskId) {
  return Resolve(IdsFor(missionIDsByTaskID_, taskId));
}
MissionList MissionStaticDataLibrary::getAllMissionsByMissionTypeNumber(int32_t type) {
  return Resolve(IdsFor(missionIDsByType_, type));
}

MissionList MissionStaticDataLibrary::GetAllRoundsForTournamentByMissionID(int32_t id) {
  const std::shared_ptr<Mission> tournament = GetMissionByMissionID(id);
  if (!tournament) return {};
  // `tournament` holds the mission for the whole method, so its task list stays valid through the
  // loops.
  const std::vector<int32_t>& tournamentTasks = tournament->MissionTaskIDs();
  std::vector<int32_t> roundIds;
  // Walking the map's keys rather than the tournament's list sets the order of the result and
  // visits a task once even if the tournament lists it twice. If tournament 50 has tasks 3 and 4,
  // mission 60 lists 3 and mission 61 lists both, with 3 entered first, the ids come out as 60,
  // 61, 61. A tournament without tasks matches no key and gets an empty list.
  for (const int32_t taskId : missionIDsByTaskID_.Keys()) {
    if (std::find(tournamentTasks.begin(), tournamentTasks.end(), taskId) ==
        tournamentTasks.end()) {
      continue;
    }
    // The key was just taken from this map, so Find has a list to return and needs no null check.
    for (const int32_t missionId : *missionIDsByTaskID_.Find(taskId)) {
      // The tournament is filed under its own tasks too and has to be left out here.
      if (missionId != id) roundIds.push_back(missionId);
    }
  }
  return GetArrayOfMissionsFromArrayOfMissionIDs(roundIds);
}

// Campaign opponents.

void MissionAIRacerStaticDataLibrary::UpdateMaps() {
  AbstractStaticDataLibrary::UpdateMaps();
  // Cleared before the null check, so opponents of an earlier load do not outlive a load without
  // records.
  racersByMissionID_.clear();
  const std::vector<MiniDataTypes::MiniMissionAIRacer>* records = GetVectorOfAllMinis();
  if (!records) return;
  for (const MiniDataTypes::MiniMissionAIRacer& record : *records) {
    // Overwriting is what lets the later record win; a plain insert would keep the first one.
    racersByMissionID_.insert_or_assign(record.get_mission_id(),
                                        std::make_shared<MissionAIRacer>(record));
  }
}

void MissionAIRacerStaticDataLibrary::ClearAllData() {
  AbstractStaticDataLibrary::ClearAllData();
  racersByMissionID_.clear();
}

std::shared_ptr<MissionAIRacer> MissionAIRacerStaticDataLibrary::GetMissionAIRacerByMissionID(
    int32_t missionId) const {
  const auto it = racersByMissionID_.find(missionId);
  return it == racersByMissionID_.end() ? nullptr : it->second;
}

namespace {
// The empty std::any tells the caller that there is no result; nothing is thrown. The std::string
// around the first literal is needed because two character pointers cannot be joined with +.
std::any NotSupported(const char* operation) {
  JUVLog::Error(std::string("MissionAIRacer library: ") + operation + " is not implemented");
  return {};
}
}  // namespace

std::any MissionAIRacerStaticDataLibrary::GetMiniFromIntUniqueID(int32_t /*id*/) const {
  return NotSupported("GetMiniFromIntUniqueID");
}
std::any MissionAIRacerStaticDataLibrary::GetMiniFromStringUniqueID(
    std::string_view /*key*/) const {
  return NotSupported("GetMiniFromStringUniqueID");
}
std::any MissionAIRacerStaticDataLibrary::CreateAndPopulateStaticObjectFromMini(
    const std::any& /*record*/) const {
  return NotSupported("CreateAndPopulateStaticObjectFromMini");
}

// Awards.

MissionAwardStaticDataLibrary::MissionAwardStaticDataLibrary(std::string /*jsonObjectName*/,
                                                             std::string localFileName)
    : AbstractStaticDataLibrary(std::string(MissionAward::AwardTypeDefault), localFileName) {
  // The base gets a copy of `localFileName` because the name is needed again here, where it is
  // finally moved into the populator. The first constructor argument is ignored: the library is
  // registered under the default award type text.
  SetDataPopulator(
      std::make_unique<MissionAwardStaticDataPopulator>(*this, std::move(localFileName)));
}

void MissionAwardStaticDataLibrary::ClearAllData() {
  AbstractStaticDataLibrary::ClearAllData();
  awardCache_.clear();
}

// Accepts the type text of each known kind, by exact match, so one library takes in award data
// stored under several names. A kind added to MissionAwardKinds is accepted without a change here.
bool MissionAwardStaticDataLibrary::CanHandleJSONObjectName(std::string_view name) const {
  return std::any_of(MissionAwardKinds().begin(), MissionAwardKinds().end(),
                     [name](const MissionAwardKind& kind) { return kind.type == name; });
}

std::shared_ptr<MissionAward> MissionAwardStaticDataLibrary::CreateAndPopulateStaticObjectFromMini(
    const MiniDataTypes::MiniMissionAward* record) const {
  return record ? CreateMissionAward(*record) : nullptr;
}

std::any MissionAwardStaticDataLibrary::CreateAndPopulateStaticObjectFromMini(
    const std::any& record) const {
  if (!record.has_value()) return {};
  // The pointer form of any_cast answers null on a mismatch instead of throwing. The match is
  // exact: a std::any holding a non-const Mini* or a Mini by value counts as another type.
  const Mini* const* typed = std::any_cast<const Mini*>(&record);
  if (!typed) {
    JUVLog::Error(JsonObjectName() + " library: a record of another type cannot build its award");
    return {};
  }
  // Passing the typed pointer selects the overload above, not this one again. A null record
  // pointer inside the std::any is handled there.
  std::shared_ptr<MissionAward> award = CreateAndPopulateStaticObjectFromMini(*typed);
  // Returning an empty std::any here means that a result with a value holds a non-null
  // std::shared_ptr<MissionAward>, the exact type a caller must cast to.
  if (!award) return {};
  return award;
}

std::shared_ptr<MissionAward> MissionAwardStaticDataLibrary::GetMissionAwardByMissionAwardID(
    int32_t id) {
  // A null entry does not count as a hit, so an award of unknown type is tried again on each call.
  if (const auto it = awardCache_.find(id); it != awardCache_.end() && it->second) {
    return it->second;
  }
  const Mini* record = GetMiniObjectFromUniqueID(id);
  if (!record) return nullptr;
  std::shared_ptr<MissionAward> award = CreateAndPopulateStaticObjectFromMini(record);
  // Stores null as well, and replaces a null entry left by an earlier try, which emplace would
  // keep.
  awardCache_.insert_or_assign(id, award);
  return award;
}

MissionAwardList MissionAwardStaticDataLibrary::GetArrayOfMissionAwardsFromArrayOfMissionAwardIDs(
    const std::vector<int32_t>& ids) {
  return ResolveEach(ids, [this](int32_t id) { return GetMissionAwardByMissionAwardID(id); });
}

// Requisites.

MissionRequisiteList
MissionRequisiteStaticDataLibrary::GetArrayOfMissionRequisitesFromArrayOfMissionRequisiteIDs(
    const std::vector<int32_t>& ids) const {
  // No cache is involved, so the method can be const and repeated ids give separate objects.
  return ResolveEach(ids,
                     [this](int32_t id) { return GetMissionRequisiteByMissionRequisiteID(id); });
}

// Tasks.

void MissionTaskStaticDataLibrary::UpdateMaps() {
  AbstractStaticDataLibrary::UpdateMaps();
  // Emptied before the null check, as in the mission library, so old ids never mix with those of a
  // new load.
  taskIDsByCarClassID_ = Map<int32_t, int32_t>();
  taskIDsByAwardID_ = Map<int32_t, int32_t>();
  taskIDsByTaskEventID_ = Map<int32_t, int32_t>();
  taskIDsByNotificationName_ = Map<std::string, int32_t>();
  taskIDsByOptional_ = Map<bool, int32_t>();
  const std::vector<MiniDataTypes::MiniMissionTask>* records = GetVectorOfAllMinis();
  if (!records) return;
  for (const MiniDataTypes::MiniMissionTask& record : *records) {
    const int32_t id = record.get_mission_task_id();
    // Tasks without a class gather under key 0; for awards and task events the last task with an
    // empty list replaces what key 0 held.
    FileUnderEach(taskIDsByCarClassID_, record.get_car_class_ids(), id, false);
    FileUnderEach(taskIDsByAwardID_, record.get_mission_award_ids(), id, true);
    FileUnderEach(taskIDsByTaskEventID_, record.get_mission_task_event_ids(), id, true);
    taskIDsByNotificationName_[record.get_notification_name()].push_back(id);
    // Each task is filed under true or false, and GetAllOptionalMissionTasks reads the true list.
    taskIDsByOptional_[record.get_optional()].push_back(id);
  }
}

MissionTaskList MissionTaskStaticDataLibrary::GetArrayOfMissionTasksFromArrayOfMissionTaskIDs(
    const std::vector<int32_t>& ids) const {
  return ResolveEach(ids, [this](int32_t id) { return GetMissionTaskByMissionTaskID(id); });
}

namespace {
// The counterpart of the mission library's Resolve for int, string and bool keys. It is a free
// function, so it goes through the library's public array getter.
template <class TKey>
MissionTaskList TasksOf(const MissionTaskStaticDataLibrary& library, const Map<TKey, int32_t>& map,
                        const TKey& key) {
  const std::vector<int32_t>* ids = map.Find(key);
  return ids ? library.GetArrayOfMissionTasksFromArrayOfMissionTaskIDs(*ids) : MissionTaskList{};
}
}  // namespace

MissionTaskList MissionTaskStaticDataLibrary::GetAllMissionTasksByCarClassIDNumber(
    int32_t classId) const {
  return TasksOf(*this, taskIDsByCarClassID_, ClassKey(classId));
}
MissionTaskList MissionTaskStaticDataLibrary::GetMissionTasksByMissionAwardIDNumber(
    int32_t awardId) const {
  return TasksOf(*this, taskIDsByAwardID_, awardId);
}
MissionTaskList MissionTaskStaticDataLibrary::GetAllMissionTasksByMissionTaskEventIDNumber(
    int32_t eventId) const {
  return TasksOf(*this, taskIDsByTaskEventID_, eventId);
}
MissionTaskList MissionTaskStaticDataLibrary::GetAllMissionTasksByNotificationName(
    const std::string& name) const {
  return TasksOf(*this, taskIDsByNotificationName_, name);
}
MissionTaskList MissionTaskStaticDataLibrary::GetAllOptionalMissionTasks() const {
  return TasksOf(*this, taskIDsByOptional_, true);
}

// Task events.

void MissionTaskEventStaticDataLibrary::UpdateMaps() {
  AbstractStaticDataLibrary::UpdateMaps();
  // Both maps are filled as locals and moved in at the end, so the members keep their earlier
  // state until the new maps are complete.
  Map<std::string, int32_t> byName;
  Map<std::string, int32_t> byNameAndValue;
  if (const std::vector<MiniDataTypes::MiniMissionTaskEvent>* records = GetVectorOfAllMinis()) {
    for (const MiniDataTypes::MiniMissionTaskEvent& record : *records) {
      const int32_t id = record.get_mission_task_event_id();
      byName[record.get_property_name()].push_back(id);
      // The key is the name, the separator and the value in decimal, so "laps" with 3 ends in "3"
      // and with -3 in "-3". The two-argument GetAllMissionTaskEventsByPropertyName must build it
      // in exactly this way or it finds nothing.
      std::string joined = record.get_property_name();
      joined.push_back(CompositeKeySeparator);
      joined += std::to_string(record.get_value());
      byNameAndValue[joined].push_back(id);
    }
  }
  // Assigned even when there were no records, so after a load the optionals hold maps, possibly
  // empty ones.
  eventIDsByPropertyName_ = std::move(byName);
  eventIDsByPropertyValue_ = std::move(byNameAndValue);
}

void MissionTaskEventStaticDataLibrary::ClearAllData() {
  AbstractStaticDataLibrary::ClearAllData();
  // Lookups by name test for this state and answer with an empty list until UpdateMaps runs again.
  eventIDsByPropertyName_.reset();
  eventIDsByPropertyValue_.reset();
  eventCache_.clear();
}

std::shared_ptr<MissionTaskEvent>
MissionTaskEventStaticDataLibrary::GetMissionTaskEventByMissionTaskEventID(int32_t id) {
  if (const auto it = eventCache_.find(id); it != eventCache_.end() && it->second) {
    return it->second;
  }
  std::shared_ptr<MissionTaskEvent> event =
      CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  // Unlike the award cache, this one stores no null; a failed lookup leaves it unchanged.
  if (event) eventCache_.insert_or_assign(id, event);
  return event;
}

MissionTaskEventList
MissionTaskEventStaticDataLibrary::GetArrayOfMissionTaskEventsFromArrayOfMissionTaskEventIDs(
    const std::vector<int32_t>& ids) {
  return ResolveEach(ids,
                     [this](int32_t id) { return GetMissionTaskEventByMissionTaskEventID(id); });
}

MissionTaskEventList MissionTaskEventStaticDataLibrary::Resolve(const std::vector<int32_t>* ids) {
  return ids ? GetArrayOfMissionTaskEventsFromArrayOfMissionTaskEventIDs(*ids)
             : MissionTaskEventList{};
}

MissionTaskEventList MissionTaskEventStaticDataLibrary::GetAllMissionTaskEventsByPropertyName(
    const std::string& name) {
  return Resolve(eventIDsByPropertyName_ ? eventIDsByPropertyName_->Find(name) : nullptr);
}

MissionTaskEventList MissionTaskEventStaticDataLibrary::GetAllMissionTaskEventsByPropertyName(
    const std::string& name, int32_t value) {
  // Must stay in step with the key built in UpdateMaps: same order, same separator, same number
  // format.
  std::string joined = name;
  joined.push_back(CompositeKeySeparator);
  joined += std::to_string(value);
  return Resolve(eventIDsByPropertyValue_ ? eventIDsByPropertyValue_->Find(joined) : nullptr);
}
