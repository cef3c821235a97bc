// A live-race client for tests and the two-process race: a signed-in player with a car whose race
// values are the sample street car's, the race socket logged in to one room of the game-server
// double, the race-data handlers delivering to the race's message link, and the challenge
// states' staging role played here (kick-off, the staging helper 1000 ms later, the start of the
// race once the opponent has staged). What the player sent and what came from the opponent is
// kept for the test to check. Header-only: the race tests and the racer program build it
// against the api library. Main thread only; one client per process.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/socket/vc_live_race_socket_sender.h"
#include "api/socket/vc_socket_constants.h"
#include "api/socket/vc_socket_requests.h"
#include "api/socket/vc_socket_services.h"
#include "foundation/notification_center.h"
#include "lobby/join/race_room_keys.h"
#include "foundation/unity_timer.h"
#include "model/live_race_car_data_source.h"
#include "model/player_services.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_car.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_manager.h"
#include "race/live_race_services.h"
#include "race/live_racing_communications_helper.h"
#include "race/race_notifications.h"
#include "race/race_services.h"
#include "race/race_cheat_prevention_helper.h"
#include "race/race_message.h"
#include "race/race_staging_helper.h"
#include "race/zorvex_playable_race.h"
#include "records/record_codec.h"
#include "tests/support/race_test_car.h"

namespace live_client {

using Json = nlohmann::ordered_json;
using RaceData = SocketMessages::SocketMessageRaceData;
using SocketMessages::RaceMessageType;

struct Options {
  std::string serverUrl;  // ws://127.0.0.1:<port>/
  std::string userId;
  std::string sessionKey;
  std::string username = "Racer";
  std::string opponentId;
  std::string raceId;
  std::string room;
  bool challenger = true;  // the player's car is car 1
  int userCarId = 31;
  // Whether the client's own race-data handlers (which keep what arrived) are installed; without
  // them the production handlers deliver the race data.
  bool ownRaceDataHandlers = true;
};

// A race message as it left or arrived, with the header's sender and signature.
struct Message {
  RaceData message;
  std::string sender;
  std::string signature;
  bool dictionary = false;
};

class Store : public PlayerStoreService {
 public:
  std::shared_ptr<User> user;
  std::shared_ptr<User> SignedInUser() override { return user; }
};

// The room kept for the race socket, and every challenge message (action 48) that arrived, in
// order, when the production handlers deliver them.
class Room : public VCSocketChallengeService {
 public:
  struct ChallengeMessage {
    std::shared_ptr<SSRace> race;
    int32_t code = -1;
  };
  std::optional<std::string> room;
  std::vector<ChallengeMessage> challengeMessages;
  std::optional<std::string> RoomID() override { return room; }
  void ClearRoomID() override { room.reset(); }
  void raceChallengeMessageReceived(const std::shared_ptr<SSRace>& race, int32_t code,
                                    const nlohmann::ordered_json&) override {
    challengeMessages.push_back({race, code});
  }
};

// The room's users as the race log-in's reply listed them, by id, as the session keeps them for
// the race records that name them.
class RoomUsers : public SessionService {
 public:
  std::map<std::string, std::shared_ptr<SSUser>> users;
  void Take(const Json& reply) {
    const Json* last = reply.is_array() && !reply.empty() ? &reply.back() : &reply;
    const auto list = last->is_object() ? last->find(RaceRoomKeys::Users) : last->end();
    if (!last->is_object() || list == last->end() || !list->is_array()) return;
    for (const Json& entry : *list) {
      if (!entry.is_object() || !entry.contains(SSUser::kUserIDKey) ||
          !entry[SSUser::kUserIDKey].is_string()) {
        continue;
      }
      auto user = std::make_shared<SSUser>();
      user->UserID = entry[SSUser::kUserIDKey].get<std::string>();
      if (const auto name = entry.find(SSUser::kNickNameKey); name != entry.end() && name->is_string())
        user->NickName = name->get<std::string>();
      users[*user->UserID] = user;
    }
  }
  std::shared_ptr<SSUser> RaceChatUserForUserID(const std::string& userId) override {
    const auto it = users.find(userId);
    return it == users.end() ? nullptr : it->second;
  }
};

class StreetCar : public LiveRaceCarDataSource {
 public:
  std::optional<LiveRaceCarData> RaceCarDataForUserCar(const UserCar&) override {
    return LiveRaceCarData{race_test::StreetCarData(), nullptr};
  }
};

// The real race socket sender, with a copy of every message and, for the finish-line message,
// the signed bytes themselves.
class Sender : public VCLiveRaceSocketSender {
 public:
  std::vector<Message> sent;
  std::vector<uint8_t> finishSignatureBytes;
  std::string userId;

