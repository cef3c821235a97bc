// The mechanic boost screen.
#include "dealership/boosts/mechanic_boost_view.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <string>

#include "api/vc_web_friends_requests.h"
#include "app/lifecycle/application_lifecycle_notifier.h"
#include "dealership/boosts/boost_cells.h"
#include "dealership/boosts/boost_social_services.h"
#include "dealership/boosts/boost_texts.h"
#include "dealership/boosts/mechanic_boost_manager.h"
#include "dealership/dealership_screen_parts.h"
#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/player_prefs.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/device_targeting_util.h"
#include "foundation/error.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "model/extra_login_info.h"
#include "model/friend.h"
#include "model/user.h"
#include "model/user_gift.h"
#include "player/session_data_manager.h"
#include "player/user_data_manager.h"
#include "player/vc_user_presence_manager.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using Json = nlohmann::ordered_json;

using DealershipScreenParts::Nav;
using DealershipScreenParts::Text;
using DealershipScreenParts::Settings;
MechanicBoostManager& Boosts() { return MechanicBoostManager::SharedInstance(); }
using DealershipScreenParts::SignedInPlayer;
using DealershipScreenParts::SignedInPlayerId;
using DealershipScreenParts::SetText;
// The same limit line goes under the title of both the send and the ask picker; the game setting
// fills its placeholder.
std::string LimitText() {
  return FormatPlaceholders(Text(BoostTexts::LimitTextKey), {std::to_string(Settings().MaxGiftReceivePerInterval)});
}
using DealershipScreenParts::Seconds;

// 100 ns ticks between 0001-01-01 and 1970-01-01 UTC.
constexpr int64_t kTicksAt1970 = 621355968000000000LL;
constexpr int64_t kTicksPerSecond = 10000000LL;

// Turns seconds since 1970 into the tick count that the ask times are stored in: 1 second becomes
// 621355968010000000.
int64_t TicksOf(double secondsSince1970) {
  // Clamped to the ticks a 64-bit count holds past 1970 (NaN: 1970 itself).
  const double ticks = secondsSince1970 * static_cast<double>(kTicksPerSecond);
  // NaN has to be caught first: std::clamp would pass it through, and converting NaN to an integer
  // is undefined.
  if (std::isnan(ticks)) return kTicksAt1970;
  // The upper bound keeps the sum near 9.0e18, under the 64-bit maximum of about 9.22e18. The
  // lower bound in the clamp brings the result down to 0 at the least, so the count is never
  // negative.
  const double room = 9.0e18 - static_cast<double>(kTicksAt1970);
  return kTicksAt1970 + static_cast<int64_t>(std::clamp(ticks, -static_cast<double>(kTicksAt1970), room));
}
// A stored tick count; a text that is no number reads as 0 (a long time ago).
int64_t ParseTicks(const std::string& text) {
  // std::stoll throws on an empty text, on one that starts with no number and on one out of range;
  // each ends in the catch as 0.
  try {
    size_t used = 0;
    const long long value = std::stoll(text, &used);
    // std::stoll stops at the first character that is no digit, so "123abc" would pass as 123.
    // Comparing the characters used with the length turns such a text into 0.
    return used == text.size() ? value : 0;
  } catch (...) {
    return 0;
  }
}

// The matched Facebook friends the player may send to: without those sent a gift within the
// restriction window.
BoostFacebookFriends SendCandidates() {
  BoostFacebookFriends candidates = Boosts().FacebookAndVelocareFriendsAsFacebookFriends();
  const auto extras = UserDataManager::SharedInstance().ExtraLoginInfo;
  if (candidates.empty() || !extras || extras->UserGiftsSent.empty()) return candidates;
  const double now = GameTimer::DeviceUtcNow();
  // Runs from the end so that an erase moves only entries that were already looked at.
  for (size_t i = candidates.size(); i-- > 0;) {
    for (const auto& sent : extras->UserGiftsSent) {
      if (!sent || sent->RecipientID.value_or("") != candidates[i]->VCId) continue;
      // A gift without a date counts as sent in 1970, so it does not keep the friend out of the
      // list.
      const double when = sent->DateSent ? Seconds(*sent->DateSent) : 0.0;
      // Seconds become hours here. With a restriction of 24, a gift sent 7200 seconds ago is 2
      // hours old and drops the friend; one sent exactly 24 hours ago no longer does.
      if ((now - when) / 3600.0 < Settings().GiftSentTimeRestrictionInHour) {
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
      }
      // The first gift found for this friend decides. The loop must also stop after an erase,
      // because candidates[i] is then another friend or past the end.
      break;
    }
  }
  return candidates;
}

