// The player store's mission slots, answered by the shared commander.
#include "campaign/missions/mission_services.h"

#include <string>

#include "campaign/missions/mission_commander.h"
#include "player/player_car_neighbours.h"
#include "player/player_store_neighbours.h"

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

}  // namespace

void InstallMissionServices() {
  static StoreMissionReports reports;
  static StoreMissionQueue queue;
  PlayerMissionEngine::Install(&reports);
  PlayerMissionQueue::Install(&queue);
}