  bool SendGameDataBinary(const RaceData& message, const std::string& target,
                          const std::string& raceID, const PlayerRaceCarModel& model,
                          const std::string& signature) override {
    sent.push_back({message, target, signature, false});
    if (message.get_messageType() == RaceMessageType::CrossedFinishLine) {
      RaceCheatPreventionHelper::Values values{};
      values[0] = RaceCheatPreventionHelper::GetCheatInt(message.get_expectedTotalTime());
      values[1] = RaceCheatPreventionHelper::GetCheatInt(message.get_reactionTime());
      values[2] = RaceCheatPreventionHelper::GetCheatInt(message.get_elapsedTime());
      values[3] = RaceCheatPreventionHelper::GetCheatInt(message.get_trapSpeed());
      values[4] = RaceCheatPreventionHelper::GetCheatInt(message.get_sixtyFeetTime());
      finishSignatureBytes =
          RaceCheatPreventionHelper::SignatureBytes(model, raceID, userId, values, true);
    }
    return VCLiveRaceSocketSender::SendGameDataBinary(message, target, raceID, model, signature);
  }
  bool SendGameData(const Json& data, const std::string& target, const std::string& raceID,
                    const PlayerRaceCarModel& model) override {
    RaceData none;
    none.set_messageType(RaceMessageType::StagingPing);
    sent.push_back({none, target, "", true});
    return VCLiveRaceSocketSender::SendGameData(data, target, raceID, model);
  }
};

// Sits between the link and the race: keeps what the opponent reported of itself.
class OpponentLog : public LiveRacingMessageReceiverProtocol {
 public:
  std::weak_ptr<LiveRacingMessageReceiverProtocol> race;
  std::optional<double> startReactionTime;
  std::optional<std::pair<double, double>> finish;  // reaction time, elapsed time
  int updates = 0;
  bool fouled = false;

  void ReceivedCrossedStartingLineMessageForCarID(int carID, double reactionTime) override {
    startReactionTime = reactionTime;
    if (auto r = race.lock()) r->ReceivedCrossedStartingLineMessageForCarID(carID, reactionTime);
  }
  void ReceivedUpdateMessageForCarID(int carID, double expected, double zero,
                                     double potential) override {
    updates += 1;
    if (auto r = race.lock()) r->ReceivedUpdateMessageForCarID(carID, expected, zero, potential);
  }
  void ReceivedFouledMessageForCarID(int carID) override {
    fouled = true;
    if (auto r = race.lock()) r->ReceivedFouledMessageForCarID(carID);
  }
  void ReceivedCrossedFinishLineMessageForCarID(int carID, double reactionTime,
                                                double elapsedTime) override {
    finish = {reactionTime, elapsedTime};
    if (auto r = race.lock()) r->ReceivedCrossedFinishLineMessageForCarID(carID, reactionTime,
                                                                          elapsedTime);
  }
};

// The scene direction's part in the finish: the finish cinematic posts its start at once and
// its end a second later, as the finish camera would.
class FinishCinematic : public RaceSceneDirector {
 public:
  int finishDirections = 0;
  void SetPlayerFinishLineSceneDirection() override {
    finishDirections += 1;
    NSNotificationCenter::DefaultCenter().PostNotification(FinishLineCameraStartNotification);
    end_ = UnityTimer::StartTimer(
        [] {
          NSNotificationCenter::DefaultCenter().PostNotification(
              FinishLineCameraCompleteNotification);
        },
        1000);
  }

