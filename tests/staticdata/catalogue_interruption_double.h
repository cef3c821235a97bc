// A user interface that records what the catalogue asks of it when an id is unknown, and a
// listener that counts the reload requests the restart alert's button sends.
#pragma once

#include <string>
#include <vector>

#include "foundation/notification_center.h"
#include "staticdata/catalogue_interruption.h"

namespace cataloguetest {

class RecordingInterruption : public CatalogueInterruption {
 public:
  RecordingInterruption() { Install(this); }
  ~RecordingInterruption() override { Install(nullptr); }

  bool IsPlayerBusyInARaceChallenge() override { return busy; }
  void PopToPreviousMenu() override { ++pops; }
  void ShowAlert(const std::string& title, const std::string& message, const std::string& button,
                 ButtonAction onButton) override {
    alerts.push_back({title, message, button});
    buttons.push_back(std::move(onButton));
  }

  struct Alert {
    std::string title, message, button;
  };
  bool busy = false;
  int pops = 0;
  std::vector<Alert> alerts;
  std::vector<ButtonAction> buttons;
};

class ReloadListener : public NotificationObserver {
 public:
  ReloadListener() {
    NSNotificationCenter::DefaultCenter().AddObserver<&ReloadListener::Reload>(
        this, CatalogueInterruptionTexts::ReloadNotification);
  }
  void Reload(const NSNotification& notification) { reasons.push_back(notification.UserInfo); }
  std::vector<nlohmann::ordered_json> reasons;
};

}  // namespace cataloguetest
