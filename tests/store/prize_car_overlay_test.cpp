// The prize-car overlay over the real world map: the winning rank from the event city's prize
// tiers (the largest bound that still wins a car, the walk ending at a bound that does not grow),
// the team and solo wordings, the feature rows of a reward car, entries missing or of another
// type, and the back button returning to the world map with the prize of the city matched
// whatever its letter case, first among the event's cities, then the previous event's.
#include <gtest/gtest.h>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "model/leaderboard.h"
#include "store/mystery/mystery_box_install.h"
#include "store/mystery/mystery_box_listables.h"
#include "store/mystery/mystery_box_texts.h"
#include "store/mystery/vc_prize_car_overlay_view.h"
#include "teams/turf_war/leaderboard_reward_list_item_node.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "tests/campaign/world_map_fixture.h"
#include "ui/screens/screen_registry.h"

namespace {

using namespace worldmaptest;
namespace P = PrizeCarOverlayTexts;

// Events, cities and prize tiers are built in memory, and the tiers go into a shared reward store
// under a key made from the event and city IDs. The overlay is then created by class name and
// loaded from navigation data holding the manager, event, city and listing, after which its labels
// and rows are read back. Tiers have to be stored before the overlay loads, since its rank text
// comes from them. The last test puts the overlay above a real map, presses back and reads which
// city a recording screen was given.
std::shared_ptr<TurfWarCity> City(int32_t id, const std::string& name) {
  auto city = std::make_shared<TurfWarCity>();
  city->TurfWarCityID = id;
  city->Name = name;
  return city;
}

std::shared_ptr<TurfWarEvent> Event(int32_t id, std::vector<std::shared_ptr<TurfWarCity>> cities) {
  const double now = GameTimer::SharedInstance().GetTime();
  auto event = std::make_shared<TurfWarEvent>();
  event->TurfWarEventID = id;
  // The event began a minute ago and has an hour left, so it is running for the length of a test.
  event->StartDate = now - 60.0;
  event->EndDate = now + 3600.0;
  event->TurfWarEventLegs.emplace();
  event->TurfWarCities = std::move(cities);
  return event;
}

// A prize tier up to `max` whose rewards hold a reward car or only cash.
std::shared_ptr<LeaderboardRewardListItemNode> Tier(int32_t max, bool car) {
  auto tier = std::make_shared<LeaderboardTier>();
  tier->Max = max;
  auto reward = std::make_shared<LeaderboardTierReward>();
  if (car) {
    auto rewardCar = std::make_shared<TurfWarEventRewardCar>();
    rewardCar->SetCarID(2);
    reward->RewardItem = std::make_shared<TurfWarRewardCarListable>(rewardCar, 1);
  } else {
    reward->RewardItem = std::make_shared<MysteryBoxCashListable>(500);
  }
  // The gems come first in the reward list, so a car is found only if the search goes beyond a
  // tier's first reward.
  auto cash = std::make_shared<LeaderboardTierReward>();
  cash->RewardItem = std::make_shared<MysteryBoxGemsListable>(5);
  return std::make_shared<LeaderboardRewardListItemNode>(tier, ILeaderboardRewardListItemNode::RewardList{cash, reward});
}

class PrizeCarOverlayTest : public WorldMapTest {
 protected:
  void SetUp() override {
    WorldMapTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the setup would carry on over a half-built fixture.
    if (HasFatalFailure()) return;
    InstallMysteryBoxServices();
    RegisterPrizeCarOverlayView();
    // The registry is shared and may still hold the row from an earlier test, so it is added only
    // when absent.
    if (!ScreenRegistry::SharedInstance().IsRegistered(T::TurfWarPrizesClass)) {
      ScreenRegistry::SharedInstance().AddRow(T::TurfWarPrizesClass, "Tests/Prizes",
                                              [](GameObject& root) { root.AddComponent<RecordingPrizesScreen>(); });
    }
    // -1 stands for no city shown.
    RecordingPrizesScreen::City() = -1;
    // Known texts replace the localized ones, so the tests can compare whole sentences; {0}
    // receives the winning rank.
    Localization::Set(std::string(P::TeamRankKey), "Teams ranked 1 to {0} win this car");
    Localization::Set(std::string(P::SoloRankKey), "Racers ranked 1 to {0} win this car");
    VCTurfWarEventStore::SharedInstance().TeamRewards.clear();
  }

