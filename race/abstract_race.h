// AbstractRace: the base of every race kind. It owns the two car models, runs the race state
// machine (a requested state takes effect at the start of the next step), the 1500 ms pause and
// the staging-light countdown, the fixed step that advances both cars by kind and then places
// them in the scene, the start-line, foul and finish events with the timers that end a race, and
// the engine sound. Race time is counted in steps of 0.033333335 s, never measured, so a race
// replayed from the same inputs gives the same times.
// Make races with std::make_shared: the engine component, the timers and the step hold the race
// weakly (and keep it alive while they run). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "race/cheat_detection_strings.h"
#include "race/i_race.h"
#include "race/race_car_models_for_race.h"
#include "race/race_controls_state.h"
#include "race/race_services.h"

class ComputerRaceCarModel;

class AbstractRace : public IRace,
                     public NotificationObserver,
                     public std::enable_shared_from_this<AbstractRace> {
 public:
  using CompletionAction = std::function<void()>;
  using Lane = TorvikConstants::UnityCarPosition;

  // The name of the engine object that carries the race's RaceUnity.
  static constexpr const char* kEngineObjectName = "RaceEngine";
  static constexpr double kStep = static_cast<double>(1.0f / 30.0f);  // 0.033333335 s
  static constexpr int kStartLightsDelayMs = 1500;
  static constexpr int kStagingLightPeriodMs = 500;
  static constexpr int kFoulDelayMs = 2000;
  static constexpr int kRaceOverDelayMs = 10000;

  ~AbstractRace() override;

  // ---- IRace ----------------------------------------------------------------------------------
  PlayerRaceCarModel* PlayerCarModel() const override { return RaceCars.PlayerCarModel(); }
  RaceCarModel* OpponentCarModel() const override { return RaceCars.OpponentCarModel(); }
  RaceCarModel* RaceCar1() const override { return RaceCars.RaceCar1(); }
  RaceCarModel* RaceCar2() const override { return RaceCars.RaceCar2(); }
  RaceCarModel* WinningCar() const override { return RaceCars.WinningCar(); }
  RaceCarModel* LosingCar() const override { return RaceCars.LosingCar(); }
  bool BothCarsFouled() const override { return RaceCars.BothCarsFouled(); }
  bool BothCarsDisqualified() const override { return RaceCars.BothCarsDisqualified(); }
  int32_t RaceType() const override { return raceType_; }
  void SetRaceType(int32_t type) override { raceType_ = type; }
  ::RaceControlsView* RaceControlsView() const override;
  // Configures the view for the player's car (red line, nitrous, damage indicator).
  void SetRaceControlsView(::RaceControlsView* view) override;
  int32_t NumOfPerfectShifts() const override { return numOfPerfectShifts_; }
  void SetNumOfPerfectShifts(int32_t count) override { numOfPerfectShifts_ = count; }
  bool GotPerfectLaunch() const override { return gotPerfectLaunch_; }
  void SetGotPerfectLaunch(bool value) override { gotPerfectLaunch_ = value; }
  bool UsedNitrous() const override { return usedNitrous_; }
  void SetUsedNitrous(bool value) override { usedNitrous_ = value; }
  double FpsDuringRace() const override { return fpsDuringRace_; }
  void SetFpsDuringRace(double fps) override { fpsDuringRace_ = fps; }
  void OnUpdate() override { framesDuringRun += 1; }
  void Step() override;
  // Loads and starts the engine sound and creates the engine object that steps the race.
  void StartRaceEngine() override;
  // The 1500 ms pause, then the countdown.
  void StartRaceCountdown() override;
  void StopRaceEngineWithFade(bool fade) override;
  void CleanUp() override;

  // ---- State machine --------------------------------------------------------------------------
  RaceState CurrentState() const { return currentState_; }
  RaceState PendingState() const { return pendingState_; }
  // Requests a state; the next Step switches to it. A later request replaces an earlier one.
  void SetState(RaceState state) { pendingState_ = state; }
  bool IsCurrentOrPendingState(RaceState state) const {
    return currentState_ == state || pendingState_ == state;
  }
  bool IsPaused() const { return isPaused_; }
  // Also pauses the race camera and mutes the engine sound (or undoes both).
  void SetIsPaused(bool paused);

  // ---- Line events ----------------------------------------------------------------------------
  void CarCrossedStartingLine(RaceCarModel& car);
  void CarCrossedFinishLine(RaceCarModel& car);
  // Null still lets the race kind decide whether the race is over.
  void CarFouled(RaceCarModel* car);
  virtual void PlayerFouled();

  Lane GetUnityCarPositionForModel(const RaceCarModel& car) const;
  RaceCarModel* CarModelForSound() const;
  bool RaceIsCloseEnoughForBulletTime() const;

  // ---- Fields ---------------------------------------------------------------------------------
  RaceCarModelsForRace RaceCars;
  std::shared_ptr<RaceActivityPopup> raceActivityView;
  RaceControlsState raceControlsState;
  int32_t stagingCounter = 4;
  std::optional<double> greenLightTime;  // s since 1970 UTC, on the engine's clock
  bool greenLightClockRunning = false;
  double timeSinceGreenLight = 0.0;
  float updateCountdown = 0.0f;
  bool playerClockRunning = false;
  double playerClock = 0.0;
  int32_t framesDuringRun = 0;
  int32_t stepsPerUpdate = 1;
  float engineSoundVolume = 0.86f;
  bool raceOverTimerFired = false;
  bool maxRaceTimerFired = false;
  bool raceOver = false;
  bool spectatorFinishCameraRunning = false;
  bool finishCameraComplete = false;
  // The player's rpm before the last physics step (0 in a race without a player).
  double rpmBeforeStep = 0.0;
  bool nitrousHissPlaying = false;
  bool PlayerPeeloutPlaying = false;
  bool PlayerExtendedPeeloutPlaying = false;

  // Timers, exposed for tests that ask whether one runs.
  const UnityTimerToken& StartLightsTimer() const { return startLightsTimer_; }
  const UnityTimerToken& StagingLightTimer() const { return stagingLightTimer_; }
  const UnityTimerToken& FoulTimer() const { return foulTimer_; }
  const UnityTimerToken& RaceOverTimer() const { return raceOverTimer_; }
  const UnityTimerToken& MaxRaceTimer() const { return maxRaceTimer_; }
  GameObject* RaceUnityObject() const { return raceUnityObject_.Get(); }

  // The engine's UTC clock in seconds (virtual in tests); the system clock without an engine.
  static double UtcNow();

 protected:
  AbstractRace() = default;

  // Called by each kind's constructor after it set the race type.
  void initWithRaceType(const RaceCarData& car1Data, RaceCarKind car1Kind, double car1ElapsedTime,
                        double car1ReactionTime, const RaceCarData& car2Data,
                        RaceCarKind car2Kind, double car2ElapsedTime, double car2ReactionTime,
                        const std::shared_ptr<CheatDetectionStrings>& cheatStrings,
                        CompletionAction completion);

  virtual void EndRaceIfOver() = 0;
  virtual void OnFinishLineCameraStart();
  virtual void NotifyViewOfCarPositions() = 0;
  virtual void UpdateComputerCar(ComputerRaceCarModel& car);
  virtual void UpdateHumanOpponentCar(RaceCarModel& car);
  virtual void UpdatePlayerCar(PlayerRaceCarModel& car);
  virtual void OnStagingCounter0();
  virtual void OnStateWasSwitchedToRacing() = 0;
  virtual void OnStateWasSwitchedToCountdown() = 0;

  // Starts (or restarts) the repeating staging-light timer: first tick after 500 ms.
  void StartStagingLightTimer();
  void DeleteStagingLightTimer() { stagingLightTimer_.Delete(); }
  void StagingLightAdvance();
  // Restarts the time limit of a race (started by the race kinds at the green light).
  void StartMaxRaceTimer(int delayMs);
  void ObserveFinishLineCamera();
  void OnFinishLineCameraComplete();
  void OnRaceIsOver();
  // The HUD's object set inactive (when there is a HUD).
  void DeactivateRaceControlsView();

  static RaceSounds& Sounds() { return ServiceSlot<RaceSounds>::Get(); }
  static RaceSceneDirector& Scene() { return ServiceSlot<RaceSceneDirector>::Get(); }

  // The race's ordered handlers for the engine's notifications.
  void OnFinishLineCameraStartNotification() { OnFinishLineCameraStart(); }
  void OnFinishLineCameraCompleteNotification() { OnFinishLineCameraComplete(); }

  // A timer on one of the race's methods. The race's token deletes it with the race; while the
  // callback runs the race stays alive even if its owner lets go of it meanwhile.
  template <class T>
  UnityTimerToken StartRaceTimer(void (T::*callback)(), int delayMs, int repeatMs = 0) {
    std::weak_ptr<AbstractRace> weak = weak_from_this();
    T* self = static_cast<T*>(this);
    return UnityTimer::StartTimer(
        [weak, self, callback] {
          const auto keepAlive = weak.lock();
          (self->*callback)();
        },
        delayMs, repeatMs);
  }
  // Makes the state current at once, without the switch hooks (a race that skips the lights).
  void SetCurrentStateNow(RaceState state) { currentState_ = state; }

 private:
  void SwitchState();
  void OnStartLightsTimer();
  void OnFoulTimer();
  void OnRaceOverTimer();
  void OnMaxRaceTimer();
  void Breadcrumb(const std::string& text) const;

  RaceState currentState_ = RaceState::None;
  RaceState pendingState_ = RaceState::Pending;
  int32_t raceType_ = 0;
  Handle<::RaceControlsView> raceControlsView_;
  CompletionAction raceCompletedAction_;
  bool isPaused_ = false;
  int32_t numOfPerfectShifts_ = 0;
  bool gotPerfectLaunch_ = false;
  bool usedNitrous_ = false;
  double fpsDuringRace_ = 0.0;
  bool cleanedUp_ = false;

  Handle<GameObject> raceUnityObject_;
  UnityTimerToken startLightsTimer_;
  UnityTimerToken stagingLightTimer_;
  UnityTimerToken foulTimer_;
  UnityTimerToken raceOverTimer_;
  UnityTimerToken maxRaceTimer_;
  std::vector<RaceCarModelEvent::Subscription> carSubscriptions_;
};
