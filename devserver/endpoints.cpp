// The game rules behind each HTTP endpoint of the double.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <variant>

#include "api/vc_web_constants.h"
#include "devserver/acted_envelopes.h"
#include "devserver/protocol_texts.h"
#include "devserver/recorded_endpoints.h"
#include "devserver/socket_hub.h"
#include "devserver/server_core.h"
#include "model/car_price_rules.h"
#include "model/juv_sale.h"
#include "model/text_limits.h"

namespace devserver {
namespace {

namespace t = texts;
namespace e = texts::errors;
namespace p = texts::paths;

// The gift kind of a boost, as the client sends its boost gifts.
constexpr int64_t kBoostGiftKind = 1;

double Real(const Json& payload, std::string_view key) {
  if (!payload.is_object()) return 0;
  const auto it = payload.find(key);
  if (it == payload.end() || !it->is_number()) return 0;
  const double d = it->get<double>();
  return std::isfinite(d) ? d : 0;
}

// An owned row as it is on a new car or just bought: not installed since, not locked, no kit's.
Json FactoryFresh(Json row) {
  row["installedDate"] = 0;
  row["installStartDate"] = 0;
  row["installedForKit"] = false;
  row["isTemporary"] = false;
  return row;
}

Json PartJson(std::string_view type, int64_t partId, bool installed) {
  return FactoryFresh(Json{{"__type", type}, {"partID", partId}, {"installed", installed}, {"isLocked", false}});
}

// Whole server seconds, as the client's timers read them; 0 when no installation runs.
int64_t InstallStartDate(const ItemRow& item) {
  return item.installed && item.installStart > 0 ? static_cast<int64_t>(item.installStart) : 0;
}

Json WheelJson(int64_t wheelId, int64_t diameter) {
  return FactoryFresh(
      Json{{"__type", "UserWheel"}, {"type", "WheelToCar"}, {"wheelID", wheelId}, {"diameter", diameter}, {"locked", false}});
}

}  // namespace

Json CarJson(const Catalogue& catalogue, StateStore& state, const CarRow& car) {
  const CarEntry* stock = catalogue.Car(car.carId);
  const EngineEntry* engine = stock ? catalogue.Engine(stock->engineId) : nullptr;
  Json parts = Json::array();
  Json engineParts = Json::array();
  if (engine) {
    for (const int64_t partId : engine->stockPartIds) engineParts.push_back(PartJson("UserEnginePart", partId, true));
  }
  Json wheels = Json::array();
  const int64_t stockDiameter = stock ? catalogue.StockWheelDiameter(stock->wheelId, car.carId) : 0;
  const Json stockWheel = WheelJson(stock ? stock->wheelId : 0, stockDiameter);
  wheels.push_back(stockWheel);
  Json kits = Json::array();
  const int64_t stockTireId = stock ? stock->tireId : 0;
  Json ownedTires = Json::array({stockTireId});
  int64_t tireId = stockTireId;
  Json installedWheel = stockWheel;
  for (const ItemRow& item : state.Items(car.userCarId)) {
    if (item.diameter > 0) {
      wheels.push_back(WheelJson(item.itemId, item.diameter));
      if (item.installed) installedWheel = wheels.back();
    } else if (item.kind == t::kKitType) {
      kits.push_back(Json{{"__type", "UserKit"},
                          {"kitID", item.itemId},
                          {"installed", item.installed},
                          {"installedDate", 0},
                          {"installStartDate", InstallStartDate(item)},
                          {"isLocked", false}});
    } else if (item.kind == t::kTireType) {
      ownedTires.push_back(item.itemId);
      if (item.installed) tireId = item.itemId;
    } else {
      const bool engine = item.kind == t::kEnginePartType;
      Json part = PartJson(engine ? "UserEnginePart" : "UserCarPart", item.itemId, item.installed);
      part["installStartDate"] = InstallStartDate(item);
      (engine ? engineParts : parts).push_back(std::move(part));
    }
  }
  Json gears = Json::array();
  if (engine) {
    for (const GearRatio& gear : engine->gearRatios) {
      gears.push_back(Json{{"__type", "UserGearRatio"}, {"gear", gear.gear}, {"ratio", gear.ratio}});
    }
  }
  Json userEngine{{"__type", "UserEngine"},
                  {"engineID", stock ? stock->engineId : 0},
                  {"hp", engine ? engine->hp : 0.0},
                  {"torque", engine ? engine->torque : 0.0},
                  {"damage", car.engineDamage},
                  {"repairStartDate", static_cast<int64_t>(car.repairStart)},
                  {"finalGearRatio", engine ? engine->finalGearRatio : 0.0},
                  {"invalidate", false},
                  {"gearRatios", std::move(gears)},
                  {"userEngineParts", std::move(engineParts)},
                  {"userKits", std::move(kits)}};
  Json wheelsAndTires{{"__type", "WheelAndTireConfiguration"},
                      {"installedWheels", installedWheel},
                      {"ownedWheelsList", std::move(wheels)},
                      {"ownedTires", std::move(ownedTires)},
                      {"installedTireID", tireId},
                      {"installedFrontTireID", tireId},
                      {"installedRearTireID", tireId},
                      {"carFrontWheelOffset", stock ? stock->frontWheelOffset : 0},
                      {"carRearWheelOffset", stock ? stock->rearWheelOffset : 0}};
  Json reply{{"__type", "UserCar"},
              {"userCarID", car.userCarId},
              {"carID", car.carId},
              {"bodyColorID", car.bodyColorId},
              {"wrapID", 0},
              // The car's rating as an elapsed time (a race room rates its computer racers by
              // it): the stock car's, as the double does not model parts; the client rates the car
              // again itself once the garage changes it.
              {"speedRating", stock ? stock->minEt : 0.0},
              {"bestET", car.bestET},
              {"userCarParts", std::move(parts)},
              {"userEngine", std::move(userEngine)},
              {"wheelAndTireConfiguration", std::move(wheelsAndTires)},
              {"isRepairing", car.repairing},
              {"purchaseStartDate", car.deliveredDate > 0 && stock
                                        ? static_cast<int64_t>(car.deliveredDate) -
                                              stock->deliveryTime
                                        : 0},
              {"deliveredDate", car.deliveredDate},
              {"buyBackCost", car.buyBackCost}};
  // The date the car was lost, in whole server seconds, as the client reads dates.
  if (car.lost) reply["lostPinkSlipDate"] = static_cast<int64_t>(car.lostDate);
  return reply;
}

namespace {

// The text without the blanks and line breaks around it.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The rule the creation and the name check apply to a team's name (trimmed): a blank name is
// missing (611), one the creation screen would not send (over its characters, a control
// character, not UTF-8) refused (112); 0 for a name the rule allows.
int TeamNameRefusal(const std::string& name) {
  if (name.empty()) return e::kMissingValue;
  if (!TextLimits::AcceptableText(name, 1, TextLimits::kLongestTeamName)) return e::kCreateTeamNameRefused;
  return 0;
}

class Endpoints {
 public:
  Endpoints(ServerCore& core, const HttpCall& call) : core_(core), call_(call) {}

