/*
 * Forwards both look-ups unchanged to the shared manager's city library and holds no state, so an
 * unmatched id or order comes back as the library's null.
 */
#include "staticdata/turf_war_queries.h"

#include "staticdata/static_data_library_manager.h"

std::shared_ptr<TurfWarCity> TurfWarQueries::GetTurfWarCityByTurfWarCityID(int32_t id) {
  return StaticDataLibraryManager::SharedInstance()
      .TurfWarCityLibrary()
      .GetTurfWarCityByTurfWarCityID(id);
}

std::shared_ptr<TurfWarCity> TurfWarQueries::GetTurfWarCityByCampaignOrder(int32_t order) {
  return StaticDataLibraryManager::SharedInstance()
      .TurfWarCityLibrary()
      .GetTurfWarCityByCampaignOrder(order);
}
