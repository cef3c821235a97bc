// Stand-ins for the two game-service plug-ins: Game Center (GameCenterBinding with the events of
// GameCenterManager) and Google Play Games (PlayGameServices with the events of GPGManager).
// Answers arrive on a later frame, as the plug-ins' do. A Game Center sign-in answers what a test
// scripted (GameServicesStandIn), else the setting game_services.stand_in.game_center ("succeed"
// or "fail", default fail: a device without a Game Center account) with the player
// game_services.stand_in.player_id and alias game_services.stand_in.player_alias; Play Games
// likewise under game_services.stand_in.play_games. Every call is recorded. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform_event.h"

// One player as Game Center's player-data event gives it.
struct GameCenterPlayer {
  std::string playerId;
  std::string alias;
};

class GameCenterBinding {
 public:
  static void authenticateLocalPlayer();
  static bool isPlayerAuthenticated();
  static std::string playerAlias();
  static std::string playerIdentifier();
  static void loadProfilePhotoForLocalPlayer();
  static void retrieveFriends(bool loadProfileImages, bool loadAliases);
};

class GameCenterManager {
 public:
  static PlatformEvent<bool> playerAuthenticatedEvent;  // always true
  static PlatformEvent<const std::string&> playerFailedToAuthenticateEvent;
  static PlatformEvent<bool> playerLoggedOutEvent;  // always true
  static PlatformEvent<const std::string&> profilePhotoLoadedEvent;  // the file's path
  static PlatformEvent<const std::string&> profilePhotoFailedEvent;
  static PlatformEvent<const std::vector<GameCenterPlayer>&> playerDataLoadedEvent;
  static PlatformEvent<const std::string&> playerDataFailedToLoadEvent;
};

// The local player's record at Play Games.
struct GPGPlayerInfo {
  std::string avatarUrl;
  std::string avatarUrlHiRes;
  std::string name;
  std::string playerId;
};

class PlayGameServices {
 public:
  static void init(const std::string& clientId, bool requestAppStateScope, bool fetchMetadataAfterAuthentication,
                   bool pauseUnityWhileShowingFullScreenViews);
  static void authenticate();
  static bool isSignedIn();
  static void signOut();
  static GPGPlayerInfo getLocalPlayerInfo();
  static void loadProfileImageForUri(const std::string& uri);
  static void showShareDialog(const std::string& prefillText, const std::string& urlToShare);
  static void incrementAchievement(const std::string& achievementId, int numSteps);
  static void unlockAchievement(const std::string& achievementId, bool showsCompletionNotification);
  static void revealAchievement(const std::string& achievementId);
  static void showAchievements();
  // Time scopes of showLeaderboard.
  enum LeaderboardTimeScope { TimeScopeToday = 1, TimeScopeThisWeek = 2, TimeScopeAllTime = 3 };
  static void showLeaderboards();
  static void showLeaderboard(const std::string& leaderboardId, int timeScope);
  static void submitScore(const std::string& leaderboardId, int64_t score);
};

class GPGManager {
 public:
  static PlatformEvent<const std::string&> authenticationSucceededEvent;  // the player id
  static PlatformEvent<const std::string&> authenticationFailedEvent;
  static PlatformEvent<bool> userSignedOutEvent;  // always true
  static PlatformEvent<const std::string&> profileImageLoadedAtPathEvent;
};

class GameServicesStandIn {
 public:
  // The next sign-in of the service succeeds as this player or fails.
  static void ScriptGameCenter(bool succeeds, const std::string& playerId = "", const std::string& alias = "");
  static void ScriptPlayGames(bool succeeds, const std::string& playerId = "", const std::string& name = "",
                              const std::string& avatarUrl = "");
  // Play Games signs the player in without a dialog now (as after init on a known device):
  // signed in at once, its success event on a later frame.
  static void SignInPlayGamesSilently(const std::string& playerId, const std::string& name = "");
  // The next sign-out of Play Games leaves the player signed in (a sign-out the service ignores).
  static void ScriptPlayGamesSignOutIgnored();
  // The file given by the next profile-photo load (empty: the load fails).
  static void ScriptProfilePhoto(const std::string& path);
  // The next friends request answers these players (or fails when failed is set).
  static void ScriptFriends(const std::vector<GameCenterPlayer>& friends, bool failed = false);
  // The service signs the player out by itself (Game Center's logged-out event).
  static void LogOutGameCenter();
  // Every call, in order, as "method arg|arg" texts.
  static std::vector<std::string> RecordedCalls();
  static int PlayGamesInitCount();
  // Forgets sessions, scripts, calls and every event's handlers (tests).
  static void Reset();
};