// Ties a button to a member function through a handle instead of a raw pointer: the callback
// belongs to the button and may be called when the view is gone, in which case the click does
// nothing. A button that is not set on the prefab is skipped.
template <class Self>
void WireButton(UIEventButton* button, Self* self, void (Self::*action)()) {
  if (!button) return;
  const Handle<Self> handle = ObjectMap::HandleOf(self);
  button->OnClickCallback.Add([handle, action](UIEventButton*) {
    if (Self* view = handle.Get()) (view->*action)();
  });
}

}  // namespace

// Copies only the handles set on the prefab. The list mode, load flags, activation count, spinner
// and resize token start at their defaults, and since wired_ starts false the copy wires its own
// buttons. The copied handles still name the source's objects until RemapReferences runs, so a new
// prefab field has to be added in both places.
MechanicBoostView::MechanicBoostView(const MechanicBoostView& other)
    : JUVBaseModalController(other),
      IUIScrollCyclerDataSource(other),
      NotificationObserver(other),
      CloseButton(other.CloseButton),
      HeaderLabel(other.HeaderLabel),
      HeaderSprite(other.HeaderSprite),
      GetTabButton(other.GetTabButton),
      FreeTabButton(other.FreeTabButton),
      GetTabHighlight(other.GetTabHighlight),
      FreeTabHighlight(other.FreeTabHighlight),
      GetGroup(other.GetGroup),
      FreeGroup(other.FreeGroup),
      ToggleButton(other.ToggleButton),
      ToggleLabel(other.ToggleLabel),
      ToggleSprite(other.ToggleSprite),
      SendButton(other.SendButton),
      AskButton(other.AskButton),
      RequestsButton(other.RequestsButton),
      NoBoostsLabel(other.NoBoostsLabel),
      SidePanel(other.SidePanel),
      PackagesList(other.PackagesList),
      GiftsList(other.GiftsList),
      PackagesPanel(other.PackagesPanel),
      GiftsPanel(other.GiftsPanel),
      PackagesGridWidgetA(other.PackagesGridWidgetA),
      PackagesGridWidgetB(other.PackagesGridWidgetB),
      GiftsGridWidgetA(other.GiftsGridWidgetA),
      GiftsGridWidgetB(other.GiftsGridWidgetB),
      PackagesGridPanel(other.PackagesGridPanel),
      GiftsGridPanel(other.GiftsGridPanel) {}

MechanicBoostView::~MechanicBoostView() = default;

// Swaps each handle taken over by the copy constructor for its counterpart in the map. A field
// left out here would keep the handle of the object it was copied from. The spinner handle needs
// no entry, as it starts empty in a copy.
void MechanicBoostView::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  CloseButton = map.Map(CloseButton);
  HeaderLabel = map.Map(HeaderLabel);
  HeaderSprite = map.Map(HeaderSprite);
  GetTabButton = map.Map(GetTabButton);
  FreeTabButton = map.Map(FreeTabButton);
  GetTabHighlight = map.Map(GetTabHighlight);
  FreeTabHighlight = map.Map(FreeTabHighlight);
  GetGroup = map.Map(GetGroup);
  FreeGroup = map.Map(FreeGroup);
  ToggleButton = map.Map(ToggleButton);
  ToggleLabel = map.Map(ToggleLabel);
  ToggleSprite = map.Map(ToggleSprite);
  SendButton = map.Map(SendButton);
  AskButton = map.Map(AskButton);
  RequestsButton = map.Map(RequestsButton);
  NoBoostsLabel = map.Map(NoBoostsLabel);
  SidePanel = map.Map(SidePanel);
  PackagesList = map.Map(PackagesList);
  GiftsList = map.Map(GiftsList);
  PackagesPanel = map.Map(PackagesPanel);
  GiftsPanel = map.Map(GiftsPanel);
  PackagesGridWidgetA = map.Map(PackagesGridWidgetA);
  PackagesGridWidgetB = map.Map(PackagesGridWidgetB);
  GiftsGridWidgetA = map.Map(GiftsGridWidgetA);
  GiftsGridWidgetB = map.Map(GiftsGridWidgetB);
  PackagesGridPanel = map.Map(PackagesGridPanel);
  GiftsGridPanel = map.Map(GiftsGridPanel);
}

