// AbstractPlayableRace: the base of the races in which the player drives. It takes the player's
// touches from the HUD (RaceControlsDelegate), turns them into each step's controls, steps the
// player's physics model, measures the launch (reaction time on the engine's clock), the 60 ft
// and finish crossings (interpolated inside the step) and the shift quality, grades them on the
// HUD, drives the shift lights and plays the car's sounds. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "race/abstract_race.h"
#include "race/i_playable_race.h"
#include "race/race_controls_delegate.h"
#include "race/race_controls_view.h"

class AbstractPlayableRace : public AbstractRace,
                             public RaceControlsDelegate,
                             public IPlayableRace {
 public:
  // Reaction times below this count as a launch within one step; above kLateLaunch as late.
  static constexpr double kWithinOneStep = 0.03333;
  static constexpr double kLateLaunch = 0.4;
  // The reaction time of a launch without a recorded green light.
  static constexpr double kNoGreenLightReactionTime = 0.001;
  // A fouled player revs on for this long, then brakes at kFoulBrakeDeceleration.
  static constexpr float kFoulRevSeconds = 0.75f;
  static constexpr double kFoulBrakeDeceleration = -30.0;
  // The elapsed-time readout runs this far behind the model.
  static constexpr double kElapsedTimeDisplayLag = 0.013333334;

  // ---- RaceControlsDelegate -------------------------------------------------------------------
  void GasPedalUp() override { gasPedalDown = false; }
  void GasPedalDown() override { gasPedalDown = true; }
  void GearUpDown() override;
  void GearDownDown() override;
  // Lets go of the brake: the launch, or a foul before the green light.
  void BrakeUp() override;
  void BrakeDown() override { brakeHeld = true; }
  void NosDown() override;

  // ---- IPlayableRace --------------------------------------------------------------------------
  bool PlayerCarSlipped() const override { return playerCarSlipped_; }
  void SetPlayerCarSlipped(bool value) override { playerCarSlipped_ = value; }
  bool PlayerCarBogged() const override { return playerCarBogged_; }
  void SetPlayerCarBogged(bool value) override { playerCarBogged_ = value; }
  bool PlayerCarLateLaunch() const override { return playerCarLateLaunch_; }
  void SetPlayerCarLateLaunch(bool value) override { playerCarLateLaunch_ = value; }
  std::shared_ptr<::LiveRacingCommunicationsHelper> LiveRacingCommunicationsHelper()
      const override {
    return liveLink_;
  }
  void SetLiveRacingCommunicationsHelper(
      std::shared_ptr<::LiveRacingCommunicationsHelper> helper) override {
    liveLink_ = std::move(helper);
  }

  void CalculatePlayerFPSForRaceTotalFrames(double seconds, int32_t frames);

  // ---- Input and run fields -------------------------------------------------------------------
  bool gasPedalDown = false;
  bool shiftUpPressed = false;
  bool shiftDownPressed = false;
  bool brakeHeld = true;
  bool nosPressed = false;
  int32_t highestGearReached = 1;
  bool launchedWithinOneStep = false;
  bool perfectLaunchMessageShown = false;
  bool lungePending = false;
  bool lungeDone = false;
  bool nitrousStarted = false;
  bool perfectLaunchSkidPlayed = false;
  bool tireChirpPlayed = false;
  float nitrousSecondsUsed = 0.0f;
  bool feedbackShown = false;
  float feedbackAge = 0.0f;
  bool startLineMessageSent = false;
  bool finishCutDone = false;
  bool inputChanged = false;
  float timeSinceOut = 0.0f;
  bool rpmFallingAfterUpshift = false;
  float timeBeyondShiftWindow = 0.0f;
  double priorDistance = 0.0;
  bool shiftedIntoSecond = false;
  bool launchFeedbackDone = false;
  bool upshifted = false;
  bool downshifted = false;
  bool shiftPart2Pending = false;

 protected:
  AbstractPlayableRace() = default;

  void OnStateWasSwitchedToCountdown() override;
  void OnStateWasSwitchedToRacing() override;
  void UpdatePlayerCar(PlayerRaceCarModel& car) override;
  void NotifyViewOfCarPositions() override;

  virtual void CheckToShowRpmBasedIndicators(PlayerRaceCarModel& car, double targetRpm,
                                             double redRpm, bool forLaunch);
  virtual void CheckToPlayRedlineSound(PlayerRaceCarModel& /*car*/) {}
  virtual void CheckToSendCarUpdateToOpponent() {}
  virtual void PlayerCheckForReadyToCutToFinishLine();
  // The live link's messages; a live race sends them, the others have no link.
  virtual void SendCrossedStartingLineMessage(PlayerRaceCarModel& /*car*/) {}
  virtual void SendCrossedFinishLineMessage(PlayerRaceCarModel& /*car*/) {}

  void PlayerRaceEndCutToFinishLine();
  void SetShiftIndicatorForCarTargetRPMShowRedRPMForLaunch(PlayerRaceCarModel& car,
                                                           double targetRpm, double redRpm,
                                                           bool forLaunch);
  void DisplayFeedbackMessage(::RaceControlsView* view, AlertMessageViewType type);
  void DisplayRaceControlsAlertMessage(::RaceControlsView* view, AlertMessageViewType type);
  // now − green light in seconds, kNoGreenLightReactionTime without a green light.
  double ReactionTimeNow() const;
  // The launch after the green light with the given reaction time.
  void Launch(double reactionTime);

 private:
  void UpdatePlayerCarFouledOrFinished(PlayerRaceCarModel& car);
  void UpdatePlayerCarOther(PlayerRaceCarModel& car);
  void UpdateSoundsAndRaceControls(PlayerRaceCarModel& car);
  void UpdateRaceControlsDisplay(PlayerRaceCarModel& car);
  void PlayCarSounds(PlayerRaceCarModel& car);
  void TestForPerfectShiftBonus(const PlayerRaceCarModel& car);
  void Lunge(const PlayerRaceCarModel& car, float sign);
  static float BlowOffLevel(const PlayerRaceCarModel& car);

  bool playerCarSlipped_ = false;
  bool playerCarBogged_ = false;
  bool playerCarLateLaunch_ = false;
  std::shared_ptr<::LiveRacingCommunicationsHelper> liveLink_;
};
