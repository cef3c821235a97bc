/*
 * Keeps one record per identifier and ties it to the platform notification built from it.
 * Scheduling cancels an earlier notification, stores the new record and builds the native object
 * from the stored copy, so that a later cancel finds its handle. On return to the foreground,
 * received notifications are matched to records by the identifier in their user info and passed to
 * the receiver before everything is cancelled.
 */
#include "player/notification_scheduler.h"

#include <chrono>

#include "foundation/dictionary_extension.h"
#include "player/notification_texts.h"
#include "platform/etcetera_binding.h"

namespace {

// Fractions are kept: a date 1500 ms after the clock's epoch gives 1.5.
double EpochSeconds(GameTimer::DateTime date) {
  return std::chrono::duration<double>(date.time_since_epoch()).count();
}

}  // namespace

NotificationScheduler& NotificationScheduler::SharedInstance() {
  static NotificationScheduler scheduler;
  return scheduler;
}

void NotificationScheduler::ScheduleOfflineNotification(const std::string& identifier,
                                                        const std::string& text,
                                                        GameTimer::DateTime fireDate) {
  // Must come before the record is replaced, since the old record holds the native handle that
  // cancelling needs.
  UnscheduleOfflineNotificationWithIdentifier(identifier);
  Record record;
  record.fireDate = fireDate;
  record.timeZone = iOS::NotificationServices::CurrentTimeZone();
  record.text = text;
  record.userInfo = nlohmann::ordered_json::object();
  record.userInfo[std::string(NotificationTexts::IdentifierKey)] = identifier;
  // A reference into the map, not the local record, so the native handle set next is kept.
  Record& stored = records_.insert_or_assign(identifier, std::move(record)).first->second;
  ScheduleNativeNotification(stored);
}

void NotificationScheduler::ScheduleNativeNotification(Record& record) {
  auto native = std::make_shared<iOS::LocalNotification>();
  native->fireDate = EpochSeconds(record.fireDate);
  native->timeZone = iOS::NotificationServices::CurrentTimeZone();
  native->hasAction = true;
  native->alertBody = record.text;
  native->soundName = iOS::NotificationServices::defaultSoundName;
  native->applicationIconBadgeNumber = 1;
  native->userInfo = record.userInfo;
  record.native = native;
  iOS::NotificationServices::ScheduleLocalNotification(native);
}

void NotificationScheduler::UnscheduleOfflineNotificationWithIdentifier(
    const std::string& identifier) {
  const auto it = records_.find(identifier);
  if (it == records_.end()) return;
  iOS::NotificationServices::CancelLocalNotification(it->second.native);
  records_.erase(it);
}

const NotificationScheduler::Record* NotificationScheduler::getLocalNotificationFromNativeNotification(
    const std::string& identifier) const {
  // Compares the identifier inside the user info rather than the map key; a record without one is
  // passed over.
  for (const auto& [key, record] : records_) {
    const std::optional<std::string> stored =
        DictionaryExtension::GetString(record.userInfo, NotificationTexts::IdentifierKey);
    if (stored && *stored == identifier) return &record;
  }
  return nullptr;
}

void NotificationScheduler::CheckNotifications() {
  const auto received = iOS::NotificationServices::localNotifications();
  const std::size_t count = iOS::NotificationServices::localNotificationCount();
  // Bounded by both numbers: a count of 3 with 2 list entries reads 2.
  for (std::size_t i = 0; i < count && i < received.size(); ++i) {
    if (!received[i]) continue;
    const std::optional<std::string> identifier =
        DictionaryExtension::GetString(received[i]->userInfo, NotificationTexts::IdentifierKey);
    if (!identifier) continue;
    // Notifications left from an earlier run find no record, as the map starts empty, and are not
    // forwarded.
    if (const Record* record = getLocalNotificationFromNativeNotification(*identifier)) {
      LocalNotificationReceiver::Get().ApplicationDidReceiveLocalNotification(
          LocalNotification{*identifier, record->userInfo});
    }
  }
  EtceteraBinding::setBadgeCount(0);
  // Pending notifications go too, so one that should still fire must be scheduled again.
  iOS::NotificationServices::CancelAllLocalNotifications();
}