void MechanicBoostView::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  // Everything below happens once per view; a second pass would add each click callback again, and
  // one tap would then act twice.
  if (wired_) return;
  wired_ = true;
  // The player shows as busy while this screen lives; OnDestroy sets the presence back to online.
  VCUserPresenceManager::SharedInstance().UpdateUserPresence(SSUserPresence::Busy);
  // Both lists share this view as their data source. It answers by listMode_ and not by which list
  // is asking, so the mode has to be right before a list is reloaded.
  for (UIScrollCycler* list : {PackagesList.Get(), GiftsList.Get()}) {
    if (!list) continue;
    list->DataSourceDelegate = this;
    list->Initialize();
  }
  UpdateScrollerSize();
  const Handle<MechanicBoostView> self = ObjectMap::HandleOf(this);
  // The token is kept as a member so that OnDestroy can reset it; the handle covers a resize that
  // arrives when the view is gone.
  resizeToken_ = Nav().AddOnScreenResized([self] {
    if (MechanicBoostView* view = self.Get()) view->UpdateScrollerSize();
  });
  if (UIEventButton* close = CloseButton.Get()) {
    close->OnClickCallback.Add([self](UIEventButton*) {
      if (MechanicBoostView* view = self.Get()) view->OnClose();
    });
  }
  WireButton(GetTabButton.Get(), this, &MechanicBoostView::OnGetBoostsButtonTapped);
  WireButton(FreeTabButton.Get(), this, &MechanicBoostView::OnFreeBoostsButtonTapped);
  WireButton(SendButton.Get(), this, &MechanicBoostView::OnSendBoostsButtonTapped);
  WireButton(AskButton.Get(), this, &MechanicBoostView::OnAskForBoostsButtonTapped);
  WireButton(RequestsButton.Get(), this, &MechanicBoostView::OnRequestsFromFriendsButtonTapped);
  WireButton(ToggleButton.Get(), this, &MechanicBoostView::OnToggleBoostsButtonTapped);
  // The text is set only here; ShowHideNoBoostsLbl later just switches the label on or off.
  SetText(NoBoostsLabel, FormatPlaceholders(Text(BoostTexts::NoBoostsKey), {std::to_string(Settings().MaxGiftReceivePerInterval)}));
  UpdateBoostButtonState();
  UpdateFreeBoostBadgeCount();
  // Stays registered for the life of the view, unlike the log-in and app request observers, which
  // are removed once they are answered.
  NSNotificationCenter::DefaultCenter().AddObserver<&MechanicBoostView::GiftOpFinished>(
      this, BoostTexts::BoostGiftOperationFinishedNotification);
}

// Takes the opening tab from the data, then lays the screen out. The value 1 opens the free tab
// and any other integer the get tab; with no data, no such key or a value that is no integer, the
// mode stays as it was.
void MechanicBoostView::LoadWithData(const NavigationData& data) {
  if (data.is_object()) {
    const auto it = data.find(BoostTexts::ListModeKey);
    if (it != data.end() && it->is_number_integer()) listMode_ = it->get<int>() == kFreeBoosts ? kFreeBoosts : kGetBoosts;
  }
  ViewWillAppear(true);
}

// Draws the current tab from the data already held. The loads for the free tab are started by
// ActivateFreeBoostsView, not here.
void MechanicBoostView::ViewWillAppear(bool animated) {
  JUVBaseModalController::ViewWillAppear(animated);
  if (auto* bar = NavigationBarUpgraded::Current()) {
    bar->SetCurrentTitle(Text(BoostTexts::BoostsTitleKey));
  }
  if (listMode_ == kFreeBoosts) {
    FreeLayout();
  } else {
    GetLayout();
  }
}

// Once: the header's panels and both background grids' panels above the packages list's.
void MechanicBoostView::LateUpdate() {
  if (depthsSet_) return;
  // Set before the panel is looked up, so a prefab without a packages panel is not searched again
  // on each frame.
  depthsSet_ = true;
  UIPanel* packages = PackagesPanel.Get();
  if (!packages) return;
  // Header and grids share one depth: with the packages panel at 5 they all go to 7.
  const int depth = packages->depth + 2;
  if (UILabel* label = HeaderLabel.Get()) {
    if (Transform* header = label->transform()->parent()) {
      for (UIPanel* panel : header->gameObject()->GetComponentsInChildren<UIPanel>(true)) panel->depth = depth;
    }
  }
  for (const Handle<UIPanel>& grid : {PackagesGridPanel, GiftsGridPanel}) {
    if (UIPanel* panel = grid.Get()) panel->depth = depth;
  }
}

void MechanicBoostView::GetLayout() { Layout(false); }

void MechanicBoostView::FreeLayout() { Layout(true); }

// Shows one tab's group, list and highlight and hides the other's.
void MechanicBoostView::Layout(bool free) {
  UIUtilities::SetActive(GetGroup.Get(), !free);
  UIUtilities::SetActive(FreeGroup.Get(), free);
  UIUtilities::SetActive(GetTabHighlight.Get(), !free);
  UIUtilities::SetActive(FreeTabHighlight.Get(), free);
  SetText(HeaderLabel, Text(free ? BoostTexts::FreeBoostsTitleKey : BoostTexts::BoostsTitleKey));
  if (UISprite* sprite = HeaderSprite.Get()) {
    const bool low = DeviceTargetingUtil::DeviceHasLowMemory();
    sprite->SetSpriteName(free ? (low ? BoostTexts::FreeBoostsLowMemorySprite : BoostTexts::FreeBoostsSprite)
                               : (low ? BoostTexts::GetBoostsLowMemorySprite : BoostTexts::GetBoostsSprite));
  }
  if (UIScrollCycler* list = free ? GiftsList.Get() : PackagesList.Get()) list->ReloadData();
  // The label is about missing gifts, so it is worked out only when the free tab is laid out.
  if (free) ShowHideNoBoostsLbl();
}

