// The actions of the staging, racing and ending states: the staging timer and handshake, the race
// start, backing out on either side, the server's claim, the opponent's cancellation, the three
// time-outs and errors. Claim callbacks hold values only; the four Cleanups are static for that.
#include "lobby/challenge/juv_race_challenge_states.h"

#include "engine/game_object.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "api/socket/vc_socket_requests.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/challenge/race_challenge_state_support.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/states/race_lobby_states.h"
#include "model/ss_race.h"
#include "model/user.h"
#include "race/i_race.h"
#include "race/race_manager.h"
#include "race/race_staging_helper.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/navigation_commander.h"

using challengestates::Claim;
using challengestates::HandleClaimError;
using challengestates::Int32Entry;
using challengestates::LobbyRaceManager;
using challengestates::Manager;
using challengestates::Player;
using challengestates::PlayerID;
using challengestates::SendMessage;
using challengestates::SendRPC;
using challengestates::ServerRaceID;
using challengestates::SetChallengePresence;
using challengestates::SetLobbyState;
using challengestates::SetPresence;

namespace {

using State = JUVRaceChallengeAbstractState;

using LobbyScreenParts::Center;

void RequestRoomUsers() {
  VCSocketRequests::ChatRoomInfoRequest();
}

// Presence 2 and a fresh room list: the opening of every ending that the other side caused.
void LeaveChallengePresence() {
  SetPresence(SSUserPresence::Busy);
  RequestRoomUsers();
}

// Makes a fresh, default-built lobby state of type T on each call, so nothing can be passed to it
// through here.
template <class T>
void SetLobby() {
  SetLobbyState(std::make_shared<T>());
}

// Reads the manager's current race at the moment of the call. It must therefore go out before a
// Cleanup calls resetCurrentRace, or the message would no longer name the timed-out race.
void SendTimeOutMessage() {
  SendMessage(SSRaceMessageCode::TimeOut, Manager().challengeCurrentRace(), nullptr);
}

// The claim of a timed-out race: on success the claim is applied and the time-out message sent
// before `claimed`; on failure the message is sent unless the claim error carried a race update
// that the manager applied, then `failed` learns which.
void ClaimTimedOutRace(const std::string& raceID,
                       std::function<void(const std::shared_ptr<SSRace>&)> claimed,
                       std::function<void(bool updated)> failed) {
  // Both callbacks own their std::function by move and take the manager from Manager() when they
  // run, so the state that started the claim may be gone by then.
  Claim(
      raceID, false,
      [claimed = std::move(claimed)](std::shared_ptr<SSRace> race, std::shared_ptr<UserCar> car) {
        Manager().HandleClaim(race, car);
        SendTimeOutMessage();
        claimed(race);
      },
      [failed = std::move(failed)](std::optional<Error> error) {
        const bool updated = HandleClaimError(error);
        if (!updated) SendTimeOutMessage();
        failed(updated);
      });
}

}  // namespace

// ---- Staging and racing -----------------------------------------------------------------------

JUVRaceChallengeStagingState::~JUVRaceChallengeStagingState() {
  // The helper's callback holds a raw `this`, so the helper is shut down together with the state.
  // After Staged this is a second CleanUp on the same helper, because stagingHelper is not cleared
  // there.
  if (stagingHelper) stagingHelper->CleanUp();
}

// Kicks off the race at once but delays the handshake by kStagingDelayMs. A missing race manager
// is only logged; the timer still starts, so the staged message is sent either way.
void JUVRaceChallengeStagingState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  if (const auto raceManager = LobbyRaceManager()) {
    raceManager->KickOffRace();
  } else {
    JUVLog::Warning("RaceChallenge: staging without the lobby's race manager");
  }
  // The callback captures `this`, so the timer must not outlast the state's active time: Exit
  // deletes it.
  stagingTimer = UnityTimer::StartTimer([this] { SendStagingMessage(); }, kStagingDelayMs);
}

