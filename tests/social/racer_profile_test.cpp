// The racer profile against the game-server double, opened by class name as every opener does
// and driven by taps: the buttons of every kind of racer, the race invitation around its
// duration on the clock, the join button from the friend's room, the header of a recent racer,
// a racer without cars, a racer the double does not know, and the friend and ignore actions
// going through the double. Also the friend and racer rows and the racer list.
#include <gtest/gtest.h>

#include "engine/localization.h"
#include "engine/system_info.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "foundation/game_timer.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/room/race_room_info.h"
#include "model/friend.h"
#include "model/recent_racer.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "model/user_records.h"
#include "player/session_data_manager.h"
#include "player/session_texts.h"
#include "scene/direction/scene_director.h"
#include "scene/views/visit_racer_garage_view.h"
#include "lobby/join/join_race_chat_helper.h"
#include "social/chat/chat_screens.h"
#include "social/chat/chat_view_controller.h"
#include "social/profile/add_friends_controller.h"
#include "social/profile/profile_screens.h"
#include "social/profile/profile_texts.h"
#include "social/profile/racer_details_view_controller.h"
#include "social/profile/racer_rows.h"
#include "social/profile/racer_scroll_view_controller.h"
#include "staticdata/static_data_manager.h"
#include "tests/app/screen_root_support.h"
#include "tests/social/social_double_fixture.h"
#include "tests/engine/ui/tap_widget.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/display/image_views.h"
#include "ui/headerbars/header_bar_with_avatar.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/racer_details_link.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_scroll_tabs.h"
#include "ui/screens/screen_registry.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "model/extra_login_info.h"

namespace {

namespace T = ProfileTexts;
using Screen = RacerDetailsViewController;

// Tests put a racer on the double with Racer() or Befriended(), push the profile with Open(), wait
// for the double's reply with Loaded(), then read the screen's public handles or drive them with
// Tap() and SubmitTopAlert(). The racer has to exist on the double before the screen opens,
// because the profile request is answered from that state.
class RacerProfileTest : public socialtest::SocialDoubleTest {
 protected:
  void SetUp() override {
    SocialDoubleTest::SetUp();
    // A fatal assertion in the base SetUp() only returns from that function, so without this check
    // the lines below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    LoadSamplePackage();
    apptest::MakeScreenStackRoot();
    RegisterVisitRacerGarageView();
    RegisterProfileScreens();
    // The commander is a singleton shared by the tests, so its stacks are emptied and its root
    // looked up again after this test's own root has been made.
    nav().ResetStacks();
    nav().FindRoot();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    // The unit is minutes: the invitation test expects a stamp 59 * 60 seconds old to count as
    // sent and one 61 * 60 seconds old as expired. That test's numbers depend on this 60.
    StaticDataManager::SharedInstance().GameSettings().FriendRaceInviteDuration = 60;
  }
  // Several tests end with a profile, a list or an alert still open. Resetting the shared stacks
  // here keeps those from reaching the next test.
  void TearDown() override {
    nav().ResetStacks();
    SessionDataManager::OnApplicationQuit();
  }

  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  void Close() {
    nav().PerformDismiss();
    // A second of engine time lets the dismissal finish, so that the next Open() or a look at
    // CurrentModalController() does not meet the screen that is leaving.
    engine.RunFor(1.0);
  }

