// Catalogue records of server-tuned values: game settings, game constants and offline
// notifications.
// Plain values: one member per wire field, read and written by MySerializer through the field
// table each type declares. Not thread-safe; a record belongs to one thread at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "records/record.h"

namespace MiniDataTypes {

// Key: `property_name`, the constant's name, which the constructor leaves absent.
class MiniGameConstant : public records::Record {
 public:
  const std::optional<std::string>& get_property_name() const { return property_name_; }
  void set_property_name(std::optional<std::string> value) { property_name_ = std::move(value); }
  const std::string& get_property_value() const { return property_value_; }
  void set_property_value(std::string value) { property_value_ = std::move(value); }

  static constexpr int kKey = 19;
  static constexpr const char* kTypeName = "MiniGameConstant";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniGameConstant>> Fields();
  friend bool operator==(const MiniGameConstant&, const MiniGameConstant&) = default;

 private:
  std::optional<std::string> property_name_;
  std::string property_value_;
};

// Key: `property_name`, the setting's name. No field is always written: the key is field 3 and is
// written only when it is not the empty string.
class MiniGameSettings : public records::Record {
 public:
  std::int32_t get_property_value() const { return property_value_; }
  void set_property_value(std::int32_t value) { property_value_ = value; }
  bool get_hide_from_client() const { return hide_from_client_; }
  void set_hide_from_client(bool value) { hide_from_client_ = value; }
  const std::string& get_property_name() const { return property_name_; }
  void set_property_name(std::string value) { property_name_ = std::move(value); }

  static constexpr int kKey = 20;
  static constexpr const char* kTypeName = "MiniGameSettings";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniGameSettings>> Fields();
  friend bool operator==(const MiniGameSettings&, const MiniGameSettings&) = default;

 private:
  std::int32_t property_value_ = 0;
  bool hide_from_client_ = false;
  std::string property_name_;
};

// Key: `offline_notification_id`. Wrapped by `OfflineNotification`: the reward (`reward_id`,
// `reward_type`, `quantity`), the timing (`time_since_start_date`, `duration`) and the text
// (`description`) of one offline notification.
class MiniOfflineNotification : public records::Record {
 public:
  std::int32_t get_offline_notification_id() const { return offline_notification_id_; }
  void set_offline_notification_id(std::int32_t value) { offline_notification_id_ = value; }
  std::int32_t get_time_since_start_date() const { return time_since_start_date_; }
  void set_time_since_start_date(std::int32_t value) { time_since_start_date_ = value; }
  std::int32_t get_reward_id() const { return reward_id_; }
  void set_reward_id(std::int32_t value) { reward_id_ = value; }
  std::int32_t get_reward_type() const { return reward_type_; }
  void set_reward_type(std::int32_t value) { reward_type_ = value; }
  std::int32_t get_quantity() const { return quantity_; }
  void set_quantity(std::int32_t value) { quantity_ = value; }
  std::int32_t get_duration() const { return duration_; }
  void set_duration(std::int32_t value) { duration_ = value; }
  const std::string& get_description() const { return description_; }
  void set_description(std::string value) { description_ = std::move(value); }

  static constexpr int kKey = 37;
  static constexpr const char* kTypeName = "MiniOfflineNotification";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniOfflineNotification>> Fields();
  friend bool operator==(const MiniOfflineNotification&, const MiniOfflineNotification&) = default;

 private:
  std::int32_t offline_notification_id_ = 0;
  std::int32_t time_since_start_date_ = 0;
  std::int32_t reward_id_ = 0;
  std::int32_t reward_type_ = 0;
  std::int32_t quantity_ = 0;
  std::int32_t duration_ = 0;
  std::string description_;
};

}  // namespace MiniDataTypes
