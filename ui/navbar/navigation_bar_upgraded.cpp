/*
 * Runs the top bar: wires its buttons, shows balances and badges, swaps its states and slides it
 * off and on screen. GetUIComponents connects taps and help-desk messages, and Initialize
 * subscribes to data changes. The bar keeps a base state to return to and a current state that may
 * replace it; most notifications reach the current state's ConfigureView, which in the boost-based
 * states leads on to ConfigureRightHandView. Button handlers open screens through
 * NavigationCommander, and several put up the title state as they do.
 */
#include "ui/navbar/navigation_bar_upgraded.h"

#include <algorithm>
#include <array>

#include "api/socket/vc_socket_requests.h"
#include "engine/log.h"
#include "engine/messages.h"
#include "engine/localization.h"
#include "engine/settings.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_tweener.h"
#include "foundation/juv_log.h"
#include "foundation/utilities.h"
#include "model/extra_login_info.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/team.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/session_data_manager.h"
#include "player/player_store_texts.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/carviews/car_class_views.h"
#include "ui/display/image_views.h"
#include "ui/interface_sounds.h"
#include "ui/navbar/navigation_bar_services.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/unity_scene_bridge.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/widgets/ui_utilities.h"
#include "ui/team_screen_texts.h"

namespace {

// The lobby states in which the player may swap rooms.
constexpr std::array<const char*, 8> kSwapStates = {
    "RaceLobbyMPIdleState",        "RaceLobbyMPIdleNoReplayState",
    "RaceLobbyMPViewUserState",    "RaceLobbyMPRaceResultsSpectatorState",
    "RaceLobbyMPReturnToMPLobbyFromSpectatorRaceState",
    "RaceLobbyCampIdleState",      "RaceLobbyDCIdleState",
    "RaceLobbyTurfWarsEnterState",
};

// Works byte by byte. The parameter is unsigned char because std::toupper is undefined for
// negative values other than EOF, which a plain char may hold.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

bool ModalAnimating() { return NavigationCommander::SharedInstance().IsModalAnimating; }

void Click() { InterfaceSounds::Get().PlayInterfaceSound(); }

// Anchors and stretches under the bar follow the screen; a slide switches them off.
void EnableLayoutSteps(GameObject* root, bool enabled) {
  for (UILayoutStep* step : root->GetComponentsInChildren<UILayoutStep>(true)) step->SetEnabled(enabled);
}

}  // namespace

NavigationBarUpgraded::NavigationBarUpgraded() = default;

// Copies the references to the bar's parts, which still name the original's parts until
// RemapReferences turns them to the copy's own. A new handle field has to be added in both places.
// HelpshiftSupport is a unique_ptr and is not carried over, so a copy has no help desk until its
// own Initialize runs.
NavigationBarUpgraded::NavigationBarUpgraded(const NavigationBarUpgraded& other)
    : NavigationBarBase(other),
      NotificationObserver(other),
      MainGroup(other.MainGroup), ButtonTable(other.ButtonTable), UserGroup(other.UserGroup),
      AccountButton(other.AccountButton), AvatarView(other.AvatarView), UsernameLabel(other.UsernameLabel),
      LevelLabel(other.LevelLabel), TitleGroup(other.TitleGroup), TitleBackButton(other.TitleBackButton),
      TitleLabel(other.TitleLabel), CarInfoGroup(other.CarInfoGroup), CarInfoBackButton(other.CarInfoBackButton),
      CarNameLabel(other.CarNameLabel), CarClassBadge(other.CarClassBadge), RoomGroup(other.RoomGroup),
      TrackRefreshButton(other.TrackRefreshButton), RoomLabel(other.RoomLabel), BoostGroup(other.BoostGroup),
      BoostToggleButton(other.BoostToggleButton), BoostCountLabel(other.BoostCountLabel),
      BoostStateLabel(other.BoostStateLabel), BoostStateSprite(other.BoostStateSprite),
      RightButtonGrid(other.RightButtonGrid), ChatButton(other.ChatButton), FriendButton(other.FriendButton),
      TeamButton(other.TeamButton), HelpButton(other.HelpButton), FullscreenButton(other.FullscreenButton),
      CashLabel(other.CashLabel), GemsLabel(other.GemsLabel), BuyCurrencyButton(other.BuyCurrencyButton),
      SaleBadge(other.SaleBadge), ChallengeGroup(other.ChallengeGroup),
      ChallengeBoostGroup(other.ChallengeBoostGroup), ChallengeBoostToggleButton(other.ChallengeBoostToggleButton),
      ChallengeCashLabel(other.ChallengeCashLabel), ChallengeGemsLabel(other.ChallengeGemsLabel),
      ExtraGroup(other.ExtraGroup), SuppressSaleBadge(other.SuppressSaleBadge) {}