  // The object is stored under the type of the pointer passed in, and a key whose object has the
  // wrong type reads as absent. A computer racer is therefore passed as std::shared_ptr<SSUser>,
  // not as its own SSUserAI type. The result is null when the top modal is not a profile, and it
  // may be used only while that screen is open.
  template <class Racer>
  Screen* Open(const char* key, std::shared_ptr<Racer> racer) {
    NavigationData data = NavigationData::object();
    data.SetObject(key, std::move(racer));
    nav().LoadControllerWithClassName(T::RacerDetailsClass, data);
    engine.RunFor(1.0);
    return dynamic_cast<Screen*>(nav().CurrentModalController());
  }
  // Waits until the double's profile reply set the racer up.
  bool Loaded(Screen* screen) {
    // False means that Pump gave up before the flag was set, so callers wrap this in ASSERT_TRUE
    // rather than go on with a screen that is only partly filled.
    return Pump([&] { return screen->infoReady; });
  }
  // The number of cars matters to the screen: with 0 it takes its no-cars path, which switches the
  // scene director off. Tests that have no interest in cars may pass either number.
  std::string Racer(const std::string& device, int cars) {
    std::string id = OtherPlayer(device);
    server->WithState([&](devserver::StateStore& state) {
      for (int i = 0; i < cars; ++i) state.AddCar(id, 1, 1);
    });
    return id;
  }
  // A friendship is written to three places that have to agree: the local user's Friends list, the
  // double's state, and the session's list of live users, which carries the presence. The returned
  // Friend is the same object the local list holds, so a test can change its DateRaceInviteSent
  // and later read what the screen wrote there.
  std::shared_ptr<Friend> Befriended(const std::string& id, SSUserPresence presence) {
    auto entry = std::make_shared<Friend>();
    entry->FriendID = id;
    entry->Username = "Friend " + id;
    store().User()->Friends.push_back(entry);
    server->WithState([&](devserver::StateStore& state) { state.AddFriend(userId, id); });
    auto live = std::make_shared<SSUser>();
    live->UserID = id;
    live->NickName = entry->Username;
    live->SetPresence(presence);
    // The presence reaches the screen through this list. The button table opens both friends with
    // a Live() user that has no presence set, and still expects chat for the online one and ping
    // for the offline one.
    SessionDataManager::SharedInstance().UpdateFriendsList(live);
    return entry;
  }
  // This user is added to no list and gets no presence. Whether it counts as friend, ignored or
  // stranger depends on what the test has set up for its id.
  static std::shared_ptr<SSUser> Live(const std::string& id) {
    auto user = std::make_shared<SSUser>();
    user->UserID = id;
    user->NickName = "Live " + id;
    return user;
  }
  static bool Shown(const Handle<UIEventButton>& button) {
    // activeInHierarchy() also counts a button as hidden when one of its parents is off, which
    // activeSelf() would miss. An empty handle counts as not shown.
    return button.Get() && button->gameObject()->activeInHierarchy();
  }
  static std::string Title(const Handle<UIEventButton>& button) {
    return button.Get() && button->titleLabel.Get() ? button->titleLabel->text() : "";
  }
  // Shown buttons as letters: join, chat, ping, friend, ignore.
  static std::string Buttons(const Screen& s) {
    // The letters are appended in a fixed order, so an expected string has to follow it: an online
    // friend is "CF", never "FC". An empty string means that none of the five buttons is shown.
    std::string out;
    if (Shown(s.joinButton)) out += 'J';
    if (Shown(s.chatButton)) out += 'C';
    if (Shown(s.pingButton)) out += 'P';
    if (Shown(s.friendButton)) out += 'F';
    if (Shown(s.ignoreButton)) out += 'I';
    return out;
  }
  bool Tap(const Handle<UIEventButton>& button) {
    const UIDriveResult result = UIDriver::Tap(UIDriver::PathOf(button->gameObject()));
    // One frame more than the tap itself takes lets the release be handled before the caller reads
    // the screen. Tests rely on this when they check a title or an alert directly after Tap().
    engine.RunFrames(UIDriver::kTapFrames + 1);
    if (!result.delivered) ADD_FAILURE() << result.reason;
    return result.delivered;
  }
  static JUVAlertView* TopAlert() {
    // The loop runs to the end on purpose: a later alert overwrites an earlier one, so the last in
    // the list wins, and popups of other types are passed over.
    JUVAlertView* top = nullptr;
    for (AbstractPopup* popup : nav().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) top = alert;
    }
    return top;
  }
  static std::string AlertMessage(JUVAlertView* alert) {
    if (!alert) return "";
    // An alert may carry its text in either of two labels, so the first one that is not empty is
    // taken. A null alert gives "", which lets a Pump condition compare messages before any alert
    // has appeared.
    for (const Handle<UILabel>* label : {&alert->MessageLabel, &alert->MessageLabelNoTitle}) {
      if (label->Get() && !label->Get()->text().empty()) return label->Get()->text();
    }
    return "";
  }
  bool SubmitTopAlert() {
    JUVAlertView* alert = TopAlert();
    if (!alert) return false;
    // A tap that misses is recorded as a failure here, yet the function still returns true. False
    // means only that there was no alert to submit.
    EXPECT_TRUE(testsupport::TapWidget(engine, alert->SubmitButton));
    engine.RunFor(1.0);
    return true;
  }
};

