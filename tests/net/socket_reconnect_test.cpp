// Reconnect storms: a peer that accepts each connection and drops it during the connect-time RPC.
// An open alone is no success; until a connection has answered its connect-time requests the
// attempts add up under the reconnect delays and end in the give-up alert, on the main socket and
// the race socket alike.
#include "tests/net/socket_fixture.h"

#include "net/juv_abstract_network_request.h"

namespace sockettest {
namespace {

using Json = nlohmann::ordered_json;
constexpr int32_t kLoginAction = 40;

// The log-in on the socket's own queue: one RPC, finished only once its reply has come.
class ConnectTimeLogin : public JUVAbstractNetworkRequest {
 public:
  explicit ConnectTimeLogin(std::string name) : name_(std::move(name)) {}

 protected:
  void OperationDidStart() override {
    const int32_t id = JUVNetworkSocketManager::GetNewPacketId();
    auto rpc =
        std::make_shared<Reply>(std::static_pointer_cast<ConnectTimeLogin>(shared_from_this()));
    rpc_ = rpc;
    auto& sockets = JUVNetworkSocketManager::Instance();
    sockets.RegisterRPCHandler(id, rpc, name_);
    sockets.SendToSocket(
        name_, Json({{"a", kLoginAction}, {"id", id}, {"isRPC", 1}, {"u", "player-1"}}).dump(),
        true, false, id, {});
  }
  void CancelConnection() override {}

 private:
  struct Reply : IJUVNetworkSocketRPC {
    explicit Reply(std::weak_ptr<ConnectTimeLogin> owner) : owner(std::move(owner)) {}
    SocketServerAction SocketServerRPCAction() const override {
      return static_cast<SocketServerAction>(kLoginAction);
    }
    void SetSocketServerRPCAction(SocketServerAction) override {}
    void RequestRPCDidCompleteWithSuccess(const Json&) override {
      if (const auto live = owner.lock()) live->Finish();
    }
    void RequestRPCDidCompleteWithFailure(int32_t, const std::optional<Json>&) override {}
    std::weak_ptr<ConnectTimeLogin> owner;
  };

  std::string name_;
  std::shared_ptr<Reply> rpc_;
};

class SocketReconnectTest : public SocketTest, public ::testing::WithParamInterface<std::string> {
 protected:
  std::shared_ptr<JUVNetworkSocket> OpenWithLogin() {
    return Open(GetParam(), {}, [](bool, JUVNetworkSocket& socket) {
      socket.RequestQueue()->AddOperation(std::make_shared<ConnectTimeLogin>(socket.Name));
    });
  }
  // Drops the connection on each of the first `drops` log-ins, answers the later ones.
  bool PeerDropsLogins(int drops) {
    return peer->Command({{"op", "rpc"},
                          {"action", kLoginAction},
                          {"close", drops},
                          {"data", Json::array({{{"a", kLoginAction}, {"data", {{"ok", 1}}}}})}});
  }
  size_t Connections() const { return peer->EventsOf("connect").size(); }
  // Game time in tenth-of-a-second frames, each given a moment of real time for the peer's
  // traffic, until the condition holds.
  void RunGameSeconds(double seconds, const std::function<bool()>& done) {
    for (int frame = 0; frame < static_cast<int>(seconds * 10) && !done(); ++frame) {
      engine.RunFrame(0.1);
      peer->WaitForEvent(0.02);
    }
  }
};

TEST_P(SocketReconnectTest, APeerThatDropsEveryLoginEndsInTheGiveUpAlertWithBoundedAttempts) {
  ASSERT_TRUE(PeerDropsLogins(1000));
  auto socket = OpenWithLogin();
  RunGameSeconds(60.0, [&] { return !services.alerts.empty(); });
  ASSERT_TRUE(Pump([&] { return !services.alerts.empty(); }));
  EXPECT_EQ(socket->State(), JUVNetworkSocketState::GaveUp);
  // The first open, the pass over the one address, the retry on the next frame, then one pass
  // per delayed attempt (ReconnectMaxAttempts 2): four connections, then nothing more.
  EXPECT_EQ(Connections(), 4u);
  engine.RunFor(60.0);
  engine.RunFrames(5);
  EXPECT_EQ(Connections(), 4u);
  EXPECT_EQ(services.alerts.size(), 1u);
}

TEST_P(SocketReconnectTest, APeerThatRecoversAfterThreeDropsIsReconnectedAndTheCountStartsAgain) {
  ASSERT_TRUE(PeerDropsLogins(3));
  auto socket = OpenWithLogin();
  RunGameSeconds(30.0, [&] { return socket->State() == JUVNetworkSocketState::Ready; });
  ASSERT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
  EXPECT_EQ(Connections(), 4u);
  EXPECT_EQ(socket->ReconnectAttempts(), 0);
  EXPECT_TRUE(services.alerts.empty());

  // A later drop has the whole budget again: it reconnects on the next frame.
  ASSERT_TRUE(peer->Command({{"op", "terminate"}}));
  ASSERT_TRUE(
      Pump([&] { return socket->State() == JUVNetworkSocketState::Ready && Connections() == 5; }));
  EXPECT_TRUE(services.alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(MainAndRace, SocketReconnectTest,
                         ::testing::Values(std::string(JUVNetworkSocketConstants::MainSocketName),
                                           std::string(JUVNetworkSocketConstants::RaceSocketName)));

}  // namespace
}  // namespace sockettest
