// The race records AIManager makes: the computer racers and their cars as live-race records, and
// the campaign, drivers' challenge and spectator races built from them.
#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/juv_log.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "race/ai_manager.h"

namespace {

// Rounds to the nearest whole number, ties to even in the default rounding mode, and holds it in
// range before the cast, since casting an out-of-range double is undefined. NaN is caught first
// because clamping would let it through. 18.5 gives 18 and 3e9 gives 2147483647.
int32_t ClampedInt32(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::clamp(std::nearbyint(value),
                                         double{std::numeric_limits<int32_t>::min()},
                                         double{std::numeric_limits<int32_t>::max()}));
}

}  // namespace

// Either user may be null and is then just not linked to a car. The cars are stored as passed, so
// callers that need them present must check beforehand.
std::shared_ptr<SSRace> AIManager::CreateRaceForSSUser(const std::shared_ptr<SSUser>& u1,
                                                       const std::shared_ptr<SSUserCar>& c1,
                                                       const std::shared_ptr<SSUser>& u2,
                                                       const std::shared_ptr<SSUserCar>& c2) {
  auto race = std::make_shared<SSRace>();
  race->MessageVersion = SSConstants::RaceRecordMessageVersion;
  race->ChallengeUser = u1;
  race->ChallengeSSUserCar = c1;
  race->BeingChallengedUser = u2;
  race->BeingChallengedSSUserCar = c2;
  // Writes into the user record that was passed in, so whoever else holds it sees the race car as
  // that user's car too.
  if (u1) u1->SsUserCar = c1;
  if (u2) u2->SsUserCar = c2;
  return race;
}

// The racer's car is not carried over here; CreateRaceForSSUser links it afterwards.
std::shared_ptr<SSUserAI> AIManager::SSUserAIForRecord(const AIUserRecord& record) {
  auto user = std::make_shared<SSUserAI>();
  user->UserID = record.UserID;
  user->NickName = record.NickName;
  user->Avatar = record.Avatar;
  user->Ai = record.Ai;
  user->ImgVersion = record.ImgVersion;
  user->StreetCred = record.StreetCred;
  user->Xp = record.Xp;
  // Held to 0 to 4 before the cast to the enum: a record with 7 becomes 4, one with -1 becomes 0.
  const int32_t presence = std::clamp(record.Presence, 0, 4);
  user->SetPresence(static_cast<SSUserPresence>(presence));
  return user;
}

