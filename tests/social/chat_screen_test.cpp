// The chat screen against the game-server double, driven by taps, typing and submit: the
// conversation it opens with the auto-select marker, the race room alone with its welcome, the
// broadcast conversation read-only, the team conversation always online, a partner nobody knows;
// sending in each kind reaching a second player of the double under the player's id, filtered and
// once; refused and trimmed texts; presence and unseen chat while shown; the close with a lobby
// up; the message panel's size; and what the chat store hears of the shown conversation.
#include <gtest/gtest.h>

#include "engine/localization.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "model/ss_user.h"
#include "player/session_data_manager.h"
#include "player/session_texts.h"
#include "api/socket/vc_socket_response_handlers.h"
#include "social/chat/announcement_handler.h"
#include "social/chat/chat_rows.h"
#include "social/chat/chat_screens.h"
#include "social/chat/chat_texts.h"
#include "social/chat/chat_view_controller.h"
#include "tests/app/screen_root_support.h"
#include "tests/social/social_double_fixture.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_scroll_tabs.h"

namespace {

namespace Ids = ChatConversationIDs;
using Json = nlohmann::ordered_json;
using Screen = ChatViewController;

// An otherwise unchanged lobby, of which the close test uses a single field,
// ModalControllerActive.
class Lobby : public RaceChallengeLobby {};

// Runs the real screen in the modal stack. A test arranges ChatManager and SessionDataManager,
// opens the screen through the navigation commander, and then reads the widgets, the store and the
// frames the double received. Those managers are process-wide singletons, so whatever a test
// leaves in them would reach the next one unless TearDown drops it.
class ChatScreenTest : public socialtest::SocialDoubleTest {
 protected:
  // A fatal failure in the base SetUp returns from that function alone, hence the check before
  // going on. The chat screens have to be registered before Open can load one by its class name,
  // and the stacks are emptied before FindRoot so that no controller of an earlier test is left in
  // them.
  void SetUp() override {
    SocialDoubleTest::SetUp();
    if (HasFatalFailure()) return;
    apptest::MakeScreenStackRoot();
    RegisterChatScreens();
    nav().ResetStacks();
    nav().FindRoot();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
  }
  // The stacks go first, while the stores that an open screen talks to still exist. The lobby
  // pointer is cleared because a test may have set it to a local object, and quitting both
  // managers makes the next SharedInstance start afresh.
  void TearDown() override {
    nav().ResetStacks();
    RaceChallengeManager::SharedInstance().SetRaceLobbyView(nullptr);
    ChatManager::OnApplicationQuit();
    SessionDataManager::OnApplicationQuit();
  }

  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  static ChatManager& chat() { return ChatManager::SharedInstance(); }

