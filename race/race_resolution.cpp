/*
 * Decides a race between two cars from their line states and times, and writes the outcome into
 * the car models. Line states come first: a foul or a car that alone finished settles the race,
 * and totals are compared only when both finished. The did-not-finish time and the times zeroed
 * after a foul therefore never choose the winner.
 */
#include "race/race_resolution.h"

#include <cmath>

#include "model/model_services.h"
#include "model/player_services.h"
#include "model/user.h"
#include "race/race_car_model.h"
#include "race/race_results_services.h"

namespace {

bool Is(int32_t state, RaceCarLineState wanted) {
  return state == static_cast<int32_t>(wanted);
}

}  // namespace

void RaceResolveHelper::SetDidNotFinishtimeIfNecessary(RaceCarModel& car) {
  if (car.LineState != RaceCarLineState::Finished && car.LineState != RaceCarLineState::Fouled) {
    // The reaction time is kept, so such a car's total is 9000 plus its reaction time.
    car.ElapsedTime = kDidNotFinishTime;
  }
}

void RaceResolveHelper::SetRaceTimesForFoulsAndDNF(RaceCarModel& car1, RaceCarModel& car2) {
  SetDidNotFinishtimeIfNecessary(car1);
  SetDidNotFinishtimeIfNecessary(car2);
  // This must follow the two calls above: when one car fouled and the other was still running, the
  // other's 9000 is replaced by 0.
  if (car1.LineState == RaceCarLineState::Fouled || car2.LineState == RaceCarLineState::Fouled) {
    for (RaceCarModel* car : {&car1, &car2}) {
      car->ElapsedTime = 0.0;
      car->SixtyFeetTime = 0.0;
    }
  }
}

int32_t RaceResolveHelper::GetCarNumberOfWinnerWithCar1State(int32_t state1, double et1, double rt1,
                                                             int32_t state2, double et2, double rt2,
                                                             int32_t tieWinner) {
  const bool fouled1 = Is(state1, RaceCarLineState::Fouled);
  const bool fouled2 = Is(state2, RaceCarLineState::Fouled);
  if (fouled1 && fouled2) return 0;
  if (fouled1) return 2;
  if (fouled2) return 1;
  const bool finished1 = Is(state1, RaceCarLineState::Finished);
  const bool finished2 = Is(state2, RaceCarLineState::Finished);
  if (finished1 && finished2) {
    // The quicker run can lose: 10.2 + 0.5 = 10.7 for car 1 loses to 10.4 + 0.2 = 10.6 for car 2.
    const double t1 = et1 + rt1;
    const double t2 = et2 + rt2;
    // Comparisons with NaN are false, so without this test the answer would depend on tieWinner.
    if (std::isnan(t1) || std::isnan(t2)) return 2;
    if (tieWinner == 1) return t2 < t1 ? 2 : 1;
    return t1 < t2 ? 1 : 2;
  }
  if (finished1) return 1;
  if (finished2) return 2;
  return 0;
}

void RaceResolveHelper::SetWinningCar(RaceCarModel& car1, RaceCarModel& car2, int32_t tieWinner) {
  // Clearing both first matters when there is no winner, as after a double foul: neither flag is
  // then left over from before.
  car1.Winner = false;
  car2.Winner = false;
  const int32_t winner = GetCarNumberOfWinnerWithCar1State(
      static_cast<int32_t>(car1.LineState), car1.ElapsedTime, car1.ReactionTime,
      static_cast<int32_t>(car2.LineState), car2.ElapsedTime, car2.ReactionTime, tieWinner);
  if (winner == 1) car1.Winner = true;
  if (winner == 2) car2.Winner = true;
}

std::optional<std::string> RaceResolveHelper::SignedInUserID() {
  if (const auto user = ServiceSlot<PlayerStoreService>::Get().SignedInUser()) {
    // A stored user with an empty id counts as absent and falls through to the second source.
    if (!user->UserID.empty()) return user->UserID;
  }
  return ServiceSlot<RaceResultsPlayerInfo>::Get().SignedInUserID();
}