// Starts from the world's record of the built car, which brings the race physics, and lays the
// displayed values over it. Without a world, or once the car has been removed, it starts from an
// empty record, so call this before removing the car.
std::shared_ptr<SSUserCarAI> AIManager::SSUserCarAIForRecord(const AICarRecord& record) const {
  std::shared_ptr<SSUserCarAI> car =
      world_ ? world_->SsUserCarAIForBuiltCar(record.UserCarID) : nullptr;
  if (!car) car = std::make_shared<SSUserCarAI>();
  car->CarID = record.CarID;
  // The record's id has 64 bits and the live record's 32; an id outside the range becomes the
  // nearest limit instead of wrapping round.
  car->UserCarID = static_cast<int32_t>(std::clamp<int64_t>(
      record.UserCarID, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  car->SpeedRating = record.SpeedRating;
  // A zero wheel or diameter means none was given, so the built car's own value stays.
  if (record.WheelID != 0) car->WheelID = record.WheelID;
  if (record.Diameter != 0) car->Diameter = ClampedInt32(record.Diameter);
  car->Hp = record.Hp;
  car->DisplayHP = record.DisplayHP;
  car->Torque = record.Torque;
  car->Weight = record.Weight;
  return car;
}

std::shared_ptr<SSRace> AIManager::CreateCampaignAIRaceWithTargetET(double targetET) {
  if (!world_) {
    JUVLog::Error("AIManager: no world registered for a campaign race");
    return nullptr;
  }
  const std::shared_ptr<SSUser> player = world_->PlayerSSUser();
  const std::shared_ptr<SSUserCar> playerCar = world_->PlayerCurrentSSUserCar();
  if (!player || !playerCar) {
    JUVLog::Error("AIManager: no signed-in player or no current car for a campaign race");
    return nullptr;
  }
  AIInfo info = GetCampaignAIWithTargetET(targetET);
  if (!info.UserCar) {
    JUVLog::Error("AIManager: no campaign racer with a car for the current round");
    return nullptr;
  }
  // A fresh record of the racer's car: its own rating leaves the car's values as they are and
  // only draws the racer's figures again; then it is shown at the target.
  AICarRecord fresh = *info.UserCar;
  FillInFakeUserAndUserCarStuff(fresh.SpeedRating, info.SsUser, fresh);
  fresh.SpeedRating = targetET;
  // Has to run before the deletion below, while the world can still find the built car and supply
  // its physics.
  std::shared_ptr<SSUserCarAI> racerCar = SSUserCarAIForRecord(fresh);
  // Every race would otherwise leave one more car with the computer user.
  DeleteUserCarFromAIUser(info.UserCar->UserCarID);
  return CreateRaceForSSUser(player, playerCar, SSUserAIForRecord(info.SsUser), racerCar);
}

// Gives the record without making a race. As in the campaign race, the record is taken first and
// the built car removed after.
std::shared_ptr<SSUserCarAI> AIManager::CurrentCampaignAISSUserCar() {
  const std::optional<AICarRecord> record = CurrentCampaignAIUserCar();
  if (!record) return nullptr;
  std::shared_ptr<SSUserCarAI> car = SSUserCarAIForRecord(*record);
  DeleteUserCarFromAIUser(record->UserCarID);
  return car;
}

// Both cars go into the race as passed, without a check; a missing player or racer gives null.
std::shared_ptr<SSRace> AIManager::CreateDriversChallengeAIRaceWithUserSSUserCar(
    const std::shared_ptr<SSUserCar>& playerCar, const std::shared_ptr<SSUserCar>& aiCar) {
  const std::shared_ptr<SSUser> player = world_ ? world_->PlayerSSUser() : nullptr;
  if (!player) {
    JUVLog::Error("AIManager: no signed-in player for a drivers' challenge race");
    return nullptr;
  }
  std::vector<AIUserRecord> racers = GetRandomCampaignAIUsers(1);
  if (racers.empty()) {
    JUVLog::Error("AIManager: no campaign racer for a drivers' challenge race");
    return nullptr;
  }
  // Only the racer's experience and street cred are drawn: a car at its own rating is unchanged.
  AICarRecord unchanged;
  FillInFakeUserAndUserCarStuff(unchanged.SpeedRating, racers[0], unchanged);
  return CreateRaceForSSUser(player, playerCar, SSUserAIForRecord(racers[0]), aiCar);
}

std::shared_ptr<SSRace> AIManager::CreateRandomAISpectatorSSRace(
    const SpectatorWinnerRule& winnerRule) {
  // The cars' records are taken while the built cars still exist: the winner is decided just
  // before they are removed.
  std::shared_ptr<SSUserCarAI> car1, car2;
  const auto recordCars = [&](const AISpectatorRace& race) {
    if (race.ChallengeUser.SsUserCar) car1 = SSUserCarAIForRecord(*race.ChallengeUser.SsUserCar);
    if (race.BeingChallengedUser.SsUserCar)
      car2 = SSUserCarAIForRecord(*race.BeingChallengedUser.SsUserCar);
    // Without a rule the race is left with no winner.
    return winnerRule ? winnerRule(race) : std::nullopt;
  };
  const std::optional<AISpectatorRace> watched = CreateRandomAISpectatorRace(recordCars);
  if (!watched) return nullptr;
  // Either car is still null when its racer came without a car record.
  if (!car1 || !car2) {
    JUVLog::Error("AIManager: a spectator racer has no car");
    return nullptr;
  }
  std::shared_ptr<SSRace> race =
      CreateRaceForSSUser(SSUserAIForRecord(watched->ChallengeUser), car1,
                          SSUserAIForRecord(watched->BeingChallengedUser), car2);
  race->ChallengeSimulatedET = watched->ElapsedTime1;
  race->ChallengeSimulatedRT = watched->ReactionTime1;
  race->BeingChallengedSimulatedET = watched->ElapsedTime2;
  race->BeingChallengedSimulatedRT = watched->ReactionTime2;
  race->Winner = watched->WinnerUserID;
  // The loser is filled in only when there is a winner. A winner id other than the challenger's
  // makes the challenger the loser.
  if (race->Winner) {
    race->Loser = *race->Winner == watched->ChallengeUser.UserID
                      ? watched->BeingChallengedUser.UserID
                      : watched->ChallengeUser.UserID;
  }
  return race;
}