// Buttons by situation. Letters: J join, C chat, P ping, F friend, I ignore.
TEST_F(RacerProfileTest, EachKindOfRacerShowsItsButtons) {
  const std::string stranger = Racer("stranger", 1);
  const std::string ignored = Racer("ignored", 1);
  const std::string online = Racer("online", 1);
  const std::string offline = Racer("offline", 1);
  Befriended(online, SSUserPresence::Online);
  Befriended(offline, SSUserPresence::Offline);
  // Only the local store is told; the double is not. The expected "stop ignoring" title therefore
  // comes from local state.
  store().IgnoreUserID(ignored);
  auto computer = std::make_shared<SSUserAI>();
  computer->UserID = "ai-1";
  computer->NickName = "Computer";
  // Copying the first computer racer leaves racedInRoom as the only difference between the two, so
  // that flag alone accounts for "" in one case and "FI" in the other.
  auto raced = std::make_shared<SSUserAI>(*computer);
  raced->racedInRoom = true;

  struct Case {
    const char* name;
    const char* key;
    std::function<NavigationData()> data;
    // False marks the cases whose buttons are expected a few frames after opening, without the
    // double's profile reply: the player's own profile, computer racers and a record without an
    // id.
    bool waitForServer;
    const char* buttons;
    const char* friendTitle;
  };
  const auto with = [](const char* key, auto object) {
    // Both values are captured by copy. The racers are created while the table is being built, and
    // these copies keep them alive until their case runs.
    return [key, object] {
      NavigationData data = NavigationData::object();
      data.SetObject(key, object);
      return data;
    };
  };
  // An empty friendTitle goes with the cases that show no friend button. The ignored racer has the
  // same letters as the stranger, "FI", so only the title of the ignore button tells the two
  // apart, which is why the loop checks it by case name.
  const Case cases[] = {
      {"own profile", RacerDetailsUserRecordKey, with(RacerDetailsUserRecordKey, store().User()), false, "", ""},
      {"computer not raced", RacerDetailsUserKey, with(RacerDetailsUserKey, std::shared_ptr<SSUser>(computer)), false, "", ""},
      {"computer raced", RacerDetailsUserKey, with(RacerDetailsUserKey, std::shared_ptr<SSUser>(raced)), false, "FI",
       T::AddFriendTitleKey},
      {"friend online", RacerDetailsUserKey, with(RacerDetailsUserKey, Live(online)), true, "CF", T::RemoveFriendTitleKey},
      {"friend offline", RacerDetailsUserKey, with(RacerDetailsUserKey, Live(offline)), true, "PF", T::RemoveFriendTitleKey},
      {"stranger", RacerDetailsUserKey, with(RacerDetailsUserKey, Live(stranger)), true, "FI", T::AddFriendTitleKey},
      {"ignored", RacerDetailsUserKey, with(RacerDetailsUserKey, Live(ignored)), true, "FI", T::AddFriendTitleKey},
      {"no racer id", RacerDetailsRaceHistoryKey, with(RacerDetailsRaceHistoryKey, std::make_shared<UserRaceHistory>()),
       false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nav().LoadControllerWithClassName(T::RacerDetailsClass, c.data());
    engine.RunFrames(3);
    auto* screen = dynamic_cast<Screen*>(nav().CurrentModalController());
    ASSERT_NE(screen, nullptr);
    if (c.waitForServer) {
      ASSERT_TRUE(Loaded(screen));
    }
    EXPECT_EQ(Buttons(*screen), c.buttons);
    // The first character of an empty string is the terminating zero, so cases without a friend
    // title skip this check.
    if (*c.friendTitle) {
      EXPECT_EQ(Title(screen->friendButton), c.friendTitle);
    }
    if (std::string(c.name) == "ignored") {
      EXPECT_EQ(Title(screen->ignoreButton), T::StopIgnoringTitleKey);
    }
    if (std::string(c.name) == "stranger") {
      EXPECT_EQ(Title(screen->ignoreButton), T::IgnoreTitleKey);
    }
    Close();
  }
  // Without the top bar an online friend gets no chat button, and the header's racer parts and
  // the buttons move up into the bar's place.
  AppDelegateUI::Current().NavigationBar->gameObject()->SetActive(true);
  // This opening, with the bar on, supplies the reference positions for the second one. They are
  // copied into floats because the screen is gone after Close().
  Screen* screen = Open(RacerDetailsUserKey, Live(online));
  ASSERT_TRUE(Loaded(screen));
  const float avatarY = screen->headerBar->transform()->Find(T::HeaderPartAvatar)->localPosition.y;
  const float tableY = screen->infoTable->transform()->localPosition.y;
  Close();
  AppDelegateUI::Current().NavigationBar->gameObject()->SetActive(false);
  screen = Open(RacerDetailsUserKey, Live(online));
  ASSERT_TRUE(Loaded(screen));
  EXPECT_EQ(Buttons(*screen), "F");
  EXPECT_LT(avatarY, 0.0f);
  EXPECT_FLOAT_EQ(screen->headerBar->transform()->Find(T::HeaderPartAvatar)->localPosition.y, 0.0f);
  EXPECT_FLOAT_EQ(screen->headerBar->transform()->Find(T::HeaderPartTitle)->localPosition.y, 0.0f);
  // The table has to move by the same distance as the avatar, which ends at 0. If the avatar stood
  // at -80 and the table at -300, the table should now be at -300 - (-80) = -220.
  EXPECT_FLOAT_EQ(screen->infoTable->transform()->localPosition.y, tableY - avatarY);
}

// An invitation sent 59 minutes ago still shows as sent; 61 minutes ago it is ready again. A tap
// reaches the double, which records the push, and the button shows it sent.
TEST_F(RacerProfileTest, TheRaceInvitationIsReadyOnlyOnceItsDurationHasPassed) {
  const std::string id = Racer("invitee", 0);
  // The friend has to be offline, since an online friend gets the chat button in place of the ping
  // button.
  const auto entry = Befriended(id, SSUserPresence::Offline);
  // The clock is read once and both stamps are counted from it. They are 3540 and 3660 seconds old
  // against a limit of 3600, so the minute to spare on either side covers the time the test itself
  // takes.
  const double now = GameTimer::SharedInstance().GetTime();
  entry->DateRaceInviteSent = now - 59 * 60;
  Screen* screen = Open(RacerDetailsFriendKey, entry);
  ASSERT_TRUE(Loaded(screen));
  EXPECT_EQ(Title(screen->pingButton), T::PingSentTitleKey);
  EXPECT_FALSE(screen->pingButton->enabled());
  Close();

  entry->DateRaceInviteSent = now - 61 * 60;
  screen = Open(RacerDetailsFriendKey, entry);
  ASSERT_TRUE(Loaded(screen));
  EXPECT_EQ(Title(screen->pingButton), T::PingReadyTitleKey);
  ASSERT_TRUE(screen->pingButton->enabled());
  ASSERT_TRUE(Tap(screen->pingButton));
  // This is read before anything waits for the reply, because the sending title lasts only until
  // the double has answered.
  EXPECT_EQ(Title(screen->pingButton), T::PingSendingTitleKey);
  ASSERT_TRUE(WaitForRequests("user/race_invite"));
  ASSERT_TRUE(Pump([&] { return Title(screen->pingButton) == T::PingSentTitleKey; }));
  // The stamp was 61 minutes before now, so reaching now or later shows that the successful push
  // wrote a new time into the same Friend object.
  EXPECT_GE(entry->DateRaceInviteSent, now);
  // The id is looked for in the whole payload as text, so the check does not depend on the name of
  // the field that holds it.
  EXPECT_NE(Record("user/race_invite").front().payload.dump().find(id), std::string::npos);

  // A refused invitation leaves the button disabled with its failed look.
  devserver::ScriptedReply refusal;
  refusal.errorCode = 699;
  server->Script("user/race_invite", refusal);
  Close();
  // The push above has just stamped this friend, and the button would show as sent. Zero puts the
  // last invitation far beyond the 60 minutes, so the button can be tapped again.
  entry->DateRaceInviteSent = 0;
  screen = Open(RacerDetailsFriendKey, entry);
  ASSERT_TRUE(Loaded(screen));
  ASSERT_TRUE(Tap(screen->pingButton));
  ASSERT_TRUE(Pump([&] { return Title(screen->pingButton) == T::PingFailedTitleKey; }));
  EXPECT_FALSE(screen->pingButton->enabled());
}

// The friend's room status decides the join button: presence 0, room type 0, an empty room and
// the player's own room show none; a friend in another room shows it.
TEST_F(RacerProfileTest, TheJoinButtonShowsOnlyForAFriendInAnotherRoom) {
  const std::string id = Racer("roomie", 1);
  const auto entry = Befriended(id, SSUserPresence::Online);
  auto& manager = RaceChallengeManager::SharedInstance();
  struct Case {
    const char* name;
    SSUserPresence presence;
    const char* room;
    int type;
    bool joinable;
  };
  const Case cases[] = {
      {"offline", SSUserPresence::Offline, "room-2", 1, false},
      {"room type 0", SSUserPresence::Online, "room-2", 0, false},
      {"no room", SSUserPresence::Online, "", 1, false},
      {"the player's room", SSUserPresence::Online, "room-1", 1, false},
      {"another room", SSUserPresence::Online, "room-2", 1, true},
  };
  manager.SetRaceRoomInfo(std::make_shared<RaceRoomInfo>(1, std::string("Open"), std::string("id-room-1")));
  // The friend's CurrentRoomID is matched against this key, not against the "id-room-1" text
  // inside the room info. That makes "room-1" the player's own room in the table and "room-2"
  // another one.
  manager.raceRoomKey = "room-1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new screen, so a join button shown for one status cannot carry over into
    // the next. Nothing waits for the profile reply, because the button follows the notification
    // below.
    Screen* screen = Open(RacerDetailsFriendKey, entry);
    ASSERT_NE(screen, nullptr);
    auto status = Live(id);
    status->SetPresence(c.presence);
    status->CurrentRoomID = c.room;
    status->CurrentRoomType = c.type;
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(SessionTexts::UpdateUserChatRoomNotification,
                                                                        status);
    // No frame runs between the post and this check, so the screen has to update the button while
    // the notification is being delivered.
    EXPECT_EQ(Shown(screen->joinButton), c.joinable);
    Close();
  }
  // The manager outlives the test, so the room info is taken out again.
  manager.SetRaceRoomInfo(nullptr);
}

