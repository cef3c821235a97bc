/*
 * Holds two process-wide lists of shared notification records. Scheduling adds to the first,
 * cancelling removes from it, and delivery moves a record to the second, which is read and cleared
 * separately. No clock is consulted, so fireDate has no effect here.
 */
#include "engine/notification_services.h"

#include <algorithm>

#include "engine/settings.h"

namespace iOS {
namespace {

struct Lists {
  std::vector<std::shared_ptr<LocalNotification>> scheduled;
  std::vector<std::shared_ptr<LocalNotification>> delivered;
};

Lists& TheNotificationLists() {
  static Lists lists;
  return lists;
}

}  // namespace

void NotificationServices::ScheduleLocalNotification(
    const std::shared_ptr<LocalNotification>& notification) {
  if (!notification) return;
  auto& scheduled = TheNotificationLists().scheduled;
  // Compares pointers, not contents: two separate records with equal fields are both kept.
  if (std::find(scheduled.begin(), scheduled.end(), notification) == scheduled.end()) {
    scheduled.push_back(notification);
  }
}

void NotificationServices::CancelLocalNotification(
    const std::shared_ptr<LocalNotification>& notification) {
  auto& scheduled = TheNotificationLists().scheduled;
  scheduled.erase(std::remove(scheduled.begin(), scheduled.end(), notification), scheduled.end());
}

void NotificationServices::CancelAllLocalNotifications() { TheNotificationLists().scheduled.clear(); }

// The returned list is a copy but its records are shared, so a change to one is seen by every
// holder.
std::vector<std::shared_ptr<LocalNotification>> NotificationServices::localNotifications() {
  return TheNotificationLists().delivered;
}

std::size_t NotificationServices::localNotificationCount() { return TheNotificationLists().delivered.size(); }

void NotificationServices::ClearLocalNotifications() { TheNotificationLists().delivered.clear(); }

std::vector<std::shared_ptr<LocalNotification>>
NotificationServices::scheduledLocalNotifications() {
  return TheNotificationLists().scheduled;
}

// Only a record now in the scheduled list can be delivered. A second delivery gives false unless
// the record was scheduled again in between, and null is never in the list.
bool NotificationServices::DeliverLocalNotification(
    const std::shared_ptr<LocalNotification>& notification) {
  auto& scheduled = TheNotificationLists().scheduled;
  const auto it = std::find(scheduled.begin(), scheduled.end(), notification);
  if (it == scheduled.end()) return false;
  scheduled.erase(it);
  TheNotificationLists().delivered.push_back(notification);
  return true;
}

std::string NotificationServices::CurrentTimeZone() {
  return Settings::GetString("device.time_zone", "UTC");
}

}  // namespace iOS
