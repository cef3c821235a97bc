// Doubles of the player's neighbour services for the model tests: a player store that records
// change reports, and an observer that records the names of posted notifications. Each installs
// itself while it lives.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/notification_center.h"
#include "model/player_services.h"

namespace playerdoubles {

struct Report {
  std::string key;
  nlohmann::ordered_json oldValue;
  nlohmann::ordered_json newValue;
  bool operator==(const Report&) const = default;
};

class RecordingStore final : public PlayerStoreService {
 public:
  RecordingStore() { ServiceSlot<PlayerStoreService>::Install(this); }
  ~RecordingStore() override { ServiceSlot<PlayerStoreService>::Install(nullptr); }

  void NotifyObservers(std::string_view key, const nlohmann::ordered_json& oldValue,
                       const nlohmann::ordered_json& newValue) override {
    reports.push_back({std::string(key), oldValue, newValue});
  }
  void RemoveFriend(const std::shared_ptr<Friend>& friendEntry) override {
    removedThroughServer.push_back(friendEntry);
    if (onRemoveFriend) onRemoveFriend(friendEntry);
  }

  std::vector<Report> reports;
  std::vector<std::shared_ptr<Friend>> removedThroughServer;
  std::function<void(const std::shared_ptr<Friend>&)> onRemoveFriend;
};

class NotificationRecorder final : public NotificationObserver {
 public:
  explicit NotificationRecorder(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      NSNotificationCenter::DefaultCenter().AddObserver<&NotificationRecorder::Heard>(this, name);
    }
  }
  void Heard(const NSNotification& notification) { heard.push_back(notification.Name); }

  std::vector<std::string> heard;
};

}  // namespace playerdoubles