// The double answers action 24 with the room the friend's race connection sits in.
TEST_F(RacerProfileTest, TheDoubleTellsAFriendsRoomAndTheJoinButtonFollows) {
  AppDelegateUI::Current().NavigationBar->gameObject()->SetActive(true);
  ConnectMain();
  // The other player has to be sitting in the room before the profile opens, so that the double
  // has a room to report when it is asked.
  Other other = JoinRoomAsOther("racing-friend", "room-7");
  Befriended(other.userId, SSUserPresence::Online);
  Screen* screen = Open(RacerDetailsUserKey, Live(other.userId));
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Pump([&] { return Shown(screen->joinButton); }));
  // The screen was opened with a separate Live() object, so finding the room here shows that the
  // answer was also stored on the session's own entry for the friend.
  const auto live = SessionDataManager::SharedInstance().GetFriendByUserID(other.userId);
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->CurrentRoomID.value_or(""), "room-7");
}

// A RecentRacer is converted field by field: the header reads as from an equal UserRaceHistory.
TEST_F(RacerProfileTest, ARecentRacerShowsTheHeaderOfAnEqualRaceHistory) {
  const std::string id = Racer("recent", 1);
  auto recent = std::make_shared<RecentRacer>();
  recent->UserID = id;
  recent->Username = "Recent Racer";
  recent->Xp = 1200;
  recent->StreetCredits = 44;
  recent->TeamName = "Gearheads";
  recent->TeamID = "team-9";
  const auto history = Screen::ToUserRaceHistory(*recent);
  // The lambda is generic because the race-history key accepts both a RecentRacer and a
  // UserRaceHistory; the same opening is run with each and the header texts are compared.
  const auto headerOf = [&](auto racer) {
    Screen* screen = Open(RacerDetailsRaceHistoryKey, racer);
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded here
    // and the null case returns an empty list below.
    EXPECT_NE(screen, nullptr);
    std::vector<std::string> texts;
    if (!screen) return texts;
    GenericBlackHeaderBarWithUserAvatar& bar = *screen->headerBar.Get();
    for (const Handle<UILabel>& label : {bar.TitleLabel, bar.LevelLabel, bar.StreetCreditLabel, bar.TeamNameLabel}) {
      // The texts are copied out now because the labels go away with the screen at Close().
      texts.push_back(label.Get() ? label->text() : "");
    }
    Close();
    return texts;
  };
  const auto fromRecent = headerOf(recent);
  EXPECT_EQ(fromRecent, headerOf(history));
  // Two blank headers would also compare equal, so one known text is checked as well. The team id
  // is checked on the converted object because none of the four labels shows it.
  EXPECT_EQ(fromRecent.front(), "Recent Racer");
  EXPECT_EQ(history->StreetCredits, 44);
  EXPECT_EQ(history->TeamID.value_or(""), "team-9");
}

