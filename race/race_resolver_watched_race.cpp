/*
 * Replays a decided race onto the two cars. ResolveRace works out from the record whether the
 * challenger won, fills in the missing winner or loser id, sets the winner flags, has the times
 * copied and then calls back at once. It changes the caller's record as well as the cars.
 */
#include "race/race_resolver_watched_race.h"

#include "foundation/juv_log.h"
#include "model/ss_race.h"
#include "race/i_race.h"
#include "race/race_car_model.h"

void RaceResolverSpectatorRace::ResolveRace(IRace& race, const RaceResolvedCallback& callback,
                                            const std::shared_ptr<SSRace>& ssRace) {
  RaceCarModel* car1 = race.RaceCar1();
  RaceCarModel* car2 = race.RaceCar2();
  if (ssRace == nullptr || car1 == nullptr || car2 == nullptr) {
    JUVLog::Error("RaceResolverSpectatorRace: a watched race without its record or cars");
    // The callback runs even here, so a caller waiting for the race to be resolved is not left
    // hanging.
    if (callback) callback(RaceResolutionStatus::ResolvedOnDevice, nullptr, nullptr);
    return;
  }
  SSRace& record = *ssRace;
  const auto challenger = record.ChallengeUserID();
  const auto challenged = record.BeingChallengedUserID();
  if (!challenger.has_value() || !challenged.has_value()) {
    JUVLog::Warning("RaceResolverSpectatorRace: the watched race's record lacks a user id");
  }
  bool challengerWon = false;
  if (record.Winner.has_value()) {
    challengerWon = record.Winner == challenger;
    // A given winner decides, and Loser is rewritten to match even if it was set.
    record.Loser = challengerWon ? challenged : challenger;
  } else if (record.Loser.has_value() && record.Loser == challenger) {
    challengerWon = false;
    record.Winner = challenged;
  } else {
    // Reached, for example, when Loser names the challenged driver or when neither id is set.
    challengerWon = true;
    record.Winner = challenger;
  }
  car1->Winner = challengerWon;
  car2->Winner = !challengerWon;
  SetChallengerWonTimesRaceCar1RaceCar2SsRace(challengerWon, *car1, *car2, record);
  if (callback) callback(RaceResolutionStatus::ResolvedOnDevice, nullptr, nullptr);
}

void RaceResolverSpectatorRace::SetChallengerWonTimesRaceCar1RaceCar2SsRace(bool challengerWon,
                                                                            RaceCarModel& car1,
                                                                            RaceCarModel& car2,
                                                                            const SSRace& ssRace) {
  // If the challenger won, car 1 gets ChallengeET and car 2 BeingChallengedSimulatedET; otherwise
  // car 1 gets ChallengeSimulatedET and car 2 BeingChallengedET.
  if (challengerWon) {
    car1.ElapsedTime = ssRace.ChallengeET;
    car1.ReactionTime = ssRace.ChallengeRT;
    car2.ElapsedTime = ssRace.BeingChallengedSimulatedET;
    car2.ReactionTime = ssRace.BeingChallengedSimulatedRT;
  } else {
    car1.ElapsedTime = ssRace.ChallengeSimulatedET;
    car1.ReactionTime = ssRace.ChallengeSimulatedRT;
    car2.ElapsedTime = ssRace.BeingChallengedET;
    car2.ReactionTime = ssRace.BeingChallengedRT;
  }
}
