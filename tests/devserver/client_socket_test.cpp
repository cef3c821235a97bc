// The client's WebSocket connection and socket RPCs against the game-server double: the address
// of the double's socket list, the main log-in RPC with a token made here from the documented
// pieces, and its refusal.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "engine/web_request.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_socket_rpc_request.h"
#include "tests/devserver/server_fixture.h"
#include "tests/net/socket_fixture.h"
#include "tests/support/socket_teardown.h"

namespace rawclient {
namespace {

class ClientSocketTest : public DevServerTest {
 protected:
  ClientSocketTest() {
    Settings::Set("device.reachability", "wifi");
    UnityTimer::SharedInstance();
  }
  ~ClientSocketTest() override {
    testsupport::CloseSocketsAndForgetHandlers(engine);
  }

  bool Pump(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (true) {
      engine.RunFrame(0.0);
      if (condition()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  // Logs in over HTTP and opens the main socket at the double's address.
  std::shared_ptr<JUVNetworkSocket> SignInAndOpen(const std::string& device) {
    session = Login(device);
    services.userId = session.userId;
    JUVNetworkProcessManager::Instance().SessionKey = session.sessionKey;
    const HttpResult addresses = As(session, "socket/addresses", Json::object());
    auto& manager = JUVNetworkSocketManager::Instance();
    manager.CreateAndOpenSocket("MainSocket", std::nullopt, false,
                                {addresses.payload[0]["address"].get<std::string>()}, {},
                                SocketServerAction::CommandAcknowledgement, nullptr);
    auto socket = manager.GetSocket("MainSocket");
    EXPECT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
    return socket;
  }

  Json LoginPayload(const std::string& key) {
    const std::string stamp = "1798761600000";
    return Json::array({Json{{"userID", session.userId}, {"flag", false}, {"username", "Mara"},
                             {"token", LoginToken(Shared::FromSettings(), stamp, session.userId, key)},
                             {"timeStamp", stamp}}});
  }

  Engine engine;
  sockettest::RecordingServices services;
  SlotInstallation<JUVNetworkSocketServices> installed = JUVNetworkSocketServices::InstallScoped(services);
  Session session;
};

TEST_F(ClientSocketTest, TheMainLogInRpcSucceedsWithAGoodTokenAndFailsWithABadOne) {
  auto socket = SignInAndOpen("client-socket-device");
  std::vector<Json> successes;
  std::vector<Error> failures;
  JUVSocketRPCRequest::QueueRequest("MainSocket", static_cast<SocketServerAction>(1), static_cast<SocketServerAction>(1),
                                    LoginPayload(session.sessionKey), std::nullopt,
                                    [&](const Json& data) { successes.push_back(data); },
                                    [&](const Error& e) { failures.push_back(e); }, false, std::nullopt);
  ASSERT_TRUE(Pump([&] { return successes.size() + failures.size() == 1; }));
  ASSERT_EQ(successes.size(), 1u) << failures[0].ToString();
  EXPECT_EQ(successes[0][0]["userID"], session.userId);
  const auto frames = server_->Frames();
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.back().userId, session.userId) << "the user id of the address reached the double";

  JUVSocketRPCRequest::QueueRequest("MainSocket", static_cast<SocketServerAction>(1), static_cast<SocketServerAction>(1),
                                    LoginPayload("another key"), std::nullopt,
                                    [&](const Json& data) { successes.push_back(data); },
                                    [&](const Error& e) { failures.push_back(e); }, false, std::nullopt);
  ASSERT_TRUE(Pump([&] { return failures.size() == 1; }));
  EXPECT_EQ(failures[0].IntValue(), 614);
}

// Whether each connected TCP socket of this process sends small writes at once (no waiting for
// the acknowledgement of the last one); none when the process has no such socket.
std::vector<bool> ConnectedSocketsSendAtOnce() {
  std::vector<bool> sendsAtOnce;
  for (int fd = 0; fd < 4096; ++fd) {
    int type = 0;
    int listening = 0;
    socklen_t size = sizeof type;
    if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) != 0 || type != SOCK_STREAM) continue;
    size = sizeof listening;
    if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || listening) continue;
    sockaddr_storage peer{};
    socklen_t peerSize = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
    if (peer.ss_family != AF_INET && peer.ss_family != AF_INET6) continue;
    int noDelay = 0;
    size = sizeof noDelay;
    if (getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &size) != 0) continue;
    sendsAtOnce.push_back(noDelay != 0);
  }
  return sendsAtOnce;
}

// A socket RPC's reply and the push after it are small writes back to back: held for the
// client's delayed acknowledgement they would reach it tens of milliseconds late. Both ends of
// the main socket and of a kept HTTP connection send at once.
TEST_F(ClientSocketTest, BothEndsOfEveryConnectionSendSmallWritesAtOnce) {
  auto socket = SignInAndOpen("send-at-once-device");
  auto web = WebRequest::Get(server_->BaseUrl() + "server/time");
  ASSERT_TRUE(Pump([&] { return web->isDone(); }));
  const std::vector<bool> sendsAtOnce = ConnectedSocketsSendAtOnce();
  // The main socket's two ends at least (the kept HTTP connection's too, unless the double
  // closed it).
  ASSERT_GE(sendsAtOnce.size(), 2u);
  for (size_t i = 0; i < sendsAtOnce.size(); ++i) EXPECT_TRUE(sendsAtOnce[i]) << "socket " << i;
}

}  // namespace
}  // namespace rawclient