// A racer without cars: the spinner and the loading cover go and the scene director's object is
// off until the screen is destroyed.
TEST_F(RacerProfileTest, ARacerWithoutCarsSwitchesTheSceneDirectorOffUntilTheScreenGoes) {
  GameObject* directorObject = GameObject::Create("SceneDirector");
  // The director needs no scene parts here, as the test looks only at whether its object is
  // active. It has to exist before the profile opens, so that the screen can find it.
  SceneDirector::AddTo(*directorObject, nullptr, nullptr, nullptr, nullptr);
  const std::string id = Racer("carless", 0);
  Screen* screen = Open(RacerDetailsUserKey, Live(id));
  ASSERT_TRUE(Loaded(screen));
  EXPECT_FALSE(screen->loadingSpinner);
  EXPECT_FALSE(screen->carLoadingCover->activeSelf());
  EXPECT_FALSE(screen->carBackdrop->enabled());
  EXPECT_FALSE(directorObject->activeSelf());
  Close();
  EXPECT_TRUE(directorObject->activeSelf());
}

// A friend the double does not know: the racer-gone alert; its OK removes the friendship locally
// and on the double and ends the screen. Any other failure ends it after the generic alert.
TEST_F(RacerProfileTest, AFriendTheServerDoesNotKnowIsRemovedAfterTheAlert) {
  // Befriended() is not used because it would also write the friendship to the double, and this id
  // must exist only in the local list.
  auto gone = std::make_shared<Friend>();
  gone->FriendID = "nobody-404";
  store().User()->Friends.push_back(gone);
  Screen* screen = Open(RacerDetailsFriendKey, gone);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Pump([&] { return AlertMessage(TopAlert()) == T::RacerGoneMessageKey; }));
  ASSERT_TRUE(SubmitTopAlert());
  // This friend was the only entry, so an empty list proves the local removal. It is checked
  // before the request, because the local side does not wait for the double.
  EXPECT_TRUE(store().User()->Friends.empty());
  EXPECT_TRUE(WaitForRequests("friends/remove"));
  engine.RunFrames(5);
  EXPECT_EQ(nav().CurrentModalController(), nullptr);

  devserver::ScriptedReply failure;
  failure.errorCode = 699;
  const std::string id = Racer("flaky", 1);
  // The script is bound to the path with this racer's id. The racer itself exists and has a car,
  // so the scripted error is the only reason for the profile to fail.
  server->Script("user/with_cars/" + id, failure);
  screen = Open(RacerDetailsUserKey, Live(id));
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Pump([&] { return AlertMessage(TopAlert()) == T::ProfileFailedMessageKey; }));
  ASSERT_TRUE(SubmitTopAlert());
  engine.RunFrames(5);
  EXPECT_EQ(nav().CurrentModalController(), nullptr);
}

