// The daily drivers' challenge.
#include "campaign/challenge/drivers_challenge_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_class.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "model/engine_part.h"
#include "model/extra_login_info.h"
#include "model/kit.h"
#include "model/mission.h"
#include "model/part_category.h"
#include "model/ss_user_car.h"
#include "model/tire.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "model/user_mission.h"
#include "model/wheel.h"
#include "player/user_data_manager.h"
#include "race/ai_manager.h"
#include "race/car_cyber_driver.h"
#include "race/owned_race_car_inputs.h"
#include "race/player_race_car_model.h"
#include "staticdata/static_data_manager.h"

namespace {

namespace UCB = BusinessExtension::UserCarBusinessExtension;
using BusinessExtension::EnginePartCategory;

// The catalogue stage of the body parts, wheel and tyre a challenge stage races with.
int32_t BodyStageFor(int32_t stage) { return stage == 2 ? 1 : stage; }

// The computer driver's handicap per stage: seconds added to its run and to its reaction.
struct StageHandicap {
  double elapsed;
  double reaction;
};
// The handicap shrinks as the stages rise. The default serves stage 3 and also any number outside
// 1 to 3, such as a stage below 1 at configuration.
StageHandicap HandicapFor(int32_t stage) {
  switch (stage) {
    case 1: return {0.8, 0.2};
    case 2: return {0.5, 0.1};
    default: return {0.2, 0.0};
  }
}

}  // namespace

DriversChallengeManager& DriversChallengeManager::SharedInstance() {
  static DriversChallengeManager manager;
  return manager;
}

// Before configuration there is no stored pointer, and the shared instance stands in; Now() treats
// the clock the same way.
StaticDataManager& DriversChallengeManager::Catalogue() const {
  return staticDataManager_ ? *staticDataManager_ : StaticDataManager::SharedInstance();
}

double DriversChallengeManager::Now() const {
  return gameTimer_ ? gameTimer_->GetTime() : GameTimer::SharedInstance().GetTime();
}

// Works out which day's challenge is running and when it ends. With a reset at 8:00 and a time of
// 10:00 on day 100, the reset has passed, so the challenge is number 101 and ends on day 101 at
// 8:00. At 6:00 on day 100 it is number 100 and ends that day at 8:00.
void DriversChallengeManager::SetTimeValues() {
  const double now = Now();
  const double day = std::floor(now / kSecondsPerDay);
  const double intoDay = now - day * kSecondsPerDay;
  const double reset = HourDriversChallengeResets * 3600.0;
  const double challengeDay = reset < intoDay ? day + 1 : day;
  // Converting a double outside the range of uint32_t is undefined, so the day is first reduced
  // modulo 2 to the power 32, and a negative or non-finite day becomes 0.
  CarDeterminatorNumberToBeModded =
      std::isfinite(challengeDay) && challengeDay >= 0 ? static_cast<uint32_t>(std::fmod(challengeDay, 4294967296.0)) : 0;
  TimeCurrentChallengeExpires = challengeDay * kSecondsPerDay + reset;
}

// Null arguments select the shared instances. The pointers are kept but not owned, so objects
// passed in must outlive the manager's use of them.
void DriversChallengeManager::ConfigureWithStaticDataManager(StaticDataManager* staticData, AIManager* ai,
                                                             GameTimer* timer) {
  // Only the first call takes effect; a repeat would otherwise throw away the stage reached and
  // the car already bought.
  if (configured_) return;
  staticDataManager_ = staticData ? staticData : &StaticDataManager::SharedInstance();
  aiManager_ = ai ? ai : &AIManager::SharedInstance();
  gameTimer_ = timer ? timer : &GameTimer::SharedInstance();
  // The two settings come first: the races per day stand in for missing log-in extras, and the
  // reset hour feeds SetTimeValues.
  RacesPerDay = Catalogue().GameSettings().DcRacePerDay;
  HourDriversChallengeResets = Catalogue().GameSettings().DcResetHourInUTC;
  const std::shared_ptr<ExtraLoginInfo>& extras = UserDataManager::SharedInstance().ExtraLoginInfo;
  if (!extras) JUVLog::Warning("DriversChallengeManager: no log-in extras; the challenge starts at its first stage");
  const int32_t racesLeft = extras ? extras->DcRacesLeft : RacesPerDay;
  const int32_t carClassID = extras ? extras->DcCarClassID : 0;
  // The day's number must be known before the challenge is set up, because the choice of the car
  // depends on it.
  SetTimeValues();
  // More races left than races a day gives a stage below 1, as the server's numbers say.
  SetInitialDriversChallengeInfoWithNumOfStages(RacesPerDay, std::min(RacesPerDay - racesLeft + 1, RacesPerDay),
                                                carClassID);
  // With 3 races a day, 2 left gives stage 2. With 0 left the cap gives stage 3 again, so this
  // flag is what tells a finished day from a last stage still to be raced. It must follow the
  // set-up, which starts a fresh record.
  if (racesLeft == 0) current_->Complete = true;
  configured_ = true;
}

