// The price rules: rush prices around the hour boundaries and the free limit under odd
// multipliers, the three repair prices, the A/B rule in single precision and the team perks with
// and without a join date.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/model_math.h"
#include "model/user_engine_business_extension.h"
#include "tests/player/pricing_fixture.h"

namespace {

using pricingtest::PricingFixture;
// NaN makes each ordered comparison false, so a guard written as "x <= 0" would let it through.
// The cases below feed it in as a time, a multiplier and a damage.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A car whose delivery has a fixed time left.
struct DeliveringCar : UserCar {
  // Seconds, returned as they stand. This lets a case hand the price rule a negative or NaN time
  // directly, without working back from dates.
  double left = 0;
  double RemainingDeliveryTime() const override { return left; }
};

// One row of the rush table: seconds left, the free limit in seconds, gems per hour, the A/B
// multiplier and the price expected from them.
struct RushCase {
  double remaining;
  int32_t freeLimit;
  int32_t perHour;
  double multiplier;
  int32_t gems;
};

class RushPriceTest : public PricingFixture {};

// Started hours times the hourly price, then the multiplier, rounded up: 3601 s is 2 hours, so 20
// gems, and 15 x 1.5 = 22.5 gives 23. The free limit is inclusive, so 300 s is free and 301 s
// costs a full hour. A multiplier of zero, below zero or NaN leaves the price alone. At 1e12 s the
// product is about 2.8 billion gems, which is held at the int32 maximum.
TEST_F(RushPriceTest, EveryStartedHourCountsAndShortJobsAreFree) {
  const RushCase cases[] = {
      {1, 0, 10, 1, 10},       {3600, 0, 10, 1, 10},    {3601, 0, 10, 1, 20},
      {300, 300, 10, 1, 0},    {301, 300, 10, 1, 10},   {0, 0, 10, 1, 0},
      {-5, 0, 10, 1, 0},       {kNaN, 0, 10, 1, 0},     {3601, 0, 10, 0, 20},
      {3601, 0, 10, -2, 20},   {3601, 0, 10, kNaN, 20}, {3600, 0, 15, 1.5, 23},
      {7200, 0, 10, 0.75, 15}, {3600, 0, 10, 0.01, 1},  {1e12, 0, 10, 1, std::numeric_limits<int32_t>::max()},
  };
  auto delivering = std::make_shared<DeliveringCar>();
  for (const RushCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.remaining << " s, free " << c.freeLimit << ", x"
                                    << c.multiplier);
    // Each round writes all four inputs, so no case inherits a setting from the one before.
    world.settings.MinDurationForFreeOfCharge = c.freeLimit;
    world.settings.RushCostPerHour = c.perHour;
    info().AbRushCostMultiplier = c.multiplier;
    delivering->left = c.remaining;
    EXPECT_EQ(PricingManager::SharedInstance().PriceInGemsForRushingDeliveryOfUserCar(*delivering),
              c.gems);
    // The model reaches the same rule through its slot.
    EXPECT_EQ(OwnedPricing::Get().PriceInGemsForRushingDeliveryOfUserCar(*delivering), c.gems);
  }
}

TEST_F(RushPriceTest, TheNormalCostTruncatesTheHourPriceBeforeTheMultiplier) {
  world.settings.RushCostPerHour = 7;
  const PricingManager& pricing = PricingManager::SharedInstance();
  // 1 hour x 0.5 x 7 = 3.5 truncated to 3, then x 1.5 = 4.5 rounded up.
  EXPECT_EQ(pricing.GetNormalCostFromRemainingSeconds(10, 1.5, 0.5), 5);
  EXPECT_EQ(pricing.GetNormalCostFromRemainingSeconds(3601, 1.0), 14);
  // A NaN multiplier passed straight in gives 0. In the table above, NaN in the login info leaves
  // the price at 20.
  EXPECT_EQ(pricing.GetNormalCostFromRemainingSeconds(3601, kNaN), 0);
}

// The row's exact type decides: a type derived from UserCarPart is priced 0, just like a null
// pointer. A new kind of row therefore has no rush price here until the rule names it.
TEST_F(RushPriceTest, OnlyExactEngineAndCarPartRowsHaveARushPrice) {
  struct OtherRow : UserCarPart {};
  const OtherRow other;
  EXPECT_EQ(PricingManager::SharedInstance().PriceInGemsToRushUserEnginePartOrCarPart(&other), 0);
  EXPECT_EQ(PricingManager::SharedInstance().PriceInGemsToRushUserEnginePartOrCarPart(nullptr), 0);
  EXPECT_EQ(PricingManager::SharedInstance().PriceInGemsForRushingAUserKit(nullptr), 0);
}