  HttpAnswer Run() {
    const std::string& path = call_.path;
    if (path == p::kServerTime) return ServerTime();
    if (path == p::kStaticVersion) return StaticVersion();
    if (path == p::kLogin) return Login();
    if (path == p::kTest500) return HttpAnswer::Status(500);
    if (path == p::kTest404) return HttpAnswer::Status(404);
    if (path == p::kTestError) return HttpAnswer::Error(e::kTestError);
    if (path == p::kTestErrorReload) {
      HttpAnswer a = HttpAnswer::Error(e::kTestError);
      a.reload = true;
      return a;
    }
    if (path == p::kTestBadJson) {
      HttpAnswer a;
      a.envelope = false;
      a.body = "[{\"payload\": this is not JSON";
      return a;
    }
    if (path == p::kTestSyncError) return HttpAnswer::Error(e::kTestSyncError);
    if (IsRaceRecordPath(path)) return RaceRecords();
    if (IsTurfWarSeasonEndpoint(core_, path)) {
      if (auto refused = SignedInPlayer()) return *refused;
      return HandleTurfWarSeason(core_, call_, player_);
    }
    // A bare read of the catalogue: no player to check.
    if (path == VCWebPaths::MysteryBoxes) return HttpAnswer::Ok(core_.mysteryBoxes);
    if (IsImageUploadEndpoint(path)) {
      if (auto refused = SignedInPlayer()) return *refused;
      return *HandleImageUpload(core_, call_, player_);
    }
    if (path == p::kTeamStatusMessage || path.starts_with(p::kDropTeamPrefix)) {
      if (auto refused = SignedInPlayer()) return *refused;
      return path == p::kTeamStatusMessage ? TeamStatusMessage() : DropTeam(path.substr(p::kDropTeamPrefix.size()));
    }
    if (IsMysteryBoxPurchaseEndpoint(path)) {
      if (auto refused = SignedInPlayer()) return *refused;
      return *HandleMysteryBoxPurchase(core_, call_, player_);
    }
    if (IsTeamApplicationOrSearch(path)) {
      const bool list = path.starts_with(p::kTeamApplicationsPrefix) || path.starts_with(p::kUserApplicationsPrefix);
      if (auto refused = list ? SessionPlayer() : SignedInPlayer()) return *refused;
      return TeamApplicationOrSearch(path);
    }
    // A name is free when the creation would take it: a name the rule allows that no team of the
    // double carries exactly.
    if (path == VCWebPaths::CheckTeamName) {
      const std::string name = Trimmed(Text(call_.payload, VCWebKeys::Name).value_or(""));
      if (const int refusal = TeamNameRefusal(name)) return HttpAnswer::Error(refusal);
      if (state().TeamNameTaken(name)) return HttpAnswer::Error(e::kCreateTeamNameTaken);
      return HttpAnswer::Ok(Json::object());
    }
    // Like the recorded-only operations, the team reads check only the envelope.
    if (IsRecordedOnlyEndpoint(path) && IsTeamRead(path)) return TeamRead(path);
    if (IsRecordedOnlyEndpoint(path)) return HttpAnswer::Ok(Json::object());
    // Everything below acts for a signed-in player.
    if (auto refused = SignedInPlayer()) return *refused;
    if (path == p::kCarPage) return CarPage();
    if (path == p::kRestore) return Restore();
    if (path == p::kSocketAddresses) return SocketAddresses();
    if (path == p::kRaceChatRoom) return RaceChatRoom();
    if (path == p::kSync) return Sync();
    if (path == p::kBuyCar) return BuyCar();
    if (path == p::kPaintCar) return PaintCar();
    if (path == p::kBuyPart) return BuyPart();
    if (path == p::kInstallPart) return InstallPart();
    if (path == p::kFinishPart) return FinishPart();
    if (path == p::kRushPart) return RushPart();
    if (path == p::kBuyBackCar) return BuyBackCar();
    if (path == p::kRushCarDelivery) return RushCarDelivery();
    if (path == p::kRepairEngine) return RepairEngine();
    if (path == p::kRushRepairEngine) return RushRepairEngine();
    if (path == p::kRushRepairAfterRace) return RushRepairAfterRace();
    if (path == p::kRepairComplete) return CompleteRepair();
    if (path == p::kCreateTeam) return CreateTeam();
    if (path == VCWebPaths::DriverLicence) return SaveLicence();
    if (path == p::kRaceFinishAI) return RaceFinishAI();
    if (auto answer = HandleFriendOrInventory(core_, call_, player_)) return *answer;
    if (auto answer = HandleRacerProfile(core_, call_)) return *answer;
    if (auto answer = HandleTurfWarTradeIn(core_, call_, player_)) return *answer;
    if (auto answer = HandleStorePurchase(core_, call_, player_)) return *answer;
    if (auto answer = HandleAdReward(core_, call_, player_)) return *answer;
    if (auto answer = HandleStarterPack(core_, call_, player_)) return *answer;
    if (auto answer = HandleGifting(core_, call_, player_)) return *answer;
    if (path == VCWebPaths::BroadcastMessages) return BroadcastMessagesAnswer(core_, call_);
    return HttpAnswer::Status(404);
  }

 private:
  StateStore& state() { return core_.state; }

  // The catalogue, and the player's opened counts and tokens of each box; each only when there
  // is something to carry, so a double without boxes sends the log-in it always did.
  void AddMysteryBoxes(const std::string& userId, Json& extras) {
    Json opened = Json::array();
    Json tokens = Json::array();
    for (const auto& row : state().MysteryBoxCounts(userId)) {
      opened.push_back({{"mysteryBoxID", row.boxId}, {"numberOpened", row.opened}});
      tokens.push_back({{"mysteryBoxID", row.boxId}, {"quantity", row.tokens}});
    }
    if (!opened.empty()) {
      extras["mysteryBoxesOpened"] = std::move(opened);
      extras["mysteryBoxTokens"] = std::move(tokens);
    }
    if (!core_.mysteryBoxes.empty()) extras["mysteryBoxes"] = core_.mysteryBoxes;
  }

  // Checks that the payload names a player and that the envelope carries that player's current
  // session key; the refusal otherwise.
  std::optional<HttpAnswer> SignedInPlayer() {
    const auto userId = Text(call_.payload, t::kUserId);
    if (!userId) return HttpAnswer::Error(e::kMissingValue);
    auto player = state().Player(*userId);
    if (!player) return HttpAnswer::Error(e::kUnknownUser);
    if (!call_.hasSessionKey || player->sessionKey.empty() ||
        !SameText(call_.sessionKey, player->sessionKey)) {
      core_.Log("refused " + call_.path + ": stale or missing session key");
      return HttpAnswer::Error(e::kStaleSession);
    }
    player_ = std::move(*player);
    return std::nullopt;
  }

  // The player whose session the envelope's key is, for the application lists: the client asks
  // for them as soon as its log-in has answered, when the `userID` it sends may not name its new
  // player yet, so the session alone says who asks; the refusal without a current session.
  std::optional<HttpAnswer> SessionPlayer() {
    auto player = call_.hasSessionKey ? state().PlayerBySessionKey(call_.sessionKey) : std::nullopt;
    if (!player) {
      core_.Log("refused " + call_.path + ": stale or missing session key");
      return HttpAnswer::Error(e::kStaleSession);
    }
    player_ = std::move(*player);
    return std::nullopt;
  }

  Json CarJson(const CarRow& car) { return devserver::CarJson(core_.catalogue, state(), car); }

  Json UserJson(const PlayerRow& player, const std::vector<CarRow>& cars) {
    Json list = Json::array();
    for (const CarRow& car : cars) list.push_back(CarJson(car));
    return Json{{"__type", "User"},
                {"userID", player.userId},
                {"username", player.username},
                {"coins", player.coins},
                {"points", player.points},
                {"xp", player.xp},
                {"streetCredits", player.streetCredits},
                {"currentUserCarID", player.currentCar},
                {"imgVersion", AvatarVersionOf(state(), player.userId)},
                // The ids of cars the client builds itself (claims) follow this one.
                {"lastUserCarID", state().LastUserCarId()},
                {"teamID", player.teamId.empty() ? Json(nullptr) : Json(player.teamId)},
                {"boostLeft", player.boosts},
                {"boostToggleOn", player.boosts > 0 && state().BoostState(player.userId).toggleOn},
                {"bestET", player.bestET},
                {"bestRT", player.bestRT},
                {std::string(t::kLastEditedUsername), state().Licence(player.userId).value_or(LicenceRow{}).lastEdited},
                {"playerID", state().GameServiceIDOf(player.userId, 1)},
                {"googlePlayID", state().GameServiceIDOf(player.userId, 2)},
                {"amazonGameCircleID", state().GameServiceIDOf(player.userId, 4)},
                {"cars", list},
                {"inventory", InventoryJson(state(), player.userId)}};
  }

  Json Balances() {
    const auto p = state().Player(player_.userId);
    return Json{{std::string(t::kCoins), p ? p->coins : 0}, {std::string(t::kPoints), p ? p->points : 0}};
  }

  HttpAnswer ServerTime() {
    if (core_.options.moveBaseAddressOnce && !call_.movedBase && !core_.moved.exchange(true)) {
      return HttpAnswer::Ok(Json{{t::kNewServerAddress, "http://127.0.0.1:" + std::to_string(core_.port.load()) + "/" +
                                                std::string(p::kMovedBase)}});
    }
    const std::string& base = call_.base;
    Json reply{{t::kServerTime, core_.Now()},
               {"staticDataURL", base + std::string(p::kStaticDataFile)},
               {t::kStaticDataVersion, core_.staticDataVersion},
               {"localizationURL", base + std::string(p::kLocalisationPrefix)},
               {"bundleBaseURL", base + std::string(p::kBundlePrefix)},
               {"soundBaseURL", base + std::string(p::kSoundPrefix)},
               {"carPageSize", core_.options.carPageSize},
               // The start-up chain's addresses: files, player files, engine bundles.
               {"requiredFreeSpaceMB", 0},
               {"assetBaseURL", base + "files/"},
               {"userAssetBaseURL", base + "files/users/"},
               {"unityAssetBaseURL", base + std::string(p::kBundlePrefix)}};
    // The client downloads its texts only when the reply names a version it has not stored.
    if (core_.languages.localisationVersion != -1) {
      reply["localizationVersion"] = core_.languages.localisationVersion;
      reply["localizationFileURL"] = base + std::string(p::kLocalisationPrefix) + "English.zip";
      reply["localizationValidThrough"] = 0;
    }
    return HttpAnswer::Ok(std::move(reply));
  }

