/*
 * Runs the live challenge: it holds the current state and race, turns player actions and server
 * messages into queued states, and settles the finished race. A Unity component calls the step
 * once a frame, which drains the queue and then lets the current state execute. Installing a state
 * exits the old one, links and stores the new one and enters it. A claim pays coins or updates
 * cars first, then street credit and event points. The race stays current until resetCurrentRace
 * clears it together with its opponent and flags.
 */
#include "lobby/challenge/race_challenge_manager.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "api/socket/vc_socket_constants.h"
#include "api/socket/vc_socket_request_support.h"
#include "api/socket/vc_socket_requests.h"
#include "api/socket/vc_socket_response_handlers.h"
#include "api/vc_web_race_requests.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "foundation/error_platform.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/torvik_constants.h"
#include "lobby/challenge/juv_race_challenge_states.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_state_support.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/room/race_room_info.h"
#include "model/ss_race.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_list_rules.h"
#include "model/user_engine.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_socket_manager.h"
#include "player/clamped_sum.h"
#include "player/user_data_manager.h"
#include "player/vc_user_presence_manager.h"
#include "race/race_notifications.h"
#include "race/race_results.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace {

using State = JUVRaceChallengeAbstractState;
using Json = nlohmann::ordered_json;

// The manager while it exists, for the lobby's destructor (which may run at process exit).
RaceChallengeManager* liveManager = nullptr;

using LobbyScreenParts::Center;

// Treats a missing text and an empty one alike; the claim relies on this to tell whether a winner
// or loser is named.
bool NonEmpty(const std::optional<std::string>& text) {
  return text && !text->empty();
}

// The exact class of a state, or none.
const std::type_info* ExactClass(const State* state) {
  // typeid on the dereferenced pointer gives the object's run-time class, not the declared base.
  return state ? &typeid(*state) : nullptr;
}

template <class T>
bool IsExact(const std::type_info* type) {
  // Compares for equality, so a subclass of T would not match, and a null type matches nothing.
  return type && *type == typeid(T);
}

// The four states from which a resynchronised challenge goes on.
bool IsBettingClass(const std::type_info* type) {
  return IsExact<JUVRaceChallengeBetIsToOpponentState>(type) ||
         IsExact<JUVRaceChallengeReceivedChallengeAcceptState>(type) ||
         IsExact<JUVRaceChallengeBetIsToMeState>(type) ||
         IsExact<JUVRaceChallengeAcceptRaceState>(type);
}

// Leaves a trace both in the local log and in the error platform; the caller still has to return
// by itself.
void ReportMissingRace(std::string_view where) {
  const std::string text = "RaceChallengeManager: " + std::string(where) + " without a race";
  JUVLog::Error(text);
  ErrorPlatform::SharedInstance().ReportException(text, "", "RaceChallengeManager",
                                                  std::string(where));
}

}  // namespace

RaceChallengeLobby::~RaceChallengeLobby() {
  // Goes through the plain pointer instead of SharedInstance, which would create the manager if it
  // did not exist and could return a destroyed one at process exit. Another lobby that has
  // registered meanwhile is left in place.
  if (liveManager && liveManager->raceLobbyView() == this) liveManager->SetRaceLobbyView(nullptr);
}

// ---- Creation and set-up --------------------------------------------------------------------

RaceChallengeManager& RaceChallengeManager::SharedInstance() {
  static RaceChallengeManager manager;
  // Tried on every access, because the manager may be asked for before the engine exists; the
  // component is then made by a later call.
  manager.EnsureUnityComponent();
  return manager;
}

RaceChallengeManager::RaceChallengeManager() {
  // The queue's own default of 0 would keep ProcessQueue from running anything. One at a time also
  // stops a drain from being re-entered while a state change runs.
  operationQueue.SetMaxConcurrentOperationCount(1);
  liveManager = this;
}

// After this, a lobby destroyed later finds no manager and leaves it alone.
RaceChallengeManager::~RaceChallengeManager() {
  if (liveManager == this) liveManager = nullptr;
}

void RaceChallengeManager::EnsureUnityComponent() {
  if (unityObject_ || !Engine::Current()) return;
  GameObject* object = GameObject::Create(std::string(kUnityObjectName));
  object->AddComponent<RaceChallengeManagerUnity>();
  unityObject_ = object->handle();
}

