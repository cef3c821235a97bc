// Prices and rules the double charges by, read from the sample catalogue rows (data/sample):
// cars, body and engine parts, wheels per car, paints, inventory sizes, the team creation cost,
// repair divisor and room-prize daily limits of the game settings; and what a car leaves the
// factory with (its engine with its gear ratios and stock engine parts, its wheel at the wheel's
// smallest size, its tyre). Immutable once loaded; thread-safe to read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

struct Price {
  int64_t coins = 0;
  int64_t points = 0;
  bool purchasable = true;
  int64_t carId = 0;  // a body part's car; 0 for any
  int64_t installTime = 0;  // seconds an installation takes
  int64_t categoryId = 0;   // a part's category; 0 for the other items
};

struct CarEntry {
  Price price;
  int64_t defaultColorId = 1;
  int64_t deliveryTime = 0;  // seconds from purchase to delivery
  int64_t carClassId = 0;
  int64_t repairTime = 0;    // seconds a repair of a fully worn engine takes
  // The stock set-up the car's rows name.
  int64_t engineId = 0;
  int64_t wheelId = 0;
  int64_t tireId = 0;
  int64_t frontWheelOffset = 0;
  int64_t rearWheelOffset = 0;
  double minEt = 0;  // the stock car's fastest quarter mile, in seconds (min_et)
};

// A real-money package: what the store's product id names and what a verified purchase grants.
struct OrderPackageEntry {
  std::string storeId;  // the row's i_tunes_id
  int64_t coins = 0;
  int64_t points = 0;
};

// A daily log-in bonus: what the claim of its day credits (reward type 0 cash, 1 gems, other
// types nothing).
struct DailyBonusEntry {
  int64_t rewardType = 0;
  int64_t quantity = 0;
};

// A boost package: the boosts it grants and its price.
struct BoostPackageEntry {
  int64_t quantity = 0;
  int64_t coins = 0;
  int64_t points = 0;
};

// The gift rules of the game settings: accepts per window, the window's hours, the hours before
// the same friend may be sent another gift, and the hours a gift waits before it expires.
struct GiftRules {
  int64_t maxPerWindow = 0;
  int64_t windowHours = 0;
  int64_t sentRestrictionHours = 0;
  int64_t expiryHours = 0;
};

// The daily limits of the room races' prizes (game settings dailyWinLimit, dailyLoseLimit) and
// the UTC hour at which a new day of them starts (dcResetHourInUTC); 0 for a setting the rows lack.
struct RoomPrizeRules {
  int64_t dailyWinLimit = 0;
  int64_t dailyLoseLimit = 0;
  int64_t resetHourUtc = 0;
};

struct GearRatio {
  int64_t gear = 0;
  double ratio = 0;
};

// A catalogue engine as a new car has it.
struct EngineEntry {
  double hp = 0;
  double torque = 0;
  double finalGearRatio = 0;
  double maxStress = 0;  // the damage ceiling
  std::vector<GearRatio> gearRatios;  // by gear
  std::vector<int64_t> stockPartIds;  // the cam shaft, header and transmission the row names
};

class Catalogue {
 public:
  // Reads the rows; an error text when a file is missing or unreadable.
  std::optional<std::string> Load(const std::filesystem::path& rowsDir);

