// The actions of the challenge and bet states: issuing, receiving, accepting and refusing a
// challenge, and the bet exchange. Request callbacks hold the races they need, never the state.
#include "lobby/challenge/juv_race_challenge_states.h"

#include <random>

#include "app/unity/unity_comm_manager.h"
#include "car/assets/asset_manager.h"
#include "car/sound/juv_sound_manager.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "lobby/challenge/race_challenge_debug_records.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/challenge/race_challenge_state_support.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/room/race_room_info.h"
#include "model/ss_race.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "player/user_data_manager.h"
#include "race/race_manager.h"
#include "ui/navbar/navigation_bar_upgraded.h"

using challengestates::BettingSubview;
using challengestates::Claim;
using challengestates::LobbyManager;
using challengestates::Manager;
using challengestates::MirrorStakes;
using challengestates::PayFromCoins;
using challengestates::PeerAmount;
using challengestates::PeerPinkSlipCount;
using challengestates::Player;
using challengestates::PlayerID;
using challengestates::SaturatingSum;
using challengestates::SendMessage;
using challengestates::SendRPC;
using challengestates::ServerRaceID;
using challengestates::SetChallengePresence;
using challengestates::SetPresence;
using challengestates::ShowBoostChallengeState;

namespace {

using State = JUVRaceChallengeAbstractState;

using LobbyScreenParts::Center;

// A random GUID in its 36-character hyphenated text form (version 4).
std::string NewGuid() {
  // One generator for the whole process, seeded once from random_device on the first call.
  static std::mt19937_64 generator{std::random_device{}()};
  const uint64_t high = generator();
  const uint64_t low = generator();
  unsigned char bytes[16];
  for (int i = 0; i < 8; ++i) {
    // Most significant byte first: i = 0 shifts by 56 and i = 7 by 0, so high fills bytes 0 to 7
    // and low fills bytes 8 to 15.
    bytes[i] = static_cast<unsigned char>(high >> (56 - 8 * i));
    bytes[8 + i] = static_cast<unsigned char>(low >> (56 - 8 * i));
  }
  // Forces the version nibble to 4 and the top two bits of byte 8 to binary 10, as a version 4
  // GUID requires. A random 0xab in byte 6 becomes 0x4b, and 0xff in byte 8 becomes 0xbf; the
  // other 122 bits stay random.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < 16; ++i) {
    // Hyphens go in before bytes 4, 6, 8 and 10, which gives groups of 8, 4, 4, 4 and 12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0f];
  }
  return text;
}

// A null user and a user without an ID both come out as nullopt, so callers need a single test.
std::optional<std::string> UserIDOf(const std::shared_ptr<SSUser>& user) {
  return user ? user->UserID : std::nullopt;
}

template <class T>
void QueueNetwork(const std::shared_ptr<SSRace>& race) {
  // The flag is set after queueing, which works because the queued operation shares this state
  // object and reads it only when it runs.
  State::Queue<T>(race)->IsNetworkRequest = true;
}

// The race flow starts: banners held, background downloads paused, the replay stopped, and a new
// race manager ready for the opponent's messages.
void StartRaceFlow(RaceLobbyManager& lobby, const std::optional<std::string>& opponentID) {
  Center().PostNotification(RaceLobbyManager::ResultInProgressNotification);
  if (AssetManager* assets = AssetManager::Instance()) assets->PauseDownloading(true);
  // The replay is stopped before the lobby's race manager is replaced below.
  lobby.KillCurrentSpectatorRace();
  lobby.raceManager = std::make_shared<RaceManager>();
  lobby.raceManager->ReadyToReceiveMessages(opponentID.value_or(""));
}

// The challenger car's cheat-detection strings survive replacing the current race by the
// opponent's copy of it.
void AdoptOpponentsRace(RaceChallengeManager& manager, const std::shared_ptr<SSRace>& race) {
  // The strings are read before the current race is replaced, since afterwards the manager no
  // longer leads to the old car. Without an old race or car they are null, and that null is also
  // written to the new race's car. When the same race is installed again, its car simply keeps its
  // strings.
  const auto current = manager.challengeCurrentRace();
  const auto strings = current && current->ChallengeSSUserCar
                           ? current->ChallengeSSUserCar->cheatDetectionStrings
                           : nullptr;
  manager.SetChallengeCurrentRace(race);
  if (race && race->ChallengeSSUserCar) race->ChallengeSSUserCar->cheatDetectionStrings = strings;
}

