// The libraries of the store and reward records: in-app purchase packages, invite (viral)
// rewards with the rewards of each invite type, wheel rewards, daily log-in bonuses and offline
// notifications. Each look-up makes a new catalogue object around the record. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "foundation/map.h"
#include "model/model_services.h"
#include "model/reward_packages.h"
#include "model/store_catalogue_records.h"
#include "staticdata/abstract_static_data_library.h"
#include "staticdata/mini_library.h"

using MiniOrderPackageLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniOrderPackage,
                          &MiniDataTypes::MiniOrderPackage::get_order_package_id>;
using MiniViralRewardLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniViralReward,
                          &MiniDataTypes::MiniViralReward::get_viral_reward_id>;
using MiniWheelRewardLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniWheelReward,
                          &MiniDataTypes::MiniWheelReward::get_wheel_reward_id>;
using MiniDailyLoginBonusLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniDailyLoginBonus,
                          &MiniDataTypes::MiniDailyLoginBonus::get_daily_login_bonus_id>;
using MiniOfflineNotificationLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniOfflineNotification,
                          &MiniDataTypes::MiniOfflineNotification::get_offline_notification_id>;

using OrderPackageList = std::vector<std::shared_ptr<OrderPackage>>;
using ViralRewardList = std::vector<std::shared_ptr<ViralReward>>;

// The store's currency sales, as the package lists ask about them.
class CurrencySaleService {
 public:
  virtual ~CurrencySaleService() = default;
  // A currency sale is running for the package (one that has ended is dropped while answering).
  virtual bool HasSaleForCurrencyPackageID(int32_t /*packageId*/) { return false; }
};
using CurrencySales = ServiceSlot<CurrencySaleService>;

class OrderPackageStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniOrderPackageLibrary, OrderPackage> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<OrderPackage> GetOrderPackageByOrderPackageID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
  // For every record in file order, the package of its id (two records with one id give the
  // later package twice); empty before a load.
  OrderPackageList SlowAndDiscouragedGetAllOrderPackages() const;
};

class ViralRewardStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniViralRewardLibrary, ViralReward> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  // Takes the records, then the reward ids of each viral type in file order.
  void TakeMinis(std::vector<Mini>&& minis) override;

  std::shared_ptr<ViralReward> GetViralRewardByViralRewardID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
  // The rewards of the type in file order; empty for a type no record has.
  ViralRewardList GetAllViralRewardsWithViralTypeNumber(int32_t viralType);
  // The rewards of the ids in order; ids without a record are left out.
  ViralRewardList GetArrayOfViralRewardsFromArrayOfViralRewardIDs(
      const std::vector<int32_t>& ids) const;

 private:
  Map<int32_t, int32_t> byViralType_;
};

class WheelRewardStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniWheelRewardLibrary, WheelReward> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<WheelReward> GetWheelRewardByWheelRewardID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
  // -1 for an unknown reward.
  int32_t GetWheelIDByWheelRewardID(int32_t id) const {
    const auto* record = GetMiniObjectFromUniqueID(id);
    return record ? record->get_wheel_id() : -1;
  }
};

class DailyLoginBonusStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniDailyLoginBonusLibrary, DailyLoginBonus> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<DailyLoginBonus> GetDailyLoginBonusByDailyLoginBonusID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
};

class OfflineNotificationStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniOfflineNotificationLibrary, OfflineNotification> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<OfflineNotification> GetOfflineNotificationByOfflineNotificationID(
      int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
};
