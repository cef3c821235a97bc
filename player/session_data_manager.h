// SessionDataManager: what the game knows about the current session and never saves: the
// socket server addresses and the main socket they open, the base addresses of assets, user
// images, engine bundles and the localisation file, the friends, friend requests and teammates
// the socket server reports with their presence, and the users of the race room the player is
// in. One instance per run, created on first use and dropped at application quit. Main thread
// only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/notification_center.h"
#include "model/race_lobby_user_tree.h"
#include "model/ss_user.h"

class SessionDataManager : public NotificationObserver {
 public:
  using Json = nlohmann::ordered_json;
  using UserMap = std::map<std::string, std::shared_ptr<SSUser>>;

  // Created on first access; a new, empty manager after OnApplicationQuit.
  static SessionDataManager& SharedInstance();
  // Drops the shared instance. References to it are no longer valid.
  static void OnApplicationQuit();

  SessionDataManager();
  ~SessionDataManager() override;
  SessionDataManager(const SessionDataManager&) = delete;
  SessionDataManager& operator=(const SessionDataManager&) = delete;

  // Copies the static data's two Game Center settings when the game-settings record exists;
  // otherwise leaves them.
  void configureGameCenterSettings();

  // Base address of game assets (images, sounds).
  std::string assetBaseURLString;
  // Address of the all-files (static data) download.
  std::string allFileURLString;
  // Base address of user images (avatars, team logos).
  std::string userAssetBaseURLString;
  // Base address of engine asset bundles: asset base, engine version and platform, each
  // followed by a separator.
  std::string unityAssetBaseURLString;
  // Address of the localisation file.
  std::string locFileURL;

  bool UnityBackgroundDownloaderComplete = false;
  double DailyBonusCapResetTime = 0;
  bool ShouldUseGameCenter = false;
  int32_t GameCenterTimeout = 0;
  // Free disk space the server requires, in megabytes.
  float requiredAvailableSpaceMB = 0;
  int32_t localeVersion = 0;
  // Until when the stored localisation stays valid, seconds since 1970.
  double localeValidThrough = 0;

  // The socket server addresses in the order the server gave them.
  const std::vector<std::string>& SocketServerAddresses() const {
    return sessionSocketServerAddresses_;
  }
  // The address reply arrived: replaces the addresses and opens the main socket with them.
  void updateSocketServerAddresses(const NSNotification& notification);
  // The address request failed: empties the addresses.
  void clearSocketServerAddresses();

 private:
  std::vector<std::string> sessionSocketServerAddresses_;
};