// The player's move (AcceptRace, BetIsToMe): the turn is the player's, with the stakes of the
// state's race.
void EnterPlayersMove(RaceChallengeManager& manager, const std::shared_ptr<SSRace>& race) {
  // The turn and the stakes are written to the manager's current race, not to the state's own.
  // After a received bet the two are normally the same object, because ReceivedBet queues
  // BetIsToMe with the current race.
  if (const auto current = manager.challengeCurrentRace()) {
    current->CurrentBettor = UserIDOf(manager.challengeCurrentUser);
    if (race) MirrorStakes(*current, *race);
  } else {
    JUVLog::Warning("RaceChallenge: the player's move without a current race");
  }
  // Comes after the stakes are updated. The boost display turned on below is turned off again by
  // the Exit of both states that call this helper.
  if (RaceChallengeBettingView* view = BettingSubview()) view->ShowChickenOutAgain();
  ShowBoostChallengeState(true);
}

}  // namespace

// ---- IssueChallenge ---------------------------------------------------------------------------

void JUVRaceChallengeIssueChallengeState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  RaceLobbyManager* lobby = LobbyManager();
  // Checked before anything is changed: without a lobby or a race the state only queues the error
  // state, and no race flow is started that would have to be undone.
  if (!lobby || !Race) {
    JUVLog::Error(lobby ? "RaceChallenge: a challenge without a race"
                        : "RaceChallenge: a challenge issued without a race lobby");
    Queue<JUVRaceChallengeErrorState>(Race);
    return;
  }
  SSRace& race = *Race;
  UnityCommManager::SharedInstance().PrioritizeSSUserCarDownload(race.BeingChallengedSSUserCar);
  const std::optional<std::string> opponentID = UserIDOf(race.BeingChallengedUser);
  StartRaceFlow(*lobby, opponentID);
  // A fresh ID for each challenge. StrictRaceCheck and LenientRaceCheck compare this field to tell
  // proposals for this race from those for another one.
  race.ClientRaceID = NewGuid();
  // The stakes start from zero, so nothing is carried over if the race object already held amounts
  // or pink slips.
  race.CallAmount = 0;
  race.BettingPoolAmount = 0;
  race.RaiseAmount = 0;
  race.PinkSlipCount = 0;
  race.RoomID = RaceChallengeManager->RoomID();
  // The challenged player is the first to bet, so the turn starts with the opponent.
  race.CurrentBettor = opponentID;
  race.ChallengeUser = RaceChallengeManager->challengeCurrentUser;
  UserDataManager& store = UserDataManager::SharedInstance();
  race.ChallengeUserCarCount = store.UserCarCountAvailbleForPinkSlip();
  const auto& room = RaceChallengeManager->raceRoomInfo();
  // Without room information the room type falls back to 0.
  race.RoomType = room ? room->RoomType : 0;
  const auto player = Player();
  // True only when the player exists, the opponent has an ID and the player's friends contain that
  // ID.
  race.Friend = player && opponentID &&
                BusinessExtension::UserBusinessExtension::GetFriendModelByFriendUserID(
                    *player, *opponentID) != nullptr;
  RaceChallengeManager->SetChallengeCurrentRace(Race);
  RaceChallengeManager->challengeCurrentOpponent = race.BeingChallengedUser;
  // A computer opponent gets no message. Execute plays its answer instead, by queueing the accept
  // state once more than 1 second has passed since Enter.
  if (race.BeingChallengedUser && race.BeingChallengedUser->Ai) {
    aiOpponent = true;
    aiResponseDelay = 1;
  } else {
    // No success callback is passed, so a delivered challenge does not move the machine by itself;
    // the opponent's answer has to bring the next state. A failed send is handled like a refusal,
    // with the race that is current when the failure arrives.
    SendRPC(SSRaceMessageCode::Challenge, Race, nullptr, [](const Error&) {
      QueueNetwork<JUVRaceChallengeReceivedChallengeRejectedState>(
          Manager().challengeCurrentRace());
    });
  }
  ShowBoostChallengeState(false);
}

