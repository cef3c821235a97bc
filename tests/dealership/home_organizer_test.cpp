// The garage organizer's orders over a player's cars: the sort orders as one table (ties keep
// store order), the ready and in-the-shop filters, the turf-war filter with a live event double,
// the fallback of a saved order that keeps no car, the alert of a chosen one, no cars at all, an
// order outside 0-15, and the player store's ordered list through the installed slot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dealership/home/garage_organizer_view.h"
#include "engine/player_prefs.h"
#include "model/user_engine.h"
#include "tests/dealership/showroom_fixture.h"

namespace {

using showroomtest::kNow;
using Cars = std::vector<std::shared_ptr<UserCar>>;

struct CarSpec {
  int32_t userCarId;
  int32_t carId;
  double bestEt;
  double hp;
  double damage;
  double speed;
};

class OrganizerTest : public showroomtest::ShowroomFixture {
 protected:
  void SetUp() override {
    ShowroomFixture::SetUp();
    RegisterGarageOrganizerView();
    catalogue.Load();
    PlayerPrefs::DeleteKey(GarageOrganizerView::OrgTypePrefsKey);
  }
  // Store order: the list as given.
  void Own(const std::vector<CarSpec>& specs) {
    auto user = std::make_shared<User>();
    user->UserID = "organizer-player";
    for (const CarSpec& spec : specs) {
      auto car = std::make_shared<UserCar>();
      car->UserCarID = spec.userCarId;
      car->CarID = spec.carId;
      car->BestET = spec.bestEt;
      car->SpeedRating = spec.speed;
      car->UserEngine = std::make_shared<UserEngine>();
      car->UserEngine->Hp = spec.hp;
      car->UserEngine->Damage = spec.damage;
      user->Cars.push_back(car);
    }
    UserDataManager::SharedInstance().SetUser(user);
  }
  static Cars& StoreCars() { return UserDataManager::SharedInstance().User()->Cars; }
  GarageOrganizerService organizer;
  SlotInstallation<PlayerGarageOrganizerService> organizerSlot = PlayerGarageOrganizer::InstallScoped(organizer);

