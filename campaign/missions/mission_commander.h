// The missions and awards engine: turns reported game events into the player's mission rows.
// A report names a notification; the commander observes every requisite and task notification
// name of the catalogue, creates and advances the player's requisite, task-event, task and
// mission rows, pays task awards, completes missions and works a serial queue of award entries
// (banner, collect popup, silent collect of hidden cash missions). Reports made during a race or
// a purchase are queued and replayed later, so one race's changes leave in one upload. Rows go
// through UserDataManager with the current DoPost flag. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "campaign/missions/mission_event.h"
#include "foundation/notification_center.h"
#include "model/mission_lookup.h"
#include "net/juv_json_request.h"
#include "player/user_data_manager.h"

class Mission;
class MissionAward;
class MissionTask;
class UserMission;
class UserMissionTask;
class ISyncRaceSummary;

class MissionCommander : public NotificationObserver {
 public:
  // One award entry: a task entry (task, task row, maybe its mission) or a mission entry
  // (mission, mission row).
  struct AwardEntry {
    std::shared_ptr<::Mission> Mission;
    std::shared_ptr<MissionTask> Task;
    std::shared_ptr<UserMissionTask> TaskRow;
    std::shared_ptr<UserMission> MissionRow;
  };

  MissionCommander();
  ~MissionCommander() override;
  MissionCommander(const MissionCommander&) = delete;
  MissionCommander& operator=(const MissionCommander&) = delete;

  // Made on first use.
  static MissionCommander& SharedInstance();
  // Drops the shared commander with its observers; the next use makes a new one.
  static void ResetSharedInstance();

  // --- Reports (on the shared commander) ---------------------------------------------------
  static void PostMissionNotification(const std::string& name, int32_t carClassID,
                                      std::optional<std::string> property = std::nullopt,
                                      float value = -1.0f, int32_t totalCount = 1,
                                      int32_t awardBaseValue = -1);
  static void QueueMissionNotification(const std::string& name, int32_t carClassID,
                                       std::optional<std::string> property = std::nullopt,
                                       float value = -1.0f, int32_t totalCount = 1,
                                       int32_t awardBaseValue = -1);
  static void QueueMissionNotification(const std::string& name, int32_t carClassID,
                                       int32_t totalCount) {
    QueueMissionNotification(name, carClassID, std::nullopt, -1.0f, totalCount);
  }
  // Posts (queues) one report per task event on the property of the named tasks, in missions
  // the player has, whose condition the value meets; each carries that event's threshold.
  static void VerifyAndPostMissionNotification(const std::string& name, int32_t carClassID,
                                               const std::string& property, float value,
                                               int32_t totalCount = 1, int32_t awardBaseValue = -1);
  static void VerifyAndQueueMissionNotification(const std::string& name, int32_t carClassID,
                                                const std::string& property, float value,
                                                int32_t totalCount = 1,
                                                int32_t awardBaseValue = -1);
  // Whether the value meets the threshold under the operator text; unknown operators and NaN
  // meet nothing.
  static bool MeetsThreshold(const std::string& op, float value, float threshold);

  // --- Queue replay and upload ----------------------------------------------------------------
  // Nothing (no upload either) while the queue is empty.
  void StartMissionQueue();
  // Always replays and uploads, with the summary among the pending objects.
  void StartMissionQueueWithRaceSummary(const std::shared_ptr<const ISyncRaceSummary>& summary);

  // --- Start-up, unlocking, collecting ---------------------------------------------------------
  void LoadMissions();
  void FindCompletedRequisites();
  // Pays a completed, uncollected mission locally and uploads its row; otherwise nothing.
  void CollectCoreMission(const std::shared_ptr<::Mission>& mission,
                          const std::shared_ptr<UserMission>& row);
  // Collects through the server with the changed objects; no award is applied locally.
  void CollectCoreMission(const std::shared_ptr<::Mission>& mission,
                          const std::shared_ptr<UserMission>& row,
                          const std::vector<UserDataManager::MissionModel>& changedObjects,
                          JUVJSONRequestSuccessBlock onSuccess, JUVJSONRequestFailedBlock onFailure);
  void CompleteAwardedButNotCompletedMissionsWithCoinAwards();
  static void DequeueAwardNotification();
  void DequeueAward();

  // --- Awards ------------------------------------------------------------------------------
  // The amount one award pays for the count and base (before the kind decides what it pays).
  static int64_t AwardAmount(const MissionAward& award, int32_t count, int32_t baseValue);
  // Pays the cash, gem and experience awards to the signed-in player.
  static void ApplyAwards(const MissionAwardList& awards, int32_t count, int32_t baseValue);

  // --- State ---------------------------------------------------------------------------------
  std::vector<std::string> CurrentValidTasks;
  std::deque<AwardEntry> AwardQueue;
  std::vector<MissionEvent> MissionQueue;
  bool IsQueueing = false;
  bool IsQueueingMissions = false;
  bool DoPost = true;

 private:
  // Requisite handlers sit on their own observer, registered first, so a name that both a
  // requisite and a task use reaches both handlers.
  class RequisiteObserver : public NotificationObserver {
   public:
    explicit RequisiteObserver(MissionCommander& owner) : owner_(owner) {}
    void OnNotification(const NSNotification& notification);

   private:
    MissionCommander& owner_;
  };

  static MissionEvent MakeEvent(const std::string& name, int32_t carClassID,
                                std::optional<std::string> property, float value,
                                int32_t totalCount, int32_t awardBaseValue);
  static std::vector<MissionEvent> ThresholdEvents(const std::string& name, int32_t carClassID,
                                                   const std::string& property, float value,
                                                   int32_t totalCount, int32_t awardBaseValue);
  void Post(const MissionEvent& event);
  void Queue(const MissionEvent& event);
  void OnTaskNotification(const NSNotification& notification);
  void OnRequisiteComplete(const std::string& name, const MissionEvent* event);
  void OnTaskComplete(const std::string& name, const MissionEvent* event);
  void FindCompletedTasks();
  void FindCompletedMissions();
  void AwardCoreTask(const std::shared_ptr<MissionTask>& task,
                     const std::shared_ptr<UserMissionTask>& row);
  void AwardCoreMission(const std::shared_ptr<::Mission>& mission,
                        const std::shared_ptr<UserMission>& row);
  void QueueAward();
  void ShowBanner(const AwardEntry& entry);
  void ShowCollectForCoreMission(const std::shared_ptr<::Mission>& mission,
                                 const std::shared_ptr<UserMission>& row);
  void ReplayQueue();

  // The catalogue's task totals and optional task ids, made again when its lists are.
  struct TaskIndex {
    const MissionTaskList* list = nullptr;
    size_t size = 0;
    std::weak_ptr<MissionTask> front;
    std::unordered_map<int32_t, int32_t> totals;
    std::vector<int32_t> optional;
    // The catalogue's tasks of a notification name and car class, as it answered them.
    std::unordered_map<std::string, std::vector<std::shared_ptr<MissionTask>>> named;
  };
  TaskIndex& Tasks();
  const std::vector<std::shared_ptr<MissionTask>>& TasksNamed(const std::string& name,
                                                              int32_t carClassID);
  std::unordered_set<int32_t> ActiveTaskIDs();

  RequisiteObserver requisites_;
  TaskIndex taskIndex_;
  // Bumped for every banner, so that a banner's late callbacks reach only their own entry.
  uint64_t bannerSerial_ = 0;
};
