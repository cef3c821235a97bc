// CarWrap: the catalogue model of a car's wrap (a printed body graphic). Wraps a copy of its
// `MiniCarWrap` record. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "records/car_records.h"

class CarWrap {
 public:
  CarWrap() = default;
  explicit CarWrap(const MiniDataTypes::MiniCarWrap& record) : record_(record) {}

  const MiniDataTypes::MiniCarWrap& Record() const { return record_; }

  int32_t CarWrapID() const { return record_.get_car_wrap_id(); }
  int32_t CarID() const { return record_.get_car_id(); }
  int32_t SortOrder() const { return record_.get_sort_order(); }
  int32_t CoinPrice() const { return record_.get_coin_price(); }
  int32_t PointPrice() const { return record_.get_point_price(); }
  bool IsPurchasable() const { return record_.get_is_purchasable(); }
  int32_t WindshieldGfx() const { return record_.get_windshield_gfx(); }
  int32_t AssetVersion() const { return record_.get_asset_version(); }
  // The wrap's file under the general asset base URL, at its asset version.
  std::string FilePath() const;

 private:
  MiniDataTypes::MiniCarWrap record_;
};
