// The 25 states of the live challenge, each a direct subclass of JUVRaceChallengeAbstractState.
// A state's constructor sets its time-out and its ValidateStateChange says which proposed states
// may follow it, after the race check of its kind. Entry, exit, step, time-out and rejection
// actions send the challenge messages, pay the stakes, claim settled races and hand the lobby its
// next state; their request callbacks capture values only (never the state), except the staging
// timer and handshake, which the staging state owns and cancels. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/unity_timer.h"
#include "lobby/challenge/juv_race_challenge_abstract_state.h"

class RaceStagingHelper;

// Notifications the challenge states post (the lobby's own are on RaceLobbyManager).
namespace RaceChallengeNotifications {
inline constexpr std::string_view RaceChallengeResponseChallengeAcceptedNotification =
    "RaceChallengeResponseChallengeAcceptedNotification";
inline constexpr std::string_view RaceChallengeResponseChallengeRejectedNotification =
    "RaceChallengeResponseChallengeRejectedNotification";
inline constexpr std::string_view RaceChallengeIssueChallengeStateExitNotification =
    "RaceChallengeIssueChallengeStateExitNotification";
// Its extra info: the refused challenge's race (std::shared_ptr<SSRace>).
inline constexpr std::string_view RaceChallengeIssueChallengeStateChangeRejectedNotification =
    "RaceChallengeIssueChallengeStateChangeRejectedNotification";
}  // namespace RaceChallengeNotifications

// Idle: no challenge under way. Admits the player's challenge and an incoming one.
class JUVRaceChallengeNotRacingState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeNotRacingState";
  JUVRaceChallengeNotRacingState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;

  // Refusal reasons of the refusal debug record.
  static constexpr std::string_view kReasonRoomChange = "room change under way";
  static constexpr std::string_view kReasonLostPinkSlip = "pink slip lost";
  static constexpr std::string_view kReasonPlayerNotFree = "player not free";
  static constexpr std::string_view kReasonCarNotCached = "challenger car not cached";
  static constexpr std::string_view kReasonNoChallenger = "no challenger";
  static constexpr std::string_view kReasonPresencePrefix = "presence ";
  static constexpr std::string_view kReasonNoLobbyView = "no lobby view";
  static constexpr std::string_view kReasonSubviewPrefix = "sub-view ";

 private:
  // Sends the refusal record and refuses.
  static bool Refuse(const JUVRaceChallengeAbstractState& proposed, std::string_view reason);
  bool AdmitReceivedChallenge(const JUVRaceChallengeAbstractState& proposed) const;
};

// The player has challenged a racer; 30 s for the answer.
class JUVRaceChallengeIssueChallengeState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeIssueChallengeState";
  JUVRaceChallengeIssueChallengeState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void TimeOut() override;
  void Enter() override;
  void Execute() override;
  void Exit() override;
  void StateChangeRejected() override;

  // The tags of the time-out's and the exit's 3-entry debug records.
  static constexpr std::string_view kTimeOutDebugTag = "RaceChallengeIssueChallengeTimeOut";
  static constexpr std::string_view kExitDebugTag = "RaceChallengeIssueChallengeExit";

  // The challenged racer is a computer user, who accepts after aiResponseDelay seconds.
  bool aiOpponent = false;
  int32_t aiResponseDelay = 1;

 private:
  // The opponent answered the challenge with a bet: the challenge counts as accepted.
  void AcceptedByBet();
};

// Another racer has challenged the player.
class JUVRaceChallengeRecievedNewChallengeState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeRecievedNewChallengeState";
  JUVRaceChallengeRecievedNewChallengeState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;
  void StateChangeRejected() override;
};

// The challenged player has accepted; his move, 30 s.
class JUVRaceChallengeAcceptRaceState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeAcceptRaceState";
  JUVRaceChallengeAcceptRaceState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void TimeOut() override;
  void Enter() override;
  void Exit() override;
};

// The opponent accepted the player's challenge.
class JUVRaceChallengeReceivedChallengeAcceptState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeReceivedChallengeAcceptState";
  JUVRaceChallengeReceivedChallengeAcceptState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;
};

// The opponent refused the player's challenge.
class JUVRaceChallengeReceivedChallengeRejectedState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeReceivedChallengeRejectedState";
  JUVRaceChallengeReceivedChallengeRejectedState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;
};

// The player bets or raises.
class JUVRaceChallengeIssueRaiseBetState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeIssueRaiseBetState";
  JUVRaceChallengeIssueRaiseBetState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;
};

