/*
 * Sets up a race between the player and a computer car and decides when it ends, leaving the rest
 * to AbstractPlayableRace. The switch to racing starts the time limit, and EndRaceIfOver then
 * tests that limit, a foul by the player and the finish of both cars, in that order. The raceOver
 * flag keeps the closing steps from running twice.
 */
#include "race/computer_playable_race.h"

#include "foundation/notification_center.h"
#include "race/race_notifications.h"

ComputerPlayableRace::ComputerPlayableRace(const RaceCarData& car1Data, double car1ElapsedTime,
                                           double car1ReactionTime, const RaceCarData& car2Data,
                                           double car2ElapsedTime, double car2ReactionTime,
                                           std::shared_ptr<CheatDetectionStrings> cheatStrings,
                                           CompletionAction completion) {
  SetRaceType(1);
  initWithRaceType(car1Data, RaceCarKind::Player, car1ElapsedTime, car1ReactionTime, car2Data,
                   RaceCarKind::Computer, car2ElapsedTime, car2ReactionTime, cheatStrings,
                   std::move(completion));
}

void ComputerPlayableRace::OnStateWasSwitchedToRacing() {
  StartMaxRaceTimer(kMaxRaceMs);
  AbstractPlayableRace::OnStateWasSwitchedToRacing();
}

void ComputerPlayableRace::EndRaceIfOver() {
  if (raceOver) return;
  bool over = false;
  if (maxRaceTimerFired) {
    NSNotificationCenter::DefaultCenter().PostNotification(NeverRanOrRanSuperSlowNotification);
    over = true;
  } else if (const PlayerRaceCarModel* player = PlayerCarModel();
             player && player->LineState == RaceCarLineState::Fouled) {
    over = true;
  } else if (RaceCars.BothCarsFinished()) {
    over = true;
  }
  if (!over) return;
  raceOver = true;
  // A foul by either car voids both times, even if the timer or the finish ended the race. The
  // zeros are written before OnRaceIsOver so that they are in place when it runs.
  if (RaceCars.EitherCarFouled()) {
    for (const auto& car : RaceCars.RaceCarArray) {
      if (car) car->ElapsedTime = 0.0;
    }
  }
  Sounds().FadeEngineVolume(0.0f, 1.0f);
  OnRaceIsOver();
}