int MechanicBoostView::NumberOfGiftsReceived() {
  const auto extras = UserDataManager::SharedInstance().ExtraLoginInfo;
  if (!extras || extras->UserGiftsReceived.empty()) return 0;
  const auto& requests = Boosts().FBGifts;
  // Gift rows are filled from the requests by position, so there must be at least one request for
  // each gift. With 3 gifts and 5 requests the result is 3; with 3 gifts and 2 requests it is 0,
  // and the tab shows the no-boosts label instead of rows.
  if (requests.size() < extras->UserGiftsReceived.size()) return 0;
  return static_cast<int>(extras->UserGiftsReceived.size());
}

int MechanicBoostView::NumberOfViews() {
  if (listMode_ == kFreeBoosts) {
    const int gifts = NumberOfGiftsReceived();
    // The extra row is accept-all at index 0, so 3 gifts make 4 rows. Without gifts that row goes
    // too, which gives the zero that ShowHideNoBoostsLbl looks for.
    return gifts > 0 ? gifts + 1 : 0;
  }
  return std::max(0, StaticDataManager::SharedInstance().GetBoostPackageCount());
}

// Builds an empty row of the type the current mode needs; ConfigureViewAtIndex fills it. Returns
// null when the prefab cannot be made.
Transform* MechanicBoostView::CreateView() {
  if (listMode_ == kFreeBoosts) {
    auto* cell = Nav().UIViewFromClassName<FreeBoostCellView>(BoostTexts::FreeBoostCellViewResource);
    if (!cell) return nullptr;
    // The z of the clip region is its width, set by UpdateScrollerSize, and the 60 matches the
    // margin used there: a region 800 wide gives a row of 740. Without a gifts panel the width is
    // 0 and the row keeps its prefab size.
    const float width = GiftsPanel ? GiftsPanel->baseClipRegion.z - 60.0f : 0.0f;
    if (UIWidget* background = cell->Background.Get(); background && width > 0) {
      background->SetDimensions(width, static_cast<float>(background->height()));
    }
    if (BoxCollider* collider = cell->Collider.Get(); collider && width > 0) collider->size.x = width;
    cell->GetUIComponents();
    return cell->transform();
  }
  auto* cell = Nav().UIViewFromClassName<BoostCellView>(BoostTexts::BoostCellViewResource);
  if (!cell) return nullptr;
  cell->GetUIComponents();
  return cell->transform();
}

// Fills a row by its index. A gift row is put together in three steps: the request at that
// position gives the sender's Facebook ID, that ID finds the friend, and the friend's ID finds the
// gift. A row whose cell type does not fit the current mode is left alone.
void MechanicBoostView::ConfigureViewAtIndex(int index, Transform* view) {
  if (!view || index < 0) return;
  if (listMode_ != kFreeBoosts) {
    auto* cell = view->gameObject()->GetComponent<BoostCellView>();
    if (!cell) return;
    // Packages are numbered from 1 in list order.
    const auto package = StaticDataManager::SharedInstance().GetBoostPackageByBoostPackageID(index + 1);
    if (!package) JUVLog::Warning("MechanicBoostView: no boost package " + std::to_string(index + 1));
    cell->ConfigureBoostCell(package);
    return;
  }
  auto* cell = view->gameObject()->GetComponent<FreeBoostCellView>();
  if (!cell) return;
  // Index 0 is the accept-all row, so gift rows are shifted by one: row 1 shows requests[0].
  if (index == 0) {
    cell->ConfigureViewAcceptAll();
    return;
  }
  const auto& requests = Boosts().FBGifts;
  const auto extras = UserDataManager::SharedInstance().ExtraLoginInfo;
  // The manager's list can change after the rows were counted, so the position is checked again
  // before it is read.
  if (static_cast<size_t>(index - 1) >= requests.size() || !extras) return;
  const BoostAppRequest& request = requests[static_cast<size_t>(index - 1)];
  const auto& friends = Boosts().FacebookAndVelocareFriends();
  const auto& facebookFriends = Boosts().FacebookAndVelocareFriendsAsFacebookFriends();
  // The two friend lists run in parallel: the same position holds the same person in the game's
  // form and in Facebook's. Code that changes one must keep the other in step; the loop ends with
  // the shorter.
  for (size_t i = 0; i < friends.size() && i < facebookFriends.size(); ++i) {
    if (!friends[i] || friends[i]->FacebookID != request.FromFBID) continue;
    for (const auto& gift : extras->UserGiftsReceived) {
      if (!gift || gift->SenderID.value_or("") != friends[i]->FriendID) continue;
      cell->ConfigureViewWithFriend(friends[i], facebookFriends[i], request.FBRequestID, gift->UserGiftID.value_or(""),
                                    gift->DateReceived.value_or(GameTimer::Epoch()));
      break;
    }
    break;  // only the first matching friend is tried
  }
}