TEST_F(RushPriceTest, APartWithNothingLeftIsPricedByItsFullInstallTime) {
  struct Catalogue : IInstallableObject {
    int32_t InstallTime() const override { return 7200; }
  } catalogue;
  // The row keeps a raw pointer to the catalogue object, which is declared first and so outlives
  // it.
  struct TimedRow : UserCarPart {
    double left = 0;
    const IInstallableObject* catalogue = nullptr;
    double RemainingInstallTime() const override { return left; }
    const IInstallableObject* InstallableObject() const override { return catalogue; }
  } row;
  row.catalogue = &catalogue;
  const PricingManager& pricing = PricingManager::SharedInstance();
  world.settings.MinDurationForFreeOfCharge = 300;
  EXPECT_EQ(pricing.PriceInGemsForRushingAPartWithNoInstallationTime(row), 20);  // 2 hours
  row.left = 0.9;  // truncated to 0: the full time again
  EXPECT_EQ(pricing.PriceInGemsForRushingAPartWithNoInstallationTime(row), 20);
  row.left = 100;  // no free limit here
  EXPECT_EQ(pricing.PriceInGemsForRushingAPartWithNoInstallationTime(row), 10);
  // The ordinary rush of the same row is free within the limit.
  EXPECT_EQ(pricing.PriceInGemsForRushingAUserCarPart(&row), 0);
  // Without login info the price is 0 instead of the unmodified one. This step comes last because
  // info() dereferences the pointer being reset.
  store.ExtraLoginInfo.reset();
  EXPECT_EQ(pricing.PriceInGemsForRushingAPartWithNoInstallationTime(row), 0);
}

// One row of the repair table: gems per hour, the rush and repair multipliers, then the expected
// ordinary and instant prices.
struct RepairCase {
  int32_t perHour;
  double rushMultiplier;
  double repairMultiplier;
  int32_t gems;
  int32_t instantGems;
};

class RepairPriceTest : public PricingFixture {
 protected:
  // The 900 s are above the free limit of 60 s and within one started hour, so the base gem price
  // in these tests is the hourly price itself.
  RepairPriceTest() {
    world.settings.MinDurationForFreeOfCharge = 60;
    car->UserEngine->Damage = 75;  // half the stress: 900 s of repair, 5000 coins
  }
  int32_t Gems() { return PricingManager::SharedInstance().PriceInGemsToRepairAUserEngine(*car->UserEngine); }
  int32_t Instant() {
    return PricingManager::SharedInstance().PriceInGemsToInstantlyRepairAUserEngine(*car->UserEngine);
  }
  int32_t Coins() { return PricingManager::SharedInstance().PriceInCoinsToRepairUserEngine(*car->UserEngine); }
};

// The rush multiplier applies first, then the repair multiplier, and the instant price adds a
// tenth to the result, rounding up: 3 x 1.5 = 4.5 gives 5, then 5 x 1.1 = 5.5 gives 6. The two
// multipliers treat bad values differently: zero or less leaves the price alone for the rush one,
// but makes both prices 0 for the repair one, as NaN does.
TEST_F(RepairPriceTest, GemAndInstantRepairPrices) {
  const RepairCase cases[] = {
      {10, 1, 1, 10, 12},  // the single-precision factor: 10 x 1.1f = 11.0000002, so 12
      {9, 1, 1, 9, 10},     {3, 1, 1, 3, 4},    {3, 1.5, 1, 5, 6},  {3, 0, 1, 3, 4},
      {3, -1, 1, 3, 4},     {3, 1, 0, 0, 0},    {3, 1, -1, 0, 0},   {3, 1, kNaN, 0, 0},
      {3, 1, 0.1, 1, 2},
  };
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.perHour << " an hour, rush x" << c.rushMultiplier
                                    << ", repair x" << c.repairMultiplier);
    world.settings.RushCostPerHour = c.perHour;
    info().AbRushCostMultiplier = c.rushMultiplier;
    info().AbRepairCostMultiplier = c.repairMultiplier;
    EXPECT_EQ(Gems(), c.gems);
    EXPECT_EQ(Instant(), c.instantGems);
  }
}

TEST_F(RepairPriceTest, GemRepairsAreFreeWithinTheLimitOrWithoutDamage) {
  // 850 of the 900 s have passed, so what is left falls within the limit of 60 s. The server time
  // is truncated because stored start dates are whole seconds.
  car->UserEngine->RepairStartDate = std::trunc(ServerNow()) - 850;  // 50 s left
  EXPECT_EQ(Gems(), 0);
  EXPECT_EQ(Instant(), 0);
  // A start date of 0 means no repair is running, so the zero price that follows comes from the
  // damage alone.
  car->UserEngine->RepairStartDate = 0;
  car->UserEngine->Damage = 0;
  EXPECT_EQ(Gems(), 0);
  car->UserEngine->Damage = kNaN;
  EXPECT_EQ(Gems(), 0);
}

