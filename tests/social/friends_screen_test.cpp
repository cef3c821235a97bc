// The friends screen against the game-server double, opened by class name as the top bar does:
// the list (online first by name, the sync by friend id, an empty reply, a reply that is not a
// list), the search (too short, empty, found, nothing found, one at a time, failed), presence
// while results show; the Facebook friend picker's selection and send; the invitations' alerts
// and reward; the double's name search and invite rewards; achievements and leaderboards at the
// Play Games stand-in; and the racer profile asked for another racer while it shows one.
#include <gtest/gtest.h>

#include "api/vc_web_constants.h"
#include "api/vc_web_friends_requests.h"
#include "devserver/protocol_texts.h"
#include "engine/localization.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "garage/install/installer_platform.h"
#include "lobby/lobby_neighbours.h"
#include "model/extra_login_info.h"
#include "model/friend.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "platform/etcetera_binding.h"
#include "platform/facebook_sdk.h"
#include "platform/game_services_sdk.h"
#include "player/friend_texts.h"
#include "player/player_team_neighbours.h"
#include "player/session_data_manager.h"
#include "player/session_texts.h"
#include "social/account/my_account_info_view.h"
#include "social/facebook_services_manager.h"
#include "social/friends/friends_controller.h"
#include "social/friends/friends_screens.h"
#include "social/friends/friends_texts.h"
#include "social/friends/invite_facebook_friends_view.h"
#include "social/game_services_helper.h"
#include "social/notification_commander.h"
#include "devserver/server_core.h"
#include "tests/support/log_capture.h"
#include "social/profile/profile_screens.h"
#include "social/profile/racer_details_view_controller.h"
#include "social/profile/racer_rows.h"
#include "social/social_achievements.h"
#include "social/social_invite_helper.h"
#include "staticdata/static_data_library_manager.h"
#include "tests/app/screen_root_support.h"
#include "tests/social/social_double_fixture.h"
#include "tests/engine/ui/tap_widget.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/racer_details_link.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/view/reward_earned_view.h"

namespace {

namespace T = FriendsTexts;
using Screen = FriendsController;
using Json = nlohmann::ordered_json;

NSNotificationCenter& Center() { return NSNotificationCenter::DefaultCenter(); }

// Only the id and the name are filled in; the sync cases pass the id as the name too.
std::shared_ptr<Friend> Named(const std::string& id, const std::string& name) {
  auto entry = std::make_shared<Friend>();
  entry->FriendID = id;
  entry->Username = name;
  return entry;
}

// Keeps the list's order, so comparing the result checks the order as well as the membership.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<Friend>>& list) {
  std::vector<std::string> out;
  for (const auto& entry : list) out.push_back(entry->FriendID);
  return out;
}