// Looked up through the handle each time, so the result is null when the object is gone or was not
// made yet.
RaceChallengeManagerUnity* RaceChallengeManager::raceChallengeManagerUnity() const {
  GameObject* object = unityObject_.Get();
  return object ? object->GetComponent<RaceChallengeManagerUnity>() : nullptr;
}

void RaceChallengeManagerUnity::Awake() {
  // Without this the object would go with its scene, and the challenge would no longer be stepped.
  GameObject::DontDestroyOnLoad(gameObject());
}

void RaceChallengeManagerUnity::Update() {
  RaceChallengeManager::SharedInstance().raceChallengeStateStep();
}

void RaceChallengeManager::setup() {
  NSNotificationCenter& center = Center();
  // Old registrations go first, so that calling setup again does not register the handlers twice.
  center.RemoveObserver(this);
  center.AddObserver<&RaceChallengeManager::MultiplayerRaceDisplayReady>(
      this, MultiplayerRaceDisplayReadyNotification);
  center.AddObserver<&RaceChallengeManager::raceChallengeOpponentCarLockedOrPendingRace>(
      this, VCSocketHandlerNotifications::RaceChallengeOpponentCarLockedOrPendingRaceNotification);
  center.AddObserver<&RaceChallengeManager::handleTurfWarSocketError>(
      this, TurfWarSocketErrorNotification);
  // Must be cleared before the state is installed, or the idle state's Enter would be skipped.
  inBackground = false;
  SetRaceChallengeState(std::make_shared<JUVRaceChallengeNotRacingState>());
}

void RaceChallengeManager::cleanUp() {
  // Only the notifications stop; the current state, the race and the queue stay as they are.
  Center().RemoveObserver(this);
}

void RaceChallengeManager::ResetForReload() {
  slowConnectionHintShown = false;
  // Installing null still runs the old state's Exit unless in the background, but enters nothing
  // and does not trigger a waiting reconnect.
  SetRaceChallengeState(nullptr);
}

void RaceChallengeManager::SetRaceRoomInfo(std::shared_ptr<::RaceRoomInfo> info) {
  raceRoomInfo_ = std::move(info);
  if (RaceChallengeLobby* lobby = raceLobbyView()) lobby->ResetRoomLabel();
}

// ---- Installing states ----------------------------------------------------------------------

void RaceChallengeManager::SetRaceChallengeState(std::shared_ptr<State> state) {
  // The local pointer keeps the old state alive to the end of this method. Its Exit runs while it
  // is still the manager's current state; Enter runs after the new one is stored, so code called
  // from there sees the new state.
  const std::shared_ptr<State> old = raceChallengeState_;
  if (old && !inBackground) old->Exit();
  if (state) {
    state->PreviousStateClass = old;
    // Only the current state keeps its previous one.
    if (old) old->PreviousStateClass = nullptr;
  }
  raceChallengeState_ = state;
  if (BettingView) BettingView->UpdateDisplay(state.get());
  if (state && !inBackground) state->Enter();
  // A reconnect asked for during a challenge waits until the idle state is installed. The flag is
  // cleared before the request, so one wait leads to one request.
  if (reconnectPending && State::IsExactly<JUVRaceChallengeNotRacingState>(state.get())) {
    reconnectPending = false;
    RequestSocketReconnect();
  }
}

void RaceChallengeManager::raceChallengeStateStep() {
  // The queue is drained before the step, so a state installed by this drain gets its first
  // Execute in the same frame.
  operationQueue.ProcessQueue();
  if (raceChallengeState_) {
    // The state stays alive through its own step even if it queues and installs a successor.
    const std::shared_ptr<State> current = raceChallengeState_;
    current->Execute();
  }
}

template <class T>
std::shared_ptr<T> RaceChallengeManager::QueueNetwork(const std::shared_ptr<SSRace>& race) {
  // Marks the state as coming from the network before it is queued. It is returned so that the
  // caller can still add data, as the claimed message does with Message.
  auto state = std::make_shared<T>();
  state->Race = race;
  state->IsNetworkRequest = true;
  State::QueueState(state);
  return state;
}

// ---- Player actions -------------------------------------------------------------------------

void RaceChallengeManager::issueRaceChallenge(const std::shared_ptr<SSRace>& race,
                                              bool skipStatusCheck) {
  // The flag is set on the state after it has been queued, which works because the queue runs
  // nothing until its next drain.
  State::Queue<JUVRaceChallengeIssueChallengeState>(race)->SkipStatusCheck = skipStatusCheck;
}

