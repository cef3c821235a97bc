// The mission slots of the player store and of the race engine, answered by the shared commander.
#include "campaign/missions/mission_services.h"

#include <memory>
#include <string>

#include "campaign/missions/mission_commander.h"
#include "campaign/missions/mission_texts.h"
#include "dealership/showroom/showroom_mission_service.h"
#include "model/user_car.h"
#include "model/user_mission.h"
#include "net/vc_web_sync_action_requests.h"
#include "player/player_car_neighbours.h"
#include "player/player_store_neighbours.h"
#include "race/post_race_services.h"

namespace {

// Stateless adapter: each call becomes a threshold check on the shared commander. One report goes
// out per matching task event whose condition the value meets, so a single call may post several
// reports or none. The total count stays at its default of 1 and the award base at -1, meaning
// none.
class StoreMissionReports final : public PlayerMissionEngineService {
 public:
  void VerifyAndPostMissionNotification(const std::string& eventName, int32_t carClassID,
                                        const std::string& propertyName, float value) override {
    MissionCommander::VerifyAndPostMissionNotification(eventName, carClassID, propertyName, value);
  }
};

// Queued reports wait in the commander until StartMissionQueue replays them, so a caller that
// queues must also start the queue.
class StoreMissionQueue final : public PlayerMissionQueueService {
 public:
  void QueueMissionNotification(const std::string& eventName, int32_t carClassID,
                                const std::string& propertyName, float value, int32_t totalCount,
                                int32_t awardBaseValue) override {
    // The string always becomes a present optional, so even an empty name counts as a property
    // here, unlike std::nullopt. No threshold is checked at this point.
    MissionCommander::QueueMissionNotification(eventName, carClassID, propertyName, value,
                                               totalCount, awardBaseValue);
  }
  void StartMissionQueue() override { MissionCommander::SharedInstance().StartMissionQueue(); }
};

// The race summary as the upload sends it, taken when the race hands it over: the car model it
// points at lives only as long as that call.
class SentRaceSummary final : public ISyncRaceSummary {
 public:
  // Both values are taken in the constructor and no reference to the summary is kept, so later
  // reads never reach back into the race's objects.
  explicit SentRaceSummary(const RaceSummary& summary)
      : foul_(summary.Foul), dictionary_(summary.DictionaryRepresentation()) {}
  bool Foul() const override { return foul_; }
  nlohmann::ordered_json DictionaryRepresentation() const override { return dictionary_; }

 private:
  bool foul_;
  nlohmann::ordered_json dictionary_;
};

class RaceMissionReports final : public PostRaceMissions {
 public:
  void QueueMissionNotification(const std::string& name, int32_t carClassID,
                                std::optional<int32_t> count) override {
    // Three arguments select the overload whose last parameter is the total count, not the value.
    // A count of 3 gives TotalCount 3 with Value left at -1; an absent count gives 1.
    MissionCommander::QueueMissionNotification(name, carClassID, count.value_or(1));
  }
  void VerifyAndQueueMissionNotification(const std::string& name, int32_t carClassID,
                                         const std::string& propertyName, float value) override {
    MissionCommander::VerifyAndQueueMissionNotification(name, carClassID, propertyName, value);
  }
  void StartMissionQueueWithRaceSummary(const RaceSummary& summary) override {
    // Unlike the plain start below, this replays and uploads even when no report is queued, so the
    // summary still goes out.
    MissionCommander::SharedInstance().StartMissionQueueWithRaceSummary(
        std::make_shared<SentRaceSummary>(summary));
  }
  void StartMissionQueue() override { MissionCommander::SharedInstance().StartMissionQueue(); }
  void QueueMissionNotificationWithProperty(const std::string& name, int32_t carClassID,
                                            const std::string& propertyName,
                                            float value) override {
    // Queues exactly one report carrying the measured value itself, whereas the verifying variant
    // queues one per met task event, carrying that event's threshold.
    MissionCommander::QueueMissionNotification(name, carClassID, propertyName, value);
  }
  void CollectCoreMission(const std::shared_ptr<Mission>& mission,
                          const std::shared_ptr<UserMission>& row) override {
    // The two-argument form pays the award locally and uploads the row; the showroom's form leaves
    // paying to the server.
    MissionCommander::SharedInstance().CollectCoreMission(mission, row);
  }
  // The commander brings every row's requisites up to date at once.
  void FindCompletedRequisites(const std::shared_ptr<UserMission>& /*row*/) override {
    MissionCommander::SharedInstance().FindCompletedRequisites();
  }
};

// The showroom's claims: the collect goes to the server with the prize car; a collect the
// commander would skip (not awarded, collected already) or the server refuses fails, and a
// refused one leaves the record uncollected again, so the player can try once more.
class ShowroomClaimMissions final : public ShowroomMissionService {
 public:
  void CollectCoreMission(const std::shared_ptr<Mission>& mission, const std::shared_ptr<UserMission>& row,
                          const std::shared_ptr<UserCar>& car, std::function<void()> success,
                          std::function<void()> failure) override {
    // Checked here because the caller waits for one of its callbacks: a skipped collect would
    // otherwise end without an answer.
    if (!mission || !row || !row->WasAwarded || row->WasCollected) {
      JUVLog::Error("MissionCommander: the claimed mission's award cannot be collected");
      if (failure) failure();
      return;
    }
    std::vector<UserDataManager::MissionModel> changed;
    // Without a car the list stays empty, so no null object joins the upload.
    if (car) changed.push_back(car);
    MissionCommander::SharedInstance().CollectCoreMission(
        mission, row, changed,
        [success = std::move(success)](const nlohmann::ordered_json&) {
          if (success) success();
        },
        [row, failure = std::move(failure)](const Error&) {
          // The shared pointer keeps the row alive until the server answers. The flag is cleared
          // before the callback, so the caller's failure handler already sees a collectable
          // mission.
          row->WasCollected = false;
          if (failure) failure();
        });
  }
  void PostMissionNotification(const std::string& name, float value) override {
    // Sent with car class 0 and no property, so it cannot match a task event's property.
    MissionCommander::PostMissionNotification(name, 0, std::nullopt, value);
  }
  void ReportMissionCompleted(int32_t missionId) override {
    // The id travels as the float value compared with task thresholds; a float holds whole numbers
    // exactly up to 16,777,216.
    MissionCommander::VerifyAndPostMissionNotification(std::string(MissionTexts::MissionCompletedNotification), 0,
                                                       std::string(MissionTexts::MissionIDProperty),
                                                       static_cast<float>(missionId));
  }
};

}  // namespace

// The slots receive plain addresses, so the adapters are function statics that outlive this call.
// Calling again installs the same four objects. The commander itself is not created here, only
// when an adapter first needs it.
void InstallMissionServices() {
  static StoreMissionReports reports;
  static StoreMissionQueue queue;
  static RaceMissionReports race;
  static ShowroomClaimMissions claims;
  PlayerMissionEngine::Install(&reports);
  PlayerMissionQueue::Install(&queue);
  ServiceSlot<PostRaceMissions>::Install(&race);
  ShowroomMissions::Install(&claims);
}