  // Opens the screen the way the navigation bar does, with the conversation under its key in the
  // data. A discarded value stands for "no key at all", which differs from a JSON null: null is
  // stored under the key and passed on. The second of running lets the transition finish before
  // the modal is read. The result is null when the current modal is some other controller or there
  // is none, so callers assert on it.
  Screen* Open(const Json& conversation) {
    NavigationData data = NavigationData::object();
    if (!conversation.is_discarded()) data[NavigationBarTexts::kChatConversationKey] = conversation;
    nav().LoadControllerWithClassName(ChatTexts::ChatViewControllerClass, data);
    engine.RunFor(1.0);
    return dynamic_cast<Screen*>(nav().CurrentModalController());
  }
  // Effects of leaving, such as broadcasts marked read, are checked after this second has run. A
  // test that goes on takes a new pointer from Open.
  void Close() {
    nav().PerformDismiss();
    engine.RunFor(1.0);
  }
  static bool Active(const GameObject* object) { return object && object->activeInHierarchy(); }
  // Three signs must agree: the input bar is shown, the field accepts text and the offline bar is
  // hidden. A false result therefore tells that at least one of them is off, not which one.
  static bool Online(Screen& screen) {
    return Active(screen.inputBar->gameObject()) && screen.textInput->enabled() && !Active(screen.offlineBar.Get());
  }
  // Types into the field and submits, as a player would.
  void TypeAndSubmit(Screen& screen, const std::string& text) {
    // The trailing newline is what submits. A failed ASSERT here leaves this helper but not the
    // calling test, which then fails at its own checks.
    ASSERT_TRUE(UIDriver::Type(UIDriver::PathOf(screen.textInput->gameObject()), text + "\n"));
    engine.RunFrames(UIDriver::kTapFrames + 2);
  }
  // Gives an empty list both for a conversation the store does not return and for one without
  // messages.
  static std::vector<std::string> Texts(const std::string& id) {
    std::vector<std::string> texts;
    if (const auto c = chat().GetConversation(id)) {
      for (const auto& m : c->ChatMessages) texts.push_back(m->Message);
    }
    return texts;
  }
  // The nickname equals the id, and the presence given here is what the screen starts from when it
  // opens on this friend.
  static void AddFriend(const std::string& id, SSUserPresence presence) {
    auto user = std::make_shared<SSUser>();
    user->UserID = id;
    user->NickName = id;
    user->ImgVersion = 4;
    user->SetPresence(presence);
    SessionDataManager::SharedInstance().UpdateFriendsList(user);
  }
  // Sends the notification alone, without touching the friends list itself. The payload is an
  // array with one entry, since an update can carry several users.
  static void PostPresence(const std::string& id, int presence) {
    NSNotificationCenter::DefaultCenter().PostNotificationWithDictionary(
        SessionTexts::TeamMemberFriendPresenceUpdatedNotification,
        Json{{SessionTexts::UserIDKey, id}, {SessionTexts::PresenceKey, presence}});
  }
  // The next frame of the action the other player hears (skipping others, such as its log-in's),
  // which must be the only one of it before its ping's answer.
  static Json HeardOnce(Other& other, int action) {
    // A default Json is null, so the loop reads at least one frame. When reading fails the null
    // Json is returned, and indexing it by name yields null again, so the caller's comparisons
    // fail instead of throwing.
    Json frame;
    while (frame.is_null() || frame["a"] != action) {
      const auto heard = other.ws->Read();
      if (!heard) return Json();
      frame = heard->Frame();
    }
    // The ping marks the end of what was sent before it: if the next frame is its answer, action
    // 0, no second copy came in between. Here nothing is skipped, so a frame of any other action
    // also fails the check.
    other.Send(0, Json{{"timeStamp", "1798761600000"}});
    const auto next = other.ws->Read();
    EXPECT_TRUE(next && next->Frame()["a"] == 0) << "a second frame arrived: " << (next ? next->Frame().dump() : "");
    return frame["data"][0];
  }
  // Texts the double received from the client for one action, in order. A frame without a message
  // counts as "", so it still shows up in the comparison.
  std::vector<std::string> SentTexts(int action) const {
    std::vector<std::string> texts;
    for (const auto& frame : FramesOf(action)) texts.push_back(frame.data[0].value("message", ""));
    return texts;
  }

