// The double's showroom rules beyond the car purchase: the starter pack and the claim of a prize
// car.
//
// The starter pack (the option starterPack) is offered to every player who has not bought it:
// the check answers it under the log-in's key (an empty dictionary once bought or without one).
// Its purchase must name the offered pack, not bought before; it charges the discounted price in
// gems, gives the player the pack's car (its first car item, in the car's default colour) and
// the boosts of its boost items, all in one transaction, and answers the car (the client takes
// the price off its own balance).
//
// The player's missions run on the client, which reports their rows (the sync action
// UpdateUserMission). A record marked awarded and not collected records the award of that
// mission. A mission collect (a record marked collected) is refused once the mission was
// collected, and unless the award stands: recorded before, by an earlier entry of the same
// request, or (for a collect without a prize car) by the record itself. A prize car in the entry
// must be a catalogue car under a user-car id no car holds yet. The collect pays the mission's
// cash, gem and experience awards as the client's collect does, once.
//
// The client pays the award of each level a race's experience passes (its cash and gems) once
// the race is over; the experience a race brings is that of the missions the player never sees
// (the campaign's rounds and cups), which the client collects as the race's missions are
// worked, right after it. So a hidden mission's collect pays the levels its experience passes;
// a goal the player collects himself raises the level without an award, on both sides.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>

#include "api/vc_web_constants.h"
#include "devserver/protocol_texts.h"
#include "devserver/server_core.h"

