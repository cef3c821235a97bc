// TutorialPlayableRace: the scripted first race. It pauses the race to teach the launch (8 s
// after the green light without a launch) and the shift (3 s after the red line below top gear),
// leaves the paused time out of the reaction time, and restarts the countdown instead of fouling
// when the launch button is pressed early. Over when both cars finished. Main thread only.
#pragma once

#include <optional>

#include "race/abstract_playable_race.h"

class TutorialPlayableRace : public AbstractPlayableRace {
 public:
  static constexpr int kTutorialTickMs = 1000;
  static constexpr int kLaunchHintTick = 3;
  static constexpr int kLaunchAlertTick = 8;
  static constexpr int kShiftAlertTick = 3;

  TutorialPlayableRace(const RaceCarData& car1Data, double car1ElapsedTime,
                       double car1ReactionTime, const RaceCarData& car2Data,
                       double car2ElapsedTime, double car2ReactionTime,
                       std::shared_ptr<CheatDetectionStrings> cheatStrings,
                       CompletionAction completion);

  void GearUpDown() override;
  void BrakeUp() override;

  int32_t tutorialTicks = 0;
  // When the race was paused for the launch alert (s since 1970 UTC); none when never.
  std::optional<double> pausedAt;
  bool TutorialTimerRunning() const { return static_cast<bool>(tutorialTimer_); }

 protected:
  void EndRaceIfOver() override;
  void OnStagingCounter0() override;
  void CheckToShowRpmBasedIndicators(PlayerRaceCarModel& car, double targetRpm, double redRpm,
                                     bool forLaunch) override;
  void CheckToPlayRedlineSound(PlayerRaceCarModel& /*car*/) override {}

 private:
  static TutorialRaceOverlay& Overlay() { return ServiceSlot<TutorialRaceOverlay>::Get(); }
  void RestartTutorialTimer();
  void TutorialTick();
  bool PlayerLaunched() const;

  UnityTimerToken tutorialTimer_;
};
