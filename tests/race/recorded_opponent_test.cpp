// The live race against a recorded opponent in the game-server double, over the real race socket
// on loopback: the client runs on the virtual clock, and after every frame in which it sent a
// race message the test waits until the double has played what falls due and the client has it,
// so every run is the same. Covers the staging handshake, the signature of every frame, the
// update cadence on the wire, the finish sub-states with either car first, the opponent's foul
// before and after the green light, the bail-out of a lone racer, and a forged sender.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "devserver/dev_server.h"
#include "devserver/recorded_opponent.h"
#include "engine/engine.h"
#include "records/record_codec.h"
#include "staticdata/static_data_manager.h"
#include "tests/devserver/raw_client.h"
#include "tests/support/live_race_client.h"
#include "tests/support/race_player_script.h"
#include "tests/support/socket_teardown.h"
#include "tests/support/temp_dir.h"

namespace {

using devserver::RecordedRaceMessage;
using live_client::RaceData;
using SocketMessages::RaceMessageType;

constexpr const char* kOpponent = "u-recorded";
constexpr const char* kRoom = "room-rec";
constexpr const char* kRaceID = "race-rec-1";
constexpr int kOpponentCar = 2;  // the player challenges: car 1, the opponent car 2

RaceData Msg(RaceMessageType type, double rt = 0, double et = 0, double expected = 0,
             double potential = 0) {
  RaceData m;
  m.set_messageType(type);
  if (type != RaceMessageType::Staged) m.set_carID(kOpponentCar);
  m.set_reactionTime(rt);
  m.set_elapsedTime(et);
  m.set_expectedTotalTime(expected);
  m.set_potentialTotalTime(potential);
  return m;
}
RecordedRaceMessage After(RaceMessageType type, int count, RaceData message) {
  return {type, count, std::move(message), "0123456789abcdef0123456789abcdef"};
}

// The opponent as one run of it was recorded: it leaves at 0.31 s, reports itself every 0.7 s
// (paced by the client's updates) and reports its 15.4 s run once the player's finish-line
// message has reached it.
std::vector<RecordedRaceMessage> SlowOpponent() {
  std::vector<RecordedRaceMessage> script;
  script.push_back(After(RaceMessageType::Update, 1, Msg(RaceMessageType::CrossedStartingLine, 0.31)));
  for (int i = 1; i <= 20; ++i) {
    script.push_back(After(RaceMessageType::Update, i + 1,
                           Msg(RaceMessageType::Update, 0, 0, 15.7 + 0.01 * (i % 3), 15.5)));
  }
  script.push_back(
      After(RaceMessageType::CrossedFinishLine, 1, Msg(RaceMessageType::CrossedFinishLine, 0.31, 15.4)));
  return script;
}

// One that is home in 9 s, long before the player.
std::vector<RecordedRaceMessage> FastOpponent() {
  std::vector<RecordedRaceMessage> script;
  script.push_back(After(RaceMessageType::Update, 1, Msg(RaceMessageType::CrossedStartingLine, 0.2)));
  for (int i = 1; i <= 10; ++i) {
    script.push_back(After(RaceMessageType::Update, i + 1, Msg(RaceMessageType::Update, 0, 0, 9.2, 9.1)));
  }
  script.push_back(After(RaceMessageType::Update, 13, Msg(RaceMessageType::CrossedFinishLine, 0.2, 9.0)));
  return script;
}

class RecordedOpponentTest : public ::testing::Test {
 protected:
  RecordedOpponentTest() {
    UnityTimer::SharedInstance();
    auto& settings = StaticDataManager::SharedInstance().GameSettings();
    settings.ConnectionTimeoutSocket = 5;
    settings.ConnectionRetriesSocket = 2;
    settings.MinRaceFinishTime = 4;
    devserver::DevServerOptions options;
    options.port = 0;
    options.database = dir.path() / "state.sqlite";
    options.logToStderr = false;
    server = std::make_unique<devserver::DevServer>(options);
    startError = server->Start();
    if (!startError) {
      server->WithState([&](devserver::StateStore& state) {
        userId = state.CreatePlayer("device-rec", 1000, 100).userId;
        state.SetSessionKey(userId, sessionKey);
        thirdId = state.CreatePlayer("device-third", 1000, 100).userId;
        state.SetSessionKey(thirdId, thirdKey);
      });
    }
  }
  ~RecordedOpponentTest() override { testsupport::CloseSocketsAndForgetHandlers(engine); }

  void SetUp() override { ASSERT_FALSE(startError) << *startError; }

