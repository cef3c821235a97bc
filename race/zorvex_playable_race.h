// ZorvexPlayableRace: the player against another person over the race socket. The player's car is
// simulated here; the opponent's car is placed from its race messages through the predictor
// (RaceLiveRacingHelper), and the player's start, foul, update and finish messages go out
// through the race message link. A small finish sub-state machine (IZorvexState) follows which
// car finished first and starts the player's finish cinematic once the player's car is home.
// Make it with std::make_shared, like every race. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "race/abstract_playable_race.h"
#include "race/live_racing_communications_helper.h"
#include "race/race_live_racing_helper.h"

class HumanOpponentRaceCarModel;
class ZorvexPlayableRace;

// One finish sub-state. Each state holds its race, which owns it.
class IZorvexState {
 public:
  virtual ~IZorvexState() = default;
  // The next state, or null to stay.
  virtual std::shared_ptr<IZorvexState> GetNewStateIfStateChanged() = 0;
  virtual void Enter() = 0;
  virtual void Exit() = 0;
};

// Neither car finished yet.
class InitialZorvexState : public IZorvexState {
 public:
  explicit InitialZorvexState(ZorvexPlayableRace& race) : race_(race) {}
  std::shared_ptr<IZorvexState> GetNewStateIfStateChanged() override;
  void Enter() override {}
  void Exit() override {}

 private:
  ZorvexPlayableRace& race_;
};

// The player finished first: straight on to the finish.
class PlayerIsFinishedZorvexState : public IZorvexState {
 public:
  explicit PlayerIsFinishedZorvexState(ZorvexPlayableRace& race) : race_(race) {}
  std::shared_ptr<IZorvexState> GetNewStateIfStateChanged() override;
  void Enter() override {}
  void Exit() override {}

 private:
  ZorvexPlayableRace& race_;
};

// The opponent's finish message came first; waits for the player's car.
class OpponentIsFinishedZorvexState : public IZorvexState {
 public:
  explicit OpponentIsFinishedZorvexState(ZorvexPlayableRace& race) : race_(race) {}
  std::shared_ptr<IZorvexState> GetNewStateIfStateChanged() override;
  void Enter() override {}
  void Exit() override {}

 private:
  ZorvexPlayableRace& race_;
};

// Starts the player's finish cinematic.
class FinishAndResolveZorvexState : public IZorvexState {
 public:
  explicit FinishAndResolveZorvexState(ZorvexPlayableRace& race) : race_(race) {}
  std::shared_ptr<IZorvexState> GetNewStateIfStateChanged() override { return nullptr; }
  void Enter() override;
  void Exit() override {}

 private:
  ZorvexPlayableRace& race_;
};

// The waiting variant: the player finished and waits at the line for the opponent, polled every
// 500 ms, until the opponent finishes or can no longer win.
class PlayerIsFinishedWaitingForOpponentZorvexState : public IZorvexState {
 public:
  explicit PlayerIsFinishedWaitingForOpponentZorvexState(ZorvexPlayableRace& race)
      : race_(race) {}
  std::shared_ptr<IZorvexState> GetNewStateIfStateChanged() override;
  void Enter() override;
  void Exit() override;

 private:
  ZorvexPlayableRace& race_;
};

// The waiting variant's end: the opponent counts as finished and the drive-by is skipped.
class SkipFinishAndResolveZorvexState : public IZorvexState {
 public:
  explicit SkipFinishAndResolveZorvexState(ZorvexPlayableRace& race) : race_(race) {}
  std::shared_ptr<IZorvexState> GetNewStateIfStateChanged() override { return nullptr; }
  void Enter() override;
  void Exit() override {}

 private:
  ZorvexPlayableRace& race_;
};

