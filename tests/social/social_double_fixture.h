// The social folder's fixture against the game-server double: the player store signed in at the
// double with every socket handler registered and the chat store's socket lines (the main
// log-in's clock offset goes there), the player's main socket logged in, and second players of the
// double on raw main connections.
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
  Other ConnectOther(const std::string& device) {
    Other other;
    server->WithState([&](devserver::StateStore& state) {
      other.userId = state.CreatePlayer(device, 0, 0).userId;
      state.SetSessionKey(other.userId, other.key);
    });
    EXPECT_TRUE(other.ws->Connect(server->port(), "socket?userID=" + other.userId));
    const auto shared = rawclient::Shared::FromSettings();
    const std::string stamp = "1798761601000";
    other.ws->SendText(rawclient::TextFrame(
        1, 1,
        Json::array({Json{{"userID", other.userId},
                          {"token", rawclient::LoginToken(shared, stamp, other.userId, other.key)},
                          {"timeStamp", stamp}}}),
        other.key, true, other.userId));
    EXPECT_TRUE(other.ws->Read());
    return other;
  }

  ChatStoreSocketLines lines;
  SlotInstallation<VCSocketChatService> linesSlot =
      ServiceSlot<VCSocketChatService>::InstallScoped(lines);
};

}  // namespace socialtest