// Add friend, remove with confirmation, ignore and un-ignore, each through the double and each
// rebuilding the buttons.
TEST_F(RacerProfileTest, FriendAndIgnoreActionsGoThroughTheDouble) {
  const std::string id = Racer("befriend-me", 0);
  Screen* screen = Open(RacerDetailsUserKey, Live(id));
  ASSERT_TRUE(Loaded(screen));
  ASSERT_EQ(Buttons(*screen), "FI");

  ASSERT_TRUE(Tap(screen->ignoreButton));
  ASSERT_TRUE(Pump([&] { return store().IsUserIdIgnored(id); }));
  // The store changes before the screen is looked at again; the extra second gives the buttons
  // time to be rebuilt. The handle is then read from the screen afresh instead of being kept
  // across the rebuild.
  engine.RunFor(1.0);
  EXPECT_EQ(Title(screen->ignoreButton), T::StopIgnoringTitleKey);
  ASSERT_TRUE(Tap(screen->ignoreButton));
  ASSERT_TRUE(Pump([&] { return !store().IsUserIdIgnored(id); }));
  engine.RunFor(1.0);
  EXPECT_EQ(Title(screen->ignoreButton), T::IgnoreTitleKey);
  // Exactly one request of each kind shows that a tap is not sent twice and that the second tap
  // took the opposite action instead of repeating the first.
  EXPECT_EQ(Record("friends/ignore").size(), 1u);
  EXPECT_EQ(Record("friends/unignore").size(), 1u);

  ASSERT_TRUE(Tap(screen->friendButton));
  // Adding has to wait for the double, so the flag is pumped for. Removing, further down, flips
  // the same flag as soon as the question is confirmed.
  ASSERT_TRUE(Pump([&] { return screen->isFriend; }));
  engine.RunFor(1.0);
  EXPECT_EQ(AlertMessage(TopAlert()), T::FriendAddedKey);
  // The alert has to be closed before the friend button is tapped again, and SubmitTopAlert() must
  // later find the removal question on top.
  ASSERT_TRUE(SubmitTopAlert());
  EXPECT_EQ(Title(screen->friendButton), T::RemoveFriendTitleKey);
  EXPECT_FALSE(Shown(screen->ignoreButton));
  bool befriended = false;
  // The screen's own flag shows only the local side, so the friendship is also looked up in the
  // double's state.
  server->WithState([&](devserver::StateStore& state) {
    const auto friends = state.Friends(userId);
    befriended = std::find(friends.begin(), friends.end(), id) != friends.end();
  });
  EXPECT_TRUE(befriended);

  // Removing needs the confirmation; then the buttons switch back at once.
  ASSERT_TRUE(Tap(screen->friendButton));
  // The tap alone changes nothing; it only raises the question.
  EXPECT_TRUE(screen->isFriend);
  EXPECT_EQ(AlertMessage(TopAlert()), T::RemoveFriendQuestionKey);
  ASSERT_TRUE(SubmitTopAlert());
  EXPECT_FALSE(screen->isFriend);
  EXPECT_EQ(Title(screen->friendButton), T::AddFriendTitleKey);
  EXPECT_TRUE(Shown(screen->ignoreButton));
  // The request is checked last because the buttons have already switched back without waiting for
  // it.
  EXPECT_TRUE(WaitForRequests("friends/remove"));

  // A computer racer cannot be befriended: the failure alert at once.
  Close();
  auto computer = std::make_shared<SSUserAI>();
  computer->UserID = "ai-2";
  computer->racedInRoom = true;
  screen = Open(RacerDetailsUserKey, std::shared_ptr<SSUser>(computer));
  // There is no Loaded() before this tap, as a computer racer's buttons do not depend on a reply
  // from the double.
  ASSERT_TRUE(Tap(screen->friendButton));
  EXPECT_EQ(AlertMessage(TopAlert()), T::AddFriendFailedKey);
}

// The chat screen's avatar tap (the live-racer key) opens the profile; an object of another type
// than its key's counts as absent: no racer, no buttons, an error logged.
TEST_F(RacerProfileTest, TheLiveRacerKeyOpensTheProfileAndAWrongTypeCountsAsAbsent) {
  const std::string id = Racer("chatter", 1);
  RacerDetailsTapCallback(Live(id), false)(id);
  engine.RunFrames(3);
  auto* screen = dynamic_cast<Screen*>(nav().CurrentModalController());
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Loaded(screen));
  EXPECT_EQ(screen->user->UserID, id);
  Close();

  screen = Open(RacerDetailsFriendKey, Live(id));
  ASSERT_NE(screen, nullptr);
  // The friend key expects a Friend and was given an SSUser. Without a racer there is no profile
  // to fetch, so the test does not wait for a reply.
  EXPECT_EQ(screen->friendRecord, nullptr);
  EXPECT_EQ(Buttons(*screen), "");
  EXPECT_TRUE(Logged("holds another type"));
}