// The current state keeps a raw pointer to this bar and may be registered with the notification
// center, so it is made to leave before the bar goes.
NavigationBarUpgraded::~NavigationBarUpgraded() {
  if (CurrentState) CurrentState->Exit();
}

// The static initialiser runs its lambda on the first call and not again, so several bars can call
// this while each message method is registered once.
void NavigationBarUpgraded::RegisterMessages() {
  static const bool registered = [] {
    MessageTable::Register<NavigationBarUpgraded, std::string>(HelpshiftiOS::Support::kSessionEndedMethod,
                                                               &NavigationBarUpgraded::helpshiftSessionEnded);
    MessageTable::Register<NavigationBarUpgraded, std::string>(
        HelpshiftiOS::Support::kCountMethod, &NavigationBarUpgraded::didReceiveInAppNotificationCount);
    return true;
  }();
  (void)registered;
}

// Connects taps to handlers and skips buttons that are not set. Each call adds the handlers again,
// so it belongs to a bar's one-time setup. The callbacks hold a handle, not this, so a tap after
// the bar is destroyed does nothing.
void NavigationBarUpgraded::GetUIComponents() {
  RegisterMessages();
  const Handle<NavigationBarUpgraded> self = ObjectMap::HandleOf(this);
  auto route = [&self](UIEventButton* button, void (NavigationBarUpgraded::*handler)(UIEventButton*)) {
    if (!button) return;
    button->OnClickCallback.Add([self, handler](UIEventButton* sender) {
      if (NavigationBarUpgraded* bar = self.Get()) (bar->*handler)(sender);
    });
  };
  route(AccountButton.Get(), &NavigationBarUpgraded::OnAccountButton);
  route(TitleBackButton.Get(), &NavigationBarUpgraded::OnTitleBackButton);
  route(CarInfoBackButton.Get(), &NavigationBarUpgraded::OnCarInfoBackButton);
  route(TrackRefreshButton.Get(), &NavigationBarUpgraded::OnTrackRefreshButton);
  route(BoostToggleButton.Get(), &NavigationBarUpgraded::OnBoostToggleButton);
  route(ChallengeBoostToggleButton.Get(), &NavigationBarUpgraded::OnChallengeBoostToggleButton);
  route(ChatButton.Get(), &NavigationBarUpgraded::OnChatButton);
  route(FriendButton.Get(), &NavigationBarUpgraded::OnFriendButton);
  route(TeamButton.Get(), &NavigationBarUpgraded::OnTeamButton);
  route(HelpButton.Get(), &NavigationBarUpgraded::OnHelpShiftButton);
  route(FullscreenButton.Get(), &NavigationBarUpgraded::OnFullscreenButton);
  route(BuyCurrencyButton.Get(), &NavigationBarUpgraded::OnBuyCurrencyButton);
  if (UIEventButton* b = FullscreenButton.Get()) b->gameObject()->SetActive(false);
  if (JUVToolbarButton* b = HelpButton.Get()) b->gameObject()->SetActive(true);
  if (UIGrid* grid = RightButtonGrid.Get()) grid->repositionNow = true;
  for (UIEventButton* b : std::initializer_list<UIEventButton*>{TeamButton.Get(), ChatButton.Get(), FriendButton.Get(),
                                                                TitleBackButton.Get(), HelpButton.Get(),
                                                                FullscreenButton.Get(), BuyCurrencyButton.Get()}) {
    if (b) b->SetImageColorForState(kDisabledColor, UIControlState::Disabled);
  }
  if (UIEventButton* b = BuyCurrencyButton.Get()) b->SetBackgroundColorForState(kDisabledColor, UIControlState::Disabled);
}

void NavigationBarUpgraded::Initialize() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  using Self = NavigationBarUpgraded;
  // RefreshNavigationBar has two overloads, and the cast picks the one that takes a notification.
  // It is a compile-time constant because AddObserver takes the method as a template argument.
  constexpr auto refresh = static_cast<void (Self::*)(const NSNotification&)>(&Self::RefreshNavigationBar);
  center.AddObserver<refresh>(this, NavigationBarTexts::kUnseenChatReceivedNotification);
  center.AddObserver<refresh>(this, PlayerStoreTexts::UserImageUpdatedNotification);
  // User data changes go straight to the right-hand view, past the state, so balances stay current
  // even in the challenge states, whose ConfigureView does not update them.
  center.AddObserver<&Self::OnPropertyChanged>(this, PlayerStoreTexts::UserDataChangedNotification);
  center.AddObserver<refresh>(this, UserDataManager::TeamApplicationsUpdatedNotification);
  center.AddObserver<refresh>(this, NavigationBarTexts::kCurrencySalesChangedNotification);
  center.AddObserver<refresh>(this, NavigationBarTexts::kMysteryBoxSalesChangedNotification);
  center.AddObserver<refresh>(this, User::BoostLeftChangedNotification);
  center.AddObserver<refresh>(this, User::BoostToggleChangedNotification);
  InitializeHelpShift();
}

