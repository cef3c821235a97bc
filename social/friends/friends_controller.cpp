/*
 * Runs the friends screen: the player's friends with those online first, a player search, and
 * Facebook, Game Center and message invitations. The list belongs to the shared User; the screen
 * copies it into sourceFriends, SetupIndexView sorts that into displayedFriends, and the scroll
 * cycler asks for rows through NumberOfViews, CreateView and ConfigureViewAtIndex. A changed list
 * must therefore be copied, set up and redrawn, in that order. While searchResults is set it
 * replaces the friends in those three methods. Web replies and taps reach the screen through
 * handles, and OnDestroy removes the observers that are left.
 */
#include "social/friends/friends_controller.h"

#include <algorithm>
#include <unordered_set>

#include "api/vc_web_friends_requests.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_widget.h"
#include "foundation/utf8.h"
#include "foundation/juv_log.h"
#include "foundation/natural_order.h"
#include "foundation/text_format.h"
#include "model/friend.h"
#include "model/store_catalogue_records.h"
#include "model/user.h"
#include "platform/facebook_sdk.h"
#include "player/defaults_manager.h"
#include "player/friend_texts.h"
#include "player/session_data_manager.h"
#include "player/session_texts.h"
#include "player/user_data_manager.h"
#include "social/facebook_services_helper.h"
#include "social/facebook_services_manager.h"
#include "social/friends/friends_texts.h"
#include "social/friends/invite_facebook_friends_view.h"
#include "social/game_services_helper.h"
#include "social/profile/racer_rows.h"
#include "social/profile/racer_scroll_view_controller.h"
#include "social/social_invite_helper.h"
#include "social/social_screen_parts.h"
#include "social/social_texts.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_library_manager.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/common_texts.h"
#include "ui/interface_sounds.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_scroll_tabs.h"
#include "ui/view/reward_earned_view.h"

namespace {

using Json = nlohmann::ordered_json;

// Search texts shorter than this (in code points) are refused on the device.
constexpr size_t kSearchMinimum = 3;
// How long, in seconds of game time, the invite spinner waits for Facebook's friends.
constexpr double kFacebookFriendsWaitSeconds = 30.0;

using SocialScreenParts::Nav;
using SocialScreenParts::Center;


using SocialScreenParts::ShowTopBar;

using SocialScreenParts::MakeAlert;

// A one-button alert; the button is the alert's cancel button unless `okAsOther`.
void ShowAlert(const std::string& title, const std::string& message, bool okAsOther = false) {
  JUVAlertView* alert = MakeAlert();
  if (!alert) return;
  const std::string ok = Localization::Get(CommonTexts::kOkKey);
  alert->InitWithTitle(title, message, okAsOther ? "" : ok, okAsOther ? ok : "", AlertCallback{}, AlertCallback{});
  alert->ShowWithAnimation(true);
}

// Asked of the session data at the moment of the call, so a presence change shows up after
// SetupIndexView has run again.
bool IsOnline(const Friend& entry) { return SessionDataManager::SharedInstance().IsFriendOrTeamMemberOnline(entry.FriendID); }

// Friends whose names compare equal keep their relative order. Entries are dereferenced unchecked,
// so the list must hold no null; SetupIndexView filters those out first.
void SortByName(FriendsController::Friends& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return NaturalOrder::CompareText(a->Username, b->Username) < 0;
  });
}

// The friend list of a reply: the reply itself, or the list under "friends" as the boosts read
// it; none when neither is a list.
const Json* FriendListOf(const Json& reply) {
  // The returned pointer points into the reply, so it must not be kept longer than the reply
  // itself.
  if (reply.is_array()) return &reply;
  if (reply.is_object()) {
    const auto it = reply.find("friends");
    if (it != reply.end() && it->is_array()) return &*it;
  }
  return nullptr;
}

// Connects a button to a member function that takes no arguments. The listener holds a handle, so
// a tap after the screen has gone does nothing, and a missing button is skipped.
template <class Method>
void WireTap(UIEventButton* button, FriendsController* screen, Method method) {
  if (!button) return;
  const Handle<FriendsController> self = ObjectMap::HandleOf(screen);
  button->OnClickCallback.Add([self, method](UIEventButton*) {
    if (FriendsController* s = self.Get()) (s->*method)();
  });
}

void SetActive(const Handle<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// Copies the handles to the screen's parts and nothing else of its own. Lists, search state,
// Facebook flags and event tokens are left out, so a copy does not take over the original's
// registrations or requests. The copied handles still name the original's parts until
// RemapReferences translates them.
FriendsController::FriendsController(const FriendsController& other)
    : JUVBaseModalController(other),
      HeaderBarSearchDelegate(other),
      IUIScrollCyclerDataSource(other),
      NotificationObserver(other),
      headerBar(other.headerBar),
      recentRacersButton(other.recentRacersButton),
      listFrontView(other.listFrontView),
      facebookButton(other.facebookButton),
      facebookSpinner(other.facebookSpinner),
      twitterButton(other.twitterButton),
      emailButton(other.emailButton),
      smsButton(other.smsButton),
      inviteFacebookButton(other.inviteFacebookButton),
      facebookNameLabel(other.facebookNameLabel),
      facebookConnectedMark(other.facebookConnectedMark),
      noFriendsView(other.noFriendsView),
      listCycler(other.listCycler),
      scrollTabs(other.scrollTabs) {}

// Covers the same fourteen handles as the copy constructor. A new handle field has to be added in
// both places.
void FriendsController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  headerBar = map.Map(headerBar);
  recentRacersButton = map.Map(recentRacersButton);
  listFrontView = map.Map(listFrontView);
  facebookButton = map.Map(facebookButton);
  facebookSpinner = map.Map(facebookSpinner);
  twitterButton = map.Map(twitterButton);
  emailButton = map.Map(emailButton);
  smsButton = map.Map(smsButton);
  inviteFacebookButton = map.Map(inviteFacebookButton);
  facebookNameLabel = map.Map(facebookNameLabel);
  facebookConnectedMark = map.Map(facebookConnectedMark);
  noFriendsView = map.Map(noFriendsView);
  listCycler = map.Map(listCycler);
  scrollTabs = map.Map(scrollTabs);
}

