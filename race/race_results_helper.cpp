/*
 * Turns a resolved race and its record into plain result values. GenerateRaceResults takes times
 * and line states from the cars and users, bets and nitrous from the record, then adds what
 * depends on where the race was started; FixRaceResultsWinnerAndLoserIfNull fills in users the
 * record does not name. AIMultiplayerRaceResultsForRace gathers the separate report on a race
 * against a computer opponent. The cars must already have their winner and times, since nothing
 * here decides the race.
 */
#include "race/race_results_helper.h"

#include <algorithm>
#include <limits>

#include "foundation/juv_log.h"
#include "model/model_math.h"
#include "model/model_services.h"
#include "model/ss_race.h"
#include "race/i_playable_race.h"
#include "race/i_race.h"
#include "race/player_race_car_model.h"
#include "race/race_results_services.h"

namespace {

RaceResultsPlayerInfo& Player() { return ServiceSlot<RaceResultsPlayerInfo>::Get(); }

bool IsFouled(const RaceCarModel* car) {
  return car != nullptr && car->LineState == RaceCarLineState::Fouled;
}

// Both sides must be present, so a missing user and a signed-out player do not count as a match.
bool SameUser(const std::shared_ptr<SSUser>& user, const std::optional<std::string>& id) {
  return user != nullptr && id.has_value() && user->UserID == id;
}

}  // namespace

// Perk type 7 raises the drivers' challenge prizes.
int32_t DriversChallengeInfo::Prize() const {
  constexpr int32_t kDriversChallengePrizePerk = 7;
  // The perk is applied as a double and the fraction dropped afterwards: a raised prize of 1050.9
  // becomes 1050.
  return ModelMath::TruncateToInt32(
      ServiceSlot<PerksService>::Get().PerkValueWithDoubleValue(prize_, kDriversChallengePrizePerk, 0));
}

int32_t RaceResults::ResultType() const {
  // The foul is tested first, so a player who fouled gets 2 even when named as the winner. A
  // result without a winner gives 1.
  if (PlayerFouled) return 2;
  return SameUser(Winner, Player().SignedInUserID()) ? 0 : 1;
}