  HttpAnswer StaticVersion() {
    const auto theirs = Text(call_.payload, t::kStaticDataVersion);
    return HttpAnswer::Ok(Json{{t::kStaticDataVersion, core_.staticDataVersion},
                   {"staticDataURL", call_.base + std::string(p::kStaticDataFile)},
                   {t::kStaticVersionCheckInterval, core_.options.staticVersionCheckSeconds},
                   {t::kStaticDataOutdated, !theirs || *theirs != core_.staticDataVersion}});
  }

  HttpAnswer Login() {
    auto device = Text(call_.payload, t::kDeviceId);
    if (!device || device->empty()) device = Text(call_.payload, t::kEngineDeviceId);
    if (!device || device->empty() || device->size() > 256) return HttpAnswer::Error(e::kMissingValue);
    // A log-in by a game-service id reaches the account linked to it; an id linked to no account
    // logs in by the device as usual.
    std::optional<std::string> linked;
    for (const auto& [type, key] : {std::pair<int64_t, std::string_view>{1, VCWebKeys::GameCenterID},
                                    {2, VCWebKeys::GooglePlayID},
                                    {4, VCWebKeys::GameCircleID}}) {
      const auto serviceId = Text(call_.payload, key);
      if (serviceId && !serviceId->empty()) linked = state().UserByGameServiceID(type, *serviceId);
      if (linked) break;
    }
    std::optional<PlayerRow> player;
    state().Transaction([&] {
      player = linked ? state().Player(*linked) : state().PlayerByDevice(*device);
      if (!player) {
        player = state().CreatePlayer(*device, core_.options.startingCoins, core_.options.startingPoints);
        int64_t current = 0;
        for (const int64_t carId : core_.options.startingCarIds) {
          const CarEntry* starter = core_.catalogue.Car(carId);
          const int64_t userCarId = state().AddCar(player->userId, carId, starter ? starter->defaultColorId : 1);
          if (core_.options.startingEngineDamage > 0) {
            state().SetEngineWear(userCarId, core_.options.startingEngineDamage, 0);
          }
          if (current != 0 && core_.options.startingDeliverySeconds) {
            state().SetCarDeliveredDate(userCarId,
                                        core_.Now() + static_cast<double>(*core_.options.startingDeliverySeconds));
          }
          if (current == 0) current = userCarId;
        }
        if (current != 0) state().SetCurrentCar(player->userId, current);
        for (const auto& item : core_.options.startingInventory) {
          state().AddInventoryItem(player->userId, item.kind, item.referenceId,
                                   std::floor(core_.Now()) - static_cast<double>(item.ageSeconds));
        }
        if (core_.options.startingInventorySlots) {
          state().SetInventoryLimit(player->userId, *core_.options.startingInventorySlots);
        }
        if (core_.options.startingXp > 0) state().SetXp(player->userId, core_.options.startingXp);
        for (const auto& gifting : core_.options.giftingFriends) {
          const auto sender = state().PlayerByDevice("gifting-" + gifting.name);
          if (!sender) continue;
          state().AddFriend(player->userId, sender->userId);
          state().AddFriend(sender->userId, player->userId);
          state().AddGift(sender->userId, player->userId, kBoostGiftKind, core_.NowSeconds());
        }
        if (core_.options.startingTeam) SeedStartingTeam(player->userId);
        core_.Log("new player " + player->userId);
      }
      player->sessionKey = RandomHex(16);
      state().SetSessionKey(player->userId, player->sessionKey);
      return true;
    });
    player = state().Player(player->userId);
    const int64_t pageSize = core_.options.carPageSize;
    const int64_t total = state().CarCount(player->userId);
    // The client reads the record under "user" when "users" holds no list, and the session key
    // from the extras; the key is also given at the top for the double's own clients.
    const LicenceRow licence = state().Licence(player->userId).value_or(LicenceRow{core_.options.licenceComplete, 0});
    Json extras{{"__type", "ExtraLoginInfo"},
                {"totalCarsAtLogin", total},
                {"loginUserCarPageSize", pageSize},
                {"sales", core_.sales},
                // Every new day's challenge starts at its first stage.
                {"dcCarClassID", core_.catalogue.DriversChallengeCarClassID()},
                {"dcRacesLeft", core_.catalogue.DriversChallengeRacesPerDay()},
                // The repair prices the double charges are those of multipliers of 1.
                {"abRushCostMultiplier", 1.0},
                {"abRepairCostMultiplier", 1.0},
                {"licenseInfoComplete", licence.complete},
                {"viralRewardsRemaining", kViralRewardsPerPlayer - ViralRewardsClaimed(state(), player->userId)},
                {t::kSessionKey, player->sessionKey}};
    // The room races counted against the daily prize limits today: the server's counters, which
    // the client takes over.
    const RoomRaceCountRow today = RoomRaceCountsToday(core_, player->userId);
    extras["dpWins"] = today.wins;
    extras["dpLosses"] = today.losses;
    AddSplashFixture(core_, state(), player->userId, extras);
    AddMysteryBoxes(player->userId, extras);
    AddAdExtras(core_, player->userId, extras);
    AddGiftExtras(core_, player->userId, extras);
    if (core_.turfWar.Loaded()) {
      extras["currentTurfWarEvents"] = core_.turfWar.Events();
      extras["turfWarStatuses"] = core_.turfWar.StatusesOf(player->userId);
    }
    // The record names the player's friends, with the Facebook ids that match them to the
    // player's Facebook friends and their requests.
    Json user = UserJson(*player, state().Cars(player->userId, 0, pageSize));
    Json friendRecords = Json::array();
    for (const std::string& id : state().Friends(player->userId)) {
      const auto other = state().Player(id);
      friendRecords.push_back(Json{{"__type", "Friend"},
                                   {"friendID", id},
                                   {"facebookID", state().FacebookIDOf(id)},
                                   {"username", other ? other->username : std::string()}});
    }
    user["friends"] = std::move(friendRecords);
    return HttpAnswer::Ok(Json{{"users", nullptr},
                   {"user", std::move(user)},
                   {"extraLoginInfo", std::move(extras)},
                   {t::kSessionKey, player->sessionKey}});
  }

  HttpAnswer CarPage() {
    const int64_t offset = std::max<int64_t>(0, Int(call_.payload, t::kCarCount).value_or(0));
    int64_t pageSize = Int(call_.payload, t::kPageSize).value_or(core_.options.carPageSize);
    if (pageSize <= 0 || pageSize > 500) pageSize = core_.options.carPageSize;
    Json cars = Json::array();
    for (const CarRow& car : state().Cars(player_.userId, offset, pageSize)) cars.push_back(CarJson(car));
    return HttpAnswer::Ok(Json{{"cars", cars}});
  }

  HttpAnswer Restore() {
    Json friends = Json::array();
    Json friendRecords = Json::array();
    for (const auto& id : state().Friends(player_.userId)) {
      friends.push_back(id);
      friendRecords.push_back(Json{{"__type", "Friend"}, {"friendID", id}});
    }
    // The record carries what a restore changes in the client's store: team, friends and the
    // pending race.
    Json user = UserJson(player_, state().Cars(player_.userId, 0, core_.options.carPageSize));
    user["friends"] = friendRecords;
    user["pendingRaceID"] = state().PendingRace(player_.userId).value_or("");
    // The extras carry the offer-wall payments still pending.
    Json extras{{"__type", "ExtraLoginInfo"}};
    AddAdExtras(core_, player_.userId, extras);
    const bool offers = extras.contains("userOfferPayments");
    return HttpAnswer::Ok(Json{{"users", nullptr},
                   {"user", user},
                   {"extraLoginInfo", offers ? Json{{"__type", "ExtraLoginInfo"}, {"userOfferPayments", extras["userOfferPayments"]}} : Json(nullptr)},
                   {"friends", friends},
                   {t::kTeamReply, player_.teamId.empty() ? Json(nullptr) : Json{{"teamID", player_.teamId}}},
                   {t::kServerTime, core_.Now()}});
  }

  HttpAnswer SocketAddresses() {
    const std::string ws = "ws://127.0.0.1:" + std::to_string(core_.port.load()) + "/";
    const std::string query(p::kSocketUserQuery);
    // The main socket's addresses, in the order the client tries them.
    return HttpAnswer::Ok(Json::array({Json{{p::kSocketAddressKey, ws + std::string(p::kMainSocket) + query}}}));
  }

  // The race-socket servers: the double's own race socket (the client appends the user id).
  HttpAnswer RaceChatRoom() {
    const std::string ws = "ws://127.0.0.1:" + std::to_string(core_.port.load()) + "/";
    return HttpAnswer::Ok(Json::array({Json{{RaceRoomKeys::Address,
                                 ws + std::string(p::kRaceSocket) + std::string(p::kSocketUserQuery)}}}));
  }