// The chat button opens the chat screen on the friend's conversation; the join button starts the
// room join for the friend's room; the join's reply dismisses the profile.
TEST_F(RacerProfileTest, ChatAndJoinTapsOpenTheChatScreenAndStartTheJoin) {
  // The fixture registers the profile screens but not the chat screens, and the chat button opens
  // its screen through the commander, so they have to be registered before the tap.
  RegisterChatScreens();
  // The chat button is shown only while the top bar is active.
  AppDelegateUI::Current().NavigationBar->gameObject()->SetActive(true);
  const std::string id = Racer("chatty", 0);
  const auto entry = Befriended(id, SSUserPresence::Online);
  Screen* screen = Open(RacerDetailsFriendKey, entry);
  ASSERT_TRUE(Loaded(screen));
  ASSERT_TRUE(Shown(screen->chatButton));
  ASSERT_TRUE(Tap(screen->chatButton));
  engine.RunFor(1.0);
  auto* chat = dynamic_cast<ChatViewController*>(nav().CurrentModalController());
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->CurrentConversationID().value_or(""), id);
  Close();

  screen = Open(RacerDetailsFriendKey, entry);
  ASSERT_TRUE(Loaded(screen));
  auto status = Live(id);
  status->SetPresence(SSUserPresence::Online);
  status->CurrentRoomID = "room-3";
  status->CurrentRoomType = 1;
  // The session's list and the notification carry the same object, so the screen meets the same
  // room, "room-3", whichever of the two it reads.
  SessionDataManager::SharedInstance().UpdateFriendsList(status);
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(SessionTexts::UpdateUserChatRoomNotification,
                                                                      status);
  ASSERT_TRUE(Shown(screen->joinButton));
  ASSERT_TRUE(Tap(screen->joinButton));
  // The helper is the sign that the tap started a join. The reply is then posted by the test
  // itself and does not come from the double.
  ASSERT_NE(screen->joinHelper, nullptr);
  // The join's reply (the lobby opening) dismisses the profile.
  NSNotificationCenter::DefaultCenter().PostNotification(JoinRaceChatHelper::EnterChatRoomReplyNotification);
  engine.RunFor(1.0);
  EXPECT_EQ(nav().CurrentModalController(), nullptr);
}

// ---- Rows and the racer list --------------------------------------------------------------------

class RacerRowsTest : public RacerProfileTest {
 protected:
  template <class Row>
  Row* MakeRow(const char* className) {
    // The row is built from its class name outside any list, so a test can fill it and select it
    // directly.
    return nav().UIViewFromClassName<Row>(className);
  }
  // The label can be hidden through its parent as well as by itself, so the whole hierarchy is
  // asked.
  static bool TeamShown(const Handle<UILabel>& label) { return label->gameObject()->activeInHierarchy(); }
  static float Alpha(Component& row) { return row.gameObject()->GetComponent<UIWidget>()->alpha(); }
};

TEST_F(RacerRowsTest, AFriendRowKeepsNothingOfItsEarlierFriendAndOpensThatFriend) {
  Localization::Set(T::DefaultRacerNameKey, "Racer");
  // The level replaces {0}, so level 7 reads "Level 7". Setting both texts here keeps the expected
  // strings independent of the loaded language.
  Localization::Set(T::LevelFormatKey, "Level {0}");
  auto* row = MakeRow<FriendScrollItemView>(T::FriendScrollItemViewClass);
  ASSERT_NE(row, nullptr);
  auto teamed = std::make_shared<Friend>();
  teamed->FriendID = "f-1";
  teamed->Username = "Teamed";
  teamed->Level = 7;
  teamed->TeamName = "Gearheads";
  auto loner = std::make_shared<Friend>();
  // This friend has an id but no name and no team, so the row must fall back to the default name
  // and hide the team parts that the previous friend left on.
  loner->FriendID = "f-2";

  row->SetupViewForFriend(teamed, false);
  EXPECT_EQ(row->nameLabel->text(), "Teamed");
  EXPECT_EQ(row->levelLabel->text(), "Level 7");
  EXPECT_TRUE(TeamShown(row->teamNameLabel));
  EXPECT_FLOAT_EQ(Alpha(*row), 1.0f);
  // The same row is filled three times. This second filling checks that the old name, team and
  // full opacity are gone, and the third that a hidden team and a dimmed row come back.
  row->SetupViewForFriend(loner, true);
  EXPECT_EQ(row->nameLabel->text(), "Racer");
  EXPECT_FALSE(TeamShown(row->teamNameLabel));
  EXPECT_FALSE(row->teamAvatarView->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(*row), 0.5f);
  row->SetupViewForFriend(teamed, false);
  EXPECT_TRUE(TeamShown(row->teamNameLabel));
  EXPECT_FLOAT_EQ(Alpha(*row), 1.0f);

  // The friends list is a modal screen: the row pushes the profile over it.
  const NavigationData none = NavigationData::object();
  nav().LoadControllerWithClassName(T::RacerScrollViewControllerClass, none);
  engine.RunFrames(3);
  row->UserSelected(nullptr);
  engine.RunFrames(3);
  auto* screen = dynamic_cast<Screen*>(nav().CurrentModalController());
  ASSERT_NE(screen, nullptr);
  // Pointers are compared, so the row must hand on the very Friend it was last filled with, not a
  // copy.
  EXPECT_EQ(screen->friendRecord, teamed);
}