// Points straight into the User that UserDataManager holds, so changes made through it are changes
// to the player's own list. Use it at once and do not store it: the local shared pointer is
// released on return. Null when there is no user.
FriendsController::Friends* FriendsController::PlayerFriends() {
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  return user ? &user->Friends : nullptr;
}

// ---- Set-up -------------------------------------------------------------------------------------

void FriendsController::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  const Handle<FriendsController> self = ObjectMap::HandleOf(this);
  if (GenericBlackHeaderBar* bar = headerBar.Get()) {
    // The title and the button callbacks below need the bar's own parts, so they are loaded here
    // if that has not happened yet.
    if (!bar->componentsLoaded()) bar->GetUIComponents();
    bar->set_TitleString(Localization::Get(FriendsTexts::TitleKey));
    bar->SetBackButtonCallback([self](UIEventButton*) {
      if (FriendsController* screen = self.Get()) screen->OnBack();
    });
    bar->SetCloseButtonCallback([self](UIEventButton*) {
      if (FriendsController* screen = self.Get()) screen->OnClose();
    });
  }
  if (UIScrollCycler* list = listCycler.Get()) {
    // Set before Initialize, so that the list has its data source from the start.
    list->DataSourceDelegate = this;
    list->Initialize();
    if (GameObject* front = listFrontView.Get()) list->SetCustomFrontView(front->transform());
  }
  WireTap(facebookButton.Get(), this, &FriendsController::FacebookButtonTapped);
  // Exists is asked first, so the session is checked only on a manager that is already there.
  facebookLoggedIn = FacebookServicesManager::Exists() && FacebookServicesManager::SharedInstance().IsSessionValid();
  if (facebookLoggedIn) GetFacebookUserInfo(false);
  // With a valid session the connected mark shows straight away, without waiting for the profile
  // requested on the line above.
  MakeFacebookIconNormalAndStopSpinning(facebookLoggedIn);
  GetGameServicesFriends();
  WireTap(twitterButton.Get(), this, &FriendsController::TwitterButtonTapped);
  WireTap(inviteFacebookButton.Get(), this, &FriendsController::InviteFacebookButtonTapped);
  WireTap(smsButton.Get(), this, &FriendsController::SmsButtonTapped);
  WireTap(emailButton.Get(), this, &FriendsController::EmailButtonTapped);
  WireTap(recentRacersButton.Get(), this, &FriendsController::RecentRaceTapped);
  ResizePanels();
  // The token stands for the listener's registration, and OnDestroy clears it.
  resizeToken_ = UICamera::AddScreenResizeListener([self] {
    if (FriendsController* screen = self.Get()) screen->ResizePanels();
  });
}

// Registers for friend and presence changes, then asks the server for the current list through
// ViewWillAppear.
void FriendsController::Initialize() {
  NSNotificationCenter& center = Center();
  // A friend coming online, being added or being removed calls for the same regrouping, so the
  // three share one handler.
  center.AddObserver<&FriendsController::NewUserOnline>(this, SessionTexts::NewUserOnlineNotification);
  center.AddObserver<&FriendsController::NewUserOnline>(this, FriendTexts::AddFriendSuccessNotification);
  center.AddObserver<&FriendsController::NewUserOnline>(this, FriendTexts::FriendRemovedNotification);
  center.AddObserver<&FriendsController::RefreshFriendsList>(this, FriendTexts::RefreshFriendsListNotification);
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetCurrentTitle(Localization::Get(FriendsTexts::TitleKey));
  // Released with the screen, so no list event reaches it once it is gone.
  FacebookServicesManager& facebook = FacebookServicesManager::SharedInstance();
  const Handle<FriendsController> self = ObjectMap::HandleOf(this);
  // The two events just set flags. WaitForFBFriendsLoad polls them, and InviteFacebookFriends
  // checks the first before it opens the picker.
  friendsReceivedToken_ = facebook.FriendsReceivedEvent.Add([self](const auto&) {
    if (FriendsController* screen = self.Get()) screen->facebookFriendsLoaded = true;
  });
  friendsFailedToken_ = facebook.FriendsFailedEvent.Add([self] {
    if (FriendsController* screen = self.Get()) screen->facebookFriendsFailed = true;
  });
  ViewWillAppear(true);
}