  // The overlay made by class name and loaded with the data.
  VCPrizeCarOverlayView* Overlay(const NavigationData& data) {
    auto* overlay = nav().UIViewFromClassName<VCPrizeCarOverlayView>(std::string(P::ClassName));
    if (overlay) overlay->LoadWithData(data);
    return overlay;
  }

  // The listing parameter has the interface type, and it is stored under that type. This matters
  // because the overlay ignores a listing stored as its concrete class. Null pointers are accepted
  // for any entry and stand for a missing one.
  NavigationData Data(std::shared_ptr<VCTurfWarManager> manager, std::shared_ptr<TurfWarEvent> event,
                      std::shared_ptr<TurfWarCity> city,
                      std::shared_ptr<IInventoryItemTurfWarRewardCarListable> listable) {
    NavigationData data = NavigationData::object();
    data.SetObject(std::string(P::ManagerKey), std::move(manager));
    data.SetObject(std::string(P::EventKey), std::move(event));
    data.SetObject(std::string(P::CityKey), std::move(city));
    data.SetObject(std::string(P::ListableKey), std::move(listable));
    return data;
  }

  // An absent feature is nullopt, which hides its row; an empty text would count as present.
  static std::shared_ptr<IInventoryItemTurfWarRewardCarListable> Prize(std::optional<std::string> f1,
                                                                       std::optional<std::string> f2,
                                                                       std::optional<std::string> f3) {
    auto car = std::make_shared<TurfWarEventRewardCar>();
    car->SetCarID(2);
    car->Feature1 = std::move(f1);
    car->Feature2 = std::move(f2);
    car->Feature3 = std::move(f3);
    return std::make_shared<TurfWarRewardCarListable>(car, 1);
  }

  std::shared_ptr<VCTurfWarManager> teamManager = std::make_shared<VCTurfWarManager>(TurfWarEventType::TurfWar);
  TurfWarSources turfWars;
  // Members are destroyed in reverse order, so this installation ends before the sources it was
  // given. Keep it declared after turfWars.
  SlotInstallation<PlayerTurfWarEventStoreService> installed = PlayerTurfWarEventStore::InstallScoped(turfWars);
};

TEST_F(PrizeCarOverlayTest, TheRankIsTheLargestBoundThatStillWinsACarWhileTheBoundsGrow) {
  const auto city = City(201, "Harbor District");
  const auto event = Event(7, {city});
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, bool>> tiers;
    int32_t rank;
  };
  // A tier without a car is passed over and does not end the walk, which is why {1 no car, 5 car}
  // gives 5. In the fourth row the bound falls from 5 to 3, so the walk stops there and the car at
  // 20 is never considered.
  const std::vector<Case> cases = {
      {"cars up to 5", {{1, true}, {5, true}, {10, false}}, 5},
      {"a car only in the second tier", {{1, false}, {5, true}}, 5},
      {"no car in any tier", {{1, false}, {5, false}}, 0},
      {"a bound that does not grow ends the walk", {{1, true}, {5, true}, {3, true}, {20, true}}, 5},
      {"no tiers", {}, 0},
  };
  auto& store = VCTurfWarEventStore::SharedInstance();
  for (const Case& c : cases) {
    VCTurfWarEventStore::NodeList nodes;
    for (const auto& [max, car] : c.tiers) nodes.push_back(Tier(max, car));
    // Assigning to the same key replaces the previous case's tiers, so no case sees another's.
    store.TeamRewards[VCTurfWarEventStore::GenerateEventID(7, 201)] = nodes;
    EXPECT_EQ(VCPrizeCarOverlayView::WinningRank(event.get(), city.get()), c.rank) << c.name;
  }
  // Another event's tiers, or no city: rank 0.
  EXPECT_EQ(VCPrizeCarOverlayView::WinningRank(Event(8, {city}).get(), city.get()), 0);
  EXPECT_EQ(VCPrizeCarOverlayView::WinningRank(event.get(), nullptr), 0);

