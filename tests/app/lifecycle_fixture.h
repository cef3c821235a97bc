// The application life cycle against the game-server double: the player store signed in on the
// double (HTTP and the WebSocket transport), the screen stack with a home screen and a race
// lobby, the alert views, and the notifier installed as the composition root installs it. The
// app leaves and comes back through the engine's own pause events; the time away is one frame of
// that length on the engine's virtual clock. What the double recorded is the oracle.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api/vc_web_requests.h"
#include "app/app_notifications.h"
#include "app/lifecycle/application_lifecycle_notifier.h"
#include "app/lifecycle/lifecycle_neighbours.h"
#include "engine/localization.h"
#include "foundation/notification_center.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_request_queue.h"
#include "net/juv_network_socket_manager.h"
#include "net/juv_socket_request.h"
#include "net/juv_web_socket.h"
#include "net/socket_server_action.h"
#include "platform/adx_tracking.h"
#include "platform/kontagent_binding.h"
#include "staticdata/static_data_manager.h"
#include "tests/app/screen_root_support.h"
#include "tests/player/player_double_fixture.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_queries.h"
#include "ui/screens/screen_registry.h"

namespace lifecycletest {

using Json = nlohmann::ordered_json;

// The race lobby and any other screen, as plain overlays.
struct PlainOverlay : JUVBaseOverlayView {
  COMPONENT_CLONE(PlainOverlay)
};

// Counts the notifications of the names it watches.
struct NoteCounter : NotificationObserver {
  std::map<std::string, int> counts;
  void Seen(const NSNotification& note) { ++counts[note.Name]; }
  void Watch(std::string_view name) {
    NSNotificationCenter::DefaultCenter().AddObserver<&NoteCounter::Seen>(this, name);
  }
  int operator[](std::string_view name) const {
    const auto it = counts.find(std::string(name));
    return it == counts.end() ? 0 : it->second;
  }
};

// Records what the life cycle asks of the friend-sync and chat managers, and runs a check at the
// chat manager's release (the last thing quit does).
struct Neighbours : LifecycleNeighboursService {
  std::vector<std::string> calls;
  std::function<void()> atChatRelease;
  void ClearFriendSyncTimes() override { calls.push_back("ClearFriendSyncTimes"); }
  void ReleaseChatManager() override {
    calls.push_back("ReleaseChatManager");
    if (atChatRelease) atChatRelease();
  }
};

class LifecycleTest : public playertest::PlayerDoubleTest {
 protected:
  static constexpr const char* kMainSocket = "MainSocket";
  static constexpr const char* kRaceSocket = "RaceSocket";
  static constexpr int kPresenceAction = 13;

  LifecycleTest() {
    nav().ResetStacks();
    apptest::MakeScreenStackRoot();
    ScreenRegistry& registry = ScreenRegistry::SharedInstance();
    for (const char* name : {NavigationCommander::kRaceLobbyViewClassName, "GarageView"}) {
      if (!registry.IsRegistered(name)) {
        registry.AddRow(name, std::string("Test/") + name,
                        [](GameObject& object) { object.AddComponent<PlainOverlay>(); });
      }
    }
    EXPECT_TRUE(AppDelegateUI::Current().CreateUserInterface());

    settings().StaticVersionCheckInSeconds = 600.0;
    settings().RestoreIntervalInHours = 1.0f;
    Localization::Set("STATIC_DATA_OUTDATED_MESSAGE", "New game data is ready.");
    Localization::Set("STATIC_DATA_OUTDATED_RELOAD", "Reload");
    KontagentBinding::ClearRecordedCalls();
    AdXTracking::ClearRecordedCalls();
    notes.Watch(AppNotifications::ApplicationEnteredBackgroundNotification);
    notes.Watch(JUVNetworkConstants::ReloadAppNotification);
    notifier = ApplicationLifecycleNotifier::Install();
  }
  ~LifecycleTest() override { ScreenQueries::Get() = ScreenQueries{}; }

  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  static GameSettings& settings() { return StaticDataManager::SharedInstance().GameSettings(); }
  static std::string CurrentScreen() {
    const JUVBaseOverlayView* overlay = nav().CurrentOverlayView();
    return overlay ? overlay->ScreenClassName : "";
  }

  // Home in scene 2, then the named screen over it (none: home only).
  void ShowScreen(const std::string& name = "") {
    nav().LoadUnityControllerWithScene(
        2, true,
        nav().UIViewFromClassName<JUVBaseOverlayView>(NavigationCommander::kHomeViewClassName));
    engine.RunFrame(0.0);
    if (!name.empty()) {
      nav().PushUnityControllerWithScene(5, true,
                                         nav().UIViewFromClassName<JUVBaseOverlayView>(name));
      engine.RunFrame(0.0);
    }
    ASSERT_EQ(CurrentScreen(), name.empty() ? NavigationCommander::kHomeViewClassName : name);
  }
  // Both sockets open on the double.
  void OpenSockets() {
    OpenReady(kMainSocket, "socket");
    OpenReady(kRaceSocket, "race");
  }