void DriversChallengeManager::SetInitialDriversChallengeInfoWithNumOfStages(int32_t numStages, int32_t stage,
                                                                           int32_t carClassID) {
  // The old record goes as a whole, including its car, race records and completion flag.
  current_.emplace();
  current_->NumOfStages = numStages;
  current_->StageNumber = stage;
  current_->CarClassID = carClassID;
  // GetCurrentCarID reads the class from current_, so the class has to be stored before this call.
  current_->CarID = GetCurrentCarID();
  // In this state the car is not bought until GetCurrentChallengeInfo is first asked for the
  // challenge.
  current_->carInfoState = DriversChallengeInfo::CarInfoState::NotBought;
  StaticDataManager& catalogue = Catalogue();
  current_->SetPrize(catalogue.GetDriversChallengePrizeForCarClassID(carClassID, stage));
}

// Picks the car from the day's number modulo the candidates, so the same day, class and catalogue
// give the same car without storing it. With number 20000 and 7 cars the index is 1; if that car
// cannot race it is removed, and the 6 left are tried at index 2.
int32_t DriversChallengeManager::GetCurrentCarID() {
  StaticDataManager& catalogue = Catalogue();
  const int32_t classID = current_ ? current_->CarClassID : 0;
  const auto classes = catalogue.CarClassListSorted();
  // The last class in the sorted list draws from the whole catalogue instead of its own cars.
  const bool lastClass = !classes.empty() && classes.back() && classes.back()->CarClassID() == classID;
  std::vector<std::shared_ptr<Car>> candidates =
      lastClass ? catalogue.CarsSortedByID() : catalogue.CarsWithClassIDSortedByID(classID);
  // For the last class the whole catalogue is already the first list, so it is not tried a second
  // time.
  bool usedFallback = lastClass;
  // The list is captured by reference, so each pick sees the removals and the switch to the
  // catalogue. It must not be empty, or the remainder would divide by zero; the loop checks that
  // first.
  const auto pick = [this, &candidates] {
    return candidates[CarDeterminatorNumberToBeModded % static_cast<uint32_t>(candidates.size())];
  };
  std::shared_ptr<Car> car;
  // Each pass removes a car, so the loop ends within the two lists' lengths.
  while (true) {
    if (candidates.empty()) {
      if (usedFallback) break;
      candidates = catalogue.CarsSortedByID();
      usedFallback = true;
      continue;
    }
    car = pick();
    if (car && BusinessExtension::CarBusinessExtension::CanRunRace(*car)) return car->CarID();
    // A null entry is removed here too, since the search compares pointers.
    candidates.erase(std::find(candidates.begin(), candidates.end(), car));
  }
  JUVLog::Warning("DriversChallengeManager: no car of class " + std::to_string(classID) +
                  " nor of the catalogue can race; the challenge has car 0");
  return car ? car->CarID() : 0;
}