// Passes on the object's name as it is now, so a later rename would not reach the help desk. The
// message methods become known through RegisterMessages, which GetUIComponents calls.
void NavigationBarUpgraded::InitializeHelpShift() {
  HelpshiftSupport = std::make_unique<HelpshiftiOS::Support>();
  nlohmann::ordered_json config = nlohmann::ordered_json::object();
  config[HelpshiftiOS::Support::kReceiverObjectKey] = gameObject()->name();
  HelpshiftSupport->install(Settings::GetString(NavigationBarTexts::kApiKeySetting, ""),
                            Settings::GetString(NavigationBarTexts::kDomainSetting, ""),
                            Settings::GetString(NavigationBarTexts::kAppIdSetting, ""), config);
  HelpshiftSupport->getNotificationCount(true);
}

// ---- States ------------------------------------------------------------------------------------

void NavigationBarUpgraded::SetNavBarBaseState(int state) { SetNavBarBaseState(state, BaseTitle); }

// An absent title keeps the previous BaseTitle. The call without a title passes BaseTitle back in;
// Upper works on a copy, and upper-casing twice gives the same text. The new base state also
// becomes the current one.
void NavigationBarUpgraded::SetNavBarBaseState(int state, const std::optional<std::string>& title) {
  if (title) BaseTitle = Upper(*title);
  BaseState = GetStateForEnum(state);
  SetToNavBarBaseState();
}

// Enters the stored BaseState object again instead of making a new one, so a state used as base
// must cope with repeated Exit and Enter. A null BaseState leaves the bar with no current state.
void NavigationBarUpgraded::SetToNavBarBaseState() {
  NavigationBarBase::SetToNavBarBaseState();
  SetNavBarCurrentState(BaseState, BaseTitle);
}

void NavigationBarUpgraded::SetNavBarCurrentState(int state) { SetNavBarCurrentState(state, CurrentTitle); }

void NavigationBarUpgraded::SetNavBarCurrentState(int state, const std::optional<std::string>& title) {
  currentState = state;
  SetNavBarCurrentState(GetStateForEnum(state), title);
}

void NavigationBarUpgraded::SetNavBarCurrentState(std::shared_ptr<NavBarBaseState> state,
                                                  const std::optional<std::string>& title) {
  // The title is stored first because Enter configures the view at once, and the title state reads
  // CurrentTitle there. Without a title the previous one stays.
  if (title) CurrentTitle = Upper(*title);
  // The old state leaves before the new one enters; it stays alive until the swap is done.
  const std::shared_ptr<NavBarBaseState> old = CurrentState;
  // On a return to a base state that is already current, old and state are the same object.
  // Entering before leaving would then clean up the state just entered.
  if (old) old->Exit();
  CurrentState = std::move(state);
  if (CurrentState) CurrentState->Enter(this);
}

// Stores the text as given, without the upper-casing done when a title comes with a state change.
// Outside a title state nothing is redrawn, and the text waits in CurrentTitle.
void NavigationBarUpgraded::SetCurrentTitle(const std::string& title) {
  CurrentTitle = title;
  if (dynamic_cast<NavBarTitleState*>(CurrentState.get())) RefreshNavigationBar();
}

void NavigationBarUpgraded::RefreshNavigationBar() {
  if (CurrentState) CurrentState->ConfigureView();
}

void NavigationBarUpgraded::RefreshNavigationBar(const NSNotification& /*notification*/) { RefreshNavigationBar(); }

void NavigationBarUpgraded::OnPropertyChanged(const NSNotification& /*notification*/) { ConfigureRightHandView(); }

