// RaceChallengeManager: the process-wide controller of the live head-to-head challenge in a race
// room. It holds the challenge in progress (the player's and the opponent's room records, the
// current race), the challenge state machine's current state and its queue of state changes; it
// turns the player's actions and the race server's challenge messages into queued changes,
// resynchronises the machine from a race record the server sends back, sends the race finish and
// applies the claimed outcome to the player's store, carries out a server-requested reconnect of
// the race socket at a safe moment, and says whether the player may go back. It answers what the
// socket catalogue, the race engine and the session declared for it. Its engine component
// RaceChallengeManagerUnity drains the queue and steps the current state once per frame. Main
// thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "api/socket/vc_socket_services.h"
#include "engine/game_object.h"
#include "foundation/error.h"
#include "foundation/notification_center.h"
#include "lobby/challenge/ns_operation.h"
#include "player/session_services.h"
#include "race/live_race_services.h"
#include "ui/common_texts.h"

class JUVRaceChallengeAbstractState;
class RaceChallengeLobby;
class RaceChallengeManagerUnity;
class RaceRoomInfo;
class RaceResults;
class User;

// What the challenge machine needs of the challenge betting view (set by the view while shown).
class RaceChallengeBettingView {
 public:
  virtual ~RaceChallengeBettingView() = default;
  virtual void UpdateDisplay(JUVRaceChallengeAbstractState* state) = 0;
  // While it is the lobby's side panel: the back-out buttons again (the player's move), and the
  // opponent's scene taken as ready after a failed call.
  virtual void ShowChickenOutAgain() {}
  virtual void IssueCallTimeOut() {}
};