// Fills the list from the friends already held on the User, so there are rows to show before the
// server's reply arrives.
void FriendsController::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  GenericBlackHeaderBar* bar = headerBar.Get();
  Friends* friends = PlayerFriends();
  if (!friends || friends->empty()) {
    if (bar) bar->set_SubtitleString(Localization::Get(FriendsTexts::NoFriendsSubtitleKey));
  } else {
    // Must come before SetupIndexView, which takes both its count and its entries from
    // sourceFriends.
    sourceFriends = *friends;
    SetupIndexView();
  }
  if (bar) {
    bar->set_ShowBackButton(false);
    bar->set_ShowSearchBox(true);
    // The bar gets a plain pointer to this screen, which OnDestroy takes back.
    bar->SearchDelegate = this;
  }
  Center().AddObserver<&FriendsController::ViralRewardCompleted>(this, FriendTexts::ViralInviteRewardNotification);
  UIScrollCycler* list = listCycler.Get();
  const UIScrollView* view = list ? list->GetScrollView() : nullptr;
  const UIPanel* listPanel = view ? view->gameObject()->GetComponent<UIPanel>() : nullptr;
  UIScrollTabs* tabs = scrollTabs.Get();
  if (tabs && listPanel) {
    if (UIPanel* panel = tabs->tabsPanel.Get()) {
      // Puts the tabs two levels above the list's panel, so a list at depth 10 gives tabs at 12
      // and the rows scroll beneath them.
      panel->depth = listPanel->depth + 2;
      panel->SetDirty();
    }
  }
}

// Shows the stored first name and requests the friend list again. Without a user it does nothing.
void FriendsController::ViewWillAppear(bool /*animated*/) {
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  if (!user) return;
  if (!user->FirstName.empty()) {
    if (UILabel* label = facebookNameLabel.Get()) label->SetText(user->FirstName);
  }
  // A refreshed friend list would disturb the search results on display, so no request is made
  // while they show.
  if (showingSearchResults) return;
  const Handle<FriendsController> self = ObjectMap::HandleOf(this);
  VCWebFriendsRequests::GetFriendsListForUserID(
      user->UserID,
      [self](const Json& reply) {
        FriendsController* screen = self.Get();
        if (!screen) return;
        Friends* friends = PlayerFriends();
        const Json* list = FriendListOf(reply);
        if (!list) {
          JUVLog::Warning("FriendsController: the friend list reply is not a list; the player's friends are kept");
          screen->ShowEmptyState();
          return;
        }
        if (!list->empty() && friends) {
          Friends fresh;
          for (const auto& model : SessionDataManager::ConvertToDataModelFromArray(*list)) {
            // A converted model that is not a Friend casts to null and is left out.
            if (auto entry = std::dynamic_pointer_cast<Friend>(model)) fresh.push_back(std::move(entry));
          }
          // The User's own list is updated first and then copied, so other readers of that list
          // see the same friends as this screen.
          SyncFriends(*friends, fresh);
          screen->sourceFriends = *friends;
          screen->SetupIndexView();
          if (UIScrollCycler* cycler = screen->listCycler.Get()) cycler->ReloadData();
          return;
        }
        // Reached with an empty list, or when there is no longer a user to merge into. If the
        // placeholder is already up, or there is none, nothing more is done.
        GameObject* empty = screen->noFriendsView.Get();
        if (!empty || empty->activeSelf()) return;
        // With sourceFriends unset, NumberOfViews gives 0 and the reload removes the rows.
        screen->sourceFriends.reset();
        if (UIScrollCycler* cycler = screen->listCycler.Get()) cycler->ReloadData();
        screen->ShowEmptyState();
        if (GenericBlackHeaderBar* bar = screen->headerBar.Get()) {
          bar->set_SubtitleString(Localization::Get(FriendsTexts::NoFriendsSubtitleKey));
        }
        if (friends) friends->clear();
      },
      [self](const Error&) {
        if (FriendsController* screen = self.Get()) screen->ShowEmptyState();
      });
}

// The placeholder and the scroll tabs exclude each other. SetupIndexView switches them the other
// way when there is something to list.
void FriendsController::ShowEmptyState() {
  SetActive(noFriendsView, true);
  if (UIScrollTabs* tabs = scrollTabs.Get()) tabs->gameObject()->SetActive(false);
}

void FriendsController::OnDestroy() {
  // Removes the registrations under each name, including those of Facebook or Game Center requests
  // that are still unanswered.
  Center().RemoveObserver(this);
  resizeToken_ = {};
  // If the manager is already gone there is nothing to unregister from, so the tokens are left
  // alone.
  if (FacebookServicesManager::Exists()) {
    FacebookServicesManager& facebook = FacebookServicesManager::SharedInstance();
    facebook.FriendsReceivedEvent.Remove(friendsReceivedToken_);
    facebook.FriendsFailedEvent.Remove(friendsFailedToken_);
  }
  // The bar may have been given another delegate since, and that one must stay.
  if (GenericBlackHeaderBar* bar = headerBar.Get(); bar && bar->SearchDelegate == this) bar->SearchDelegate = nullptr;
  // A search still under way would leave its spinner up for good, since its reply finds no screen
  // and returns before hiding it.
  if (JUVActivityView* spinner = searchActivityView.Get()) spinner->Hide();
  JUVBaseModalController::OnDestroy();
}

void FriendsController::ResizePanels() { ResizeSocialList(listCycler.Get(), scrollTabs.Get()); }

// ---- The list -----------------------------------------------------------------------------------

std::shared_ptr<Friend> FriendsController::GetMyFriend(const std::string& friendId) {
  Friends* friends = PlayerFriends();
  if (!friends) return nullptr;
  for (const auto& entry : *friends) {
    if (entry && entry->FriendID == friendId) return entry;
  }
  return nullptr;
}

