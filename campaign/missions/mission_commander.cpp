// The missions and awards engine: reports, requisites, task counting, mission completion, the
// award queue, collecting, paying awards and the queue replay.
#include "campaign/missions/mission_commander.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "campaign/campaign_screen_parts.h"
#include "campaign/missions/mission_collect_popup.h"
#include "campaign/missions/mission_texts.h"
#include "foundation/juv_log.h"
#include "model/mission.h"
#include "model/mission_award.h"
#include "model/user.h"
#include "model/user_mission.h"
#include "net/vc_web_sync_action_requests.h"
#include "player/clamped_sum.h"
#include "player/player_store_prompts.h"
#include "staticdata/static_data_manager.h"

namespace {

// The slot lives inside a function, so it is made on first use and does not depend on the start-up
// order of other statics. It owns the commander, and callbacks that can outlast a commander
// compare their saved pointer with it before they touch anything.
std::unique_ptr<MissionCommander>& SharedSlot() {
  static std::unique_ptr<MissionCommander> shared;
  return shared;
}

using CampaignScreenParts::Catalogue;
using CampaignScreenParts::Store;

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Sorted distinct notification names of the objects.
template <class TList>
std::vector<std::string> DistinctNames(const TList* list) {
  std::vector<std::string> names;
  if (!list) return names;
  for (const auto& object : *list) {
    if (object) names.push_back(object->NotificationName());
  }
  // The sort is what makes unique work, since unique drops only neighbouring duplicates.
  // LoadMissions adds one observer per name, so two tasks that share a name must not give that
  // name twice, or one report would be counted twice.
  std::stable_sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// The player's task rows by task id (the first row of an id, as the store's look-up finds it).
std::unordered_map<int32_t, std::shared_ptr<UserMissionTask>> TaskRowsByID(const User& user) {
  std::unordered_map<int32_t, std::shared_ptr<UserMissionTask>> rows;
  rows.reserve(user.MissionTasks.size());
  for (const auto& row : user.MissionTasks) {
    // emplace leaves an existing key alone, and that keeps the first row when an id occurs twice.
    if (row) rows.emplace(row->MissionTaskID, row);
  }
  return rows;
}

bool HasRequisite(const User& user, int32_t id) {
  return std::any_of(user.MissionRequisites.begin(), user.MissionRequisites.end(),
                     [&](const auto& row) { return row && row->MissionRequisiteID == id; });
}

}  // namespace

// --- Life -----------------------------------------------------------------------------------

MissionCommander::MissionCommander() : requisites_(*this) {}
MissionCommander::~MissionCommander() = default;

// Builds the commander on demand. After ResetSharedInstance the next call makes a new one with an
// empty award queue, and LoadMissions must run on it before its observers hear reports.
MissionCommander& MissionCommander::SharedInstance() {
  auto& shared = SharedSlot();
  if (!shared) shared = std::make_unique<MissionCommander>();
  return *shared;
}

void MissionCommander::ResetSharedInstance() { SharedSlot().reset(); }

// --- Reports --------------------------------------------------------------------------------

MissionEvent MissionCommander::MakeEvent(const std::string& name, int32_t carClassID,
                                         std::optional<std::string> property, float value,
                                         int32_t totalCount, int32_t awardBaseValue) {
  MissionEvent event;
  event.NotificationName = name;
  event.PropertyName = std::move(property);
  event.CarClassID = carClassID;
  event.Value = value;
  // A negative count becomes 0, so a report cannot lower a counter that is summed. AwardBaseValue
  // is passed on unchanged, because QueueAward reads a negative one as 0. An absent property stays
  // distinct from an empty one, and OnTaskComplete treats the two differently.
  event.TotalCount = std::max(totalCount, 0);
  event.AwardBaseValue = awardBaseValue;
  return event;
}

// DoPost is shared state that outlives this call: it stays true until a Queue call or LoadMissions
// turns it off. The store calls made while the report is handled receive it, so it must be set
// before the notification goes out.
void MissionCommander::Post(const MissionEvent& event) {
  DoPost = true;
  // The report travels as the notification's object.
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(event.NotificationName,
                                                                      event);
}

// The event waits in MissionQueue for ReplayQueue. DoPost stays false after the call, so the store
// calls of a following replay receive false until a Post or the end of the replay turns it on
// again.
void MissionCommander::Queue(const MissionEvent& event) {
  MissionQueue.push_back(event);
  DoPost = false;
}

void MissionCommander::PostMissionNotification(const std::string& name, int32_t carClassID,
                                               std::optional<std::string> property, float value,
                                               int32_t totalCount, int32_t awardBaseValue) {
  SharedInstance().Post(
      MakeEvent(name, carClassID, std::move(property), value, totalCount, awardBaseValue));
}

void MissionCommander::QueueMissionNotification(const std::string& name, int32_t carClassID,
                                                std::optional<std::string> property, float value,
                                                int32_t totalCount, int32_t awardBaseValue) {
  SharedInstance().Queue(
      MakeEvent(name, carClassID, std::move(property), value, totalCount, awardBaseValue));
}

// An operator outside these five meets nothing, so its task event produces no report. Equality is
// an exact float comparison.
bool MissionCommander::MeetsThreshold(const std::string& op, float value, float threshold) {
  if (op == MissionTexts::GreaterThan) return value > threshold;
  if (op == MissionTexts::AtLeast) return value >= threshold;
  if (op == MissionTexts::LessThan) return value < threshold;
  if (op == MissionTexts::AtMost) return value <= threshold;
  if (op == MissionTexts::EqualTo) return value == threshold;
  return false;
}

// Turns one measured value into a report for each task event whose condition it meets. With "at
// least" events of 1000, 5000 and 10000, a value of 5200 gives two reports, one carrying 1000 and
// one carrying 5000. A value that meets none gives an empty list.
std::vector<MissionEvent> MissionCommander::ThresholdEvents(const std::string& name,
                                                            int32_t carClassID,
                                                            const std::string& property,
                                                            float value, int32_t totalCount,
                                                            int32_t awardBaseValue) {
  std::vector<MissionEvent> events;
  for (const auto& taskEvent :
       Catalogue().GetTaskEventsWithTaskNotificationName(name, property, carClassID)) {
    if (!taskEvent) continue;
    const float threshold = static_cast<float>(taskEvent->Value());
    if (!MeetsThreshold(taskEvent->OperatorValue(), value, threshold)) continue;
    // The report carries the threshold and not the measured value, because OnTaskComplete looks
    // the task event up again by the number in the report. A raw 5200 would not name the event
    // defined at 5000.
    events.push_back(MakeEvent(name, carClassID, property, threshold, totalCount, awardBaseValue));
  }
  return events;
}

void MissionCommander::VerifyAndPostMissionNotification(const std::string& name,
                                                        int32_t carClassID,
                                                        const std::string& property, float value,
                                                        int32_t totalCount,
                                                        int32_t awardBaseValue) {
  MissionCommander& commander = SharedInstance();
  for (const MissionEvent& event :
       ThresholdEvents(name, carClassID, property, value, totalCount, awardBaseValue)) {
    commander.Post(event);
  }
}

void MissionCommander::VerifyAndQueueMissionNotification(const std::string& name,
                                                         int32_t carClassID,
                                                         const std::string& property, float value,
                                                         int32_t totalCount,
                                                         int32_t awardBaseValue) {
  MissionCommander& commander = SharedInstance();
  for (MissionEvent& event :
       ThresholdEvents(name, carClassID, property, value, totalCount, awardBaseValue)) {
    commander.Queue(event);
  }
}

// --- Observers --------------------------------------------------------------------------------

namespace {
// The pointer form of any_cast gives null instead of throwing when the extra info is empty or of
// another type. The requisite handler then matches by name alone, while the task handler ignores
// the report. The pointer refers into the notification and must not be kept after the handler
// returns.
const MissionEvent* EventOf(const NSNotification& notification) {
  return std::any_cast<MissionEvent>(&notification.ExtraInfo);
}
}  // namespace

// Requisites listen through their own observer object, so a name used by both a requisite and a
// task is registered for two observers and reaches both handlers.
void MissionCommander::RequisiteObserver::OnNotification(const NSNotification& notification) {
  owner_.OnRequisiteComplete(notification.Name, EventOf(notification));
}

void MissionCommander::OnTaskNotification(const NSNotification& notification) {
  OnTaskComplete(notification.Name, EventOf(notification));
}

void MissionCommander::LoadMissions() {
  NSNotificationCenter::DefaultCenter().PostNotification(
      MissionTexts::MissionsChangedNotification);
  auto& center = NSNotificationCenter::DefaultCenter();
  for (const std::string& name : DistinctNames(Catalogue().MissionRequisites())) {
    center.AddObserver<&RequisiteObserver::OnNotification>(&requisites_, name);
  }
  for (const std::string& name : DistinctNames(Catalogue().MissionTasks())) {
    center.AddObserver<&MissionCommander::OnTaskNotification>(this, name);
    // The check keeps the list free of duplicates when LoadMissions runs again on the same
    // commander. ReplayQueue uses this list to decide which queued reports it may count.
    if (std::find(CurrentValidTasks.begin(), CurrentValidTasks.end(), name) ==
        CurrentValidTasks.end()) {
      CurrentValidTasks.push_back(name);
    }
  }
  // The catch-up below runs with posting off. A mission that completes in it therefore has its
  // completion report put into MissionQueue by QueueAward, and the replay at the end of this
  // method picks it up.
  DoPost = false;
  FindCompletedRequisites();
  DoPost = true;
  // Must come after the loop that fills CurrentValidTasks: the replay drops reports whose name is
  // not in that list, so an earlier start would lose them.
  StartMissionQueue();
}

// --- Requisites and unlocking -------------------------------------------------------------------

void MissionCommander::OnRequisiteComplete(const std::string& name, const MissionEvent* event) {
  auto user = Store().User();
  const MissionRequisiteList* requisites = Catalogue().MissionRequisites();
  if (!user || !requisites) return;
  // The matches are gathered before a row is added, because adding one can unlock and complete
  // missions, whose reports may enter this method again and change the player's requisites.
  std::vector<std::shared_ptr<MissionRequisite>> selected;
  for (const auto& requisite : *requisites) {
    if (!requisite || requisite->NotificationName() != name) continue;
    if (HasRequisite(*user, requisite->MissionRequisiteID())) continue;
    if (event) {
      // A report without a property name matches no requisite here, unlike a missing report, which
      // matches on the notification name alone.
      if (!event->PropertyName || requisite->PropertyName() != *event->PropertyName) continue;
      // A requisite value of 0 accepts whatever value is reported. Otherwise the two must be
      // equal: a requisite of 42 on the mission id property is met by the completion report of
      // mission 42 and by no other mission's.
      if (requisite->Value() != 0 && static_cast<float>(requisite->Value()) != event->Value) {
        continue;
      }
    }
    selected.push_back(requisite);
  }
  for (const auto& requisite : selected) {
    // An earlier one's unlocking may have reported this requisite already.
    if (HasRequisite(*user, requisite->MissionRequisiteID())) continue;
    auto row = Store().CreateNewMissionRequisite();
    row->MissionRequisiteID = requisite->MissionRequisiteID();
    Store().AddMissionRequisiteDoPost(row, DoPost);
    // Runs after each added row, not once at the end, so missions unlock in requisite order and
    // the check at the top of the loop sees what the earlier ones caused.
    FindCompletedRequisites();
  }
}

// Gives the player a row for each mission whose requisites are all held. A mission needing 3 and 7
// is skipped while only 3 is held (1 of 2), and a mission with no requisites unlocks at once (0 of
// 0). Missions that already have a row are passed over, so repeated calls add no second row.
void MissionCommander::FindCompletedRequisites() {
  auto user = Store().User();
  const MissionList* missions = Catalogue().Missions();
  if (!user || !missions) return;
  const size_t before = user->Missions.size();
  for (const auto& mission : *missions) {
    if (!mission || Store().GetUserMissionWithMissionID(mission->MissionID())) continue;
    const auto& ids = mission->MissionRequisiteIDs();
    const auto met = std::count_if(ids.begin(), ids.end(),
                                   [&](int32_t id) { return HasRequisite(*user, id); });
    if (static_cast<size_t>(met) != ids.size()) continue;
    auto row = Store().CreateNewMission();
    row->MissionID = mission->MissionID();
    Store().AddMissionDoPost(row, DoPost);
  }
  // Comparing sizes lets one notification cover all missions unlocked in this pass. The completion
  // search follows because a new mission's tasks may already have enough counted, for example
  // optional ones, which count without an active mission.
  if (user->Missions.size() != before) {
    NSNotificationCenter::DefaultCenter().PostNotification(
        MissionTexts::MissionsChangedNotification);
    FindCompletedMissions();
  }
}

// --- Task counting ----------------------------------------------------------------------------

void MissionCommander::OnTaskComplete(const std::string& name, const MissionEvent* event) {
  // Works in two steps: choose the tasks this report may count for, then update their counters. A
  // missing event or user ends it before a row is touched.
  if (!event || !Store().User()) return;
  std::vector<std::shared_ptr<MissionTask>> candidates;
  std::optional<std::unordered_set<int32_t>> activeIds;
  for (const auto& task : TasksNamed(name, event->CarClassID)) {
    if (!task) continue;
    if (!task->Optional()) {
      // The active ids are built at most once per report, and only when a task that is not
      // optional turns up. Optional tasks skip the test and count even when no active mission
      // holds them.
      if (!activeIds) activeIds = ActiveTaskIDs();
      if (!activeIds->contains(task->MissionTaskID())) continue;
    }
    candidates.push_back(task);
  }
  if (candidates.empty()) return;

  std::vector<int32_t> touchedEvents;
  std::vector<int32_t> touchedTasks;
  // Decides whether tasks that have task events are counted through them. An empty property with
  // value 0 is a plain count and goes to the task's own row. An absent property still makes this
  // true, and such tasks are then skipped below. Tasks without task events are counted directly in
  // either case.
  const bool eventReport =
      !event->PropertyName || !event->PropertyName->empty() || event->Value != 0.0f;
  for (const auto& task : candidates) {
    if (eventReport && !task->MissionTaskEventIDs().empty()) {
      if (!event->PropertyName) continue;
      auto taskEvent =
          Catalogue().GetMissionTaskEventForMissionTask(*task, *event->PropertyName, event->Value);
      if (!taskEvent) continue;
      const int32_t id = taskEvent->MissionTaskEventID();
      // Several tasks can share one task event, so its counter must move once per report. The
      // later tasks skip the update but still run the completion search.
      if (!Contains(touchedEvents, id)) {
        touchedEvents.push_back(id);
        if (auto row = Store().GetUserMissionTaskEventWithMissionTaskEventID(id)) {
          const int32_t before = row->TotalCount;
          // For an optional task the report's count replaces the stored one; for others it is
          // added. With 4 stored and 3 reported, an optional task ends at 3 and an ordinary one at
          // 7.
          row->TotalCount = task->Optional() ? event->TotalCount
                                             : player::ClampedSum(row->TotalCount, event->TotalCount);
          if (row->TotalCount != before) Store().UpdateMissionTaskEventDoPost(row, DoPost);
        } else {
          row = Store().CreateNewMissionTaskEvent();
          row->MissionTaskEventID = id;
          row->TotalCount = event->TotalCount;
          Store().AddMissionTaskEventDoPost(row, DoPost);
        }
      }
      // Task events have counters of their own, so this step turns them into a task row once their
      // sum is high enough. It must follow the counter update to see the new count.
      FindCompletedTasks();
      continue;
    }
    const int32_t id = task->MissionTaskID();
    if (Contains(touchedTasks, id)) continue;
    touchedTasks.push_back(id);
    auto row = Store().GetUserMissionTaskWithMissionTaskID(id);
    if (row) {
      const int32_t before = row->TotalCount;
      row->TotalCount = task->Optional() ? event->TotalCount
                                         : player::ClampedSum(row->TotalCount, event->TotalCount);
      // The base value is replaced even when the count stays the same, so a later award is worked
      // out from the newest report. The store is asked to update only when the count has changed.
      row->AwardBaseValue = event->AwardBaseValue;
      if (row->TotalCount != before) Store().UpdateMissionTaskDoPost(row, DoPost);
    } else {
      row = Store().CreateNewMissionTask();
      row->MissionTaskID = id;
      row->TotalCount = event->TotalCount;
      row->AwardBaseValue = event->AwardBaseValue;
      Store().AddMissionTaskDoPost(row, DoPost);
    }
    if (task->TotalCount() >= row->TotalCount || task->Optional()) AwardCoreTask(task, row);
  }
  // Runs once, after all candidates are counted, so missions are judged on the full effect of the
  // report and not on a half-updated set of tasks.
  FindCompletedMissions();
}

MissionCommander::TaskIndex& MissionCommander::Tasks() {
  const MissionTaskList* tasks = Catalogue().MissionTasks();
  // The first task serves as a marker for the whole list. The list's address and size can stay
  // equal after it is refilled, but then the weak pointer to the old first task no longer matches
  // the new one, and the index is rebuilt. Two empty lists compare as equal.
  const std::shared_ptr<MissionTask> front = tasks && !tasks->empty() ? tasks->front() : nullptr;
  // The catalogue makes new task objects whenever it makes its lists again.
  if (taskIndex_.list == tasks && taskIndex_.size == (tasks ? tasks->size() : 0) &&
      taskIndex_.front.lock() == front) {
    return taskIndex_;
  }
  // Clearing the whole index also drops the cached look-ups by name, which would otherwise keep
  // handing out tasks of the former list.
  taskIndex_ = TaskIndex{};
  taskIndex_.list = tasks;
  taskIndex_.size = tasks ? tasks->size() : 0;
  taskIndex_.front = front;
  if (!tasks) return taskIndex_;
  for (const auto& task : *tasks) {
    if (!task) continue;
    taskIndex_.totals.emplace(task->MissionTaskID(), task->TotalCount());
    if (task->Optional()) taskIndex_.optional.push_back(task->MissionTaskID());
  }
  return taskIndex_;
}

const std::vector<std::shared_ptr<MissionTask>>& MissionCommander::TasksNamed(
    const std::string& name, int32_t carClassID) {
  // Going through Tasks() first discards stale look-ups. The returned reference points into the
  // index, so it must not be held across a rebuild.
  TaskIndex& index = Tasks();
  // The line break separates name and class. Without it, name "Win1" with class 2 and name "Win"
  // with class 12 would share the key "Win12".
  const std::string key = name + '\n' + std::to_string(carClassID);
  auto it = index.named.find(key);
  if (it == index.named.end()) {
    it = index.named.emplace(key, Catalogue().GetTasksWithNotificationName(name, carClassID)).first;
  }
  return it->second;
}

// The tasks of the player's missions that exist and are not complete, and every optional task.
std::unordered_set<int32_t> MissionCommander::ActiveTaskIDs() {
  std::unordered_set<int32_t> ids;
  auto user = Store().User();
  if (!user) return ids;
  for (const auto& row : user->Missions) {
    // WasAwarded marks a completed mission whether or not its awards have been collected, so its
    // tasks stop counting from that moment.
    if (!row || row->WasAwarded) continue;
    if (auto mission = Catalogue().GetMissionWithMissionID(row->MissionID)) {
      ids.insert(mission->MissionTaskIDs().begin(), mission->MissionTaskIDs().end());
    }
  }
  const TaskIndex& index = Tasks();
  ids.insert(index.optional.begin(), index.optional.end());
  return ids;
}

// Creates the task row for tasks counted through task events. A task of total 5 whose events stand
// at 2 and 3 gets its row now; at 2 and 2 it waits. A total of 0 is met without event rows.
void MissionCommander::FindCompletedTasks() {
  auto user = Store().User();
  const MissionTaskList* tasks = Catalogue().MissionTasks();
  if (!user || !tasks) return;
  for (const auto& task : *tasks) {
    if (!task || task->MissionTaskEventIDs().empty()) continue;
    // The sum is 64-bit so that several large 32-bit counters cannot overflow it; it is brought
    // back to the row's range when stored.
    int64_t sum = 0;
    for (const auto& row : user->MissionTaskEvents) {
      if (row && Contains(task->MissionTaskEventIDs(), row->MissionTaskEventID)) {
        sum += row->TotalCount;
      }
    }
    // An existing row ends the matter for that task, which is what makes it harmless to call this
    // for every candidate of a report.
    if (sum < task->TotalCount() || Store().GetUserMissionTaskWithMissionTaskID(task->MissionTaskID())) {
      continue;
    }
    auto row = Store().CreateNewMissionTask();
    row->MissionTaskID = task->MissionTaskID();
    row->TotalCount = player::ClampedSum(0, sum);
    // A task without awards has nothing to pay, so its row starts out as awarded and AwardCoreTask
    // need not update it a second time.
    row->WasAwarded = task->MissionAwardIDs().empty();
    Store().AddMissionTaskDoPost(row, DoPost);
    if (sum == task->TotalCount() || task->Optional()) AwardCoreTask(task, row);
  }
}

// With no awards the row is only marked. Otherwise one queue entry is added for an optional task
// and one for each mission of the player that holds the task. A task that is neither optional nor
// held by such a mission queues nothing, and its row stays unmarked.
void MissionCommander::AwardCoreTask(const std::shared_ptr<MissionTask>& task,
                                     const std::shared_ptr<UserMissionTask>& row) {
  if (task->MissionAwards().empty()) {
    if (!row->WasAwarded) {
      row->WasAwarded = true;
      Store().UpdateMissionTaskDoPost(row, DoPost);
    }
    return;
  }
  std::vector<std::shared_ptr<::Mission>> owners;
  if (const MissionList* missions = Catalogue().Missions()) {
    for (const auto& mission : *missions) {
      if (mission && Contains(mission->MissionTaskIDs(), task->MissionTaskID()) &&
          Store().GetUserMissionWithMissionID(mission->MissionID())) {
        owners.push_back(mission);
      }
    }
  }
  if (task->Optional()) {
    // An entry with a task is a task award, and QueueAward tests that field first. Mission entries
    // leave the task empty and carry the mission's row instead.
    AwardQueue.push_back({nullptr, task, row, nullptr});
    QueueAward();
  }
  for (const auto& mission : owners) {
    AwardQueue.push_back({mission, task, row, nullptr});
    QueueAward();
  }
}

// --- Mission completion -----------------------------------------------------------------------

void MissionCommander::FindCompletedMissions() {
  auto user = Store().User();
  // Without a task row nothing is examined, so even a mission that needs no tasks waits until the
  // player has one.
  if (!user || user->MissionTasks.empty()) return;
  const auto taskRows = TaskRowsByID(*user);
  const TaskIndex& index = Tasks();
  // The active missions (rows whose mission exists and is not complete) by order, each looked
  // up once.
  std::vector<std::pair<std::shared_ptr<UserMission>, std::shared_ptr<::Mission>>> active;
  for (const auto& row : user->Missions) {
    if (!row || row->WasAwarded) continue;
    if (auto mission = Catalogue().GetMissionWithMissionID(row->MissionID)) {
      active.emplace_back(row, std::move(mission));
    }
  }
  // The order decides which banner comes first when one report completes several missions.
  // Missions of equal order keep the order of the player's rows.
  std::stable_sort(active.begin(), active.end(), [](const auto& a, const auto& b) {
    return a.second->OrderBy() < b.second->OrderBy();
  });
  for (const auto& [row, mission] : active) {
    // Completing an earlier mission in this loop can send a report that completes this one in a
    // nested call, so the flag is read again here to prevent a second award.
    if (row->WasAwarded) continue;
    int64_t required = 0;
    int64_t progress = 0;
    for (int32_t id : mission->MissionTaskIDs()) {
      const auto total = index.totals.find(id);
      if (total == index.totals.end()) continue;  // a task the catalogue lacks
      // Progress is measured over the mission as a whole: tasks of totals 3 and 5 require 8, and
      // counts of 3 and 2 give 5 of 8. A task the catalogue lacks adds to neither side.
      required += total->second;
      if (const auto taskRow = taskRows.find(id); taskRow != taskRows.end()) {
        progress += taskRow->second->TotalCount;
      }
    }
    // Stored progress only rises, even if an optional task's count was replaced by a smaller one.
    if (progress > row->TotalCompletedTasks) {
      row->TotalCompletedTasks = player::ClampedSum(0, progress);
      // The row is saved here only while the mission is unfinished. On completion AwardCoreMission
      // saves it, new progress included, so one change does not cause two updates.
      if (progress < required) Store().UpdateMission(row, DoPost);
    }
    if (progress >= required && !row->WasAwarded) AwardCoreMission(mission, row);
  }
}

void MissionCommander::AwardCoreMission(const std::shared_ptr<::Mission>& mission,
                                        const std::shared_ptr<UserMission>& row) {
  if (!row->WasAwarded) {
    // Set before the notification and the queue, because either may lead back to
    // FindCompletedMissions, which passes over rows that carry this flag.
    row->WasAwarded = true;
    Store().UpdateMission(row, DoPost);
  }
  NSNotificationCenter::DefaultCenter().PostNotification(
      MissionTexts::MissionsChangedNotification);
  AwardQueue.push_back({mission, nullptr, nullptr, row});
  QueueAward();
}

// --- The award queue --------------------------------------------------------------------------

void MissionCommander::DequeueAwardNotification() { SharedInstance().DequeueAward(); }

// Ends the current turn and starts the next. It removes nothing, so the caller must already have
// taken its entry off the queue, or the same entry would be worked again.
void MissionCommander::DequeueAward() {
  IsQueueing = false;
  QueueAward();
}

// Works the queue one entry at a time, with IsQueueing as the lock. Task entries and hidden
// missions finish at once and move on through DequeueAward. A visible mission leaves the lock set
// while its banner and collect popup are up, and entries added meanwhile wait.
void MissionCommander::QueueAward() {
  if (AwardQueue.empty() || IsQueueing) return;
  IsQueueing = true;
  // Copied rather than referenced, since pop_front destroys the queued entry while its mission and
  // rows are still in use.
  const AwardEntry entry = AwardQueue.front();
  if (entry.Task) {
    if (entry.TaskRow) {
      if (!entry.TaskRow->WasAwarded) {
        entry.TaskRow->WasAwarded = true;
        Store().UpdateMissionTaskDoPost(entry.TaskRow, DoPost);
      }
      // A negative base means none was given, as in the -1 of the mission report below, and counts
      // as 0.
      const int32_t base = entry.TaskRow->AwardBaseValue >= 0 ? entry.TaskRow->AwardBaseValue : 0;
      ApplyAwards(entry.Task->MissionAwards(), entry.TaskRow->TotalCount, base);
    }
    AwardQueue.pop_front();
    DequeueAward();
    return;
  }
  // A mission may have been collected elsewhere while it waited. Its entry is dropped so that no
  // banner offers it again.
  if (!entry.Mission || !entry.MissionRow || entry.MissionRow->WasCollected) {
    AwardQueue.pop_front();
    DequeueAward();
    return;
  }
  const MissionEvent completed =
      MakeEvent(std::string(MissionTexts::MissionCompletedNotification), 0,
                std::string(MissionTexts::MissionIDProperty),
                static_cast<float>(entry.Mission->MissionID()), 1, -1);
  // The completion report can unlock further missions. With posting on it goes out as a
  // notification. During a replay with posting off it goes straight to the requisites, so a chain
  // of missions can unlock within that replay. Otherwise it waits in MissionQueue.
  if (DoPost) {
    Post(completed);
  } else if (IsQueueingMissions) {
    OnRequisiteComplete(completed.NotificationName, &completed);
  } else {
    Queue(completed);
  }
  if (entry.Mission->HiddenFromUser()) {
    const auto awards = entry.Mission->MissionAwards();
    const bool carAward = std::any_of(awards.begin(), awards.end(), [](const auto& award) {
      return dynamic_cast<const CarMissionAward*>(award.get()) != nullptr;
    });
    // A hidden mission has no popup, so it is collected here. One with a car award is left awarded
    // but uncollected, as ApplyAwards pays only coins, points and XP.
    if (!carAward) CollectCoreMission(entry.Mission, entry.MissionRow);
    // The report above may have worked other entries; drop this one only if it is still first.
    if (!AwardQueue.empty() && AwardQueue.front().MissionRow == entry.MissionRow) {
      AwardQueue.pop_front();
    }
    DequeueAward();
    return;
  }
  ShowBanner(entry);
}

void MissionCommander::ShowBanner(const AwardEntry& entry) {
  // Raising the serial makes the callbacks of earlier banners stale, so a late tap or hide cannot
  // move the queue during a newer banner's turn.
  const uint64_t serial = ++bannerSerial_;
  // Both callbacks share this flag, and the first to run sets it. A tap followed by the banner
  // hiding therefore advances the queue once, not twice.
  auto tapped = std::make_shared<bool>(false);
  const std::string text = entry.Mission->Subtitle() + std::string(MissionTexts::BannerSeparator) +
                           entry.Mission->Name() + std::string(MissionTexts::BannerClosing);
  // The banner outlives neither its commander nor its turn: a callback of an older banner, or
  // one reaching a reset commander, does nothing.
  MissionCommander* self = this;
  auto current = [serial, self] {
    // The pointer comparison must come first: if the commander has been reset, the short circuit
    // keeps the serial from being read out of a destroyed object.
    return SharedSlot().get() == self && self->bannerSerial_ == serial;
  };
  auto onTap = [self, current, tapped] {
    if (!current() || *tapped) return;
    *tapped = true;
    if (self->AwardQueue.empty()) {
      self->DequeueAward();
      return;
    }
    const AwardEntry first = self->AwardQueue.front();
    self->ShowCollectForCoreMission(first.Mission, first.MissionRow);
  };
  auto onHide = [self, current, tapped] {
    // After a tap the collect popup moves the queue on.
    if (!current() || *tapped) return;
    *tapped = true;
    // A banner that hides without a tap gives up its entry. The mission stays awarded and
    // uncollected.
    if (!self->AwardQueue.empty()) self->AwardQueue.pop_front();
    self->DequeueAward();
  };
  RepairBanner::Get().ShowWithTitleAndCallbacks(std::string(MissionTexts::BannerTitle), text, "",
                                                std::string(MissionTexts::BannerImageName),
                                                std::move(onTap), std::move(onHide));
}

void MissionCommander::ShowCollectForCoreMission(const std::shared_ptr<::Mission>& mission,
                                                 const std::shared_ptr<UserMission>& row) {
  // The entry leaves the queue before the popup opens, so every way on from here needs just
  // DequeueAward. Until that call IsQueueing stays set and no other banner appears.
  if (!AwardQueue.empty()) AwardQueue.pop_front();
  MissionCommander* self = this;
  const bool shown = mission && MissionCollectPopup::Get().ShowCollect(mission, [self, mission, row] {
    if (SharedSlot().get() != self) return;
    self->CollectCoreMission(mission, row);
    self->DequeueAward();
  });
  if (!shown) {
    // The mission stays awarded and uncollected (the goals screen collects it); the queue goes on.
    JUVLog::Warning("MissionCommander: no collect popup for a completed mission");
    // With no popup its callback will not run, so the queue has to be moved on here or it would
    // stay locked.
    DequeueAward();
  }
}

// --- Collecting and paying ----------------------------------------------------------------------

void MissionCommander::CollectCoreMission(const std::shared_ptr<::Mission>& mission,
                                          const std::shared_ptr<UserMission>& row) {
  // Pays a mission's awards once. The row must be awarded and not yet collected, and the flag is
  // set before the payment, so a second call, even one made by an observer of the notification,
  // returns here.
  if (!mission || !row || !row->WasAwarded || row->WasCollected) return;
  row->WasCollected = true;
  Store().UpdateMission(row, DoPost);
  NSNotificationCenter::DefaultCenter().PostNotification(
      MissionTexts::MissionsChangedNotification);
  // Count 1 leaves multiplied awards at their single amount, and base 0 makes an award with a base
  // multiplier come to 0.
  ApplyAwards(mission->MissionAwards(), 1, 0);
}

void MissionCommander::CollectCoreMission(
    const std::shared_ptr<::Mission>& mission, const std::shared_ptr<UserMission>& row,
    const std::vector<UserDataManager::MissionModel>& changedObjects,
    JUVJSONRequestSuccessBlock onSuccess, JUVJSONRequestFailedBlock onFailure) {
  // Keeps the same conditions as the shorter form but does not call ApplyAwards. The changed
  // objects go to the store with the row, and the notification waits for success, after the
  // caller's own handler, so that observers see what that handler did.
  if (!mission || !row || !row->WasAwarded || row->WasCollected) return;
  row->WasCollected = true;
  Store().UpdateMission(
      row, changedObjects, DoPost,
      [onSuccess = std::move(onSuccess)](const nlohmann::ordered_json& payload) {
        if (onSuccess) onSuccess(payload);
        NSNotificationCenter::DefaultCenter().PostNotification(
            MissionTexts::MissionsChangedNotification);
      },
      std::move(onFailure));
}

void MissionCommander::CompleteAwardedButNotCompletedMissionsWithCoinAwards() {
  for (const auto& row : Store().GetAwardedButNotCompletedMissions()) {
    if (!row) continue;
    auto mission = Catalogue().GetMissionWithMissionID(row->MissionID);
    if (!mission) continue;
    const auto awards = mission->MissionAwards();
    const bool coins = std::any_of(awards.begin(), awards.end(), [](const auto& award) {
      return dynamic_cast<const CoinMissionAward*>(award.get()) != nullptr;
    });
    // One coin award is enough to choose a mission, and then its whole award list is applied,
    // points and XP included.
    if (coins) CollectCoreMission(mission, row);
  }
}

// A positive multiplier replaces the fixed value: base 1010 at 0.25 gives 252.5, rounded up to
// 253, and a multiplied award with count 3 then pays 759. Without a multiplier, a value of 100
// pays 100, or 300 when multiplied.
int64_t MissionCommander::AwardAmount(const MissionAward& award, int32_t count, int32_t baseValue) {
  constexpr double kMax = static_cast<double>(std::numeric_limits<int32_t>::max());
  constexpr double kMin = static_cast<double>(std::numeric_limits<int32_t>::min());
  int64_t amount = award.Value();
  const double multiplier = award.BaseValueMultiplier();
  if (multiplier > 0) {
    const double scaled = std::ceil(static_cast<double>(baseValue) * multiplier);
    // Converting a double outside the target's range to an integer is undefined, so the clamp
    // precedes the cast. NaN, which an infinite multiplier times base 0 would give, passes through
    // a clamp and is caught separately.
    amount = std::isnan(scaled) ? 0 : static_cast<int64_t>(std::clamp(scaled, kMin, kMax));
  }
  if (award.Multiplied()) amount *= count;
  return amount;
}

// Changes the player's balances directly and makes no store call itself. Award kinds other than
// these three are passed over without a message.
void MissionCommander::ApplyAwards(const MissionAwardList& awards, int32_t count,
                                   int32_t baseValue) {
  auto user = Store().User();
  if (!user) return;
  for (const auto& award : awards) {
    if (!award) continue;
    const int64_t amount = AwardAmount(*award, count, baseValue);
    if (dynamic_cast<const CoinMissionAward*>(award.get())) {
      user->SetCoins(player::ClampedSum(user->Coins(), amount));
    } else if (dynamic_cast<const PointMissionAward*>(award.get())) {
      user->SetPoints(player::ClampedSum(user->Points(), amount));
    } else if (dynamic_cast<const XPMissionAward*>(award.get())) {
      user->SetXp(player::ClampedSum(user->Xp(), amount));
    }
  }
}

// --- Queue replay -----------------------------------------------------------------------------

void MissionCommander::ReplayQueue() {
  IsQueueingMissions = true;
  // Reports made during the replay (a completed mission's report) wait for the next one.
  std::vector<MissionEvent> queued = std::move(MissionQueue);
  // A moved-from vector is valid but its content is not specified, so it is cleared before new
  // reports are added to it.
  MissionQueue.clear();
  for (const MissionEvent& event : queued) {
    if (event.NotificationName.empty()) continue;
    // Reports with an unknown name are dropped, not kept for later. A replay before LoadMissions
    // has filled the list would therefore discard the whole queue.
    if (std::find(CurrentValidTasks.begin(), CurrentValidTasks.end(), event.NotificationName) ==
        CurrentValidTasks.end()) {
      continue;
    }
    // Called directly and not through the notification centre, so the requisite observer does not
    // receive the replayed reports.
    OnTaskComplete(event.NotificationName, &event);
  }
  IsQueueingMissions = false;
  // Queue turned posting off when the reports came in. It is back on before the callers below ask
  // the store to update the mission data.
  DoPost = true;
}

void MissionCommander::StartMissionQueue() {
  // With nothing queued there is no replay and no update. The race form below does both even for
  // an empty queue, so that the summary still reaches the store.
  if (MissionQueue.empty()) return;
  ReplayQueue();
  Store().UpdateMissionData();
}

void MissionCommander::StartMissionQueueWithRaceSummary(
    const std::shared_ptr<const ISyncRaceSummary>& summary) {
  ReplayQueue();
  if (summary) {
    Store().UpdateMissionDataWithRaceSummary(summary);
  } else {
    Store().UpdateMissionData();
  }
}
