// RetentionMessageManager: words and dates the reminders that invite the player back after some
// days away. Every pause schedules them again under the same identifiers, so each fires the given
// number of days after the player last left the game. Main thread only.
#pragma once

#include <cstdint>
#include <string>

// What a retention reminder is about. Starter pack (1), three days away (2), one week (4), two
// weeks (5) and a month (6) have a text each; 3 is kept without one.
enum class RetentionMessageType : int32_t {
  StarterPack = 1,
  ThreeDays = 2,
  Unworded = 3,
  OneWeek = 4,
  TwoWeeks = 5,
  OneMonth = 6,
};

class RetentionMessageManager {
 public:
  // Schedules the reminder for `day` days after the server's now; nothing for a date before the
  // start of tomorrow (UTC), that is for day 0 or less.
  static void ScheduleRetentionMessageForDay(int32_t day, RetentionMessageType type);
  // The localised text of the type; empty for a type without text; the fallback (with a warning)
  // when the translation is missing.
  static std::string RetentionMessageByType(RetentionMessageType type);
  // The stable name of the type used in identifiers.
  static std::string TypeName(RetentionMessageType type);
  // The localisation key of the type's text; empty when it has none.
  static std::string TextKey(RetentionMessageType type);
};