RaceResults RaceResultsHelper::GenerateRaceResults(const IRace& race, const SSRace& record,
                                                   RaceLocationType location,
                                                   const DriversChallengeInfo* challenge) {
  RaceResults results;
  const RaceCarModel* w = race.WinningCar();
  const RaceCarModel* l = race.LosingCar();
  // Building goes on without the cars: their fields keep the defaults, while users and coins still
  // come from the record.
  if (w == nullptr || l == nullptr) {
    JUVLog::Error("RaceResultsHelper: the race has no winning or losing car; their values are 0");
  }
  if (w != nullptr) {
    results.WinnerRaceCarState = static_cast<int32_t>(w->LineState);
    results.WinnerTS = w->TrapSpeed;
    results.Winner60FeetTime = w->SixtyFeetTime;
  }
  if (l != nullptr) {
    results.LoserRaceCarState = static_cast<int32_t>(l->LineState);
    results.LoserTS = l->TrapSpeed;
    results.Loser60FeetTime = l->SixtyFeetTime;
  }

  results.Winner = record.WinnerSSUser();
  results.Loser = record.LoserSSUser();
  // The record keeps these flags by side and the results keep them by outcome. If the challenged
  // driver won, ChallengedUsedNOS becomes WinnerUsedNOS and ChallengerUsedNOS becomes
  // LoserUsedNOS.
  if (results.Winner != nullptr && record.BeingChallengedUser != nullptr &&
      results.Winner->UserID == record.BeingChallengedUser->UserID) {
    results.WinnerUsedNOS = record.ChallengedUsedNOS;
    results.LoserUsedNOS = record.ChallengerUsedNOS;
    results.WinnerHadTractionLoss = record.ChallengedHadTractionLoss;
    results.LoserHadTractionLoss = record.ChallengerHadTractionLoss;
  } else {
    results.WinnerUsedNOS = record.ChallengerUsedNOS;
    results.LoserUsedNOS = record.ChallengedUsedNOS;
    results.WinnerHadTractionLoss = record.ChallengerHadTractionLoss;
    results.LoserHadTractionLoss = record.ChallengedHadTractionLoss;
  }
  // Must run before the campaign part below, which compares results.Winner with the signed-in
  // player to choose the dialog.
  FixRaceResultsWinnerAndLoserIfNull(results, race, record);

  if (w != nullptr) {
    results.WinnerET = w->ElapsedTime;
    results.WinnerRT = w->ReactionTime;
  }
  if (l != nullptr) {
    results.LoserET = l->ElapsedTime;
    results.LoserRT = l->ReactionTime;
    results.LoserDisqualified = l->Disqualified;
  }
  results.LoserFouled = IsFouled(l);
  results.Coins = 0;
  results.Points = 0;
  results.Xp = Player().Xp();
  results.RaceType = race.RaceType();
  results.raceLocationType = location;
  results.TotalPerfectShifts = race.NumOfPerfectShifts();
  results.WasPinkSlip = false;
  results.BothPlayersFouled = false;
  results.UserCarClassID = Player().CurrentCarClassID();

  if (const PlayerRaceCarModel* player = race.PlayerCarModel()) {
    results.PlayerFouled = IsFouled(player);
    // The three launch flags exist for playable races; for another race they stay false.
    if (const auto* playable = dynamic_cast<const IPlayableRace*>(&race)) {
      results.PlayerCarBogged = playable->PlayerCarBogged();
      results.PlayerCarLateLaunch = playable->PlayerCarLateLaunch();
      results.PlayerCarSlipped = playable->PlayerCarSlipped();
    }
  }
  results.WasPerfectLaunch = race.GotPerfectLaunch();
  results.UsedNitrous = race.UsedNitrous();
  // Looks at both cars by number, so it does not depend on which of them was declared the winner.
  results.BothPlayersFouled = IsFouled(race.RaceCar1()) && IsFouled(race.RaceCar2());

  const std::optional<std::string> signedIn = Player().SignedInUserID();
  // Gives null when the record has no user with the signed-in id, and SsUserCar is then null too.
  const auto playersCar = [&]() -> std::shared_ptr<SSUserCar> {
    const auto user = record.GetSSUserByUserID(signedIn);
    return user != nullptr ? user->SsUserCar : nullptr;
  };
  if (location == RaceLocationType::Room) {
    results.Coins = record.BettingPoolAmount;
    // With a count of 2 the car shown is the loser's, not the player's: when the challenger won,
    // it is BeingChallengedSSUserCar.
    if (record.PinkSlipCount == 2) {
      results.WasPinkSlip = true;
      const bool challengerWon = record.Winner.has_value() && record.Winner == record.ChallengeUserID();
      results.SsUserCar = challengerWon ? record.BeingChallengedSSUserCar : record.ChallengeSSUserCar;
    } else {
      results.SsUserCar = playersCar();
    }
  } else {
    results.SsUserCar = playersCar();
  }

  if (location == RaceLocationType::DriversChallenge) {
    if (challenge != nullptr) {
      // The stage prize, already raised by the perk, is the payout here; without the challenge
      // info the coins and both stage numbers stay 0.
      results.Coins = challenge->Prize();
      results.DriversChallengeCurrentStage = challenge->StageNumber;
      results.DriversChallengeTotalStages = challenge->NumOfStages;
    } else {
      JUVLog::Warning("RaceResultsHelper: a drivers' challenge race without its challenge info");
    }
  }

  if (location == RaceLocationType::Campaign) {
    const bool playerWon = SameUser(results.Winner, signedIn);
    results.CurrentTournament = Player().CurrentTournamentOrderBy().value_or(0);
    // Outside a current round there is no mission to look up, so the round is 0 and the dialog
    // empty.
    if (const auto round = Player().CurrentRound()) {
      results.CurrentRound = round->OrderBy;
      results.CampaignDialog = Player().CampaignRaceResultsDialogMessage(round->MissionID, playerWon);
    } else {
      results.CurrentRound = 0;
      results.CampaignDialog.clear();
    }
  }
  return results;
}