void RaceChallengeManager::raceChallengeRaiseBet(int32_t amount) {
  State::Queue<JUVRaceChallengeIssueRaiseBetState>(challengeCurrentRace_)->BetAmount = amount;
}

void RaceChallengeManager::raceChallengeCallBet() {
  State::Queue<JUVRaceChallengeIssueCallBetState>(challengeCurrentRace_);
}

void RaceChallengeManager::raceChallengeChickenOut() {
  State::Queue<JUVRaceChallengeIssueChickenOutState>(challengeCurrentRace_);
}

void RaceChallengeManager::raceChallengeErrorEncountered(const std::string& text) {
  // The text travels with the state, so the error can be shown once the state is entered and not
  // at the time of this call.
  State::Queue<JUVRaceChallengeErrorState>(challengeCurrentRace_)->ErrorInfo = text;
}

// ---- Server input ---------------------------------------------------------------------------

void RaceChallengeManager::raceChallengeMessageReceived(const std::shared_ptr<SSRace>& race,
                                                        int32_t code, const Json& data) {
  if (!race) {
    JUVLog::Warning("RaceChallengeManager: a challenge message without a race is dropped");
    return;
  }
  const std::shared_ptr<SSRace> current = challengeCurrentRace_;
  // Active after a resynchronisation until the race is reset. A message with an equal time is
  // dropped too: with the current race at 100, one stamped 100 is ignored and one stamped 101 goes
  // on.
  if (dropStaleMessages && current && race->LastActionTime <= current->LastActionTime) return;
  if (current) current->LastActionTime = race->LastActionTime;
  // Compared by the client's id, since the server's RaceID may arrive only later, through
  // RaceIdAssigned.
  const bool sameRace = current && current->ClientRaceID == race->ClientRaceID;

  switch (static_cast<SSRaceMessageCode>(code)) {
    case SSRaceMessageCode::Challenge:
      QueueNetwork<JUVRaceChallengeRecievedNewChallengeState>(race);
      return;
    case SSRaceMessageCode::Accept:
      QueueNetwork<JUVRaceChallengeReceivedChallengeAcceptState>(race);
      return;
    case SSRaceMessageCode::Reject:
      QueueNetwork<JUVRaceChallengeReceivedChallengeRejectedState>(race);
      return;
    case SSRaceMessageCode::RaceNotice:
      if (sameRace) {
        // The flag is set before the notification, so an observer that reads it finds it true.
        OpponentDisplayIsReady = true;
        Center().PostNotification(OpponentDisplayReadyNotification);
      }
      return;
    case SSRaceMessageCode::Bet:
      QueueNetwork<JUVRaceChallengeReceivedBetState>(race);
      return;
    case SSRaceMessageCode::Call:
      QueueNetwork<JUVRaceChallengeReceivedCallState>(race);
      return;
    case SSRaceMessageCode::ChickenOut:
      QueueNetwork<JUVRaceChallengeReceivedChickenOutState>(race);
      return;
    case SSRaceMessageCode::TimeOut:
      QueueNetwork<JUVRaceChallengeReceivedTimeOutState>(race);
      return;
    case SSRaceMessageCode::Cancel:
      // Carries the manager's own race object, not the message's, and a cancel for another race
      // does nothing.
      if (sameRace) QueueNetwork<JUVRaceChallengeReceivedCancelState>(current);
      return;
    case SSRaceMessageCode::ChickenOutResults:
      QueueNetwork<JUVRaceChallengeReceivedChickenOutResultsState>(race);
      return;
    case SSRaceMessageCode::RaceClaimed:
      QueueNetwork<JUVRaceChallengeReceivedRaceClaimedState>(race)->Message = data;
      return;
    case SSRaceMessageCode::AllIn: {
      // The entry is the new balance, not an amount to add; without a readable entry the coins
      // stay unchanged.
      if (const auto coins = challengestates::Int32Entry(data, kAllInCoinsKey)) {
        if (const auto player = Player()) player->SetCoins(*coins);
      }
      OpponentAllIn = true;
      if (current) {
        // Applied at once, without a state change. The message's call amount becomes the raise: a
        // pool of 500 and a call of 200 leave pool 500, raise 200 and call 0.
        current->BettingPoolAmount = race->BettingPoolAmount;
        current->RaiseAmount = race->CallAmount;
        current->CallAmount = 0;
      }
      return;
    }
    case SSRaceMessageCode::RaceIdAssigned:
      if (sameRace) current->RaceID = race->RaceID;
      return;
    // Both codes lead to the same error state, which gets no ErrorInfo here.
    case SSRaceMessageCode::Error:
    case SSRaceMessageCode::ServerError:
      QueueNetwork<JUVRaceChallengeErrorState>(race);
      return;
  }
  // Codes outside the list (15 and above, negative ones) are ignored.
}

