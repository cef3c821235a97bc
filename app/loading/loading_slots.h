// What the start-up chain and the reload need of the folders above the engine bridge (turf war,
// hints, chat, top bar, AI opponents, race challenges, purchases, the first-start log-in popup,
// the language selection, the debug log). The composition root fills them at start-up; an
// empty entry is skipped and answers neutrally (turf war not ready, no popup choice, ...).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "api/vc_web_requests.h"

struct LoadingSlots {
  // ---- Reload ----
  std::function<bool()> TurfWarIsReady;
  // Puts the turf-war managers of event types 0 and 1 into their background state.
  std::function<void()> TurfWarToBackground;
  std::function<void()> ResetHintsManager;
  std::function<void(bool enabled)> EnableNavBar;
  std::function<void(bool animated)> HideNavBar;
  std::function<void()> ClearChatLobbyMessage;
  // Drops the cached computer opponent, clears the slow-connection hint flag and sets the
  // challenge state to none.
  std::function<void()> ResetRaceChallenges;
  // Sends the reload log (current user id, new game-services id) to the debug log.
  std::function<void(const std::string& userId, const std::string& gameServicesId)> SendReloadLog;

  // ---- Steps 1-5 ----
  std::function<void()> CreatePurchaseManager;
  // Shows the first-start log-in choice; the answer is (type, id1, id2). Empty: the player skips.
  using LoginChosen = std::function<void(int32_t type, const std::string& id1, const std::string& id2)>;
  std::function<void(LoginChosen)> ShowFirstTimeLoginPopup;
  std::function<void(int32_t)> SetNavBarBaseState;
  // The Game Center helper's player, sent with a game-services log-in; none when signed out.
  std::function<std::optional<GameServicesPlayerInfo>()> GameCenterPlayerInfo;
  // The set-up of the folders above after a log-in: tuning settings, remote notifications,
  // missions, car makes, team data, drivers' challenge, Game Center settings, the player's
  // missions, and the flag that permits automatic game-services sign-in.
  std::function<void()> ConfigureAfterLogin;
  // The player's language and its stored localisation version.
  std::function<std::string()> CurrentPlayerLanguage;
  std::function<int32_t(const std::string& language)> LanguageLocVersion;
  std::function<void(const std::string& language, int32_t version)> SetLanguageLocVersion;
  // Builds and loads the language's dictionary from the downloaded file.
  std::function<void(const std::string& language)> LoadLanguageDictionary;
};

LoadingSlots& LoadingSlotsOf();