void NavigationBarUpgraded::ConfigureRightHandView() {
  // Uses up the callback that ConfigureView left for the next layout. A direct call, as on a user
  // data change, cancels a pending one too, since this run already does its work.
  if (UITable* table = ButtonTable.Get()) table->onReposition.clear();
  NavigationBarServices& services = NavigationBarServices::Get();
  UserDataManager& store = UserDataManager::SharedInstance();
  const std::shared_ptr<User> user = store.User();
  if (JUVToolbarButton* chat = ChatButton.Get()) chat->SetBadgeCount(services.GetUnreadConversations());
  if (JUVToolbarButton* team = TeamButton.Get()) {
    // Applications count for a player who has a team and whose rank may handle join requests.
    // Others get 0, as does a null list, so an older number does not linger.
    int applications = 0;
    if (user->TeamID() &&
        StaticDataManager::SharedInstance().HasTeamMemberPermission(TeamMemberPermissions::HandleJoinRequests,
                                                                    store.MemberRankID)) {
      const auto list = store.teamApplications();
      applications = list ? static_cast<int>(list->size()) : 0;
    }
    team->SetBadgeCount(applications);
  }
  if (JUVToolbarButton* friends = FriendButton.Get()) friends->SetBadgeCount(0);
  if (JUVToolbarButton* help = HelpButton.Get(); help && HelpshiftSupport) {
    help->SetBadgeCount(HelpshiftSupport->getNotificationCount(false));
  }
  const std::string cash = UtilityFunctions::FormatNumber(user->Coins());
  const std::string gems = UtilityFunctions::FormatNumber(user->Points());
  for (UILabel* l : {CashLabel.Get(), ChallengeCashLabel.Get()}) {
    if (l) l->SetText(cash);
  }
  for (UILabel* l : {GemsLabel.Get(), ChallengeGemsLabel.Get()}) {
    if (l) l->SetText(gems);
  }
  // The balance labels get what the table, the grid and the margin leave over; a missing table or
  // grid counts as 0. On a screen 1000 wide with a table of 300 and a grid of 200, that is 500
  // less kLabelWidthMargin. The sizes are read as they stand, which is why ConfigureView waits for
  // the table's layout.
  const float screenWidth = NavigationCommander::SharedInstance().GetScreenDimensions().x;
  const float tableWidth = ButtonTable.Get() ? UIUtilities::GetRelativeSize(ButtonTable.Get()).x : 0.0f;
  const float gridWidth = RightButtonGrid.Get() ? UIUtilities::GetRelativeSize(RightButtonGrid.Get()).x : 0.0f;
  const float width = screenWidth - tableWidth - (gridWidth + kLabelWidthMargin);
  for (UILabel* l : {CashLabel.Get(), GemsLabel.Get()}) {
    // The clamp comes before the cast because converting a float outside the range of int is
    // undefined. The cast drops the fraction: 412.7 becomes 412.
    if (l) l->SetWidth(static_cast<float>(static_cast<int>(std::clamp(width, -2.0e9f, 2.0e9f))));
  }
  if (GameObject* sale = SaleBadge.Get()) {
    // SuppressSaleBadge wins over any sale; otherwise either kind of sale is enough to show the
    // badge.
    sale->SetActive(!SuppressSaleBadge && (services.AreThereAnyNonExpiredCurrencySalesNotIncludingSpecials() ||
                                           services.AreThereMysteryBoxSales()));
  }
}

// The boost switch needs both an offered choice and boosts left: a choice with 3 left gives state
// 2, a choice with 0 left gives 5. This sets the base state, so SetToNavBarBaseState comes back to
// the challenge layout.
void NavigationBarUpgraded::ShowBoostChallengeState(bool hasBoostChoice) {
  SetNavBarBaseState(hasBoostChoice && UserDataManager::SharedInstance().User()->BoostLeft() > 0 ? 2 : 5);
}

// The challenge boost button is left out, because its own state enables it according to whether
// boost is on. The car-info back, track refresh and fullscreen buttons are not affected either.
void NavigationBarUpgraded::EnableNavBar(bool enabled) {
  for (UIEventButton* b : std::initializer_list<UIEventButton*>{
           BuyCurrencyButton.Get(), TitleBackButton.Get(), HelpButton.Get(), TeamButton.Get(), FriendButton.Get(),
           ChatButton.Get(), BoostToggleButton.Get(), AccountButton.Get()}) {
    if (b) b->SetEnabled(enabled);
  }
}

// ---- Showing and sliding ------------------------------------------------------------------------

