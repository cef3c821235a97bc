// The catalogue records of the store and reward features, each around one static-data record
// it keeps: invite rewards (ViralReward), in-app purchase packages (OrderPackage), offline
// notifications (OfflineNotification), wheel rewards (WheelReward), and the paid-ad reward that
// has no record behind it. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "records/settings_records.h"
#include "records/store_records.h"

class ViralReward {
 public:
  ViralReward() = default;
  explicit ViralReward(const MiniDataTypes::MiniViralReward& record) : record_(record) {}
  const MiniDataTypes::MiniViralReward& Record() const { return record_; }

  int32_t ViralRewardID() const { return record_.get_viral_reward_id(); }
  int32_t Amount() const { return record_.get_amount(); }
  int32_t RewardType() const { return record_.get_reward_type(); }
  int32_t Odds() const { return record_.get_odds(); }
  int32_t ViralType() const { return record_.get_viral_type(); }

 private:
  MiniDataTypes::MiniViralReward record_;
};

class OrderPackage {
 public:
  OrderPackage() = default;
  // Points and Coins start as the record's and then no longer follow it.
  explicit OrderPackage(const MiniDataTypes::MiniOrderPackage& record)
      : Points(record.get_points()), Coins(record.get_coins()), record_(record) {}
  const MiniDataTypes::MiniOrderPackage& Record() const { return record_; }

  int32_t OrderPackageID() const { return record_.get_order_package_id(); }
  // Localised when the text is a localisation key.
  std::string Description() const;
  // The store's product id.
  const std::string& ITunesID() const { return record_.get_i_tunes_id(); }
  int32_t SortOrder() const { return record_.get_sort_order(); }
  bool Hidden() const { return record_.get_hidden(); }
  bool Active() const { return record_.get_active(); }
  float UsdPrice() const { return record_.get_usd_price(); }
  // The Facebook product id.
  const std::string& FbSku() const { return record_.get_fb_sku(); }

  int32_t Points = 0;
  int32_t Coins = 0;

 private:
  MiniDataTypes::MiniOrderPackage record_;
};

class OfflineNotification {
 public:
  OfflineNotification() = default;
  explicit OfflineNotification(const MiniDataTypes::MiniOfflineNotification& record)
      : record_(record) {}
  const MiniDataTypes::MiniOfflineNotification& Record() const { return record_; }

  int32_t OfflineNotificationID() const { return record_.get_offline_notification_id(); }
  int32_t TimeSinceStartDate() const { return record_.get_time_since_start_date(); }
  int32_t RewardID() const { return record_.get_reward_id(); }
  int32_t RewardType() const { return record_.get_reward_type(); }
  int32_t Quantity() const { return record_.get_quantity(); }
  int64_t Duration() const { return record_.get_duration(); }
  // As stored, not localised.
  const std::string& Description() const { return record_.get_description(); }

 private:
  MiniDataTypes::MiniOfflineNotification record_;
};

class WheelReward {
 public:
  WheelReward() = default;
  explicit WheelReward(const MiniDataTypes::MiniWheelReward& record) : record_(record) {}
  const MiniDataTypes::MiniWheelReward& Record() const { return record_; }

  int32_t WheelRewardID() const { return record_.get_wheel_reward_id(); }
  int32_t WheelID() const { return record_.get_wheel_id(); }
  int32_t CarID() const { return record_.get_car_id(); }
  int32_t Size() const { return record_.get_size(); }

 private:
  MiniDataTypes::MiniWheelReward record_;
};

// No catalogue stands behind it; whatever it is made from is ignored.
class PaidAdReward {
 public:
  PaidAdReward() = default;
  template <class T>
  explicit PaidAdReward(const T& /*ignored*/) {}
};