void JUVRaceChallengeIssueChallengeState::Execute() {
  // Once the delay is over this returns before the base check, so the time-out cannot fire for a
  // computer opponent from then on. The race passed is already the current one, so adopting it in
  // the accept state keeps the same object.
  if (aiOpponent && ElapsedTime() > aiResponseDelay) {
    Queue<JUVRaceChallengeReceivedChallengeAcceptState>(RaceChallengeManager->challengeCurrentRace());
    return;
  }
  JUVRaceChallengeAbstractState::Execute();
}

void JUVRaceChallengeIssueChallengeState::TimeOut() {
  Queue<JUVRaceChallengeIssueChallengeTimeOutState>(Race);
  RaceChallengeDebugRecords::SendIssueChallengeTiming(kTimeOutDebugTag, ElapsedTime());
}

void JUVRaceChallengeIssueChallengeState::Exit() {
  // The timing record measures how long a real opponent took, so the scripted answer of a computer
  // opponent is left out.
  if (!aiOpponent) RaceChallengeDebugRecords::SendIssueChallengeTiming(kExitDebugTag, ElapsedTime());
  Center().PostNotification(
      RaceChallengeNotifications::RaceChallengeIssueChallengeStateExitNotification);
}

// Runs on a challenge that the current state refused. Enter's setup has not been done for it, so
// the notification carries the race for observers to identify.
void JUVRaceChallengeIssueChallengeState::StateChangeRejected() {
  Center().PostNotificationWithExtraInfo(
      RaceChallengeNotifications::RaceChallengeIssueChallengeStateChangeRejectedNotification,
      Race);
}

// ---- RecievedNewChallenge ---------------------------------------------------------------------

void JUVRaceChallengeRecievedNewChallengeState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  // A local copy for the callbacks below. They may run after this state has been replaced, and
  // capturing the race by value keeps it alive without keeping the state.
  const std::shared_ptr<SSRace> race = Race;
  RaceLobbyManager* lobby = LobbyManager();
  if (!race || !lobby) {
    JUVLog::Error("RaceChallenge: a received challenge without a race or a lobby");
    QueueNetwork<JUVRaceChallengeErrorState>(race);
    return;
  }
  if (JUVSoundManager* sound = JUVSoundManager::SharedInstance()) sound->PlayChallengeSound();
  StartRaceFlow(*lobby, UserIDOf(race->ChallengeUser));
  SetChallengePresence(SSUserPresence::InChallenge);
  // The challenger's race object itself becomes the current race, so the car count, the car and
  // the stakes written below show up in the manager's race as well.
  RaceChallengeManager->SetChallengeCurrentRace(race);
  UserDataManager& store = UserDataManager::SharedInstance();
  race->BeingChallengedUserCarCount = store.UserCarCountAvailbleForPinkSlip();
  const auto player = Player();
  const auto car =
      player ? BusinessExtension::UserBusinessExtension::CurrentUserCar(player.get()) : nullptr;
  // With no player or no current car this stays null, and the challenge goes on without one.
  race->BeingChallengedSSUserCar = car ? SSUserCar::SsUserCarForUserCar(*car) : nullptr;
  RaceChallengeManager->challengeCurrentOpponent = race->ChallengeUser;
  Center().PostNotification(RaceLobbyManager::RaceChallengeStartedNotification);
  // The player's move starts only when this message succeeds; a failure queues the error state,
  // marked as a network request.
  SendRPC(
      SSRaceMessageCode::Accept, race,
      [race](const Json&) { State::Queue<JUVRaceChallengeAcceptRaceState>(race); },
      [race](const Error&) { QueueNetwork<JUVRaceChallengeErrorState>(race); });
  SetPresence(SSUserPresence::InChallenge);
  UnityCommManager::SharedInstance().PrioritizeSSUserCarDownload(race->ChallengeSSUserCar);
  // The challenged player matches the opening call as soon as the challenge is received. If
  // PeerAmount leaves the values as they are, a call of 500 on a pot of 500 takes 500 coins and
  // makes the pot 1000.
  const int32_t stake = PeerAmount(race->CallAmount, "opening call");
  race->BettingPoolAmount = SaturatingSum(PeerAmount(race->BettingPoolAmount, "pot"), stake);
  PayFromCoins(stake);
  // The call is now paid. IssueRaiseBet pays CallAmount plus the raise, so a value left here would
  // be charged a second time.
  race->CallAmount = 0;
}