// SetUp builds the user interface but leaves opening the friends screen to each test, which can
// first place friends, presence or scripted replies that the screen meets as it loads.
class FriendsScreenTest : public socialtest::SocialDoubleTest {
 protected:
  void SetUp() override {
    SocialDoubleTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it has to be checked
    // here before the rest relies on the double.
    if (HasFatalFailure()) return;
    LoadSamplePackage();
    apptest::MakeScreenStackRoot();
    // Screens and views are looked up by class name, so they have to be registered before anything
    // asks the navigation for one.
    RegisterProfileScreens();
    RegisterFriendsScreens();
    RegisterRewardEarnedView();
    nav().ResetStacks();
    nav().FindRoot();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    // Plain formats make the texts exact: 2 and 3 give "2 of 3 online".
    Localization::Set(T::OnlineCountKey, "{0} of {1} online");
    Localization::Set(T::FacebookFriendsAddedKey, "{0} added");
    // Tests write ViralRewardsRemaining through this pointer, so it must not be null.
    if (!store().ExtraLoginInfo) store().ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
  }
  void TearDown() override {
    nav().ResetStacks();
    SessionDataManager::OnApplicationQuit();
    FBStandIn::Reset();
    GameServicesStandIn::Reset();
  }

  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }

  // The second of running lets the screen load, but the friend list's reply may still be on its
  // way, so tests wait for it with Until. The result is null when another kind of screen is on
  // top.
  Screen* Open() {
    nav().LoadControllerWithClassName(T::FriendsControllerClass);
    engine.RunFor(1.0);
    return dynamic_cast<Screen*>(nav().CurrentModalController());
  }
  // A player of the double with that name, befriended at the double.
  std::string Friendly(const std::string& device, const std::string& name, bool atDouble = true) {
    const std::string id = OtherPlayer(device);
    server->WithState([&](devserver::StateStore& state) {
      state.SetUsername(id, name);
      // With atDouble false the player exists and can be found by a search but is no friend, which
      // is what the search tests need.
      if (atDouble) state.AddFriend(userId, id);
    });
    return id;
  }
  // Hands over a bare user with just an id and a presence. Tests that have the screen open post
  // the online notification afterwards to make it rebuild.
  static void SetOnline(const std::string& id, bool online) {
    auto live = std::make_shared<SSUser>();
    live->UserID = id;
    live->SetPresence(online ? SSUserPresence::Online : SSUserPresence::Offline);
    SessionDataManager::SharedInstance().UpdateFriendsList(live);
  }
  // A missing bar or label gives an empty text, so the comparison fails with a readable message
  // and the test does not crash.
  static std::string Subtitle(Screen* screen) {
    const GenericBlackHeaderBar* bar = screen->headerBar.Get();
    const UILabel* label = bar ? bar->SubtitleLabel.Get() : nullptr;
    return label ? label->text() : "";
  }
  // Reads the screen's own list in row order and not the drawn rows, so no frames have to run
  // before it is compared.
  static std::vector<std::string> Displayed(Screen* screen) {
    std::vector<std::string> out;
    for (const auto& entry : screen->displayedFriends) out.push_back(entry->Username);
    return out;
  }
  static int AlertCount() {
    int count = 0;
    for (AbstractPopup* popup : nav().ManagedPopups()) {
      // A dismissed popup can still be listed while it is being destroyed; without this check it
      // would be counted as open.
      if (dynamic_cast<JUVAlertView*>(popup) && !popup->destroying()) ++count;
    }
    return count;
  }
  // Keeps the last live alert in the order of ManagedPopups and takes it for the top one. It is
  // null when none is open, which ends the loop in DismissAlerts.
  static JUVAlertView* TopAlert() {
    JUVAlertView* top = nullptr;
    for (AbstractPopup* popup : nav().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup); alert && !popup->destroying()) top = alert;
    }
    return top;
  }
  // The first label with a text wins, title before message. A test that expects a message text
  // therefore relies on the alert having no title.
  static std::string AlertText(JUVAlertView* alert) {
    if (!alert) return "";
    for (const Handle<UILabel>* label : {&alert->TitleLabel, &alert->MessageLabel, &alert->MessageLabelNoTitle}) {
      if (label->Get() && !label->Get()->text().empty()) return label->Get()->text();
    }
    return "";
  }
  void DismissAlerts() {
    // Each round closes one alert, and the half second lets it go before the next look. The loop
    // ends only because every alert here closes on its submit button.
    while (JUVAlertView* alert = TopAlert()) {
      EXPECT_TRUE(testsupport::TapWidget(engine, alert->SubmitButton));
      engine.RunFor(0.5);
    }
  }
  bool Tap(Component* part) {
    const UIDriveResult result = UIDriver::Tap(UIDriver::PathOf(part->gameObject()));
    engine.RunFrames(UIDriver::kTapFrames + 1);
    // The driver's reason is reported here, and the returned flag lets the caller stop with
    // ASSERT_TRUE.
    if (!result.delivered) ADD_FAILURE() << result.reason;
    return result.delivered;
  }
};

// ---- The list ---------------------------------------------------------------------------------

TEST_F(FriendsScreenTest, SyncByFriendIdKeepsObjectsAppendsNewAndDropsGone) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> fresh;
    std::vector<std::string> after;
  };
  // In the first case Z is missing from the fresh list and goes, Y stays where it was, and X is
  // new and joins at the end: {Y, Z} with {X, Y} gives {Y, X}. The last case shows that a
  // different fresh order does not reorder friends already there.
  const Case cases[] = {
      {"the part's example", {"Y", "Z"}, {"X", "Y"}, {"Y", "X"}},
      {"an empty list empties", {"A", "B", "C"}, {}, {}},
      {"a duplicated fresh friend once", {}, {"A", "A", "B"}, {"A", "B"}},
      {"no change", {"A", "B"}, {"B", "A"}, {"A", "B"}},
  };
  for (const Case& c : cases) {
    std::vector<std::shared_ptr<Friend>> friends;
    for (const auto& id : c.before) friends.push_back(Named(id, id));
    // Holding the pointer keeps the old object alive, so the comparison below cannot be fooled by
    // a new friend at a reused address.
    const auto kept = friends.empty() ? nullptr : friends.front();
    std::vector<std::shared_ptr<Friend>> fresh;
    for (const auto& id : c.fresh) fresh.push_back(Named(id, id));
    FriendsController::SyncFriends(friends, fresh);
    EXPECT_EQ(Ids(friends), c.after) << c.name;
    // The fresh friends are new objects with the same ids, so only a pointer comparison shows
    // which object stayed. It applies only when the first friend survived the sync.
    if (kept && !friends.empty() && friends.front()->FriendID == kept->FriendID) {
      EXPECT_EQ(friends.front(), kept) << c.name << ": a kept friend keeps its object";
    }
  }
}

