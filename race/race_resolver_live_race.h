// RaceResolverLiveRace: the outcome of a race against a person. The device decides a provisional
// winner (equal totals to car 2), sends its completed race, signed, over the race socket and waits
// for the server's won, lost, tie or both-lose message; without one in time it re-sends the race
// as timed out, asks for the outcome itself with the race-finish request and finally offers a
// reload. After a staging bail-out it asks with the race-finish request at once and every 10 s.
// The first outcome wins; later ones are ignored. Make it with std::make_shared: its timers and
// the race-finish replies hold it weakly. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/unity_timer.h"
#include "race/race_resolution.h"

class IRace;
class RaceActivityPopup;
class RaceCarModel;
class SSRace;

class RaceResolverLiveRace : public std::enable_shared_from_this<RaceResolverLiveRace> {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr int kWaitingForOpponentDisplayMs = 1000;
  static constexpr int kSocketDisconnectWaitMs = 10000;
  // Race-finish attempts after a staging bail-out, and after a normal finish.
  static constexpr int kBailedOutFinishAttempts = 4;
  static constexpr int kFinishAttempts = 1;
  static constexpr std::string_view kActivityViewClassName = "JUVActivityView";
  static constexpr std::string_view kAlertViewClassName = "JUVAlertView";
  // Localisation keys of the waiting text, the text while the outcome is confirmed, and the
  // reload alert's title, message and button.
  static constexpr std::string_view kWaitingForOpponentKey = "RACE_WAITING_FOR_OPPONENT";
  static constexpr std::string_view kConfirmingResultKey = "RACE_CONFIRMING_RESULT";
  static constexpr std::string_view kReloadAlertTitleKey = "RACE_RESULT_LOST_TITLE";
  static constexpr std::string_view kReloadAlertMessageKey = "RACE_RESULT_LOST_MESSAGE";
  static constexpr std::string_view kReloadAlertButtonKey = "RACE_RESULT_LOST_RELOAD";

  ~RaceResolverLiveRace();

  // Starts the resolution (the manager keeps the resolver in the challenge manager meanwhile).
  void ResolveRaceRace(std::shared_ptr<IRace> race, RaceResolvedCallback callback,
                       std::shared_ptr<SSRace> ssRace, bool stagingBailedOut);

  // The outcome: from the server's message (fromServerMessage true, the socket handlers) or from
  // the reply to this resolver's own race-finish request. Ignored after the first outcome, and
  // when it comes from a message after the race finish was requested.
  void ReceivedRaceResult(RaceResultsStatus status, double playerRT, double playerET,
                          double opponentRT, double opponentET, bool playerFouled,
                          bool opponentFouled, bool fromServerMessage, bool playerDisqualified,
                          bool opponentDisqualified);

  // Hides the spinner, drops the callback and deletes the three timers.
  void CleanUp();

  // ---- State, read by the socket handlers and tests ---------------------------------------------
  // The record being resolved (its RaceID names the race); null before ResolveRaceRace.
  const std::shared_ptr<SSRace>& SsRace() const { return ssRace_; }
  RaceResolutionStatus ResolutionStatus() const { return resolutionStatus_; }
  bool ResultReceived() const { return resultReceived_; }
  bool FinishRequested() const { return finishRequested_; }
  int32_t FinishAttemptsLeft() const { return finishAttemptsLeft_; }
  int32_t ResultTimeoutSeconds() const { return resultTimeoutSeconds_; }
  const Json& HashedParameters() const { return hashedParameters_; }
  const std::shared_ptr<SSRace>& ServerRace() const { return serverRace_; }
  bool ActivityViewShown() const { return activityView_ != nullptr; }
  bool AlertViewShown() const { return alertView_ != nullptr; }
  const UnityTimerToken& SocketDisconnectWaitTimer() const { return socketDisconnectWaitTimer_; }
  const UnityTimerToken& RaceResultsTimer() const { return raceResultsTimer_; }
  const UnityTimerToken& WaitingForOpponentDisplayTimer() const {
    return waitingForOpponentDisplayTimer_;
  }

 private:
  void SendRaceResultToSocket(bool timedOut);
  void OnWaitingForOpponentDisplayTimer();
  void OnRaceResultsTimer();
  void CallFinish();
  void OnFinishSucceeded(const std::shared_ptr<SSRace>& record);
  void OnConfirmSucceeded(const std::shared_ptr<SSRace>& record);
  void OnConfirmFailed();
  void ShowWaitingView();
  void ShowReloadAlert();
  void HideActivityView();
  void HideAlertView();
  void AssignTrapSpeedAndSixtyFeetTimeFromSSRace(const SSRace& record);
  void ResolvedRace();
  bool PlayerIsChallenger() const;
  std::optional<std::string> PlayerUserID() const;
  std::optional<std::string> OpponentUserID() const;
  RaceCarModel* PlayerCar() const;
  RaceCarModel* OpponentCar() const;
  template <class F>
  UnityTimerToken StartTimer(F method, int delayMs, int repeatMs = 0);

  std::shared_ptr<IRace> race_;
  std::shared_ptr<SSRace> ssRace_;
  std::shared_ptr<SSRace> serverRace_;
  RaceResolvedCallback resolvedCallback_;
  Json hashedParameters_;
  UnityTimerToken socketDisconnectWaitTimer_;
  UnityTimerToken raceResultsTimer_;
  UnityTimerToken waitingForOpponentDisplayTimer_;
  std::shared_ptr<RaceActivityPopup> activityView_;
  std::shared_ptr<RaceActivityPopup> alertView_;
  int32_t resultTimeoutSeconds_ = 0;
  int32_t finishAttemptsLeft_ = 0;
  bool resultReceived_ = false;
  bool finishRequested_ = false;
  RaceResolutionStatus resolutionStatus_ = RaceResolutionStatus::Unresolved;
};
