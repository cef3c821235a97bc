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

struct GameServicesState {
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

GameServicesState& TheGameServicesState() {
  static GameServicesState state;
  return state;
}

void AnswerGameServicesLater(std::function<void()> answer) { PostStandInAnswer("GameServices", std::move(answer)); }
void RecordGameServicesCall(std::string call) { TheGameServicesState().calls.push_back(std::move(call)); }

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
  RecordGameServicesCall("authenticateLocalPlayer");
  const SignIn answer =
      NextSignIn(TheGameServicesState().gameCenterScripts, "game_services.stand_in.game_center", "G:1000000001");
  AnswerGameServicesLater([answer] {
    GameServicesState& s = TheGameServicesState();
    if (answer.succeeds) {
      s.gameCenterSignedIn = true;
      s.gameCenterPlayer = answer;
      GameCenterManager::playerAuthenticatedEvent.Raise(true);
    } else {
      GameCenterManager::playerFailedToAuthenticateEvent.Raise("The player is not signed in to Game Center");
    }
  });
}

bool GameCenterBinding::isPlayerAuthenticated() { return TheGameServicesState().gameCenterSignedIn; }

std::string GameCenterBinding::playerAlias() {
  const GameServicesState& s = TheGameServicesState();
  return s.gameCenterSignedIn ? s.gameCenterPlayer.name : "";
}

std::string GameCenterBinding::playerIdentifier() {
  const GameServicesState& s = TheGameServicesState();
  return s.gameCenterSignedIn ? s.gameCenterPlayer.playerId : "";
}

void GameCenterBinding::loadProfilePhotoForLocalPlayer() {
  RecordGameServicesCall("loadProfilePhotoForLocalPlayer");
  const std::optional<std::string> photo = TheGameServicesState().photo;
  AnswerGameServicesLater([photo] {
    if (photo && !photo->empty()) {
      GameCenterManager::profilePhotoLoadedEvent.Raise(*photo);
    } else {
      GameCenterManager::profilePhotoFailedEvent.Raise("The player has no photo");
    }
  });
}

void GameCenterBinding::retrieveFriends(bool loadProfileImages, bool loadAliases) {
  RecordGameServicesCall(std::string("retrieveFriends ") + (loadProfileImages ? "true" : "false") + "|" +
         (loadAliases ? "true" : "false"));
  const GameServicesState& s = TheGameServicesState();
  const std::vector<GameCenterPlayer> friends = s.friends;
  const bool fails = s.friendsFail || !s.gameCenterSignedIn;
  AnswerGameServicesLater([friends, fails] {
    if (fails) {
      GameCenterManager::playerDataFailedToLoadEvent.Raise("The friends could not be loaded");
    } else {
      GameCenterManager::playerDataLoadedEvent.Raise(friends);
    }
  });
}

void PlayGameServices::init(const std::string& clientId, bool requestAppStateScope,
                            bool fetchMetadataAfterAuthentication, bool pauseUnityWhileShowingFullScreenViews) {
  RecordGameServicesCall("init " + clientId + "|" + (requestAppStateScope ? "true" : "false") + "|" +
         (fetchMetadataAfterAuthentication ? "true" : "false") + "|" +
         (pauseUnityWhileShowingFullScreenViews ? "true" : "false"));
  ++TheGameServicesState().initCount;
}

void PlayGameServices::authenticate() {
  RecordGameServicesCall("authenticate");
  const SignIn answer =
      NextSignIn(TheGameServicesState().playGamesScripts, "game_services.stand_in.play_games", "113000000000000000001");
  AnswerGameServicesLater([answer] {
    GameServicesState& s = TheGameServicesState();
    if (answer.succeeds) {
      s.playGamesSignedIn = true;
      s.playGamesPlayer = answer;
      GPGManager::authenticationSucceededEvent.Raise(answer.playerId);
    } else {
      GPGManager::authenticationFailedEvent.Raise("The sign-in was cancelled");
    }
  });
}

bool PlayGameServices::isSignedIn() { return TheGameServicesState().playGamesSignedIn; }