  HttpAnswer Sync() {
    const auto it = call_.payload.find(t::kSyncActionList);
    if (it == call_.payload.end() || !it->is_array()) return HttpAnswer::Error(e::kMissingValue);
    // A refused mission collect refuses the whole request before any entry is applied.
    std::set<int64_t> awarded;
    for (const Json& entry : *it) {
      if (!entry.is_object() || Text(entry, t::kSyncAction).value_or("") != t::kSyncUpdateUserMission) continue;
      const auto data = entry.find(t::kSyncData);
      if (data == entry.end()) continue;
      if (const int refusal = MissionCollectRefusal(core_, player_, *data, awarded)) {
        core_.Log("refused a mission collect: code " + std::to_string(refusal));
        return HttpAnswer::Error(refusal);
      }
      if (const auto mission = AwardReported(*data)) awarded.insert(*mission);
    }
    for (const Json& entry : *it) {
      if (!entry.is_object()) continue;
      const std::string action = Text(entry, t::kSyncAction).value_or("");
      const Json data = entry.contains(t::kSyncData) ? entry[std::string(t::kSyncData)] : Json::object();
      state().RecordSyncEntry(player_.userId, action, data.dump(), Int(entry, t::kSyncTime).value_or(0));
      // A refused entry refuses the request (the entries before it stay applied).
      if (const int refusal = ApplySync(action, data)) return HttpAnswer::Error(refusal);
    }
    HttpAnswer a = HttpAnswer::Ok(Json::object());
    a.syncSequence = state().NextSyncSequence(player_.userId);
    return a;
  }

  std::optional<CarRow> OwnCar(const Json& values) {
    auto id = Int(values, t::kUserCarId);
    if (!id) id = Int(values, t::kCarId);
    if (!id) return std::nullopt;
    auto car = state().Car(*id);
    if (!car || car->userId != player_.userId) return std::nullopt;
    return car;
  }

  // What selling the car pays, as the client reckons it: its catalogue car's coin price after the
  // car's running sale (one of the sales the double hands out), by the catalogue's sale rule.
  int64_t SalePriceOf(const CarRow& car) {
    const CarEntry* entry = core_.catalogue.Car(car.carId);
    if (!entry) return 0;
    const auto clamped = [](int64_t value) {
      return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    };
    const std::optional<int64_t> sale =
        core_.SaleOf(static_cast<int64_t>(IJUVSale::JUVSaleItemType::Car), car.carId);
    return CarPriceRules::SalePrice(CarPriceRules::SaleAdjusted(
        clamped(entry->price.coins), sale ? std::optional<int32_t>(clamped(*sale)) : std::nullopt));
  }
  // The error code of a refused entry, else 0.
  int ApplySync(const std::string& action, const Json& data) {
    if (action == t::kSyncRegisterCar) {
      // The campaign registration of a car for its class, paid in gems.
      const auto car = OwnCar(data);
      if (!car) return e::kUnknownUserCar;
      const CarEntry* entry = core_.catalogue.Car(car->carId);
      const int64_t cost = entry ? core_.catalogue.RegisterCost(entry->carClassId) : 0;
      bool paid = false;
      state().Transaction([&] { return paid = state().Charge(player_.userId, 0, -cost); });
      return paid ? 0 : e::kNotEnoughPoints;
    }
    if (action == t::kSyncSetCurrentCar) {
      if (const auto car = OwnCar(data)) state().SetCurrentCar(player_.userId, car->userCarId);
    } else if (action == t::kSyncSellCar) {
      const auto car = OwnCar(data);
      if (!car || state().CarCount(player_.userId) <= 1) return 0;  // the last car stays
      const int64_t price = SalePriceOf(*car);
      state().Transaction([&] {
        state().RemoveCar(car->userCarId);
        state().Charge(player_.userId, price, 0);
        return true;
      });
    } else if (action == t::kSyncUpdateUserMission) {
      ApplyMissionCollect(core_, player_, data);
    } else if (action == t::kSyncRaceSummary) {
      const auto won = data.find("won");
      const bool lost = won != data.end() && won->is_boolean() && !won->get<bool>();
      if (lost) {
        state().Transaction([&] {
          PayCampaignLoss(core_, player_.userId, Int(data, t::kUserCarId).value_or(player_.currentCar));
          return true;
        });
      }
    } else if (action == t::kSyncBestTimes) {
      state().SetBestTimes(player_.userId, Real(data, t::kBestET), Real(data, t::kBestRT));
    }
    return 0;
  }

  // Charges the price in the chosen currency (1: points, else coins, falling back to the one
  // the item has a price in) and runs `grant` in the same transaction.
  // An item priced in one currency only is bought in it whichever was asked for, unless the
  // purchase must be paid in the currency asked (a car: its screen shows a price per currency),
  // where an item without a price in it is not for sale in it.
  enum class Currency { kAsPriced, kAsAsked };
  HttpAnswer Purchase(const Price& price, bool points, const std::function<bool()>& grant,
                      Currency currency = Currency::kAsPriced) {
    if (!price.purchasable) return HttpAnswer::Error(e::kUnknownItem);
    if (currency == Currency::kAsAsked) {
      if ((points ? price.points : price.coins) <= 0) return HttpAnswer::Error(e::kUnknownItem);
    } else {
      if (!points && price.coins == 0 && price.points > 0) points = true;
      if (points && price.points == 0 && price.coins > 0) points = false;
    }
    int refusal = 0;
    state().Transaction([&] {
      if (!state().Charge(player_.userId, points ? 0 : -price.coins, points ? -price.points : 0)) {
        refusal = points ? e::kNotEnoughPoints : e::kNotEnoughCoins;
        return false;
      }
      if (!grant()) {
        refusal = e::kAlreadyOwned;
        return false;
      }
      return true;
    });
    if (refusal) return HttpAnswer::Error(refusal);
    return HttpAnswer::Ok(Json::object());
  }

  HttpAnswer BuyCar() {
    const auto carId = Int(call_.payload, t::kCarId);
    const CarEntry* car = carId ? core_.catalogue.Car(*carId) : nullptr;
    if (!car) return HttpAnswer::Error(e::kUnknownItem);
    const int64_t color = Int(call_.payload, t::kBodyColorId).value_or(car->defaultColorId);
    // The colour must be one the car offers: a catalogue colour of every car or of this one.
    const Price* paint = core_.catalogue.Paint(color);
    if (color != car->defaultColorId && (!paint || (paint->carId != 0 && paint->carId != *carId))) {
      return HttpAnswer::Error(e::kUnknownItem);
    }
    int64_t userCarId = 0;
    HttpAnswer a = Purchase(
        car->price, Int(call_.payload, t::kCurrency).value_or(0) == 1,
        [&] {
          userCarId = state().AddCar(player_.userId, *carId, color);
          // Delivered after the catalogue car's delivery time (or the one the options set) on the
          // server clock.
          const int64_t delivery = core_.options.carDeliverySeconds.value_or(car->deliveryTime);
          if (delivery > 0) {
            state().SetCarDeliveredDate(userCarId, std::floor(core_.Now()) + static_cast<double>(delivery));
          }
          return true;
        },
        Currency::kAsAsked);
    if (a.errorCode) return a;
    a.payload = Balances();
    a.payload[std::string(t::kUserCar)] = CarJson(*state().Car(userCarId));
    return a;
  }

  HttpAnswer PaintCar() {
    const auto car = OwnCar(call_.payload);
    if (!car) return HttpAnswer::Error(e::kUnknownUserCar);
    const auto colorId = Int(call_.payload, t::kColorId);
    const Price* paint = colorId ? core_.catalogue.Paint(*colorId) : nullptr;
    // A colour of every car or of this car's model only.
    if (!paint || (paint->carId != 0 && paint->carId != car->carId)) return HttpAnswer::Error(e::kUnknownItem);
    HttpAnswer a = Purchase(*paint, false, [&] {
      if (car->bodyColorId == *colorId) return false;
      state().SetCarColor(car->userCarId, *colorId);
      return true;
    });
    if (a.errorCode) return a;
    a.payload = Balances();
    a.payload[std::string(t::kUserCar)] = CarJson(*state().Car(car->userCarId));
    return a;
  }