  // The last case left an empty list under this key, so tiers with a top bound of 5 are put back
  // for the texts below.
  store.TeamRewards[VCTurfWarEventStore::GenerateEventID(7, 201)] = {Tier(1, true), Tier(5, true)};
  VCPrizeCarOverlayView* team = Overlay(Data(teamManager, event, city, Prize("Turbo", std::nullopt, std::nullopt)));
  ASSERT_NE(team, nullptr);
  // The parts are the instance's own, not the prefab's.
  EXPECT_TRUE(team->RankLabel->transform()->IsChildOf(team->transform()));
  EXPECT_TRUE(team->BackButton->transform()->IsChildOf(team->transform()));
  EXPECT_TRUE(team->FeatureLabels[2]->transform()->IsChildOf(team->transform()));
  EXPECT_EQ(team->RankLabel->text(), "Teams ranked 1 to 5 win this car");
  // A showdown's manager, or none at all, gives the solo wording.
  auto solo = std::make_shared<VCTurfWarManager>(TurfWarEventType::RacerShowdown);
  // The manager changes only the wording; the rank is still 5, read from the same tiers.
  EXPECT_EQ(Overlay(Data(solo, event, city, nullptr))->RankLabel->text(), "Racers ranked 1 to 5 win this car");
  EXPECT_EQ(Overlay(Data(nullptr, event, city, nullptr))->RankLabel->text(), "Racers ranked 1 to 5 win this car");
}

TEST_F(PrizeCarOverlayTest, FeatureRowsShowTheCarsFeaturesAndTheGroupGoesWithoutAny) {
  const auto city = City(201, "Harbor District");
  const auto event = Event(7, {city});
  struct Case {
    const char* name;
    std::shared_ptr<IInventoryItemTurfWarRewardCarListable> listable;
    std::array<bool, 3> rows;
    bool group;
  };
  // Each feature keeps its own row: with the first and third set, the second row stays hidden and
  // the third does not move up. The group is hidden only when all three are absent.
  const std::vector<Case> cases = {
      {"only the first", Prize("Twin turbo", std::nullopt, std::nullopt), {true, false, false}, true},
      {"the first and the third", Prize("Twin turbo", std::nullopt, "Slicks"), {true, false, true}, true},
      {"no features", Prize(std::nullopt, std::nullopt, std::nullopt), {false, false, false}, false},
      // A listing without a reward car reports empty texts, which count as present.
      {"no reward car", std::make_shared<TurfWarRewardCarListable>(nullptr, 1), {true, true, true}, true},
      {"no listing", nullptr, {false, false, false}, false},
  };
  for (const Case& c : cases) {
    VCPrizeCarOverlayView* overlay = Overlay(Data(teamManager, event, city, c.listable));
    ASSERT_NE(overlay, nullptr) << c.name;
    // activeSelf is an object's own flag, whatever its parents' state, so the rows are checked as
    // hidden in their own right even when the whole group is off.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(overlay->FeatureRows[i]->activeSelf(), c.rows[i]) << c.name << " row " << i;
    EXPECT_EQ(overlay->FeaturesGroup->activeSelf(), c.group) << c.name;
  }
  VCPrizeCarOverlayView* overlay = Overlay(Data(teamManager, event, city, Prize("Twin turbo", std::nullopt, "Slicks")));
  EXPECT_EQ(overlay->FeatureLabels[0]->text(), "Twin turbo");
  EXPECT_EQ(overlay->FeatureLabels[2]->text(), "Slicks");

  // Entries of another type count as none: a listing stored as its class, a number for the city.
  NavigationData data = Data(teamManager, event, nullptr, nullptr);
  // Had this listing been accepted, its missing reward car would have shown all three rows, as in
  // the table above. The hidden group therefore proves that the entry was ignored.
  data.SetObject(std::string(P::ListableKey), std::make_shared<TurfWarRewardCarListable>(nullptr, 1));
  data[std::string(P::CityKey)] = 201;
  // The stored tiers would give rank 3 if the number 201 were taken as the city's ID. The rank of
  // 0 below shows that it is not.
  VCTurfWarEventStore::SharedInstance().TeamRewards[VCTurfWarEventStore::GenerateEventID(7, 201)] = {Tier(3, true)};
  VCPrizeCarOverlayView* mistyped = Overlay(data);
  ASSERT_NE(mistyped, nullptr);
  EXPECT_FALSE(mistyped->FeaturesGroup->activeSelf());
  EXPECT_EQ(mistyped->RankLabel->text(), "Teams ranked 1 to 0 win this car");
}