void JUVRaceChallengeStagingState::SendStagingMessage() {
  // The timer has done its work by now; deleting it first keeps the message from being sent twice.
  KillStagingTimer();
  const auto link = RaceChallengeManager->LiveRacingCommunicationsHelper();
  const auto raceManager = LobbyRaceManager();
  // The race is looked up only now, after the delay, and the helper gets a null car model when
  // either the race manager or its race is absent.
  IRace* race = raceManager ? raceManager->Race() : nullptr;
  stagingHelper = std::make_shared<RaceStagingHelper>(
      link, race ? race->PlayerCarModel() : nullptr, [this](bool bailedOut) { Staged(bailedOut); });
  // The handler is registered before the staged message leaves, so an answer that comes back
  // quickly already finds the helper in place.
  if (link) link->LiveRacingStagingMessageHandler = stagingHelper;
  stagingHelper->sendStagedMessage();
}

// The helper's report ends the handshake. Without a bail-out the racing state is queued, which
// this state's ValidateStateChange admits; with one, the race manager is told that the race is
// completed and no state is queued here.
void JUVRaceChallengeStagingState::Staged(bool bailedOut) {
  // The helper stays alive until its own report has returned.
  const std::shared_ptr<RaceStagingHelper> helper = stagingHelper;
  helper->CleanUp();
  if (!bailedOut) {
    Queue<JUVRaceChallengeRacingState>(RaceChallengeManager->challengeCurrentRace());
    return;
  }
  if (const auto raceManager = LobbyRaceManager()) {
    raceManager->RaceCompleted(true);
  } else {
    JUVLog::Warning("RaceChallenge: a staging bail-out without the lobby's race manager");
  }
}

// In an ordinary pass this runs twice, once when the timer fires and again on Exit, so Delete has
// to accept a timer that is already gone.
void JUVRaceChallengeStagingState::KillStagingTimer() {
  stagingTimer.Delete();
}

void JUVRaceChallengeStagingState::Exit() {
  KillStagingTimer();
}

void JUVRaceChallengeRacingState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  if (const auto raceManager = LobbyRaceManager()) {
    // Second half of the start: KickOffRace was called on entering staging, and StartRace follows
    // after the handshake has reported no bail-out.
    raceManager->StartRace();
  } else {
    JUVLog::Warning("RaceChallenge: racing without the lobby's race manager");
  }
}

// ---- Backing out ------------------------------------------------------------------------------

void JUVRaceChallengeIssueChickenOutState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  LeaveChallengePresence();
  // A copy of the pointer goes into the callback, so an error that arrives late needs nothing from
  // this state object.
  const std::shared_ptr<SSRace> own = Race;
  // Idle is queued here only when the RPC fails. Otherwise the state stays put until a proposal
  // that its ValidateStateChange accepts, namely the chicken-out results or NotRacing.
  SendRPC(SSRaceMessageCode::ChickenOut, RaceChallengeManager->challengeCurrentRace(), nullptr,
          [own](const Error&) { State::Queue<JUVRaceChallengeNotRacingState>(own); });
}

void JUVRaceChallengeReceivedChickenOutResultsState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  RaceChallengeManager->HandleClaimStreetCred(Race);
  SetLobby<RaceLobbyMPSelfChickenOutState>();
}

void JUVRaceChallengeReceivedChickenOutState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  LeaveChallengePresence();
  const auto current = RaceChallengeManager->challengeCurrentRace();
  const std::optional<std::string> raceID = ServerRaceID(current);
  // Only the challenged user is tested for being a computer opponent. Such a race, like one
  // without a server ID, has nothing to claim, so the lobby goes straight back without the
  // activity view.
  const bool computer = current && current->BeingChallengedUser && current->BeingChallengedUser->Ai;
  if (!raceID || computer) {
    SetLobby<RaceLobbyMPReturnToMPLobbyFromRaceState>();
    return;
  }
  auto* view = NavigationCommander::SharedInstance().UIViewFromClassName<JUVActivityView>(
      NavigationCommander::kActivityViewClassName);
  if (view) {
    view->InitWithTitle(Localization::Get(kClaimTitleKey), "", "", true, false);
    view->Show();
  }
  // The claim's answer may come after the view has been destroyed. The callback therefore keeps a
  // handle and asks it again, and a null result just skips the hiding.
  Handle<JUVActivityView> activity = ObjectMap::HandleOf(view);
  Claim(
      *raceID, true,
      [activity](std::shared_ptr<SSRace> claimed, std::shared_ptr<UserCar> car) {
        if (JUVActivityView* shown = activity.Get()) shown->HideWithAnimation(false);
        // The claim is applied before the lobby switches, so the opponent-chicken-out screen opens
        // on the updated race.
        Manager().HandleClaim(claimed, car);
        SetLobby<RaceLobbyMPOpponentChickenOutState>();
      },
      nullptr);
}