class ZorvexPlayableRace : public AbstractPlayableRace, public LiveRacingMessageReceiverProtocol {
 public:
  static constexpr int kMaxRaceMs = 30000;
  static constexpr float kUpdateInterval = 0.7f;
  static constexpr int kPollTimerMs = 500;
  // Beyond this distance the player's car is drawn from the predictor, not from the model.
  static constexpr double kPlayerDrawnFromModelUpTo = 1100.0;
  // The localisation key of the waiting-for-opponent text and the popup's view class.
  static constexpr std::string_view kWaitingForOpponentKey = "RACE_WAITING_FOR_OPPONENT";
  static constexpr std::string_view kActivityViewClassName = "JUVActivityView";

  // Car 1 is the player's when its kind is the player's; the other car is the opponent's.
  ZorvexPlayableRace(const RaceCarData& car1Data, RaceCarKind car1Kind,
                     const RaceCarData& car2Data, RaceCarKind car2Kind,
                     std::shared_ptr<CheatDetectionStrings> cheatStrings,
                     CompletionAction completion);
  ~ZorvexPlayableRace() override;

  // ---- LiveRacingMessageReceiverProtocol (the opponent's messages) -----------------------------
  void ReceivedCrossedStartingLineMessageForCarID(int32_t carID, double reactionTime) override;
  // `zero` is always 0.0 and not read.
  void ReceivedUpdateMessageForCarID(int32_t carID, double expectedTotalTime, double zero,
                                     double potentialTotalTime) override;
  void ReceivedFouledMessageForCarID(int32_t carID) override;
  void ReceivedCrossedFinishLineMessageForCarID(int32_t carID, double reactionTime,
                                                double elapsedTime) override;

  // ---- Finish sub-states -----------------------------------------------------------------------
  // Null is ignored; the current state's Exit runs when another one comes.
  void SetZorvexState(std::shared_ptr<IZorvexState> state);
  const std::shared_ptr<IZorvexState>& ZorvexState() const { return zorvexState_; }
  void PlayerCheckForReadyToCutToFinishLine() override;
  // The finish cinematic (once).
  using AbstractPlayableRace::PlayerRaceEndCutToFinishLine;
  // True while the opponent's best possible time can still beat the player's total.
  bool OpponentStillHasAChanceOfWinning() const;
  void SkipFinishLineDriveBy();
  void ShowActivityViewWithMessage(const std::string& text);
  void HideActivityView();
  void StartPollTimer();
  void DeletePollTimer() { pollTimer_.Delete(); }
  const UnityTimerToken& PollTimer() const { return pollTimer_; }
  void OnPollTimer();
  // Fades the engine out and shows the waiting text (the player waits for the race to end).
  void ShowWaitingForOpponent();

  double RaceTimeSinceGreenLight() const { return timeSinceGreenLight; }
  RaceLiveRacingHelper& LiveRacingHelper() { return *liveRacingHelper_; }
  const RaceLiveRacingHelper& LiveRacingHelper() const { return *liveRacingHelper_; }

  // ---- Overrides -------------------------------------------------------------------------------
  void PlayerFouled() override;
  void BrakeUp() override;
  void CleanUp() override;

 protected:
  void EndRaceIfOver() override;
  void NotifyViewOfCarPositions() override;
  void UpdateHumanOpponentCar(RaceCarModel& car) override;
  void OnStateWasSwitchedToRacing() override;
  void CheckToSendCarUpdateToOpponent() override;
  void SendCrossedStartingLineMessage(PlayerRaceCarModel& car) override;
  void SendCrossedFinishLineMessage(PlayerRaceCarModel& car) override;

 private:
  // The opponent's model for a message's car id; null (logged) for the player's car, an unknown
  // id, or a race that is over.
  HumanOpponentRaceCarModel* OpponentForMessage(int32_t carID, std::string_view message) const;
  bool AfterGreenLight() const { return greenLightTime.has_value(); }

  std::shared_ptr<IZorvexState> zorvexState_;
  std::unique_ptr<RaceLiveRacingHelper> liveRacingHelper_;
  UnityTimerToken pollTimer_;
};