void JUVRaceChallengeRecievedNewChallengeState::StateChangeRejected() {
  // Only a challenge that came over the network has a sender waiting for an answer; a locally
  // queued one is dropped without a message.
  if (!IsNetworkRequest || !Race) return;
  const std::shared_ptr<SSRace> race = Race;
  SendMessage(SSRaceMessageCode::Reject, race,
              [race](const Error&) { QueueNetwork<JUVRaceChallengeErrorState>(race); });
}

// ---- The player's move ------------------------------------------------------------------------

void JUVRaceChallengeAcceptRaceState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  EnterPlayersMove(*RaceChallengeManager, Race);
}

void JUVRaceChallengeAcceptRaceState::Exit() {
  ShowBoostChallengeState(false);
}

void JUVRaceChallengeBetIsToMeState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  EnterPlayersMove(*RaceChallengeManager, Race);
}

void JUVRaceChallengeBetIsToMeState::Exit() {
  ShowBoostChallengeState(false);
}

// ---- The opponent's answer --------------------------------------------------------------------

void JUVRaceChallengeReceivedChallengeAcceptState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  SetPresence(SSUserPresence::InChallenge);
  // Must come before the next state is built, because that state takes the manager's current race,
  // which this call replaces.
  AdoptOpponentsRace(*RaceChallengeManager, Race);
  Center().PostNotification(
      RaceChallengeNotifications::RaceChallengeResponseChallengeAcceptedNotification);
  auto next = std::make_shared<JUVRaceChallengeBetIsToOpponentState>();
  next->Race = RaceChallengeManager->challengeCurrentRace();
  // A duration of -1.0 means that none was given, and the next state keeps its own. Any other
  // value is handed on: 20.0 here makes the opponent's turn time out after 20 s, if that state has
  // its time-out on.
  if (TimeOutDuration != -1.0) next->TimeOutDuration = TimeOutDuration;
  QueueState(next);
  ShowBoostChallengeState(false);
}

void JUVRaceChallengeReceivedChallengeRejectedState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  Center().PostNotification(
      RaceChallengeNotifications::RaceChallengeResponseChallengeRejectedNotification);
  // The current race is asked first and the state's own race is the fallback. Without a server ID
  // from either there is nothing to claim, and the race is reset at once.
  std::optional<std::string> raceID = ServerRaceID(RaceChallengeManager->challengeCurrentRace());
  if (!raceID) raceID = ServerRaceID(Race);
  if (raceID) {
    Claim(
        *raceID, false,
        [](std::shared_ptr<SSRace> claimed, std::shared_ptr<UserCar> car) {
          // The claim is applied before the reset. The failure callback resets too, so a failed
          // claim does not leave the refused race in place.
          Manager().HandleClaim(claimed, car);
          Manager().resetCurrentRace(nullptr, false);
        },
        [](std::optional<Error>) { Manager().resetCurrentRace(nullptr, false); });
  } else {
    RaceChallengeManager->resetCurrentRace(nullptr, false);
  }
  // Queued without waiting for the claim, whose callbacks reach the manager through Manager() and
  // so do not depend on this state still being current.
  Queue<JUVRaceChallengeNotRacingState>(Race);
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarCurrentState(3);
}

// ---- Bets and calls ---------------------------------------------------------------------------

void JUVRaceChallengeIssueRaiseBetState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  const std::shared_ptr<SSRace> race = RaceChallengeManager->challengeCurrentRace();
  if (!race) {
    JUVLog::Error("RaceChallenge: a bet without a current race");
    Queue<JUVRaceChallengeErrorState>(Race);
    return;
  }
  // The turn passes to the opponent before the message is sent.
  race->CurrentBettor = UserIDOf(RaceChallengeManager->challengeCurrentOpponent);
  // -1 stands for a pink slip rather than an amount: the slip count goes up by one and the cash
  // raise is zero. An open call is still paid below, so with a CallAmount of 200 the player pays
  // 200 and adds a slip.
  if (BetAmount == -1) {
    race->PinkSlipCount = PeerPinkSlipCount(SaturatingSum(race->PinkSlipCount, 1));
    race->RaiseAmount = 0;
  } else {
    race->RaiseAmount = PeerAmount(BetAmount, "raise");
  }
  // The follow-up states get the race this state was queued with, while the message and the stakes
  // use the manager's current race.
  const std::shared_ptr<SSRace> own = Race;
  SendRPC(
      SSRaceMessageCode::Bet, race,
      [own](const Json&) { State::Queue<JUVRaceChallengeBetIsToOpponentState>(own); },
      [own](const Error&) { State::Queue<JUVRaceChallengeErrorState>(own); });
  // A raise first covers the open call. With a call of 200, a raise of 300 and a pot of 1000, the
  // player pays 500, the pot becomes 1500 and the call returns to 0, so the next payment does not
  // include it again.
  const int32_t paid = SaturatingSum(race->CallAmount, race->RaiseAmount);
  PayFromCoins(paid);
  race->BettingPoolAmount = SaturatingSum(race->BettingPoolAmount, paid);
  race->CallAmount = 0;
}

