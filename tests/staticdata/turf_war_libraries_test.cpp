/*
 * Fills the turf war libraries with a few records and checks the objects that come back from
 * look-ups by id, by campaign order and by object id. Cities are asked for through the facade, the
 * other kinds through their own libraries. The checks cover what happens between record and
 * object: a value loses its fraction, a perk key becomes its localized text, and some record
 * fields do not reach the object at all. The libraries are shared by the whole process, so a test
 * reads only ids it has loaded itself or ids that are expected to be absent.
 */
#include "staticdata/turf_war_libraries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "tests/staticdata/library_loading.h"

namespace {

using MiniDataTypes::MiniTurfWarCity;

StaticDataLibraryManager& Manager() {
  return StaticDataLibraryManager::SharedInstance();
}
StaticDataManager& Facade() {
  return StaticDataManager::SharedInstance();
}

using storefixture::Load;

// Every city gets the same perk key, so a test that reads the perk description has to register a
// text for that key first.
MiniTurfWarCity City(int32_t id, int32_t order, std::string name, float value = 0) {
  MiniTurfWarCity row;
  row.set_turf_war_city_id(id);
  row.set_campaign_order(order);
  row.set_name(std::move(name));
  row.set_value(value);
  row.set_perk_description("SD_PERK_XP");
  return row;
}

TEST(TurfWarCities, ByIdAndByCampaignOrderThroughTheFacade) {
  Localization::Set("SD_PERK_XP", "Extra experience");
  Load(Manager().TurfWarCityLibrary(),
       std::vector<MiniTurfWarCity>{City(10, 2, "Harbor", 12.9f), City(11, 1, "Canyon"),
                                    City(12, 2, "Airfield")});
  const auto city = Facade().GetTurfWarCityByTurfWarCityID(10);
  ASSERT_TRUE(city);
  EXPECT_EQ(city->Name, "Harbor");
  // The fraction is cut off, not rounded: 12.9 gives 12, not 13.
  EXPECT_EQ(city->Value, 12);
  EXPECT_EQ(city->PerkDescription, "Extra experience");
  EXPECT_EQ(Facade().GetTurfWarCityByTurfWarCityID(13), nullptr);
  // Two cities share order 2: the one stored first.
  EXPECT_EQ(Facade().GetTurfWarCityByCampaignOrder(2)->TurfWarCityID, 10);
  // City 11 is stored second but has order 1, so the look-up goes by the order field and not by
  // the position in the list.
  EXPECT_EQ(Facade().GetTurfWarCityByCampaignOrder(1)->TurfWarCityID, 11);
  EXPECT_EQ(Facade().GetTurfWarCityByCampaignOrder(3), nullptr);

  const auto again = Facade().GetTurfWarCityByTurfWarCityID(10);
  // Each look-up builds a new object, so cities must be compared by id and not by pointer.
  EXPECT_NE(again, city);
  EXPECT_EQ(again->TurfWarCityID, city->TurfWarCityID);
  // City 10 is loaded and can be found by number, yet the look-up by string id gives no value for
  // it.
  EXPECT_FALSE(Manager().TurfWarCityLibrary().GetMiniFromStringUniqueID("10").has_value());
}

TEST(TurfWarLibraries, GroupsGroupingsEventsLegsAndPrizeCarsById) {
  MiniDataTypes::MiniTurfWarCityGroup group;
  group.set_turf_war_city_group_id(2);
  group.set_name("West");
  Load(Manager().TurfWarCityGroupLibrary(), std::vector{group});
  MiniDataTypes::MiniTurfWarCityGrouping grouping;
  grouping.set_turf_war_city_grouping_id(5);
  grouping.set_turf_war_city_id(10);
  grouping.set_turf_war_city_group_id(2);
  Load(Manager().TurfWarCityGroupingLibrary(), std::vector{grouping});
  MiniDataTypes::MiniTurfWarEvent event;
  event.set_turf_war_event_id(8);
  event.set_start_date(1700000000);
  Load(Manager().TurfWarEventLibrary(), std::vector{event});
  MiniDataTypes::MiniTurfWarEventLeg leg;
  leg.set_turf_war_event_leg_id(3);
  leg.set_turf_war_event_id(8);
  Load(Manager().TurfWarEventLegLibrary(), std::vector{leg});
  MiniDataTypes::MiniTurfWarEventRewardCar prize;
  // The reward item id is the key of a prize car: the look-up below asks for 40.
  prize.set_reward_item_id(40);
  prize.set_feature1("Stage 3 turbo");
  Load(Manager().TurfWarEventRewardCarLibrary(), std::vector{prize});

  EXPECT_EQ(Manager().TurfWarCityGroupLibrary().GetTurfWarCityGroupByTurfWarCityGroupID(2)->Name,
            "West");
  EXPECT_EQ(Manager()
                .TurfWarCityGroupingLibrary()
                .GetTurfWarCityGroupingByTurfWarCityGroupingID(5)
                ->TurfWarCityID,
            10);
  const auto found = Manager().TurfWarEventLibrary().GetTurfWarEventByTurfWarEventID(8);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->StartDate, 1700000000.0);
  // Leg 3 names event 8 and is loaded, but the event's list stays empty: the look-up does not
  // attach legs. The list is there all the same, so it can be walked without a null check.
  EXPECT_TRUE(found->TurfWarEventLegs && found->TurfWarEventLegs->empty());
  const auto foundLeg = Manager().TurfWarEventLegLibrary().GetTurfWarEventLegByTurfWarEventLegID(3);
  ASSERT_TRUE(foundLeg);
  EXPECT_FALSE(foundLeg->EventLegHasRestrictions());
  // Prize cars carry nothing of their records.
  const auto car =
      Manager().TurfWarEventRewardCarLibrary().GetTurfWarEventRewardCarByTurfWarEventRewardCarID(
          40);
  ASSERT_TRUE(car);
  EXPECT_EQ(car->Feature1, std::nullopt);
  EXPECT_EQ(Manager().TurfWarEventLibrary().GetTurfWarEventByTurfWarEventID(9), nullptr);
  EXPECT_EQ(Manager().TurfWarEventLegLibrary().GetTurfWarEventLegByTurfWarEventLegID(9), nullptr);
  // Object ids resolve through the manager to a fresh object.
  EXPECT_TRUE(Manager().GetObjectFromObjectID("TurfWarEvent_8").has_value());
}

TEST(TurfWarLibraries, ThePrizeCarListOfAnUnreadLibraryIsEmpty) {
  const auto* cars = Manager().TurfWarEventRewardCarLibrary().SlowAndDiscouragedGetAllObjects();
  ASSERT_NE(cars, nullptr);
  EXPECT_TRUE(cars->empty());
  // Both calls return the same pointer, so the library hands out one list that it keeps, not a
  // copy for each caller.
  EXPECT_EQ(cars, Manager().TurfWarEventRewardCarLibrary().SlowAndDiscouragedGetAllObjects());
}

}  // namespace