// Brings the challenge back in line with the server's copy of the race by queueing the states that
// lead there. Returns true when something was queued, and false when the race does not fit the
// point the challenge had reached.
bool RaceChallengeManager::handleChallengeRaceUpdateFromRace(const std::shared_ptr<SSRace>& race) {
  if (!race) return false;
  dropStaleMessages = true;
  const double now = GameTimer::SharedInstance().GetTime();
  const float elapsed = static_cast<float>(now + raceServerClockOffset - race->LastActionTime);
  // What is left of 35 seconds, kept between 5 and 35. With 10 seconds elapsed it is 25; with 33
  // elapsed the remaining 2 become 5; a clock difference giving -3 yields 35, not 38.
  const float timeOut = std::min(35.0f, std::max(5.0f, 35.0f - elapsed));
  // The decision rests on the state before the current one. Without a current state or a
  // predecessor it is null, matches no class, and the method returns false.
  const std::type_info* previous =
      raceChallengeState_ ? ExactClass(raceChallengeState_->PreviousStateClass.get()) : nullptr;

  // The tag carries only the state's class, which lets one lambda queue different states. The
  // computed time-out is set only on request; otherwise the state keeps the one from its
  // constructor.
  const auto queue = [&](auto tag, bool update, bool duration) {
    using T = typename decltype(tag)::type;
    auto state = State::Queue<T>(race);
    state->IsTimeOutUpdate = update;
    if (duration) state->TimeOutDuration = timeOut;
  };
  const auto issued = IsExact<JUVRaceChallengeIssueChallengeState>(previous);
  using Accept = std::type_identity<JUVRaceChallengeReceivedChallengeAcceptState>;
  using ToOpponent = std::type_identity<JUVRaceChallengeBetIsToOpponentState>;
  using Call = std::type_identity<JUVRaceChallengeReceivedCallState>;
  using Bet = std::type_identity<JUVRaceChallengeReceivedBetState>;

  // Tested before the called bet, so a race with both bits set counts as racing. That is accepted
  // only after staging, and goes on with the manager's race, not the received one.
  if (race->State & SSRace::StateRacing) {
    if (!IsExact<JUVRaceChallengeStagingState>(previous)) return false;
    State::Queue<JUVRaceChallengeRacingState>(challengeCurrentRace_);
    return true;
  }
  if (race->State & SSRace::StateBetCalled) {
    // The player has not yet seen the challenge accepted, so the steps in between are replayed in
    // order: accepted, opponent to move, called. Each state is validated against the one before
    // it, so the call cannot simply be queued alone.
    if (issued) {
      queue(Accept{}, true, false);
      queue(ToOpponent{}, true, false);
      queue(Call{}, true, false);
      return true;
    }
    if (!IsBettingClass(previous)) return false;
    queue(Call{}, true, false);
    return true;
  }
  // It is the player's move. The first test keeps a missing bettor from matching a missing player
  // id; such a race goes on to the opponent's branch below.
  if (race->CurrentBettor && race->CurrentBettor == PlayerID()) {
    if (issued) {
      queue(Accept{}, true, false);
      queue(Bet{}, false, true);
      return true;
    }
    if (!IsBettingClass(previous)) return false;
    queue(Bet{}, true, true);
    return true;
  }
  if (issued) {
    queue(Accept{}, true, true);
    return true;
  }
  if (!IsBettingClass(previous)) return false;
  // Replaced before queueing, so that the manager already holds the server's race, with its
  // amounts and times, while the opponent's move is awaited.
  challengeCurrentRace_ = race;
  queue(ToOpponent{}, true, true);
  return true;
}

