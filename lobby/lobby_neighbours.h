// What the race lobby and the live challenge need of folders built above them (social services
// and others), one narrow interface per neighbour, installed at start-up through ServiceSlot by
// the folder that owns it. Until one is installed its defaults answer neutrally. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The game-service achievements (SocialAchievementsManager). The default keeps the unlocked ids
// in order and sends nothing.
class LobbyAchievementsService {
 public:
  virtual ~LobbyAchievementsService() = default;
  virtual void UnlockAchievement(const std::string& id) { unlocked.push_back(id); }

  std::vector<std::string> unlocked;
};

// The interstitial ads between races (AdHelper and the interstitial ad screen). The default shows
// none.
class LobbyAdHelperService {
 public:
  // Posted by the interstitial ad screen when it is done (and again when it is destroyed).
  static constexpr std::string_view InterstitialAdsControllerClosedNotification =
      "InterstitialAdsControllerClosedNotification";

  virtual ~LobbyAdHelperService() = default;
  // AdHelper.ShouldShowInterstitial.
  virtual bool ShouldShowInterstitial() { return false; }
  // Makes the interstitial ad screen by class name and initialises it; false when none was made.
  virtual bool ShowInterstitialController() { return false; }
};
