// NavigationBarUpgraded: the bar across the top of every menu screen. It shows the player (avatar,
// name, level), a screen's title or the race-lobby car and room, cash and gems with a buy button
// and a sale mark, the mechanic boosts, and the chat, friends, team and help buttons. What it shows
// is a state (nav_bar_states.h): the base state belongs to the screen underneath, the current one
// may be a temporary title state while a screen opened from the bar is up. It lives for the whole
// run on the navigation controller's object. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/color.h"
#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "model/chat_conversation.h"
#include "platform/helpshift_support.h"
#include "ui/navbar/nav_bar_states.h"
#include "ui/screens/app_delegate_ui.h"

class AvatarImageView;
class CarClassSmallView;
class JUVToolbarButton;
class UIEventButton;
class UIGrid;
class UILabel;
class UISprite;
class UITable;

// The bar's fixed texts: localisation keys, sprite names, class names, keys and tags.
struct NavigationBarTexts {
  static constexpr const char* kAccountTitleKey = "NavBarAccountTitle";
  static constexpr const char* kChatTitleKey = "NavBarChatTitle";
  static constexpr const char* kFriendsTitleKey = "NavBarFriendsTitle";
  static constexpr const char* kLevelPatternKey = "NavBarLevelPattern";
  static constexpr const char* kRoomPatternKey = "NavBarRoomPattern";
  static constexpr const char* kRoomPlaceholderKey = "NavBarRoomPlaceholder";
  static constexpr const char* kBoostOnKey = "NavBarBoostOn";
  static constexpr const char* kBoostOffKey = "NavBarBoostOff";
  static constexpr const char* kBoostOnSprite = "navbar_boost_on";
  static constexpr const char* kBoostOffSprite = "navbar_boost_off";
  static constexpr const char* kChallengeBoostOnBackground = "navbar_challenge_boost_on";
  static constexpr const char* kChallengeBoostOffBackground = "navbar_challenge_boost_off";
  static constexpr const char* kFullscreenOnSprite = "navbar_fullscreen_exit";
  static constexpr const char* kFullscreenOffSprite = "navbar_fullscreen_enter";
  static constexpr const char* kAvatarImageKind = "avatar";

  static constexpr const char* kAccountScreen = "MyAccountViewController";
  static constexpr const char* kMechanicBoostScreen = "MechanicBoostView";
  static constexpr const char* kChatScreen = "ChatViewController";
  static constexpr const char* kFriendsScreen = "FriendsController";
  static constexpr const char* kRacerLicenseScreen = "RacerLicenseViewController";
  static constexpr const char* kCurrencyStoreScreen = "CurrencyController";
  static constexpr const char* kWorldMapViewClassName = "WorldMapView";

  static constexpr const char* kChatConversationKey = "conversation";
  static constexpr const char* kChatConversationValue = ChatConversationIDs::Team;

  static constexpr const char* kSwapRaceRoomNotification = "NavigationBarSwapRaceRoomNotification";
  // The two sales names as their poster posts them.
  static constexpr const char* kCurrencySalesChangedNotification = "CurrencySalesChangedNotification";
  static constexpr const char* kMysteryBoxSalesChangedNotification = "MysteryBoxSalesChangedNotification";
  static constexpr const char* kUnseenChatReceivedNotification = "UnseenChatReceivedNotification";

  // Help desk: settings, metadata keys, tags and FAQ options.
  static constexpr const char* kApiKeySetting = "helpdesk.api_key";
  static constexpr const char* kDomainSetting = "helpdesk.domain";
  static constexpr const char* kAppIdSetting = "helpdesk.app_id";
  static constexpr const char* kMetaUsername = "username";
  static constexpr const char* kMetaPurchaseScore = "purchaseScore";
  static constexpr const char* kMetaPendingTransactions = "pendingTransactions";
  static constexpr const char* kMetaTags = "hs-tags";
  static constexpr const char* kSpenderTierPrefix = "spender_tier_";
  static constexpr const char* kNoSpenderTierTag = "spender_none";
  static constexpr const char* kGameTag = "velocare";
  static constexpr const char* kNewPlayerTag = "new_player";
  static constexpr int kNewPlayerSessions = 5;
  static constexpr const char* kFaqContactKey = "enableContactUs";
  static constexpr const char* kFaqContactForSpender = "always";
  static constexpr const char* kFaqContactForOthers = "after_viewing_faqs";
  static constexpr const char* kFaqOtherKey = "gotoConversationAfterContactUs";
  static constexpr const char* kFaqOtherValue = "yes";
};

class NavigationBarUpgraded : public NavigationBarBase, public NotificationObserver {
 public:
  COMPONENT_CLONE(NavigationBarUpgraded)
  // The disabled look of the bar's buttons.
  static constexpr Color kDisabledColor{1.0f, 1.0f, 1.0f, 0.5f};
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kLabelWidthMargin = 90.0f;
  // The depth of the bar's panel: above every screen's panels (a few tens at most, modal stacks
  // included) and below the loading overlay (300), the banners (350) and the popups (400 on).
  static constexpr int kPanelDepth = 200;
  static constexpr int64_t kTurfWarLegCutoffSeconds = 10;