void NavigationBarUpgraded::HideBarWithAnimation(bool animated) {
  // Hidden changes when a slide starts, not when it ends, so a second call during the slide
  // returns here.
  if (Hidden) return;
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  const float shorter = std::min(screen.x, screen.y);
  // Width over the shorter side: 1.5 for 960 by 640, and 1 for 640 by 960. A screen of size zero
  // falls back to 1, which avoids dividing by zero.
  const float r = shorter > 0.0f ? screen.x / shorter : 1.0f;
  const float ownHeight = UIUtilities::GetRelativeSize(this).y;
  // Half the screen height is the top edge, and the bar's parts hang below its origin, so one bar
  // height more takes them out of view. For a height of 640 and a bar of 50 the target is 370.
  const Vector3 target{0.0f, screen.y / 2.0f + ownHeight, transform()->localPosition.z};
  // Active layout steps follow the screen and would work against the move, so they go off before
  // the position changes. The unanimated branch turns them on again once the bar is in place.
  EnableLayoutSteps(gameObject(), false);
  Hidden = true;
  if (animated) {
    UIView::AnimateWithDurationPosition(kSlideSeconds * r, kSlideSeconds * (1.0f - r), UITweenMethod::EaseIn,
                                        AnimateTransformArg(transform(), target), nullptr);
  } else {
    transform()->localPosition = target;
    EnableLayoutSteps(gameObject(), true);
  }
}

void NavigationBarUpgraded::ShowBarWithAnimation(bool animated) {
  if (!Hidden) return;
  Hidden = false;
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  const float shorter = std::min(screen.x, screen.y);
  const float r = shorter > 0.0f ? screen.x / shorter : 1.0f;
  const Vector3 target{0.0f, screen.y / 2.0f, transform()->localPosition.z};
  if (animated) {
    UIView::AnimateWithDurationPosition(kSlideSeconds * r, 0.0f, UITweenMethod::Linear,
                                        AnimateTransformArg(transform(), target), nullptr);
  } else {
    // A slide still running would go on moving the bar after this, so it is removed before the
    // position is set.
    UITweener::RemoveAll(gameObject());
    transform()->localPosition = target;
  }
}

// Activates the object and nothing more: a bar that was slid away keeps its position until
// ShowBarWithAnimation.
void NavigationBarUpgraded::Show() { gameObject()->SetActive(true); }

void NavigationBarUpgraded::ToggleFullscreen() {
  if (UIEventButton* b = FullscreenButton.Get()) {
    b->SetImageForAllStates(NavigationBarServices::Get().IsFullScreen() ? NavigationBarTexts::kFullscreenOnSprite
                                                                        : NavigationBarTexts::kFullscreenOffSprite);
  }
}

// ---- Buttons ------------------------------------------------------------------------------------

void NavigationBarUpgraded::OnAccountButton(UIEventButton* /*sender*/) {
  if (ModalAnimating()) return;
  Click();
  NavigationCommander::SharedInstance().LoadControllerWithClassName(NavigationBarTexts::kAccountScreen);
  // Replaces the current state and leaves BaseState alone, so SetToNavBarBaseState can bring the
  // earlier bar back later.
  SetNavBarCurrentState(1, Localization::Get(NavigationBarTexts::kAccountTitleKey));
}

void NavigationBarUpgraded::OnTitleBackButton(UIEventButton* /*sender*/) {
  if (ModalAnimating()) return;
  InterfaceSounds::Get().PlayInterfaceSoundBackwards();
  NavigationCommander& commander = NavigationCommander::SharedInstance();
  commander.PerformDismiss();
  commander.PopToHome();
}

void NavigationBarUpgraded::OnCarInfoBackButton(UIEventButton* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSoundBackwards();
  // Queued scene requests are dropped and the race socket is closed before any navigation, so the
  // next screen does not open with them still in place.
  UnitySceneBridge::Get().ClearRequestQueue(false);
  VCSocketRequests::LogoutAndCloseRaceSocket();
  NavigationCommander& commander = NavigationCommander::SharedInstance();
  bool worldMapOnStack = false;
  if (const NavigationItemList* stack = commander.MainStack()) {
    for (const NavigationItem& item : stack->items()) {
      // The map counts whether it is the stack item itself or the view laid over another item.
      // Found at any depth, it makes the button go back one step; otherwise the player goes home.
      if (item.ClassName == NavigationBarTexts::kWorldMapViewClassName ||
          NavigationCommander::IsScreen(item.OverlayView.Get(), NavigationBarTexts::kWorldMapViewClassName)) {
        worldMapOnStack = true;
      }
    }
  }
  if (worldMapOnStack) {
    commander.PerformPop();
  } else {
    commander.PopToHome();
  }
}