// Brings the first list in line with the second without replacing it. Friends in both keep their
// existing objects and fields, and newcomers go to the end. For example, A, B, C against a fresh
// B, D, D first shrinks to B, then gains D once, giving B, D.
void FriendsController::SyncFriends(Friends& friends, const Friends& fresh) {
  std::unordered_set<std::string> freshIds;
  for (const auto& entry : fresh) {
    if (entry) freshIds.insert(entry->FriendID);
  }
  // Null entries go as well, which is why the loop over the remaining friends needs no check.
  std::erase_if(friends, [&freshIds](const auto& entry) { return !entry || !freshIds.contains(entry->FriendID); });
  // Starts with the ids that stayed. An insert that succeeds below marks a friend not yet in the
  // list.
  std::unordered_set<std::string> kept;
  for (const auto& entry : friends) kept.insert(entry->FriendID);
  for (const auto& entry : fresh) {
    // A fresh list naming a friend twice adds it once.
    if (entry && kept.insert(entry->FriendID).second) friends.push_back(entry);
  }
}

// Rebuilds displayedFriends and the subtitle, and leaves redrawing the list to the caller. With Cy
// and Bo online and Al offline, the order becomes Bo, Cy, Al, onlineCount is 2, and the subtitle
// is given 2 and 3.
void FriendsController::SetupIndexView() {
  SetActive(noFriendsView, false);
  if (UIScrollTabs* tabs = scrollTabs.Get()) {
    tabs->gameObject()->SetActive(true);
    tabs->CheckToShowScrollTabs();
  }
  GenericBlackHeaderBar* bar = headerBar.Get();
  // The count covers search results when there are any, so a player without friends does not get
  // the placeholder over found players.
  if (NumberOfViews() == 0) {
    ShowEmptyState();
    onlineCount = 0;
    displayedFriends.clear();
    if (bar) bar->set_SubtitleString(FormatPlaceholders(Localization::Get(FriendsTexts::OnlineCountKey), {"0", "0"}));
    return;
  }
  Friends online;
  Friends offline;
  if (sourceFriends) {
    for (const auto& entry : *sourceFriends) {
      if (!entry) continue;
      (IsOnline(*entry) ? online : offline).push_back(entry);
    }
  }
  // Doubles as the boundary in displayedFriends: indices below it are online, the rest offline.
  // ConfigureViewAtIndex depends on this.
  onlineCount = static_cast<int>(online.size());
  SortByName(online);
  SortByName(offline);
  displayedFriends.clear();
  displayedFriends.reserve(online.size() + offline.size());
  displayedFriends.insert(displayedFriends.end(), online.begin(), online.end());
  displayedFriends.insert(displayedFriends.end(), offline.begin(), offline.end());
  if (bar) {
    bar->set_SubtitleString(FormatPlaceholders(Localization::Get(FriendsTexts::OnlineCountKey),
                                               {std::to_string(onlineCount), std::to_string(displayedFriends.size())}));
  }
}

// Search results win over friends whenever they are set, so ending a search means resetting them.
int FriendsController::NumberOfViews() {
  if (searchResults) return static_cast<int>(searchResults->size());
  if (sourceFriends) return static_cast<int>(sourceFriends->size());
  return 0;
}

// The kind of row depends on the mode: racer rows for search results, friend rows otherwise.
// ConfigureViewAtIndex looks for the matching component and leaves a row of the other kind
// unfilled, so a change of mode has to discard the existing rows.
Transform* FriendsController::CreateView() {
  const bool racers = searchResults && !searchResults->empty();
  UIView* row = racers ? static_cast<UIView*>(Nav().UIViewFromClassName<RacerScrollItemView>(ProfileTexts::RacerScrollItemViewClass))
                       : static_cast<UIView*>(Nav().UIViewFromClassName<FriendScrollItemView>(ProfileTexts::FriendScrollItemViewClass));
  if (!row) return nullptr;
  UIScrollCycler* list = listCycler.Get();
  const UIScrollView* view = list ? list->GetScrollView() : nullptr;
  if (view) row->transform()->SetParent(view->transform(), false);
  // Gives the row a zero position and a scale of one relative to its new parent.
  row->transform()->localPosition = {};
  row->transform()->localScale = {1.0f, 1.0f, 1.0f};
  return row->transform();
}

void FriendsController::ConfigureViewAtIndex(int index, Transform* view) {
  if (!view || index < 0) return;
  const auto at = static_cast<size_t>(index);
  if (!searchResults) {
    // NumberOfViews counts sourceFriends, where null entries are included, while displayedFriends
    // leaves them out, so an index can lie past the end.
    if (at >= displayedFriends.size()) return;
    if (auto* row = view->gameObject()->GetComponent<FriendScrollItemView>()) {
      // The second argument is true from the first offline friend on. With onlineCount 2, index 1
      // passes false and index 2 passes true.
      row->SetupViewForFriend(displayedFriends[at], index >= onlineCount);
    }
    return;
  }
  if (at >= searchResults->size()) return;
  if (auto* row = view->gameObject()->GetComponent<RacerScrollItemView>()) row->SetupViewForUser((*searchResults)[at]);
}

// ---- Search -------------------------------------------------------------------------------------