  HttpAnswer BuyPart() {
    const auto car = OwnCar(call_.payload);
    if (!car) return HttpAnswer::Error(e::kUnknownUserCar);
    const auto id = Int(call_.payload, t::kInstallableId);
    const std::string type = Text(call_.payload, t::kType).value_or("");
    const auto diameter = Int(call_.payload, t::kWheelDiameter);
    if (!id) return HttpAnswer::Error(e::kMissingValue);
    const Price* price = nullptr;
    ItemRow item{type, *id, 0};
    if (diameter) {
      // Only a diameter the car's row offers is sold.
      if (!core_.catalogue.OffersWheelDiameter(*id, car->carId, *diameter)) return HttpAnswer::Error(e::kUnknownItem);
      price = core_.catalogue.Wheel(*id, car->carId);
      item.diameter = *diameter;
    } else if (type == t::kEnginePartType) {
      price = core_.catalogue.EnginePart(*id);
    } else if (type == t::kKitType) {
      price = core_.catalogue.Kit(*id, car->carId);
    } else if (type == t::kTireType) {
      price = core_.catalogue.Tire(*id, car->carId);
    } else {
      price = core_.catalogue.BodyPart(*id);
      if (price && price->carId != 0 && price->carId != car->carId) price = nullptr;
    }
    if (!price) return HttpAnswer::Error(e::kUnknownItem);
    HttpAnswer a = Purchase(*price, Int(call_.payload, t::kCurrency).value_or(0) == 1,
                            [&] { return state().AddItem(car->userCarId, item); });
    if (a.errorCode) return a;
    a.payload = Balances();
    a.payload[std::string(t::kUserCar)] = CarJson(*state().Car(car->userCarId));
    return a;
  }

  // The car's item the payload names (type, id and, for a wheel, its diameter) with its
  // installation time; the refusal otherwise.
  struct NamedItem {
    CarRow car;
    ItemRow item;
    int64_t installTime = 0;
    int64_t categoryId = 0;
  };
  std::variant<NamedItem, HttpAnswer> OwnedItem() {
    const auto car = OwnCar(call_.payload);
    if (!car) return HttpAnswer::Error(e::kUnknownUserCar);
    const auto id = Int(call_.payload, t::kInstallableId);
    if (!id) return HttpAnswer::Error(e::kMissingValue);
    const std::string type = Text(call_.payload, t::kType).value_or("");
    const auto item = state().Item(car->userCarId, type, *id);
    if (!item) return HttpAnswer::Error(e::kUnknownItem);
    const auto diameter = Int(call_.payload, t::kWheelDiameter);
    if (diameter && *diameter != item->diameter) return HttpAnswer::Error(e::kUnknownItem);
    const Price* price = nullptr;
    if (type == t::kEnginePartType) {
      price = core_.catalogue.EnginePart(*id);
    } else if (type == t::kKitType) {
      price = core_.catalogue.Kit(*id, car->carId);
    } else if (type != t::kTireType && item->diameter == 0) {
      price = core_.catalogue.BodyPart(*id);
    }
    // Wheels and tyres are fitted at once.
    return NamedItem{*car, *item, price ? price->installTime : 0, price ? price->categoryId : 0};
  }

  HttpAnswer CarReply(const CarRow& car) {
    HttpAnswer a = HttpAnswer::Ok(Balances());
    a.payload[std::string(t::kUserCar)] = CarJson(*state().Car(car.userCarId));
    return a;
  }

  bool Installing(const ItemRow& item) const { return item.installed && item.installStart > 0; }

  // Whether another part of the same kind and category is installing on the car: one
  // installation runs per category.
  bool CategoryInstalling(const NamedItem& job) {
    const bool part = job.item.kind == t::kEnginePartType ||
                      (job.item.kind != t::kKitType && job.item.kind != t::kTireType && job.item.diameter == 0);
    if (job.categoryId == 0 || !part) return false;
    for (const ItemRow& other : state().Items(job.car.userCarId)) {
      if (other.kind != job.item.kind || other.itemId == job.item.itemId || !Installing(other)) continue;
      const Price* price = other.kind == t::kEnginePartType ? core_.catalogue.EnginePart(other.itemId)
                                                            : core_.catalogue.BodyPart(other.itemId);
      if (price && price->categoryId == job.categoryId) return true;
    }
    return false;
  }

  HttpAnswer InstallPart() {
    auto named = OwnedItem();
    if (auto* refusal = std::get_if<HttpAnswer>(&named)) return *refusal;
    NamedItem& job = std::get<NamedItem>(named);
    const CarRow& car = job.car;
    ItemRow& item = job.item;
    const int64_t installTime = job.installTime;
    if (item.installed) return HttpAnswer::Error(e::kNotInstallable);
    if (CategoryInstalling(job)) return HttpAnswer::Error(e::kNotInstallable);
    item.installed = true;
    item.installStart = installTime > 0 ? core_.Now() : 0;
    state().Transaction([&] {
      // One wheel and one tyre are fitted at a time.
      if (item.diameter > 0 || item.kind == t::kTireType) state().UninstallOthers(car.userCarId, item);
      state().SetItemInstallation(car.userCarId, item);
      return true;
    });
    return CarReply(car);
  }

  // The named item when it is installing; the refusal otherwise.
  std::variant<NamedItem, HttpAnswer> InstallingItem() {
    auto named = OwnedItem();
    if (const auto* job = std::get_if<NamedItem>(&named); job && !Installing(job->item)) {
      return HttpAnswer::Error(e::kNotInstalling);
    }
    return named;
  }

  // Seconds of an installing item's time left on the server clock.
  double TimeLeft(const NamedItem& job) const {
    return job.item.installStart + static_cast<double>(job.installTime) - core_.Now();
  }

  // Charges the gems and marks the installing item installed; the car's reply.
  HttpAnswer CompleteInstall(NamedItem& job, int64_t points) {
    return ChargeThen(0, points, job.car, [&] {
      job.item.installStart = 0;
      state().SetItemInstallation(job.car.userCarId, job.item);
    });
  }

  HttpAnswer FinishPart() {
    auto named = InstallingItem();
    if (auto* refusal = std::get_if<HttpAnswer>(&named)) return *refusal;
    NamedItem& job = std::get<NamedItem>(named);
    if (TimeLeft(job) > 0) return HttpAnswer::Error(e::kInstallationRunning);
    return CompleteInstall(job, 0);
  }

  HttpAnswer RushPart() {
    auto named = InstallingItem();
    if (auto* refusal = std::get_if<HttpAnswer>(&named)) return *refusal;
    NamedItem& job = std::get<NamedItem>(named);
    return CompleteInstall(job, core_.catalogue.RushPoints(TimeLeft(job)));
  }

  HttpAnswer RushCarDelivery() {
    const auto car = OwnCar(call_.payload);
    if (!car) return HttpAnswer::Error(e::kUnknownUserCar);
    const double remaining = car->deliveredDate - core_.Now();
    if (!(remaining > 0)) return HttpAnswer::Error(e::kNotBeingDelivered);
    return ChargeThen(0, core_.catalogue.RushPoints(remaining), *car,
                      [&] { state().SetCarDeliveredDate(car->userCarId, 0); });
  }

  HttpAnswer BuyBackCar() {
    const auto car = OwnCar(call_.payload);
    if (!car) return HttpAnswer::Error(e::kUnknownUserCar);
    if (!car->lost) return HttpAnswer::Error(e::kNotLost);
    return ChargeThen(0, car->buyBackCost, *car,
                      [&] { state().SetCarLost(car->userCarId, false, 0); });
  }

  // Charges the coins and gems and applies the change in one transaction; the car's reply, or
  // the refusal for the balance that falls short.
  HttpAnswer ChargeThen(int64_t coins, int64_t points, const CarRow& car,
                        const std::function<void()>& change) {
    const bool charged = state().Transaction([&] {
      if (!state().Charge(player_.userId, -coins, -points)) return false;
      change();
      return true;
    });
    if (!charged) return HttpAnswer::Error(points > 0 ? e::kNotEnoughPoints : e::kNotEnoughCoins);
    return CarReply(car);
  }

  // Seconds of the car's running repair left on the server clock.
  double RepairTimeLeft(const CarRow& car) const {
    return core_.catalogue.RepairSeconds(car.carId, car.engineDamage) + car.repairStart - core_.Now();
  }

  // The worn engine's repair, paid in coins; it runs from now for its repair time.
  HttpAnswer RepairEngine() {
    const auto car = OwnCar(call_.payload);
    if (!car) return HttpAnswer::Error(e::kUnknownUserCar);
    if (!(car->engineDamage > 0)) return HttpAnswer::Error(e::kNoEngineDamage);
    if (car->repairStart > 0) return HttpAnswer::Error(e::kRepairRunning);
    return ChargeThen(core_.catalogue.RepairCost(car->carId, car->engineDamage), 0, *car,
                      [&] { state().SetEngineWear(car->userCarId, car->engineDamage, std::trunc(core_.Now())); });
  }