  static std::vector<int32_t> Ids(const Cars& cars) {
    std::vector<int32_t> ids;
    for (const auto& car : cars) ids.push_back(car->UserCarID);
    return ids;
  }
  static std::vector<int32_t> Organized(int32_t type, bool showAlert = false, bool* result = nullptr) {
    Cars cars;
    const bool kept = GarageOrganizerView::OrganizeCars(type, cars, showAlert);
    if (result) *result = kept;
    return Ids(cars);
  }
};

// Cars 104 "Alfa Model 104", 2 "Alfa Model 2", 7 "Alfa Model 7", 112 "Bravo Model 112", 31
// "Charlie Model 31" (the catalogue gives every car the same class, so that order ties).
const std::vector<CarSpec> kGarage = {
    {3, 112, 12.5, 300, 10, 70},  //
    {1, 7, 11.0, 450, 80, 90},    //
    {5, 31, 12.5, 200, 40, 50},   //
    {2, 104, 13.0, 300, 0, 60},   //
};

TEST_F(OrganizerTest, EachSortOrderPutsThePlayersCarsInItsKeyOrderTiesInStoreOrder) {
  Own(kGarage);
  struct Case {
    GarageOrgType type;
    std::vector<int32_t> ids;
  };
  const std::vector<Case> cases = {
      {GarageOrgType::UserCarIdDescending, {5, 3, 2, 1}},
      {GarageOrgType::UserCarIdAscending, {1, 2, 3, 5}},
      {GarageOrgType::MakeModelAscending, {2, 1, 3, 5}},  // "Alfa Model 104" < "Alfa Model 7"
      {GarageOrgType::MakeModelDescending, {5, 3, 1, 2}},
      {GarageOrgType::CarClassDescending, {3, 1, 5, 2}},  // all tie: store order
      {GarageOrgType::CarClassAscending, {3, 1, 5, 2}},
      {GarageOrgType::BestEtAscending, {1, 3, 5, 2}},     // 3 and 5 tie at 12.5
      {GarageOrgType::BestEtDescending, {2, 3, 5, 1}},
      {GarageOrgType::HorsepowerDescending, {1, 3, 2, 5}},  // 3 and 2 tie at 300
      {GarageOrgType::HorsepowerAscending, {5, 3, 2, 1}},
      {GarageOrgType::DamageDescending, {1, 5, 3, 2}},
      {GarageOrgType::DamageAscending, {2, 3, 5, 1}},
  };
  for (const Case& c : cases) {
    bool kept = false;
    EXPECT_EQ(Organized(static_cast<int32_t>(c.type), false, &kept), c.ids) << static_cast<int>(c.type);
    EXPECT_TRUE(kept) << static_cast<int>(c.type);
  }
  EXPECT_EQ(Ids(StoreCars()), (std::vector<int32_t>{3, 1, 5, 2})) << "the store's own list is not touched";
}

TEST_F(OrganizerTest, ReadyAndInTheShopSplitDeliveriesAndLostCarsFromTheRestInStoreOrder) {
  Own(kGarage);
  StoreCars()[1]->DeliveredDate = static_cast<double>(kNow + 3600);  // car 1 on its way
  StoreCars()[2]->LostPinkSlipDate = GameTimer::GetDateTimeFromEpoch(static_cast<double>(kNow - 60));  // car 5 lost
  EXPECT_EQ(Organized(static_cast<int32_t>(GarageOrgType::ReadyToRace)), (std::vector<int32_t>{3, 2}));
  EXPECT_EQ(Organized(static_cast<int32_t>(GarageOrgType::InTheShop)), (std::vector<int32_t>{1}));
}

TEST_F(OrganizerTest, TurfWarOrderKeepsTheCarsEligibleForTheLiveLegFastestFirst) {
  Own(kGarage);
  turfWar.live = true;
  turfWar.SetLeg({112, 31, 104});
  turfWar.eligible = {112, 31, 104};
  EXPECT_EQ(Organized(static_cast<int32_t>(GarageOrgType::TurfWarEligible)), (std::vector<int32_t>{3, 2, 5}));
  // No current leg, or no live event: nothing kept, so the saved order falls back to 0.
  turfWar.manager.leg.reset();
  PlayerPrefs::SetInt(GarageOrganizerView::OrgTypePrefsKey, 12);
  EXPECT_EQ(Organized(static_cast<int32_t>(GarageOrgType::TurfWarEligible)), (std::vector<int32_t>{5, 3, 2, 1}));
  EXPECT_EQ(PlayerPrefs::GetInt(GarageOrganizerView::OrgTypePrefsKey, -1), 0);
}

TEST_F(OrganizerTest, AChosenOrderKeepingNoCarAlertsAndLeavesTheListAsItWas) {
  Own(kGarage);
  PlayerPrefs::SetInt(GarageOrganizerView::OrgTypePrefsKey, 3);
  Cars cars = StoreCars();
  ASSERT_FALSE(GarageOrganizerView::OrganizeCars(static_cast<int32_t>(GarageOrgType::ShowdownEligible), cars, true));
  EXPECT_EQ(Ids(cars), (std::vector<int32_t>{3, 1, 5, 2}));
  EXPECT_EQ(PlayerPrefs::GetInt(GarageOrganizerView::OrgTypePrefsKey, -1), 3) << "the saved order stays";
  engine->RunFrames(2);
  EXPECT_EQ(OpenPopups(), 1u);
}

TEST_F(OrganizerTest, WithoutCarsNothingIsKeptAndTheFallbackHappensOnce) {
  Own({});
  Cars cars;
  EXPECT_FALSE(GarageOrganizerView::OrganizeCars(0, cars, false));
  EXPECT_FALSE(GarageOrganizerView::OrganizeCars(static_cast<int32_t>(GarageOrgType::InTheShop), cars, false));
  EXPECT_TRUE(cars.empty());
}

TEST_F(OrganizerTest, AnOrderOutsideTheSixteenKeepsStoreOrder) {
  Own(kGarage);
  for (const int32_t type : {-1, 16, 99}) EXPECT_EQ(Organized(type), (std::vector<int32_t>{3, 1, 5, 2})) << type;
}

TEST_F(OrganizerTest, ThePlayerStoreListsTheCarsInTheSavedOrder) {
  Own(kGarage);
  PlayerPrefs::SetInt(GarageOrganizerView::OrgTypePrefsKey, static_cast<int32_t>(GarageOrgType::UserCarIdAscending));
  EXPECT_EQ(Ids(UserDataManager::SharedInstance().OrderedUserCars()), (std::vector<int32_t>{1, 2, 3, 5}));
  PlayerPrefs::SetInt(GarageOrganizerView::OrgTypePrefsKey, 40);
  EXPECT_EQ(Ids(UserDataManager::SharedInstance().OrderedUserCars()), (std::vector<int32_t>{3, 1, 5, 2}));
}

}  // namespace
