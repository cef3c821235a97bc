// Recording doubles of what the garage's jobs report to: the mission queue, the in-game banner,
// the platform and the notification centre; and the garage's job factory with those recorders
// installed in their slots.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/notification_center.h"
#include "garage/install/garage_installer_factory.h"
#include "garage/install/installer_platform.h"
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

// The garage's installer factory and the recorders, installed for the object's lifetime.
struct InstalledGarageJobs {
  GarageInstallerFactory factory;
  SlotInstallation<OwnedInstallerFactory> factorySlot = OwnedInstallers::InstallScoped(factory);
  RecordingMissions missions;
  SlotInstallation<PlayerMissionQueueService> missionSlot =
      PlayerMissionQueue::InstallScoped(missions);
  RecordingBanners banners;
  SlotInstallation<RepairBannerService> bannerSlot = RepairBanner::InstallScoped(banners);
  InstallerPlatformService platform;
  SlotInstallation<InstallerPlatformService> platformSlot =
      InstallerPlatform::InstallScoped(platform);
};

}  // namespace garagetest
