#include "platform/game_services_sdk.h"

#include <deque>
#include <optional>

#include "engine/settings.h"

PlatformEvent<bool> GameCenterManager::playerAuthenticatedEvent;
PlatformEvent<const std::string&> GameCenterManager::playerFailedToAuthenticateEvent;
PlatformEvent<bool> GameCenterManager::playerLoggedOutEvent;
PlatformEvent<const std::string&> GameCenterManager::profilePhotoLoadedEvent;
PlatformEvent<const std::string&> GameCenterManager::profilePhotoFailedEvent;
PlatformEvent<const std::vector<GameCenterPlayer>&> GameCenterManager::playerDataLoadedEvent;
PlatformEvent<const std::string&> GameCenterManager::playerDataFailedToLoadEvent;
PlatformEvent<const std::string&> GPGManager::authenticationSucceededEvent;
PlatformEvent<const std::string&> GPGManager::authenticationFailedEvent;
PlatformEvent<bool> GPGManager::userSignedOutEvent;
PlatformEvent<const std::string&> GPGManager::profileImageLoadedAtPathEvent;

namespace {

struct SignIn {
  bool succeeds = false;
  std::string playerId;
  std::string name;
  std::string avatarUrl;
};

struct State {
  bool gameCenterSignedIn = false;
  SignIn gameCenterPlayer;
  std::deque<SignIn> gameCenterScripts;
  bool playGamesSignedIn = false;
  SignIn playGamesPlayer;
  std::deque<SignIn> playGamesScripts;
  bool signOutIgnored = false;
  int initCount = 0;
  std::optional<std::string> photo;
  std::vector<GameCenterPlayer> friends;
  bool friendsFail = false;
  std::vector<std::string> calls;
};

State& TheState() {
  static State state;
  return state;
}

void Later(std::function<void()> answer) { PostStandInAnswer("GameServices", std::move(answer)); }
void Record(std::string call) { TheState().calls.push_back(std::move(call)); }

// The scripted answer, else the settings under the prefix.
SignIn NextSignIn(std::deque<SignIn>& scripts, const std::string& prefix, const char* defaultId) {
  if (!scripts.empty()) {
    SignIn next = scripts.front();
    scripts.pop_front();
    return next;
  }
  SignIn next;
  next.succeeds = Settings::GetString(prefix, "fail") == "succeed";
  next.playerId = Settings::GetString(prefix + ".player_id", defaultId);
  next.name = Settings::GetString(prefix + ".player_alias", "Velocare Racer");
  return next;
}

}  // namespace

void GameCenterBinding::authenticateLocalPlayer() {
  Record("authenticateLocalPlayer");
  const SignIn answer =
      NextSignIn(TheState().gameCenterScripts, "game_services.stand_in.game_center", "G:1000000001");
  Later([answer] {
    State& s = TheState();
    if (answer.succeeds) {
      s.gameCenterSignedIn = true;
      s.gameCenterPlayer = answer;
      GameCenterManager::playerAuthenticatedEvent.Raise(true);
    } else {
      GameCenterManager::playerFailedToAuthenticateEvent.Raise("The player is not signed in to Game Center");
    }
  });
}

bool GameCenterBinding::isPlayerAuthenticated() { return TheState().gameCenterSignedIn; }

std::string GameCenterBinding::playerAlias() {
  const State& s = TheState();
  return s.gameCenterSignedIn ? s.gameCenterPlayer.name : "";
}

std::string GameCenterBinding::playerIdentifier() {
  const State& s = TheState();
  return s.gameCenterSignedIn ? s.gameCenterPlayer.playerId : "";
}

void GameCenterBinding::loadProfilePhotoForLocalPlayer() {
  Record("loadProfilePhotoForLocalPlayer");
  const std::optional<std::string> photo = TheState().photo;
  Later([photo] {
    if (photo && !photo->empty()) {
      GameCenterManager::profilePhotoLoadedEvent.Raise(*photo);
    } else {
      GameCenterManager::profilePhotoFailedEvent.Raise("The player has no photo");
    }
  });
}

void GameCenterBinding::retrieveFriends(bool loadProfileImages, bool loadAliases) {
  Record(std::string("retrieveFriends ") + (loadProfileImages ? "true" : "false") + "|" +
         (loadAliases ? "true" : "false"));
  const State& s = TheState();
  const std::vector<GameCenterPlayer> friends = s.friends;
  const bool fails = s.friendsFail || !s.gameCenterSignedIn;
  Later([friends, fails] {
    if (fails) {
      GameCenterManager::playerDataFailedToLoadEvent.Raise("The friends could not be loaded");
    } else {
      GameCenterManager::playerDataLoadedEvent.Raise(friends);
    }
  });
}

void PlayGameServices::init(const std::string& clientId, bool requestAppStateScope,
                            bool fetchMetadataAfterAuthentication, bool pauseUnityWhileShowingFullScreenViews) {
  Record("init " + clientId + "|" + (requestAppStateScope ? "true" : "false") + "|" +
         (fetchMetadataAfterAuthentication ? "true" : "false") + "|" +
         (pauseUnityWhileShowingFullScreenViews ? "true" : "false"));
  ++TheState().initCount;
}

