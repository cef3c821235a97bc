// Catalogue records of server-tuned values: game settings, game constants and offline
// notifications.
// Plain values. Each type's wire fields are declared once, in the list above its class, from
// which VELOCARE_RECORD (records/record.h) makes the members, accessors and the field table that
// MySerializer reads and writes them through. Not thread-safe; a record belongs to one thread at
// a time.
#pragma once

#include "records/record.h"

namespace MiniDataTypes {

// Key: `property_name`, the constant's name, which the constructor leaves absent.
// clang-format off
#define VELOCARE_MINI_GAME_CONSTANT_FIELDS(X) \
  X(1, property_name, optional_string, kWhenPresent) \
  X(2, property_value, string, kWhenNotDefault)
// clang-format on
class MiniGameConstant : public records::Record {
  VELOCARE_RECORD(MiniGameConstant, 19, VELOCARE_MINI_GAME_CONSTANT_FIELDS);
};

// Key: `property_name`, the setting's name. No field is always written: the key is field 3 and is
// written only when it is not the empty string.
// clang-format off
#define VELOCARE_MINI_GAME_SETTINGS_FIELDS(X) \
  X(1, property_value, int32, kWhenNotDefault) \
  X(2, hide_from_client, bool, kWhenNotDefault) \
  X(3, property_name, string, kWhenNotDefault)
// clang-format on
class MiniGameSettings : public records::Record {
  VELOCARE_RECORD(MiniGameSettings, 20, VELOCARE_MINI_GAME_SETTINGS_FIELDS);
};

// Key: `offline_notification_id`. Wrapped by `OfflineNotification`: the reward (`reward_id`,
// `reward_type`, `quantity`), the timing (`time_since_start_date`, `duration`) and the text
// (`description`) of one offline notification.
// clang-format off
#define VELOCARE_MINI_OFFLINE_NOTIFICATION_FIELDS(X) \
  X(1, offline_notification_id, int32, kAlways) \
  X(2, time_since_start_date, int32, kWhenNotDefault) \
  X(3, reward_id, int32, kWhenNotDefault) \
  X(4, reward_type, int32, kWhenNotDefault) \
  X(5, quantity, int32, kWhenNotDefault) \
  X(6, duration, int32, kWhenNotDefault) \
  X(7, description, string, kWhenNotDefault)
// clang-format on
class MiniOfflineNotification : public records::Record {
  VELOCARE_RECORD(MiniOfflineNotification, 37, VELOCARE_MINI_OFFLINE_NOTIFICATION_FIELDS);
};

}  // namespace MiniDataTypes
