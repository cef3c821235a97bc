// The device's local notifications as the headless engine keeps them: a notification record and
// the service that schedules, cancels and lists them. Scheduled notifications wait in the
// scheduled list; a test delivers one (as the device would once its time came), and the
// delivered ones are what the game reads back when it returns to the foreground. Nothing fires on
// its own. Process-wide, main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>


namespace iOS {

struct LocalNotification {
  // Seconds since 1970-01-01 UTC.
  double fireDate = 0.0;
  std::string timeZone;
  bool hasAction = false;
  std::string alertBody;
  std::string soundName;
  int applicationIconBadgeNumber = 0;
  nlohmann::ordered_json userInfo = nlohmann::ordered_json::object();
};

class NotificationServices {
 public:
  // The name of the platform's default sound.
  static constexpr const char* defaultSoundName = "default";

  // Adds the notification to the scheduled list (the same object twice is kept once).
  static void ScheduleLocalNotification(const std::shared_ptr<LocalNotification>& notification);
  // Takes the notification out of the scheduled list; an unknown one changes nothing.
  static void CancelLocalNotification(const std::shared_ptr<LocalNotification>& notification);
  // Empties the scheduled list; delivered notifications stay listed.
  static void CancelAllLocalNotifications();
  // The delivered notifications, oldest first, and their count.
  static std::vector<std::shared_ptr<LocalNotification>> localNotifications();
  static std::size_t localNotificationCount();
  // Forgets the delivered notifications.
  static void ClearLocalNotifications();

  // The notifications waiting to fire, in scheduling order.
  static std::vector<std::shared_ptr<LocalNotification>> scheduledLocalNotifications();
  // Delivers a scheduled notification: it leaves the scheduled list and joins the delivered
  // ones. False when it is not scheduled.
  static bool DeliverLocalNotification(const std::shared_ptr<LocalNotification>& notification);
  // The device's current time zone name (setting device.time_zone, "UTC" by default).
  static std::string CurrentTimeZone();
};

}  // namespace iOS