  // Declared before the slot that refers to it: members are destroyed in reverse order, so the
  // installation ends before the object it points to is gone.
  ChatViewShownConversation shown;
  SlotInstallation<ChatScreenConversation> shownSlot = ServiceSlot<ChatScreenConversation>::InstallScoped(shown);
};

TEST_F(ChatScreenTest, TheAutoSelectMarkerOpensTheOldestUnreadThenTheLastThenTeamThenTheFirst) {
  const struct {
    const char* what;
    std::function<void(ChatManager&)> arrange;
    bool team;
    std::optional<std::string> opened;
  } cases[] = {
      {"two unread: the one whose last message is older",
       [](ChatManager& c) {
         // The store holds two unread conversations with last times 2000 and 1000. The smaller one
         // wins, although u-new was added first and is also named as the last conversation, so
         // neither of those can explain the result.
         c.AddChatMessage("u-new", "u-new", "New", 2000, "later", 0, 0, 0, 0);
         c.AddChatMessage("u-old", "u-old", "Old", 1000, "earlier", 0, 0, 0, 0);
         c.LastConversationID = "u-new";
       },
       true, "u-old"},
      {"nothing unread: the last shown",
       [](ChatManager& c) {
         c.AddChatMessage("u-old", "u-old", "Old", 1000, "read", 0, 0, 0, 0);
         // Without this the conversation would still be unread, and the case would pass through
         // the first rule instead of the one for the last shown conversation.
         c.MarkConversationRead("u-old");
         c.LastConversationID = "u-old";
       },
       true, "u-old"},
      {"no last one: the team", [](ChatManager& c) { c.CreateEmptyOrGetCurrent(Ids::Broadcast, 0); }, true,
       std::string(Ids::Team)},
      {"no team: the first listed", [](ChatManager& c) { c.CreateEmptyOrGetCurrent(Ids::Broadcast, 0); }, false,
       std::string(Ids::Broadcast)},
      {"nothing at all: none, and the placeholder", [](ChatManager&) {}, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Quitting per case keeps the conversations and LastConversationID of the previous row from
    // deciding this one.
    ChatManager::OnApplicationQuit();
    player().SetTeamID(c.team ? std::optional<std::string>("team-1") : std::nullopt);
    c.arrange(chat());
    Screen* screen = Open(NavigationBarTexts::kChatConversationValue);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->CurrentConversationID(), c.opened);
    // The expectation is read from the store after opening, so a welcome that the opening itself
    // adds counts as a message and the placeholder must then be hidden.
    EXPECT_EQ(Active(screen->emptyPlaceholder.Get()), !c.opened || Texts(*c.opened).empty());
    EXPECT_TRUE(Active(screen->conversationColumn.Get()));
    // Showing a conversation has two effects on the store: it is marked read, and it becomes the
    // one a later auto-select falls back to.
    if (c.opened) {
      EXPECT_FALSE(chat().GetConversation(*c.opened)->HasUnreadMessages);
      EXPECT_EQ(chat().LastConversationID, *c.opened);
    } else {
      EXPECT_FALSE(Active(screen->scrollTabs->gameObject()));
      EXPECT_FALSE(Online(*screen));
    }
    Close();
  }
}

TEST_F(ChatScreenTest, TheRaceRoomIsShownAloneWithItsWelcomeAndNeverBecomesTheLastConversation) {
  Screen* screen = Open(Ids::RaceRoom);
  ASSERT_TRUE(screen);
  EXPECT_FALSE(Active(screen->conversationColumn.Get()));
  EXPECT_TRUE(Active(screen->raceRoomFrame.Get()));
  EXPECT_FALSE(Active(screen->emptyPlaceholder.Get()));
  EXPECT_TRUE(Active(screen->scrollTabs->gameObject()));
  const auto room = chat().GetConversation(Ids::RaceRoom);
  // An ASSERT, because the lines below index the first message.
  ASSERT_EQ(room->ChatMessages.size(), 1u);
  EXPECT_EQ(room->ChatMessages[0]->Message, Localization::Get(ChatManager::kRaceRoomWelcomeKey));
  EXPECT_EQ(room->ChatMessages[0]->messageType, 2);
  EXPECT_EQ(room->ChatMessages[0]->UserID, ChatManager::kSystemSenderID);
  EXPECT_EQ(screen->TableNumberOfViews(), 1);
  // The store is new in this test, so an empty id here means that showing the race room did not
  // record it. An auto-select afterwards cannot land in the race room through this field.
  EXPECT_TRUE(chat().LastConversationID.empty());
  // The welcome is added once: a second opening of a room with messages adds none.
  Close();
  Open(Ids::RaceRoom);
  EXPECT_EQ(chat().GetConversation(Ids::RaceRoom)->ChatMessages.size(), 1u);
}

TEST_F(ChatScreenTest, BroadcastIsReadOnlyWithTimesAndTheTeamIsAlwaysOnline) {
  player().SetTeamID(std::string("team-1"));
  // The expiration must lie after the clock, since the store drops an expired broadcast and the
  // table would have no bubble to check. The message type 2 gives the closing step something to
  // change: leaving the screen turns it into 0.
  chat().AddChatMessage(Ids::Broadcast, ChatManager::kSystemSenderID, "Ops", 1798761600, "news", 0, 2,
                        4102444800, 7);
  Screen* screen = Open(Ids::Broadcast);
  ASSERT_TRUE(screen);
  EXPECT_FALSE(Active(screen->textInput->gameObject()));
  EXPECT_FALSE(Active(screen->inputBar->gameObject()));
  EXPECT_FALSE(Active(screen->offlineBar.Get()));
  EXPECT_TRUE(screen->broadcastNotice->enabled());
  const auto bubbles = screen->messageTable->GetVisibleViews();
  ASSERT_EQ(bubbles.size(), 1u);
  EXPECT_FALSE(bubbles[0]->gameObject()->GetComponent<ChatBubbleView>()->timeLabel->text().empty());

  // Tapping the team avatar switches; the team field is enabled although nobody is online.
  ASSERT_EQ(screen->Conversations().size(), 2u);
  // The column follows the conversations' order, where the broadcast has 0 and the team 1, so
  // index 1 is the team's avatar.
  Transform* teamAvatar = screen->conversationScroller->GetViewForConfiguredIndex(1);
  ASSERT_TRUE(teamAvatar);
  auto* avatar = teamAvatar->gameObject()->GetComponent<ChatAvatarView>();
  EXPECT_EQ(avatar->userID, Ids::Team);
  ASSERT_TRUE(UIDriver::Tap(UIDriver::PathOf(avatar->button->gameObject())));
  // The tap is played over several frames; the switch can be checked once they and one more have
  // run.
  engine.RunFrames(UIDriver::kTapFrames + 1);
  EXPECT_EQ(screen->CurrentConversationID(), std::string(Ids::Team));
  EXPECT_TRUE(Online(*screen));
  EXPECT_FALSE(screen->broadcastNotice->enabled());
  EXPECT_TRUE(avatar->highlight->activeSelf());
  // The team's bubbles show no time.
  chat().AddChatMessage(Ids::Team, "u-mate", "Mate", 1798761600, "hello", 0, 0, 0, 0);
  // The table needs frames to lay out the new bubble before its visible views are read.
  engine.RunFrames(2);
  const auto teamBubbles = screen->messageTable->GetVisibleViews();
  ASSERT_FALSE(teamBubbles.empty());
  EXPECT_EQ(teamBubbles[0]->gameObject()->GetComponent<ChatBubbleView>()->timeLabel->text(), "");
  // Leaving marks every broadcast message read (the store turns it into an ordinary one).
  EXPECT_EQ(chat().GetConversation(Ids::Broadcast)->ChatMessages[0]->messageType, 2);
  Close();
  EXPECT_EQ(chat().GetConversation(Ids::Broadcast)->ChatMessages[0]->messageType, 0);
}

// The client keeps its own session and store while the double keeps the accounts, teams and
// sockets. The test sets up both sides, then sends a private text, a team line and a race-room
// line, which travel as actions 50, 72 and 56. For each it looks at the frame the other player
// hears and at the sender's own store.
TEST_F(ChatScreenTest, EachKindIsSentByTypingAndReachesTheOtherPlayerFilteredAndOnce) {
  ConnectMain();
  JoinRoom("r-1");
  Other friendly = ConnectOther("device-friend");
  Other mate = ConnectOther("device-mate");
  Other racer = JoinRoomAsOther("device-racer", "r-1");
  std::string teamId;
  // This makes the team known to the double, which needs it to find the receivers. The client
  // learns of it separately through SetTeamID below.
  server->WithState([&](devserver::StateStore& state) {
    teamId = *state.CreateTeam("Crew", userId);
    state.SetTeam(userId, teamId);
    state.SetTeam(mate.userId, teamId);
  });
  player().SetTeamID(teamId);
  // Without an online presence the private field stays disabled and typing would send nothing.
  AddFriend(friendly.userId, SSUserPresence::Online);
  // Waits until the double counts the friend's main connection; a message sent earlier might find
  // nobody to deliver to.
  ASSERT_TRUE(Pump([&] { return server->SocketConnections(friendly.userId, "main") > 0; }));

  Screen* screen = Open(friendly.userId);
  ASSERT_TRUE(screen);
  ASSERT_TRUE(Online(*screen));
  // The filtered word has six letters and becomes six stars. The same starred text is expected on
  // the wire and in the sender's store, so filtering happens before both.
  TypeAndSubmit(*screen, "hello numpty");
  ASSERT_TRUE(WaitForFrames(50));
  Json heard = HeardOnce(friendly, 50);
  EXPECT_EQ(heard["message"], "hello ******");
  EXPECT_EQ(heard["userID"], userId);
  // Comparing the whole list also shows that the sender's copy is there once, not a second time
  // after the server has handled it.
  EXPECT_EQ(Texts(friendly.userId), std::vector<std::string>{"hello ******"});
  EXPECT_EQ(screen->textInput->value(), "");
  EXPECT_EQ(screen->TableNumberOfViews(), 1);

  // Three spaces are refused (the field emptied all the same); a space before a letter is kept.
  TypeAndSubmit(*screen, "   ");
  EXPECT_EQ(screen->textInput->value(), "");
  TypeAndSubmit(*screen, " a");
  // The count of 2 includes the first message. Had the three spaces been sent, they would stand
  // between the two texts in the list that follows.
  ASSERT_TRUE(WaitForFrames(50, 2));
  EXPECT_EQ(SentTexts(50), (std::vector<std::string>{"hello ******", " a"}));
  EXPECT_EQ(HeardOnce(friendly, 50)["message"], " a");

  // Switches the conversation within the open screen, without closing it or tapping an avatar.
  screen->ShowNewConversation(std::string(Ids::Team));
  TypeAndSubmit(*screen, "team line");
  ASSERT_TRUE(WaitForFrames(72));
  heard = HeardOnce(mate, 72);
  EXPECT_EQ(heard["message"], "team line");
  EXPECT_EQ(heard["userID"], userId);
  const auto team = Texts(Ids::Team);
  // Counts the line instead of comparing the list, because a team conversation may also hold its
  // welcome.
  EXPECT_EQ(std::count(team.begin(), team.end(), "team line"), 1);
  Close();

  screen = Open(Ids::RaceRoom);
  ASSERT_TRUE(screen);
  TypeAndSubmit(*screen, "see you at the line");
  ASSERT_TRUE(WaitForFrames(56));
  heard = HeardOnce(racer, 56);
  EXPECT_EQ(heard["message"], "see you at the line");
  EXPECT_EQ(heard["userID"], userId);
  // Under the name the double keeps for the player, whatever the message says.
  server->WithState([&](devserver::StateStore& state) { EXPECT_EQ(heard["username"], state.Player(userId)->username); });
  EXPECT_TRUE(heard["timeStamp"].is_number_integer());
  // Compares the last entry because the room's welcome, added on opening, stands before it.
  EXPECT_EQ(Texts(Ids::RaceRoom).back(), "see you at the line");
}

TEST_F(ChatScreenTest, CharactersTheFontLacksAreDroppedBeforeSending) {
  UIFontMetrics metrics;
  // The made-up font knows the small letters and the space and nothing else, so even an ordinary
  // "!" counts as unsupported.
  for (char32_t c : U"abcdefghijklmnopqrstuvwxyz ") metrics.characters.insert(c);
  UIFont::SetMetrics("ChatTest", metrics);
  // The four-byte and the three-byte sequence are each dropped whole, as is the "!", while the
  // space stays: "go" + " go" gives "go go". Dropping single bytes instead would leave broken
  // UTF-8.
  EXPECT_EQ(Screen::RemoveUnsupportedCharacters("go\xF0\x9F\x9A\x97 go\xE2\x9C\x93!", "ChatTest"), "go go");
  EXPECT_EQ(Screen::RemoveUnsupportedCharacters("", "ChatTest"), "");
  EXPECT_TRUE(Screen::IsChatStringOK(" a"));
  EXPECT_FALSE(Screen::IsChatStringOK("   "));
  EXPECT_TRUE(Screen::IsChatStringOK("\t"));  // only U+0020 counts as blank

  ConnectMain();
  Other friendly = ConnectOther("device-friend");
  AddFriend(friendly.userId, SSUserPresence::Online);
  Screen* screen = Open(friendly.userId);
  ASSERT_TRUE(screen);
  // The characters are checked against the font of the field's label, so it has to be set before
  // typing.
  screen->textInput->label->SetFont("ChatTest");
  // The two-byte letter and the "!" go, and v, l, o remain, giving "vlo".
  TypeAndSubmit(*screen, "v\xC3\xA9lo!");
  ASSERT_TRUE(WaitForFrames(50));
  EXPECT_EQ(HeardOnce(friendly, 50)["message"], "vlo");
  // Nothing drawable is nothing sent.
  TypeAndSubmit(*screen, "!!!");
  engine.RunFrames(5);
  // The count stays at the one earlier message: "!!!" shrinks to an empty text, and the frames run
  // before this give a wrong send time to arrive.
  EXPECT_EQ(SentTexts(50).size(), 1u);
}

TEST_F(ChatScreenTest, PresenceOfTheShownPartnerSwitchesTheFieldAndUnseenChatReloads) {
  AddFriend("u-ann", SSUserPresence::Online);
  AddFriend("u-bob", SSUserPresence::Offline);
  chat().AddChatMessage("u-bob", "u-bob", "Bob", 1000, "earlier", 0, 0, 0, 0);
  Screen* screen = Open("u-ann");
  ASSERT_TRUE(screen);
  EXPECT_TRUE(Online(*screen));
  // Presence 0 turns the field off, 1 turns it on and 2 leaves it as it was: after 0 it stays off,
  // after 1 it stays on. The u-bob rows try the opposite of the current state and must change
  // nothing, since u-ann is the partner shown.
  const struct {
    const char* user;
    int presence;
    bool online;
  } steps[] = {{"u-ann", 0, false}, {"u-ann", 2, false}, {"u-ann", 1, true}, {"u-ann", 2, true},
               {"u-bob", 0, true}, {"u-ann", 0, false}, {"u-bob", 1, false}};
  for (const auto& s : steps) {
    PostPresence(s.user, s.presence);
    // No frame is run between posting and checking, so the screen has to react within the
    // notification itself.
    EXPECT_EQ(Online(*screen), s.online) << s.user << " " << s.presence;
  }
  // A payload without entries changes nothing.
  NSNotificationCenter::DefaultCenter().PostNotification(SessionTexts::TeamMemberFriendPresenceUpdatedNotification);
  EXPECT_FALSE(Online(*screen));

  // A message in the shown conversation: the list grows and the conversation stays read (the
  // store hears which one is shown). In another: the column marks it unread.
  EXPECT_EQ(ServiceSlot<ChatScreenConversation>::Get().ShownConversationID(), std::string("u-ann"));
  chat().AddChatMessage("u-ann", "u-ann", "Ann", 2000, "hi", 0, 0, 0, 0);
  // The screen's row count and the table's are compared separately, to show that the table was
  // reloaded and not just the list behind it.
  EXPECT_EQ(screen->TableNumberOfViews(), 1);
  EXPECT_EQ(screen->messageTable->numberOfViews(), 1);
  EXPECT_FALSE(chat().GetConversation("u-ann")->HasUnreadMessages);
  chat().AddChatMessage("u-bob", "u-bob", "Bob", 2001, "psst", 0, 0, 0, 0);
  EXPECT_TRUE(chat().GetConversation("u-bob")->HasUnreadMessages);
  Transform* bob = nullptr;
  // Searches by user id instead of a fixed index, which would tie the test to the column's order.
  // An index without a view is skipped.
  for (int i = 0; i < screen->conversationScroller->numberOfViews(); ++i) {
    Transform* t = screen->conversationScroller->GetViewForConfiguredIndex(i);
    if (t && t->gameObject()->GetComponent<ChatAvatarView>()->userID == "u-bob") bob = t;
  }
  ASSERT_TRUE(bob);
  EXPECT_TRUE(bob->gameObject()->GetComponent<ChatAvatarView>()->unreadIndicator->activeSelf());
  EXPECT_FLOAT_EQ(bob->gameObject()->GetComponent<ChatAvatarView>()->avatarFrame->alpha(), 0.5f);
  // Gone, the store hears no shown conversation.
  Close();
  EXPECT_EQ(ServiceSlot<ChatScreenConversation>::Get().ShownConversationID(), std::nullopt);
}

TEST_F(ChatScreenTest, AStrangersConversationIsDroppedAndAnIdOfAnotherTypeOpensNone) {
  Screen* screen = Open("u-stranger");
  ASSERT_TRUE(screen);
  bool crumb = false;
  // Other breadcrumbs may be logged as well, so one line that contains the text and the id is
  // enough.
  for (const auto& line : log.breadcrumbs()) {
    crumb = crumb || line.find(std::string(ChatTexts::UnknownPartnerBreadcrumb) + "u-stranger") != std::string::npos;
  }
  EXPECT_TRUE(crumb);
  // Marked read on showing, the store makes it afresh, empty; nobody online to write to.
  EXPECT_TRUE(chat().GetConversation("u-stranger")->ChatMessages.empty());
  EXPECT_FALSE(Online(*screen));
  EXPECT_TRUE(Active(screen->emptyPlaceholder.Get()));
  Close();

  // A number, an object and a null are present under the key but are not strings. The screen must
  // open with no conversation, not throw while reading the id.
  for (const Json& id : {Json(42), Json::object(), Json(nullptr)}) {
    SCOPED_TRACE(id.dump());
    screen = Open(id);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->CurrentConversationID(), std::nullopt);
    EXPECT_TRUE(Active(screen->emptyPlaceholder.Get()));
    EXPECT_FALSE(Online(*screen));
    EXPECT_EQ(screen->TableNumberOfViews(), 0);
    Close();
  }
  // No key at all: the empty id, the same screen.
  screen = Open(Json(Json::value_t::discarded));
  ASSERT_TRUE(screen);
  // An absent key gives an empty string, while a value of another type gives nullopt. The two are
  // kept apart although both leave the field offline.
  EXPECT_EQ(screen->CurrentConversationID(), std::string());
  EXPECT_FALSE(Online(*screen));
}

