// The mission slots of the player store and of the race engine, answered by the shared commander.
#include "campaign/missions/mission_services.h"

#include <memory>
#include <string>

#include "campaign/missions/mission_commander.h"
#include "net/vc_web_sync_action_requests.h"
#include "player/player_car_neighbours.h"
#include "player/player_store_neighbours.h"
#include "race/post_race_services.h"

namespace {

class StoreMissionReports final : public PlayerMissionEngineService {
 public:
  void VerifyAndPostMissionNotification(const std::string& eventName, int32_t carClassID,
                                        const std::string& propertyName, float value) override {
    MissionCommander::VerifyAndPostMissionNotification(eventName, carClassID, propertyName, value);
  }
};

class StoreMissionQueue final : public PlayerMissionQueueService {
 public:
  void QueueMissionNotification(const std::string& eventName, int32_t carClassID,
                                const std::string& propertyName, float value, int32_t totalCount,
                                int32_t awardBaseValue) override {
    MissionCommander::QueueMissionNotification(eventName, carClassID, propertyName, value,
                                               totalCount, awardBaseValue);
  }
  void StartMissionQueue() override { MissionCommander::SharedInstance().StartMissionQueue(); }
};

// The race summary as the upload sends it, taken when the race hands it over: the car model it
// points at lives only as long as that call.
class SentRaceSummary final : public ISyncRaceSummary {
 public:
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
    MissionCommander::QueueMissionNotification(name, carClassID, count.value_or(1));
  }
  void VerifyAndQueueMissionNotification(const std::string& name, int32_t carClassID,
                                         const std::string& propertyName, float value) override {
    MissionCommander::VerifyAndQueueMissionNotification(name, carClassID, propertyName, value);
  }
  void StartMissionQueueWithRaceSummary(const RaceSummary& summary) override {
    MissionCommander::SharedInstance().StartMissionQueueWithRaceSummary(
        std::make_shared<SentRaceSummary>(summary));
  }
  void StartMissionQueue() override { MissionCommander::SharedInstance().StartMissionQueue(); }
  void QueueMissionNotificationWithProperty(const std::string& name, int32_t carClassID,
                                            const std::string& propertyName,
                                            float value) override {
    MissionCommander::QueueMissionNotification(name, carClassID, propertyName, value);
  }
  void CollectCoreMission(const std::shared_ptr<Mission>& mission,
                          const std::shared_ptr<UserMission>& row) override {
    MissionCommander::SharedInstance().CollectCoreMission(mission, row);
  }
  // The commander brings every row's requisites up to date at once.
  void FindCompletedRequisites(const std::shared_ptr<UserMission>& /*row*/) override {
    MissionCommander::SharedInstance().FindCompletedRequisites();
  }
};

}  // namespace

void InstallMissionServices() {
  static StoreMissionReports reports;
  static StoreMissionQueue queue;
  static RaceMissionReports race;
  PlayerMissionEngine::Install(&reports);
  PlayerMissionQueue::Install(&queue);
  ServiceSlot<PostRaceMissions>::Install(&race);
}
