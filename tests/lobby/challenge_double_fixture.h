// The challenge manager signed in against the game-server double: the real player store, the race
// socket open and its incoming handlers registered, and the manager installed in every slot the
// lower folders declared for it, set up in its idle state with the player's room record free
// (presence 1). Challenge messages are action-48 frames the double pushes; race operations are
// answered by the double. A lobby stand-in and a recording current state let a test see what the
// manager reads of the lobby and what it queues.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/socket/vc_socket_request_support.h"
#include "api/socket/vc_socket_response_handlers.h"
#include "lobby/challenge/juv_race_challenge_states.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/room/race_lobby_manager.h"
#include "model/ss_constants.h"
#include "model/ss_race.h"
#include "net/juv_network_socket_latency_monitor.h"
#include "player/session_data_manager.h"
#include "tests/player/player_double_fixture.h"

namespace lobbytest {

using Json = nlohmann::ordered_json;
using State = JUVRaceChallengeAbstractState;

// The open lobby as the manager reads it.
class FakeLobby : public RaceChallengeLobby {
 public:
  RaceLobbyManager manager;
  bool hasManager = true;
  int32_t subview = kSubviewNone;
  std::string subviewName;
  int roomLabelResets = 0;
  void ResetRoomLabel() override { ++roomLabelResets; }
  RaceLobbyManager* LobbyManager() override { return hasManager ? &manager : nullptr; }
  std::shared_ptr<RaceManager> CurrentRaceManager() override {
    return hasManager ? manager.raceManager : nullptr;
  }
  int32_t GetRaceLobbySubviewState() override { return subview; }
  std::string RaceLobbySubviewName() override { return subviewName; }
};

// A current state that refuses every proposal and keeps it, so a test sees what was queued.
class ProposalRecorder : public JUVRaceChallengeAbstractState {
 public:
  std::vector<std::shared_ptr<State>> proposals;
  std::string_view ClassName() const override { return "ProposalRecorder"; }
  bool ValidateStateChange(const JUVRaceChallengeStateChangeOperation& operation) override {
    proposals.push_back(operation.State);
    return false;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& state : proposals) names.emplace_back(state->ClassName());
    return names;
  }
};

class ChallengeDoubleTest : public playertest::PlayerDoubleTest {
 protected:
  static constexpr const char* kOpponent = "u-opponent";

  void SetUp() override {
    ForgetEarlierTests();
    PlayerDoubleTest::SetUp();
    if (HasFatalFailure()) return;
    VCSocketResponseHandlers::RegisterAllSocketResponseHandlers();
    VCSocketResponseHandlersProto::RegisterAllSocketResponseHandlers();
    race = OpenReady(VCSocketRequestSupport::RaceSocket(), "race");
    me = std::make_shared<SSUser>();
    me->UserID = userId;
    me->NickName = "Mara";
    me->SetPresence(SSUserPresence::Online);
    manager().SetChallengeCurrentUser(me);
    manager().setup();
  }

  // The manager, the session and the network's condition live for the whole test program: what
  // an earlier test left in them (the room key, room, lobby, race, opponent, queued state changes
  // and reconnection, the room's users, a bad-latency mark) belongs to a double and a race
  // connection that are gone. A kept room key, for one, has the next join leave that room on a
  // race connection that never logged in to it, and wait for an answer that never comes.
  static void ForgetEarlierTests() {
    RaceChallengeManager& m = manager();
    m.BettingView = nullptr;
    m.operationQueue.CancelAllOperations();
    // Dropped without its exit actions: they would act on the earlier test's peers.
    m.inBackground = true;
    m.SetRaceChallengeState(nullptr);
    m.SetRaceLobbyView(nullptr);
    m.SetRaceRoomInfo(nullptr);
    m.raceRoomKey.reset();
    m.InTurfWarRoom = false;
    m.raceServerClockOffset = 0;
    m.SetChallengeCurrentRace(nullptr);
    m.challengeCurrentOpponent = nullptr;
    m.OpponentDisplayIsReady = false;
    m.OpponentAllIn = false;
    m.reconnectAddress.clear();
    m.reconnectPending = false;
    m.reconnectDelay = 0;
    m.reconnectRequestedAt = 0;
    m.dropStaleMessages = false;
    m.slowConnectionHintShown = false;
    m.inBackground = false;
    m.backgroundedAt = 0;
    m.SetLiveRacingCommunicationsHelper(nullptr);
    m.SetRaceResolverLiveRace(nullptr);
    // The session's room: its users and the computer racers seated with them.
    SessionDataManager& session = SessionDataManager::SharedInstance();
    session.PurgeRaceChatUsers();
    session.AiRaceRoomHelper.reset();
    // A bad connection an earlier test reported hides the lobby's racers.
    NetworkConditionManager::SharedInstance().SetBadNetworkLatencyDetected(false);
  }

  static RaceChallengeManager& manager() { return RaceChallengeManager::SharedInstance(); }

  // A race record in its dictionary form: the player challenges the opponent unless the record
  // says otherwise.
  Json RaceRecord(const std::string& clientRaceID, Json extra = Json::object()) const {
    Json record = {{SSRace::kMessageVersionKey, SSConstants::RaceRecordMessageVersion},
                   {SSRace::kClientRaceIDKey, clientRaceID},
                   {SSRace::kChallengeUserIDKey, userId},
                   {SSRace::kChallengeUserNickNameKey, "Mara"},
                   {SSRace::kBeingChallengedUserIDKey, kOpponent},
                   {SSRace::kBeingChallengedUserNickNameKey, "Ludo"}};
    record.update(extra);
    return record;
  }
  std::shared_ptr<SSRace> Race(const std::string& clientRaceID, Json extra = Json::object()) const {
    std::optional<Error> error;
    auto race = SSRace::DictionaryToObject(RaceRecord(clientRaceID, std::move(extra)), error);
    EXPECT_TRUE(race) << (error ? error->ToString() : "");
    return race;
  }

  // Pushes a challenge message (action 48) over the race socket and runs frames until the
  // handler has run (a sentinel message pushed after it has reached the recorder, or `until`).
  bool PushChallenge(int code, const Json& record, Json extra = Json::object()) {
    Json message = {{"race", record}, {"messageCode", code}};
    message.update(extra);
    Json frame{{"a", 48}, {"data", Json::array({message})}, {"id", 0}};
    return server->PushFrame(userId, "race", frame.dump(), false) == 1;
  }

  // Installs the state without its entry and exit actions (the manager's background install),
  // for tests of what a state admits rather than of what it does.
  static void InstallWithoutEntry(std::shared_ptr<State> state) {
    manager().inBackground = true;
    manager().SetRaceChallengeState(std::move(state));
    manager().inBackground = false;
  }

  // Installs a recorder as the current state and returns it.
  std::shared_ptr<ProposalRecorder> RecordProposals() {
    auto recorder = std::make_shared<ProposalRecorder>();
    manager().SetRaceChallengeState(recorder);
    return recorder;
  }

  std::shared_ptr<JUVNetworkSocket> race;
  std::shared_ptr<SSUser> me;
  SlotInstallation<VCSocketChallengeService> challengeInstalled =
      ServiceSlot<VCSocketChallengeService>::InstallScoped(manager());
  SlotInstallation<LiveRaceChallengeService> liveInstalled =
      ServiceSlot<LiveRaceChallengeService>::InstallScoped(manager());
  SlotInstallation<SessionRaceChallengeService> sessionInstalled =
      ServiceSlot<SessionRaceChallengeService>::InstallScoped(manager());
};

}  // namespace lobbytest