TEST_F(FriendsScreenTest, OnlineFriendsComeFirstByNameAndTheServerListIsFollowed) {
  const std::string a = Friendly("a", "Alder");
  // The lower-case name tests the sort: by plain character codes "Cedar" would come before
  // "birch", yet the expected order is the other way round.
  const std::string b = Friendly("b", "birch");
  const std::string c = Friendly("c", "Cedar");
  const std::string gone = OtherPlayer("gone");
  // This friend is only in the local store and not at the double, so following the server's list
  // has to drop it: three friends remain, not four.
  store().User()->Friends = {Named(gone, "Gone")};
  // Presence is set before the screen opens, so the first list built from the reply can already be
  // sorted by it.
  SetOnline(b, true);
  SetOnline(c, true);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The store starts with one friend, so a size of 3 shows that the reply has been applied.
  ASSERT_TRUE(Until([&] { return store().User()->Friends.size() == 3; }));
  // Alder comes last although its name is first, because it is the only one offline.
  EXPECT_EQ(Displayed(screen), (std::vector<std::string>{"birch", "Cedar", "Alder"}));
  EXPECT_EQ(screen->onlineCount, 2);
  EXPECT_EQ(Subtitle(screen), "2 of 3 online");
  EXPECT_EQ(screen->NumberOfViews(), 3);

  // A friend going offline rebuilds the list and its subtitle.
  SetOnline(c, false);
  Center().PostNotification(SessionTexts::NewUserOnlineNotification);
  // Cedar now belongs with the offline friends, where it sorts after Alder; only birch is left in
  // front.
  EXPECT_EQ(Displayed(screen), (std::vector<std::string>{"birch", "Alder", "Cedar"}));
  EXPECT_EQ(Subtitle(screen), "1 of 3 online");
  (void)a;
}

TEST_F(FriendsScreenTest, AnEmptyServerListEmptiesTheFriendsAndAFailedOneKeepsThem) {
  // The double has no friends for this player, so its reply is an empty list that has to clear
  // these three.
  store().User()->Friends = {Named("x1", "One"), Named("x2", "Two"), Named("x3", "Three")};
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Until([&] { return store().User()->Friends.empty(); }));
  EXPECT_TRUE(screen->noFriendsView->activeSelf());
  // Without friends the source list is unset, not an empty list, so code that reads it must check
  // for a value first.
  EXPECT_FALSE(screen->sourceFriends.has_value());
  EXPECT_EQ(Subtitle(screen), Localization::Get(T::NoFriendsSubtitleKey));
  nav().ResetStacks();

  // A refused request and a reply that is no list keep the player's friends and show the empty
  // state.
  const devserver::ScriptedReply replies[] = {
      {.payload = std::nullopt, .errorCode = devserver::texts::errors::kTestError, .once = true},
      {.payload = Json{{"friends", "none"}}, .once = true},
  };
  // Starts at 1 for the request the first opening made; the two rounds below then wait for the
  // second and the third.
  size_t requests = 1;
  for (const auto& reply : replies) {
    store().User()->Friends = {Named("x1", "One")};
    // Scripted before the screen opens, because opening it sends the request this reply is meant
    // for.
    server->Script(std::string(VCWebPaths::FriendList), reply);
    screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(WaitForRequests(VCWebPaths::FriendList, ++requests));
    // The count rises when the request arrives, which is before the screen has dealt with the
    // reply. Without this second the checks could pass with the failure not yet seen.
    engine.RunFor(1.0);
    EXPECT_EQ(store().User()->Friends.size(), 1u);
    EXPECT_TRUE(screen->noFriendsView->activeSelf());
    nav().ResetStacks();
  }
}

// ---- Search -----------------------------------------------------------------------------------

