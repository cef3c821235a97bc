// The turf-war libraries of the static catalogue: cities (by id and by campaign order), city
// groups, city groupings, events, legs and prize cars. Each look-up builds a new object from the
// record. The events, legs and cities used in play come from the log-in reply; of these
// libraries only the cities are asked by the rest of the game. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "model/turf_war.h"
#include "records/leaderboard_records.h"
#include "staticdata/abstract_static_data_library.h"
#include "staticdata/mini_library.h"

#define VELOCARE_TURF_WAR_MINI_LIBRARY(Name, Key) \
  using Mini##Name##Library =                     \
      FieldKeyedMiniLibrary<MiniDataTypes::Mini##Name, &MiniDataTypes::Mini##Name::get_##Key>;
VELOCARE_TURF_WAR_MINI_LIBRARY(TurfWarCity, turf_war_city_id)
VELOCARE_TURF_WAR_MINI_LIBRARY(TurfWarCityGroup, turf_war_city_group_id)
VELOCARE_TURF_WAR_MINI_LIBRARY(TurfWarCityGrouping, turf_war_city_grouping_id)
VELOCARE_TURF_WAR_MINI_LIBRARY(TurfWarEvent, turf_war_event_id)
VELOCARE_TURF_WAR_MINI_LIBRARY(TurfWarEventLeg, turf_war_event_leg_id)
VELOCARE_TURF_WAR_MINI_LIBRARY(TurfWarEventRewardCar, reward_item_id)
#undef VELOCARE_TURF_WAR_MINI_LIBRARY

class TurfWarCityStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniTurfWarCityLibrary, TurfWarCity> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<TurfWarCity> GetTurfWarCityByTurfWarCityID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
  // The first city in stored order with this campaign order; null when none has it.
  std::shared_ptr<TurfWarCity> GetTurfWarCityByCampaignOrder(int32_t order) const;
};

class TurfWarCityGroupStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniTurfWarCityGroupLibrary, TurfWarCityGroup> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<TurfWarCityGroup> GetTurfWarCityGroupByTurfWarCityGroupID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
};

class TurfWarCityGroupingStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniTurfWarCityGroupingLibrary, TurfWarCityGrouping> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<TurfWarCityGrouping> GetTurfWarCityGroupingByTurfWarCityGroupingID(
      int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
};

class TurfWarEventStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniTurfWarEventLibrary, TurfWarEvent> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  // With empty leg and city lists.
  std::shared_ptr<TurfWarEvent> GetTurfWarEventByTurfWarEventID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
};

class TurfWarEventLegStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniTurfWarEventLegLibrary, TurfWarEventLeg> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  // Without car rules.
  std::shared_ptr<TurfWarEventLeg> GetTurfWarEventLegByTurfWarEventLegID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
};

class TurfWarEventRewardCarStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniTurfWarEventRewardCarLibrary, TurfWarEventRewardCar> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  std::shared_ptr<TurfWarEventRewardCar> GetTurfWarEventRewardCarByTurfWarEventRewardCarID(
      int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
};