// Handles the one error code that carries a race still in play. Each missing or badly typed level,
// from user info through payload to race record, returns false, which tells the caller that
// nothing was resumed.
bool RaceChallengeManager::handleClaimError(const Error& error) {
  if (error.IntValue() != kClaimRaceInPlayErrorCode) return false;
  const Json* info = error.UserInfo();
  if (!info) return false;
  const auto data = info->find(JUVNetworkConstants::ErrorPayloadKey);
  if (data == info->end() || !data->is_object()) return false;
  const auto record = data->find(VCSocketKeys::RaceRecord);
  if (record == data->end() || !record->is_object()) return false;
  std::optional<Error> readError;
  const std::shared_ptr<SSRace> race = SSRace::DictionaryToObject(*record, readError);
  if (!race) {
    JUVLog::Warning("RaceChallengeManager: the claim error's race cannot be read: " +
                    (readError ? readError->ToString() : std::string("no race")));
    return false;
  }
  return handleChallengeRaceUpdateFromRace(race);
}

void RaceChallengeManager::ReconnectWithDelay(const std::string& address, int32_t delay,
                                              const std::string& message) {
  // Address, delay and time are stored even if the reconnect must wait, and a later request
  // overwrites them. Noting the time now makes the delay run during the rest of the challenge. A
  // negative delay counts as 0.
  reconnectAddress = address;
  reconnectDelay = std::max(0, delay);
  reconnectRequestedAt = GameTimer::SharedInstance().TimeStamp();
  if (State::IsExactly<JUVRaceChallengeNotRacingState>(raceChallengeState_.get())) {
    RequestSocketReconnect();
    return;
  }
  // SetRaceChallengeState sends the request when the idle state arrives. The alert only informs
  // the player, so an empty message or a missing alert view does not affect the reconnect.
  reconnectPending = true;
  if (message.empty()) return;
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle(Localization::Get(kReconnectAlertTitleKey), message,
                       Localization::Get(kReconnectAlertButtonKey), "", AlertCallback(),
                       AlertCallback());
  alert->ShowWithAnimation(true);
}

int32_t RaceChallengeManager::RemainingReconnectDelay() const {
  // Computed in 64 bits so that the sum cannot overflow a 32-bit value. A delay of 30 requested at
  // 1000 leaves 18 at 1012 and 0 at 1040.
  const int64_t remaining = static_cast<int64_t>(reconnectDelay) + reconnectRequestedAt -
                            GameTimer::SharedInstance().TimeStamp();
  return static_cast<int32_t>(std::clamp<int64_t>(remaining, 0, INT32_MAX));
}

void RaceChallengeManager::RequestSocketReconnect() {
  JUVNetworkSocketManager::Instance().ReconnectWithDelay(
      reconnectAddress.empty() ? std::nullopt : std::optional<std::string>(reconnectAddress),
      RemainingReconnectDelay(), VCSocketRequestSupport::RaceSocket());
}

void RaceChallengeManager::raceChallengeOpponentCarLockedOrPendingRace() {
  State::Queue<JUVRaceChallengeNotRacingState>(challengeCurrentRace_);
}

void RaceChallengeManager::handleTurfWarSocketError() {
  // Clears the race first, so the idle state queued below carries no race. The current state's
  // time-out is marked as executed while that change waits in the queue.
  resetCurrentRace(nullptr, true);
  if (raceChallengeState_) raceChallengeState_->TimeOutExecuted = true;
  State::Queue<JUVRaceChallengeNotRacingState>(challengeCurrentRace_);
}

// ---- Race outcome ---------------------------------------------------------------------------

void RaceChallengeManager::RaceFinish(const std::shared_ptr<SSRace>& race, bool claimNow) {
  // Short form for a finish without driving data: retryOrRestart is true, launch, nitrous, shifts
  // and frame rate are zero or false, and there are no callbacks.
  RaceFinish(race, true, false, false, 0, nullptr, 0.0, claimNow, nullptr, false);
}

