/*
 * Schedules a message for a player who stays away, a given number of days ahead of the game clock.
 * The type selects both the translated text and a part of the notification's identifier. A date
 * that falls before the next UTC midnight of the device clock is dropped without a notification.
 */
#include "player/retention_message_manager.h"

#include <chrono>
#include <cmath>

#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "player/notification_scheduler.h"
#include "player/notification_texts.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

}  // namespace

std::string RetentionMessageManager::TypeName(RetentionMessageType type) {
  switch (type) {
    case RetentionMessageType::StarterPack: return "StarterPack";
    case RetentionMessageType::ThreeDays: return "ThreeDays";
    case RetentionMessageType::Unworded: return "Unworded";
    case RetentionMessageType::OneWeek: return "OneWeek";
    case RetentionMessageType::TwoWeeks: return "TwoWeeks";
    case RetentionMessageType::OneMonth: return "OneMonth";
  }
  // Reached by a number outside the enum: 42 gives "Type42", so such identifiers still differ by
  // type.
  return "Type" + std::to_string(static_cast<int32_t>(type));
}

std::string RetentionMessageManager::TextKey(RetentionMessageType type) {
  switch (type) {
    case RetentionMessageType::StarterPack: return "RETENTION_MESSAGE_STARTER_PACK";
    case RetentionMessageType::ThreeDays: return "RETENTION_MESSAGE_THREE_DAYS";
    case RetentionMessageType::OneWeek: return "RETENTION_MESSAGE_ONE_WEEK";
    case RetentionMessageType::TwoWeeks: return "RETENTION_MESSAGE_TWO_WEEKS";
    case RetentionMessageType::OneMonth: return "RETENTION_MESSAGE_ONE_MONTH";
    case RetentionMessageType::Unworded: break;
  }
  return "";
}

// A type without a key gives an empty text with no lookup and no warning.
std::string RetentionMessageManager::RetentionMessageByType(RetentionMessageType type) {
  const std::string key = TextKey(type);
  if (key.empty()) return "";
  const std::string text = Localization::Get(key);
  // A missing translation reads as its key.
  if (!text.empty() && text.find(key) != std::string::npos) {
    JUVLog::Warning("RetentionMessageManager: no translation of " + key +
                    "; the fallback message is used");
    return std::string(NotificationTexts::RetentionFallbackMessage);
  }
  return text;
}

void RetentionMessageManager::ScheduleRetentionMessageForDay(int32_t day,
                                                             RetentionMessageType type) {
  using std::chrono::seconds;
  const int64_t deviceNow = static_cast<int64_t>(std::floor(GameTimer::DeviceUtcNow()));
  // The double remainder keeps the result in 0 to 86399 even before 1970: -1 gives 86399, so the
  // day starts at -86400. For 90000 the remainder is 3600 and the start is 86400.
  const int64_t startOfToday = deviceNow - (((deviceNow % kSecondsPerDay) + kSecondsPerDay) %
                                            kSecondsPerDay);
  const GameTimer::DateTime tomorrow = GameTimer::Epoch() + seconds(startOfToday + kSecondsPerDay);
  // Counted from the game clock, while tomorrow comes from the device clock.
  const GameTimer::DateTime fireDate =
      GameTimer::Epoch() +
      std::chrono::duration_cast<GameTimer::DateTime::duration>(std::chrono::duration<double>(
          GameTimer::SharedInstance().GetTime() + static_cast<double>(day) * kSecondsPerDay));
  // When both clocks agree, day 0 is dropped and day 1 passes, since 24 hours from now is never
  // before the next midnight.
  if (fireDate < tomorrow) return;
  // Day and type together tell the messages apart, for example the prefix followed by
  // "3ThreeDays".
  const std::string identifier = std::string(NotificationTexts::RetentionIdentifierPrefix) +
                                 std::to_string(day) + TypeName(type);
  NotificationScheduler::SharedInstance().ScheduleOfflineNotification(
      identifier, RetentionMessageByType(type), fireDate);
}