TEST_F(FriendsScreenTest, SearchLengthsAndResults) {
  // Fenwick is the only friend; the other two exist at the double for the search alone, so friends
  // and results have different counts, 1 and 2.
  Friendly("f", "Fenwick");
  Friendly("m1", "Marlow", false);
  Friendly("m2", "marlowe", false);
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Until([&] { return store().User()->Friends.size() == 1; }));

  // Two characters are refused with an alert, while the three of "arl" below are enough.
  screen->SearchWithString("ma");
  EXPECT_EQ(AlertCount(), 1) << "too short";
  EXPECT_FALSE(screen->showingSearchResults);
  EXPECT_FALSE(screen->searchInProgress);
  DismissAlerts();

  // An empty text is not treated as too short: it raises no alert and leaves the friends showing.
  screen->SearchWithString("");
  EXPECT_EQ(AlertCount(), 0);
  EXPECT_EQ(screen->NumberOfViews(), 1);

  // Chosen to sit inside both Marlow and marlowe, so a match only at the start of the name would
  // find nothing.
  screen->SearchWithString("arl");
  EXPECT_TRUE(screen->searchInProgress);
  ASSERT_NE(screen->searchActivityView.Get(), nullptr);
  screen->SearchWithString("zzz");  // ignored while the first runs
  ASSERT_TRUE(Until([&] { return !screen->searchInProgress; }));
  // One request in all: the short text, the empty one and the search made while another ran sent
  // none.
  EXPECT_EQ(Record(VCWebPaths::FriendSearch).size(), 1u);
  ASSERT_TRUE(screen->showingSearchResults);
  ASSERT_EQ(screen->NumberOfViews(), 2);
  EXPECT_EQ((*screen->searchResults)[0]->Username(), "Marlow");
  engine.RunFor(0.5);
  // The results must also reach the drawn rows, which the half second before this gives the list
  // time to build.
  EXPECT_FALSE(screen->listCycler->gameObject()->GetComponentsInChildren<RacerScrollItemView>().empty());

  // A friend coming online updates the subtitle; the rows stay search results.
  SetOnline(store().User()->Friends.front()->FriendID, true);
  Center().PostNotification(SessionTexts::NewUserOnlineNotification);
  // The subtitle counts friends and not results: one friend, now online, gives "1 of 1" while two
  // results show.
  EXPECT_EQ(Subtitle(screen), "1 of 1 online");
  EXPECT_EQ(screen->NumberOfViews(), 2);
  // A request to refresh the friends must leave the results on screen as well.
  Center().PostNotification(FriendTexts::RefreshFriendsListNotification);
  EXPECT_EQ(screen->NumberOfViews(), 2);

  // Nothing found: one no-results alert however many searches; the results stay.
  for (int i = 0; i < 2; ++i) {
    screen->SearchWithString("qqqq");
    ASSERT_TRUE(Until([&] { return !screen->searchInProgress; }));
  }
  // The first alert is left open while the second search runs, so a count of 1 means the second
  // search added none.
  EXPECT_EQ(AlertCount(), 1);
  EXPECT_TRUE(screen->noResultsAlertShown);
  EXPECT_EQ(screen->NumberOfViews(), 2);
  DismissAlerts();
  // Closing the alert clears the flag, so a later search without results can show it again.
  EXPECT_FALSE(screen->noResultsAlertShown);

  // An empty text returns to the friends.
  screen->SearchWithString("");
  EXPECT_FALSE(screen->showingSearchResults);
  EXPECT_EQ(screen->NumberOfViews(), 1);
  EXPECT_EQ(AlertCount(), 0);
}

TEST_F(FriendsScreenTest, TheDoubleSearchesNamesLiterallyAndCountsInviteRewards) {
  // The two names differ only in the underscore and the X. If "_" matched any character, as in an
  // SQL LIKE pattern, "t_r" would find both.
  Friendly("p", "Pat_Rick", false);
  Friendly("q", "PatXRick", false);
  // A null value stands for no reply yet, so an empty list still ends the wait. The lambda
  // captures found by reference, which holds because the wait takes place before it returns.
  const auto Search = [&](const std::string& text) {
    Json found;
    VCWebFriendsRequests::SearchFriendForUserID(userId, text, [&](const Json& reply) { found = reply; }, nullptr);
    EXPECT_TRUE(Until([&] { return !found.is_null(); }));
    std::vector<std::string> names;
    for (const Json& user : found) names.push_back(user.value("username", ""));
    return names;
  };
  EXPECT_EQ(Search("t_r"), (std::vector<std::string>{"Pat_Rick"})) << "an underscore is no wildcard";
  // The upper-case text finds the mixed-case name, so the search ignores case.
  EXPECT_EQ(Search("PATX"), (std::vector<std::string>{"PatXRick"}));
  // Both names begin with these two letters, so the empty result comes from the length and not
  // from a lack of matches.
  EXPECT_TRUE(Search("Pa").empty());
  // Long enough to be searched, so it checks that a percent sign is taken literally too.
  EXPECT_TRUE(Search("%%%").empty());

  // Five rewards per player; the sixth claim is refused and grants nothing.
  int granted = 0;
  for (int i = 0; i < 6; ++i) {
    VCWebFriendsRequests::SyncViralReward(SocialInviteHelper::SMS, [&](const Json&) { ++granted; }, nullptr);
    // Waiting for request i + 1 and then for its reply keeps the claims one after another, so it
    // is the sixth that meets the limit.
    ASSERT_TRUE(WaitForRequests(VCWebPaths::ViralReward, static_cast<size_t>(i + 1)));
    engine.RunFor(0.5);
  }
  // Only the success callback counts, and the refused sixth claim does not call it.
  EXPECT_EQ(granted, 5);
  int64_t claimed = 0;
  // Reads the double's own count, so the limit is checked at the server as well as in the replies.
  server->WithState([&](devserver::StateStore& state) { claimed = devserver::ViralRewardsClaimed(state, userId); });
  EXPECT_EQ(claimed, devserver::kViralRewardsPerPlayer);
}

// ---- Invitations ------------------------------------------------------------------------------

