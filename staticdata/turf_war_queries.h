// The turf-war city queries of the static data facade, which StaticDataManager inherits. They
// fetch the city library of StaticDataLibraryManager::SharedInstance() on every call.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

class TurfWarCity;

class TurfWarQueries {
 public:
  // A new city, or null for an unknown id.
  std::shared_ptr<TurfWarCity> GetTurfWarCityByTurfWarCityID(int32_t id);
  // A new city of the first record with this campaign order, or null.
  std::shared_ptr<TurfWarCity> GetTurfWarCityByCampaignOrder(int32_t order);
};