  const CarEntry* Car(int64_t carId) const;
  // The pieces that make the car, as the rows' car fragments (car_fragment.json) say; none when
  // the rows name no fragments for it.
  std::optional<int64_t> CarPiecesRequired(int64_t carId) const;
  const Price* BodyPart(int64_t partId) const;
  const Price* EnginePart(int64_t partId) const;
  const Price* Wheel(int64_t wheelId, int64_t carId) const;
  const Price* Paint(int64_t colorId) const;
  // A kit for the car (a kit row names its car; 0 for any); a tyre as the car's row offers it.
  const Price* Kit(int64_t kitId, int64_t carId) const;
  const Price* Tire(int64_t tireId, int64_t carId) const;
  // The gems a rush of that many remaining seconds costs: nothing up to the free duration, else
  // the started hours at the hourly rush rate.
  int64_t RushPoints(double remainingSeconds) const;
  const EngineEntry* Engine(int64_t engineId) const;
  // The smallest diameter the wheel comes in on the car; 0 when the rows do not offer it there.
  int64_t StockWheelDiameter(int64_t wheelId, int64_t carId) const;
  // Whether the wheel's row for the car offers that diameter: its steps spread evenly from the
  // minimum to the maximum diameter (the minimum alone for one step).
  bool OffersWheelDiameter(int64_t wheelId, int64_t carId, int64_t diameter) const;
  int64_t TeamCreationCost() const { return teamCreationCost_; }
  // The most members a team may have (0: no limit).
  int64_t TeamMembersLimit() const { return teamMembersLimit_; }
  // The rank-permission rows grant the permission (1 change ranks, 2 kick, 3 join requests) to
  // the team rank.
  bool HasTeamPermission(int64_t permission, int64_t rank) const {
    return teamRankPermissions_.contains({rank, permission});
  }
  // A rename of a complete racer licence: its price in gems and the days between two; the gems
  // granted when the licence is first completed.
  int64_t RenameCost() const { return renameCost_; }
  int64_t RenameIntervalDays() const { return renameIntervalDays_; }
  int64_t LicenceGrant() const { return licenceGrant_; }
  // The drivers' challenge's races a day (its stages).
  int64_t DriversChallengeRacesPerDay() const { return driversChallengeRacesPerDay_; }
  // The car class of the drivers' challenge: the class of catalogue car 1 (the first
  // tournament's), 0 when the rows lack it.
  int64_t DriversChallengeCarClassID() const;
  // Engine repairs of a car with that much damage, by the client's rules with the A/B
  // multipliers of 1 the double's log-in sends and no team perks: the cash price (the car's
  // coin price / the repair divisor x damage / ceiling, rounded half away from zero), the repair
  // time (the car's repair time x damage / ceiling, rounded up), the gems to finish a repair with
  // that much time left (RushPoints), and the gems of the instant repair after a race (that
  // price x 1.1 in single precision, rounded up). No damage, or an engine without a ceiling,
  // costs and takes nothing.
  int64_t RepairCost(int64_t carId, double damage) const;
  double RepairSeconds(int64_t carId, double damage) const;
  int64_t InstantRepairPoints(double remainingSeconds) const;
  // The cash an inventory row of that kind and reference id sells for, by the client's rule: the
  // gem price in cash (gems x the currency divisor) when the item has one, else its cash price,
  // at the sell percentage, truncated. A car piece is its car's price shared by the pieces its
  // set needs (the state keeps those); a wheel, given by its wheel-reward id, takes the highest
  // prices of the wheel's rows. 0 for a kind or id the rows do not price.
  int64_t InventorySellCoins(int64_t kind, int64_t referenceId, int64_t carPiecesRequired) const;
  // The gem price of an inventory of that many slots; none for a size the rows do not list.
  std::optional<int64_t> InventorySlotPrice(int64_t slots) const;
  size_t CarCount() const { return cars_.size(); }
  // The gems a car's registration for its class's campaign costs (0 for a class the rows lack).
  int64_t RegisterCost(int64_t carClassId) const;
  // The coins a room race pays a car of the class: won, else lost (0 for a class the rows lack).
  int64_t RacePrize(int64_t carClassId, bool won) const;
  const RoomPrizeRules& RoomPrizes() const { return roomPrizes_; }
  const OrderPackageEntry* OrderPackage(int64_t orderPackageId) const;
  // None for an id the rows (boost_package.json, optional) do not list.
  const BoostPackageEntry* BoostPackage(int64_t boostPackageId) const;
  // None for a day the rows (daily_login_bonus.json, optional) do not list.
  const DailyBonusEntry* DailyBonus(int64_t day) const;
  // The invite reward of an invite type (1 Twitter, 2 SMS, 3 e-mail, 4 Facebook), as a daily
  // bonus credits it; none when the catalogue lists no reward of that type.
  const DailyBonusEntry* ViralReward(int64_t viralType) const;
  const GiftRules& Gifts() const { return gifts_; }
  // What collecting a mission pays, as the client's collect does: the values of its cash, gem and
  // experience awards (an award paid per a reported base pays nothing here), and whether the
  // mission is one the player never sees (a campaign round or cup, collected as it is awarded);
  // none for a mission the rows (mission.json and mission_award.json, optional) do not list.
  struct MissionPay {
    int64_t coins = 0;
    int64_t points = 0;
    int64_t xp = 0;
    bool hidden = false;
  };
  const MissionPay* MissionAwards(int64_t missionId) const;
  // The level an experience total is in, as the client reckons it: walking the levels by their
  // XP, the first whose XP is above the total, else the last; 0 without level rows (level.json,
  // optional).
  int64_t LevelForXp(int64_t xp) const;
  // The cash and gems reaching the level pays; none for a level the rows do not list.
  struct LevelAward {
    int64_t coins = 0;
    int64_t points = 0;
  };
  const LevelAward* LevelAwardFor(int64_t level) const;

 private:
  std::map<int64_t, CarEntry> cars_;
  std::map<int64_t, int64_t> carPieces_;
  std::map<int64_t, int64_t> registerCosts_;
  std::map<int64_t, std::pair<int64_t, int64_t>> racePrizes_;  // win, lose
  std::map<int64_t, Price> bodyParts_;
  std::map<int64_t, Price> engineParts_;
  std::map<std::pair<int64_t, int64_t>, Price> wheels_;
  std::map<std::pair<int64_t, int64_t>, std::vector<int64_t>> wheelDiameters_;
  std::map<int64_t, EngineEntry> engines_;
  std::map<int64_t, Price> paints_;
  std::map<int64_t, Price> kits_;
  std::map<std::pair<int64_t, int64_t>, Price> tires_;
  int64_t rushCostPerHour_ = 0;
  int64_t freeRushSeconds_ = 0;
  std::map<int64_t, int64_t> inventorySlotPrices_;
  std::map<int64_t, OrderPackageEntry> orderPackages_;
  std::map<int64_t, BoostPackageEntry> boostPackages_;
  std::map<int64_t, DailyBonusEntry> dailyBonuses_;
  std::map<int64_t, DailyBonusEntry> viralRewards_;
  GiftRules gifts_;
  RoomPrizeRules roomPrizes_;
  int64_t teamCreationCost_ = 0;
  int64_t teamMembersLimit_ = 0;
  std::set<std::pair<int64_t, int64_t>> teamRankPermissions_;  // (rank, permission)
  int64_t renameCost_ = 0;
  int64_t renameIntervalDays_ = 0;
  int64_t licenceGrant_ = 0;
  int64_t driversChallengeRacesPerDay_ = 0;
  int64_t repairCostDivisor_ = 1;
  int64_t currencyDivisor_ = 0;
  int64_t sellPercent_ = 0;
  std::map<int64_t, int64_t> wheelByReward_;
  std::map<int64_t, Price> upgradePackages_;
  std::map<int64_t, MissionPay> missionPays_;
  std::vector<std::pair<int64_t, int64_t>> levelsByXp_;  // (XP, level), in the client's order
  std::map<int64_t, LevelAward> levelAwards_;
};

}  // namespace devserver