// Reports the finish to the server and settles the race, either at once from the given race or
// from the server's answer. The current race supplies the id that is sent; the given race supplies
// the outcome for an immediate claim.
void RaceChallengeManager::RaceFinish(const std::shared_ptr<SSRace>& race, bool retryOrRestart,
                                      bool gotPerfectLaunch, bool usedNitrous,
                                      int32_t perfectShifts, RaceFinishSuccess onFinished,
                                      double fps, bool claimNow, RaceFinishFailure onError,
                                      bool force) {
  const std::shared_ptr<SSRace> current = challengeCurrentRace_;
  if (!current) {
    JUVLog::Error("RaceChallengeManager: a race finish without a current race; nothing sent");
    return;
  }
  if (current->WasRaceFinishSent && !force) {
    JUVLog::Warning("RaceChallengeManager: the race finish of race " +
                    current->RaceID.value_or("(none)") + " was sent already");
    return;
  }
  // Set before the request goes out, so a second call is turned away even while the answer is
  // pending; only force gets past the check.
  current->WasRaceFinishSent = true;
  const int32_t pinkSlips = race ? race->PinkSlipCount : current->PinkSlipCount;
  // With a PinkSlipCount of 2 the claim waits even if claimNow is set, because moving a car needs
  // the car record that comes with the server's answer. In the immediate case the request has no
  // callbacks, so the race is not settled twice.
  if (claimNow && pinkSlips != 2) {
    VCWebRaceRequests::RaceFinish(current->RaceID, retryOrRestart, gotPerfectLaunch, usedNitrous,
                                  perfectShifts, fps, nullptr, nullptr);
    HandleClaim(race, nullptr);
    return;
  }
  VCWebRaceRequests::RaceFinish(current->RaceID, retryOrRestart, gotPerfectLaunch, usedNitrous,
                                perfectShifts, fps, std::move(onError),
                                [this, onFinished = std::move(onFinished)](
                                    std::shared_ptr<SSRace> settled, std::shared_ptr<UserCar> car) {
                                  // The claim is applied before the caller's callback, which
                                  // therefore sees the updated coins and cars.
                                  HandleClaim(settled, car);
                                  if (onFinished) onFinished(settled);
                                });
}

// Picks one outcome, and the order of the tests matters: a race both lose comes before a tie, and
// a tie before the names. The loser's name is used only when no winner is named: an empty Winner
// with the opponent as Loser rewards the player.
void RaceChallengeManager::HandleClaim(const std::shared_ptr<SSRace>& race,
                                       const std::shared_ptr<UserCar>& userCar) {
  if (!race) {
    ReportMissingRace("HandleClaim");
    return;
  }
  const std::optional<std::string> player = PlayerID();
  if (race->BothLose) {
    HandleClaimLoss(*race, userCar);
  } else if (race->Tie || (!NonEmpty(race->Winner) && !NonEmpty(race->Loser))) {
    HandleClaimSplit(*race);
  } else if (NonEmpty(race->Winner)) {
    if (race->Winner == player) {
      HandleClaimRewards(*race, userCar);
    } else {
      HandleClaimLoss(*race, userCar);
    }
  } else if (race->Loser != player) {
    HandleClaimRewards(*race, userCar);
  } else {
    HandleClaimLoss(*race, userCar);
  }
  // Street credit follows for each outcome, including losses and splits. Event points need an open
  // lobby with its manager, in a turf-war room.
  HandleClaimStreetCred(race);
  RaceChallengeLobby* lobby = raceLobbyView();
  if (lobby && lobby->HasRaceLobbyManager() && InTurfWarRoom) HandleClaimEventPoints(race);
}

void RaceChallengeManager::HandleClaimRewards(const SSRace& race,
                                              const std::shared_ptr<UserCar>& userCar) {
  const auto player = Player();
  if (!player) {
    JUVLog::Warning("RaceChallengeManager: no signed-in player to reward");
    return;
  }
  // The whole pool is credited, not just the opponent's part. The clamped sum keeps a large
  // balance from wrapping around.
  player->SetCoins(player::ClampedSum(player->Coins(), race.BettingPoolAmount));
  if (race.PinkSlipCount != 2 || !userCar) return;
  player->LastUserCarID = userCar->UserCarID;
  BusinessExtension::AddCarsObject(*player, userCar);
  // The bonus goes with the player's side of the race and counts only if that side has event
  // points: ChallengerEP 40 with a bonus of 100 gives 100, ChallengerEP 0 gives 0. The
  // notification is posted even with a bonus of 0.
  int32_t bonus = 0;
  if (race.ChallengeUserID() == player->UserID && race.ChallengerEP != 0) {
    bonus = race.ChallengerPinkslipBonus;
  } else if (race.BeingChallengedUserID() == player->UserID && race.ChallengeeEP != 0) {
    bonus = race.ChallengeePinkslipBonus;
  }
  Json info = Json::object();
  info[RaceNotificationKeys::EventPoints] = bonus;
  info[RaceNotificationKeys::UserCarID] = userCar->UserCarID;
  Center().PostNotification(PinkSlipCarWonNotification, std::move(info));
}