TEST_F(PrizeCarOverlayTest, BackReturnsToTheWorldMapWithThePrizeOfTheCityMatchedWhateverItsCase) {
  PlayerAt(0, 1);
  turfWars.turfWar.eventCity = 0;
  turfWars.turfWar.firstCity = 201;
  const auto harbor = City(201, "Harbor District");
  const auto canyon = City(202, "Canyon Road");
  // The running event holds only Harbor District, while the previous one holds a Canyon Road with
  // ID 212, so each lookup step has a city of its own to find.
  turfWars.turfWar.event = Event(7, {harbor});
  teamManager->PrevTurfWarEvent = Event(6, {City(212, "Canyon Road")});
  WorldMapView* map = Open();
  ASSERT_NE(map, nullptr);
  nav().PushUnityControllerWithScene(UnityScenes::kWorldMap, true, map);
  engine.RunFor(0.5);
  map->GetWorldMapManager()->InitializeTurfWarCycler();
  struct Case {
    std::shared_ptr<TurfWarCity> city;
    int32_t shown;
  };
  // "HARBOR district" matches the running event's city 201 despite its letter case. Canyon Road is
  // passed in with ID 202 but comes back as 212, the previous event's city, so the match is by
  // name and not by ID. "Nowhere" is in neither event, and no prize is shown.
  for (const Case& c : {Case{City(201, "HARBOR district"), 201}, Case{canyon, 212}, Case{City(299, "Nowhere"), -1}}) {
    // Cleared on every pass, so that the -1 expected for the last city cannot be hidden by the 212
    // recorded just before.
    RecordingPrizesScreen::City() = -1;
    nav().PerformDismiss();
    VCPrizeCarOverlayView* overlay = Overlay(Data(teamManager, turfWars.turfWar.event, c.city, Prize("Turbo", {}, {})));
    ASSERT_NE(overlay, nullptr);
    nav().PushUnityControllerWithScene(UnityScenes::kWorldMap, true, overlay);
    engine.RunFor(0.5);
    // Back is only meaningful with the overlay on top, so the test stops here if the push did not
    // finish.
    ASSERT_EQ(nav().CurrentOverlayView(), overlay);
    // The button's click callback is invoked directly, without a simulated tap.
    overlay->BackButton->MakeCall(overlay->BackButton->OnClickCallback);
    engine.RunFor(0.5);
    // The back button has to uncover the same map instance that was opened at the start, not a new
    // one.
    EXPECT_EQ(nav().CurrentOverlayView(), map) << c.city->Name.value_or("");
    EXPECT_EQ(RecordingPrizesScreen::City(), c.shown) << c.city->Name.value_or("");
  }
}

}  // namespace
