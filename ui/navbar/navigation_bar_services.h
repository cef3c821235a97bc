// What the top bar asks of folders above the user interface: the chat store's unread
// conversations, the sales manager and the store connector's pending purchases, the race
// challenge manager and the race lobby, the mechanic boost toggle and the engine's full-screen
// flag. Each folder installs its implementation at start-up;
// until then the neutral defaults answer (no unread chats, no sales, no room, no lobby state, a
// toggle that never answers). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/slot_installation.h"

class SSRace;

class NavigationBarServices {
 public:
  virtual ~NavigationBarServices() = default;

  // ---- Chat and store ------------------------------------------------------------------------
  virtual int GetUnreadConversations() { return 0; }
  virtual bool AreThereAnyNonExpiredCurrencySalesNotIncludingSpecials() { return false; }
  virtual bool AreThereMysteryBoxSales() { return false; }
  virtual nlohmann::ordered_json SimplePendingTransactionList() { return nlohmann::ordered_json::array(); }

  // ---- Race room and lobby -------------------------------------------------------------------
  // The current race room's id; none without room information.
  virtual std::optional<std::string> RaceRoomID() { return std::nullopt; }
  virtual int32_t RaceRoomType() { return 0; }
  // The room was joined for a turf-war event.
  virtual bool IsTurfWarRoom() { return false; }
  // Seconds left in the lobby's current turf-war leg; none without a leg.
  virtual std::optional<int64_t> SecondsRemainingForCurrentTurfWarLeg() { return std::nullopt; }
  virtual bool FlagResultInProgress() { return false; }
  // The class name of the lobby's current state; empty without a lobby.
  virtual std::string CurrentLobbyStateName() { return {}; }
  virtual std::shared_ptr<SSRace> challengeCurrentRace() { return nullptr; }
  // The lobby's race manager configures the live race again.
  virtual void ConfigureLiveRace(const std::shared_ptr<SSRace>& /*race*/, int /*humanUsers*/,
                                 int32_t /*roomType*/) {}

  // ---- Mechanic boost and screen -----------------------------------------------------------
  virtual void ToggleBoost(bool /*on*/, std::function<void()> /*success*/,
                           std::function<void()> /*failure*/) {}
  virtual bool IsFullScreen() { return fullScreen_; }
  virtual void SetFullScreen(bool on) { fullScreen_ = on; }

  static NavigationBarServices& Get() {
    static NavigationBarServices neutral;
    NavigationBarServices* installed = Installed();
    return installed ? *installed : neutral;
  }
  [[nodiscard]] static SlotInstallation<NavigationBarServices> InstallScoped(NavigationBarServices& services) {
    return SlotInstallation<NavigationBarServices>(Installed(), services);
  }

 private:
  static NavigationBarServices*& Installed() {
    static NavigationBarServices* services = nullptr;
    return services;
  }
  bool fullScreen_ = false;
};

// A screen that runs a step when it completes (the racer-licence screen the bar opens before
// friends and team).
class CompletionTakingScreen {
 public:
  virtual ~CompletionTakingScreen() = default;
  virtual void SetCompletion(std::function<void()> completion) = 0;
};