  // The end of a repair whose time is up: the engine is as new. The client reports the end of a
  // rushed repair too, after the rush has ended it: an engine already as new is a success that
  // changes nothing.
  HttpAnswer CompleteRepair() {
    const auto car = OwnCar(call_.payload);
    if (!car) return HttpAnswer::Error(e::kUnknownUserCar);
    if (!(car->repairStart > 0)) {
      if (car->engineDamage > 0) return HttpAnswer::Error(e::kNoRepairRunning);
      return CarReply(*car);
    }
    if (RepairTimeLeft(*car) > 0) return HttpAnswer::Error(e::kRepairRunning);
    state().SetEngineWear(car->userCarId, 0, 0);
    return CarReply(*car);
  }

  // A running repair finished at once for the gems of its time left.
  HttpAnswer RushRepairEngine() {
    const auto car = OwnCar(call_.payload);
    if (!car) return HttpAnswer::Error(e::kUnknownUserCar);
    if (!(car->repairStart > 0)) return HttpAnswer::Error(e::kNoRepairRunning);
    return ChargeThen(0, core_.catalogue.RushPoints(RepairTimeLeft(*car)), *car,
                      [&] { state().SetEngineWear(car->userCarId, 0, 0); });
  }

  // The post-race repair bought and finished in one: the gems of the whole repair time (or of
  // the time left of one running), raised by the instant-repair factor.
  HttpAnswer RushRepairAfterRace() {
    const auto car = OwnCar(call_.payload);
    if (!car) return HttpAnswer::Error(e::kUnknownUserCar);
    if (!(car->engineDamage > 0)) return HttpAnswer::Error(e::kNoEngineDamage);
    const double left = car->repairStart > 0 ? RepairTimeLeft(*car)
                                             : core_.catalogue.RepairSeconds(car->carId, car->engineDamage);
    return ChargeThen(0, core_.catalogue.InstantRepairPoints(left), *car,
                      [&] { state().SetEngineWear(car->userCarId, 0, 0); });
  }

  // The racer licence: the first name is free (and grants the licence gems); a later rename costs
  // the rename price in gems, once per rename interval from the last name saved. The reply
  // carries the date of this name.
  HttpAnswer SaveLicence() {
    const std::string name = Trimmed(Text(call_.payload, VCWebKeys::UserName).value_or(""));
    if (name.empty()) return HttpAnswer::Error(e::kMissingValue);
    // The name the licence and account screens would send: 3 to 100 characters of plain text.
    if (!TextLimits::AcceptableText(name, TextLimits::kShortestRacerName, TextLimits::kLongestRacerName)) {
      core_.Log("licence name of " + player_.userId + " refused: not 3 to 100 characters of plain text");
      return HttpAnswer::Error(e::kLicenceNameRefused);
    }
    const auto now = static_cast<int64_t>(std::floor(core_.Now()));
    int refusal = 0;
    state().Transaction([&] {
      LicenceRow licence = state().Licence(player_.userId).value_or(LicenceRow{core_.options.licenceComplete, 0});
      if (licence.complete) {
        if (licence.lastEdited + core_.catalogue.RenameIntervalDays() * 86400 > now) {
          refusal = e::kLicenceRefused;
          return false;
        }
        if (!state().Charge(player_.userId, 0, -core_.catalogue.RenameCost())) {
          refusal = e::kNotEnoughPoints;
          return false;
        }
      } else {
        state().Charge(player_.userId, 0, core_.catalogue.LicenceGrant());
        licence.complete = true;
      }
      licence.lastEdited = now;
      state().SetLicence(player_.userId, name, licence);
      return true;
    });
    if (refusal) return HttpAnswer::Error(refusal);
    core_.Log("licence saved for " + player_.userId);
    const LicenceRow saved = state().Licence(player_.userId).value_or(LicenceRow{});
    return HttpAnswer::Ok(Json{{std::string(t::kLastEditedUsername), saved.lastEdited}});
  }

  HttpAnswer CreateTeam() {
    const auto it = call_.payload.find(t::kTeam);
    if (it == call_.payload.end() || !it->is_object()) return HttpAnswer::Error(e::kMissingValue);
    const std::string name = Trimmed(Text(*it, t::kTeamName).value_or(""));
    if (const int refusal = TeamNameRefusal(name)) return HttpAnswer::Error(refusal);
    if (!player_.teamId.empty()) return HttpAnswer::Error(e::kCreateTeamAlreadyInTeam);
    std::string teamId;
    int refusal = 0;
    state().Transaction([&] {
      if (!state().Charge(player_.userId, -core_.catalogue.TeamCreationCost(), 0)) {
        refusal = e::kCreateTeamNotEnoughCoins;
        return false;
      }
      const auto created = state().CreateTeam(name, player_.userId);
      if (!created) {
        refusal = e::kCreateTeamNameTaken;
        return false;
      }
      teamId = *created;
      state().SetTeam(player_.userId, teamId);
      state().SetTeamRank(player_.userId, 1);
      if (const auto status = Text(*it, p::kStatusMessage); status && !status->empty()) {
        state().SetTeamStatus(teamId, *status);
      }
      return true;
    });
    if (refusal) return HttpAnswer::Error(refusal);
    const auto player = state().Player(player_.userId);
    return HttpAnswer::Ok(Json{{t::kTeamReply, TeamJson(teamId, *state().Team(teamId))},
                   {t::kUserNonAtomic,
                    Json{{"__type", "UserNonAtomic"}, {"coins", player->coins}, {"teamID", teamId}}}});
  }

  // Team and turf-war reads, answered whoever asks. A team lists its members in the order they joined, its creator
  // ranked 1 (leader) and the others 3; the double keeps no bank movements or event points, so
  // those lists are empty, the score board lists
  // the members at 0 and the team's entry in an event board has no points.
  // A team with its members in the order they joined, each with its stored rank.
  Json TeamJson(const std::string& teamId, const StateStore::TeamRow& team) {
    Json members = Json::array();
    for (const std::string& member : state().TeamMembers(teamId)) {
      // A member without a stored rank (a team made before ranks were kept): the creator leads,
      // the others rank 3.
      int64_t rank = state().TeamRank(member);
      if (rank == 0) rank = member == team.creator ? 1 : 3;
      const auto row = state().Player(member);
      members.push_back(Json{{"__type", "TeamMember"},
                             {"userID", member},
                             {"username", row ? row->username : std::string()},
                             {"memberRankID", rank},
                             // The member's level as the client reckons it from his experience.
                             {"xp", row ? row->xp : 0},
                             {"level", core_.catalogue.LevelForXp(row ? row->xp : 0)}});
    }
    return Json{{"__type", "Team"},
                {"teamID", teamId},
                {"teamName", team.name},
                {"creatorID", team.creator},
                {"statusMessage", state().TeamStatus(teamId)},
                {"teamImgVersion", state().ImageVersion(teamId, "team")},
                {"numberOfMembers", members.size()},
                {"teamMembers", members}};
  }
  static constexpr int kRecruitLimit = 50;
  Json InvitationJson(const StateStore::InvitationRow& row) {
    const auto team = state().Team(row.teamId);
    const auto recruiter = state().Player(row.recruiterId);
    return Json{{"__type", "TeamRecruitRequest"},
                {"requestID", row.requestId},
                {"teamID", row.teamId},
                {"teamName", team ? team->name : std::string()},
                {"candidateID", row.candidateId},
                {"recruiterID", row.recruiterId},
                {"recruiterName", recruiter ? recruiter->username : std::string()},
                {"numberOfMembers", team ? state().TeamMembers(row.teamId).size() : 0},
                {"status", row.status}};
  }
  static bool IsTeamRead(const std::string& path) {
    return path.starts_with(p::kGetTeamPrefix) || path.starts_with(p::kTeamInvitationsPrefix) ||
           path == VCWebPaths::FindRecruits ||
           std::ranges::any_of(p::kTeamListPrefixes,
                               [&](std::string_view prefix) { return path.starts_with(prefix); }) ||
           path == p::kTeamBankTransactions || path == p::kTurfWarRank ||
           path == p::kTurfWarScoreBoard || path == p::kTurfWarTeamCities ||
           path == p::kTurfWarLeaderboard;
  }
  HttpAnswer TeamRead(const std::string& path) {
    if (path.starts_with(p::kGetTeamPrefix)) {
      const std::string teamId = path.substr(p::kGetTeamPrefix.size());
      const auto team = state().Team(teamId);
      // A team that is gone: the game server's "no team" answer.
      if (!team) return HttpAnswer::Error(e::kNoTeam);
      return HttpAnswer::Ok(TeamJson(teamId, *team));
    }
    if (path.starts_with(p::kUserInvitationsPrefix)) {
      // The candidate's pending invitations; one for a team that is gone still lists (without
      // a name), as the server keeps it until it is answered.
      Json invitations = Json::array();
      for (const auto& row : state().PendingInvitations(path.substr(p::kUserInvitationsPrefix.size()))) {
        invitations.push_back(InvitationJson(row));
      }
      return HttpAnswer::Ok(invitations);
    }
    if (path.starts_with(p::kTeamInvitationsPrefix)) {
      // The invitations the team sent that are still pending, newest first.
      Json invitations = Json::array();
      for (const auto& row : state().TeamInvitations(path.substr(p::kTeamInvitationsPrefix.size()))) {
        invitations.push_back(InvitationJson(row));
      }
      return HttpAnswer::Ok(invitations);
    }
    if (path == VCWebPaths::FindRecruits) {
      // Players without a team whose name holds the search text (the first ones for an empty
      // text), the asking player left out.
      const std::string text = Text(call_.payload, VCWebKeys::SearchText).value_or("");
      const std::string asker = Text(call_.payload, t::kUserId).value_or("");
      Json recruits = Json::array();
      for (const PlayerRow& row : state().TeamlessPlayersNamed(text, asker, kRecruitLimit)) {
        recruits.push_back(Json{{"__type", "User"},
                                {"userID", row.userId},
                                {"username", row.username},
                                {"xp", row.xp},
                                {"streetCredits", row.streetCredits},
                                {"bestET", row.bestET},
                                {"imgVersion", AvatarVersionOf(state(), row.userId)}});
      }
      return HttpAnswer::Ok(recruits);
    }
    if (path == p::kTeamBankTransactions) return HttpAnswer::Ok(Json::array());
    for (const std::string_view prefix : p::kTeamListPrefixes) {
      if (path.starts_with(prefix)) return HttpAnswer::Ok(Json::array());
    }
    if (path == p::kTurfWarScoreBoard) {
      // The members of the asking player's team, as the server lists them highest score first;
      // the double keeps no event points, so every member stands at 0 in the order of joining.
      Json points = Json::array();
      const auto userId = Text(call_.payload, t::kUserId);
      const auto player = userId ? state().Player(*userId) : std::nullopt;
      if (player && !player->teamId.empty()) {
        for (const std::string& member : state().TeamMembers(player->teamId)) {
          const auto row = state().Player(member);
          points.push_back(Json{{"__type", "TurfWarMemberPoints"},
                                {"userID", member},
                                {"userName", row ? row->username : std::string()},
                                {"imgVersion", AvatarVersionOf(state(), member)},
                                {"score", 0}});
        }
      }
      return HttpAnswer::Ok(Json{{"memberPoints", std::move(points)}});
    }
    if (path == p::kTurfWarTeamCities) return HttpAnswer::Ok(Json{{"cities", Json::array()}});
    if (path == p::kTurfWarLeaderboard) return HttpAnswer::Ok(Json{{"leaderboard", Json::array()}});
    // The rank: the entry of the team of the player `userID` names; without one the entry is
    // missing, which the client reads as a refusal.
    const auto userId = Text(call_.payload, t::kUserId);
    const auto player = userId ? state().Player(*userId) : std::nullopt;
    if (!player || player->teamId.empty()) return HttpAnswer::Ok(Json::object());
    return HttpAnswer::Ok(Json{{"leaderboardEntry", Json{{"__type", "TeamLeaderboardScore"},
                                             {"teamID", player->teamId},
                                             {"rank", 1},
                                             {"score", 0}}}});
  }