void NavigationBarUpgraded::OnTrackRefreshButton(UIEventButton* /*sender*/) {
  NavigationBarServices& services = NavigationBarServices::Get();
  // Each check ends the tap silently, so the click sound is heard when a swap is really asked for.
  if (UserDataManager::SharedInstance().User()->Banned) return;
  if (services.IsTurfWarRoom()) {
    const std::optional<int64_t> left = services.SecondsRemainingForCurrentTurfWarLeg();
    // No leg means no time limit. Exactly kTurfWarLegCutoffSeconds left already blocks the swap;
    // one second more lets it through.
    if (left && *left <= kTurfWarLegCutoffSeconds) return;
  }
  if (services.FlagResultInProgress()) return;
  const std::string state = services.CurrentLobbyStateName();
  // Works as an allow-list with exact names: the empty name given without a lobby, or a lobby
  // state not listed in kSwapStates, blocks the swap.
  if (std::find(kSwapStates.begin(), kSwapStates.end(), state) == kSwapStates.end()) return;
  Click();
  NSNotificationCenter::DefaultCenter().PostNotification(NavigationBarTexts::kSwapRaceRoomNotification);
}

void NavigationBarUpgraded::OnBoostToggleButton(UIEventButton* /*sender*/) {
  Click();
  if (ModalAnimating()) return;
  NavigationCommander::SharedInstance().LoadControllerWithClassNameAction(NavigationBarTexts::kMechanicBoostScreen,
                                                                          nullptr, true, true, true);
}

void NavigationBarUpgraded::OnChallengeBoostToggleButton(UIEventButton* /*sender*/) {
  const Handle<NavigationBarUpgraded> self = ObjectMap::HandleOf(this);
  // Asks for the opposite of the present setting; the challenge state disables this button while
  // boost is on, so there a tap turns it on. The race is updated in the success callback, which
  // may come later and so holds a handle. On failure the bar changes nothing.
  NavigationBarServices::Get().ToggleBoost(
      !UserDataManager::SharedInstance().User()->BoostToggleOn(),
      [self] {
        if (NavigationBarUpgraded* bar = self.Get()) bar->ChallengeBoostToggled();
      },
      [] {});
}

void NavigationBarUpgraded::ChallengeBoostToggled() {
  NavigationBarServices& services = NavigationBarServices::Get();
  const std::shared_ptr<SSRace> race = services.challengeCurrentRace();
  if (!race) {
    Debug::LogWarning("NavigationBarUpgraded: boost toggled without a live race");
    return;
  }
  UserDataManager& store = UserDataManager::SharedInstance();
  const std::shared_ptr<User> user = store.User();
  const std::shared_ptr<UserCar> car = store.GetUserCarForUserCarID(user->CurrentUserCarID);
  if (!car) {
    Debug::LogWarning("NavigationBarUpgraded: boost toggled without a current car");
    return;
  }
  // The race holds its own record of the player's car, so a new one is built from the current car
  // after the boost change.
  std::shared_ptr<SSUserCar> record = SSUserCar::SsUserCarForUserCar(*car);
  // The player is the challenger or the one challenged. If the challenger has ID 7 and the player
  // 9, the record goes to the challenged side, as it does when the race has no ChallengeUser.
  if (race->ChallengeUser && race->ChallengeUser->UserID == user->UserID) {
    race->ChallengeSSUserCar = std::move(record);
  } else {
    race->BeingChallengedSSUserCar = std::move(record);
  }
  services.ConfigureLiveRace(race, static_cast<int>(SessionDataManager::SharedInstance().NonAIRaceChatUsers().size()),
                             services.RaceRoomType());
}

void NavigationBarUpgraded::OnChatButton(UIEventButton* /*sender*/) {
  if (ModalAnimating()) return;
  Click();
  SetNavBarCurrentState(1, Localization::Get(NavigationBarTexts::kChatTitleKey));
  NavigationData data = NavigationData::object();
  data[NavigationBarTexts::kChatConversationKey] = NavigationBarTexts::kChatConversationValue;
  NavigationCommander::SharedInstance().LoadControllerWithClassName(NavigationBarTexts::kChatScreen, data);
}

// Shared by the direct tap and the licence screen's completion, so the animation check and the
// click sound stay in OnFriendButton.
void NavigationBarUpgraded::OpenFriends() {
  NavigationCommander::SharedInstance().LoadControllerWithClassName(NavigationBarTexts::kFriendsScreen);
  SetNavBarCurrentState(1, Localization::Get(NavigationBarTexts::kFriendsTitleKey));
}

void NavigationBarUpgraded::OpenRacerLicenseThen(void (NavigationBarUpgraded::*then)()) {
  NavigationCommander& commander = NavigationCommander::SharedInstance();
  commander.LoadControllerWithClassName(NavigationBarTexts::kRacerLicenseScreen, false);
  // The load may leave another modal in front, or none. Then no completion is attached, and the
  // player has to tap the button again to go on.
  if (commander.CurrentModalControllerClassName() != NavigationBarTexts::kRacerLicenseScreen) return;
  auto* screen = dynamic_cast<CompletionTakingScreen*>(commander.CurrentModalController());
  if (!screen) return;
  const Handle<NavigationBarUpgraded> self = ObjectMap::HandleOf(this);
  screen->SetCompletion([self, then] {
    if (NavigationBarUpgraded* bar = self.Get()) (bar->*then)();
  });
}