void MechanicBoostView::GiftOpFinished(const NSNotification& /*notification*/) {
  // On the get tab there is nothing to redraw: opening the free tab reloads the list and loads the
  // gifts anew.
  if (listMode_ != kFreeBoosts) return;
  if (UIScrollCycler* list = GiftsList.Get()) list->ReloadData();
  UpdateFreeBoostBadgeCount();
  ShowHideNoBoostsLbl();
}

// Counts gifts and not rows: with 3 gifts the badge says 3 while the list has 4 rows, accept-all
// included.
void MechanicBoostView::UpdateFreeBoostBadgeCount() {
  if (JUVToolbarButton* tab = FreeTabButton.Get()) tab->SetBadgeCount(NumberOfGiftsReceived());
}

// Goes by the row count of the current mode, so the answer is about gifts only while the free tab
// is chosen.
void MechanicBoostView::ShowHideNoBoostsLbl() {
  if (UILabel* label = NoBoostsLabel.Get()) UIUtilities::SetActive(label->gameObject(), NumberOfViews() == 0);
}

// Leaves a running load alone: activation_ is not changed, so its answers are still taken in.
void MechanicBoostView::OnGetBoostsButtonTapped() {
  listMode_ = kGetBoosts;
  GetLayout();
}

void MechanicBoostView::OnFreeBoostsButtonTapped() { CheckFacebookStatus(); }

// Opens the free tab at once when there is a Facebook session. Otherwise it asks first, and the
// mode stays as it is until FacebookLoggedIn arrives; cancelling changes nothing.
void MechanicBoostView::CheckFacebookStatus() {
  if (BoostFacebook::Get().IsSessionValid()) {
    ActivateFreeBoostsView();
    return;
  }
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  const Handle<MechanicBoostView> self = ObjectMap::HandleOf(this);
  alert->InitWithTitle("", Text(BoostTexts::ConnectFacebookKey), Text(JUVAlertView::kConfirmCaptionKey), Text(BoostTexts::CancelKey),
                       [self](bool) {
                         MechanicBoostView* view = self.Get();
                         if (!view) return;
                         // An earlier attempt may have left its observers behind; removing them
                         // first keeps one registration for each result.
                         view->RemoveLoginObservers();
                         auto& center = NSNotificationCenter::DefaultCenter();
                         center.AddObserver<&MechanicBoostView::FacebookLoggedIn>(view, BoostTexts::FacebookLoggedInNotification);
                         center.AddObserver<&MechanicBoostView::FacebookLogInFailed>(view, BoostTexts::FacebookLogInFailedNotification);
                         ApplicationLifecycleNotifier::DontPopHomeOnPause();
                         BoostFacebook::Get().Login(true, true);
                       },
                       AlertCallback{});
  alert->ShowWithAnimation(true);
}

// Removes these two by name, so the observers for gift operations and app requests stay. Either
// log-in result calls it, so one attempt is answered once.
void MechanicBoostView::RemoveLoginObservers() {
  auto& center = NSNotificationCenter::DefaultCenter();
  center.RemoveObserver(this, BoostTexts::FacebookLoggedInNotification);
  center.RemoveObserver(this, BoostTexts::FacebookLogInFailedNotification);
}

void MechanicBoostView::FacebookLoggedIn(const NSNotification& /*notification*/) {
  RemoveLoginObservers();
  ActivateFreeBoostsView();
}

// The get tab stays; the top bar, hidden by the log-in, slides back in.
void MechanicBoostView::FacebookLogInFailed(const NSNotification& /*notification*/) {
  RemoveLoginObservers();
  if (auto* bar = NavigationBarUpgraded::Current()) {
    bar->ShowBarWithAnimation(true);
  }
}

// Clearing the handle makes a second call do nothing, which matters because activation, a failed
// friend load, the end of loading and OnDestroy all call it.
void MechanicBoostView::HideSpinner() {
  if (JUVActivityView* spinner = spinner_.Get()) spinner->Hide();
  spinner_ = {};
}

