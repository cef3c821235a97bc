// What the race lobby and the live challenge need of folders built above them (social services
// and others), one narrow interface per neighbour, installed at start-up through ServiceSlot by
// the folder that owns it. Until one is installed its defaults answer neutrally. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/color.h"
#include "model/chat_message.h"
#include "ui/screens/screen_types.h"

class UserCar;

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

// The chat store as the race lobby reads it (ChatManager and ChatDisplayInfo). The default has no
// room name, no lobby message and shows every line white.
class LobbyChatService {
 public:
  virtual ~LobbyChatService() = default;
  // ChatManager.CurrentRaceChatRoomName.
  virtual std::string CurrentRaceChatRoomName() { return {}; }
  // ChatManager.ChatLobbyMessageToDisplay; none when there is none.
  virtual std::optional<ChatMessage> ChatLobbyMessageToDisplay() { return std::nullopt; }
  // ChatDisplayInfo: the colour of a message as the viewer sees it.
  virtual Color ChatDisplayColor(const ChatMessage& /*message*/, const std::string& /*viewerID*/) {
    return Color{1.0f, 1.0f, 1.0f, 1.0f};
  }
};

// One race lobby's AnnouncementHandler: while initialised it turns race announcements into
// race-room chat messages. The default does nothing.
class LobbyAnnouncementHandler {
 public:
  virtual ~LobbyAnnouncementHandler() = default;
  virtual void Initialize(int32_t /*cooldownSeconds*/) {}
  virtual void CleanUp() {}
};

// Makes the lobby's announcement handlers. The default makes handlers that do nothing.
class LobbyAnnouncementService {
 public:
  virtual ~LobbyAnnouncementService() = default;
  virtual std::shared_ptr<LobbyAnnouncementHandler> MakeAnnouncementHandler() {
    return std::make_shared<LobbyAnnouncementHandler>();
  }
};

// The in-game banner commander's hold (NotificationCommander.ShouldQueue). The default holds
// nothing and only remembers the last request.
class LobbyBannerService {
 public:
  virtual ~LobbyBannerService() = default;
  // True makes new banners wait (and hides the one shown); false lets the next one show.
  virtual void SetShouldQueue(bool queue) { shouldQueue = queue; }

  bool shouldQueue = false;
};

// The device class (CheckDeviceType.IsDeviceUnderpowered). The default is a capable device.
class LobbyDeviceService {
 public:
  virtual ~LobbyDeviceService() = default;
  virtual bool IsDeviceUnderpowered() { return false; }
};

// The avatar popup (AvatarAlertView) as the lobby opens it: made by class name, then set up here.
class LobbyAvatarAlert {
 public:
  static constexpr std::string_view kClassName = "AvatarAlertView";
  virtual ~LobbyAvatarAlert() = default;
  // Hint mode: the hint type, the text and one button, whose tap runs onButton.
  virtual void InitHint(int32_t hintType, const std::string& text, const std::string& button,
                        std::function<void()> onButton) = 0;
  // Misconduct-report mode: two choices, the inappropriate name and another reason. A popup
  // without that mode ignores it (its choices never run).
  virtual void InitMisconductReport(std::function<void()> /*inappropriateName*/,
                                    std::function<void()> /*other*/) {}
  // A report's outcome in hint layout: the text and two buttons (the second may be empty) in the
  // given popup mode; only the accept button runs a callback.
  virtual void InitReportResult(int32_t /*hintType*/, const std::string& /*text*/,
                                const std::string& /*acceptTitle*/, const std::string& /*cancelTitle*/,
                                int32_t /*popupMode*/, std::function<void()> /*onAccept*/) {}
  virtual void ShowWithAnimation(bool animated) = 0;
};

// The garage's post-race maintenance popup (PostRaceMaintenanceView) as the campaign's return to
// the world map opens it: made by class name, then set up here.
class LobbyPostRaceMaintenancePopup {
 public:
  static constexpr std::string_view kClassName = "PostRaceMaintenanceView";
  virtual ~LobbyPostRaceMaintenancePopup() = default;
  virtual void ClearCompletionBlock() = 0;
  virtual void SetUserCarForMaintenance(const std::shared_ptr<UserCar>& car) = 0;
  // Set by the race room's return, which wants the player's racer state updated on closing.
  virtual void SetUpdateRacerStateOnClose(bool update) = 0;
  virtual void Show() = 0;
};

// The dealership's claim of a prize car (its claim tree built from the prize's car ids), handed
// over in the dealership's data. The default adds nothing.
class LobbyClaimTreeService {
 public:
  virtual ~LobbyClaimTreeService() = default;
  // Puts the claim tree of the cars into the dealership's data.
  virtual void AddClaimTree(NavigationData& /*data*/, const std::vector<int32_t>& /*carIds*/) {}
  // Puts the ordinary showroom tree into the dealership's data (the tutorial results' Next).
  virtual void AddShowroomTree(NavigationData& /*data*/) {}
};

// The dealership's data keys and the entry mode of a prize claim.
namespace DealershipDataKeys {
inline constexpr const char* DealershipMissionIDKey = "DealershipMissionID";
inline constexpr const char* DealershipEntryModeKey = "DealershipEntryMode";
inline constexpr const char* DealershipEntryModeClaim = "Claim";
inline constexpr const char* DealershipEntryModeDefault = "Default";
}  // namespace DealershipDataKeys