void FriendsController::SearchWithString(const std::string& text) {
  // One search at a time: text that arrives while a request is running is dropped. The flag is
  // cleared by either reply, or at the end of this method when no request is sent.
  if (searchInProgress) return;
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  if (!user) return;
  searchInProgress = true;
  // Counts characters, not bytes. Two letters that take two bytes each count as 2, not 4, and so
  // fall short of the minimum of 3.
  const size_t length = Utf8CodePoints(text);
  if (length >= kSearchMinimum) {
    if (auto* spinner = Nav().UIViewFromClassName<JUVActivityView>(NavigationCommander::kActivityViewClassName)) {
      spinner->InitWithTitle(Localization::Get(FriendsTexts::SearchingTitleKey), "", false);
      spinner->Show();
      // Kept as a handle so that the reply, the error or OnDestroy can hide the spinner, whichever
      // comes first.
      searchActivityView = ObjectMap::HandleOf(spinner);
    }
    const Handle<FriendsController> self = ObjectMap::HandleOf(this);
    VCWebFriendsRequests::SearchFriendForUserID(
        user->UserID, text,
        [self](const Json& reply) {
          FriendsController* screen = self.Get();
          if (!screen) return;
          // The spinner and the flag are cleared before the result is looked at, so the early
          // returns below leave the screen ready for another search.
          if (JUVActivityView* spinner = screen->searchActivityView.Get()) spinner->Hide();
          screen->searchActivityView = {};
          screen->searchInProgress = false;
          Users found;
          // A reply that is not a list counts as no results.
          if (reply.is_array()) {
            for (const auto& model : SessionDataManager::ConvertToDataModelFromArray(reply)) {
              if (auto entry = std::dynamic_pointer_cast<User>(model)) found.push_back(std::move(entry));
            }
          }
          if (!found.empty()) {
            screen->showingSearchResults = true;
            screen->searchResults = std::move(found);
            // The placeholder may be up when the player has no friends. The results need it gone
            // and the tabs back.
            if (GameObject* empty = screen->noFriendsView.Get()) {
              empty->SetActive(false);
              if (UIScrollTabs* tabs = screen->scrollTabs.Get()) {
                tabs->gameObject()->SetActive(true);
                tabs->CheckToShowScrollTabs();
              }
            }
            if (UIScrollCycler* list = screen->listCycler.Get()) {
              // The existing rows may be friend rows, which cannot show a found player. CleanUp
              // comes first so that the reload makes rows of the right kind.
              list->CleanUp();
              list->ReloadData();
            }
            return;
          }
          // Keeps repeated empty searches from stacking alerts. The flag is set once the alert
          // exists, and either of its callbacks clears it.
          if (screen->noResultsAlertShown) return;
          JUVAlertView* alert = MakeAlert();
          if (!alert) return;
          screen->noResultsAlertShown = true;
          const AlertCallback cleared = [self](bool) {
            if (FriendsController* s = self.Get()) s->noResultsAlertShown = false;
          };
          alert->InitWithDestructive(Localization::Get(FriendsTexts::NoResultsTitleKey), Localization::Get(FriendsTexts::NoResultsMessageKey),
                                     Localization::Get(CommonTexts::kOkKey), "", cleared, cleared);
          alert->ShowWithAnimation(true);
        },
        [self](const Error&) {
          // A failed request ends the search quietly and leaves the list as it was.
          FriendsController* screen = self.Get();
          if (!screen) return;
          if (JUVActivityView* spinner = screen->searchActivityView.Get()) spinner->Hide();
          screen->searchActivityView = {};
          screen->searchInProgress = false;
        });
    return;
  }
  // One or two characters bring up the alert, while an empty text simply ends the search. Both go
  // on to restore the friend list.
  if (length > 0) ShowAlert(Localization::Get(FriendsTexts::TooShortTitleKey), Localization::Get(FriendsTexts::TooShortMessageKey));
  // Reset before SetupIndexView runs, since NumberOfViews would otherwise still count the results.
  searchResults.reset();
  if (UIScrollCycler* list = listCycler.Get()) list->CleanUp();
  showingSearchResults = false;
  if (Friends* friends = PlayerFriends()) sourceFriends = *friends;
  SetupIndexView();
  if (UIScrollCycler* list = listCycler.Get()) list->ReloadData();
  searchInProgress = false;
}

// ---- Presence -----------------------------------------------------------------------------------

void FriendsController::NewUserOnline(const NSNotification& /*notification*/) {
  // Also runs while a search is showing. The rows keep coming from searchResults then, and the
  // regrouped friends appear once the search ends.
  if (Friends* friends = PlayerFriends()) sourceFriends = *friends;
  SetupIndexView();
  if (UIScrollCycler* list = listCycler.Get()) list->RefreshCycler();
}

void FriendsController::RefreshFriendsList(const NSNotification& /*notification*/) {
  // Leaves search results alone. Ending the search copies the player's friends afresh, so the
  // change is picked up then.
  if (showingSearchResults) return;
  if (Friends* friends = PlayerFriends()) sourceFriends = *friends;
  SetupIndexView();
  if (UIScrollCycler* list = listCycler.Get()) list->ReloadData();
}

void FriendsController::RecentRaceTapped() {
  InterfaceSounds::Get().PlayInterfaceSound();
  const auto& recent = DefaultsManager::Instance().GetRecentRacers();
  NavigationData data = NavigationData::object();
  data[ProfileTexts::RacerListTitleKey] = Localization::Get(FriendsTexts::RecentRacersTitleKey);
  data[ProfileTexts::RacerListSubtitleKey] = "";
  // Hands over a copy of the racers, so the pushed screen does not depend on the stored list
  // staying unchanged.
  data.SetObject(ProfileTexts::RacerListKey, std::make_shared<RacerScrollViewController::Racers>(recent));
  Nav().PushControllerWithClassName(ProfileTexts::RacerScrollViewControllerClass, data);
}

// ---- Facebook and Game Center friends -----------------------------------------------------------

void FriendsController::MakeFacebookIconGrayAndStartSpinning() {
  SetActive(facebookSpinner, true);
  if (UIEventButton* button = facebookButton.Get()) button->SetEnabled(false);
}

