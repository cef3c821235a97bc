// NotificationScheduler: the one place that schedules and cancels the game's local
// notifications, by a text identifier, and that hands the delivered ones back to the app when it
// returns to the foreground. One identifier is never scheduled twice: scheduling it again moves
// it. Created on first use. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/notification_services.h"
#include "foundation/game_timer.h"
#include "foundation/local_notification.h"
#include "model/model_services.h"

// Where a delivered notification goes: the app delegate's handler, installed at start-up.
class LocalNotificationReceiverService {
 public:
  virtual ~LocalNotificationReceiverService() = default;
  virtual void ApplicationDidReceiveLocalNotification(const LocalNotification& /*notice*/) {}
};
using LocalNotificationReceiver = ServiceSlot<LocalNotificationReceiverService>;

class NotificationScheduler {
 public:
  // The game's record of one scheduled notification.
  struct Record {
    GameTimer::DateTime fireDate;
    std::string timeZone;
    std::string text;
    // {identifier key: identifier}.
    nlohmann::ordered_json userInfo;
    std::shared_ptr<iOS::LocalNotification> native;
  };

  static NotificationScheduler& SharedInstance();

  // Schedules the text for the date under the identifier, replacing an earlier one of it.
  void ScheduleOfflineNotification(const std::string& identifier, const std::string& text,
                                   GameTimer::DateTime fireDate);
  // Builds and schedules the platform notification of the record and keeps it in the record.
  void ScheduleNativeNotification(Record& record);
  // Cancels and forgets the identifier's notification; an unknown one changes nothing.
  void UnscheduleOfflineNotificationWithIdentifier(const std::string& identifier);
  // The record whose user-info identifier is the text, or null.
  const Record* getLocalNotificationFromNativeNotification(const std::string& identifier) const;
  // On return to the foreground: forwards the delivered notifications this run scheduled, clears
  // the badge and cancels every scheduled notification (the records stay).
  void CheckNotifications();

  const std::map<std::string, Record>& Records() const { return records_; }

 private:
  std::map<std::string, Record> records_;
};