TEST_F(RacerRowsTest, TheRacerListFiltersByNameAndItsRowsOpenTheProfileByTheirKey) {
  Localization::Set(T::LevelFormatKey, "Level {0}");
  auto racers = std::make_shared<RacerScrollViewController::Racers>();
  // The mixed case is deliberate: searching for "MIK" must find "Mike" and "mika" in their
  // original order and leave "Tom" out.
  for (const char* name : {"Mike", "mika", "Tom"}) {
    auto racer = std::make_shared<RecentRacer>();
    racer->UserID = std::string("id-") + name;
    racer->Username = name;
    racers->push_back(racer);
  }
  racers->push_back(std::make_shared<RecentRacer>());  // no name: matches nothing
  NavigationData data = NavigationData::object();
  data.SetObject(T::RacerListKey, racers);
  data[T::RacerListTitleKey] = "Recent racers";
  data[T::RacerListSubtitleKey] = "Last week";
  nav().LoadControllerWithClassName(T::RacerScrollViewControllerClass, data);
  engine.RunFrames(3);
  auto* list = dynamic_cast<RacerScrollViewController*>(nav().CurrentModalController());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->headerBar->TitleLabel->text(), "Recent racers");
  EXPECT_EQ(list->headerBar->SubtitleLabel->text(), "Last week");
  // The racer without a name is counted as long as no search is active, and again after the search
  // text is cleared.
  EXPECT_EQ(list->NumberOfViews(), 4);
  list->SearchWithString("MIK");
  ASSERT_EQ(list->NumberOfViews(), 2);
  EXPECT_EQ(*(*list->shownRacers)[0]->Username, "Mike");
  EXPECT_EQ(*(*list->shownRacers)[1]->Username, "mika");
  list->SearchWithString("");
  EXPECT_EQ(list->NumberOfViews(), 4);

  // A row of a recent racer opens the profile by the race-history key; of a user by the user key.
  auto* row = MakeRow<RacerScrollItemView>(T::RacerScrollItemViewClass);
  ASSERT_NE(row, nullptr);
  // Index 2 is still Tom after the searches, because filtering leaves this list as it was and
  // shows its result through shownRacers.
  row->SetupViewForRecentRacer((*racers)[2]);
  EXPECT_EQ(row->nameLabel->text(), "Tom");
  // Tom has no team, and the row switches off the label's parent, so the whole team block goes and
  // not just the text.
  EXPECT_FALSE(row->teamNameLabel->transform()->parent()->gameObject()->activeSelf());
  row->UserSelected(nullptr);
  engine.RunFrames(3);
  auto* screen = dynamic_cast<Screen*>(nav().CurrentModalController());
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->raceHistory, nullptr);
  EXPECT_EQ(screen->raceHistory->UserID, "id-Tom");
  row->SetupViewForUser(store().User());
  // Filling the row with a user must drop the recent racer; otherwise the next selection could
  // open Tom's profile again.
  EXPECT_EQ(row->recentRacer(), nullptr);
  row->UserSelected(nullptr);
  engine.RunFrames(3);
  screen = dynamic_cast<Screen*>(nav().CurrentModalController());
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->isOwnProfile);
}

TEST_F(RacerRowsTest, AnEmptyOrMistypedRacerListShowsNoRowsAndSearchingDoesNothing) {
  NavigationData data = NavigationData::object();
  // The key expects a Racers list, so a vector of strings counts as absent: the screen still
  // opens, but with no rows and a logged error.
  data.SetObject(T::RacerListKey, std::make_shared<std::vector<std::string>>());
  data[T::RacerListTitleKey] = "";
  nav().LoadControllerWithClassName(T::RacerScrollViewControllerClass, data);
  engine.RunFrames(3);
  auto* list = dynamic_cast<RacerScrollViewController*>(nav().CurrentModalController());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->NumberOfViews(), 0);
  EXPECT_TRUE(list->title.empty());
  EXPECT_FALSE(list->scrollTabs->gameObject()->activeSelf());
  // There is no list to filter here, so the search must cope with that and leave the count at 0.
  list->SearchWithString("a");
  EXPECT_EQ(list->NumberOfViews(), 0);
  EXPECT_TRUE(Logged("another type"));
}

// The add-friends screen has no screen row; made directly, its licence check and its search
// against the double work as listed.
TEST_F(RacerRowsTest, TheAddFriendsScreenChecksTheLicenceAndSearchesTheDouble) {
  GameObject* object = GameObject::Create("AddFriends");
  auto* screen = object->AddComponent<AddFriendsController>();
  EXPECT_FALSE(ScreenRegistry::SharedInstance().IsRegistered("AddFriendsController"));
  // A fresh object has its licence flag unset, so the first check fails and raises the alert.
  // Setting the flag below is the only change before the second check passes.
  store().ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
  EXPECT_FALSE(AddFriendsController::CheckLicenseCompleted());
  EXPECT_EQ(AlertMessage(TopAlert()), T::LicenceRequiredMessageKey);
  store().ExtraLoginInfo->LicenseInfoComplete = true;
  EXPECT_TRUE(AddFriendsController::CheckLicenseCompleted());
  EXPECT_EQ(AddFriendsController::DependencyClassNameOfScreen(), T::FriendsControllerClass);
  // No player on the double matches this text. The licence alert was never submitted, but
  // TopAlert() takes the last alert in the list, so the wait below still sees the no-results
  // message.
  screen->SearchWithString("zz");
  ASSERT_TRUE(WaitForRequests("friends/search"));
  ASSERT_TRUE(Pump([&] { return AlertMessage(TopAlert()) == T::NoResultsMessageKey; }));
}

}  // namespace