// Waiting for the opponent's move, 35 s.
class JUVRaceChallengeBetIsToOpponentState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeBetIsToOpponentState";
  JUVRaceChallengeBetIsToOpponentState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void TimeOut() override;
};

// The opponent's bet arrived.
class JUVRaceChallengeReceivedBetState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeReceivedBetState";
  JUVRaceChallengeReceivedBetState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;
};

// The player must answer a bet, 30 s.
class JUVRaceChallengeBetIsToMeState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeBetIsToMeState";
  JUVRaceChallengeBetIsToMeState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void TimeOut() override;
  void Enter() override;
  void Exit() override;
};

// The player calls.
class JUVRaceChallengeIssueCallBetState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeIssueCallBetState";
  JUVRaceChallengeIssueCallBetState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;
};

// The player's call has been answered.
class JUVRaceChallengeIssueCallBetResponseReceivedState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName =
      "JUVRaceChallengeIssueCallBetResponseReceivedState";
  JUVRaceChallengeIssueCallBetResponseReceivedState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
};

// The opponent's call arrived.
class JUVRaceChallengeReceivedCallState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeReceivedCallState";
  JUVRaceChallengeReceivedCallState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;
};

// The opponent called; waiting for staging.
class JUVRaceChallengeCallToMe : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeCallToMe";
  JUVRaceChallengeCallToMe();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
};

// Both cars stage.
class JUVRaceChallengeStagingState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeStagingState";
  JUVRaceChallengeStagingState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  ~JUVRaceChallengeStagingState() override;
  void Enter() override;
  void Exit() override;

  static constexpr int kStagingDelayMs = 1000;

  // The timer's callback: the staging handshake starts.
  void SendStagingMessage();
  void KillStagingTimer();

  UnityTimerToken stagingTimer;
  std::shared_ptr<RaceStagingHelper> stagingHelper;

 private:
  void Staged(bool bailedOut);
};

// The race runs.
class JUVRaceChallengeRacingState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeRacingState";
  JUVRaceChallengeRacingState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;
};

// The player backs out.
class JUVRaceChallengeIssueChickenOutState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeIssueChickenOutState";
  JUVRaceChallengeIssueChickenOutState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;
};

// The opponent backed out.
class JUVRaceChallengeReceivedChickenOutState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeReceivedChickenOutState";
  JUVRaceChallengeReceivedChickenOutState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;

  // The activity view's title while the claim runs (docs/protocol.md).
  static constexpr const char* kClaimTitleKey = "LOBBY_CHALLENGE_OPPONENT_CHICKENED_OUT";
};

// The server's verdict on the player's backing out.
class JUVRaceChallengeReceivedChickenOutResultsState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeReceivedChickenOutResultsState";
  JUVRaceChallengeReceivedChickenOutResultsState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;
};

// The server claimed the race.
class JUVRaceChallengeReceivedRaceClaimedState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeReceivedRaceClaimedState";
  JUVRaceChallengeReceivedRaceClaimedState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;
  // The coins entry of the claimed message.
  static constexpr std::string_view kCoinsKey = "coins";
};

// The opponent cancelled.
class JUVRaceChallengeReceivedCancelState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeReceivedCancelState";
  JUVRaceChallengeReceivedCancelState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;
};

// The opponent let the clock run out.
class JUVRaceChallengeTimeOutState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeTimeOutState";
  JUVRaceChallengeTimeOutState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;
  // The lobby's self-chicken-out when the player lost the given race, else the time-out
  // notification; the race reset; NotRacing queued.
  static void Cleanup(const std::shared_ptr<SSRace>& race);
};

// The player's challenge went unanswered.
class JUVRaceChallengeIssueChallengeTimeOutState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeIssueChallengeTimeOutState";
  JUVRaceChallengeIssueChallengeTimeOutState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;
  static void Cleanup();
};

// The opponent reports that the player ran out of time.
class JUVRaceChallengeReceivedTimeOutState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeReceivedTimeOutState";
  JUVRaceChallengeReceivedTimeOutState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;
  static void Cleanup();
};

// An error ended the challenge.
class JUVRaceChallengeErrorState : public JUVRaceChallengeAbstractState {
 public:
  static constexpr std::string_view kClassName = "JUVRaceChallengeErrorState";
  JUVRaceChallengeErrorState();
  std::string_view ClassName() const override { return kClassName; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override;
  void Enter() override;
  // The error notification with the text, the player's challenge presence 3, NotRacing queued
  // for the race.
  static void Cleanup(const std::optional<std::string>& errorInfo,
                      const std::shared_ptr<SSRace>& race);
};