// Ends the waiting state that a tap began. When connected, the button stays disabled and the mark
// shows; otherwise the button is enabled for another try.
void FriendsController::MakeFacebookIconNormalAndStopSpinning(bool connected) {
  SetActive(facebookSpinner, false);
  if (UIEventButton* button = facebookButton.Get()) button->SetEnabled(!connected);
  SetActive(facebookConnectedMark, connected);
}

void FriendsController::FacebookButtonTapped() {
  InterfaceSounds::Get().PlayInterfaceSound();
  MakeFacebookIconGrayAndStartSpinning();
  // Possible when the log-in worked but loading the profile failed, which enables the button
  // again. The tap then goes straight to the friends without a second log-in.
  if (facebookLoggedIn) {
    GetFacebookFriends();
    return;
  }
  // Registered before Login is called, so an answer sent during the call still arrives.
  Center().AddObserver<&FriendsController::FacebookLoggedIn>(this, SocialTexts::FacebookLoggedInNotification);
  Center().AddObserver<&FriendsController::FacebookLogInFailed>(this, SocialTexts::FacebookLogInFailedNotification);
  FacebookServicesHelper::SharedInstance().Login(true, true);
}

// Removes by notification name, so it serves the log-in begun by the Facebook button and the one
// begun by the invite button, whose success handlers differ.
void FriendsController::StopObservingLogIn() {
  Center().RemoveObserver(this, SocialTexts::FacebookLoggedInNotification);
  Center().RemoveObserver(this, SocialTexts::FacebookLogInFailedNotification);
}

// Each name is removed before it is added, so calling this again leaves one registration per
// notification and each handler runs once.
void FriendsController::ObserveFacebookUser() {
  Center().RemoveObserver(this, FriendTexts::FBFriendAddedNotification);
  Center().RemoveObserver(this, SocialTexts::FacebookUserLoadedNotification);
  Center().RemoveObserver(this, SocialTexts::FacebookUserLoadingFailedNotification);
  Center().AddObserver<&FriendsController::FBFriendAdded>(this, FriendTexts::FBFriendAddedNotification);
  Center().AddObserver<&FriendsController::FacebookUserLoaded>(this, SocialTexts::FacebookUserLoadedNotification);
  Center().AddObserver<&FriendsController::FacebookUserLoadingFailed>(this, SocialTexts::FacebookUserLoadingFailedNotification);
}

// The icon keeps spinning here. FacebookUserLoaded or FacebookUserLoadingFailed stops it.
void FriendsController::FacebookLoggedIn(const NSNotification& /*notification*/) {
  facebookLoggedIn = true;
  StopObservingLogIn();
  ObserveFacebookUser();
}

void FriendsController::FacebookLogInFailed(const NSNotification& /*notification*/) {
  ShowTopBar();
  MakeFacebookIconNormalAndStopSpinning(false);
  StopObservingLogIn();
}

// Observes first and requests second, so that a quick answer finds its handlers.
void FriendsController::GetFacebookUserInfo(bool associate) {
  ObserveFacebookUser();
  FacebookServicesHelper::SharedInstance().GetFacebookUserInfo(associate, true);
}

void FriendsController::GetFacebookFriends() {
  Center().RemoveObserver(this, FriendTexts::FBFriendAddedNotification);
  Center().AddObserver<&FriendsController::FBFriendAdded>(this, FriendTexts::FBFriendAddedNotification);
  FacebookServicesHelper::SharedInstance().GetFacebookFriends();
}

void FriendsController::FacebookUserLoaded(const NSNotification& notification) {
  ShowTopBar();
  MakeFacebookIconNormalAndStopSpinning(true);
  // The observer for added friends stays registered, as those are reported separately.
  // FBFriendAdded removes it when they come.
  Center().RemoveObserver(this, SocialTexts::FacebookUserLoadedNotification);
  Center().RemoveObserver(this, SocialTexts::FacebookUserLoadingFailedNotification);
  // The pointer form of any_cast gives null for any other content instead of throwing. The stored
  // name and the label then stay as they are.
  const auto* name = std::any_cast<std::string>(&notification.ExtraInfo);
  if (!name) return;
  if (const std::shared_ptr<User> user = UserDataManager::SharedInstance().User()) user->FirstName = *name;
  if (UILabel* label = facebookNameLabel.Get()) label->SetText(*name);
}

// Unlike a successful load, this also stops waiting for added friends.
void FriendsController::FacebookUserLoadingFailed(const NSNotification& /*notification*/) {
  ShowTopBar();
  MakeFacebookIconNormalAndStopSpinning(false);
  Center().RemoveObserver(this, FriendTexts::FBFriendAddedNotification);
  Center().RemoveObserver(this, SocialTexts::FacebookUserLoadedNotification);
  Center().RemoveObserver(this, SocialTexts::FacebookUserLoadingFailedNotification);
}

namespace {

// The content must be exactly a vector of shared Friend pointers. Anything else, or nothing at
// all, counts as 0.
size_t AddedCount(const NSNotification& notification) {
  const auto* added = std::any_cast<std::vector<std::shared_ptr<Friend>>>(&notification.ExtraInfo);
  return added ? added->size() : 0;
}

}  // namespace