namespace {
// Missing login info counts as an incomplete licence, so the player is sent to the licence screen
// first.
bool LicenceComplete() {
  const auto& info = UserDataManager::SharedInstance().ExtraLoginInfo;
  return info && info->LicenseInfoComplete;
}
}  // namespace

void NavigationBarUpgraded::OnFriendButton(UIEventButton* /*sender*/) {
  if (ModalAnimating()) return;
  Click();
  if (LicenceComplete()) {
    OpenFriends();
  } else {
    OpenRacerLicenseThen(&NavigationBarUpgraded::OpenFriends);
  }
}

void NavigationBarUpgraded::OnTeamButton(UIEventButton* /*sender*/) {
  if (ModalAnimating()) return;
  Click();
  if (LicenceComplete()) {
    LoadTeamView();
  } else {
    OpenRacerLicenseThen(&NavigationBarUpgraded::LoadTeamView);
  }
}

void NavigationBarUpgraded::LoadTeamView() {
  SetNavBarCurrentState(1);
  UserDataManager& store = UserDataManager::SharedInstance();
  NavigationCommander& commander = NavigationCommander::SharedInstance();
  // A player with a team gets its page. One without a team gets the start page if they may create
  // one or have recruit requests waiting, and the find page otherwise.
  if (const std::shared_ptr<Team> team = store.team()) {
    // The page of the player's own team, in manager mode (the page settles the mode by rank).
    NavigationData data = NavigationData::object();
    data[TeamScreenTexts::kModeKey] = TeamScreenTexts::kManagerMode;
    data[TeamScreenTexts::kRefreshKey] = false;
    data.SetObject(TeamScreenTexts::kTeamKey, team);
    commander.LoadControllerWithClassName(TeamScreenTexts::kTeamPage, data);
  } else if (store.UserCanCreateTeam() || !store.teamRecruitRequests().empty()) {
    commander.LoadControllerWithClassName(TeamScreenTexts::kTeamStart);
  } else {
    commander.LoadControllerWithClassName(TeamScreenTexts::kTeamFind);
  }
}

void NavigationBarUpgraded::OnBuyCurrencyButton(UIEventButton* /*sender*/) {
  if (ModalAnimating()) return;
  Click();
  SetNavBarCurrentState(1);
  NavigationCommander::SharedInstance().LoadControllerWithClassNameAction(NavigationBarTexts::kCurrencyStoreScreen,
                                                                          nullptr, true, true, true);
}

// Finds the last tier whose threshold the score reaches, numbered from 1. With tiers 10, 50 and
// 200, a score of 60 fails 200 and meets 50, giving the prefix plus 2; a score of 5, or an empty
// list, gives the no-tier tag. The search runs from the end, so the tiers need ascending order for
// the highest one reached to win.
std::string NavigationBarUpgraded::SpenderTierTag(const std::vector<int32_t>& tiers, int32_t purchaseScore) {
  for (size_t i = tiers.size(); i-- > 0;) {
    if (tiers[i] <= purchaseScore) return NavigationBarTexts::kSpenderTierPrefix + std::to_string(i + 1);
  }
  return NavigationBarTexts::kNoSpenderTierTag;
}

void NavigationBarUpgraded::OnHelpShiftButton(UIEventButton* /*sender*/) {
  if (ModalAnimating()) return;
  Click();
  if (!HelpshiftSupport) {
    Debug::LogWarning("NavigationBarUpgraded: the help desk is not installed");
    return;
  }
  UserDataManager& store = UserDataManager::SharedInstance();
  const std::shared_ptr<User> user = store.User();
  const std::vector<int32_t> tiers = store.ExtraLoginInfo ? store.ExtraLoginInfo->PurchaseScoreTiers
                                                          : std::vector<int32_t>{};
  nlohmann::ordered_json metadata = nlohmann::ordered_json::object();
  metadata[NavigationBarTexts::kMetaUsername] = user->Username();
  metadata[NavigationBarTexts::kMetaPurchaseScore] = user->PurchaseScore;
  metadata[NavigationBarTexts::kMetaPendingTransactions] = NavigationBarServices::Get().SimplePendingTransactionList();
  // The array has three entries whatever the player: one with more than kNewPlayerSessions
  // sessions gets an empty string in place of the new-player tag.
  metadata[NavigationBarTexts::kMetaTags] = nlohmann::ordered_json::array(
      {SpenderTierTag(tiers, user->PurchaseScore), NavigationBarTexts::kGameTag,
       store.PlaySessionsCount() <= NavigationBarTexts::kNewPlayerSessions ? NavigationBarTexts::kNewPlayerTag : ""});
  // Sent before the help pages open, so that the details are up to date when the player gets
  // there.
  HelpshiftSupport->updateMetaData(metadata);
  nlohmann::ordered_json faq = nlohmann::ordered_json::object();
  faq[NavigationBarTexts::kFaqContactKey] =
      user->PurchaseScore != 0 ? NavigationBarTexts::kFaqContactForSpender : NavigationBarTexts::kFaqContactForOthers;
  faq[NavigationBarTexts::kFaqOtherKey] = NavigationBarTexts::kFaqOtherValue;
  HelpshiftSupport->showFAQs(faq);
}