  static bool IsTeamApplicationOrSearch(const std::string& path) {
    return path == p::kFindTeam || path == p::kUpdateAllApplications || path.starts_with(p::kTeamApplicationsPrefix) ||
           path.starts_with(p::kUserApplicationsPrefix);
  }
  Json TeamSummary(const std::string& teamId, const StateStore::TeamRow& team) {
    return Json{{"__type", "Team"},
                {"teamID", teamId},
                {"teamName", team.name},
                {"creatorID", team.creator},
                {"teamImgVersion", state().ImageVersion(teamId, "team")},
                {"numberOfMembers", state().TeamMembers(teamId).size()}};
  }
  Json ApplicationJson(const StateStore::ApplicationRow& row) {
    const auto team = state().Team(row.teamId);
    const auto applicant = state().Player(row.applicantId);
    return Json{{"__type", "TeamApplication"},
                {"applicationID", row.applicationId},
                {"teamID", row.teamId},
                {"teamName", team ? team->name : std::string()},
                {"numberOfMembers", team ? state().TeamMembers(row.teamId).size() : 0},
                {"applicantID", row.applicantId},
                {"applicantName", applicant ? applicant->username : std::string()},
                {"message", row.message},
                {"status", row.status}};
  }
  // The search answers anyone signed in; a team's pending applications only its members, a
  // player's own (of any status) only the player; only a rank that handles join requests (1 to 3) decides them all at once.
  HttpAnswer TeamApplicationOrSearch(const std::string& path) {
    if (path == p::kFindTeam) {
      const std::string text = Text(call_.payload, p::kSearchName).value_or("");
      Json teams = Json::array();
      for (const std::string& id : state().FindTeams(text, p::kTeamSearchLimit)) {
        if (const auto team = state().Team(id)) teams.push_back(TeamSummary(id, *team));
      }
      return HttpAnswer::Ok(teams);
    }
    if (path.starts_with(p::kTeamApplicationsPrefix)) {
      const std::string teamId = path.substr(p::kTeamApplicationsPrefix.size());
      if (!state().Team(teamId)) return HttpAnswer::Error(e::kNoTeam);
      // Not the caller's team: none of its applications, as for a team that is gone (the client
      // reads that code as an empty list; it asks for the list of a team it accepted an
      // invitation to before the double has refused the join).
      if (player_.teamId != teamId) {
        core_.Log("applications of " + teamId + " refused to " + player_.userId + ": not a member");
        return HttpAnswer::Error(e::kNoTeam);
      }
      Json rows = Json::array();
      for (const auto& row : state().PendingApplicationsOfTeam(teamId)) rows.push_back(ApplicationJson(row));
      return HttpAnswer::Ok(rows);
    }
    if (path.starts_with(p::kUserApplicationsPrefix)) {
      const std::string applicant = path.substr(p::kUserApplicationsPrefix.size());
      if (applicant != player_.userId) {
        core_.Log("applications of " + applicant + " refused to " + player_.userId + ": another player's");
        return HttpAnswer::Error(e::kTeamRefused);
      }
      Json rows = Json::array();
      for (const auto& row : state().ApplicationsOfUser(applicant)) {
        rows.push_back(ApplicationJson(row));
      }
      return HttpAnswer::Ok(rows);
    }
    const auto status = call_.payload.is_object() ? call_.payload.find(p::kApplicationStatus) : call_.payload.end();
    if (!call_.payload.is_object() || status == call_.payload.end() || !status->is_number_integer()) {
      return HttpAnswer::Error(e::kMissingValue);
    }
    if (player_.teamId.empty() || !state().Team(player_.teamId)) return HttpAnswer::Error(e::kNoTeam);
    const int64_t rank = state().TeamRank(player_.userId);
    // Denying all is the only all-at-once decision: approving needs a place per applicant.
    if (status->get<int64_t>() != 2 || rank < 1 || rank > 3) return HttpAnswer::Error(e::kTeamRefused);
    const int64_t changed = state().SetPendingApplicationsStatus(player_.teamId, 2);
    core_.Log(std::to_string(changed) + " applications to " + player_.teamId + " denied by " + player_.userId);
    return HttpAnswer::Ok(Json::object());
  }

  // The fixture team of a new player (DevServerOptions::startingTeam); its name gets the player's
  // id when another player's fixture took it.
  void SeedStartingTeam(const std::string& userId) {
    const auto& fixture = *core_.options.startingTeam;
    std::string leader = userId;
    if (fixture.invitation) {
      leader = state().CreatePlayer("team-leader-" + userId, 0, 0).userId;
      state().SetUsername(leader, "Team leader");
    }
    auto teamId = state().CreateTeam(fixture.name, leader);
    if (!teamId) teamId = state().CreateTeam(fixture.name + " " + userId, leader);
    if (!teamId) return;
    state().SetTeam(leader, *teamId);
    for (int64_t mate = 1; mate <= fixture.mates; ++mate) {
      const std::string id = state().CreatePlayer("team-mate-" + std::to_string(mate) + "-" + userId, 0, 0).userId;
      state().SetUsername(id, "Team mate " + std::to_string(mate));
      state().SetTeam(id, *teamId);
      state().SetTeamRank(id, std::min<int64_t>(mate + 1, 4));
    }
    if (fixture.invitation) state().AddInvitation(*teamId, userId, leader);
  }

  // The player's team's status message: any member may set it (the client offers the bubble to
  // every rank); a text over 1024 bytes is refused.
  HttpAnswer TeamStatusMessage() {
    if (player_.teamId.empty() || !state().Team(player_.teamId)) return HttpAnswer::Error(e::kNoTeam);
    const std::string message = Text(call_.payload, p::kStatusMessage).value_or("");
    if (message.size() > 1024) return HttpAnswer::Error(e::kTeamRefused);
    state().SetTeamStatus(player_.teamId, message);
    return HttpAnswer::Ok(Json::object());
  }

