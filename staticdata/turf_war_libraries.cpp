/*
 * Scans the record list from the start, since campaign order is not the library's key; without a
 * list the answer is null.
 */
#include "staticdata/turf_war_libraries.h"

std::shared_ptr<TurfWarCity> TurfWarCityStaticDataLibrary::GetTurfWarCityByCampaignOrder(
    int32_t order) const {
  if (const std::vector<Mini>* records = GetVectorOfAllMinis()) {
    for (const Mini& record : *records) {
      if (record.get_campaign_order() == order) return std::make_shared<TurfWarCity>(record);
    }
  }
  return nullptr;
}