// Shows the free tab with the gifts already held, then starts four loads side by side. Each answer
// only stores its data and sets its flag; Update watches the flags and calls FinishLoading when
// all four are set, so the order in which the answers come does not matter.
void MechanicBoostView::ActivateFreeBoostsView() {
  listMode_ = kFreeBoosts;
  FreeLayout();
  // Cleared before any load starts, so that an answer given during the call itself is not wiped
  // afterwards.
  facebookFriendsLoaded_ = gameFriendsLoaded_ = appRequestsLoaded_ = giftsLoaded_ = loadingComplete_ = false;
  loading_ = true;
  // Each callback keeps the number of its own activation. If the tab is opened twice, answers from
  // the first carry 1 while activation_ is 2, and they are dropped.
  const int activation = ++activation_;
  const Handle<MechanicBoostView> self = ObjectMap::HandleOf(this);
  // Whether an answer still belongs to this activation of a living screen.
  const auto current = [self, activation]() -> MechanicBoostView* {
    MechanicBoostView* view = self.Get();
    return view && view->activation_ == activation ? view : nullptr;
  };
  // 1. Facebook friends and the app requests.
  HideSpinner();
  if (auto* spinner = Nav().UIViewFromClassName<JUVActivityView>(NavigationCommander::kActivityViewClassName)) {
    spinner->InitWithTitle(Text(BoostTexts::LoadingKey), std::string(), false);
    spinner->ShowWithAnimation(true);
    spinner_ = ObjectMap::HandleOf(spinner);
  }
  // This is the one load whose failure stops the rest: its flag stays false, so FinishLoading does
  // not run for this activation and the spinner must be hidden here. Failed game friend and gift
  // loads count as done.
  BoostFacebook::Get().GetFriends([current](bool received) {
    MechanicBoostView* view = current();
    if (!view) return;
    if (received) {
      view->facebookFriendsLoaded_ = true;
    } else {
      view->HideSpinner();  // loading never completes
    }
  });
  // Removed before it is added, so opening the tab again while requests are pending leaves a
  // single registration. It is added before GetFBAppRequests, since a notification posted during
  // that call would otherwise be missed.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, BoostTexts::BoostAppRequestsLoadedNotification);
  NSNotificationCenter::DefaultCenter().AddObserver<&MechanicBoostView::GetAppRequestsDone>(
      this, BoostTexts::BoostAppRequestsLoadedNotification);
  Boosts().GetFBAppRequests();
  // 2. Game friends.
  VCWebFriendsRequests::GetFriendsListForUserID(
      SignedInPlayerId(),
      [current](const Json& reply) {
        MechanicBoostView* view = current();
        if (!view) return;
        // The reply may be the array itself or an object that holds it under a key; both forms are
        // accepted.
        const Json* list = reply.is_array() ? &reply : nullptr;
        if (!list && reply.is_object()) {
          const auto it = reply.find(BoostTexts::FriendsListKey);
          if (it != reply.end() && it->is_array()) list = &*it;
        }
        // An empty list is not synced, so the friends the user already has stay in place.
        if (list && !list->empty()) {
          std::vector<std::shared_ptr<Friend>> friends;
          for (const auto& model : SessionDataManager::ConvertToDataModelFromArray(*list)) {
            if (auto entry = std::dynamic_pointer_cast<Friend>(model)) friends.push_back(std::move(entry));
          }
          if (const auto user = SignedInPlayer()) BoostFriends::Get().SyncFriends(user->Friends, friends);
        }
        // Set after the sync, and also when the reply held no list, so that a strange answer does
        // not keep the spinner up.
        view->gameFriendsLoaded_ = true;
      },
      [current](const Error& error) {
        JUVLog::Error("MechanicBoostView: the friend list failed: " + error.ToString());
        if (MechanicBoostView* view = current()) view->gameFriendsLoaded_ = true;
      });
  // 3. Gifts.
  VCWebGiftingRequests::GetGifts(
      SignedInPlayerId(),
      [current](const Json& reply) {
        MechanicBoostView* view = current();
        if (!view) return;
        const Json* list = reply.is_array() ? &reply : nullptr;
        if (!list && reply.is_object()) {
          const auto it = reply.find(BoostTexts::GiftsReceivedKey);
          if (it != reply.end() && it->is_array()) list = &*it;
        }
        // Unlike with friends, an empty list counts here: it replaces the stored gifts and so
        // clears them. A reply without any list leaves them untouched.
        if (list) {
          if (const auto extras = UserDataManager::SharedInstance().ExtraLoginInfo) {
            std::vector<std::shared_ptr<UserGiftReceived>> gifts;
            for (const Json& entry : *list) {
              // An entry that does not convert to a gift is left out and the rest are kept.
              if (auto gift = UserGiftReceived::DictionaryToObject(entry)) gifts.push_back(std::move(gift));
            }
            extras->UserGiftsReceived = std::move(gifts);
          }
          view->UpdateFreeBoostBadgeCount();
        }
        view->giftsLoaded_ = true;
      },
      [current](const Error& error) {
        JUVLog::Warning("MechanicBoostView: the gift list failed: " + error.ToString());
        if (MechanicBoostView* view = current()) view->giftsLoaded_ = true;
      });
}