TEST_F(RepairPriceTest, CoinRepairsFollowTheDamageAndTheRepairPerk) {
  EXPECT_EQ(Coins(), 5000);  // 40000 / 4 x 75 / 150
  EXPECT_EQ(BusinessExtension::UserEngineBusinessExtension::RepairCost(*car->UserEngine), 5000);
  car->UserEngine->Damage = 0;
  EXPECT_EQ(Coins(), 0);
  car->UserEngine->Damage = 1.5;  // 100 coins
  // Perk type 10 changes repair costs by its value in percent: 100 coins less 10% is 90.
  recorders.AddCity(10, -10);
  EXPECT_EQ(Coins(), 90);
  world.settings.RepairCostDivisor = 0;
  EXPECT_EQ(Coins(), 0);
  // The divisor is restored so that the last zero can only come from the engine's stress of 0, the
  // other value the cost is divided by.
  world.settings.RepairCostDivisor = 4;
  world.AddEngine(pricingtest::kEngine, 0);
  EXPECT_EQ(Coins(), 0);
}

// Unlike the instant repair price, where 10 x 1.1f ends up as 12, the product here is itself
// single precision and stays at 11. Results beyond int32 are held at its maximum.
TEST_F(PricingFixture, TheABRuleRoundsUpInSinglePrecision) {
  struct Case {
    double multiplier;
    int32_t value;
    int32_t result;
  };
  // 1.1 x 10 is 11.000000000000002 in double and exactly 11 in single precision.
  const Case cases[] = {{0, 10, 10},    {-1, 10, 10},  {kNaN, 10, 10}, {1.1, 10, 11},
                        {1.5, 15, 23},  {0.5, 3, 2},   {2, 0, 0},      {1e10, 1000, std::numeric_limits<int32_t>::max()},
                        {1e300, 1000, std::numeric_limits<int32_t>::max()}};  // beyond float
  const PricingManager& pricing = PricingManager::SharedInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x" << c.multiplier << " of " << c.value);
    // All four multipliers get the same value, so one expected result serves the four rules and
    // the service slot.
    info().AbCarMultiplier = c.multiplier;
    info().AbRushCostMultiplier = c.multiplier;
    info().AbCurrencyMultiplier = c.multiplier;
    info().AbMissionAwardMultiplier = c.multiplier;
    EXPECT_EQ(pricing.GetABModifiedCarPriceFromOriginalPrice(c.value), c.result);
    EXPECT_EQ(pricing.GetABModifiedRushCostNumberFromOriginalRushCost(c.value), c.result);
    EXPECT_EQ(pricing.GetABModifiedCurrencyPackageValueFromOriginalValue(c.value), c.result);
    EXPECT_EQ(pricing.GetABModifiedMissionAwardValueFromOriginalValue(c.value), c.result);
    EXPECT_EQ(ServiceSlot<PricingService>::Get().GetABModifiedCarPriceFromOriginalPrice(c.value),
              c.result);
  }
}

// The arguments are the value, the perk type and a date to compare with the player's join date. A
// perk adds its percentage and rounds up: 7 x 1.25 = 8.75 gives 9.
TEST_F(PricingFixture, PerksApplyTheFirstOwnedCityOfTheTypeFromTheJoinDateOn) {
  EXPECT_DOUBLE_EQ(PerksManager::PerkValueWithDoubleValue(7, 10, 0), 7);  // no cities
  recorders.AddCity(0, 50);
  recorders.AddCity(10, 25);
  // A second city of the same type is ignored; with 99% the result would be 14.
  recorders.AddCity(10, 99);
  EXPECT_DOUBLE_EQ(PerksManager::PerkValueWithDoubleValue(7, 10, 0), 9);  // 8.75 rounded up
  EXPECT_DOUBLE_EQ(PerksManager::PerkValueWithDoubleValue(7, 3, 0), 7);
  // Type 0 means no perk, even though a city of type 0 with value 50 is owned.
  EXPECT_DOUBLE_EQ(PerksManager::PerkValueWithDoubleValue(7, 0, 0), 7);
  // Without a membership record the date is not tested.
  EXPECT_DOUBLE_EQ(PerksManager::PerkValueWithDoubleValue(7, 10, 500), 9);
  recorders.member = std::make_shared<TeamMember>();
  recorders.member->UserID = "u-1";
  recorders.member->DateJoined = 1000;
  // A date before the join date gets no perk, while the join date itself does. A negative date is
  // not tested against it.
  EXPECT_DOUBLE_EQ(PerksManager::PerkValueWithDoubleValue(7, 10, 999), 7);
  EXPECT_DOUBLE_EQ(PerksManager::PerkValueWithDoubleValue(7, 10, 1000), 9);
  EXPECT_DOUBLE_EQ(PerksManager::PerkValueWithDoubleValue(7, 10, -5), 9);
  // The model's slot answers with the same rule.
  EXPECT_DOUBLE_EQ(ServiceSlot<PerksService>::Get().PerkValueWithDoubleValue(7, 10, 999), 7);
}

}  // namespace