// Answers one request and then stops listening. With nothing added, the list stays and no alert
// appears, but the icon still leaves its waiting state as connected.
void FriendsController::FBFriendAdded(const NSNotification& notification) {
  Center().RemoveObserver(this, FriendTexts::FBFriendAddedNotification);
  if (const size_t count = AddedCount(notification); count > 0) {
    if (Friends* friends = PlayerFriends()) sourceFriends = *friends;
    SetupIndexView();
    if (UIScrollCycler* list = listCycler.Get()) list->ReloadData();
    ShowAlert("", FormatPlaceholders(Localization::Get(FriendsTexts::FacebookFriendsAddedKey), {std::to_string(count)}));
  }
  MakeFacebookIconNormalAndStopSpinning(true);
}

// Does nothing unless the helper reports the player as logged in. The remove before the add keeps
// a single registration.
void FriendsController::GetGameServicesFriends() {
  GameServicesHelper& gameCenter = GameServicesHelperManager::SharedInstance().GameServicesHelperGameCenter();
  if (!gameCenter.DoesZorvexConsiderThemLoggedIn()) return;
  Center().RemoveObserver(this, FriendTexts::GameServicesFriendsAddedNotification);
  Center().AddObserver<&FriendsController::GameServicesFriendsAdded>(this, FriendTexts::GameServicesFriendsAddedNotification);
  gameCenter.GetGameServicesFriends();
}

void FriendsController::GameServicesFriendsAdded(const NSNotification& notification) {
  Center().RemoveObserver(this, FriendTexts::GameServicesFriendsAddedNotification);
  const size_t count = AddedCount(notification);
  // No friends added means no rebuild and no alert.
  if (count == 0) return;
  if (Friends* friends = PlayerFriends()) sourceFriends = *friends;
  SetupIndexView();
  if (UIScrollCycler* list = listCycler.Get()) list->ReloadData();
  ShowAlert("", FormatPlaceholders(Localization::Get(FriendsTexts::GameCenterFriendsAddedKey), {std::to_string(count)}));
}

// ---- Invitations ---------------------------------------------------------------------------------

void FriendsController::EmailButtonTapped() {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (SocialInviteHelper::CallEtceteraInvite(SocialInviteHelper::Mail)) {
    // The bar makes way for the mail composer. ShowTopBar brings it back when the application
    // resumes or an invite reward arrives.
    if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->HideBarWithAnimation(true);
    return;
  }
  ShowAlert(Localization::Get(FriendsTexts::CannotInviteTitleKey), Localization::Get(FriendsTexts::EmailUnavailableKey));
}

void FriendsController::SmsButtonTapped() {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (SocialInviteHelper::CallEtceteraInvite(SocialInviteHelper::SMS)) {
    if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->HideBarWithAnimation(true);
    return;
  }
  ShowAlert(Localization::Get(FriendsTexts::CannotInviteTitleKey), Localization::Get(FriendsTexts::SmsUnavailableKey));
}

// Leaves the navigation bar as it is, unlike the mail and SMS invitations, and speaks up just when
// the invitation could not be started.
void FriendsController::TwitterButtonTapped() {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (!SocialInviteHelper::CallEtceteraInvite(SocialInviteHelper::Twitter)) {
    ShowAlert("", Localization::Get(FriendsTexts::TwitterUnavailableKey), true);
  }
}

// Coming back to the application restores the bar that the mail or SMS invitation hid.
void FriendsController::OnApplicationPause(bool paused) {
  if (!paused) ShowTopBar();
}

void FriendsController::InviteFacebookButtonTapped() {
  if (facebookLoggedIn) {
    InviteFacebookFriends();
    return;
  }
  // Uses a different success handler from the Facebook button's, so that signing in carries on to
  // the invitation. The failure handler is the same.
  Center().AddObserver<&FriendsController::InviteFacebookFriendsAfterSignIn>(this, SocialTexts::FacebookLoggedInNotification);
  Center().AddObserver<&FriendsController::FacebookLogInFailed>(this, SocialTexts::FacebookLogInFailedNotification);
  FacebookServicesHelper::SharedInstance().Login(true, true);
}

void FriendsController::InviteFacebookFriendsAfterSignIn(const NSNotification& /*notification*/) {
  StopObservingLogIn();
  InviteFacebookFriends();
}

void FriendsController::InviteFacebookFriends() {
  // The waiting coroutine calls this method again once the friends are there. It does so only with
  // the flag set, so the two cannot go round in circles.
  if (!facebookFriendsLoaded) {
    StartCoroutine(WaitForFBFriendsLoad());
    return;
  }
  auto* picker = Nav().UIViewFromClassName<InviteFacebookFriendsView>(FriendsTexts::PickerClass);
  if (!picker) return;
  const Handle<FriendsController> self = ObjectMap::HandleOf(this);
  picker->Initialize(Localization::Get(FriendsTexts::InvitePickerTitleKey), "",
                     [self](const std::vector<std::shared_ptr<FacebookFriend>>& selected) {
                       if (FriendsController* screen = self.Get()) {
                         screen->SendFacebookInvites(selected);
                       } else if (!selected.empty()) {
                         JUVLog::Warning("FriendsController: the picker sent after its screen closed; nothing is sent");
                       }
                     });
}