// Returns true only when a new challenge has replaced the old one; false leaves current_ as it
// was.
bool DriversChallengeManager::UpdateChallengeInfoIfNecessary() {
  // The comparison is strict, so a challenge still holds at the exact second of its expiry.
  // SetTimeValues agrees: at the reset hour itself it still gives the ending day.
  if (!configured_ || !(TimeCurrentChallengeExpires < Now())) return false;
  SetTimeValues();
  const std::shared_ptr<UserMission> tournament = UserDataManager::SharedInstance().CurrentTournament();
  if (!tournament) return false;
  StaticDataManager& catalogue = Catalogue();
  const MissionList tournaments = catalogue.GetAllTournamentMissions();
  std::shared_ptr<Mission> source;
  for (size_t i = 0; i < tournaments.size(); ++i) {
    if (tournaments[i] && tournaments[i]->MissionID() == tournament->MissionID) {
      // The class comes from the tournament after the player's current one; a player in the last
      // tournament stays with that one.
      source = i + 1 < tournaments.size() ? tournaments[i + 1] : tournaments[i];
      break;
    }
  }
  // A tournament missing from the list falls back to the first one. If there is none, or it names
  // no class, the class is 0.
  if (!source && !tournaments.empty()) source = tournaments.front();
  const int32_t carClassID = source && !source->CarClassIDs().empty() ? source->CarClassIDs().front() : 0;
  // A renewed challenge begins at stage 1 whatever stage the previous one had reached.
  SetInitialDriversChallengeInfoWithNumOfStages(RacesPerDay, 1, carClassID);
  return true;
}

// This does not check for expiry, unlike GetCurrentChallengeInfo, so it shows the car of the
// challenge as last updated.
std::shared_ptr<Car> DriversChallengeManager::CurrentChallengeCar() {
  if (!current_) return nullptr;
  StaticDataManager& catalogue = Catalogue();
  return catalogue.CarByCarID(current_->CarID);
}

// Moves the challenge as far as it can go, from NotBought through Bought to Built, and later calls
// return the built record unchanged. The pointer leads into current_, so a renewal or
// FinishedStage changes what the caller sees through it.
DriversChallengeInfo* DriversChallengeManager::GetCurrentChallengeInfo() {
  if (!configured_) return nullptr;
  UpdateChallengeInfoIfNecessary();
  if (!current_) return nullptr;
  DriversChallengeInfo& info = *current_;
  if (info.carInfoState == DriversChallengeInfo::CarInfoState::NotBought) {
    info.userCar = aiManager_->PurchaseUserCarForAIUser(info.CarID);
    // The state advances even when no car came back, so the purchase is tried once per challenge;
    // later calls then stop at the check for a missing car below.
    info.carInfoState = DriversChallengeInfo::CarInfoState::Bought;
  }
  if (info.carInfoState == DriversChallengeInfo::CarInfoState::Bought) {
    if (!info.userCar) {
      JUVLog::Warning("DriversChallengeManager: no challenge car was bought; the stage has no race records");
      return &info;
    }
    std::optional<DCCarInfo> upgrade;
    // Stage 1 races the car as bought, stage 2 with upgrade 1 and stage 3 with upgrade 2.
    if (info.StageNumber == 2) upgrade = GetDCCarInfoAfterUpgradingCarToStage(1);
    if (info.StageNumber == 3) upgrade = GetDCCarInfoAfterUpgradingCarToStage(2);
    // Both records start from the same car and later get the same upgrade, so the drivers differ
    // in colour and in the handicap added to the opponent's times, not in performance.
    info.UserSSUserCar = SSUserCar::SsUserCarAIForUserCar(*info.userCar);
    info.OpponentSSUserCar = SSUserCar::SsUserCarAIForUserCar(*info.userCar);
    if (upgrade) {
      std::vector<int32_t> carParts;
      for (const auto& [category, part] : upgrade->CarPartsDictionary) {
        if (part) carParts.push_back(part->PartID());
      }
      std::vector<int32_t> engineParts;
      for (const auto& [category, part] : upgrade->dcEngineInfo.EnginePartsDictionary) {
        if (part) engineParts.push_back(part->PartID());
      }
      for (const auto& record : {info.UserSSUserCar, info.OpponentSSUserCar}) {
        if (!record) continue;
        // Race data and part lists are replaced together, so the numbers raced with match the
        // parts the record names.
        record->RaceCarData = upgrade->raceCarData;
        record->SetCarPartsFromArray(carParts);
        record->SetEnginePartsFromArray(engineParts);
      }
    }
    StaticDataManager& catalogue = Catalogue();
    // The car's own stock colours come first; the global colours serve only when it has none.
    auto colours = catalogue.StockCarColorsForCarID(info.CarID);
    if (colours.empty()) colours = catalogue.GlobalCarColors();
    if (colours.empty()) {
      JUVLog::Warning("DriversChallengeManager: no colours for car " + std::to_string(info.CarID));
    } else {
      // The index moves on by one with each day and each stage. With number 10, stage 2 and 4
      // colours it is 11 % 4 = 3. The arithmetic is unsigned, so a stage below 1 wraps round
      // instead of giving a negative index.
      const auto colourAt = [&](uint32_t count) {
        return (CarDeterminatorNumberToBeModded + static_cast<uint32_t>(info.StageNumber) - 1u) % count;
      };
      const uint32_t index = colourAt(static_cast<uint32_t>(colours.size()));
      const std::shared_ptr<CarColor> mine = colours[index];
      std::shared_ptr<CarColor> theirs = mine;
      if (colours.size() > 1) {
        // Taking the player's entry out before the second pick gives the opponent a different one:
        // in the same example 11 % 3 = 2 of the remaining three. With a single colour both cars
        // share it.
        colours.erase(colours.begin() + index);
        theirs = colours[colourAt(static_cast<uint32_t>(colours.size()))];
      }
      if (info.UserSSUserCar && mine) info.UserSSUserCar->BodyColorID = mine->CarColorID();
      if (info.OpponentSSUserCar && theirs) info.OpponentSSUserCar->BodyColorID = theirs->CarColorID();
    }
    info.StartDate = Now();
    // Built stops the records from being made again on each call; FinishedStage sets the state
    // back to Bought for the next stage.
    info.carInfoState = DriversChallengeInfo::CarInfoState::Built;
  }
  return &info;
}