void PlayGameServices::signOut() {
  RecordGameServicesCall("signOut");
  GameServicesState& s = TheGameServicesState();
  if (s.signOutIgnored) {
    s.signOutIgnored = false;
    return;
  }
  s.playGamesSignedIn = false;
  s.playGamesPlayer = {};
  AnswerGameServicesLater([] { GPGManager::userSignedOutEvent.Raise(true); });
}

GPGPlayerInfo PlayGameServices::getLocalPlayerInfo() {
  const GameServicesState& s = TheGameServicesState();
  if (!s.playGamesSignedIn) return {};
  return {s.playGamesPlayer.avatarUrl, s.playGamesPlayer.avatarUrl, s.playGamesPlayer.name, s.playGamesPlayer.playerId};
}

void PlayGameServices::loadProfileImageForUri(const std::string& uri) {
  RecordGameServicesCall("loadProfileImageForUri " + uri);
  const std::optional<std::string> photo = TheGameServicesState().photo;
  // The plug-in raises nothing when the image cannot be had.
  if (photo && !photo->empty()) AnswerGameServicesLater([path = *photo] { GPGManager::profileImageLoadedAtPathEvent.Raise(path); });
}

void PlayGameServices::showShareDialog(const std::string& prefillText, const std::string& urlToShare) {
  RecordGameServicesCall("showShareDialog " + prefillText + "|" + urlToShare);
}

void PlayGameServices::incrementAchievement(const std::string& achievementId, int numSteps) {
  RecordGameServicesCall("incrementAchievement " + achievementId + "|" + std::to_string(numSteps));
}

void PlayGameServices::unlockAchievement(const std::string& achievementId, bool showsCompletionNotification) {
  RecordGameServicesCall("unlockAchievement " + achievementId + "|" + (showsCompletionNotification ? "true" : "false"));
}

void PlayGameServices::revealAchievement(const std::string& achievementId) {
  RecordGameServicesCall("revealAchievement " + achievementId);
}

void PlayGameServices::showAchievements() { RecordGameServicesCall("showAchievements"); }

void PlayGameServices::showLeaderboards() { RecordGameServicesCall("showLeaderboards"); }

void PlayGameServices::showLeaderboard(const std::string& leaderboardId, int timeScope) {
  RecordGameServicesCall("showLeaderboard " + leaderboardId + "|" + std::to_string(timeScope));
}

void PlayGameServices::submitScore(const std::string& leaderboardId, int64_t score) {
  RecordGameServicesCall("submitScore " + leaderboardId + "|" + std::to_string(score));
}

void GameServicesStandIn::ScriptGameCenter(bool succeeds, const std::string& playerId, const std::string& alias) {
  TheGameServicesState().gameCenterScripts.push_back({succeeds, playerId, alias, ""});
}

void GameServicesStandIn::ScriptPlayGames(bool succeeds, const std::string& playerId, const std::string& name,
                                          const std::string& avatarUrl) {
  TheGameServicesState().playGamesScripts.push_back({succeeds, playerId, name, avatarUrl});
}

void GameServicesStandIn::SignInPlayGamesSilently(const std::string& playerId, const std::string& name) {
  GameServicesState& s = TheGameServicesState();
  s.playGamesSignedIn = true;
  s.playGamesPlayer = {true, playerId, name, ""};
  AnswerGameServicesLater([playerId] { GPGManager::authenticationSucceededEvent.Raise(playerId); });
}

void GameServicesStandIn::ScriptPlayGamesSignOutIgnored() { TheGameServicesState().signOutIgnored = true; }

void GameServicesStandIn::ScriptProfilePhoto(const std::string& path) { TheGameServicesState().photo = path; }

void GameServicesStandIn::ScriptFriends(const std::vector<GameCenterPlayer>& friends, bool failed) {
  GameServicesState& s = TheGameServicesState();
  s.friends = friends;
  s.friendsFail = failed;
}

void GameServicesStandIn::LogOutGameCenter() {
  TheGameServicesState().gameCenterSignedIn = false;
  AnswerGameServicesLater([] { GameCenterManager::playerLoggedOutEvent.Raise(true); });
}

std::vector<std::string> GameServicesStandIn::RecordedCalls() { return TheGameServicesState().calls; }

int GameServicesStandIn::PlayGamesInitCount() { return TheGameServicesState().initCount; }

void GameServicesStandIn::Reset() {
  TheGameServicesState() = GameServicesState{};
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