// ---- The server's claim and the opponent's cancellation ----------------------------------------

void JUVRaceChallengeReceivedRaceClaimedState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  // The amount in the message is handed over as the new balance, not added to the old one. Without
  // the entry, or without a player, the coins stay as they are.
  if (const auto coins = Int32Entry(Message, kCoinsKey)) {
    if (const auto player = Player()) player->SetCoins(*coins);
  }
  RaceChallengeManager->HandleClaimStreetCred(Race);
  SetLobby<RaceLobbyMPSelfChickenOutState>();
  // The street cred above is settled before the current race is cleared. The idle state is then
  // given this state's own Race, which the reset of the manager does not take away.
  RaceChallengeManager->resetCurrentRace(nullptr, true);
  Queue<JUVRaceChallengeNotRacingState>(Race);
}

void JUVRaceChallengeReceivedCancelState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  if (const auto raceID = ServerRaceID(Race)) {
    // The claim is started but not waited for: the reset, the notification and the move to idle
    // below happen regardless of its answer. The callback captures nothing, so it can run after
    // this state has ended.
    Claim(
        *raceID, true,
        [](std::shared_ptr<SSRace> claimed, std::shared_ptr<UserCar> car) {
          Manager().HandleClaim(claimed, car);
        },
        nullptr);
  }
  RaceChallengeManager->resetCurrentRace(nullptr, true);
  Center().PostNotification(RaceLobbyManager::RaceChallengeCancelledNotification);
  Queue<JUVRaceChallengeNotRacingState>(Race);
}

// ---- Time-outs --------------------------------------------------------------------------------

void JUVRaceChallengeTimeOutState::Enter() {
  // There are three ways out: no server ID means cleanup without claim or message; a claim, or a
  // failure without an update, leads to Cleanup; a failure whose race update was applied queues
  // nothing, leaving the state to be replaced by one flagged IsTimeOutUpdate.
  JUVRaceChallengeAbstractState::Enter();
  LeaveChallengePresence();
  const auto raceID = ServerRaceID(RaceChallengeManager->challengeCurrentRace());
  if (!raceID) {
    Cleanup(nullptr);
    return;
  }
  ClaimTimedOutRace(
      *raceID, [](const std::shared_ptr<SSRace>& claimed) { Cleanup(claimed); },
      [](bool updated) {
        if (!updated) Cleanup(nullptr);
      });
}

// The claimed race decides what the player sees. With player "7" and winner "9" the race manager
// is cleaned up and the self-chicken-out lobby opens; with winner "7", or with a null race because
// nothing was claimed, only the timed-out notification is posted.
void JUVRaceChallengeTimeOutState::Cleanup(const std::shared_ptr<SSRace>& race) {
  ::RaceChallengeManager& manager = Manager();
  if (race && race->WinnerUserID() != PlayerID()) {
    if (const auto raceManager = LobbyRaceManager()) raceManager->CleanUp();
    SetLobby<RaceLobbyMPSelfChickenOutState>();
  } else {
    Center().PostNotification(RaceLobbyManager::RaceChallengeTimedOutNotification);
  }
  manager.resetCurrentRace(nullptr, true);
  // Read after the reset, so the idle state gets whatever race the reset left in the manager, not
  // the one that timed out.
  Queue<JUVRaceChallengeNotRacingState>(manager.challengeCurrentRace());
}