// Hands out a copy that later renewals leave alone, which suits
// IsCurrentChallengeDifferentThanChallengeInfo as the record to compare.
std::optional<DriversChallengeInfo> DriversChallengeManager::GetDriversChallengeCurrentChallengeInfo() {
  const DriversChallengeInfo* info = GetCurrentChallengeInfo();
  if (!info) return std::nullopt;
  return *info;
}

// Starts from the parts the car has and lays the stage's parts over them. Upgrades 1 and 2 both
// map to body stage 1, so challenge stages 2 and 3 share their body parts, wheel and tyre and
// differ in the engine.
std::map<int32_t, std::shared_ptr<CarPart>> DriversChallengeManager::GetUpgradedCarPartsDictionaryForStage(int32_t stage) {
  std::map<int32_t, std::shared_ptr<CarPart>> parts;
  if (!current_ || !current_->userCar) return parts;
  const UserCar& car = *current_->userCar;
  std::vector<std::shared_ptr<CarPart>> staged;
  for (const auto& part : Catalogue().CarPartsForCarID(car.CarID, BodyStageFor(stage), true)) {
    if (!part) continue;
    // A later part of a category replaces an earlier one.
    std::erase_if(staged, [&](const auto& p) { return p->PartCategoryID() == part->PartCategoryID(); });
    staged.push_back(part);
  }
  parts = UCB::CarPartsDictionary(&car);
  UCB::UpdateCarPartsdictionaryWithNewCarParts(car, staged, parts);
  return parts;
}

// Only the first catalogue row counts; null means there is none, and the caller then leaves the
// wheel out of the fitting.
std::shared_ptr<WheelToCar> DriversChallengeManager::GetUpgradedWheelForStage(int32_t stage) {
  if (!current_) return nullptr;
  const auto rows = Catalogue().GetWheelsToCarForCarID(current_->CarID, BodyStageFor(stage));
  return rows.empty() ? nullptr : rows.front();
}

