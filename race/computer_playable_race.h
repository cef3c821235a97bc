// ComputerPlayableRace: the player against a computer car replaying a generated run (campaign,
// rooms with computer racers, the drivers' challenge). Over when both cars finished, 2 s after
// the player fouled (both elapsed times then 0), or 30 s after the green light. Main thread only.
#pragma once

#include "race/abstract_playable_race.h"

class ComputerPlayableRace : public AbstractPlayableRace {
 public:
  static constexpr int kMaxRaceMs = 30000;

  ComputerPlayableRace(const RaceCarData& car1Data, double car1ElapsedTime,
                       double car1ReactionTime, const RaceCarData& car2Data,
                       double car2ElapsedTime, double car2ReactionTime,
                       std::shared_ptr<CheatDetectionStrings> cheatStrings,
                       CompletionAction completion);

 protected:
  void EndRaceIfOver() override;
  void OnStateWasSwitchedToRacing() override;
};
