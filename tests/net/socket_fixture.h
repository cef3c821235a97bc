// The socket tests' fixture: an engine on the virtual clock, a scripted ws peer on loopback,
// recording socket services (alerts, opened addresses, pings) and a pump that runs zero-length
// frames while waiting for network traffic, so virtual time only moves when a test moves it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/settings.h"
#include "foundation/unity_timer.h"
#include "net/juv_network_socket.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_manager.h"
#include "net/juv_network_socket_services.h"
#include "staticdata/static_data_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/socket_teardown.h"
#include "tests/support/ws_peer.h"

namespace sockettest {

class RecordingServices : public JUVNetworkSocketServices {
 public:
  struct Alert {
    std::string title;
    std::string message;
    std::vector<AlertButton> buttons;
  };
  std::string userId = "player-1";
  std::string username = "Rita Racer";
  bool reloading = false;
  bool realPings = true;
  std::vector<Alert> alerts;
  std::vector<std::string> opened;
  int pings = 0;

  std::string SignedInUserID() override { return userId; }
  std::string SignedInUsername() override { return username; }
  void ShowAlert(const std::string& title, const std::string& message,
                 std::vector<AlertButton> buttons) override {
    alerts.push_back({title, message, std::move(buttons)});
  }
  void OpenURL(const std::string& url) override { opened.push_back(url); }
  // Presses the button with this text on the last alert, as the player would; false when the
  // last alert has no such button.
  bool Press(const std::string& buttonText) {
    if (alerts.empty()) return false;
    for (const AlertButton& button : alerts.back().buttons) {
      if (button.text != buttonText) continue;
      const auto action = button.action;  // the alert list may grow while it runs
      action();
      return true;
    }
    return false;
  }
  bool IsReloading() override { return reloading; }
  void PingSocket(const std::string& name) override {
    ++pings;
    if (realPings) JUVNetworkSocketServices::PingSocket(name);
  }
};

// An RPC double that records how it ended.
class FakeRPC : public IJUVNetworkSocketRPC {
 public:
  explicit FakeRPC(SocketServerAction action) : action_(action) {}
  SocketServerAction SocketServerRPCAction() const override { return action_; }
  void SetSocketServerRPCAction(SocketServerAction action) override { action_ = action; }
  void RequestRPCDidCompleteWithSuccess(const nlohmann::ordered_json& data) override {
    successes.push_back(data);
    if (throwOnSuccess) throw std::runtime_error("success callback failed");
  }
  void RequestRPCDidCompleteWithFailure(
      int32_t code, const std::optional<nlohmann::ordered_json>& details) override {
    failures.push_back(code);
    failureDetails.push_back(details);
  }
  std::vector<nlohmann::ordered_json> successes;
  std::vector<int32_t> failures;
  std::vector<std::optional<nlohmann::ordered_json>> failureDetails;
  bool throwOnSuccess = false;

 private:
  SocketServerAction action_;
};

class SocketTest : public ::testing::Test {
 protected:
  SocketTest() {
    Settings::Set("device.reachability", "wifi");
    auto& settings = StaticDataManager::SharedInstance().GameSettings();
    settings.ReconnectMaxAttempts = 2;
    settings.ReconnectAttemptInterval = 5;
    UnityTimer::SharedInstance();
    JUVNetworkSocketManager::ResetPacketIdsForTests();
  }

  // Every connection is closed and its network-thread work has ended before the engine goes.
  ~SocketTest() override {
    testsupport::CloseSocketsAndForgetHandlers(engine);
  }

  void SetUp() override { ASSERT_TRUE(peer->ok()) << peer->error(); }

  static JUVNetworkSocketManager& manager() { return JUVNetworkSocketManager::Instance(); }

  // Runs zero-length frames until the condition holds, waiting for peer traffic in between;
  // false after ten seconds of wall-clock time.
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

  std::shared_ptr<JUVNetworkSocket> Open(const std::string& name,
                                         std::vector<std::string> urls = {},
                                         JUVNetworkSocketConnectHandler onConnect = {},
                                         bool monitorLatency = false,
                                         std::optional<std::string> userId = std::nullopt) {
    if (urls.empty()) urls.push_back(peer->Url());
    manager().CreateAndOpenSocket(name, userId, monitorLatency, std::move(urls),
                                  std::move(onConnect), SocketServerAction::CommandAcknowledgement,
                                  nullptr);
    return manager().GetSocket(name);
  }

  std::shared_ptr<JUVNetworkSocket> OpenReady(const std::string& name = "MainSocket") {
    auto socket = Open(name);
    EXPECT_TRUE(Pump([&] { return socket->State() == JUVNetworkSocketState::Ready; }));
    return socket;
  }

  bool PeerSend(const nlohmann::json& frame) {
    return peer->Command({{"op", "send"}, {"text", frame.dump()}});
  }

  size_t TextCount() const { return peer->EventsOf("text").size(); }

  testsupport::LogCapture log;
  Engine engine;
  RecordingServices services;
  SlotInstallation<JUVNetworkSocketServices> installed =
      JUVNetworkSocketServices::InstallScoped(services);
  std::unique_ptr<testsupport::WsPeer> peer = std::make_unique<testsupport::WsPeer>();
};

}  // namespace sockettest
