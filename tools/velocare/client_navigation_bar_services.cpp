/*
 * Answers the top bar's questions by forwarding each one to the manager that holds the data; the
 * class keeps no state of its own. Room questions go straight to the challenge manager. Lobby
 * questions go through the chain of challenge manager, open lobby, lobby manager and, for the leg
 * timer, lobby view. A link in that chain can be null, so each is tested and a neutral answer is
 * given when one is absent.
 */
#include "tools/velocare/client_navigation_bar_services.h"

#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/room/race_lobby_view.h"
#include "lobby/room/race_room_info.h"
#include "model/turf_war.h"
#include "social/chat_manager.h"
#include "store/app_store_connector.h"
#include "tools/velocare/client_boost_services.h"
#include "store/sales/juv_sales_manager.h"
#include "teams/turf_war/vc_turf_war_event_helper.h"

namespace {

RaceChallengeManager& Challenge() {
  return RaceChallengeManager::SharedInstance();
}

// Null while no lobby is open. Callers ask afresh on each call and keep no pointer between calls.
RaceLobbyManager* LobbyManager() {
  RaceChallengeLobby* lobby = Challenge().raceLobbyView();
  return lobby ? lobby->LobbyManager() : nullptr;
}

}  // namespace

bool ClientNavigationBarServices::AreThereAnyNonExpiredCurrencySalesNotIncludingSpecials() {
  return JUVSalesManager::Instance().AreThereAnyNonExpiredCurrencySalesNotIncludingSpecials();
}

bool ClientNavigationBarServices::AreThereMysteryBoxSales() {
  return JUVSalesManager::Instance().AreThereMysteryBoxSales();
}

int ClientNavigationBarServices::GetUnreadConversations() {
  // Counts conversations, not messages: two conversations with five unread messages each give 2.
  return static_cast<int>(ChatManager::SharedInstance().GetUnreadConversations().size());
}

nlohmann::ordered_json ClientNavigationBarServices::SimplePendingTransactionList() {
  // Made an array explicitly, because a default-constructed JSON value is null: with nothing
  // pending the bar gets an empty array.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const std::string& entry : AppStoreConnector::SharedInstance().SimplePendingTransactionList()) {
    list.push_back(entry);
  }
  return list;
}

std::optional<std::string> ClientNavigationBarServices::RaceRoomID() {
  const auto& info = Challenge().raceRoomInfo();
  // Empty both when there is no room and when the room has no id yet.
  return info ? info->RoomID : std::nullopt;
}

int32_t ClientNavigationBarServices::RaceRoomType() {
  const auto& info = Challenge().raceRoomInfo();
  return info ? info->RoomType : 0;
}

bool ClientNavigationBarServices::IsTurfWarRoom() {
  return Challenge().InTurfWarRoom;
}

std::shared_ptr<SSRace> ClientNavigationBarServices::challengeCurrentRace() {
  return Challenge().challengeCurrentRace();
}

std::optional<int64_t> ClientNavigationBarServices::SecondsRemainingForCurrentTurfWarLeg() {
  RaceLobbyManager* manager = LobbyManager();
  RaceLobbyView* view = manager ? manager->raceLobbyView() : nullptr;
  // The conditional yields a temporary smart pointer, and binding it to a const reference keeps it
  // alive until the function returns, so the bare pointer given to the helper below stays valid.
  // No lobby, no view or no leg gives no value, which is distinct from a leg with 0 seconds left.
  const auto& leg = view ? view->CurrentTurfWarEventLeg() : nullptr;
  if (!leg) return std::nullopt;
  return VCTurfWarEventHelper::GetSecondsRemainingForLeg(leg.get());
}

bool ClientNavigationBarServices::FlagResultInProgress() {
  RaceLobbyManager* manager = LobbyManager();
  return manager && manager->ResultInProgress;
}

std::string ClientNavigationBarServices::CurrentLobbyStateName() {
  RaceLobbyManager* manager = LobbyManager();
  return manager ? manager->StateClassName() : std::string();
}

void ClientNavigationBarServices::ConfigureLiveRace(const std::shared_ptr<SSRace>& race,
                                                    int humanUsers, int32_t roomType) {
  RaceLobbyManager* manager = LobbyManager();
  // Without a lobby or its race manager the request is dropped silently. The caller supplies the
  // race, user count and room type; both delegates come from the lobby manager.
  if (!manager || !manager->raceManager) return;
  manager->raceManager->ConfigureLiveRace(race, manager->ControlsDelegate(),
                                          manager->ResultsDelegate(), humanUsers, roomType);
}

void ClientNavigationBarServices::ToggleBoost(bool on, std::function<void()> success,
                                              std::function<void()> failure) {
  ClientBoostToggle(on, std::move(success), std::move(failure));
}
