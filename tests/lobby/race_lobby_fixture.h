// A race lobby's manager over the challenge manager signed in at the game-server double: the
// screen stack's root with the alert views and the HUD row registered, the player's race socket
// logged in to a room of the double (the room's users, clock offset and record stored as a room
// join stores them), and a lobby manager made as the lobby overlay makes it (its first state the
// initialise state) and reachable through the challenge manager. Test rows stand in for the
// avatar popup and the maintenance popup, which the lobby only opens by class name.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/socket/vc_socket_requests.h"
#include "engine/ui/ui_driver.h"
#include "foundation/game_timer.h"
#include "app/unity/unity_comm_manager.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/join/join_race_chat_helper.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/room/race_lobby_screens.h"
#include "lobby/room/race_lobby_view.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/room/race_room_info.h"
#include "lobby/states/race_lobby_states.h"
#include "model/model_services.h"
#include "player/session_data_manager.h"
#include "tests/app/screen_root_support.h"
#include "tests/lobby/challenge_double_fixture.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_registry.h"

namespace lobbytest {

// The avatar popup as the lobby opens it; the test presses its button.
class TestAvatarAlert : public UIView, public LobbyAvatarAlert {
 public:
  COMPONENT_CLONE(TestAvatarAlert)
  void InitHint(int32_t type, const std::string& text, const std::string& button,
                std::function<void()> onButton) override {
    hintType = type;
    hintText = text;
    buttonText = button;
    pressed = std::move(onButton);
  }
  void ShowWithAnimation(bool) override { shown = true; }
  int32_t hintType = -1;
  std::string hintText, buttonText;
  std::function<void()> pressed;
  bool shown = false;
};

// The maintenance popup as the campaign's return to the world map opens it.
class TestMaintenancePopup : public UIView, public LobbyPostRaceMaintenancePopup {
 public:
  COMPONENT_CLONE(TestMaintenancePopup)
  void ClearCompletionBlock() override { cleared = true; }
  void SetUserCarForMaintenance(const std::shared_ptr<UserCar>& c) override { car = c; }
  void SetUpdateRacerStateOnClose(bool update) override { updateRacerStateOnClose = update; }
  void Show() override { shown = true; }
  bool cleared = false, shown = false, updateRacerStateOnClose = false;
  std::shared_ptr<UserCar> car;
};

// The open lobby as the challenge manager reaches it: the fixture's manager.
class ManagerLobby : public RaceChallengeLobby {
 public:
  std::shared_ptr<RaceLobbyManager> manager;
  RaceLobbyManager* LobbyManager() override { return manager.get(); }
};

class RaceLobbyTest : public ChallengeDoubleTest {
 protected:
  static constexpr const char* kRoom = "room-lobby";
  static constexpr const char* kAlertButton =
      "UI Root/MenuRoot/JUVALERTVIEW/ButtonsView/OneButtonRow/Button";

  void SetUp() override {
    ChallengeDoubleTest::SetUp();
    if (HasFatalFailure()) return;
    apptest::MakeScreenStackRoot();
    RegisterRaceLobbyScreens();
    RegisterTestRows();
    NavigationCommander::SharedInstance().IsJoiningRaceRoom = false;
    OpenRoom();
    if (HasFatalFailure()) return;
    lobby.manager = std::make_shared<RaceLobbyManager>();
    manager().SetRaceLobbyView(&lobby);
    lobby.manager->SetState(std::make_shared<RaceLobbyInitializeState>());
  }
  void TearDown() override {
    if (lobby.manager) lobby.manager->CleanUp();
    manager().SetRaceLobbyView(nullptr);
    // A race scene request the case left unfinished would hold the shared unity queue for the
    // next case: its steps ran on this case's engine.
    UnityCommManager::SharedInstance().ClearRequestQueue(true);
  }