// Waits a frame at a time until Facebook's friends arrive, fail or run out of time, then opens the
// picker or shows an alert.
Coroutine FriendsController::WaitForFBFriendsLoad() {
  auto* spinner = Nav().UIViewFromClassName<JUVActivityView>(NavigationCommander::kActivityViewClassName);
  // A handle, because the spinner may be gone by the time the wait ends.
  Handle<JUVActivityView> held;
  if (spinner) {
    spinner->InitWithTitle("", "", "", false);
    spinner->ShowWithAnimation(true);
    held = ObjectMap::HandleOf(spinner);
  }
  const auto now = [] {
    const Engine* engine = Engine::Current();
    return engine ? engine->time() : 0.0;
  };
  // Fixed once at the start: a wait that begins at 100 seconds gives up at 130.
  const double deadline = now() + kFacebookFriendsWaitSeconds;
  bool timedOut = false;
  while (!facebookFriendsLoaded && !facebookFriendsFailed) {
    if (now() >= deadline) {
      timedOut = true;
      break;
    }
    co_await WaitForEndOfFrame();
  }
  if (JUVActivityView* shown = held.Get()) shown->Hide();
  if (timedOut) {
    JUVLog::Warning("FriendsController: Facebook sent no friends in time; no invite picker");
  }
  // A failure counts only as long as no list has come. If both flags are set, the friends are
  // there and the picker opens.
  if (timedOut || (facebookFriendsFailed && !facebookFriendsLoaded)) {
    ShowAlert("", Localization::Get(FriendsTexts::FacebookFriendsFailedKey));
    co_return;
  }
  InviteFacebookFriends();
}

void FriendsController::SendFacebookInvites(const std::vector<std::shared_ptr<FacebookFriend>>& selected) {
  if (selected.empty()) return;
  std::vector<std::string> recipients;
  recipients.reserve(selected.size());
  for (const auto& entry : selected) {
    if (entry) recipients.push_back(entry->FBId());
  }
  std::string redirect;
  // Without the constants, or without a redirect in them, the placeholder in the message is filled
  // with nothing and the request still goes out.
  if (const auto& constants = StaticDataLibraryManager::SharedInstance().GameConstantsLibrary().GameConstants()) {
    redirect = constants->RedirectUrl.value_or("");
  }
  const std::string message = FormatPlaceholders(Localization::Get(FriendsTexts::FacebookInviteMessageKey), {redirect});
  // The callback captures nothing of this screen, so it can run after the screen has closed.
  FB::AppRequest(message, "", "", recipients, "", Localization::Get(FriendsTexts::FacebookInviteRequestTitleKey),
                 [](const FBResult& result) {
                   if (!result.Error.empty()) {
                     JUVLog::Warning("FriendsController: the Facebook app request failed; the invite reward is asked for all the same");
                   }
                   SocialInviteHelper::GetViralInviteReward(SocialInviteHelper::Facebook);
                 });
}

void FriendsController::ViralRewardCompleted(const NSNotification& notification) {
  // Two checks are needed: the content can be of another type, which gives a null pointer here, or
  // it can be a shared pointer that holds nothing.
  const auto* reward = std::any_cast<std::shared_ptr<ViralReward>>(&notification.ExtraInfo);
  if (!reward || !*reward) {
    JUVLog::Warning("FriendsController: an invite reward without its reward; nothing is shown");
    return;
  }
  // Stays 0 when the type is missing or is not a whole number.
  int inviteType = 0;
  if (notification.UserInfo.is_object()) {
    const auto it = notification.UserInfo.find(FriendTexts::InviteTypeKey);
    if (it != notification.UserInfo.end() && it->is_number_integer()) inviteType = it->get<int>();
  }
  ShowTopBar();
  // SMS and mail invitations are written in a composer, so their reward popup waits for
  // ComposerRewardDelaySeconds. Other types get a delay of 0.
  const bool composer = inviteType == SocialInviteHelper::SMS || inviteType == SocialInviteHelper::Mail;
  StartCoroutine(DisplayViralRewardPopup(*reward, composer ? FriendsTexts::ComposerRewardDelaySeconds : 0.0));
}

// Takes the reward by value so that the coroutine shares ownership during the delay. A reference
// would dangle, as the notification is gone by then.
Coroutine FriendsController::DisplayViralRewardPopup(std::shared_ptr<ViralReward> reward, double delaySeconds) {
  co_await WaitForSeconds(delaySeconds);
  const std::string message =
      Localization::Get(reward->ViralType() == SocialInviteHelper::Twitter ? FriendsTexts::TwitterRewardKey : FriendsTexts::InviteRewardKey);
  // Credited here as shown; the player store claims the reward on the server.
  JUVLog::Warning("FriendsController: the invite reward is credited on the device before the server's claim");
  // Looked up after the delay, so the credit goes to whoever is the user at that moment.
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  // Type 0 adds coins and type 1 adds points, so 250 coins and a reward of 50 make 300. Any other
  // type changes neither balance, but the popup still appears.
  if (user && reward->RewardType() == 0) user->SetCoins(user->Coins() + reward->Amount());
  if (user && reward->RewardType() == 1) user->SetPoints(user->Points() + reward->Amount());
  auto* body = Nav().UIViewFromClassName<RewardEarnedView>(RewardEarnedView::kClassName);
  // The alert is made only when there is a body to put in it.
  JUVAlertView* alert = body ? MakeAlert() : nullptr;
  if (!alert) {
    JUVLog::Error("FriendsController: the invite reward popup could not be made");
    // No alert has taken the body in, so it is destroyed here instead of being left on screen. The
    // credit above has already been given.
    if (body) GameObject::Destroy(body->gameObject());
    co_return;
  }
  body->InitWithRewardCurrencyType(reward->RewardType(), reward->Amount(), message);
  // The cast gives the null argument a type, which selects the overload that takes a delegate.
  alert->InitWithTitle("", body, Localization::Get(CommonTexts::kOkKey), "", static_cast<JUVAlertViewDelegate*>(nullptr));
  alert->ShowWithAnimation(true);
}