void NavigationBarUpgraded::OnFullscreenButton(UIEventButton* /*sender*/) {
  Click();
  NavigationBarServices& services = NavigationBarServices::Get();
  services.SetFullScreen(!services.IsFullScreen());
}

// ---- Help-desk callbacks ------------------------------------------------------------------------

void NavigationBarUpgraded::helpshiftSessionEnded(std::string /*text*/) {
  if (!HelpshiftSupport) return;
  if (JUVToolbarButton* help = HelpButton.Get()) help->SetBadgeCount(HelpshiftSupport->getNotificationCount(false));
}

void NavigationBarUpgraded::didReceiveInAppNotificationCount(std::string count) {
  // A count that cannot be parsed is logged but does not stop the method: the badge is still set
  // from value, which starts at 0.
  int value = 0;
  if (!HelpshiftiOS::Support::ParseCount(count, value)) {
    Debug::LogWarning("NavigationBarUpgraded: the help desk's count \"" + count + "\" is not a decimal integer");
  }
  if (JUVToolbarButton* help = HelpButton.Get()) help->SetBadgeCount(value);
}

// Completes the copying of a bar by swapping each handle for its counterpart in the map. A handle
// left out here would keep naming the original's part, and the copy would then change the wrong
// label or button.
void NavigationBarUpgraded::RemapReferences(const ObjectMap& map) {
  MainGroup = map.Map(MainGroup);
  ButtonTable = map.Map(ButtonTable);
  UserGroup = map.Map(UserGroup);
  AccountButton = map.Map(AccountButton);
  AvatarView = map.Map(AvatarView);
  UsernameLabel = map.Map(UsernameLabel);
  LevelLabel = map.Map(LevelLabel);
  TitleGroup = map.Map(TitleGroup);
  TitleBackButton = map.Map(TitleBackButton);
  TitleLabel = map.Map(TitleLabel);
  CarInfoGroup = map.Map(CarInfoGroup);
  CarInfoBackButton = map.Map(CarInfoBackButton);
  CarNameLabel = map.Map(CarNameLabel);
  CarClassBadge = map.Map(CarClassBadge);
  RoomGroup = map.Map(RoomGroup);
  TrackRefreshButton = map.Map(TrackRefreshButton);
  RoomLabel = map.Map(RoomLabel);
  BoostGroup = map.Map(BoostGroup);
  BoostToggleButton = map.Map(BoostToggleButton);
  BoostCountLabel = map.Map(BoostCountLabel);
  BoostStateLabel = map.Map(BoostStateLabel);
  BoostStateSprite = map.Map(BoostStateSprite);
  RightButtonGrid = map.Map(RightButtonGrid);
  ChatButton = map.Map(ChatButton);
  FriendButton = map.Map(FriendButton);
  TeamButton = map.Map(TeamButton);
  HelpButton = map.Map(HelpButton);
  FullscreenButton = map.Map(FullscreenButton);
  CashLabel = map.Map(CashLabel);
  GemsLabel = map.Map(GemsLabel);
  BuyCurrencyButton = map.Map(BuyCurrencyButton);
  SaleBadge = map.Map(SaleBadge);
  ChallengeGroup = map.Map(ChallengeGroup);
  ChallengeBoostGroup = map.Map(ChallengeBoostGroup);
  ChallengeBoostToggleButton = map.Map(ChallengeBoostToggleButton);
  ChallengeCashLabel = map.Map(ChallengeCashLabel);
  ChallengeGemsLabel = map.Map(ChallengeGemsLabel);
  ExtraGroup = map.Map(ExtraGroup);
}

// Null when there is no bar or the registered one is of another type, so callers must check.
NavigationBarUpgraded* NavigationBarUpgraded::Current() {
  return dynamic_cast<NavigationBarUpgraded*>(AppDelegateUI::Current().NavigationBar.Get());
}
