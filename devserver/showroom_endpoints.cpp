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
// A mission collect (the sync action UpdateUserMission whose record is marked collected) is
// refused unless the player's award of that mission stands uncollected; a prize car in the same
// entry must be a catalogue car under a user-car id no car holds yet.
#include <algorithm>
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

HttpAnswer Buy(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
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

bool Collects(const Json& data) {
  const auto record = data.find(kMissionClass);
  return record != data.end() && Int(*record, kCollectedKey).value_or(0) != 0;
}

}  // namespace

std::optional<HttpAnswer> HandleStarterPack(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  if (call.path == ops::StarterPackCheck) return Check(core, player);
  if (call.path == ops::StarterPackPurchase) return Buy(core, call, player);
  return std::nullopt;
}

bool IsStarterPackEndpoint(const std::string& path) {
  return path == ops::StarterPackCheck || path == ops::StarterPackPurchase;
}

int MissionCollectRefusal(ServerCore& core, const PlayerRow& player, const Json& data) {
  if (!data.is_object() || !Collects(data)) return 0;
  const std::optional<int64_t> missionId = Int(data[std::string(kMissionClass)], kMissionIdKey);
  if (!missionId) return e::kMissingValue;
  const auto mission = core.state.Mission(player.userId, *missionId);
  if (!mission || !mission->awarded || mission->collected) return e::kAlreadyOwned;
  if (const auto car = data.find(t::kUserCar); car != data.end()) {
    const std::optional<int64_t> userCarId = Int(*car, t::kUserCarId);
    const std::optional<int64_t> carId = Int(*car, t::kCarId);
    if (!userCarId || !carId || !core.catalogue.Car(*carId)) return e::kUnknownItem;
    if (*userCarId <= 0 || core.state.Car(*userCarId)) return e::kUnknownUserCar;
  }
  return 0;
}

void ApplyMissionCollect(ServerCore& core, const PlayerRow& player, const Json& data) {
  if (!data.is_object() || !Collects(data)) return;
  const int64_t missionId = Int(data[std::string(kMissionClass)], kMissionIdKey).value_or(0);
  core.state.SetMission(player.userId, missionId, true, true);
  if (const auto car = data.find(t::kUserCar); car != data.end()) {
    const int64_t carId = Int(*car, t::kCarId).value_or(0);
    const CarEntry* entry = core.catalogue.Car(carId);
    core.state.AddCarWithId(player.userId, Int(*car, t::kUserCarId).value_or(0), carId,
                            Int(*car, t::kBodyColorId).value_or(entry ? entry->defaultColorId : 1));
  }
}

}  // namespace devserver
