// The social folder's fixture against the game-server double: the player store signed in at the
// double with every socket handler registered and the chat store's socket lines (the main
// log-in's clock offset goes there), the player's main socket logged in (and its race socket in a
// room), and second players of the double on raw main or race connections.
#pragma once

#include <memory>
#include <string>

#include "api/socket/vc_socket_requests.h"
#include "api/socket/vc_socket_response_handlers.h"
#include "social/chat_manager.h"
#include "social/chat_services.h"
#include "tests/devserver/raw_client.h"
#include "tests/player/player_double_fixture.h"

namespace socialtest {

using Json = nlohmann::ordered_json;

class SocialDoubleTest : public playertest::PlayerDoubleTest {
 protected:
  SocialDoubleTest() { VCSocketResponseHandlers::RegisterAllSocketResponseHandlers(); }

  // The player's main socket, logged in at the double.
  void ConnectMain() {
    auto socket = Open("MainSocket", "socket", [](bool, JUVNetworkSocket& s) {
      s.RequestQueue()->AddOperation(VCSocketRequests::CreateLoginToMainSocketRequest(true));
    });
    // The log-in's answer sets the server clock offset.
    ASSERT_TRUE(Pump([&] {
      return socket->State() == JUVNetworkSocketState::Ready &&
             ChatManager::SharedInstance().MainServerTimeOffset() != 0;
    }));
  }

  // A second player of the double on a raw main connection, logged in.
  struct Other {
    std::string userId;
    std::string key = "fedcba9876543210fedcba9876543210";
    std::unique_ptr<rawclient::WsClient> ws = std::make_unique<rawclient::WsClient>();
    int packet = 1;
    void Send(int action, Json values) {
      ws->SendText(rawclient::TextFrame(action, ++packet, Json::array({std::move(values)}), key,
                                        false, userId));
    }
  };
  Other ConnectOther(const std::string& device) { return LogInOther(device, "socket", 1, Json::object()); }
  // A second player of the double on a raw race connection, logged in to the room.
  Other JoinRoomAsOther(const std::string& device, const std::string& room) {
    return LogInOther(device, "race", 51, Json{{"roomID", room}});
  }
  // A new player of the double connected at the path and logged in with the action; the log-in
  // carries the extra entries.
  Other LogInOther(const std::string& device, const std::string& path, int action, const Json& extra) {
    Other other;
    server->WithState([&](devserver::StateStore& state) {
      other.userId = state.CreatePlayer(device, 0, 0).userId;
      state.SetSessionKey(other.userId, other.key);
    });
    EXPECT_TRUE(other.ws->Connect(server->port(), path + "?userID=" + other.userId));
    const auto shared = rawclient::Shared::FromSettings();
    const std::string stamp = "1798761601000";
    Json login{{"userID", other.userId},
               {"token", rawclient::LoginToken(shared, stamp, other.userId, other.key)},
               {"timeStamp", stamp}};
    login.update(extra);
    other.ws->SendText(rawclient::TextFrame(action, 1, Json::array({login}), other.key, true, other.userId));
    EXPECT_TRUE(other.ws->Read());
    return other;
  }

  // The player's race socket, logged in to the room.
  void JoinRoom(const std::string& room) {
    OpenReady("RaceSocket", "race");
    challenge.room = room;
    bool in = false;
    VCSocketRequests::CreateLoginToRaceSocketRequest(std::nullopt, true, false, nullptr,
                                                     [&](const Json&) { in = true; }, nullptr);
    ASSERT_TRUE(Pump([&] { return in; }));
  }

  ChatStoreSocketLines lines;
  SlotInstallation<VCSocketChatService> linesSlot =
      ServiceSlot<VCSocketChatService>::InstallScoped(lines);
};

}  // namespace socialtest
