#include "records/settings_records.h"

namespace MiniDataTypes {

using records::WriteRule;

std::span<const records::Field<MiniGameConstant>> MiniGameConstant::Fields() {
  static constexpr records::Field<MiniGameConstant> kFields[] = {
      {1, "property_name", WriteRule::kWhenPresent, &MiniGameConstant::property_name_},
      {2, "property_value", WriteRule::kWhenNotDefault, &MiniGameConstant::property_value_},
  };
  return kFields;
}

std::span<const records::Field<MiniGameSettings>> MiniGameSettings::Fields() {
  static constexpr records::Field<MiniGameSettings> kFields[] = {
      {1, "property_value", WriteRule::kWhenNotDefault, &MiniGameSettings::property_value_},
      {2, "hide_from_client", WriteRule::kWhenNotDefault, &MiniGameSettings::hide_from_client_},
      {3, "property_name", WriteRule::kWhenNotDefault, &MiniGameSettings::property_name_},
  };
  return kFields;
}

std::span<const records::Field<MiniOfflineNotification>> MiniOfflineNotification::Fields() {
  static constexpr records::Field<MiniOfflineNotification> kFields[] = {
      {1, "offline_notification_id", WriteRule::kAlways,
       &MiniOfflineNotification::offline_notification_id_},
      {2, "time_since_start_date", WriteRule::kWhenNotDefault,
       &MiniOfflineNotification::time_since_start_date_},
      {3, "reward_id", WriteRule::kWhenNotDefault, &MiniOfflineNotification::reward_id_},
      {4, "reward_type", WriteRule::kWhenNotDefault, &MiniOfflineNotification::reward_type_},
      {5, "quantity", WriteRule::kWhenNotDefault, &MiniOfflineNotification::quantity_},
      {6, "duration", WriteRule::kWhenNotDefault, &MiniOfflineNotification::duration_},
      {7, "description", WriteRule::kWhenNotDefault, &MiniOfflineNotification::description_},
  };
  return kFields;
}

}  // namespace MiniDataTypes
