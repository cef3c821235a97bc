// What the race lobby and the live challenge need of folders built above them (social services
// and others), one narrow interface per neighbour, installed at start-up through ServiceSlot by
// the folder that owns it. Until one is installed its defaults answer neutrally. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/screens/screen_types.h"

// The game-service achievements (SocialAchievementsManager). The default keeps the unlocked ids
// in order and sends nothing.
class LobbyAchievementsService {
 public:
  virtual ~LobbyAchievementsService() = default;
  virtual void UnlockAchievement(const std::string& id) { unlocked.push_back(id); }
  virtual void IncrementAchievement(const std::string& id, int32_t steps) { incremented.emplace_back(id, steps); }

  std::vector<std::string> unlocked;
  std::vector<std::pair<std::string, int32_t>> incremented;
};

// The game-service leaderboards (SocialLeaderboardManager). The default keeps the submitted
// scores in order and sends nothing.
class LobbyLeaderboardsService {
 public:
  virtual ~LobbyLeaderboardsService() = default;
  virtual void SubmitScore(const std::string& leaderboard, int64_t score) { submitted.emplace_back(leaderboard, score); }

  std::vector<std::pair<std::string, int64_t>> submitted;
};

// Sharing a result (FacebookServicesManager and the Google Play Games helper). The default is
// signed out of both: no session, no Google sign-in, and every request fails.
class LobbySocialShareService {
 public:
  using Done = std::function<void(bool ok)>;
  virtual ~LobbySocialShareService() = default;
  virtual bool FacebookSessionValid() { return false; }
  virtual void FacebookIsAllowedToPost(Done done) {
    if (done) done(false);
  }
  // Logs in and loads the user; done(true) once the user is loaded.
  virtual void FacebookLogin(Done done) {
    if (done) done(false);
  }
  virtual void FacebookReauthorize(Done done) {
    if (done) done(false);
  }
  virtual void FacebookPostMessageWithImageAndLink(const std::string& /*message*/, const std::string& /*link*/,
                                                   const std::string& /*name*/, const std::string& /*caption*/,
                                                   const std::string& /*description*/,
                                                   const std::string& /*picture*/, Done done) {
    if (done) done(false);
  }
  // DoesZorvexConsiderThemLoggedIn answered 1.
  virtual bool GoogleSignedIn() { return false; }
  virtual void GooglePostMessage(const std::string& /*message*/) {}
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

// The dealership's claim of a prize car (its claim tree built from the prize's car ids), handed
// over in the dealership's data. The default adds nothing.
class LobbyClaimTreeService {
 public:
  virtual ~LobbyClaimTreeService() = default;
  // Puts the claim tree of the cars into the dealership's data.
  virtual void AddClaimTree(NavigationData& /*data*/, const std::vector<int32_t>& /*carIds*/) {}
};

// The dealership's data keys and the entry mode of a prize claim.
namespace DealershipDataKeys {
inline constexpr const char* DealershipMissionIDKey = "DealershipMissionID";
inline constexpr const char* DealershipEntryModeKey = "DealershipEntryMode";
inline constexpr const char* DealershipEntryModeClaim = "Claim";
}  // namespace DealershipDataKeys