TEST_F(ChatScreenTest, CloseClearsTheLobbysModalFlagAndTheMessagePanelIs250Shorter) {
  // The manager is handed the address of this local, so the pointer is taken back at the end of
  // the test, before the lobby goes out of scope.
  Lobby lobby;
  // Set by hand so that the closing tap has a flag to clear.
  lobby.ModalControllerActive = true;
  RaceChallengeManager::SharedInstance().SetRaceLobbyView(&lobby);
  Screen* screen = Open(Ids::RaceRoom);
  ASSERT_TRUE(screen);
  const Vector2 size = nav().GetScreenDimensions();
  const UIPanel* panel = screen->messageTable->GetScrollView()->gameObject()->GetComponent<UIPanel>();
  // In the clip region z is the width and w the height, so the panel spans the full screen width
  // and is 250 lower than the screen.
  EXPECT_FLOAT_EQ(panel->baseClipRegion.w, size.y - 250);
  EXPECT_FLOAT_EQ(panel->baseClipRegion.z, size.x);
  ASSERT_TRUE(UIDriver::Tap(UIDriver::PathOf(screen->closeButton->gameObject())));
  // The run has to cover the tap's own frames as well as the dismissal, so it is longer than in
  // Close.
  engine.RunFor(2.0);
  EXPECT_FALSE(lobby.ModalControllerActive);
  EXPECT_EQ(nav().CurrentModalController(), nullptr);
  RaceChallengeManager::SharedInstance().SetRaceLobbyView(nullptr);
}

}  // namespace

