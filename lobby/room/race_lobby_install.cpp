/*
 * Connects lower-level service slots and engine callbacks to the race lobby.
 * InstallRaceLobbyServices fills the slots with adapters that forward to the presence manager, the
 * banner service and the navigation commander, and sets the bridge's function slots. The scene
 * callbacks look up the open lobby's manager at the moment they run, so they hold no pointer to a
 * lobby that may since have closed. Popups are handed back as handles that tolerate the view
 * having gone.
 */
#include "lobby/room/race_lobby_install.h"

#include <memory>
#include <utility>

#include "api/socket/vc_socket_requests.h"
#include "app/unity/unity_bridge_slots.h"
#include "engine/game_object.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/join/join_race_chat_helper.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/room/race_lobby_slots.h"
#include "lobby/states/race_lobby_states.h"
#include "model/model_services.h"
#include "player/vc_user_presence_manager.h"
#include "race/race_services.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_queries.h"

namespace {

// The presence goes to the presence manager; the banner hold to the banner commander.
class LobbyRaceManagerServices : public RaceManagerServices {
 public:
  // The number is cast without a range check, so callers must pass a value of SSUserPresence.
  void UpdateUserPresence(int32_t presence) override {
    VCUserPresenceManager::SharedInstance().UpdateUserPresence(
        static_cast<SSUserPresence>(presence));
  }
  void SetNotificationsShouldQueue(bool queue) override {
    ServiceSlot<LobbyBannerService>::Get().SetShouldQueue(queue);
  }
};

// A popup the races hold while it is up; one already gone is left alone.
template <class View>
class PopupHandle : public RaceActivityPopup {
 public:
  // Holds a handle and does not own the view: dropping the PopupHandle leaves the popup on screen,
  // and hiding a popup that is already gone does nothing.
  explicit PopupHandle(View* view) : view_(ObjectMap::HandleOf(view)) {}
  void HideWithAnimation(bool animated) override {
    if (View* view = view_.Get()) view->HideWithAnimation(animated);
  }
  void Hide() override {
    if (View* view = view_.Get()) view->Hide();
  }

 private:
  Handle<View> view_;
};

class LobbyRaceActivityViews : public RaceActivityViews {
 public:
  std::shared_ptr<RaceActivityPopup> ShowActivityView(std::string_view className,
                                                      const std::string& text) override {
    auto* view = NavigationCommander::SharedInstance().UIViewFromClassName<JUVActivityView>(
        std::string(className));
    // Null tells the caller that no view came back for the class name, so there is no popup to
    // hide later.
    if (!view) return nullptr;
    view->InitWithTitle("", text);
    view->ShowWithAnimation(true);
    return std::make_shared<PopupHandle<JUVActivityView>>(view);
  }

  std::shared_ptr<RaceActivityPopup> ShowAlertView(
      std::string_view className, const std::optional<std::string>& title,
      const std::string& message, const std::optional<std::string>& firstButton,
      const std::optional<std::string>& secondButton, AlertAction firstAction,
      AlertAction secondAction) override {
    auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
        std::string(className));
    if (!alert) return nullptr;
    // Title and button texts that were not given are passed on as empty strings. The two actions
    // are moved into the alert, so they must not be used here afterwards.
    alert->InitWithTitle(title.value_or(""), message, firstButton.value_or(""),
                         secondButton.value_or(""), std::move(firstAction),
                         std::move(secondAction));
    alert->ShowWithAnimation(true);
    return std::make_shared<PopupHandle<JUVAlertView>>(alert);
  }
};

// The open lobby's manager, or null.
RaceLobbyManager* OpenLobbyManager() {
  // Null covers two cases: no lobby is open, or the open lobby has no manager.
  RaceChallengeLobby* lobby = RaceChallengeManager::SharedInstance().raceLobbyView();
  return lobby ? lobby->LobbyManager() : nullptr;
}

}  // namespace

void InstallRaceLobbyServices() {
  // The slots are given plain pointers, so both adapters are function statics, which live on after
  // this function returns.
  static LobbyRaceManagerServices raceManagerServices;
  ServiceSlot<RaceManagerServices>::Install(&raceManagerServices);
  static LobbyRaceActivityViews activityViews;
  ServiceSlot<RaceActivityViews>::Install(&activityViews);

  UnityBridgeSlots& bridge = UnityBridge();
  // A scene signal that arrives with no lobby open is dropped and not kept for the next lobby. The
  // three scene callbacks differ in the state their manager call enters: multiplayer idle,
  // campaign entry or drivers' challenge entry.
  bridge.SetRaceLobbySceneIsLoaded = [](bool loaded) {
    if (RaceLobbyManager* manager = OpenLobbyManager()) manager->SetUnitySceneIsLoaded(loaded);
  };
  bridge.SetRaceLobbySceneIsLoadedForCampaign = [](bool loaded) {
    if (RaceLobbyManager* manager = OpenLobbyManager()) {
      manager->SetUnitySceneIsLoadedForCampaign(loaded);
    }
  };
  bridge.SetRaceLobbySceneIsLoadedForDriversChallenge = [](bool loaded) {
    if (RaceLobbyManager* manager = OpenLobbyManager()) {
      manager->SetUnitySceneIsLoadedForDriversChallenge(loaded);
    }
  };
  // The idle room's racer on show: taken while the lobby is up and idle; nothing further shows it.
  bridge.ShowRaceLobbyIdleUser = [](const std::shared_ptr<SSUser>& /*user*/) {
    RaceLobbyManager* manager = OpenLobbyManager();
    // True tells the bridge that the lobby took the racer. With no lobby open, or in a state of
    // another class name, the answer is false.
    return manager && manager->StateClassName() == RaceLobbyMPIdleState::kClassName;
  };

  ScreenQueries::Get().LogoutAndCloseRaceSocket = [] {
    VCSocketRequests::LogoutAndCloseRaceSocket();
  };
  // A turf-war lobby's swap goes through the joining flow of the manager's helper.
  RaceLobbySlots::Get().SwapRooms = [](JoinRaceChatHelper& helper, VCTurfWarLoginSource* turfWarManager) {
    helper.SwapRooms(turfWarManager);
  };
}