  // The app goes to the background, stays away that long, and comes back.
  void Leave() { engine.SendApplicationPause(true); }
  void ComeBackAfter(double seconds) {
    engine.RunFrame(seconds);
    engine.SendApplicationPause(false);
  }
  void AwayFor(double seconds) {
    Leave();
    ComeBackAfter(seconds);
  }

  // Pumps until every request queue is idle: what the life cycle queued has been answered.
  bool RequestsAnswered() {
    return Until([] {
      for (JUVNetworkRequestQueue* queue : JUVNetworkProcessManager::Instance().AllQueues()) {
        if (queue->OperationCount() > 0 || queue->ProcessingCount() > 0) return false;
      }
      return true;
    });
  }

  // Pumps until no socket frame can still be on its way to the double, so that a check that a
  // frame did not come cannot pass for looking too early: the request queues are idle (a socket
  // message is a queued request), each socket of the manager is Ready with no send parked and
  // the double has recorded a ping sent on it after that (a connection delivers its frames in
  // order), and no closed socket's connection is still live (its close handshake follows its
  // last frame).
  bool SocketsSettled() {
    if (!RequestsAnswered()) return false;
    for (const auto& [name, recordedAs] :
         {std::pair{kMainSocket, "main"}, std::pair{kRaceSocket, "race"}}) {
      const std::shared_ptr<JUVNetworkSocket> socket = manager().GetSocket(name);
      if (!socket) continue;
      if (!Until([&] {
            return socket->State() == JUVNetworkSocketState::Ready &&
                   socket->PendingSendCount() == 0;
          })) {
        return false;
      }
      const int32_t packetId = JUVNetworkSocketManager::GetNewPacketId();
      const std::string ping = JUVSocketFrames::TextFrame(SocketServerAction::Ping, Json(),
                                                          std::nullopt, std::nullopt, packetId)
                                   .dump();
      if (!manager().SendToSocket(name, ping, false, false, packetId, nullptr)) return false;
      const std::string socketName = recordedAs;
      if (!Until([&] {
            for (const auto& frame : FramesOf(static_cast<int>(SocketServerAction::Ping))) {
              if (frame.socket == socketName && frame.packetId == packetId) return true;
            }
            return false;
          })) {
        return false;
      }
    }
    return Until(
        [] { return JUVWebSocket::LiveCount() <= static_cast<int>(manager().SocketCount()); });
  }

  // The presence values the double received on that socket ("main" or "race"), in order.
  std::vector<int> PresenceOn(const std::string& socket) const {
    std::vector<int> values;
    for (const auto& frame : FramesOf(kPresenceAction)) {
      if (frame.socket == socket && frame.data.is_object())
        values.push_back(frame.data.value("s", -1));
    }
    return values;
  }
  bool WaitForPresence(const std::string& socket, size_t count) {
    return Until([&] { return PresenceOn(socket).size() >= count; });
  }

  // Warnings about an unreadable static-version check interval so far.
  size_t IntervalWarnings() const {
    size_t count = 0;
    for (const std::string& line : log.Warnings()) {
      if (line.find("static-version check interval") != std::string::npos) ++count;
    }
    return count;
  }

  // The analytics calls by method; a custom event with its name.
  static std::vector<std::string> AnalyticsCalls() {
    std::vector<std::string> calls;
    for (const auto& call : KontagentBinding::RecordedCalls()) {
      calls.push_back(call.method == "customEvent" ? call.method + " " + call.arguments.at(0) : call.method);
    }
    return calls;
  }
  static std::vector<std::string> AppOpenEvents() {
    std::vector<std::string> events;
    for (const auto& call : AdXTracking::RecordedCalls()) {
      if (call.method != "SendAdXEvent") continue;
      std::string line;
      for (const auto& argument : call.arguments) line += "[" + argument + "]";
      events.push_back(line);
    }
    return events;
  }
  static std::vector<JUVAlertView*> Alerts() {
    std::vector<JUVAlertView*> alerts;
    for (AbstractPopup* popup : nav().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) alerts.push_back(alert);
    }
    return alerts;
  }

  NoteCounter notes;
  Neighbours lifecycleNeighbours;
  SlotInstallation<LifecycleNeighboursService> neighboursSlot =
      LifecycleNeighbours::InstallScoped(lifecycleNeighbours);
  ApplicationLifecycleNotifier* notifier = nullptr;
};

}  // namespace lifecycletest