namespace {

// Collects the texts of race-room notifications in the order they arrive. It registers itself when
// built and removes itself when destroyed, so the center never calls an observer that is gone.
class RoomMessages : public NotificationObserver {
 public:
  RoomMessages() {
    NSNotificationCenter::DefaultCenter().AddObserver<&RoomMessages::Heard>(
        this, VCSocketHandlerNotifications::RaceChatRoomMessageNotification);
  }
  ~RoomMessages() override { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }
  void Heard(const NSNotification& n) {
    // The pointer form of any_cast gives null for another type, so a notification with a different
    // extra is ignored without throwing.
    if (const auto* m = std::any_cast<ChatMessage>(&n.ExtraInfo)) texts.push_back(m->Message);
  }
  std::vector<std::string> texts;
};

// Follows an announcement from the double through the socket handlers and the announcement handler
// to the notification and the stored race-room message. The observer and the store are two
// separate ends, and both are checked.
TEST_F(ChatScreenTest, AnnouncementsTheDoublePushesBecomeRaceRoomMessagesWithinTheCoolDown) {
  JoinRoom("r-1");
  Other racer = JoinRoomAsOther("device-racer", "r-1");
  AnnouncementHandlerService service;
  const auto handler = service.MakeAnnouncementHandler();
  // The cool-down is 30, far longer than the test takes, so all the later announcements fall
  // inside it.
  handler->Initialize(30);
  RoomMessages heard;
  // The double sends the room's announcements to every racer in it.
  EXPECT_EQ(server->AnnounceInRoomOf(userId, "Ann races Bob", "R-7", 3), 2);
  // The first announcement must have been handled before the next is sent, since it is the one
  // that starts the cool-down.
  ASSERT_TRUE(Pump([&] { return heard.texts.size() == 1; }));
  // The double still delivers to both racers and returns 2. The drop happens in the client's
  // handler: of the kinds sent inside the cool-down, 5 is held back while 4 and 2 pass.
  EXPECT_EQ(server->AnnounceInRoomOf(userId, "too soon", "", 5), 2);
  EXPECT_EQ(server->AnnounceInRoomOf(userId, "Ann wins", "R-7", 4), 2);
  EXPECT_EQ(server->AnnounceInRoomOf(userId, "", "", 2), 2);  // an empty system text still passes
  ASSERT_TRUE(Pump([&] { return heard.texts.size() == 3; }));
  // Further frames give "too soon" a chance to turn up late before the list is compared.
  engine.RunFrames(10);
  EXPECT_EQ(heard.texts, (std::vector<std::string>{"Ann races Bob", "Ann wins", ""}));
  // Stored in the race room (within one second, the store keeps the newest first).
  const auto room = chat().GetConversation(Ids::RaceRoom);
  ASSERT_EQ(room->ChatMessages.size(), 3u);
  // Looks the values up by message instead of by position, because the order within one second is
  // the store's own. Kind 2 carries no sender name; kinds 3 and 4 carry the announcement sender's.
  for (const auto& m : room->ChatMessages) {
    EXPECT_EQ(m->Username, m->messageType == 2 ? "" : ChatTexts::AnnouncementSenderName);
    EXPECT_EQ(m->UserID, ChatManager::kSystemSenderID);
    EXPECT_EQ(m->messageType, m->Message == "Ann races Bob" ? 3 : m->Message == "Ann wins" ? 4 : 2);
  }
  // A user in no room hears nothing.
  EXPECT_EQ(server->AnnounceInRoomOf("u-nobody", "lost", "", 2), 0);
  // Done while the service that made the handler is still alive.
  handler->CleanUp();
}

}  // namespace