// Takes one notification per activation and removes itself; the flag is then picked up by Update
// like the other three.
void MechanicBoostView::GetAppRequestsDone(const NSNotification& /*notification*/) {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, BoostTexts::BoostAppRequestsLoadedNotification);
  appRequestsLoaded_ = true;
}

// Polls the flags each frame instead of having every callback check the others. loading_ is
// switched off before FinishLoading, so that runs once per activation.
void MechanicBoostView::Update() {
  if (!loading_ || loadingComplete_) return;
  if (facebookFriendsLoaded_ && gameFriendsLoaded_ && appRequestsLoaded_ && giftsLoaded_) {
    loadingComplete_ = true;
    loading_ = false;
    FinishLoading();
  }
}

// The friends are matched before the list is reloaded, because the gift rows look their senders up
// in the manager's matched lists.
void MechanicBoostView::FinishLoading() {
  Boosts().GetFacebookAndVelocareFriends();
  HideSpinner();
  if (UIScrollCycler* list = GiftsList.Get()) list->ReloadData();
  UpdateFreeBoostBadgeCount();
  ShowHideNoBoostsLbl();
}

void MechanicBoostView::OnSendBoostsButtonTapped() {
  const BoostFacebookFriends candidates = SendCandidates();
  // The callback captures nothing of this view and works through the shared manager, so the
  // picker's answer does not depend on this screen still being open.
  BoostFriends::Get().ShowFriendPicker(Text(BoostTexts::SendTitleKey), LimitText(), candidates,
                                       [](const BoostFacebookFriends& selected) {
                                         if (!selected.empty()) Boosts().SendBoosts(selected);
                                       });
}