  Handle<GameObject> MainGroup;
  Handle<UITable> ButtonTable;
  Handle<GameObject> UserGroup;
  Handle<UIEventButton> AccountButton;
  Handle<AvatarImageView> AvatarView;
  Handle<UILabel> UsernameLabel;
  Handle<UILabel> LevelLabel;
  Handle<GameObject> TitleGroup;
  Handle<UIEventButton> TitleBackButton;
  Handle<UILabel> TitleLabel;
  Handle<GameObject> CarInfoGroup;
  Handle<UIEventButton> CarInfoBackButton;
  Handle<UILabel> CarNameLabel;
  Handle<CarClassSmallView> CarClassBadge;
  Handle<GameObject> RoomGroup;
  Handle<UIEventButton> TrackRefreshButton;
  Handle<UILabel> RoomLabel;
  Handle<GameObject> BoostGroup;
  Handle<UIEventButton> BoostToggleButton;
  Handle<UILabel> BoostCountLabel;
  Handle<UILabel> BoostStateLabel;
  Handle<UISprite> BoostStateSprite;
  Handle<UIGrid> RightButtonGrid;
  Handle<JUVToolbarButton> ChatButton;
  Handle<JUVToolbarButton> FriendButton;
  Handle<JUVToolbarButton> TeamButton;
  Handle<JUVToolbarButton> HelpButton;
  Handle<UIEventButton> FullscreenButton;
  Handle<UILabel> CashLabel;
  Handle<UILabel> GemsLabel;
  Handle<UIEventButton> BuyCurrencyButton;
  Handle<GameObject> SaleBadge;
  Handle<GameObject> ChallengeGroup;
  Handle<GameObject> ChallengeBoostGroup;
  Handle<UIEventButton> ChallengeBoostToggleButton;
  Handle<UILabel> ChallengeCashLabel;
  Handle<UILabel> ChallengeGemsLabel;
  Handle<GameObject> ExtraGroup;

  std::shared_ptr<NavBarBaseState> BaseState;
  std::shared_ptr<NavBarBaseState> CurrentState;
  std::string BaseTitle;
  std::string CurrentTitle;
  std::unique_ptr<HelpshiftiOS::Support> HelpshiftSupport;
  bool SuppressSaleBadge = false;

  NavigationBarUpgraded();
  NavigationBarUpgraded(const NavigationBarUpgraded& other);
  ~NavigationBarUpgraded() override;

  // Registers the help desk's two callbacks by name (once per process).
  static void RegisterMessages();
  // The app's navigation bar when it is this kind (the one the screens show); null otherwise.
  static NavigationBarUpgraded* Current();

  void GetUIComponents() override;
  using UIView::Initialize;
  void Initialize() override;
  void InitializeHelpShift();

  // ---- States --------------------------------------------------------------------------------
  void SetNavBarBaseState(int state);
  void SetNavBarBaseState(int state, const std::optional<std::string>& title);
  void SetToNavBarBaseState() override;
  void SetNavBarCurrentState(int state) override;
  void SetNavBarCurrentState(int state, const std::optional<std::string>& title);
  void SetNavBarCurrentState(std::shared_ptr<NavBarBaseState> state, const std::optional<std::string>& title);
  const std::string& GetNavigationBarTitle() const { return CurrentTitle; }
  void SetCurrentTitle(const std::string& title);
  void RefreshNavigationBar();
  void RefreshNavigationBar(const NSNotification& notification);
  void OnPropertyChanged(const NSNotification& notification);
  void ConfigureRightHandView();
  void ShowBoostChallengeState(bool hasBoostChoice);
  void EnableNavBar(bool enabled);

  // ---- Showing and sliding -------------------------------------------------------------------
  void ShowBarWithAnimation(bool animated);
  void HideBarWithAnimation(bool animated);
  void Show() override;
  void Hide() override { HideBarWithAnimation(false); }
  void ToggleFullscreen();

  // ---- Buttons -------------------------------------------------------------------------------
  void OnAccountButton(UIEventButton* sender);
  void OnTitleBackButton(UIEventButton* sender);
  void OnCarInfoBackButton(UIEventButton* sender);
  void OnTrackRefreshButton(UIEventButton* sender);
  void OnBoostToggleButton(UIEventButton* sender);
  void OnChallengeBoostToggleButton(UIEventButton* sender);
  void OnChatButton(UIEventButton* sender);
  void OnFriendButton(UIEventButton* sender);
  void OnTeamButton(UIEventButton* sender);
  void OnHelpShiftButton(UIEventButton* sender);
  void OnFullscreenButton(UIEventButton* sender);
  void OnBuyCurrencyButton(UIEventButton* sender);
  void LoadTeamView();

  // ---- Help-desk callbacks, by name on the bar's object ---------------------------------------
  void helpshiftSessionEnded(std::string text);
  void didReceiveInAppNotificationCount(std::string count);

  // The spender-tier tag for a purchase score and the tiers' thresholds.
  static std::string SpenderTierTag(const std::vector<int32_t>& tiers, int32_t purchaseScore);

  void RemapReferences(const ObjectMap& map) override;

 private:
  void ChallengeBoostToggled();
  void OpenFriends();
  // Opens the racer-licence screen; when it is the top modal screen it runs `then` on completion.
  void OpenRacerLicenseThen(void (NavigationBarUpgraded::*then)());
};