TEST_F(FriendsScreenTest, UnavailableComposersAlertAndTheInviteLimitShowsItsAlert) {
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Both composers are switched off before either tap, so that each button has to answer with an
  // alert.
  EtceteraStandIn::SetMailAvailable(false);
  EtceteraStandIn::SetSMSAvailable(false);
  ASSERT_TRUE(Tap(screen->emailButton.Get()));
  EXPECT_EQ(AlertText(TopAlert()), Localization::Get(T::CannotInviteTitleKey));
  DismissAlerts();
  ASSERT_TRUE(Tap(screen->smsButton.Get()));
  EXPECT_EQ(AlertCount(), 1);
  DismissAlerts();

  // With no rewards remaining the helper shows the limit's alert; it is called directly, so no
  // invitation has to be sent first.
  store().ExtraLoginInfo->ViralRewardsRemaining = 0;
  SocialInviteHelper::GetViralInviteReward(SocialInviteHelper::Facebook);
  EXPECT_EQ(AlertText(TopAlert()), Localization::Get(T::InviteLimitKey));
}

TEST_F(FriendsScreenTest, AComposerHidesTheTopBarUntilTheGameResumes) {
  // No invite reward here: a granted reward shows the bar again with its popup (tested below).
  auto& library = StaticDataLibraryManager::SharedInstance().ViralRewardLibrary();
  library.TakeMinis({});
  library.UpdateMaps();
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  auto* bar = NavigationBarUpgraded::Current();
  ASSERT_NE(bar, nullptr);
  EtceteraStandIn::SetSMSAvailable(true);
  // One reward remains, so the limit's alert stays away and the check for no alerts below can
  // hold.
  store().ExtraLoginInfo->ViralRewardsRemaining = 1;
  ASSERT_TRUE(Tap(screen->smsButton.Get()));
  EXPECT_TRUE(bar->Hidden);
  EXPECT_EQ(AlertCount(), 0);
  // Pausing alone must not bring the bar back, since the composer is still in front then; only the
  // resume that follows does.
  screen->OnApplicationPause(true);
  EXPECT_TRUE(bar->Hidden);
  screen->OnApplicationPause(false);
  EXPECT_FALSE(bar->Hidden);
}

TEST_F(FriendsScreenTest, TheFacebookInviteWaitsForTheFriendListThenSendsOneRequest) {
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Setting the flag stands in for a Facebook log-in, so the tap goes on to the friend list.
  screen->facebookLoggedIn = true;
  ASSERT_TRUE(testsupport::TapWidget(engine, screen->inviteFacebookButton));
  EXPECT_TRUE(nav().ManagedPopups().empty() || !TopAlert()) << "a spinner, no alert";
  FacebookServicesManager& facebook = FacebookServicesManager::SharedInstance();
  // The answer is given by hand: the list is stored in the manager and then raised with its event,
  // which ends the screen's wait.
  facebook.Friends = {std::make_shared<FacebookFriend>("Ann", "fb1", ""), std::make_shared<FacebookFriend>("Bo", "fb2", ""),
                      std::make_shared<FacebookFriend>("Cy", "fb3", "")};
  facebook.FriendsReceivedEvent.Raise(facebook.Friends);
  engine.RunFrames(3);
  InviteFacebookFriendsView* picker = nullptr;
  for (AbstractPopup* popup : nav().ManagedPopups()) {
    if (auto* found = dynamic_cast<InviteFacebookFriendsView*>(popup)) picker = found;
  }
  ASSERT_NE(picker, nullptr);
  // Every friend starts selected, so sending without touching a row invites all three.
  EXPECT_EQ(picker->selectedCount, 3);
  store().ExtraLoginInfo->ViralRewardsRemaining = 1;
  picker->OnSend();
  engine.RunFrames(3);
  int appRequests = 0;
  for (const std::string& call : FBStandIn::RecordedCalls()) {
    if (call.starts_with("AppRequest ")) {
      ++appRequests;
      // The ids have to stand together in one call, in list order; a request for each friend would
      // fail here and in the count below.
      EXPECT_NE(call.find("|fb1|fb2|fb3|"), std::string::npos) << call;
    }
  }
  EXPECT_EQ(appRequests, 1);
}

TEST_F(FriendsScreenTest, AFacebookFriendListFailureShowsItsAlert) {
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  screen->facebookLoggedIn = true;
  // This has to come before the event, because it starts the wait that the failure then ends.
  screen->InviteFacebookFriends();
  FacebookServicesManager::SharedInstance().FriendsFailedEvent.Raise();
  engine.RunFrames(3);
  EXPECT_EQ(AlertText(TopAlert()), Localization::Get(T::FacebookFriendsFailedKey));
}