std::shared_ptr<TireToCar> DriversChallengeManager::GetUpgradedTireForStage(int32_t stage) {
  if (!current_) return nullptr;
  const auto rows = Catalogue().GetTiresToCarForCarID(current_->CarID, BodyStageFor(stage));
  return rows.empty() ? nullptr : rows.front();
}

// Collects the stage's engine parts and at most one induction kit, then merges them over the parts
// in the car's engine. Unlike the body parts, the engine uses the stage number as it stands.
// Without a car or an engine the result is empty.
DCEngineInfo DriversChallengeManager::GetUpgradedEnginePartsToStage(int32_t stage) {
  DCEngineInfo info;
  if (!current_ || !current_->userCar || !current_->userCar->UserEngine) return info;
  const UserCar& car = *current_->userCar;
  StaticDataManager& catalogue = Catalogue();
  std::vector<std::shared_ptr<EnginePart>> parts =
      catalogue.EnginePartsForEngineID(car.UserEngine->EngineID, stage, true);
  std::shared_ptr<Kit> turbo;
  std::shared_ptr<Kit> supercharger;
  // If several kits belong to the same family, the last one in the list is kept.
  for (const auto& kit : catalogue.KitsByCarID(car.CarID)) {
    if (!kit) continue;
    if (kit->KitPartsParentCategoryID() == EnginePartCategory::TurboFamily) turbo = kit;
    if (kit->KitPartsParentCategoryID() == EnginePartCategory::SuperChargerFamily) supercharger = kit;
  }
  if (turbo && supercharger) {
    // One induction at a time: the turbo kit, without the supercharger family's parts.
    std::erase_if(parts, [&](const auto& part) {
      // Null parts go here as well. A part whose category is not in the catalogue stays, because
      // it cannot be placed in the supercharger family.
      if (!part) return true;
      const auto category = catalogue.PartCategoryByPartCategoryID(part->PartCategoryID());
      return category && category->ParentPartCategoryID() == EnginePartCategory::SuperChargerFamily;
    });
    info.ForcedInductionKit = turbo;
  } else {
    // Whichever kit exists is used; with neither the kit stays null, and the merge below is called
    // with a null pointer.
    info.ForcedInductionKit = turbo ? turbo : supercharger;
  }
  info.EnginePartsDictionary = BusinessExtension::UserEngineBusinessExtension::EnginePartsDictionary(*car.UserEngine);
  BusinessExtension::UserEngineBusinessExtension::UpdateEnginePartsDictionaryWithNewEngineParts(
      *car.UserEngine, parts, info.EnginePartsDictionary, info.ForcedInductionKit.get());
  return info;
}

// Gathers the upgraded parts, turns them into a fitting of IDs and computes the race data from the
// car with that fitting; the bought car itself is not assigned to here. Without a result the
// caller keeps the race records as first made from the car.
std::optional<DCCarInfo> DriversChallengeManager::GetDCCarInfoAfterUpgradingCarToStage(int32_t stage) {
  if (!current_ || !current_->userCar) return std::nullopt;
  DCCarInfo info;
  info.CarPartsDictionary = GetUpgradedCarPartsDictionaryForStage(stage);
  info.dcWheel = GetUpgradedWheelForStage(stage);
  info.dcTire = GetUpgradedTireForStage(stage);
  info.dcEngineInfo = GetUpgradedEnginePartsToStage(stage);
  BusinessExtension::PerformanceFitting fitting;
  for (const auto& [category, part] : info.CarPartsDictionary) {
    if (part) fitting.CarParts[category] = part->PartID();
  }
  for (const auto& [category, part] : info.dcEngineInfo.EnginePartsDictionary) {
    if (part) fitting.EngineParts[category] = part->PartID();
  }
  // The ID is set only when there is a kit, so otherwise the fitting keeps its default.
  if (info.dcEngineInfo.ForcedInductionKit) fitting.KitID = info.dcEngineInfo.ForcedInductionKit->KitID();
  // A stage without catalogue wheel or tyre rows keeps the car's own.
  if (info.dcTire) fitting.TireID = info.dcTire->ID();
  if (info.dcWheel) fitting.WheelID = info.dcWheel->WheelID();
  const std::optional<RaceCarInputs> inputs = OwnedRaceCarInputs(*current_->userCar, fitting);
  if (!inputs) return std::nullopt;
  info.raceCarData = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(*inputs, nullptr);
  return info;
}

