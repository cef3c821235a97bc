// WheelOrTire: what the catalogue wheel and the catalogue tyre have alike, over their records'
// shared fields: brand, localised name and description, upgrade stage (0 is the car's stock
// one), sale dates, asset version and part category. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/utilities.h"

template <class TMini>
class WheelOrTire {
 public:
  WheelOrTire() = default;
  explicit WheelOrTire(const TMini& record) : record_(record) {}

  const TMini& Record() const { return record_; }

  int32_t BrandID() const { return record_.get_brand_id(); }
  // Localised when the record holds a localisation key.
  std::string Name() const { return LocalizationHelper::GetStaticDataLoc(record_.get_name()); }
  std::string Description() const {
    return LocalizationHelper::GetStaticDataLoc(record_.get_description());
  }
  int32_t Stage() const { return record_.get_stage(); }
  bool IsPurchasable() const { return record_.get_is_purchasable(); }
  int32_t SortOrder() const { return record_.get_sort_order(); }
  int32_t AssetVersion() const { return record_.get_asset_version(); }
  int64_t StartDate() const { return record_.get_start_date(); }
  int64_t EndDate() const { return record_.get_end_date(); }
  int64_t NewUntilDate() const { return record_.get_new_until_date(); }
  int64_t PartCategoryID() const { return record_.get_part_category_id(); }

 protected:
  TMini record_;
};
