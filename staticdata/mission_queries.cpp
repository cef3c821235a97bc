/*
 * Answers questions about missions, tasks, task events and awards from the static data libraries.
 * CreateMissions copies the libraries' full lists into four members, sorts the missions and drops
 * repeated task and event ids; GetAllMissionsWithTaskNotificationName, and through it
 * GetTaskEventsWithTaskNotificationName, depends on that having run. The other look-ups go to the
 * libraries at each call and need no such step. Queries by notification name share one path: the
 * tasks of a car class are filtered by name, then turned into the missions that contain them,
 * matched by task id, or into their awards.
 */
#include "staticdata/mission_queries.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "foundation/juv_log.h"
#include "model/mission.h"
#include "model/mission_award.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_parts.h"

namespace {

using StaticDataParts::Libraries;

// Copies the library's list of shared pointers, so a caller may sort or filter the result without
// disturbing the library's own list. A null list becomes an empty one, which spares callers the
// check.
template <class TLibrary>
auto AllObjectsOf(TLibrary& library) {
  using List = typename TLibrary::ObjectList;
  const List* objects = library.SlowAndDiscouragedGetAllObjects();
  return objects ? *objects : List{};
}

// The first element of each id, in order.
template <class TList, class TId>
TList UniqueBy(const TList& list, TId id) {
  TList unique;
  std::unordered_set<int32_t> seen;
  for (const auto& element : list) {
    // insert reports true only for an id not seen before, so ids 5, 7, 5 keep the first 5 and the
    // 7.
    if (seen.insert(id(*element)).second) unique.push_back(element);
  }
  return unique;
}

// Stable, so missions that the comparer ranks as equal stay in the order they arrived in and the
// result is the same on each run over the same input.
void SortByOrderBy(MissionList& missions) {
  std::stable_sort(missions.begin(), missions.end(), Mission::MissionComparer{});
}

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// from_chars accepts neither leading white space nor a plus sign, so both are stripped here first.
int32_t ParseNumberOrZero(std::string_view piece) {
  while (!piece.empty() && IsWhiteSpace(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && IsWhiteSpace(piece.back())) piece.remove_suffix(1);
  if (!piece.empty() && piece.front() == '+') {
    piece.remove_prefix(1);
    // With the plus gone, from_chars would read the rest of "+-5" as -5; a double sign has to
    // count as malformed instead.
    if (!piece.empty() && piece.front() == '-') return 0;
  }
  int32_t value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // from_chars stops at the first character that does not fit, so "12a" leaves end short of the
  // piece and gives 0. A number outside the int32_t range reports an error and gives 0 as well.
  if (error != std::errc() || end != piece.data() + piece.size() || piece.empty()) return 0;
  return value;
}

// Compares ids, not pointers, because the same task can be represented by different objects
// depending on which library list or look-up it came from.
bool SharesTask(const Mission& mission, const std::unordered_set<int32_t>& taskIds) {
  const MissionTaskList tasks = mission.MissionTasks();
  return std::any_of(tasks.begin(), tasks.end(), [&](const std::shared_ptr<MissionTask>& task) {
    return taskIds.contains(task->MissionTaskID());
  });
}

// The missions of the list having a task whose id is among those of the tasks, each once.
MissionList MissionsWithTasks(const MissionList& missions, const MissionTaskList& tasks) {
  // The ids are gathered once, then each mission is tested once. The result therefore keeps the
  // order of the mission list, and a mission with two matching tasks is still added a single time.
  std::unordered_set<int32_t> taskIds;
  for (const std::shared_ptr<MissionTask>& task : tasks) taskIds.insert(task->MissionTaskID());
  MissionList result;
  for (const std::shared_ptr<Mission>& mission : missions) {
    if (SharesTask(*mission, taskIds)) result.push_back(mission);
  }
  return result;
}

}  // namespace

void MissionQueries::CreateMissions() {
  StaticDataLibraryManager& libraries = Libraries();
  // On a second run the assignment replaces the contents of a list already held. A pointer
  // obtained from Missions() then shows the new missions, but iterators and element references
  // taken from it earlier are no longer valid.
  missions_ = AllObjectsOf(libraries.MissionLibrary());
  missionRequisites_ = AllObjectsOf(libraries.MissionRequisiteLibrary());
  missionTasks_ = AllObjectsOf(libraries.MissionTaskLibrary());
  missionTaskEvents_ = AllObjectsOf(libraries.MissionTaskEventLibrary());
  // Stops before the sort and both de-duplication steps, which otherwise work on the lists loaded
  // just above.
  if (missions_->empty()) return;
  SortMissions();
  CreateUniqueMissionTasks();
  CreateUniqueMissionTaskEvents();
}

void MissionQueries::SortMissions() {
  // Does nothing until CreateMissions has loaded the list; the same guard opens both
  // de-duplication methods, so calling any of the three early has no effect.
  if (!missions_) return;
  MissionList sorted = *missions_;
  SortByOrderBy(sorted);
  missions_ = std::move(sorted);
}

void MissionQueries::CreateUniqueMissionTasks() {
  if (!missionTasks_) return;
  missionTasks_ = UniqueBy(*missionTasks_, [](const MissionTask& t) { return t.MissionTaskID(); });
}

void MissionQueries::CreateUniqueMissionTaskEvents() {
  if (!missionTaskEvents_) return;
  missionTaskEvents_ = UniqueBy(*missionTaskEvents_,
                                [](const MissionTaskEvent& e) { return e.MissionTaskEventID(); });
}

// Cuts off one piece per round: "7, +3,x" yields the pieces "7", " +3" and "x", and so {7, 3, 0}.
std::vector<int32_t> MissionQueries::ConvertStringToArrayOfNumbers(std::string_view text) {
  std::vector<int32_t> numbers;
  while (true) {
    const std::size_t comma = text.find(',');
    // Without a further comma, substr receives npos and takes all that is left. The push comes
    // before the exit test so that this last piece, even an empty one, is counted too.
    numbers.push_back(ParseNumberOrZero(text.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return numbers;
}

std::shared_ptr<Mission> MissionQueries::GetMissionWithMissionID(int32_t id) {
  return Libraries().MissionLibrary().GetMissionByMissionID(id);
}

std::shared_ptr<MissionTaskEvent> MissionQueries::GetMissionTaskEventForMissionTask(
    const MissionTask& task, const std::string& propertyName, float value) {
  if (task.MissionTaskEventIDs().empty()) return nullptr;
  for (const std::shared_ptr<MissionTaskEvent>& event : task.MissionTaskEvents()) {
    // The event's value is converted to float and compared without tolerance: 3.0 finds an event
    // with value 3, while 3.5 does not.
    if (event->PropertyName() == propertyName && static_cast<float>(event->Value()) == value) {
      return event;
    }
  }
  return nullptr;
}

MissionList MissionQueries::GetAllRoundsForTournamentWithMissionID(int32_t id) {
  const std::shared_ptr<Mission> tournament = GetMissionWithMissionID(id);
  if (!tournament) return {};
  std::unordered_set<int32_t> tournamentTasks;
  for (const std::shared_ptr<MissionTask>& task : tournament->MissionTasks()) {
    tournamentTasks.insert(task->MissionTaskID());
  }
  MissionList rounds;
  // Reads the library and not missions_, so this works before CreateMissions; the list then
  // arrives unsorted, which is why the rounds are sorted at the end.
  for (const std::shared_ptr<Mission>& mission : AllObjectsOf(Libraries().MissionLibrary())) {
    // A tournament with tasks would match its own task ids, so it is ruled out by mission id. One
    // without tasks leaves the set empty and gets no rounds.
    if (mission->MissionID() != id && SharesTask(*mission, tournamentTasks)) {
      rounds.push_back(mission);
    }
  }
  SortByOrderBy(rounds);
  return rounds;
}

MissionList MissionQueries::GetAllTournamentMissions() {
  return Libraries().MissionLibrary().GetAllTournamentMissions();
}
MissionList MissionQueries::GetAllMissionForCarID(int32_t carId) {
  return Libraries().MissionLibrary().GetAllMissionsByCarIDNumber(carId);
}
MissionList MissionQueries::GetAllMissionForCarClassID(int32_t classId) {
  return Libraries().MissionLibrary().GetAllMissionsByCarClassIDNumber(classId);
}
MissionTaskList MissionQueries::GetAllMissionTasksForCarClassID(int32_t classId) {
  return Libraries().MissionTaskLibrary().GetAllMissionTasksByCarClassIDNumber(classId);
}

MissionTaskList MissionQueries::GetTasksWithNotificationName(const std::string& name,
                                                             int32_t classId) {
  // The library narrows by car class first; the filter then works on the list returned, keeping
  // its order.
  MissionTaskList tasks = GetAllMissionTasksForCarClassID(classId);
  std::erase_if(tasks, [&](const std::shared_ptr<MissionTask>& task) {
    return task->NotificationName() != name;
  });
  return tasks;
}

MissionList MissionQueries::GetAllMissionsWithTaskNotificationName(const std::string& name,
                                                                   int32_t classId) {
  if (!missions_) {
    JUVLog::Warning("Missions asked for by task notification name before they were created");
    return {};
  }
  return MissionsWithTasks(*missions_, GetTasksWithNotificationName(name, classId));
}

MissionList MissionQueries::GetAllMissionsWithTaskNotificationNameCarClassID(
    const std::string& name, int32_t classId) {
  // Takes the missions straight from the library, so unlike GetAllMissionsWithTaskNotificationName
  // it does not depend on CreateMissions.
  return MissionsWithTasks(AllObjectsOf(Libraries().MissionLibrary()),
                           GetTasksWithNotificationName(name, classId));
}

MissionAwardList MissionQueries::GetAllAwardsForTaskWithNotificationName(const std::string& name,
                                                                         int32_t classId) {
  MissionAwardList awards;
  for (const std::shared_ptr<MissionTask>& task : GetTasksWithNotificationName(name, classId)) {
    const MissionAwardList taskAwards = task->MissionAwards();
    awards.insert(awards.end(), taskAwards.begin(), taskAwards.end());
  }
  return awards;
}

MissionAwardList MissionQueries::GetTaskAwardsWithType(const std::string& /*type*/,
                                                       const std::string& name,
                                                       const std::string& propertyName,
                                                       int32_t value, int32_t classId) {
  MissionAwardList awards;
  for (const std::shared_ptr<MissionTask>& task : GetTasksWithNotificationName(name, classId)) {
    const MissionTaskEventList events = task->MissionTaskEvents();
    // Asks only whether some event matches, so a task's awards are added once however many of its
    // events fit. The property and the value must match on the same event.
    const bool matches =
        std::any_of(events.begin(), events.end(), [&](const std::shared_ptr<MissionTaskEvent>& e) {
          return e->PropertyName() == propertyName && e->Value() == value;
        });
    if (!matches) continue;
    const MissionAwardList taskAwards = task->MissionAwards();
    awards.insert(awards.end(), taskAwards.begin(), taskAwards.end());
  }
  // Runs once over the awards collected from all matching tasks, leaving the remaining ones in
  // task order.
  std::erase_if(awards, [](const std::shared_ptr<MissionAward>& award) {
    return award->Type() == ExcludedTaskAwardType;
  });
  return awards;
}

MissionTaskEventList MissionQueries::GetTaskEventsWithTaskNotificationName(
    const std::string& name, const std::string& propertyName, int32_t classId) {
  MissionTaskEventList result;
  // Lives across all missions and tasks, because missions can share a task and would otherwise add
  // its events again.
  std::unordered_set<int32_t> appended;
  MissionPlayerLookup& player = MissionPlayer::Get();
  // Comes out empty before CreateMissions has run, and then so does the result. The name only
  // selects missions: below, the tasks of a selected mission are read whatever their own
  // notification name.
  for (const std::shared_ptr<Mission>& mission :
       GetAllMissionsWithTaskNotificationName(name, classId)) {
    if (!player.GetUserMissionWithMissionID(mission->MissionID())) continue;
    for (const std::shared_ptr<MissionTask>& task : mission->MissionTasks()) {
      std::vector<int32_t> taskEventIds;
      for (const std::shared_ptr<MissionTaskEvent>& event : task->MissionTaskEvents()) {
        if (event->PropertyName() != propertyName) continue;
        if (appended.contains(event->MissionTaskEventID())) continue;
        result.push_back(event);
        taskEventIds.push_back(event->MissionTaskEventID());
      }
      // A task's ids count only from the next task on.
      appended.insert(taskEventIds.begin(), taskEventIds.end());
    }
  }
  return result;
}

int32_t MissionQueries::CarClassIDForTournamentMissionID(int32_t id) {
  const std::shared_ptr<Mission> mission = GetMissionWithMissionID(id);
  if (!mission || mission->CarClassIDs().empty()) return 0;
  return mission->CarClassIDs().front();
}