void RaceChallengeManager::HandleClaimLoss(const SSRace& race,
                                           const std::shared_ptr<UserCar>& userCar) {
  // No coins are taken here; a loss without pink slips changes nothing in this method.
  if (race.PinkSlipCount != 2) return;
  const bool challenger = race.ChallengeUserID() == PlayerID();
  const auto& ownCar = challenger ? race.ChallengeSSUserCar : race.BeingChallengedSSUserCar;
  if (!ownCar) {
    JUVLog::Warning("RaceChallengeManager: the lost race has no car record of the player");
    return;
  }
  // The race has its own record of the car, so the player's entry is looked up by id and updated
  // in place. The server's car supplies the loss date, buy-back cost and lock.
  const auto lost = UserDataManager::SharedInstance().GetUserCarForUserCarID(ownCar->UserCarID);
  if (!lost) return;
  if (!userCar) {
    JUVLog::Warning("RaceChallengeManager: a pink-slip loss without the server's car");
    return;
  }
  lost->LostPinkSlipDate = userCar->LostPinkSlipDate;
  lost->BuyBackCost = userCar->BuyBackCost;
  lost->Lock = userCar->Lock;
}

void RaceChallengeManager::HandleClaimSplit(const SSRace& race) {
  const auto player = Player();
  if (!player) {
    JUVLog::Warning("RaceChallengeManager: no signed-in player to pay the split");
    return;
  }
  // Integer division drops an odd coin: a pool of 101 pays 50.
  player->SetCoins(player::ClampedSum(player->Coins(), race.BettingPoolAmount / 2));
}

void RaceChallengeManager::HandleClaimStreetCred(const std::shared_ptr<SSRace>& race) {
  if (!race) {
    ReportMissingRace("HandleClaimStreetCred");
    return;
  }
  const auto player = Player();
  // Anyone not recognised as the challenger gets the challenged side's value, including when no
  // player is signed in. UpdateStreetCredit then ends without a change.
  const bool challenger = race->ChallengeUser && player &&
                          race->ChallengeUser->UserID == std::optional<std::string>(player->UserID);
  const int32_t delta = challenger ? race->ChallengeUserSC : race->BeingChallengedUserSC;
  if (delta != 0) UpdateStreetCredit(delta);
}

void RaceChallengeManager::HandleClaimEventPoints(const std::shared_ptr<SSRace>& race) {
  if (!race) {
    ReportMissingRace("HandleClaimEventPoints");
    return;
  }
  const int32_t delta =
      race->ChallengeUserID() == PlayerID() ? race->ChallengerEP : race->ChallengeeEP;
  // A zero change is skipped, so observers are not notified for nothing.
  if (delta != 0) UpdateEventPoints(delta);
}

void RaceChallengeManager::UpdateStreetCredit(int32_t delta) {
  const auto player = Player();
  if (!player) {
    JUVLog::Warning("RaceChallengeManager: no signed-in player for the street credit");
    return;
  }
  // The new total is stored before anything is announced, so observers and the server get the same
  // value. The change may be negative; observers receive the change, while the socket request
  // sends the total.
  player->StreetCredits = player::ClampedSum(player->StreetCredits, delta);
  // Tested on every change, so the unlock is requested again each time the total is still at or
  // above the threshold.
  if (player->StreetCredits >= kStreetCreditAchievementThreshold) {
    ServiceSlot<LobbyAchievementsService>::Get().UnlockAchievement(
        std::string(TorvikConstants::AchievementIDStreetBoss()));
  }
  Json info = Json::object();
  info[RaceNotificationKeys::StreetCreditDelta] = delta;
  Center().PostNotification(StreetCreditChangedNotification, std::move(info));
  UserDataManager::SharedInstance().PostStreetCreditsUpdate();
  VCSocketRequests::UpdateCurrentStreetCredits(player->StreetCredits);
}

void RaceChallengeManager::UpdateEventPoints(int32_t delta) {
  // The team events are updated before the notification. The change itself is only announced here
  // and not added to a total.
  UserDataManager::SharedInstance().UpdateTeamEvents();
  Json info = Json::object();
  info[RaceNotificationKeys::EventPoints] = delta;
  Center().PostNotification(RaceEventPointsChangedNotification, std::move(info));
}

// ---- State and queries ----------------------------------------------------------------------