// Handles a challenge that nobody answered in time. Unlike the general time-out it leaves presence
// and the room list alone, and it cleans up after every claim result, even when the error carried
// a race update.
void JUVRaceChallengeIssueChallengeTimeOutState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  const auto raceID = ServerRaceID(RaceChallengeManager->challengeCurrentRace());
  if (!raceID) {
    Cleanup();
    return;
  }
  ClaimTimedOutRace(
      *raceID, [](const std::shared_ptr<SSRace>&) { Cleanup(); }, [](bool) { Cleanup(); });
}

void JUVRaceChallengeIssueChallengeTimeOutState::Cleanup() {
  ::RaceChallengeManager& manager = Manager();
  Center().PostNotification(RaceLobbyManager::RaceChallengeTimedOutNotification);
  manager.resetCurrentRace(nullptr, true);
  Queue<JUVRaceChallengeNotRacingState>(manager.challengeCurrentRace());
}

void JUVRaceChallengeReceivedTimeOutState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  LeaveChallengePresence();
  const auto raceID = ServerRaceID(RaceChallengeManager->challengeCurrentRace());
  if (!raceID) {
    Cleanup();
    return;
  }
  // Calls Claim directly instead of ClaimTimedOutRace: the time-out was received from outside, so
  // no time-out message is sent in return.
  Claim(
      *raceID, false,
      [](std::shared_ptr<SSRace> claimed, std::shared_ptr<UserCar> car) {
        Manager().HandleClaim(claimed, car);
        Cleanup();
      },
      [](std::optional<Error> error) {
        if (!HandleClaimError(error)) Cleanup();
      });
}

// Does not reset the current race itself. It passes that race to the idle state, whose Enter does
// the reset.
void JUVRaceChallengeReceivedTimeOutState::Cleanup() {
  Center().PostNotification(RaceLobbyManager::RaceChallengeTimedOutNotification);
  Queue<JUVRaceChallengeNotRacingState>(Manager().challengeCurrentRace());
}

// ---- Errors -----------------------------------------------------------------------------------

void JUVRaceChallengeErrorState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  LeaveChallengePresence();
  const auto raceID = ServerRaceID(RaceChallengeManager->challengeCurrentRace());
  const auto playerID = PlayerID();
  // The error text and the race are copied here because the claim's callbacks and the static
  // Cleanup cannot reach the members.
  const std::optional<std::string> errorInfo = ErrorInfo;
  const std::shared_ptr<SSRace> own = Race;
  // A claim needs both a server race ID and a non-empty player ID. If either is lacking, the error
  // is still reported and the state still ends.
  if (!raceID || !playerID || playerID->empty()) {
    Cleanup(errorInfo, own);
    return;
  }
  Claim(
      *raceID, false,
      [errorInfo, own](std::shared_ptr<SSRace> claimed, std::shared_ptr<UserCar> car) {
        Manager().HandleClaim(claimed, car);
        Cleanup(errorInfo, own);
      },
      [errorInfo, own](std::optional<Error> error) {
        // When the claim error brought a race update, the error notification is withheld and idle
        // is not queued; ValidateStateChange admits a state flagged IsTimeOutUpdate for the same
        // check of the race.
        if (!HandleClaimError(error)) Cleanup(errorInfo, own);
      });
}

void JUVRaceChallengeErrorState::Cleanup(const std::optional<std::string>& errorInfo,
                                         const std::shared_ptr<SSRace>& race) {
  // An unset text and an empty one are treated alike, so observers of the extra-info form receive
  // a text with at least one character.
  if (errorInfo && !errorInfo->empty()) {
    Center().PostNotificationWithExtraInfo(RaceLobbyManager::RaceChallengeErrorNotification,
                                           *errorInfo);
  } else {
    Center().PostNotification(RaceLobbyManager::RaceChallengeErrorNotification);
  }
  SetChallengePresence(SSUserPresence::OnlineDelayed);
  Queue<JUVRaceChallengeNotRacingState>(race);
}