class RaceChallengeManager : public NotificationObserver,
                             public VCSocketChallengeService,
                             public LiveRaceChallengeService,
                             public SessionRaceChallengeService {
 public:
  using Json = nlohmann::ordered_json;

  // Name of the kept scene object carrying RaceChallengeManagerUnity.
  static constexpr std::string_view kUnityObjectName = "RaceChallengeManager";
  // The notifications posted here.
  static constexpr std::string_view ResultFinishedNotification = "ResultFinishedNotification";
  static constexpr std::string_view OpponentDisplayReadyNotification =
      "OpponentDisplayReadyNotification";
  // Observed: the opponent's race scene is up (nothing is done on it), and a turf-war socket
  // error, which nothing posts yet.
  static constexpr std::string_view MultiplayerRaceDisplayReadyNotification =
      "MultiplayerRaceDisplayReadyNotification";
  static constexpr std::string_view TurfWarSocketErrorNotification =
      "TurfWarSocketErrorNotification";
  // The coins entry of an all-in message (code 11).
  static constexpr std::string_view kAllInCoinsKey = "coins";
  // At this street credit the street-credit achievement unlocks.
  static constexpr int32_t kStreetCreditAchievementThreshold = 250000;
  // The server's claim error that carries the race to resynchronise from.
  static constexpr int32_t kClaimRaceInPlayErrorCode = 159;
  // The reconnect alert's texts (localisation keys).
  static constexpr const char* kReconnectAlertTitleKey = "RACE_RECONNECT_TITLE";
  static constexpr const char* kReconnectAlertButtonKey = CommonTexts::kOkKey;

  // Made on first use; also makes the kept engine object with RaceChallengeManagerUnity when an
  // engine runs and there is none.
  static RaceChallengeManager& SharedInstance();

  RaceChallengeManager();
  ~RaceChallengeManager() override;
  RaceChallengeManager(const RaceChallengeManager&) = delete;
  RaceChallengeManager& operator=(const RaceChallengeManager&) = delete;

  // ---- Fields -----------------------------------------------------------------------------
  std::shared_ptr<SSUser> challengeCurrentUser;
  std::shared_ptr<SSUser> challengeCurrentOpponent;
  NSOperationQueue operationQueue;
  std::string reconnectAddress;
  bool slowConnectionHintShown = false;
  bool InTurfWarRoom = false;
  bool OpponentDisplayIsReady = false;
  // The room's server stamp minus the server-corrected clock (GameTimer::GetTime) when the room
  // reply arrived, in seconds; set by the room join.
  double raceServerClockOffset = 0;
  bool dropStaleMessages = false;
  bool reconnectPending = false;
  int32_t reconnectDelay = 0;        // s
  int32_t reconnectRequestedAt = 0;  // game-clock seconds
  bool OpponentAllIn = false;
  bool inBackground = false;
  int32_t backgroundedAt = 0;
  // The room key of the race-socket log-in: the room being joined or joined.
  std::optional<std::string> raceRoomKey;
  RaceChallengeBettingView* BettingView = nullptr;

  std::shared_ptr<SSRace> challengeCurrentRace() override { return challengeCurrentRace_; }
  void SetChallengeCurrentRace(std::shared_ptr<SSRace> race) {
    challengeCurrentRace_ = std::move(race);
  }
  JUVRaceChallengeAbstractState* raceChallengeState() const { return raceChallengeState_.get(); }
  std::shared_ptr<JUVRaceChallengeAbstractState> raceChallengeStateShared() const {
    return raceChallengeState_;
  }
  void SetRaceChallengeState(std::shared_ptr<JUVRaceChallengeAbstractState> state);
  void setRaceChallengeState(std::shared_ptr<JUVRaceChallengeAbstractState> state) {
    SetRaceChallengeState(std::move(state));
  }
  const std::shared_ptr<::RaceRoomInfo>& raceRoomInfo() const { return raceRoomInfo_; }
  // Also has the lobby, when there is one, show the room's name again.
  void SetRaceRoomInfo(std::shared_ptr<::RaceRoomInfo> info);
  // The open lobby, or null (the only way to it: the lobby may be gone mid-challenge).
  RaceChallengeLobby* raceLobbyView() const { return raceLobbyView_; }
  void SetRaceLobbyView(RaceChallengeLobby* lobby) { raceLobbyView_ = lobby; }
  RaceChallengeManagerUnity* raceChallengeManagerUnity() const;
  bool isPlayerBusyInARaceChallenge() const;

  // ---- Set-up -------------------------------------------------------------------------------
  void setup();
  void cleanUp() override;
  // The reload's half: the slow-connection hint may show again and no state is current.
  void ResetForReload();

  // ---- Player actions -----------------------------------------------------------------------
  void issueRaceChallenge(const std::shared_ptr<SSRace>& race, bool skipStatusCheck) override;
  void raceChallengeRaiseBet(int32_t amount);
  void raceChallengeCallBet();
  void raceChallengeChickenOut();
  void raceChallengeErrorEncountered(const std::string& text) override;

  // ---- Server input -------------------------------------------------------------------------
  void raceChallengeMessageReceived(const std::shared_ptr<SSRace>& race, int32_t code,
                                    const Json& data) override;
  bool handleChallengeRaceUpdateFromRace(const std::shared_ptr<SSRace>& race);
  bool handleClaimError(const Error& error);
  void ReconnectWithDelay(const std::string& address, int32_t delay,
                          const std::string& message) override;
  void RequestSocketReconnect();
  // Seconds of the requested delay still to wait (never below 0).
  int32_t RemainingReconnectDelay() const;
  void raceChallengeOpponentCarLockedOrPendingRace();
  void handleTurfWarSocketError();

  // ---- Race outcome -------------------------------------------------------------------------
  void RaceFinish(const std::shared_ptr<SSRace>& race, bool claimNow = true);
  void RaceFinish(const std::shared_ptr<SSRace>& race, bool retryOrRestart, bool gotPerfectLaunch,
                  bool usedNitrous, int32_t perfectShifts, RaceFinishSuccess onFinished, double fps,
                  bool claimNow, RaceFinishFailure onError, bool force) override;
  void HandleClaim(const std::shared_ptr<SSRace>& race,
                   const std::shared_ptr<UserCar>& userCar) override;
  void HandleClaimStreetCred(const std::shared_ptr<SSRace>& race);
  void UpdateStreetCredit(int32_t delta) override;
  void UpdateEventPoints(int32_t delta);

  // ---- State and queries --------------------------------------------------------------------
  void raceChallengeStateStep();
  void resetCurrentRace(const std::shared_ptr<RaceResults>& results, bool updatePresence);
  bool didSelfIssueChallenge() const;
  bool canIssueChallenge() const;
  bool CanPressBack() const;
  // Whether the player's current car was lost in a pink-slip race (the lobby's
  // CheckForLostPinkSlip).
  static bool CurrentCarIsLostInPinkSlip();

  // ---- What the socket catalogue, the race engine and the session read ---------------------
  std::optional<std::string> RoomID() override { return raceRoomKey; }
  void ClearRoomID() override { raceRoomKey.reset(); }
  bool IsTurfWarRoom() override { return InTurfWarRoom; }
  std::shared_ptr<SSUser> ChallengeCurrentUser() override { return challengeCurrentUser; }
  bool IsNotRacing() override;
  void SetChallengeCurrentUser(const std::shared_ptr<SSUser>& user) override {
    challengeCurrentUser = user;
  }
  std::shared_ptr<::LiveRacingCommunicationsHelper> LiveRacingCommunicationsHelper() override {
    return link_;
  }
  void SetLiveRacingCommunicationsHelper(
      std::shared_ptr<::LiveRacingCommunicationsHelper> link) override {
    link_ = std::move(link);
  }
  std::shared_ptr<::RaceResolverLiveRace> RaceResolverLiveRace() override { return resolver_; }
  void SetRaceResolverLiveRace(std::shared_ptr<::RaceResolverLiveRace> resolver) override {
    resolver_ = std::move(resolver);
  }
  std::shared_ptr<RaceManager> CurrentRaceManager() override;

 private:
  // Observed while set up; nothing is done on it.
  void MultiplayerRaceDisplayReady() {}
  // Queues a new T for the race with IsNetworkRequest set (an incoming message's state).
  template <class T>
  std::shared_ptr<T> QueueNetwork(const std::shared_ptr<SSRace>& race);
  void HandleClaimRewards(const SSRace& race, const std::shared_ptr<UserCar>& userCar);
  void HandleClaimLoss(const SSRace& race, const std::shared_ptr<UserCar>& userCar);
  void HandleClaimSplit(const SSRace& race);
  void HandleClaimEventPoints(const std::shared_ptr<SSRace>& race);
  void EnsureUnityComponent();
  static std::shared_ptr<User> Player();
  static std::optional<std::string> PlayerID();

  std::shared_ptr<JUVRaceChallengeAbstractState> raceChallengeState_;
  std::shared_ptr<SSRace> challengeCurrentRace_;
  std::shared_ptr<::RaceRoomInfo> raceRoomInfo_;
  RaceChallengeLobby* raceLobbyView_ = nullptr;
  std::shared_ptr<::LiveRacingCommunicationsHelper> link_;
  std::shared_ptr<::RaceResolverLiveRace> resolver_;
  Handle<GameObject> unityObject_;
};

// The engine component that runs the challenge machine once per frame.
class RaceChallengeManagerUnity : public Component {
 public:
  void Awake() override;
  void Update() override;
};