void RaceChallengeManager::resetCurrentRace(const std::shared_ptr<RaceResults>& results,
                                            bool updatePresence) {
  OpponentAllIn = false;
  // A player who has just lost his car is not reported as available again; his presence is left as
  // it is.
  const bool lostPinkSlip =
      results && results->SsUserCar && results->Loser && results->Loser->UserID == PlayerID();
  if (!lostPinkSlip && raceLobbyView() && updatePresence) {
    // Without results the presence is updated unconditionally. With results it changes only if it
    // is not already OnlineDelayed and the current car's engine has no damage at all.
    if (!results) {
      VCUserPresenceManager::SharedInstance().UpdateUserPresence(SSUserPresence::OnlineDelayed);
    } else if (challengeCurrentUser &&
               challengeCurrentUser->Presence() != SSUserPresence::OnlineDelayed) {
      const auto player = Player();
      const auto car =
          player ? BusinessExtension::UserBusinessExtension::CurrentUserCar(player.get()) : nullptr;
      if (car && car->UserEngine && car->UserEngine->Damage == 0.0) {
        VCUserPresenceManager::SharedInstance().UpdateUserPresence(SSUserPresence::OnlineDelayed);
      }
    }
  }
  // Cleared in every case, even when the presence was left alone. Dropping stale messages ends
  // here too, so the next race's messages are not judged by it.
  challengeCurrentRace_ = nullptr;
  challengeCurrentOpponent = nullptr;
  dropStaleMessages = false;
  OpponentDisplayIsReady = false;
}

bool RaceChallengeManager::didSelfIssueChallenge() const {
  const auto id = PlayerID();
  // The player's id must exist, or a signed-out player would match a challenger without an id.
  return challengeCurrentRace_ && challengeCurrentRace_->ChallengeUser && id &&
         challengeCurrentRace_->ChallengeUser->UserID == id;
}

bool RaceChallengeManager::canIssueChallenge() const {
  // Covers both stages of a reconnect: still waiting here for the idle state, or already handed to
  // the socket manager.
  if (reconnectPending) return false;
  return !JUVNetworkSocketManager::Instance().IsReconnectPending(
      VCSocketRequestSupport::RaceSocket());
}

bool RaceChallengeManager::CanPressBack() const {
  if (!raceChallengeState_) return true;
  // Leaving is barred during a challenge. When idle it is barred only while the open lobby is
  // still working through a result.
  if (!State::IsExactly<JUVRaceChallengeNotRacingState>(raceChallengeState_.get())) return false;
  RaceChallengeLobby* lobby = raceLobbyView();
  if (!lobby) return true;
  const RaceLobbyManager* lobbyManager = lobby->LobbyManager();
  return !(lobbyManager && lobbyManager->ResultInProgress);
}

bool RaceChallengeManager::isPlayerBusyInARaceChallenge() const {
  if (!raceChallengeState_) return false;
  if (State::IsExactly<JUVRaceChallengeNotRacingState>(raceChallengeState_.get())) return false;
  // Both must hold: a state other than idle, and a presence of Busy. A challenge under way with
  // another presence does not count.
  return challengeCurrentUser && challengeCurrentUser->Presence() == SSUserPresence::Busy;
}

bool RaceChallengeManager::IsNotRacing() {
  // No state at all, as after ResetForReload, counts as not racing.
  return !raceChallengeState_ ||
         State::IsExactly<JUVRaceChallengeNotRacingState>(raceChallengeState_.get());
}

bool RaceChallengeManager::CurrentCarIsLostInPinkSlip() {
  const auto player = Player();
  const auto car =
      player ? BusinessExtension::UserBusinessExtension::CurrentUserCar(player.get()) : nullptr;
  // False also when nobody is signed in or the player has no current car.
  return car && BusinessExtension::UserCarBusinessExtension::CarIsLostInPinkSlip(*car);
}

std::shared_ptr<RaceManager> RaceChallengeManager::CurrentRaceManager() {
  RaceChallengeLobby* lobby = raceLobbyView();
  return lobby ? lobby->CurrentRaceManager() : nullptr;
}

std::shared_ptr<User> RaceChallengeManager::Player() {
  return UserDataManager::SharedInstance().SignedInUser();
}

std::optional<std::string> RaceChallengeManager::PlayerID() {
  const auto player = Player();
  // Gives no value rather than an empty text when nobody is signed in, so comparing it with a
  // named winner or loser fails.
  return player ? std::optional<std::string>(player->UserID) : std::nullopt;
}