  // Joins the room against an opponent with the script (none: nobody else in the room).
  void Join(std::optional<std::vector<RecordedRaceMessage>> script) {
    if (script) {
      opponent = std::make_shared<devserver::RecordedOpponent>(kOpponent, kRoom, *script);
      server->AddRecordedOpponent(opponent);
    }
    live_client::Options o;
    o.serverUrl = "ws://127.0.0.1:" + std::to_string(server->port()) + "/";
    o.userId = userId;
    o.sessionKey = sessionKey;
    o.opponentId = kOpponent;
    o.raceId = kRaceID;
    o.room = kRoom;
    client = std::make_unique<live_client::Client>(o);
    client->Connect();
    ASSERT_TRUE(Pump([&] { return client->SocketReady(); }));
    client->JoinRoom();
    ASSERT_TRUE(Pump([&] { return client->joinReply || client->joinError; }));
    ASSERT_TRUE(client->joinReply) << client->joinError.value_or("");
  }

  // Zero-length frames (virtual time stands still) until the condition holds.
  bool Pump(const std::function<bool()>& condition, double wallSeconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<int64_t>(wallSeconds * 1000));
    while (true) {
      engine.RunFrame(0.0);
      if (condition()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  size_t FromOpponent() const {
    size_t n = 0;
    for (const auto& m : client->received) n += m.sender == kOpponent;
    return n;
  }
  size_t Pings() const {
    size_t n = 0;
    for (const auto& m : client->sender.sent) n += m.dictionary;
    return n;
  }
  size_t Echoes() const {
    size_t n = 0;
    for (const auto& m : client->received) n += m.dictionary && m.sender == userId;
    return n;
  }
  // Everything the client sent has reached the double, and what it played back (a staged
  // message for each ping in a room with an opponent) has reached the client.
  bool InStep() const {
    const size_t staged = opponent ? Pings() : 0;
    const size_t heard = opponent ? static_cast<size_t>(opponent->ReceivedCount()) : 0;
    const size_t played = opponent ? static_cast<size_t>(opponent->PlayedCount()) : 0;
    return (!opponent || heard == client->sender.sent.size()) && Echoes() == Pings() &&
           FromOpponent() == played + staged;
  }

  // One virtual frame, then the exchange it caused.
  void Frame() {
    engine.RunFrame();
    if (onStep) onStep();
    ASSERT_TRUE(Pump([&] { return InStep(); })) << "the double did not answer in step";
    if (player) player->OnFrame();
    if (onFrame) onFrame();
  }
  bool RunUntil(const std::function<bool()>& condition, int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames && !HasFatalFailure(); ++i) {
      if (condition()) return true;
      Frame();
    }
    return condition();
  }
  // Kick-off, the staging handshake and the lights; the scripted player drives from the green.
  bool RaceToGreen() {
    client->KickOff();
    player = std::make_unique<race_test::ScriptedPlayer>(*client->race, nullptr,
                                                         race_test::PlayerScript{});
    return RunUntil([&] { return client->race->CurrentState() == RaceState::Racing; }, 60 * 10);
  }
  ZorvexPlayableRace& race() { return *client->race; }
  template <class State>
  bool StateIs() {
    return dynamic_cast<State*>(race().ZorvexState().get()) != nullptr;
  }

  testsupport::TempDir dir;
  Engine engine;
  std::unique_ptr<devserver::DevServer> server;
  std::optional<std::string> startError;
  std::string userId, thirdId;
  std::string sessionKey = "0123456789abcdef0123456789abcdef";
  std::string thirdKey = "fedcba9876543210fedcba9876543210";
  std::shared_ptr<devserver::RecordedOpponent> opponent;
  std::unique_ptr<live_client::Client> client;
  std::unique_ptr<race_test::ScriptedPlayer> player;
  std::function<void()> onStep;   // after the frame, before the double's answers
  std::function<void()> onFrame;  // after the answers
};

TEST_F(RecordedOpponentTest, StagingPingThenTheStagedMessageThenTheStart) {
  Join(SlowOpponent());
  client->KickOff();
  ASSERT_TRUE(RunUntil([&] { return client->stagingBailedOut.has_value(); }, 120));
  EXPECT_EQ(client->stagingBailedOut, false);
  // The ping went out 1000 ms after the kick-off, to the player's own id, in dictionary form.
  ASSERT_GE(client->sender.sent.size(), 1u);
  EXPECT_TRUE(client->sender.sent[0].dictionary);
  EXPECT_EQ(client->sender.sent[0].sender, userId);  // the target
  const auto pings = [&] {
    std::vector<devserver::RecordedFrame> out;
    for (const auto& f : server->Frames()) {
      if (f.action == 36 && !f.binary) out.push_back(f);
    }
    return out;
  }();
  ASSERT_EQ(pings.size(), 1u);
  // What came back: the ping's own echo (dropped by the link) and the opponent's staged message.
  ASSERT_EQ(client->received.size(), 2u);
  EXPECT_TRUE(client->received[0].dictionary);
  EXPECT_EQ(client->received[0].sender, userId);
  EXPECT_EQ(client->received[1].sender, kOpponent);
  EXPECT_EQ(client->received[1].message.get_messageType(), RaceMessageType::Staged);
  // The staged message started the lights: the race is on after the countdown.
  EXPECT_FALSE(race().greenLightTime);
  ASSERT_TRUE(RunUntil([&] { return race().CurrentState() == RaceState::Racing; }, 60 * 5));
  EXPECT_FALSE(client->staging->BailoutTimer());
}

TEST_F(RecordedOpponentTest, PlayerFirstEveryFrameSignedAndUpdatesPacedAndTheOpponentNeverBack) {
  Join(SlowOpponent());
  double lastOpponent = 0.0;
  onFrame = [&] {
    const double d = race().OpponentCarModel()->State.Distance;
    EXPECT_GE(d, lastOpponent);
    lastOpponent = d;
  };
  // The moment the player's car is home, before the opponent's answer to its finish message.
  bool cutWithOpponentStillOut = false;
  onStep = [&] {
    if (race().PlayerCarModel()->LineState == RaceCarLineState::Finished && !cutWithOpponentStillOut) {
      cutWithOpponentStillOut = StateIs<FinishAndResolveZorvexState>() &&
                                race().OpponentCarModel()->LineState != RaceCarLineState::Finished;
      EXPECT_TRUE(cutWithOpponentStillOut);
      EXPECT_EQ(client->cinematic.finishDirections, 1);
    }
  };
  ASSERT_TRUE(RaceToGreen());
  ASSERT_TRUE(RunUntil([&] { return client->completed; }));
  EXPECT_TRUE(cutWithOpponentStillOut);
  EXPECT_EQ(race().OpponentCarModel()->LineState, RaceCarLineState::Finished);
  EXPECT_GT(lastOpponent, 1000.0);
  ASSERT_TRUE(client->opponent->finish);
  EXPECT_EQ(client->opponent->finish->second, 15.4);

  // Every binary frame the double heard carries the signature the test recomputes from the car
  // and the frame's own values.
  const PlayerRaceCarModel& car = *race().PlayerCarModel();
  int binary = 0;
  double lastElapsed = -1.0;
  int updates = 0;
  for (const auto& heard : opponent->Heard()) {
    if (heard.message.get_messageType() == RaceMessageType::StagingPing) continue;
    binary += 1;
    EXPECT_EQ(heard.signature,
              RaceCheatPreventionHelper::MD5HashCar(car, kRaceID, userId, heard.message, true));
    if (heard.message.get_messageType() == RaceMessageType::Update) {
      updates += 1;
      const double elapsed = heard.message.get_elapsedTime();
      if (lastElapsed > 0.0) {
        EXPECT_GT(elapsed, lastElapsed);
        EXPECT_LE(elapsed - lastElapsed, 21 * AbstractRace::kStep + 1e-9);
      }
      lastElapsed = elapsed;
    }
  }
  EXPECT_EQ(binary + 1, static_cast<int>(client->sender.sent.size()));
  EXPECT_GE(updates, 15);
  // A signature of other values differs.
  RaceData changed = opponent->Heard().back().message;
  changed.set_elapsedTime(changed.get_elapsedTime() + 0.001);
  EXPECT_NE(RaceCheatPreventionHelper::MD5HashCar(car, kRaceID, userId, changed, true),
            opponent->Heard().back().signature);
}

TEST_F(RecordedOpponentTest, OpponentFirstThePlayersCinematicWaitsForThePlayersFinish) {
  Join(FastOpponent());
  ASSERT_TRUE(RaceToGreen());
  ASSERT_TRUE(RunUntil([&] {
    return race().OpponentCarModel()->LineState == RaceCarLineState::Finished;
  }));
  EXPECT_TRUE(StateIs<OpponentIsFinishedZorvexState>());
  EXPECT_NE(race().PlayerCarModel()->LineState, RaceCarLineState::Finished);
  ASSERT_TRUE(RunUntil([&] { return client->completed; }));
  EXPECT_TRUE(StateIs<FinishAndResolveZorvexState>());
  EXPECT_EQ(race().PlayerCarModel()->LineState, RaceCarLineState::Finished);
  EXPECT_EQ(race().OpponentCarModel()->ReactionTime, 0.2);
}

TEST_F(RecordedOpponentTest, TheOpponentsFoulBeforeTheGreenEndsTheRaceAtTheGreen) {
  Join(std::vector<RecordedRaceMessage>{After(RaceMessageType::StagingPing, 1,
                                              Msg(RaceMessageType::Fouled))});
  client->KickOff();
  ASSERT_TRUE(RunUntil([&] { return client->opponent->fouled; }, 120));
  EXPECT_EQ(race().OpponentCarModel()->LineState, RaceCarLineState::Fouled);
  EXPECT_FALSE(race().raceOver);
  ASSERT_TRUE(RunUntil([&] { return client->completed; }, 60 * 10));
  ASSERT_TRUE(race().greenLightTime);
  EXPECT_EQ(race().CurrentState(), RaceState::Racing);
  EXPECT_EQ(race().PlayerCarModel()->ElapsedTime, 0.0);
}

TEST_F(RecordedOpponentTest, TheOpponentsFoulAfterTheGreenEndsTheRaceAtOnce) {
  Join(std::vector<RecordedRaceMessage>{
      After(RaceMessageType::Update, 1, Msg(RaceMessageType::CrossedStartingLine, 0.3)),
      After(RaceMessageType::Update, 3, Msg(RaceMessageType::Fouled))});
  ASSERT_TRUE(RaceToGreen());
  ASSERT_TRUE(RunUntil([&] { return client->completed; }, 60 * 10));
  EXPECT_TRUE(client->opponent->fouled);
  EXPECT_EQ(race().OpponentCarModel()->LineState, RaceCarLineState::Fouled);
  EXPECT_NEAR(race().timeSinceGreenLight, 3 * 0.7, 0.75);
  EXPECT_EQ(race().PlayerCarModel()->ElapsedTime, 0.0);
}

TEST_F(RecordedOpponentTest, ALoneRacerBailsOutOfStagingAfterMinRaceFinishTimePlusOneSecond) {
  Join(std::nullopt);
  client->KickOff();
  const double start = engine.UtcNow();
  ASSERT_TRUE(RunUntil([&] { return client->stagingBailedOut.has_value(); }, 60 * 10));
  EXPECT_EQ(client->stagingBailedOut, true);
  // The staging helper starts 1000 ms after the kick-off and waits 4 + 1 s.
  EXPECT_NEAR(engine.UtcNow() - start, 6.0, 2.0 / 60.0 + 1e-9);
  EXPECT_EQ(race().CurrentState(), RaceState::Staging);  // never counted down
}

TEST_F(RecordedOpponentTest, AForgedSenderFromAThirdConnectionNeverReachesTheRace) {
  Join(SlowOpponent());
  ASSERT_TRUE(RaceToGreen());
  // A third player in the room writes the opponent's id as the sender of a foul.
  rawclient::WsClient ws;
  ASSERT_TRUE(ws.Connect(server->port(), "race?userID=" + thirdId));
  const auto shared = rawclient::Shared::FromSettings();
  const std::string stamp = "1798761601000";
  rawclient::Json login{{"userID", thirdId},
                        {"username", "Forger"},
                        {"imgVersion", 1},
                        {"streetCredits", 0},
                        {"token", rawclient::LoginToken(shared, stamp, thirdId, thirdKey)},
                        {"timeStamp", stamp},
                        {"roomID", kRoom}};
  ws.SendText(rawclient::TextFrame(51, 90, rawclient::Json::array({login}), thirdKey, true, thirdId));
  ASSERT_TRUE(ws.Read());
  RaceData foul = Msg(RaceMessageType::Fouled);
  std::string payload;
  records::WriteRecord(foul, payload);
  SocketMessages::SocketMessageHeader header;
  header.set_a(36);
  header.set_tid(userId);
  header.set_u(kOpponent);
  header.set_sk(thirdKey);
  header.set_data(records::Bytes(payload.begin(), payload.end()));
  std::string bytes;
  records::WriteRecord(header, bytes);
  ws.SendBinary(bytes);
  ASSERT_TRUE(Pump([&] {
    for (const auto& m : client->received) {
      if (m.sender == thirdId) return true;
    }
    return false;
  }));
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(client->opponent->fouled);
  EXPECT_FALSE(race().raceOver);
  EXPECT_NE(race().OpponentCarModel()->LineState, RaceCarLineState::Fouled);
}

}  // namespace