  // The race log-in at the double as the room join sends it, and its reply stored as the join
  // stores it: the room's record, users and clock offset.
  void OpenRoom() {
    manager().raceRoomKey = kRoom;
    std::optional<Json> reply;
    VCSocketRequests::CreateLoginToRaceSocketRequest(
        std::nullopt, true, false, nullptr, [&](const Json& r) { reply = r; }, nullptr);
    ASSERT_TRUE(Pump([&] { return reply.has_value(); }));
    ASSERT_TRUE(reply->is_array() && !reply->empty() && reply->back().is_object()) << *reply;
    const Json& room = reply->back();
    const auto roomID = room.value(JoinRaceChatHelper::kRoomIDKey, std::string());
    manager().raceServerClockOffset =
        static_cast<double>(room.value(JoinRaceChatHelper::kServerTimeKey, int64_t{0})) -
        GameTimer::SharedInstance().GetTime();
    manager().SetRaceRoomInfo(std::make_shared<RaceRoomInfo>(
        room.value(JoinRaceChatHelper::kRoomTypeKey, 1), std::nullopt, roomID));
    SessionDataManager::SharedInstance().JoinRaceChatRoom(
        room.value(JoinRaceChatHelper::kUsersKey, Json::array()), roomID,
        room.value(JoinRaceChatHelper::kRoomValueKey, 0.0), false);
    // The room's users and the computer racers the join seated with them.
    roomUsers = static_cast<size_t>(SessionDataManager::SharedInstance().AllRaceChatUsers().Count());
    // The room's entry for the player is the player's room record from now on.
    ASSERT_TRUE(manager().challengeCurrentUser);
    ASSERT_EQ(manager().challengeCurrentUser->UserID, userId);
    me = manager().challengeCurrentUser;
  }

  static void RegisterTestRows() {
    ScreenRegistry& registry = ScreenRegistry::SharedInstance();
    registry.AddRow(std::string(LobbyAvatarAlert::kClassName), "Tests/AvatarAlertView",
                    [](GameObject& root) { root.AddComponent<TestAvatarAlert>(); });
    registry.AddRow(std::string(LobbyPostRaceMaintenancePopup::kClassName),
                    "Tests/PostRaceMaintenanceView",
                    [](GameObject& root) { root.AddComponent<TestMaintenancePopup>(); });
  }

  // The lobby's manager: the fixture's own, or the overlay's.
  virtual RaceLobbyManager* Active() const { return lobby.manager.get(); }
  RaceLobbyManager& lobbyManager() const { return *Active(); }
  std::string Current() const {
    RaceLobbyManager* active = Active();
    return active && active->State() ? std::string(active->State()->ClassName()) : "none";
  }

  static std::vector<JUVAlertView*> Alerts() {
    std::vector<JUVAlertView*> alerts;
    for (AbstractPopup* popup : NavigationCommander::SharedInstance().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) alerts.push_back(alert);
    }
    return alerts;
  }
  // Taps the object at the path and runs the tap's frames; a tap that does not arrive fails.
  bool TapPath(const std::string& path) {
    const UIDriveResult result = UIDriver::Tap(path);
    engine.RunFrames(UIDriver::kTapFrames + 1);
    if (!result.delivered) ADD_FAILURE() << path << ": " << result.reason;
    return result.delivered;
  }
  // Taps the newest alert's one button.
  void TapAlertButton() {
    ASSERT_TRUE(UIDriver::Tap(kAlertButton).delivered);
    engine.RunFrames(UIDriver::kTapFrames + 1);
  }
  template <class T>
  static std::vector<T*> Views() {
    std::vector<T*> found;
    if (Transform* menu = NavigationCommander::SharedInstance().GetMenuRoot()) {
      found = menu->gameObject()->GetComponentsInChildren<T>(true);
    }
    return found;
  }
  static void Post(std::string_view name, nlohmann::ordered_json info = nullptr,
                   std::any extra = {}) {
    NSNotificationCenter::DefaultCenter().PostNotification(name, std::move(info),
                                                           std::move(extra));
  }

  ManagerLobby lobby;
  size_t roomUsers = 0;
};

// The lobby as the game shows it: the registered lobby overlay, whose own manager drives the view,
// in place of the fixture's manager. Fixtures that set more up first call OpenOverlay themselves.
class RaceLobbyOverlayTest : public RaceLobbyTest {
 protected:
  void SetUp() override {
    RaceLobbyTest::SetUp();
    if (HasFatalFailure()) return;
    OpenOverlay();
  }
  void TearDown() override {
    if (view) GameObject::Destroy(view->gameObject());
    engine.RunFrame();
    RaceLobbyTest::TearDown();
  }
  void OpenOverlay() {
    // The overlay makes its own manager; the fixture's goes.
    if (lobby.manager) {
      lobby.manager->CleanUp();
      lobby.manager.reset();
    }
    view = NavigationCommander::SharedInstance().UIViewFromClassName<RaceLobbyView>(
        std::string(RaceLobbyTexts::ClassName));
    ASSERT_NE(view, nullptr);
    view->Initialize();
    manager().SetRaceLobbyView(view);
    ASSERT_NE(view->RaceLobbyManager(), nullptr);
  }
  RaceLobbyManager* Active() const override { return view ? view->RaceLobbyManager() : nullptr; }

  RaceLobbyView* view = nullptr;
};

}  // namespace lobbytest
