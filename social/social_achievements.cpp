/*
 * Forwards achievement and score calls from the game's lobby and player code to Google Play Games.
 * Small stateless adapters implement the interfaces those folders declare and pass each call to
 * one of two singletons. Achievement calls then go through a signed-in check to
 * GooglePlayServicesManager, while leaderboard calls go straight to the static PlayGameServices
 * functions. The adapters come into use when InstallSocialAchievementServices puts their addresses
 * into the interfaces' slots.
 */
#include "social/social_achievements.h"

#include "lobby/lobby_neighbours.h"
#include "platform/game_services_sdk.h"
#include "player/player_team_neighbours.h"
#include "social/account/my_account_info_view.h"
#include "social/game_services_helper.h"

namespace {

// Asked afresh on each achievement call, so a sign-in or sign-out counts from the next call on; no
// answer is kept here.
bool SignedInToPlayGames() {
  return GameServicesHelperManager::SharedInstance().GameServicesHelperGooglePlay().DoesZorvexConsiderThemLoggedIn();
}

GooglePlayServicesManager& PlayGames() { return GooglePlayServicesManager::SharedInstance(); }

SocialAchievementsManager& Achievements() { return SocialAchievementsManager::SharedInstance(); }
SocialLeaderboardManager& Leaderboards() { return SocialLeaderboardManager::SharedInstance(); }

class LobbyAchievements : public LobbyAchievementsService {
 public:
  // Picks the one-argument overload, which passes showBanner as true.
  void UnlockAchievement(const std::string& id) override { Achievements().UnlockAchievement(id); }
  void IncrementAchievement(const std::string& id, int32_t steps) override {
    Achievements().IncrementAchievement(id, steps);
  }
};

class LobbyLeaderboards : public LobbyLeaderboardsService {
 public:
  void SubmitScore(const std::string& leaderboard, int64_t score) override {
    Leaderboards().SubmitScore(leaderboard, score);
  }
};

class TeamScoreBoard : public PlayerSocialLeaderboardService {
 public:
  // This interface gives the score first and the board second, the reverse of the manager's
  // SubmitScore, so the two are swapped here.
  void SubmitScore(int64_t score, const std::string& leaderboardID) override {
    Leaderboards().SubmitScore(leaderboardID, score);
  }
};

class AccountCenter : public AccountSocialCenterService {
 public:
  void ShowAchievements() override { Achievements().ShowAchievements(); }
  void ShowLeaderboards() override { Leaderboards().ShowLeaderboards(); }
};

}  // namespace

SocialAchievementsManager& SocialAchievementsManager::SharedInstance() {
  static SocialAchievementsManager manager;
  return manager;
}

void SocialAchievementsManager::ShowAchievements() {
  if (SignedInToPlayGames()) PlayGames().ShowAchievements();
}

void SocialAchievementsManager::RevealAchievement(const std::string& id) {
  if (SignedInToPlayGames()) PlayGames().RevealAchievement(id);
}

// While signed out the call is dropped: nothing is queued for a later sign-in and the caller gets
// no result. The other achievement methods do the same.
void SocialAchievementsManager::UnlockAchievement(const std::string& id, bool showBanner) {
  if (SignedInToPlayGames()) PlayGames().UnlockAchievement(id, showBanner);
}

void SocialAchievementsManager::IncrementAchievement(const std::string& id, int32_t steps) {
  if (SignedInToPlayGames()) PlayGames().IncrementAchievement(id, steps);
}

SocialLeaderboardManager& SocialLeaderboardManager::SharedInstance() {
  static SocialLeaderboardManager manager;
  return manager;
}

void SocialLeaderboardManager::ShowLeaderboards() { PlayGameServices::showLeaderboards(); }

void SocialLeaderboardManager::ShowLeaderboardWeekly(const std::string& id) {
  PlayGameServices::showLeaderboard(id, PlayGameServices::TimeScopeThisWeek);
}

void SocialLeaderboardManager::ShowLeaderboardAllTime(const std::string& id) {
  PlayGameServices::showLeaderboard(id, PlayGameServices::TimeScopeAllTime);
}

void SocialLeaderboardManager::SubmitScore(const std::string& id, int64_t score) {
  PlayGameServices::submitScore(id, score);
}

// The adapters are function statics because the slots are handed their addresses, which must stay
// valid after this function returns.
void InstallSocialAchievementServices() {
  static LobbyAchievements lobbyAchievements;
  static LobbyLeaderboards lobbyLeaderboards;
  static TeamScoreBoard teamScoreBoard;
  static AccountCenter accountCenter;
  ServiceSlot<LobbyAchievementsService>::Install(&lobbyAchievements);
  ServiceSlot<LobbyLeaderboardsService>::Install(&lobbyLeaderboards);
  PlayerSocialLeaderboard::Install(&teamScoreBoard);
  AccountSocialCenter::Install(&accountCenter);
}
