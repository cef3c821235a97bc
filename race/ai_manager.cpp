/*
 * Turns random draws, world data and the fixed name lists into computer racers and their car
 * records. Building a car runs from a catalogue choice through a stock colour draw to the world's
 * builder; the record's speed rating is then swapped for the target ET and its displayed figures
 * are adjusted to match. The world pointer, the random source and the AI-user flag are shared by
 * these methods, and without a world they return empty results or plain users. Each draw advances
 * the one random source, so adding, removing or reordering draws changes the racers that a given
 * seed yields.
 */
#include "race/ai_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "foundation/juv_log.h"
#include "model/model_services.h"
#include "model/user_car.h"

namespace {

// Each of these is a display name and, for a computer racer, also its user id.
const char* const kCampaignNames[] = {
    "Rusty Vega",   "Nina Torque", "Dex Marlow",     "Kit Halloran", "Sal Brenner",  "Juno Reyes",
    "Otis Crane",   "Vera Slade",  "Marco Dunn",     "Tess Ortega",  "Hank Dalton",  "Ivy Castell",
    "Boone Harper", "Lena Voss",   "Ray Okafor",     "Zed Kowalski", "Mia Santoro",  "Gus Whitlock",
    "Cleo Park",    "Duke Ramsey", "Faye Lindqvist", "Nico Ferraz",  "Rhett Calder", "Sasha Yoon",
    "Wade Mercer",  "Pia Novak",   "Troy Banks",     "Lola Haines",  "Cyrus Vance"};
const char* const kRoomNames[] = {"Asphalt Ace",   "Burnout Bex", "Clutch Kai", "Drift Dani",
                                  "Gearhead Gio",  "Launch Lou",  "Nitro Nell", "Piston Pete",
                                  "Quarter Quinn", "Redline Ren", "Trap Tori"};

constexpr double kTenSeconds = 10.0;
constexpr double kETStep = 0.1;

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

// XORs each byte in before multiplying, with unsigned 32-bit wraparound. Swapping the two steps
// would give different seeds for the same key. An empty text returns the starting value
// 2166136261.
uint32_t AINameHash(std::string_view text) {
  uint32_t hash = 2166136261u;
  for (const char c : text) {
    // Plain char may be signed; without the cast, bytes above 127 would sign-extend and the hash
    // would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

// The clock count is cut to its low 32 bits, which is enough to vary the seed between runs.
// Callers that need repeatable racers must reseed.
AIManager::AIManager()
    : AIManager(nullptr, static_cast<uint32_t>(
                             std::chrono::steady_clock::now().time_since_epoch().count())) {}

AIManager::AIManager(std::shared_ptr<AIWorld> world, uint32_t seed)
    : AiUserIDPrefix("velocare-ai"), world_(std::move(world)), random_(seed) {}

AIManager& AIManager::SharedInstance() {
  static AIManager manager;
  return manager;
}

int32_t AIManager::RandomInt(int32_t k) {
  // A k of zero or less returns without drawing, so it leaves the random sequence where it was.
  return k <= 0 ? 0 : random_.Range(0, k);
}

double AIManager::RandomUnit() {
  return static_cast<double>(random_.Range(0, 2147483647)) / 2147483647.0;
}

// No object is built here: the id is constant, and the flag merely records that it was asked for.
// CreateSSUserForAIUsername reads that flag to decide whether its car gets an owner.
const std::string& AIManager::AiUser() {
  aiUserCreated_ = true;
  return AiUserIDPrefix;
}

const std::vector<std::string>& AIManager::AiNameListCampaign() {
  if (campaignNames_.empty())
    campaignNames_.assign(std::begin(kCampaignNames), std::end(kCampaignNames));
  return campaignNames_;
}

const std::vector<std::string>& AIManager::AINameListMultiplayerRoom() {
  if (roomNames_.empty()) roomNames_.assign(std::begin(kRoomNames), std::end(kRoomNames));
  return roomNames_;
}

std::optional<AICarRecord> AIManager::PurchaseCarForUser(const AIWorld::CatalogueCar& car,
                                                         const std::optional<std::string>& userID) {
  if (!world_) {
    JUVLog::Error("AIManager: no world registered to build a car in");
    return std::nullopt;
  }
  const int32_t count = static_cast<int32_t>(car.StockColorIDs.size());
  // The colour is drawn before the build, so a failed build still uses up a draw. A car without
  // stock colours draws nothing and passes colour 0.
  const int32_t colorID = count > 0 ? car.StockColorIDs[static_cast<size_t>(RandomInt(count))] : 0;
  std::optional<AICarRecord> record = world_->BuildCarForUser(car.CarID, colorID, userID);
  // A colour the world has already set on the record is kept; only 0 is replaced by the drawn one.
  if (record && record->BodyColorID == 0) record->BodyColorID = colorID;
  return record;
}

std::optional<AICarRecord> AIManager::PurchaseCarForAIUser(const AIWorld::CatalogueCar& car) {
  return PurchaseCarForUser(car, AiUser());
}

std::shared_ptr<UserCar> AIManager::PurchaseUserCarForAIUser(int32_t carID) {
  const std::optional<AIWorld::CatalogueCar> car = world_ ? world_->CarByID(carID) : std::nullopt;
  if (!car) {
    JUVLog::Warning("AIManager: no catalogue car " + std::to_string(carID) + " to buy for the AI user");
    return nullptr;
  }
  const std::optional<AICarRecord> record = PurchaseCarForAIUser(*car);
  if (!record) return nullptr;
  std::shared_ptr<UserCar> owned = ServiceSlot<OwnedObjectFactory>::Get().CreateUserCar(
      NewUserCar{.CarID = record->CarID, .BodyColorID = record->BodyColorID, .WrapID = 0, .ImgVersion = 1});
  if (!owned) {
    JUVLog::Warning("AIManager: no owned car could be made of car " + std::to_string(record->CarID));
    return nullptr;
  }
  // The creation request carries no rating, so it is copied on afterwards.
  owned->SpeedRating = record->SpeedRating;
  return owned;
}

std::optional<AICarRecord> AIManager::PurchaseRandomCarFromArrayForUser(
    const std::vector<AIWorld::CatalogueCar>& cars, const std::optional<std::string>& userID) {
  if (cars.empty()) return std::nullopt;
  // The car is drawn first and its colour second, inside PurchaseCarForUser. An empty list returns
  // earlier, without any draw.
  const int32_t index = RandomInt(static_cast<int32_t>(cars.size()));
  return PurchaseCarForUser(cars[static_cast<size_t>(index)], userID);
}

void AIManager::DeleteUserCarFromAIUser(int64_t userCarID) {
  if (world_) world_->RemoveUserCar(userCarID);
}

std::vector<AIWorld::CatalogueCar> AIManager::GetCarsWithinTargetETSafe(double targetET) {
  if (!world_) return {};
  // An infinite or NaN target would make the conversion of the move count to an integer below
  // undefined.
  if (!std::isfinite(targetET)) {
    JUVLog::Error("AIManager: no cars for a target ET that is not a number");
    return {};
  }
  // The target walks towards 10 s; once there it would swing around it forever, so the walk
  // stops one step past 10 s.
  const int64_t maxMoves =
      static_cast<int64_t>(std::ceil(std::fabs(targetET - kTenSeconds) / kETStep)) + 2;
  double t = targetET;
  std::vector<AIWorld::CatalogueCar> cars = world_->PurchasableCarsWithinTargetET(t);
  for (int64_t move = 0; cars.empty() && move < maxMoves; ++move) {
    // For 11.25 the limit is ceil(12.5) + 2 = 15 moves: t falls through 11.15 and 11.05 to 10.05,
    // then 9.95, and the last two moves go to 10.05 and back. Exactly 10 counts as above and steps
    // down to 9.9.
    t = t < kTenSeconds ? t + kETStep : t - kETStep;
    cars = world_->PurchasableCarsWithinTargetET(t);
  }
  if (cars.empty()) {
    JUVLog::Error("AIManager: no purchasable car covers the ETs from " + std::to_string(targetET) +
                  " s to 10 s");
  }
  return cars;
}

AIUserRecord AIManager::CreateSSUserForAIUsername(const std::string& name, bool withCar,
                                                  double targetET) {
  AIUserRecord user;
  user.NickName = name;
  user.UserID = name;
  user.Avatar = "";
  user.Ai = true;
  user.ImgVersion = 1;
  user.Presence = 1;
  if (!withCar || !world_) return user;

  // With no car in reach of the target, the player's current purchasable car stands in, then
  // catalogue car 1. If building fails too, the player's own car record is used.
  std::vector<AIWorld::CatalogueCar> cars = GetCarsWithinTargetETSafe(targetET);
  if (cars.empty()) {
    if (auto current = world_->PlayerCurrentPurchasableCar()) {
      cars.push_back(*current);
    } else if (auto first = world_->CarByID(1)) {
      cars.push_back(*first);
    }
  }
  // The flag is read without calling AiUser, so this method never sets it. Before the first AiUser
  // call, or after Cleanup, the car is built with no owner.
  const std::optional<std::string> owner =
      aiUserCreated_ ? std::optional<std::string>(AiUserIDPrefix) : std::nullopt;
  std::optional<AICarRecord> record = PurchaseRandomCarFromArrayForUser(cars, owner);
  if (!record) record = world_->PlayerCurrentCarRecord();
  if (!record) {
    JUVLog::Error("AIManager: no car record for computer racer " + name);
    return user;
  }
  // The built rating must be saved before the target overwrites it: FillInFakeUserAndUserCarStuff
  // works from the difference, which would otherwise be 0.
  const double rated = record->SpeedRating;
  record->SpeedRating = targetET;
  FillInFakeUserAndUserCarStuff(rated, user, *record);
  user.SsUserCar = record;
  return user;
}

std::vector<AIUserRecord> AIManager::GetRandomCampaignAIUsers(int32_t n) {
  const std::vector<std::string>& names = AiNameListCampaign();
  if (n > static_cast<int32_t>(names.size())) {
    JUVLog::Error("AIManager: asked for " + std::to_string(n) + " computer racers, there are " +
                  std::to_string(names.size()) + " names");
    // Without this limit the index list would run empty, RandomInt(0) would return 0, and
    // remaining[0] would read past its end.
    n = static_cast<int32_t>(names.size());
  }
  std::vector<size_t> remaining(names.size());
  for (size_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
  std::vector<AIUserRecord> users;
  for (int32_t k = 0; k < n; ++k) {
    const auto pick = static_cast<size_t>(RandomInt(static_cast<int32_t>(remaining.size())));
    const size_t index = remaining[pick];
    // Erasing the drawn entry is what prevents repeats. From 0, 1, 2, 3 a pick of 1 takes name 1
    // and leaves 0, 2, 3, so the next pick of 1 takes name 2.
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(pick));
    users.push_back(CreateSSUserForAIUsername(names[index], false, 0));
  }
  return users;
}

void AIManager::FillInFakeUserAndUserCarStuff(double ratedET, AIUserRecord& user,
                                              AICarRecord& car) {
  // Positive when the target is quicker than the rating; otherwise the car's figures stay
  // unchanged. Rated 12.0 with target 11.5 gives d = 0.5, so 400 hp becomes 400 + 400 * 0.5 / 5 =
  // 440, and torque rises by the same 40.
  const double d = ratedET - car.SpeedRating;
  if (d > 0) {
    const double h = car.Hp;
    car.Hp = h + h * d / 5;
    car.Torque += car.Hp - h;
    const float weight =
        static_cast<float>(car.Weight) + std::max(0.0f, static_cast<float>(d) * 50.0f);
    car.Weight = std::nearbyint(weight);
  }
  const int32_t playerXp = world_ ? world_->PlayerXp() : 0;
  const int32_t playerStreetCredits = world_ ? world_->PlayerStreetCredits() : 0;
  // The sum is made in 64 bits and clamped, so a player near the int32 limits can't overflow it.
  // The offset runs from -20 to 19: a player with 5 experience gives -15 to 24, which the floor
  // turns into 10 to 24. Street cred uses -20 to 29 with a floor of 4.
  user.Xp = std::max(10, ClampToInt32(int64_t{playerXp} + RandomInt(40) - 20));
  user.StreetCred = std::max(4, ClampToInt32(int64_t{playerStreetCredits} + RandomInt(50) - 20));
}

std::optional<AICarRecord> AIManager::BuildRoundCar(const AIWorld::MissionAIRacer& racer) {
  // Dereferences the world unchecked, so callers must test it first, as both do.
  if (racer.CarID == 0 || !world_->CarByID(racer.CarID)) return std::nullopt;
  return world_->BuildAICar(racer.CarID, racer.CarColorID, AiUser());
}

AIInfo AIManager::GetCampaignAIWithTargetET(double targetET) {
  AIInfo info;
  if (!world_) return info;
  const std::optional<AIWorld::MissionAIRacer> racer = world_->CurrentRoundAIRacer();
  if (!racer) return info;
  AIUserRecord user;
  user.NickName = racer->Name;
  user.UserID = racer->Name;
  user.Avatar = "";
  user.Ai = true;
  user.ImgVersion = 1;
  std::optional<AICarRecord> car = BuildRoundCar(*racer);
  // Reached when the round names no usable car. Only this path draws a car and colour; a
  // configured car brings its own colour.
  if (!car) car = PurchaseRandomCarFromArrayForUser(GetCarsWithinTargetETSafe(targetET), AiUser());
  if (!car) {
    JUVLog::Error("AIManager: no car for campaign racer " + racer->Name);
    info.SsUser = user;
    info.TargetET = targetET;
    return info;
  }
  std::vector<int32_t> partIDs = {racer->WheelsID};
  partIDs.insert(partIDs.end(), racer->CarPartIDs.begin(), racer->CarPartIDs.end());
  AICarRecord record = *car;
  // Taken before the parts are fitted, so the adjustment starts from the rating the car was built
  // with.
  const double rated = record.SpeedRating;
  world_->FitCatalogueParts(record, partIDs);
  record.SpeedRating = targetET;
  FillInFakeUserAndUserCarStuff(rated, user, record);
  user.SsUserCar = record;
  info.SsUser = user;
  // The two copies differ: UserCar keeps the car as built, while the user's SsUserCar has the
  // fitted parts, the target as its rating and the adjusted figures.
  info.UserCar = car;
  info.TargetET = targetET;
  return info;
}

std::optional<AICarRecord> AIManager::CurrentCampaignAIUserCar() {
  if (!world_) return std::nullopt;
  const std::optional<AIWorld::MissionAIRacer> racer = world_->CurrentRoundAIRacer();
  if (!racer) return std::nullopt;
  std::optional<AICarRecord> record = BuildRoundCar(*racer);
  if (!record) return std::nullopt;
  world_->FitCatalogueParts(*record, racer->CarPartIDs);
  record->WheelID = racer->WheelsID;
  const std::vector<double> sizes = world_->WheelSizes(racer->WheelsID, racer->CarID);
  if (!sizes.empty()) record->Diameter = sizes.back();
  AIUserRecord user;
  // Rated and target are the same value here, so d is 0 and the car's figures stay as they are.
  // The call still makes two draws, for a user that is dropped on return.
  FillInFakeUserAndUserCarStuff(record->SpeedRating, user, *record);
  return record;
}

std::optional<AISpectatorRace> AIManager::CreateRandomAISpectatorRace(
    const SpectatorWinnerRule& winnerRule) {
  if (!world_) return std::nullopt;
  std::vector<AIUserRecord> users = GetRandomCampaignAIUsers(2);
  const std::vector<AIWorld::CatalogueCar> cars = world_->Cars();
  if (users.size() < 2 || cars.empty()) {
    JUVLog::Error("AIManager: no racers or no cars for a spectator race");
    return std::nullopt;
  }
  AISpectatorRace race;
  const AIWorld::CatalogueCar& first =
      cars[static_cast<size_t>(RandomInt(static_cast<int32_t>(cars.size())))];
  const std::optional<AICarRecord> car1 = PurchaseCarForAIUser(first);
  race.ElapsedTime1 = RandomUnit() * (first.MaxET - first.MinET) + first.MinET;
  race.ReactionTime1 = RandomInt(50) / 100.0;
  // Places the second time within a second of the first: with 12.0 and a unit draw of 0.75 it is
  // 12.0 - 1 + 1.5 = 12.5.
  const double target2 = race.ElapsedTime1 - 1 + RandomUnit() * 2;
  const std::optional<AICarRecord> car2 =
      PurchaseRandomCarFromArrayForUser(GetCarsWithinTargetETSafe(target2), AiUser());
  // Stays at the drawn target even if the car search had to move its own copy towards 10 s.
  race.ElapsedTime2 = target2;
  race.ReactionTime2 = RandomInt(50) / 100.0;
  users[0].SsUserCar = car1;
  users[1].SsUserCar = car2;
  race.ChallengeUser = users[0];
  race.BeingChallengedUser = users[1];
  // Runs once both racers, cars and times are filled in, and before the built cars are removed
  // from the world. Either car may be absent, so the rule must cope with a racer without one.
  if (winnerRule) race.WinnerUserID = winnerRule(race);
  if (car1) world_->RemoveUserCar(car1->UserCarID);
  if (car2) world_->RemoveUserCar(car2->UserCarID);
  return race;
}