namespace devserver {
namespace {

namespace e = texts::errors;
namespace t = texts;
namespace ops = VCWebPaths;

constexpr std::string_view kStarterPackKey = "starterPack";
constexpr std::string_view kStarterPackIdKey = "starterPackID";
constexpr std::string_view kDiscountPriceKey = "discountPrice";
constexpr std::string_view kItemsKey = "items";
constexpr std::string_view kItemTypeKey = "itemType";
constexpr std::string_view kItemIdKey = "itemID";
constexpr std::string_view kQuantityKey = "quantity";
constexpr std::string_view kCarItem = "Car";
constexpr std::string_view kBoostsItem = "Boosts";
constexpr std::string_view kMissionClass = "UserMission";
constexpr std::string_view kMissionIdKey = "missionID";
constexpr std::string_view kCollectedKey = "wasCollected";
constexpr std::string_view kAwardedKey = "wasAwarded";

// The pack offered to the player: none without one or once bought.
const Json* OfferedPack(ServerCore& core, const PlayerRow& player) {
  if (!core.options.starterPack || !core.options.starterPack->is_object()) return nullptr;
  const Json& pack = *core.options.starterPack;
  const auto id = Int(pack, kStarterPackIdKey);
  if (!id || core.state.StarterPackBought(player.userId, *id)) return nullptr;
  return &pack;
}

HttpAnswer Check(ServerCore& core, const PlayerRow& player) {
  HttpAnswer answer;
  if (const Json* pack = OfferedPack(core, player)) answer.payload = Json{{kStarterPackKey, *pack}};
  return answer;
}

HttpAnswer BuyStarterPack(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  const std::optional<int64_t> asked = Int(call.payload, kStarterPackIdKey);
  if (!asked) return HttpAnswer::Error(e::kMissingValue);
  const Json* pack = OfferedPack(core, player);
  if (!pack || Int(*pack, kStarterPackIdKey) != asked) return HttpAnswer::Error(e::kUnknownItem);
  const CarEntry* car = nullptr;
  int64_t carId = 0;
  int64_t boosts = 0;
  if (const auto items = pack->find(kItemsKey); items != pack->end() && items->is_array()) {
    for (const Json& item : *items) {
      const std::string type = Text(item, kItemTypeKey).value_or("");
      if (type == kCarItem && !car) {
        carId = Int(item, kItemIdKey).value_or(0);
        car = core.catalogue.Car(carId);
      }
      if (type == kBoostsItem) boosts += std::max<int64_t>(0, Int(item, kQuantityKey).value_or(0));
    }
  }
  if (!car) return HttpAnswer::Error(e::kUnknownItem);
  const int64_t price = std::max<int64_t>(0, Int(*pack, kDiscountPriceKey).value_or(0));
  int refusal = 0;
  int64_t userCarId = 0;
  core.state.Transaction([&] {
    if (!core.state.RecordStarterPack(player.userId, *asked)) {
      refusal = e::kAlreadyOwned;
      return false;
    }
    if (!core.state.Charge(player.userId, 0, -price)) {
      refusal = e::kNotEnoughPoints;
      return false;
    }
    userCarId = core.state.AddCar(player.userId, carId, car->defaultColorId);
    core.state.AddBoosts(player.userId, boosts);
    return true;
  });
  if (refusal) return HttpAnswer::Error(refusal);
  const auto bought = core.state.Car(userCarId);
  if (!bought) return HttpAnswer::Error(e::kServerFailure);
  HttpAnswer answer;
  answer.payload = Json{{t::kUserCar, CarJson(core.catalogue, core.state, *bought)}};
  return answer;
}

bool Flagged(const Json& data, std::string_view flag) {
  const auto record = data.find(kMissionClass);
  return record != data.end() && Int(*record, flag).value_or(0) != 0;
}

bool Collects(const Json& data) { return Flagged(data, kCollectedKey); }

// The experience added as the client adds it (its total kept within 32 bits) and, for a race's
// experience, the cash and gems of every level it passes. Within the caller's transaction.
void AddExperience(ServerCore& core, const std::string& userId, int64_t xp, bool fromRace) {
  const auto player = core.state.Player(userId);
  if (!player) return;
  const int64_t before = player->xp;
  const int64_t after = std::clamp<int64_t>(before + xp, INT32_MIN, INT32_MAX);
  core.state.SetXp(userId, after);
  if (!fromRace) return;
  const int64_t to = core.catalogue.LevelForXp(after);
  for (int64_t level = core.catalogue.LevelForXp(before) + 1; level <= to; ++level) {
    if (const Catalogue::LevelAward* award = core.catalogue.LevelAwardFor(level)) {
      core.state.Charge(userId, award->coins, award->points);
      core.Log("level " + std::to_string(level) + " reached by " + userId + ": paid " +
               std::to_string(award->coins) + " cash and " + std::to_string(award->points) + " gems");
    }
  }
}

}  // namespace

std::optional<HttpAnswer> HandleStarterPack(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  if (call.path == ops::StarterPackCheck) return Check(core, player);
  if (call.path == ops::StarterPackPurchase) return BuyStarterPack(core, call, player);
  return std::nullopt;
}

bool IsStarterPackEndpoint(const std::string& path) {
  return path == ops::StarterPackCheck || path == ops::StarterPackPurchase;
}

std::optional<int64_t> AwardReported(const Json& data) {
  if (!data.is_object() || Collects(data) || !Flagged(data, kAwardedKey)) return std::nullopt;
  return Int(data[std::string(kMissionClass)], kMissionIdKey);
}

int MissionCollectRefusal(ServerCore& core, const PlayerRow& player, const Json& data,
                          const std::set<int64_t>& awardedBefore) {
  if (!data.is_object() || !Collects(data)) return 0;
  const std::optional<int64_t> missionId = Int(data[std::string(kMissionClass)], kMissionIdKey);
  if (!missionId) return e::kMissingValue;
  const auto mission = core.state.Mission(player.userId, *missionId);
  if (mission && mission->collected) return e::kAlreadyOwned;
  // A prize car is given only for an award the double holds; a record that pays cash and gems
  // may report its award in the same entry (the client collects hidden missions as it awards them).
  const bool prizeCar = data.contains(t::kUserCar);
  const bool awarded = (mission && mission->awarded) || awardedBefore.contains(*missionId) ||
                       (!prizeCar && Flagged(data, kAwardedKey));
  if (!awarded) return e::kAlreadyOwned;
  if (const auto car = data.find(t::kUserCar); car != data.end()) {
    const std::optional<int64_t> userCarId = Int(*car, t::kUserCarId);
    const std::optional<int64_t> carId = Int(*car, t::kCarId);
    if (!userCarId || !carId || !core.catalogue.Car(*carId)) return e::kUnknownItem;
    if (*userCarId <= 0 || core.state.Car(*userCarId)) return e::kUnknownUserCar;
  }
  return 0;
}

void ApplyMissionCollect(ServerCore& core, const PlayerRow& player, const Json& data) {
  if (const auto awarded = AwardReported(data)) {
    const auto mission = core.state.Mission(player.userId, *awarded);
    if (!mission || !mission->awarded) core.state.SetMission(player.userId, *awarded, true, false);
    return;
  }
  if (!data.is_object() || !Collects(data)) return;
  const int64_t missionId = Int(data[std::string(kMissionClass)], kMissionIdKey).value_or(0);
  const Catalogue::MissionPay* pay = core.catalogue.MissionAwards(missionId);
  core.state.Transaction([&] {
    core.state.SetMission(player.userId, missionId, true, true);
    if (pay) {
      core.state.Charge(player.userId, pay->coins, pay->points);
      if (pay->xp != 0) AddExperience(core, player.userId, pay->xp, pay->hidden);
    }
    return true;
  });
  if (const auto car = data.find(t::kUserCar); car != data.end()) {
    const int64_t carId = Int(*car, t::kCarId).value_or(0);
    const CarEntry* entry = core.catalogue.Car(carId);
    const int64_t userCarId = Int(*car, t::kUserCarId).value_or(0);
    const bool added = core.state.AddCarWithId(
        player.userId, userCarId, carId, Int(*car, t::kBodyColorId).value_or(entry ? entry->defaultColorId : 1));
    // A new player's first car (the tutorial's prize, for a player who starts without one) comes
    // with the engine wear the starting cars come with; the client learns it at its next log-in.
    if (added && core.options.startingEngineDamage > 0 && core.state.Cars(player.userId, 0, 2).size() == 1) {
      core.state.SetEngineWear(userCarId, core.options.startingEngineDamage, 0);
    }
  }
}

}  // namespace devserver