// A pass-through state: it copies the opponent's stakes into the current race, gives the player
// the turn and at once queues BetIsToMe.
void JUVRaceChallengeReceivedBetState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  const std::shared_ptr<SSRace> current = RaceChallengeManager->challengeCurrentRace();
  if (current) {
    current->CurrentBettor = PlayerID();
    if (Race) MirrorStakes(*current, *Race);
  } else {
    JUVLog::Warning("RaceChallenge: a bet received without a current race");
  }
  // Queued even without a current race. The proposal then has a null race, which both race checks
  // let through to the class test.
  Queue<JUVRaceChallengeBetIsToMeState>(current);
}

void JUVRaceChallengeIssueCallBetState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  const std::shared_ptr<SSRace> race = RaceChallengeManager->challengeCurrentRace();
  if (!race) {
    JUVLog::Error("RaceChallenge: a call without a current race");
    Queue<JUVRaceChallengeErrorState>(Race);
    return;
  }
  // A count of 1 is a slip that only one side has put up, so calling matches it and makes 2, with
  // no cash raise. Counts of 0 or 2 are left alone, which makes this a plain cash call.
  if (race->PinkSlipCount == 1) {
    race->PinkSlipCount = 2;
    race->RaiseAmount = 0;
  }
  const std::shared_ptr<SSRace> own = Race;
  SendRPC(
      SSRaceMessageCode::Call, race,
      [own](const Json&) { State::Queue<JUVRaceChallengeIssueCallBetResponseReceivedState>(own); },
      [own](const Error&) {
        // A failed call does not end the race: the view is told first, then the same state is
        // queued as after a success.
        if (RaceChallengeBettingView* view = BettingSubview()) view->IssueCallTimeOut();
        State::Queue<JUVRaceChallengeIssueCallBetResponseReceivedState>(own);
      });
  // The call moves from the player's coins into the pot: with a call of 300 and a pot of 900, the
  // pot becomes 1200.
  race->BettingPoolAmount = SaturatingSum(race->BettingPoolAmount, race->CallAmount);
  PayFromCoins(race->CallAmount);
}

void JUVRaceChallengeReceivedCallState::Enter() {
  JUVRaceChallengeAbstractState::Enter();
  const std::shared_ptr<SSRace> current = RaceChallengeManager->challengeCurrentRace();
  if (current && Race) {
    // Only the stakes are taken over. Unlike ReceivedBet, this leaves CurrentBettor as it was,
    // since a call does not hand the player another turn to bet.
    MirrorStakes(*current, *Race);
  } else if (!current) {
    JUVLog::Warning("RaceChallenge: a call received without a current race");
  }
  Queue<JUVRaceChallengeCallToMe>(current);
}

// Does the work of ReceivedChallengeAccept's Enter while this state stays the current one: no
// follow-up state is queued, and the caller is left to move the machine on. The last notification
// reports the opponent's display as ready, which that Enter does not do.
void JUVRaceChallengeIssueChallengeState::AcceptedByBet() {
  SetPresence(SSUserPresence::InChallenge);
  // The manager's race goes back to this challenge's record, with the challenger car's strings.
  AdoptOpponentsRace(*RaceChallengeManager, Race);
  Center().PostNotification(
      RaceChallengeNotifications::RaceChallengeResponseChallengeAcceptedNotification);
  ShowBoostChallengeState(false);
  Center().PostNotification(RaceChallengeManager::OpponentDisplayReadyNotification);
}
