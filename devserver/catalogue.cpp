/*
 * Reads a directory of JSON tables into keyed maps and answers price, reward and cost questions
 * from them. Load reads all the required files before it stores anything, then takes the optional
 * ones one by one, so a load that fails late leaves some tables filled; use the catalogue only
 * after Load has returned no error. Some tables build on earlier ones, which fixes the order
 * inside Load. The lookups change nothing: they hand out pointers into the maps, or null for an
 * unknown id, and the calculations at the end combine those entries with the values from the
 * settings table.
 */
#include "devserver/catalogue.h"

#include <algorithm>
#include <fstream>
#include <cmath>

#include <nlohmann/json.hpp>

namespace devserver {
namespace {

// Parsing runs with exceptions off, so malformed text gives a discarded value. That is not an
// array either, and the one check below covers both cases.
std::optional<nlohmann::json> ReadRows(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  auto rows = nlohmann::json::parse(in, nullptr, false);
  if (!rows.is_array()) {
    error = file.string() + " is not a JSON array of rows";
    return std::nullopt;
  }
  return rows;
}

// The rows of a file the catalogue may leave out: none when it is missing, but a file that is
// there and cannot be read fails the load as a required one does, so a broken file is never
// taken for an empty one.
std::optional<nlohmann::json> ReadOptionalRows(const std::filesystem::path& file, std::string& error) {
  // The error_code overload is used so that the check does not throw.
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return nlohmann::json::array();
  return ReadRows(file, error);
}

// Only a JSON integer counts: 5.0 or "5" gives the fallback, as does a missing key. A row that is
// not an object has no keys to find, so it reads as fallbacks too.
int64_t IntOf(const nlohmann::json& row, const char* key, int64_t fallback = 0) {
  const auto it = row.find(key);
  return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

// Accepts integers as well as fractions; anything else reads as 0.
double RealOf(const nlohmann::json& row, const char* key) {
  const auto it = row.find(key);
  return it != row.end() && it->is_number() ? it->get<double>() : 0;
}

std::string TextOf(const nlohmann::json& row, const char* key) {
  const auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads the columns the price tables share. The car id is not among them; callers whose rows
// belong to a car set it themselves.
Price PriceOf(const nlohmann::json& row) {
  Price p;
  p.coins = IntOf(row, "coin_price");
  p.points = IntOf(row, "point_price");
  p.installTime = IntOf(row, "install_time");
  p.categoryId = IntOf(row, "part_category_id");
  const auto it = row.find("is_purchasable");
  // Only an explicit false takes an item off sale; a missing or non-boolean flag leaves it
  // purchasable.
  p.purchasable = it == row.end() || !it->is_boolean() || it->get<bool>();
  return p;
}

}  // namespace

// Returns the error text on failure and nullopt on success. Most tables are stored by assignment
// to their key, so of two rows with the same id the later one wins.
std::optional<std::string> Catalogue::Load(const std::filesystem::path& dir) {
  std::string error;
  const auto cars = ReadRows(dir / "car.json", error);
  const auto bodyParts = ReadRows(dir / "car_part.json", error);
  const auto engineParts = ReadRows(dir / "engine_part.json", error);
  const auto wheels = ReadRows(dir / "wheel_to_car.json", error);
  const auto paints = ReadRows(dir / "car_color.json", error);
  const auto settings = ReadRows(dir / "game_settings.json", error);
  const auto slotSizes = ReadRows(dir / "inventory_limit.json", error);
  const auto engines = ReadRows(dir / "engine.json", error);
  const auto gearRatios = ReadRows(dir / "gear_ratio.json", error);
  const auto orderPackages = ReadRows(dir / "order_package.json", error);
  const auto carClasses = ReadRows(dir / "car_class.json", error);
  // Every required file has been tried by now, so with several failures the text names the last
  // one. Nothing has been stored yet at this point.
  if (!carClasses || !cars || !bodyParts || !engineParts || !wheels || !paints || !settings || !slotSizes ||
      !engines || !gearRatios || !orderPackages) {
    return error;
  }
  for (const auto& row : *orderPackages) {
    const auto storeId = row.find("i_tunes_id");
    // A package without a text store id is left out, so OrderPackage answers null for it.
    if (storeId == row.end() || !storeId->is_string()) continue;
    orderPackages_[IntOf(row, "order_package_id")] =
        OrderPackageEntry{storeId->get<std::string>(), IntOf(row, "coins"), IntOf(row, "points")};
  }
  for (const auto& row : *engines) {
    EngineEntry engine;
    engine.hp = RealOf(row, "hp");
    engine.torque = RealOf(row, "torque");
    engine.finalGearRatio = RealOf(row, "final_gear_ratio");
    engine.maxStress = RealOf(row, "max_stress");
    for (const char* key : {"cam_shaft_id", "header_id", "transmission_id"}) {
      // An id of 0 or a missing column means the engine lists no such part.
      if (const int64_t part = IntOf(row, key); part > 0) engine.stockPartIds.push_back(part);
    }
    engines_[IntOf(row, "engine_id")] = std::move(engine);
  }
  // The ratios are added to engines stored by the loop above, so this loop must come after it. A
  // ratio of an unknown engine is dropped.
  for (const auto& row : *gearRatios) {
    const auto engine = engines_.find(IntOf(row, "engine_id"));
    if (engine == engines_.end()) continue;
    engine->second.gearRatios.push_back(GearRatio{IntOf(row, "gear"), RealOf(row, "ratio")});
  }
  // File order need not be gear order, so each engine's ratios are sorted once all of them are in.
  for (auto& [id, engine] : engines_) {
    std::stable_sort(engine.gearRatios.begin(), engine.gearRatios.end(),
                     [](const GearRatio& a, const GearRatio& b) { return a.gear < b.gear; });
  }
  // Fragments are optional: a catalogue without the file has no car made of pieces of its own.
  const auto fragments = ReadOptionalRows(dir / "car_fragment.json", error);
  if (!fragments) return error;
  for (const auto& row : *fragments) {
    const int64_t pieces = IntOf(row, "number_of_pieces");
    // A count of 0 or less is not stored, so CarPiecesRequired answers nullopt for such a car
    // instead of a count of 0.
    if (pieces > 0) carPieces_[IntOf(row, "car_id")] = pieces;
  }
  for (const auto& row : *slotSizes) {
    inventorySlotPrices_[IntOf(row, "limit")] = IntOf(row, "point_price");
  }
  for (const auto& row : *carClasses) {
    registerCosts_[IntOf(row, "car_class_id")] = IntOf(row, "register_cost");
    // The win prize comes first in the pair and the lose prize second; RacePrize relies on that
    // order.
    racePrizes_[IntOf(row, "car_class_id")] = {IntOf(row, "win_prize"), IntOf(row, "lose_prize")};
  }
  for (const auto& row : *cars) {
    CarEntry car;
    car.price = PriceOf(row);
    car.repairTime = IntOf(row, "repair_time");
    car.deliveryTime = IntOf(row, "delivery_time");
    car.carClassId = IntOf(row, "car_class_id");
    car.engineId = IntOf(row, "engine_id");
    car.wheelId = IntOf(row, "wheels_id");
    car.tireId = IntOf(row, "tires_id");
    car.frontWheelOffset = IntOf(row, "front_wheel_offset");
    car.rearWheelOffset = IntOf(row, "rear_wheel_offset");
    car.minEt = RealOf(row, "min_et");
    cars_[IntOf(row, "car_id")] = car;
  }
  for (const auto& row : *bodyParts) {
    Price price = PriceOf(row);
    price.carId = IntOf(row, "car_id");
    bodyParts_[IntOf(row, "part_id")] = price;
  }
  for (const auto& row : *engineParts) engineParts_[IntOf(row, "part_id")] = PriceOf(row);
  for (const auto& row : *wheels) {
    // A wheel is priced per car, so the key is the pair of wheel and car.
    wheels_[{IntOf(row, "wheel_id"), IntOf(row, "car_id")}] = PriceOf(row);
    const int64_t low = IntOf(row, "min_diameter"), high = IntOf(row, "max_diameter");
    // The clamp bounds the list at 64 entries whatever the file says, and a negative count gives
    // none.
    const int64_t steps = std::clamp<int64_t>(IntOf(row, "diameter_steps"), 0, 64);
    std::vector<int64_t>& diameters = wheelDiameters_[{IntOf(row, "wheel_id"), IntOf(row, "car_id")}];
    // The steps run from the low to the high diameter in whole numbers: 15 to 18 in 4 steps gives
    // 15, 16, 17, 18, while 15 to 20 in 3 steps has a step of 5 / 2 = 2 and gives 15, 17, 19. With
    // a single step only the low one is offered, and the test avoids a division by zero.
    const int64_t step = steps > 1 ? (high - low) / (steps - 1) : 0;
    for (int64_t i = 0; i < steps; ++i) diameters.push_back(low + step * i);
  }
  for (const auto& row : *paints) {
    Price price = PriceOf(row);
    price.carId = IntOf(row, "car_id");  // 0: a colour every car offers
    paints_[IntOf(row, "car_color_id")] = price;
  }
  // Kits and tyres are sold only by catalogues that list them.
  const auto kits = ReadOptionalRows(dir / "kit.json", error);
  if (!kits) return error;
  const auto tires = ReadOptionalRows(dir / "tire_to_car.json", error);
  if (!tires) return error;
  for (const auto& row : *kits) {
    Price price = PriceOf(row);
    // Kit() reads a car id of 0 as a kit that fits every car.
    price.carId = IntOf(row, "car_id");
    kits_[IntOf(row, "kit_id")] = price;
  }
  for (const auto& row : *tires) {
    Price price = PriceOf(row);
    // A tyre row without a price is the car's stock tyre: not for sale.
    price.purchasable = price.purchasable && (price.coins > 0 || price.points > 0);
    price.carId = IntOf(row, "car_id");
    tires_[{IntOf(row, "tire_id"), price.carId}] = price;
  }
  const auto boostPackages = ReadOptionalRows(dir / "boost_package.json", error);
  if (!boostPackages) return error;
  for (const auto& row : *boostPackages) {
    boostPackages_[IntOf(row, "boost_package_id")] =
        BoostPackageEntry{IntOf(row, "quantity"), IntOf(row, "coins"), IntOf(row, "points")};
  }
  const auto dailyBonuses = ReadOptionalRows(dir / "daily_login_bonus.json", error);
  if (!dailyBonuses) return error;
  for (const auto& row : *dailyBonuses) {
    dailyBonuses_[IntOf(row, "day")] = DailyBonusEntry{IntOf(row, "reward_type"), IntOf(row, "quantity")};
  }
  const auto viralRewards = ReadOptionalRows(dir / "viral_reward.json", error);
  if (!viralRewards) return error;
  for (const auto& row : *viralRewards) {
    // Shares the daily bonus entry type, but its quantity comes from the "amount" column.
    viralRewards_[IntOf(row, "viral_type")] = DailyBonusEntry{IntOf(row, "reward_type"), IntOf(row, "amount")};
  }
  // The settings are rows of a name and a value. Names not listed here are ignored, and a setting
  // without a row keeps its member's initial value. A row whose value is not an integer does
  // overwrite it, with 0, or with 1 for the repair divisor.
  for (const auto& row : *settings) {
    if (!row.is_object() || !row.contains("property_name")) continue;
    const auto& name = row["property_name"];
    if (name == "maxGiftReceivePerInterval") gifts_.maxPerWindow = IntOf(row, "property_value");
    if (name == "giftReceiveIntervalInHour") gifts_.windowHours = IntOf(row, "property_value");
    if (name == "giftSentTimeRestrictionInHour") gifts_.sentRestrictionHours = IntOf(row, "property_value");
    if (name == "giftExpiryInHour") gifts_.expiryHours = IntOf(row, "property_value");
    if (name == "teamCreationCost") teamCreationCost_ = IntOf(row, "property_value");
    if (name == "numberOfTeamMembersLimit") teamMembersLimit_ = IntOf(row, "property_value");
    if (name == "editUsernameCostPoints") renameCost_ = IntOf(row, "property_value");
    if (name == "editUsernameIntervalInDays") renameIntervalDays_ = IntOf(row, "property_value");
    if (name == "licenseCompletePoints") licenceGrant_ = IntOf(row, "property_value");
    if (name == "dcRacePerDay") driversChallengeRacesPerDay_ = IntOf(row, "property_value");
    if (name == "repairCostDivisor") repairCostDivisor_ = IntOf(row, "property_value", 1);
    if (name == "rushCostPerHour") rushCostPerHour_ = IntOf(row, "property_value");
    if (name == "minDurationForFreeOfCharge") freeRushSeconds_ = IntOf(row, "property_value");
    if (name == "currencyConvertorDivisor") currencyDivisor_ = IntOf(row, "property_value");
    if (name == "sellValuePercentForInventoryItems") sellPercent_ = IntOf(row, "property_value");
    if (name == "dailyWinLimit") roomPrizes_.dailyWinLimit = IntOf(row, "property_value");
    if (name == "dailyLoseLimit") roomPrizes_.dailyLoseLimit = IntOf(row, "property_value");
    if (name == "dcResetHourInUTC") roomPrizes_.resetHourUtc = IntOf(row, "property_value");
  }
  // What inventory sales are priced by, where the catalogue lists it.
  const auto wheelRewards = ReadOptionalRows(dir / "wheel_reward.json", error);
  if (!wheelRewards) return error;
  const auto packages = ReadOptionalRows(dir / "upgrade_package.json", error);
  if (!packages) return error;
  // InventorySellCoins needs this link, since inventory wheels are known by their reward id and
  // not by their wheel id.
  for (const auto& row : *wheelRewards) wheelByReward_[IntOf(row, "wheel_reward_id")] = IntOf(row, "wheel_id");
  for (const auto& row : *packages) upgradePackages_[IntOf(row, "package_id")] = PriceOf(row);
  const auto rankPermissions = ReadOptionalRows(dir / "team_rank_permission.json", error);
  if (!rankPermissions) return error;
  for (const auto& row : *rankPermissions) {
    teamRankPermissions_.emplace(IntOf(row, "rank_id"), IntOf(row, "permission_id"));
  }
  const auto missionAwards = ReadOptionalRows(dir / "mission_award.json", error);
  if (!missionAwards) return error;
  // Needed only during the load: the awards are collected by id here and then summed into the
  // missions that name them.
  std::map<int64_t, MissionPay> awardPays;
  for (const auto& row : *missionAwards) {
    // Only fixed amounts are collected; a row with a positive multiplier adds nothing to the
    // award.
    if (!row.is_object() || RealOf(row, "base_value_multiplier") > 0) continue;
    // Rows that share an award id fill one entry, a field per type: a Coin row of 100 and an XP
    // row of 50 under one id give 100 coins and 50 XP.
    MissionPay& pay = awardPays[IntOf(row, "mission_award_id")];
    const std::string type = TextOf(row, "type");
    if (type == "Coin") pay.coins = IntOf(row, "value");
    if (type == "Point") pay.points = IntOf(row, "value");
    if (type == "XP") pay.xp = IntOf(row, "value");
  }
  const auto missions = ReadOptionalRows(dir / "mission.json", error);
  if (!missions) return error;
  for (const auto& row : *missions) {
    if (!row.is_object()) continue;
    // The entry is made even when the mission names no awards, so MissionAwards returns zeros for
    // a listed mission and null only for an unlisted one.
    MissionPay& pay = missionPays_[IntOf(row, "mission_id")];
    const auto hidden = row.find("hidden_from_user");
    pay.hidden = hidden != row.end() && hidden->is_boolean() && hidden->get<bool>();
    if (const auto ids = row.find("mission_award_ids"); ids != row.end() && ids->is_array()) {
      for (const auto& id : *ids) {
        if (!id.is_number_integer()) continue;
        if (const auto award = awardPays.find(id.get<int64_t>()); award != awardPays.end()) {
          // A mission may name several awards, so they add up: awards of 100 and 50 coins pay 150.
          // An id without a collected award adds nothing.
          pay.coins += award->second.coins;
          pay.points += award->second.points;
          pay.xp += award->second.xp;
        }
      }
    }
  }
  const auto levels = ReadOptionalRows(dir / "level.json", error);
  if (!levels) return error;
  for (const auto& row : *levels) {
    if (!row.is_object()) continue;
    const int64_t level = IntOf(row, "level");
    levelsByXp_.emplace_back(IntOf(row, "xp"), level);
    levelAwards_[level] = LevelAward{IntOf(row, "coins"), IntOf(row, "points")};
  }
  // Rows of equal XP keep their file order, as the client's sort keeps them.
  std::stable_sort(levelsByXp_.begin(), levelsByXp_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // The fallback above covers a value that is not an integer; this covers a stored 0 or negative
  // one, since RepairCost divides by it.
  if (repairCostDivisor_ <= 0) repairCostDivisor_ = 1;
  return std::nullopt;
}

namespace {
// Looks up without inserting, which operator[] would do. The pointer leads into the map itself, so
// it is valid only while the entry stays there.
template <class M, class K>
const typename M::mapped_type* Find(const M& map, const K& key) {
  const auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}
}  // namespace

int64_t Catalogue::RacePrize(int64_t carClassId, bool won) const {
  const auto* prizes = Find(racePrizes_, carClassId);
  if (!prizes) return 0;
  return won ? prizes->first : prizes->second;
}

int64_t Catalogue::RegisterCost(int64_t carClassId) const {
  const int64_t* cost = Find(registerCosts_, carClassId);
  return cost ? *cost : 0;
}

// Nullopt means the car has no piece count, which callers can tell apart from a number.
std::optional<int64_t> Catalogue::CarPiecesRequired(int64_t carId) const {
  const auto it = carPieces_.find(carId);
  if (it == carPieces_.end()) return std::nullopt;
  return it->second;
}

const CarEntry* Catalogue::Car(int64_t carId) const { return Find(cars_, carId); }
const BoostPackageEntry* Catalogue::BoostPackage(int64_t boostPackageId) const {
  return Find(boostPackages_, boostPackageId);
}
const DailyBonusEntry* Catalogue::DailyBonus(int64_t day) const { return Find(dailyBonuses_, day); }
const Catalogue::MissionPay* Catalogue::MissionAwards(int64_t missionId) const { return Find(missionPays_, missionId); }

// A level's XP is the point where that level ends, not where it starts: the walk stops at the
// first level whose XP is above the given one. With levels 1, 2 and 3 at 100, 300 and 600, an XP
// of 50 gives 1, exactly 100 gives 2, and 700 runs off the end and gives 3. Without level rows the
// result is 0. The ascending sort done in Load is required.
int64_t Catalogue::LevelForXp(int64_t xp) const {
  int64_t result = 0;
  for (const auto& [levelXp, level] : levelsByXp_) {
    result = level;
    if (levelXp > xp) break;
  }
  return result;
}

const Catalogue::LevelAward* Catalogue::LevelAwardFor(int64_t level) const { return Find(levelAwards_, level); }
const DailyBonusEntry* Catalogue::ViralReward(int64_t viralType) const { return Find(viralRewards_, viralType); }
// The challenge uses the class of the car with id 1, or 0 when the catalogue lacks that car.
int64_t Catalogue::DriversChallengeCarClassID() const {
  const CarEntry* car = Car(1);
  return car ? car->carClassId : 0;
}
const Price* Catalogue::BodyPart(int64_t partId) const { return Find(bodyParts_, partId); }
const Price* Catalogue::EnginePart(int64_t partId) const { return Find(engineParts_, partId); }
const Price* Catalogue::Wheel(int64_t wheelId, int64_t carId) const {
  return Find(wheels_, std::pair{wheelId, carId});
}
const Price* Catalogue::Paint(int64_t colorId) const { return Find(paints_, colorId); }
const EngineEntry* Catalogue::Engine(int64_t engineId) const { return Find(engines_, engineId); }
// The first diameter stored is the row's low one, which serves as the stock size; 0 means that
// none is listed for this wheel on this car.
int64_t Catalogue::StockWheelDiameter(int64_t wheelId, int64_t carId) const {
  const std::vector<int64_t>* diameters = Find(wheelDiameters_, std::pair{wheelId, carId});
  return diameters && !diameters->empty() ? diameters->front() : 0;
}

// The diameter must be one of the computed steps; being between the limits is not enough. With 15,
// 17 and 19 listed, 16 is refused.
bool Catalogue::OffersWheelDiameter(int64_t wheelId, int64_t carId, int64_t diameter) const {
  const std::vector<int64_t>* diameters = Find(wheelDiameters_, std::pair{wheelId, carId});
  return diameters && std::find(diameters->begin(), diameters->end(), diameter) != diameters->end();
}

// Gives the coins paid for one inventory item. The kind decides which table the reference id
// points into, and an unknown kind or id sells for 0.
int64_t Catalogue::InventorySellCoins(int64_t kind, int64_t referenceId,
                                      int64_t carPiecesRequired) const {
  // The client's arithmetic: the base in single precision, the share and percentage in double.
  const auto sell = [this](int64_t points, int64_t coins, double parts = 1.0) -> int64_t {
    // A price in points takes precedence over one in coins and is converted first. With a divisor
    // of 100 and a sell percentage of 50, an item of 20 points has a base of 2000 and sells for
    // 1000.
    const int64_t base = points > 0 ? points * currencyDivisor_ : coins;
    // The step through float rounds large bases: 16777217 becomes 16777216. Removing the cast
    // would change such results.
    double value = static_cast<double>(static_cast<float>(base));
    // Only car pieces pass a share. A car of 10000 coins in 4 pieces has a base of 2500 each,
    // which at 50 percent sells for 1250.
    if (parts != 1.0) {
      if (parts <= 0.0) return 0;
      value /= parts;
    }
    const double coinsBack = value * (static_cast<double>(static_cast<float>(sellPercent_)) / 100.0);
    // Fractions are cut off, not rounded, and the result is held within the 32-bit integer range.
    return static_cast<int64_t>(std::clamp(std::trunc(coinsBack), -2147483648.0, 2147483647.0));
  };
  const auto priced = [&sell](const Price* price) { return price ? sell(price->points, price->coins) : 0; };
  switch (kind) {
    case 2: {  // car piece
      const CarEntry* car = Car(referenceId);
      if (!car || carPiecesRequired <= 0) return 0;
      return sell(car->price.points, car->price.coins, static_cast<double>(carPiecesRequired));
    }
    case 3:
      return priced(BodyPart(referenceId));
    case 4:
      return priced(EnginePart(referenceId));
    case 6: {  // wheel, by its reward id
      const int64_t* wheelId = Find(wheelByReward_, referenceId);
      if (!wheelId) return 0;
      int64_t coins = 0, points = 0;
      // The reward names no car while wheels are priced per car, so the highest coin price and the
      // highest point price over all cars are taken, possibly from different rows.
      for (const auto& [key, price] : wheels_) {
        if (key.first != *wheelId) continue;
        coins = std::max(coins, price.coins);
        points = std::max(points, price.points);
      }
      // The points are already converted here, so the result goes to sell as a coin price; passing
      // it as points would convert it twice. With 30 points, 2000 coins and a divisor of 100 the
      // base is 3000.
      const int64_t base = std::max(points * currencyDivisor_, coins);
      return sell(0, base);
    }
    case 8:
      return priced(Paint(referenceId));
    case 10:
      return priced(Find(upgradePackages_, referenceId));
    default:
      return 0;
  }
}

// The slot count has to match a listed limit exactly. Nullopt means it is not listed, unlike a
// listed price of 0.
std::optional<int64_t> Catalogue::InventorySlotPrice(int64_t slots) const {
  const int64_t* price = Find(inventorySlotPrices_, slots);
  return price ? std::optional<int64_t>(*price) : std::nullopt;
}

// A kit made for another car is answered as if it did not exist, so callers need no check of their
// own.
const Price* Catalogue::Kit(int64_t kitId, int64_t carId) const {
  const Price* kit = Find(kits_, kitId);
  return kit && (kit->carId == 0 || kit->carId == carId) ? kit : nullptr;
}

// The car is part of the key, so unlike a kit a tyre row with car id 0 does not match other cars.
const Price* Catalogue::Tire(int64_t tireId, int64_t carId) const {
  return Find(tires_, std::pair{tireId, carId});
}

// Each started hour is charged in full: 3601 seconds at 5 points an hour cost 10. Time up to and
// including the free limit costs nothing, and the negated comparison also sends NaN to 0.
int64_t Catalogue::RushPoints(double remainingSeconds) const {
  if (!(remainingSeconds > 0) || remainingSeconds <= static_cast<double>(freeRushSeconds_)) return 0;
  return static_cast<int64_t>(std::ceil(remainingSeconds / 3600.0)) * rushCostPerHour_;
}

namespace {
// The share of the ceiling the damage is; 0 without damage or ceiling.
double WornShare(const CarEntry* car, const EngineEntry* engine, double damage) {
  // The negated comparisons also catch NaN, and the last one prevents a division by zero.
  if (!car || !engine || !(damage > 0) || !(engine->maxStress > 0)) return 0;
  // The share is not capped: damage of 150 against a ceiling of 100 gives 1.5, and cost and time
  // grow with it.
  return damage / engine->maxStress;
}
}  // namespace

int64_t Catalogue::RepairCost(int64_t carId, double damage) const {
  const CarEntry* car = Car(carId);
  const double share = WornShare(car, car ? Engine(car->engineId) : nullptr, damage);
  // A share other than 0 proves that the car was found, so this return also guards the use of the
  // car below.
  if (share == 0) return 0;
  // A car of 20000 coins with a divisor of 10 and half its ceiling in damage costs 20000 / 10 *
  // 0.5 = 1000. A car priced only in points costs 0 coins.
  return static_cast<int64_t>(
      std::round(static_cast<double>(car->price.coins) * (1.0 / static_cast<double>(repairCostDivisor_)) * share));
}

double Catalogue::RepairSeconds(int64_t carId, double damage) const {
  const CarEntry* car = Car(carId);
  const double share = WornShare(car, car ? Engine(car->engineId) : nullptr, damage);
  // Rounded up to whole seconds, where the cost is rounded to the nearest coin. An unknown car
  // gives 0.
  return std::ceil(static_cast<double>(car ? car->repairTime : 0) * share);
}

// Adds a tenth to the rush price and rounds up; a repair within the free limit stays free.
int64_t Catalogue::InstantRepairPoints(double remainingSeconds) const {
  const int64_t points = RushPoints(remainingSeconds);
  if (points == 0) return 0;
  // The single-precision 1.1f is slightly above 1.1, and the round-up makes that visible: 10
  // points give 11.0000002 and so 12. A double 1.1 would give 11.
  return static_cast<int64_t>(std::ceil(static_cast<double>(static_cast<float>(points)) * static_cast<double>(1.1f)));
}

const OrderPackageEntry* Catalogue::OrderPackage(int64_t orderPackageId) const {
  const auto it = orderPackages_.find(orderPackageId);
  return it == orderPackages_.end() ? nullptr : &it->second;
}

}  // namespace devserver