  // Only the sole member of a team, its leader, dissolves it.
  HttpAnswer DropTeam(const std::string& teamId) {
    std::string refusal;
    state().Transaction([&] {
      if (!state().Team(teamId)) {
        refusal = "no such team";
      } else if (player_.teamId != teamId) {
        refusal = "not a member";
      } else if (state().TeamRank(player_.userId) != 1) {
        refusal = "not the leader";
      } else if (state().TeamMembers(teamId).size() != 1) {
        refusal = "other members remain";
      } else {
        state().DropTeam(teamId);
      }
      return true;
    });
    if (!refusal.empty()) {
      core_.Log("team drop of " + teamId + " by " + player_.userId + " refused: " + refusal);
      return HttpAnswer::Error(refusal == "no such team" ? e::kNoTeam : e::kTeamRefused);
    }
    core_.Log("team " + teamId + " dissolved by " + player_.userId);
    return HttpAnswer::Ok(Json::object());
  }

  // Street credit by a fixed rule: a win earns 10, plus 5 for a perfect launch and 2 for each
  // perfect shift (at most 10 counted); a loss earns 2; a foul earns nothing.
  static int64_t StreetCreditFor(bool won, bool fouled, bool perfectLaunch, int64_t perfectShifts) {
    if (fouled) return 0;
    if (!won) return 2;
    return 10 + (perfectLaunch ? 5 : 0) + 2 * std::clamp<int64_t>(perfectShifts, 0, 10);
  }

  // A computer race's result is paid once: its report time (the client's clock when the race
  // ended, sent again unchanged with every resend of the result) names it, whatever envelope
  // carries it.
  HttpAnswer RaceFinishAI() {
    if (!OwnCar(call_.payload)) return HttpAnswer::Error(e::kUnknownUserCar);
    const auto won = Int(call_.payload, t::kWon);
    if (!won) return HttpAnswer::Error(e::kMissingValue);
    const auto reported = call_.payload.find(VCWebRaceKeys::ReportTime);
    const std::optional<std::string> reportTime =
        reported != call_.payload.end() && reported->is_number() ? std::optional(reported->dump()) : std::nullopt;
    if (reportTime) {
      if (const auto paid = state().ComputerRaceAnswer(player_.userId, *reportTime)) {
        core_.Log("computer race of " + player_.userId + " reported at " + *reportTime +
                  " was paid before: answered as then");
        return HttpAnswer::Ok(ParseBounded(*paid));
      }
    }
    const bool fouled = Int(call_.payload, t::kFouled).value_or(0) != 0;
    const int64_t credit = StreetCreditFor(*won != 0, fouled,
                                           Int(call_.payload, t::kPerfectLaunch).value_or(0) != 0,
                                           Int(call_.payload, t::kPerfectShifts).value_or(0));
    Json reply{{t::kStreetCredit, credit}, {t::kBoosts, player_.boosts}};
    Json sales = core_.sales;
    for (const Json& sale : core_.raceSales) sales.push_back(sale);
    if (!sales.empty()) reply["sales"] = std::move(sales);
    state().Transaction([&] {
      state().AddStreetCredits(player_.userId, credit);
      // A room race against a computer racer pays the class's prize as a race against a player
      // does, within the same daily limits.
      PayRoomRace(core_, player_.userId, *won != 0, fouled);
      if (reportTime) state().RecordComputerRace(player_.userId, *reportTime, reply.dump());
      return true;
    });
    return HttpAnswer::Ok(std::move(reply));
  }

  static bool IsRaceRecordPath(const std::string& path) {
    return path == p::kRaceClaim || path == p::kRaceFinish || path == p::kBoostAndDamage ||
           path.starts_with(p::kLastRacesPrefix);
  }

  // The race operations: the claim and the finish answer the stored record of the race with the
  // player's current car and boosts (no record: the boosts only); the last races list the
  // stored records of a user, or of a room (the lobby's replays), after a time; the
  // boost-and-damage update answers the boosts.
  HttpAnswer RaceRecords() {
    if (auto refused = SignedInPlayer()) return *refused;
    const std::string& path = call_.path;
    if (path.starts_with(p::kLastRacesPrefix)) {
      const std::string rest = path.substr(p::kLastRacesPrefix.size());
      const auto slash = rest.find('/');
      const std::string id = rest.substr(0, slash);
      double since = 0;
      if (slash != std::string::npos) {
        const std::string text = rest.substr(slash + 1);
        char* end = nullptr;
        since = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(since)) {
          return HttpAnswer::Status(404);
        }
      }
      Json races = Json::array();
      for (const std::string& record : state().RaceRecordsOf(id, since)) {
        races.push_back(Json::parse(record, nullptr, false));
      }
      return HttpAnswer::Ok(std::move(races));
    }
    Json reply = Json::object();
    if (path != p::kBoostAndDamage) {
      const auto raceId = Text(call_.payload, t::kRaceId);
      if (!raceId) return HttpAnswer::Error(e::kMissingValue);
      if (path == p::kRaceClaim && core_.hub) {
        core_.hub->SettleScriptedTimeOut(*raceId, true);
        if (auto inPlay = core_.hub->RaceInPlay(*raceId)) {
          HttpAnswer refused = HttpAnswer::Error(t::race::kRaceInPlayError);
          refused.payload = Json{{t::kRace, std::move(*inPlay)}};
          return refused;
        }
      }
      if (path == p::kRaceClaim) state().ClearPendingRace(player_.userId, *raceId);
      if (path == p::kRaceFinish && core_.hub) core_.hub->DecideLiveRaceOnFinish(*raceId);
      if (const auto record = state().RaceRecord(*raceId)) {
        reply[t::kRace] = Json::parse(*record, nullptr, false);
        // The winner of a pink slip is answered the car it won, the others their own.
        const auto won = state().PinkSlipWin(*raceId, player_.userId);
        if (const auto car = state().Car(won.value_or(player_.currentCar))) reply[t::kUserCar] = CarJson(*car);
      }
    }
    reply[t::kBoosts] = player_.boosts;
    if (path == p::kRaceClaim) {
      if (const auto player = state().Player(player_.userId)) reply[t::kCoins] = player->coins;
    }
    return HttpAnswer::Ok(std::move(reply));
  }

  ServerCore& core_;
  const HttpCall& call_;
  PlayerRow player_;
};

}  // namespace

bool IsKnownEndpoint(const std::string& path) {
  static const std::set<std::string> known = [] {
    std::set<std::string> s;
    for (const auto path :
         {p::kServerTime, p::kLogin, p::kCarPage, p::kRestore, p::kSocketAddresses, p::kStaticVersion,
          p::kSync, p::kBuyCar, p::kPaintCar, p::kBuyPart, p::kInstallPart, p::kFinishPart,
          p::kRushPart, p::kBuyBackCar, p::kRushCarDelivery, p::kRepairEngine, p::kRushRepairEngine,
          p::kRushRepairAfterRace, p::kRepairComplete, p::kCreateTeam, p::kRaceFinishAI, p::kRaceClaim, p::kRaceFinish, p::kBoostAndDamage,
          p::kRaceChatRoom, p::kTest500, p::kTest404, p::kTestError,
          p::kTestErrorReload, p::kTestBadJson, p::kTestSyncError}) {
      s.emplace(path);
    }
    return s;
  }();
  return known.count(path) > 0 || IsRecordedOnlyEndpoint(path) || IsFriendOrInventoryEndpoint(path) || IsRacerProfileEndpoint(path) ||
         IsTurfWarTradeInEndpoint(path) || IsStorePurchaseEndpoint(path) || IsAdRewardEndpoint(path) || IsGiftingEndpoint(path) ||
         IsStarterPackEndpoint(path) || path == VCWebPaths::BroadcastMessages ||
         path == VCWebPaths::MysteryBoxes || path == VCWebPaths::DriverLicence ||
         IsMysteryBoxPurchaseEndpoint(path) || path.starts_with(p::kTeamApplicationsPrefix) ||
         path.starts_with(p::kUserApplicationsPrefix) || path.starts_with(p::kLastRacesPrefix);
}

HttpAnswer HandleEndpoint(ServerCore& core, const HttpCall& call) {
  std::lock_guard lock(core.stateMutex);
  try {
    return AnswerOnce(core, call, [&] { return Endpoints(core, call).Run(); });
  } catch (const std::exception& ex) {
    core.Log("endpoint " + call.path + " failed: " + ex.what());
    return HttpAnswer::Error(texts::errors::kServerFailure);
  }
}

}  // namespace devserver
