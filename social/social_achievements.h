// The game's achievements and leaderboards at Google Play Games. SocialAchievementsManager
// forwards to GooglePlayServicesManager only while the Play Games helper counts the player as
// signed in; SocialLeaderboardManager calls the service directly, signed in or not. Game Center
// receives neither. InstallSocialAchievementServices hands both to the folders below that ask
// for them (the race results, the team score board and the account card); car delivery reaches
// them through the push services' installer slot, the prize claims through the composition root.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

class SocialAchievementsManager {
 public:
  static SocialAchievementsManager& SharedInstance();

  void ShowAchievements();
  void RevealAchievement(const std::string& id);
  void UnlockAchievement(const std::string& id) { UnlockAchievement(id, true); }
  void UnlockAchievement(const std::string& id, bool showBanner);
  void IncrementAchievement(const std::string& id, int32_t steps);

 private:
  SocialAchievementsManager() = default;
};

class SocialLeaderboardManager {
 public:
  static SocialLeaderboardManager& SharedInstance();

  void ShowLeaderboards();
  void ShowLeaderboardWeekly(const std::string& id);
  void ShowLeaderboardAllTime(const std::string& id);
  void SubmitScore(const std::string& id, int64_t score);

 private:
  SocialLeaderboardManager() = default;
};

void InstallSocialAchievementServices();