// Facebook never answering does not hold the spinner for good: after its wait the failure shows.
TEST_F(FriendsScreenTest, FacebookFriendsThatNeverComeShowTheFailureAfterTheWait) {
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Capturing starts after the screen has opened, so warnings from loading it are not counted.
  testsupport::LogCapture log;
  screen->facebookLoggedIn = true;
  screen->InviteFacebookFriends();
  // At 25 seconds the screen is still waiting quietly and at 35 it has given up, so the wait may
  // be tuned between those two without breaking the test.
  engine.RunFor(25.0);
  EXPECT_TRUE(log.Warnings().empty());
  engine.RunFor(10.0);
  EXPECT_EQ(AlertText(TopAlert()), Localization::Get(T::FacebookFriendsFailedKey));
  // Exactly one warning, so giving up happens once and is not repeated on later frames.
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(FriendsScreenTest, FacebookFriendsAddedRebuildTheListWithOneAlert) {
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The opening's own list request has to be over first. The double has no friends for this
  // player, so a late reply would sync the newcomer below away again.
  ASSERT_TRUE(Until([&] { return !Record(VCWebPaths::FriendList).empty(); }));
  engine.RunFor(0.5);
  screen->GetFacebookFriends();
  store().User()->Friends.push_back(Named("new1", "Newcomer"));
  // The notification carries only the added friends, and the alert counts those; the rows are
  // rebuilt from the store, which is why the newcomer is put there first.
  std::vector<std::shared_ptr<Friend>> added = {store().User()->Friends.back()};
  Center().PostNotification(FriendTexts::FBFriendAddedNotification, nullptr, added);
  EXPECT_EQ(AlertText(TopAlert()), "1 added");
  EXPECT_EQ(screen->NumberOfViews(), 1);
  EXPECT_TRUE(screen->facebookConnectedMark->activeSelf());
  // Observed once.
  Center().PostNotification(FriendTexts::FBFriendAddedNotification, nullptr, added);
  // The first alert is still open, so a second one would make the count 2.
  EXPECT_EQ(AlertCount(), 1);
}

TEST_F(FriendsScreenTest, TheInviteRewardShowsAfterTheComposerDelayAndRaisesTheBalance) {
  // The amount is 7 in each row, and the reward type picks the currency: by the checks below, 0
  // raises the coins and shows the cash icon, 1 raises the points and shows the gem icon.
  const auto row = [](int32_t id, int32_t type, int32_t rewardType) {
    MiniDataTypes::MiniViralReward r;
    r.set_viral_reward_id(id);
    r.set_viral_type(type);
    r.set_reward_type(rewardType);
    r.set_amount(7);
    return r;
  };
  auto& library = StaticDataLibraryManager::SharedInstance().ViralRewardLibrary();
  library.TakeMinis({row(1, SocialInviteHelper::SMS, 0), row(2, SocialInviteHelper::Twitter, 1)});
  library.UpdateMaps();
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  engine.RunFor(1.0);
  // Clears whatever opening the screen may have shown, so the alert counts below start from zero.
  DismissAlerts();
  store().ExtraLoginInfo->ViralRewardsRemaining = 3;
  // The balances are read before the reward, so the checks hold for whatever the player starts
  // with.
  const int32_t coins = store().User()->Coins();
  const int32_t points = store().User()->Points();
  SocialInviteHelper::GetViralInviteReward(SocialInviteHelper::SMS);
  // Half a second falls inside the one-second delay and the next 0.7 brings the total to 1.2
  // seconds, so both sides of it are checked.
  engine.RunFor(0.5);
  EXPECT_EQ(AlertCount(), 0) << "the composer's second has not passed";
  engine.RunFor(0.7);
  ASSERT_EQ(AlertCount(), 1);
  // Looks the view up anew on each call, because the second reward has an alert of its own. It
  // needs an open alert, so the count is asserted before it is used.
  const auto rewardView = []() -> RewardEarnedView* {
    const auto views = TopAlert()->gameObject()->GetComponentsInChildren<RewardEarnedView>(true);
    return views.empty() ? nullptr : views.front();
  };
  ASSERT_NE(rewardView(), nullptr) << "the reward shows in its reward view";
  EXPECT_EQ(rewardView()->MessageLabel.Get()->text(), Localization::Get(T::InviteRewardKey));
  EXPECT_EQ(rewardView()->AmountLabel.Get()->text(), "7");
  EXPECT_EQ(rewardView()->CurrencyIcon.Get()->spriteName(), RewardEarnedView::kCashSpriteName);
  EXPECT_EQ(store().User()->Coins(), coins + 7);
  // The first reward's alert is closed here so that the next count of 1 can only be the Twitter
  // one.
  DismissAlerts();
  SocialInviteHelper::GetViralInviteReward(SocialInviteHelper::Twitter);
  // Two frames are far less than the composer's second, so a delay applied to Twitter as well
  // would show as a missing alert.
  engine.RunFrames(2);
  ASSERT_EQ(AlertCount(), 1) << "no delay for Twitter";
  ASSERT_NE(rewardView(), nullptr);
  EXPECT_EQ(rewardView()->MessageLabel.Get()->text(), Localization::Get(T::TwitterRewardKey));
  EXPECT_EQ(rewardView()->CurrencyIcon.Get()->spriteName(), RewardEarnedView::kGemSpriteName);
  EXPECT_EQ(store().User()->Points(), points + 7);
  library.TakeMinis({});
}

// ---- The picker -------------------------------------------------------------------------------

class FriendPickerTest : public FriendsScreenTest {
 protected:
  // Opens the picker alone, with friends F0, F1 and so on whose ids are fb0, fb1 and so on. Each
  // send adds one list to sent, so its size counts the sends. The callback keeps the pointer, so
  // the vector has to outlive the picker's use.
  InviteFacebookFriendsView* Picker(int count, std::vector<std::vector<std::string>>* sent) {
    auto* picker = nav().UIViewFromClassName<InviteFacebookFriendsView>(T::PickerClass);
    InviteFacebookFriendsView::FriendList list;
    for (int i = 0; i < count; ++i) {
      list.push_back(std::make_shared<FacebookFriend>("F" + std::to_string(i), "fb" + std::to_string(i), ""));
    }
    picker->Initialize("Title", "None to invite", [sent](const InviteFacebookFriendsView::FriendList& chosen) {
      std::vector<std::string> ids;
      for (const auto& f : chosen) ids.push_back(f->FBId());
      sent->push_back(ids);
    }, list);
    engine.RunFrames(3);
    return picker;
  }
};

TEST_F(FriendPickerTest, SelectionCountsAndTheSendButton) {
  std::vector<std::vector<std::string>> sent;
  InviteFacebookFriendsView* picker = Picker(3, &sent);
  EXPECT_EQ(picker->selectedCount, 3);
  auto rows = picker->gameObject()->GetComponentsInChildren<InviteFacebookFriendsItemView>();
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_TRUE(Tap(rows[1]->rowButton.Get()));
  EXPECT_EQ(picker->selectedCount, 2);
  // Row 1 and entry 1 of the selection stand for the same friend, and the tap has to change the
  // entry, the count and the check box together.
  EXPECT_FALSE(picker->selection[1]->Selected);
  EXPECT_EQ(rows[1]->checkBox->spriteName(), T::UncheckedSprite);
  picker->OnUncheckAll();
  EXPECT_EQ(picker->selectedCount, 0);
  // A red value of 0.5 shows the send button dimmed while nothing is selected.
  EXPECT_EQ(picker->sendButton->backgroundSprite->color.r, 0.5f);
  picker->OnCheckAll();
  EXPECT_EQ(picker->selectedCount, 3);
  EXPECT_EQ(rows[1]->checkBox->spriteName(), T::CheckedSprite);

  // Reconfigured rows carry one subscription: one tap toggles once.
  for (int i = 0; i < 3; ++i) picker->listCycler->ReloadData();
  engine.RunFrames(2);
  // Fetched again because reloading may have replaced the row objects.
  rows = picker->gameObject()->GetComponentsInChildren<InviteFacebookFriendsItemView>();
  // If each configuring added a subscription, the first one and three reloads would make four
  // toggles for one tap, and the count would be back at 3 instead of 2.
  ASSERT_TRUE(Tap(rows[0]->rowButton.Get()));
  EXPECT_EQ(picker->selectedCount, 2);

  picker->OnSend();
  engine.RunFrames(2);
  ASSERT_EQ(sent.size(), 1u);
  // The tap took fb0 out, so just the other two are sent, in list order.
  EXPECT_EQ(sent[0], (std::vector<std::string>{"fb1", "fb2"}));
}

TEST_F(FriendPickerTest, CancelAndCloseNeverSendAndNoFriendsLeaveOnlyCancel) {
  std::vector<std::vector<std::string>> sent;
  // Both pickers write to the same vector, so one check afterwards covers cancelling and closing.
  Picker(2, &sent)->OnCancel();
  Picker(2, &sent)->ClosePopup();
  engine.RunFrames(2);
  EXPECT_TRUE(sent.empty());
  InviteFacebookFriendsView* empty = Picker(0, &sent);
  EXPECT_TRUE(empty->messageLabel->gameObject()->activeSelf());
  // The button's parent is checked because the whole holder is switched off, and activeSelf reads
  // only that object's own flag.
  EXPECT_FALSE(empty->sendButton->transform()->parent()->gameObject()->activeSelf());
  EXPECT_TRUE(empty->cancelButton->gameObject()->activeInHierarchy());
  // With the send button gone, the cancel button's holder moves to the middle, at x = 0.
  EXPECT_EQ(empty->cancelButton->transform()->parent()->localPosition.x, 0.0f);
}

TEST_F(FriendPickerTest, ThePictureVersionChangesAtTheUtcDay) {
  // 2026-12-31 23:59:59 and the next second, UTC.
  EXPECT_EQ(InviteFacebookFriendsItemView::PictureVersion(1798761599), 20261231);
  // The version is the UTC date written as one number: 2027 * 10000 + 1 * 100 + 1 = 20270101. One
  // second earlier it is still 20261231.
  EXPECT_EQ(InviteFacebookFriendsItemView::PictureVersion(1798761600), 20270101);
}

// ---- Achievements and leaderboards ------------------------------------------------------------

TEST_F(FriendsScreenTest, AchievementsWaitForPlayGamesAndLeaderboardsDoNot) {
  // Starts with no recorded calls and nobody signed in, which the first exact comparison depends
  // on.
  GameServicesStandIn::Reset();
  // The service slots used further down reach the managers only once these are installed.
  InstallSocialAchievementServices();
  InstallNotificationCommanderServices();
  SocialAchievementsManager& achievements = SocialAchievementsManager::SharedInstance();
  SocialLeaderboardManager& leaderboards = SocialLeaderboardManager::SharedInstance();
  // Nobody is signed in to Play Games yet, so the two achievement calls must leave no trace in the
  // record, while the leaderboard calls that follow go through.
  achievements.UnlockAchievement("a1");
  achievements.ShowAchievements();
  // Larger than a 32-bit integer can hold (at most 4294967295), so a score narrowed on the way
  // would be recorded as another number.
  leaderboards.SubmitScore("board", int64_t{5'000'000'000});
  leaderboards.ShowLeaderboardWeekly("board");
  EXPECT_EQ(GameServicesStandIn::RecordedCalls(),
            (std::vector<std::string>{"submitScore board|5000000000", "showLeaderboard board|2"}));

  // The player already carries the id that signs in on the next line, so the sign-in belongs to
  // this account.
  store().User()->GooglePlayID = "P:9";
  GameServicesStandIn::SignInPlayGamesSilently("P:9");
  engine.RunFor(1.0);
  // The achievement calls below depend on this state, so the test stops here if the silent sign-in
  // did not take.
  ASSERT_TRUE(GameServicesHelperManager::SharedInstance().GameServicesHelperGooglePlay().DoesZorvexConsiderThemLoggedIn());
  // Marks the end of the calls made so far, so that only those after the sign-in are compared.
  const size_t before = GameServicesStandIn::RecordedCalls().size();
  ServiceSlot<LobbyAchievementsService>::Get().UnlockAchievement("a2");
  ServiceSlot<LobbyAchievementsService>::Get().IncrementAchievement("a3", 4);
  InstallerPlatform::Get().UnlockAchievement("a4");
  ServiceSlot<LobbyLeaderboardsService>::Get().SubmitScore("wins", 7);
  // This entry takes the score first and the board second, while the record has the board first:
  // "team|9".
  PlayerSocialLeaderboard::Get().SubmitScore(9, "team");
  AccountSocialCenter::Get().ShowAchievements();
  AccountSocialCenter::Get().ShowLeaderboards();
  // The all-time board is recorded with 3, where the weekly one above was recorded with 2.
  leaderboards.ShowLeaderboardAllTime("board");
  const auto calls = GameServicesStandIn::RecordedCalls();
  EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end()),
            (std::vector<std::string>{"unlockAchievement a2|true", "incrementAchievement a3|4",
                                      "unlockAchievement a4|true", "submitScore wins|7", "submitScore team|9",
                                      "showAchievements", "showLeaderboards", "showLeaderboard board|3"}));
}

// ---- The racer profile ------------------------------------------------------------------------

TEST_F(FriendsScreenTest, TheProfileAskedForAnotherRacerShowsThatRacer) {
  const std::string first = Friendly("r1", "First");
  const std::string second = Friendly("r2", "Second");
  // Opens the profile as other screens can, with the friend in the navigation data. The id serves
  // as the name too, since the id is what the checks compare.
  const auto open = [&](const std::string& id) {
    NavigationData data = NavigationData::object();
    data.SetObject(RacerDetailsFriendKey, Named(id, id));
    nav().LoadControllerWithClassName(kRacerDetailsViewControllerClassName, data);
    engine.RunFor(1.0);
    return dynamic_cast<RacerDetailsViewController*>(nav().CurrentModalController());
  };
  RacerDetailsViewController* one = open(first);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->ShownRacerId(), first);
  // The same pointer back means that the open screen was reused and no second one was put on top.
  EXPECT_EQ(open(first), one) << "the same racer keeps the screen";
  RacerDetailsViewController* two = open(second);
  ASSERT_NE(two, nullptr);
  // The earlier screen is compared only by its address here and is not read again after the second
  // one opens.
  EXPECT_NE(two, one);
  EXPECT_EQ(two->ShownRacerId(), second);
}

}  // namespace