 private:
  UnityTimerToken end_;
};

class Client {
 public:
  explicit Client(Options options) : options_(std::move(options)) {
    Current() = this;
    auto user = std::make_shared<User>();
    user->UserID = options_.userId;
    user->SetUsername(options_.username);
    auto car = std::make_shared<UserCar>();
    car->UserCarID = options_.userCarId;
    car->CarID = race_test::StreetCarInputs().car.CarID;
    user->Cars.push_back(car);
    user->CurrentUserCarID = options_.userCarId;
    store_.user = user;
    room_.room = options_.room;
    sender.userId = options_.userId;
    LiveRaceCarDataSource::Register(std::make_shared<StreetCar>());
    JUVNetworkProcessManager::Instance().SessionKey = options_.sessionKey;
    if (options_.ownRaceDataHandlers) RegisterHandlers();
  }
  ~Client() {
    if (Current() == this) Current() = nullptr;
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Opens the race socket and, once it is ready, logs in to the room.
  void Connect() {
    const std::string url = options_.serverUrl + "race?userID=";
    auto& manager = JUVNetworkSocketManager::Instance();
    manager.CreateAndOpenSocket(std::string(JUVNetworkSocketConstants::RaceSocketName),
                                options_.userId, false, {url}, {},
                                SocketServerAction::CommandAcknowledgement, nullptr);
  }
  bool SocketReady() const {
    auto socket = JUVNetworkSocketManager::Instance().GetSocket(
        std::string(JUVNetworkSocketConstants::RaceSocketName));
    return socket && socket->State() == JUVNetworkSocketState::Ready;
  }
  void JoinRoom() {
    VCSocketRequests::CreateLoginToRaceSocketRequest(
        std::nullopt, true, false, nullptr,
        [this](const Json& data) {
          joinReply = data;
          roomUsers_.Take(data);
        },
        [this](const Error& error) { joinError = error.LocalizedDescription(); });
  }

  // Builds the race and its link as the race manager does, then plays the staging state: the
  // kick-off, the staging helper 1000 ms later, the start once the opponent has staged.
  void KickOff() {
    const RaceCarData data = race_test::StreetCarData();
    const RaceCarKind car1 = options_.challenger ? RaceCarKind::Player : RaceCarKind::HumanOpponent;
    const RaceCarKind car2 = options_.challenger ? RaceCarKind::HumanOpponent : RaceCarKind::Player;
    race = std::make_shared<ZorvexPlayableRace>(data, car1, data, car2, nullptr,
                                                [this] { completed = true; });
    link = std::make_shared<LiveRacingCommunicationsHelper>(options_.opponentId);
    link->RaceID = options_.raceId;
    opponent->race = race;
    link->LiveRacingMessageReceiver = opponent;
    race->SetLiveRacingCommunicationsHelper(link);
    race->StartRaceEngine();
    stagingTimer_ = UnityTimer::StartTimer([this] { StartStaging(); }, 1000);
  }

  const Options& options() const { return options_; }
  // The first challenge message of the code that arrived; null while none has.
  std::shared_ptr<SSRace> ChallengeMessage(int32_t code) const {
    for (const auto& message : room_.challengeMessages) {
      if (message.code == code) return message.race;
    }
    return nullptr;
  }

  std::shared_ptr<ZorvexPlayableRace> race;
  std::shared_ptr<LiveRacingCommunicationsHelper> link;
  std::shared_ptr<OpponentLog> opponent = std::make_shared<OpponentLog>();
  std::shared_ptr<RaceStagingHelper> staging;
  Sender sender;
  FinishCinematic cinematic;
  std::vector<Message> received;  // every race message the socket delivered, in order
  std::optional<bool> stagingBailedOut;
  std::optional<Json> joinReply;
  std::optional<std::string> joinError;
  bool completed = false;

 private:
  static Client*& Current() {
    static Client* client = nullptr;
    return client;
  }

  void StartStaging() {
    stagingTimer_.Delete();
    staging = std::make_shared<RaceStagingHelper>(link, race->PlayerCarModel(), [this](bool out) {
      // The challenge state cleans the helper up first.
      staging->CleanUp();
      stagingBailedOut = out;
      if (!out) race->StartRaceCountdown();
    });
    link->LiveRacingStagingMessageHandler = staging;
    staging->sendStagedMessage();
  }

  // The race-data handlers: binary (the header's u is the sender) and text (the dictionary
  // under the race-data key, the sender under the user id key).
  static void RegisterHandlers() {
    auto& manager = JUVNetworkSocketManager::Instance();
    manager.RegisterHandlerProto(
        VCSocketActions::RaceData,
        [](JUVNetworkSocket&, const SocketMessages::SocketMessageHeader& header) {
          Client* client = Current();
          if (!client || !header.get_data()) return;
          RaceData message;
          const auto& bytes = *header.get_data();
          if (!records::ReadRecord(std::span<const uint8_t>(bytes.data(), bytes.size()),
                                   message)) {
            return;
          }
          client->received.push_back({message, header.get_u(), header.get_h(), false});
          if (client->link) client->link->ReceivedSocketDataOpponentUserID(message, header.get_u());
        });
    manager.RegisterHandler(VCSocketActions::RaceData, [](JUVNetworkSocket&, const Json& data) {
      Client* client = Current();
      if (!client || !data.is_array() || data.empty() || !data[0].is_object()) return;
      const Json& values = data[0];
      const std::string sender = values.value(std::string(RaceMessageKeys::UserID), std::string());
      const auto it = values.find(VCSocketKeys::RaceData);
      if (it == values.end() || !it->is_object()) return;
      RaceData none;
      if (auto message = RaceMessage::RaceMessageFromDictionary(*it)) none = *message;
      client->received.push_back({none, sender, "", true});
      if (client->link) client->link->ReceivedSocketDataOpponentUserID(*it, sender);
    });
  }

  Options options_;
  Store store_;
  Room room_;
  RoomUsers roomUsers_;
  SlotInstallation<SessionService> usersSlot_ = ServiceSlot<SessionService>::InstallScoped(roomUsers_);
  SlotInstallation<PlayerStoreService> storeSlot_ = ServiceSlot<PlayerStoreService>::InstallScoped(store_);
  SlotInstallation<VCSocketChallengeService> roomSlot_ =
      ServiceSlot<VCSocketChallengeService>::InstallScoped(room_);
  SlotInstallation<LiveRaceSocketSender> senderSlot_ =
      ServiceSlot<LiveRaceSocketSender>::InstallScoped(sender);
  SlotInstallation<RaceSceneDirector> sceneSlot_ =
      ServiceSlot<RaceSceneDirector>::InstallScoped(cinematic);
  UnityTimerToken stagingTimer_;
};

}  // namespace live_client