DriversChallengeRaceInfo DriversChallengeManager::GetRaceInfoForCurrentChallenge(
    const std::optional<DriversChallengeInfo>& challenge, int32_t /*engineInfo*/) {
  // Without a challenge the result is an empty race, with no warning logged.
  if (!challenge) return {};
  return GetRaceInfoForCurrentChallenge(*challenge, nullptr, nullptr);
}

// The opponent's target times come from a simulated run of its own car plus the stage's handicap.
// The engine and error arguments are not used, so the error code is never written.
DriversChallengeRaceInfo DriversChallengeManager::GetRaceInfoForCurrentChallenge(
    const DriversChallengeInfo& challenge, const DCEngineInfo* /*engine*/, DriversChallengeGetRaceErrorCode* /*error*/) {
  DriversChallengeRaceInfo race;
  double base = 0;
  if (challenge.OpponentSSUserCar && challenge.OpponentSSUserCar->RaceCarData) {
    // A fresh driver is run to the end here just for its elapsed time, which becomes the base of
    // the target.
    CarCyberDriver driver(nullptr, *challenge.OpponentSSUserCar->RaceCarData);
    driver.doNormalRunWithNOS(true);
    base = driver.ElapsedTime;
  } else {
    JUVLog::Warning("DriversChallengeManager: the opponent has no race data; its target time is the handicap alone");
  }
  // Before configuration there is no AI manager, and the race is then null while the target times
  // are still filled in.
  race.ssRace = aiManager_ ? aiManager_->CreateDriversChallengeAIRaceWithUserSSUserCar(challenge.UserSSUserCar,
                                                                                      challenge.OpponentSSUserCar)
                           : nullptr;
  // 0.01 to 0.49 s.
  const double reaction = random_.Range(0, 49) / 100.0 + 0.01;
  // At stage 2 a simulated run of 11.0 s becomes a target of 11.5 s, and a drawn reaction of 0.25
  // s becomes 0.35 s.
  const StageHandicap handicap = HandicapFor(challenge.StageNumber);
  race.OpponentTargetET = base + handicap.elapsed;
  race.OpponentTargetRT = reaction + handicap.reaction;
  return race;
}

void DriversChallengeManager::FinishedStage() {
  if (!current_) {
    JUVLog::Warning("DriversChallengeManager: a finished stage without a challenge");
    return;
  }
  // After the last stage the number stays where it is and only the completion flag changes, so the
  // stage does not pass NumOfStages by this route.
  if (current_->StageNumber == current_->NumOfStages) {
    current_->Complete = true;
  } else {
    ++current_->StageNumber;
  }
  // Going back to Bought rather than NotBought keeps the same car; the next
  // GetCurrentChallengeInfo rebuilds the records with the new stage's upgrade and colours.
  current_->carInfoState = DriversChallengeInfo::CarInfoState::Bought;
  // The prize is looked up after the stage has moved on, so it is the one for the stage now to be
  // raced.
  current_->SetPrize(Catalogue().GetDriversChallengePrizeForCarClassIDRound(current_->CarClassID,
                                                                                   current_->StageNumber));
}

bool DriversChallengeManager::IsCurrentChallengeDifferentThanChallengeInfo(const DriversChallengeInfo& other) {
  // Renewing first means that a record held across the reset is compared with the new day's
  // challenge.
  UpdateChallengeInfoIfNecessary();
  // With no challenge to compare against, the caller's record counts as out of date.
  if (!current_) return true;
  // Stage, class and car decide; a change in completion, prize or build state alone does not count
  // as a different challenge.
  return other.StageNumber != current_->StageNumber || other.CarClassID != current_->CarClassID ||
         other.CarID != current_->CarID;
}