// Offers the matched friends who were not asked within the receive interval. The time of the last
// ask is kept per friend in PlayerPrefs, as ticks written out as text.
void MechanicBoostView::OnAskForBoostsButtonTapped() {
  BoostFacebookFriends candidates = Boosts().FacebookAndVelocareFriendsAsFacebookFriends();
  const int64_t now = TicksOf(GameTimer::DeviceUtcNow());
  // The interval in ticks, to match the stored values: 24 hours are 86400 seconds, or 864000000000
  // ticks.
  const int64_t window = static_cast<int64_t>(Settings().GiftReceiveIntervalInHour) * 3600 * kTicksPerSecond;
  for (size_t i = candidates.size(); i-- > 0;) {
    const std::string key = std::string(BoostTexts::LastAskPrefix) + candidates[i]->VCId;
    if (!PlayerPrefs::HasKey(key)) continue;
    // With a 24 hour window, a friend asked 3 hours ago is dropped and one asked exactly 24 hours
    // ago is offered again. An unreadable stored time parses as 0, which is far outside the
    // window, so the friend stays.
    if (now - ParseTicks(PlayerPrefs::GetString(key)) < window) {
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  BoostFriends::Get().ShowFriendPicker(Text(BoostTexts::AskTitleKey), LimitText(), candidates,
                                       [](const BoostFacebookFriends& selected) {
                                         if (selected.empty()) return;
                                         // Read when the player confirms and not when the picker
                                         // opened; all friends chosen together get the same time.
                                         const std::string asked = std::to_string(TicksOf(GameTimer::DeviceUtcNow()));
                                         std::vector<std::string> facebookIds;
                                         std::vector<std::string> userIds;
                                         for (const auto& f : selected) {
                                           // Empty entries are skipped before either list grows,
                                           // so the same position in facebookIds and userIds stays
                                           // the same friend.
                                           if (!f) continue;
                                           PlayerPrefs::SetString(std::string(BoostTexts::LastAskPrefix) + f->VCId, asked);
                                           facebookIds.push_back(f->FBId);
                                           userIds.push_back(f->VCId);
                                         }
                                         Boosts().AskForBoosts(facebookIds, userIds);
                                       });
}

// Offers the friends whose help requests are held, answers the chosen ones with boosts and clears
// their requests. A request from someone outside the matched friends is not offered.
void MechanicBoostView::OnRequestsFromFriendsButtonTapped() {
  BoostFacebookFriends candidates;
  const auto& facebookFriends = Boosts().FacebookAndVelocareFriendsAsFacebookFriends();
  for (const BoostAppRequest& request : Boosts().FBHelpRequests) {
    const auto it = std::find_if(facebookFriends.begin(), facebookFriends.end(),
                                 [&](const auto& f) { return f && f->FBId == request.FromFBID; });
    if (it != facebookFriends.end()) candidates.push_back(*it);
  }
  BoostFriends::Get().ShowFriendPicker(
      Text(BoostTexts::RequestsTitleKey), Text(BoostTexts::RequestsMessageKey), candidates, [](const BoostFacebookFriends& selected) {
        if (selected.empty()) return;
        // A reference to the manager's own list, looked up when the player confirms, since it may
        // have changed while the picker was open. The erases below therefore remove the requests
        // for the whole game.
        auto& asks = Boosts().FBHelpRequests;
        for (const auto& f : selected) {
          const auto it = std::find_if(asks.begin(), asks.end(),
                                       [&](const BoostAppRequest& r) { return f && r.FromFBID == f->FBId; });
          if (it == asks.end()) continue;
          // Must come before the erase, which invalidates the iterator that the request ID is read
          // from.
          MechanicBoostManager::DeleteRequestOnFacebook(it->FBRequestID);
          asks.erase(it);
        }
        Boosts().SendBoosts(selected);
      });
}

// With no boosts left the switch only turns off.
void MechanicBoostView::OnToggleBoostsButtonTapped() {
  const auto user = SignedInPlayer();
  if (!user) return;
  // With 0 boosts left and the switch on, the tap goes through and turns it off; with 0 left and
  // the switch off, it stops here.
  if (user->BoostLeft() <= 0 && !user->BoostToggleOn()) return;
  Boosts().ToggleBoost(!user->BoostToggleOn(), nullptr, nullptr);
  UpdateBoostButtonState();
}

// Reads the state from the user instead of being told it, so it fits both the first wiring and a
// tap. With nobody signed in the switch shows as off.
void MechanicBoostView::UpdateBoostButtonState() {
  const auto user = SignedInPlayer();
  const bool on = user && user->BoostToggleOn();
  if (UISprite* sprite = ToggleSprite.Get()) sprite->SetSpriteName(on ? BoostTexts::ToggleOnSprite : BoostTexts::ToggleOffSprite);
  SetText(ToggleLabel, Text(on ? BoostTexts::ToggleOnKey : BoostTexts::ToggleOffKey));
}

// Fits panels, rows and grids to the screen, at wiring and again on each resize. A clip region is
// centre x, centre y, width and height, so half the width and minus half the height put its top
// left corner at the origin.
void MechanicBoostView::UpdateScrollerSize() {
  const Vector2 screen = Nav().GetScreenDimensions();
  const float w = screen.x;
  const float h = screen.y;
  if (UIPanel* panel = PackagesPanel.Get()) {
    const float height = panel->baseClipRegion.w;
    panel->baseClipRegion = {w / 2.0f, -height / 2.0f, w, height};
    panel->SetDirty();
  }
  // Without a side panel the gifts list takes the full width. A screen of 1000 by 750 with a side
  // panel of 200 gives a list 800 wide and a clip region of {400, -235, 800, 470}.
  const float side = SidePanel ? static_cast<float>(SidePanel->width()) : 0.0f;
  const float listWidth = w - side;
  if (UIPanel* panel = GiftsPanel.Get()) {
    panel->baseClipRegion = {listWidth / 2.0f, -(h - 280.0f) / 2.0f, listWidth, h - 280.0f};
    panel->SetDirty();
  }
  if (UIScrollCycler* list = GiftsList.Get()) {
    // CreateView sizes a row only when it is made, so rows already in the pool must be widened
    // here. Pool entries without a view or with another kind of cell are skipped.
    for (int i = 0; i < list->poolSize(); ++i) {
      Transform* view = list->GetViewForManagedIndex(i);
      auto* cell = view ? view->gameObject()->GetComponent<FreeBoostCellView>() : nullptr;
      if (UIWidget* background = cell ? cell->Background.Get() : nullptr) {
        background->SetDimensions(listWidth - 60.0f, static_cast<float>(background->height()));
      }
    }
  }
  // These widgets take their width from the screen's height, while the gifts grid below uses the
  // screen's width: 1000 by 750 gives 470 here and 650 there.
  for (UIWidget* widget : {PackagesGridWidgetA.Get(), PackagesGridWidgetB.Get()}) {
    if (widget) widget->SetDimensions(h - 280.0f, static_cast<float>(widget->height()));
  }
  for (UIWidget* widget : {GiftsGridWidgetA.Get(), GiftsGridWidgetB.Get()}) {
    if (widget) widget->SetDimensions(w - 350.0f, static_cast<float>(widget->height()));
  }
}

// Undoes what GetUIComponents and the loads set up: presence, resize token, observers, list
// delegates and spinner. The base class is torn down last.
void MechanicBoostView::OnDestroy() {
  VCUserPresenceManager::SharedInstance().UpdateUserPresence(SSUserPresence::Online);
  resizeToken_.Reset();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  for (UIScrollCycler* list : {PackagesList.Get(), GiftsList.Get()}) {
    // Cleared only while it still names this view, so a source set by someone else is kept;
    // otherwise the list would go on pointing at a destroyed view.
    if (list && list->DataSourceDelegate == this) list->DataSourceDelegate = nullptr;
  }
  HideSpinner();
  JUVBaseModalController::OnDestroy();
}
