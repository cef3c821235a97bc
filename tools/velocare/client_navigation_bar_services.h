// What the top bar asks of the folders above the user interface, answered by the client's own
// layers. The composition root makes one object of this class and installs it for the whole run;
// each folder adds its entries here: the chat store's unread count, the store connector's
// pending purchases, the race room from the challenge manager, the lobby's state, result flag,
// leg timer and live race from the open race lobby. Main thread only.
#pragma once

#include "ui/navbar/navigation_bar_services.h"

class ClientNavigationBarServices : public NavigationBarServices {
 public:
  // ---- Chat (the chat store's unread conversations) ----
  int GetUnreadConversations() override;

  // ---- The store: its sales and the connector's pending purchases ----
  bool AreThereAnyNonExpiredCurrencySalesNotIncludingSpecials() override;
  bool AreThereMysteryBoxSales() override;
  nlohmann::ordered_json SimplePendingTransactionList() override;

  // ---- Race room (the challenge manager) ----
  std::optional<std::string> RaceRoomID() override;
  int32_t RaceRoomType() override;
  bool IsTurfWarRoom() override;
  std::shared_ptr<SSRace> challengeCurrentRace() override;

  // ---- The open race lobby (its manager and overlay) ----
  std::optional<int64_t> SecondsRemainingForCurrentTurfWarLeg() override;
  bool FlagResultInProgress() override;
  std::string CurrentLobbyStateName() override;
  void ConfigureLiveRace(const std::shared_ptr<SSRace>& race, int humanUsers,
                         int32_t roomType) override;

  // ---- The mechanic boost manager ----
  void ToggleBoost(bool on, std::function<void()> success, std::function<void()> failure) override;
};