void RaceResultsHelper::FixRaceResultsWinnerAndLoserIfNull(RaceResults& results, const IRace& race,
                                                           const SSRace& record) {
  // In a race that is not playable the users stay null, because the lookup below relies on one car
  // being the signed-in player's.
  if (dynamic_cast<const IPlayableRace*>(&race) == nullptr) return;
  const std::optional<std::string> signedIn = Player().SignedInUserID();
  const auto userOf = [&](const RaceCarModel* car) -> std::shared_ptr<SSUser> {
    // This test must come first: a null car would compare equal to a null PlayerCarModel and be
    // taken for the player's.
    if (car == nullptr) return nullptr;
    if (car == race.PlayerCarModel()) return record.GetSSUserByUserID(signedIn);
    if (car == race.OpponentCarModel()) return record.GetSSUserForOpponentOfUserID(signedIn);
    return nullptr;
  };
  // A user the record already named is kept; just the empty places are filled.
  if (results.Winner == nullptr) results.Winner = userOf(race.WinningCar());
  if (results.Loser == nullptr) results.Loser = userOf(race.LosingCar());
}

// Problems do not stop the report: a signed-out player gives an empty UserID, and a record without
// the player's car leaves both part lists empty and UserCarID 0.
AIMultiplayerRaceResults RaceResultsHelper::AIMultiplayerRaceResultsForRace(const IRace& race,
                                                                            const SSRace& record,
                                                                            int32_t roomType,
                                                                            int32_t numSpectators) {
  AIMultiplayerRaceResults results;
  const std::optional<std::string> signedIn = Player().SignedInUserID();
  results.UserID = signedIn.value_or("");
  if (const auto car = record.GetSSUserCarByUserID(signedIn)) {
    const auto dictionary = car->ObjectToDictionary();
    const auto listUnder = [&](const char* key) {
      const auto it = dictionary.find(key);
      // A missing key or a value that is not an array becomes an empty array, so the report
      // carries a list in either case.
      return it != dictionary.end() && it->is_array() ? *it : nlohmann::ordered_json::array();
    };
    results.CarParts = listUnder(SSUserCar::kUserCarPartsKey);
    results.EngineParts = listUnder(SSUserCar::kUserEnginePartsKey);
    results.UserCarID = car->UserCarID;
  } else {
    JUVLog::Error("RaceResultsHelper: the race record has no car of the player");
  }
  const PlayerRaceCarModel* model = race.PlayerCarModel();
  // A borrowed pointer into the race, so the race must outlive the use of these results.
  results.CarModel = model;
  // The has_value test keeps a missing winner and a missing challenger id, which would compare
  // equal, from being reported as 1.
  results.ChallengerWon =
      record.Winner.has_value() && record.Winner == record.ChallengeUserID() ? 1 : 0;
  results.UsedNitrous = race.UsedNitrous();
  if (model != nullptr) {
    results.Weight = model->Weight;
    results.HorsepowerIncrease = model->HorsepowerIncrease;
    results.BoostHPIncrease = model->BoostHPIncrease;
    results.ElapsedTime = model->ElapsedTime;
    results.ReactionTime = model->ReactionTime;
    results.Fouled = IsFouled(model);
  }
  results.PerfectShifts = race.NumOfPerfectShifts();
  results.PerfectLaunch = race.GotPerfectLaunch();
  results.Zero = 0;
  results.RoomType = roomType;
  results.NumSpectators = numSpectators;
  results.FramesPerSecond = race.FpsDuringRace();
  return results;
}
