// Recording doubles of what the garage's jobs report to: the mission queue, the in-game banner
// and the notification centre.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/notification_center.h"
#include "player/player_car_neighbours.h"
#include "player/player_store_prompts.h"

namespace garagetest {

struct RecordingMissions : PlayerMissionQueueService {
  std::vector<std::string> events;
  void QueueMissionNotification(const std::string& name, int32_t carClass,
                                const std::string& property, float value, int32_t count,
                                int32_t awardBaseValue) override {
    events.push_back(name + " " + std::to_string(carClass) + " " + property + " " +
                     std::to_string(static_cast<int>(value)) + " " + std::to_string(count) + " " +
                     std::to_string(awardBaseValue));
  }
  void StartMissionQueue() override { events.push_back("Start"); }
};

struct RecordingBanners : RepairBannerService {
  // "identifier category" per banner.
  std::vector<std::string> shown;
  void ShowWithTitle(const std::string&, const std::string&, const std::string& identifier,
                     const std::string& category) override {
    shown.push_back(identifier + " " + category);
  }
};

class HeardNotifications final : public NotificationObserver {
 public:
  explicit HeardNotifications(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      NSNotificationCenter::DefaultCenter().AddObserver<&HeardNotifications::Heard>(this, name);
    }
  }
  void Heard(const NSNotification& notification) { heard.push_back(notification); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& n : heard) names.push_back(n.Name);
    return names;
  }

  std::vector<NSNotification> heard;
};

}  // namespace garagetest