void PlayGameServices::authenticate() {
  Record("authenticate");
  const SignIn answer =
      NextSignIn(TheState().playGamesScripts, "game_services.stand_in.play_games", "113000000000000000001");
  Later([answer] {
    State& s = TheState();
    if (answer.succeeds) {
      s.playGamesSignedIn = true;
      s.playGamesPlayer = answer;
      GPGManager::authenticationSucceededEvent.Raise(answer.playerId);
    } else {
      GPGManager::authenticationFailedEvent.Raise("The sign-in was cancelled");
    }
  });
}

bool PlayGameServices::isSignedIn() { return TheState().playGamesSignedIn; }

void PlayGameServices::signOut() {
  Record("signOut");
  State& s = TheState();
  if (s.signOutIgnored) {
    s.signOutIgnored = false;
    return;
  }
  s.playGamesSignedIn = false;
  s.playGamesPlayer = {};
  Later([] { GPGManager::userSignedOutEvent.Raise(true); });
}

GPGPlayerInfo PlayGameServices::getLocalPlayerInfo() {
  const State& s = TheState();
  if (!s.playGamesSignedIn) return {};
  return {s.playGamesPlayer.avatarUrl, s.playGamesPlayer.avatarUrl, s.playGamesPlayer.name, s.playGamesPlayer.playerId};
}

void PlayGameServices::loadProfileImageForUri(const std::string& uri) {
  Record("loadProfileImageForUri " + uri);
  const std::optional<std::string> photo = TheState().photo;
  // The plug-in raises nothing when the image cannot be had.
  if (photo && !photo->empty()) Later([path = *photo] { GPGManager::profileImageLoadedAtPathEvent.Raise(path); });
}

void PlayGameServices::showShareDialog(const std::string& prefillText, const std::string& urlToShare) {
  Record("showShareDialog " + prefillText + "|" + urlToShare);
}

void PlayGameServices::incrementAchievement(const std::string& achievementId, int numSteps) {
  Record("incrementAchievement " + achievementId + "|" + std::to_string(numSteps));
}

void PlayGameServices::unlockAchievement(const std::string& achievementId, bool showsCompletionNotification) {
  Record("unlockAchievement " + achievementId + "|" + (showsCompletionNotification ? "true" : "false"));
}

void PlayGameServices::revealAchievement(const std::string& achievementId) {
  Record("revealAchievement " + achievementId);
}

void PlayGameServices::showAchievements() { Record("showAchievements"); }

void PlayGameServices::showLeaderboards() { Record("showLeaderboards"); }

void PlayGameServices::showLeaderboard(const std::string& leaderboardId, int timeScope) {
  Record("showLeaderboard " + leaderboardId + "|" + std::to_string(timeScope));
}

void PlayGameServices::submitScore(const std::string& leaderboardId, int64_t score) {
  Record("submitScore " + leaderboardId + "|" + std::to_string(score));
}

void GameServicesStandIn::ScriptGameCenter(bool succeeds, const std::string& playerId, const std::string& alias) {
  TheState().gameCenterScripts.push_back({succeeds, playerId, alias, ""});
}

void GameServicesStandIn::ScriptPlayGames(bool succeeds, const std::string& playerId, const std::string& name,
                                          const std::string& avatarUrl) {
  TheState().playGamesScripts.push_back({succeeds, playerId, name, avatarUrl});
}

void GameServicesStandIn::SignInPlayGamesSilently(const std::string& playerId, const std::string& name) {
  State& s = TheState();
  s.playGamesSignedIn = true;
  s.playGamesPlayer = {true, playerId, name, ""};
  Later([playerId] { GPGManager::authenticationSucceededEvent.Raise(playerId); });
}

void GameServicesStandIn::ScriptPlayGamesSignOutIgnored() { TheState().signOutIgnored = true; }

void GameServicesStandIn::ScriptProfilePhoto(const std::string& path) { TheState().photo = path; }

void GameServicesStandIn::ScriptFriends(const std::vector<GameCenterPlayer>& friends, bool failed) {
  State& s = TheState();
  s.friends = friends;
  s.friendsFail = failed;
}

void GameServicesStandIn::LogOutGameCenter() {
  TheState().gameCenterSignedIn = false;
  Later([] { GameCenterManager::playerLoggedOutEvent.Raise(true); });
}

std::vector<std::string> GameServicesStandIn::RecordedCalls() { return TheState().calls; }

int GameServicesStandIn::PlayGamesInitCount() { return TheState().initCount; }

void GameServicesStandIn::Reset() {
  TheState() = State{};
  GameCenterManager::playerAuthenticatedEvent.Clear();
  GameCenterManager::playerFailedToAuthenticateEvent.Clear();
  GameCenterManager::playerLoggedOutEvent.Clear();
  GameCenterManager::profilePhotoLoadedEvent.Clear();
  GameCenterManager::profilePhotoFailedEvent.Clear();
  GameCenterManager::playerDataLoadedEvent.Clear();
  GameCenterManager::playerDataFailedToLoadEvent.Clear();
  GPGManager::authenticationSucceededEvent.Clear();
  GPGManager::authenticationFailedEvent.Clear();
  GPGManager::userSignedOutEvent.Clear();
  GPGManager::profileImageLoadedAtPathEvent.Clear();
}
