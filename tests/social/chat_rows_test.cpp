// The chat rows and race announcements: the colour table by type and sender (a type outside the
// table drawn as an ordinary message), the ticker colour the lobby reads, the bubble's rank mark,
// height, time and tappable avatar, the conversation avatars' selected, unread and online marks,
// and the announcement handler's cool-down, paired results, system messages and room-entry reset.
#include <gtest/gtest.h>

#include "api/socket/vc_socket_response_handlers.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/join/join_race_chat_helper.h"
#include "model/ss_user.h"
#include "player/session_data_manager.h"
#include "player/session_texts.h"
#include "social/chat/announcement_handler.h"
#include "social/chat/chat_display_info.h"
#include "social/chat/chat_rows.h"
#include "social/chat/chat_screens.h"
#include "social/chat/chat_texts.h"
#include "social/chat_services.h"
#include "tests/app/screen_root_support.h"
#include "tests/social/chat_store_fixture.h"
#include "tests/engine/ui/tap_widget.h"
#include "ui/display/image_views.h"
#include "ui/navigation_commander.h"
#include "ui/screens/racer_details_link.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using chattest::ChatStoreTest;
namespace Ids = ChatConversationIDs;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kMagenta{1, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 0.835f, 0.18f, 1};
constexpr Color kRaceGreen{0, 0.549f, 0.059f, 1};
constexpr Color kPink{1, 0.361f, 0.678f, 1};

ChatMessage Message(int32_t type, const std::string& sender) {
  ChatMessage message;
  message.messageType = type;
  message.UserID = sender;
  message.Message = "hi";
  return message;
}

TEST(ChatDisplayInfoTest, ColoursFollowTheTypeAndOnlyAnOwnOrdinaryMessageTurnsBlue) {
  const struct {
    int32_t type;
    bool own;
    Color background, ticker, text;
  } cases[] = {
      {0, false, kWhite, kWhite, kBlack},
      {0, true, ChatDisplayInfo::kOwnMessageColor, kWhite, kBlack},
      {1, true, kYellow, kMagenta, kMagenta},
      {2, true, kYellow, kWhite, kBlack},  // own system message keeps the yellow
      {3, false, kRaceGreen, kGreen, kWhite},
      {6, true, kRaceGreen, kGreen, kWhite},
      {7, false, kPink, {1, 0.6f, 0.8f, 1}, kWhite},
      {8, true, kPink, {1, 0.6f, 0.8f, 1}, kWhite},
      // Outside the table: drawn as an ordinary message, never read past its end.
      {9, false, kWhite, kWhite, kBlack},
      {-1, true, ChatDisplayInfo::kOwnMessageColor, kWhite, kBlack},
      {1000000, false, kWhite, kWhite, kBlack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << (c.own ? " own" : ""));
    const ChatDisplayInfo info(Message(c.type, c.own ? "u-me" : "u-ann"), "u-me");
    EXPECT_EQ(info.BubbleImageColor(), c.background);
    EXPECT_EQ(info.SpectatorViewTextColor(), c.ticker);
    EXPECT_EQ(info.BubbleViewTextColor(), c.text);
    EXPECT_EQ(info.BubbleIdentifier(), ChatTexts::BubbleIdentifier);
  }
  EXPECT_EQ(ChatDisplayInfo::kOwnMessageColor, (Color{152 / 255.0f, 208 / 255.0f, 1, 1}));
  // The lobby's ticker takes the same colour through its neighbour interface.
  ChatStoreLobby lobby;
  EXPECT_EQ(lobby.ChatDisplayColor(Message(3, "u-ann"), "u-me"), kGreen);
}

class ChatRowsTest : public ChatStoreTest {
 protected:
  ChatRowsTest() {
    apptest::MakeScreenStackRoot();
    RegisterChatScreens();
  }
  ~ChatRowsTest() override { SessionDataManager::OnApplicationQuit(); }

  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  template <class T>
  T* Make(const char* className) {
    T* view = nav().UIViewFromClassName<T>(className);
    EXPECT_TRUE(view) << className;
    return view;
  }
  bool Logged(const std::string& text) const {
    for (const std::string& crumb : log.breadcrumbs()) {
      if (crumb.find(text) != std::string::npos) return true;
    }
    return false;
  }
  static void AddFriend(const std::string& id, SSUserPresence presence) {
    auto user = std::make_shared<SSUser>();
    user->UserID = id;
    user->NickName = id;
    user->SetPresence(presence);
    SessionDataManager::SharedInstance().UpdateFriendsList(user);
  }
  static void Post(const char* name, const std::string& id) {
    NSNotificationCenter::DefaultCenter().PostNotification(name, nullptr, id);
  }
  static void PostPresence(const std::string& id, int presence) {
    NSNotificationCenter::DefaultCenter().PostNotificationWithDictionary(
        SessionTexts::TeamMemberFriendPresenceUpdatedNotification,
        nlohmann::ordered_json{{SessionTexts::UserIDKey, id}, {SessionTexts::PresenceKey, presence}});
  }
};

TEST_F(ChatRowsTest, TheBubbleShowsRankTimeAndHeightAndOnlyAKnownSendersAvatarOpensTheProfile) {
  auto* bubble = Make<ChatBubbleView>(ChatTexts::ChatBubbleViewClass);
  ASSERT_TRUE(bubble);
  const ChatDisplayInfo display(Message(0, "u-ann"), "u-me");
  const struct {
    int32_t rank;
    bool shown;
    std::string sprite;
    Color text;
  } ranks[] = {
      {-1, false, "", kBlack},
      {0, false, "", kBlack},
      {1, true, ChatTexts::RankSprite1, {0.8f, 0.4f, 0, 1}},
      {2, true, ChatTexts::RankSprite2, {0, 103 / 255.0f, 154 / 255.0f, 1}},
      {3, true, ChatTexts::RankSprite3, {0.2f, 0.4f, 0.2f, 1}},
      {4, false, "", kBlack},
      {5, true, "", kBlack},  // shown with no sprite, the text colour kept
  };
  for (const auto& r : ranks) {
    SCOPED_TRACE(testing::Message() << "rank " << r.rank);
    bubble->SetBubbleMessage("hi", "u-ann", "Ann", "u-ann", 2, r.rank, display, 0);
    EXPECT_EQ(bubble->rankIcon->gameObject()->activeSelf(), r.shown);
    if (r.shown) {
      EXPECT_EQ(bubble->rankIcon->spriteName(), r.sprite);
    }
    EXPECT_EQ(bubble->messageLabel->color, r.text);
    EXPECT_EQ(bubble->nameLabel->color, kBlack);
  }

  // Height: the background is exactly 50 taller than the message label, however long the text.
  for (const std::string& text : {std::string("short"), std::string(600, 'w')}) {
    bubble->SetBubbleMessage(text, "u-ann", "Ann", "u-ann", 2, -1, display, 0);
    EXPECT_EQ(bubble->bubbleBackground->height(), bubble->messageLabel->height() + 50);
    EXPECT_EQ(bubble->messageLabel->text(), text);
  }
  EXPECT_GT(bubble->messageLabel->height(), 30);
  EXPECT_EQ(bubble->nameLabel->text(), "Ann");
  EXPECT_EQ(bubble->bubbleBackground->color, kWhite);

  // Time only when a time stamp is given (the broadcast conversation).
  EXPECT_EQ(bubble->timeLabel->text(), "");
  bubble->SetBubbleMessage("news", "system", "Ops", "system", 0, -1, display, 1798761600);
  EXPECT_EQ(bubble->timeLabel->text(), GameTimer::ConvertTimeToFormattedString(1798761600, false, true));
  EXPECT_FALSE(bubble->timeLabel->text().empty());

  // An unknown sender gets no tappable avatar; a friend's opens the profile (the registry logs the
  // miss of the profile screen, which this build does not have).
  EXPECT_FALSE(bubble->TappableSender());
  AddFriend("u-ann", SSUserPresence::Online);
  bubble->SetBubbleMessage("hi", "u-ann", "Ann", "u-ann", 2, -1, display, 0);
  ASSERT_TRUE(bubble->TappableSender());
  EXPECT_EQ(bubble->TappableSender()->UserID, "u-ann");
  ASSERT_TRUE(testsupport::TapWidget(engine, bubble->avatarImage));
  EXPECT_TRUE(Logged(kRacerDetailsViewControllerClassName));
  // Reused for a stranger: the earlier sender's tap is gone.
  bubble->SetBubbleMessage("hi", "u-stranger", "Stranger", "u-stranger", 0, -1, display, 0);
  EXPECT_FALSE(bubble->TappableSender());
}

TEST_F(ChatRowsTest, AvatarsFollowSelectionUnreadAndPresence) {
  auto* team = Make<ChatAvatarView>(ChatTexts::ChatAvatarViewClass);
  auto* broadcast = Make<ChatAvatarView>(ChatTexts::ChatAvatarViewClass);
  auto* racer = Make<ChatAvatarView>(ChatTexts::ChatAvatarViewClass);
  ASSERT_TRUE(team && broadcast && racer);
  std::vector<std::string> taps;
  for (ChatAvatarView* view : {team, broadcast, racer}) {
    view->InitWithCallback([&taps](ChatAvatarView* tapped) { taps.push_back(tapped->userID); });
  }
  team->SetIsTeam(true, true, false, false);
  broadcast->SetIsSBM(true, false, true);
  racer->SetUserID("u-ann", "u-ann", 3, false, false, false);

  EXPECT_EQ(team->userID, Ids::Team);
  EXPECT_TRUE(team->teamIcon->activeSelf());
  EXPECT_FALSE(team->avatarBorder->activeSelf());
  EXPECT_TRUE(team->unreadIndicator->activeSelf());
  EXPECT_FLOAT_EQ(team->avatarFrame->alpha(), 0.5f);
  EXPECT_EQ(broadcast->userID, Ids::Broadcast);
  EXPECT_TRUE(broadcast->broadcastIcon->activeSelf());
  EXPECT_TRUE(broadcast->highlight->activeSelf());
  EXPECT_FLOAT_EQ(broadcast->avatarFrame->alpha(), 1.0f);  // always full alpha
  EXPECT_TRUE(racer->avatarBorder->activeSelf());
  EXPECT_TRUE(racer->avatarImage->gameObject()->activeSelf());
  EXPECT_FALSE(racer->teamIcon->activeSelf());

  // Selecting the racer: its mark on, the others off; its unread mark cleared.
  racer->ShowUnreadIndicator(true);
  Post(ChatTexts::NewConversationSelectedNotification, "u-ann");
  EXPECT_TRUE(racer->highlight->activeSelf());
  EXPECT_FALSE(racer->unreadIndicator->activeSelf());
  EXPECT_FALSE(broadcast->highlight->activeSelf());
  // A message in the selected conversation leaves it unmarked; in another, marks that one.
  Post(ChatManager::kUnseenChatReceivedNotification, "u-ann");
  Post(ChatManager::kUnseenChatReceivedNotification, Ids::Broadcast);
  EXPECT_FALSE(racer->unreadIndicator->activeSelf());
  EXPECT_TRUE(broadcast->unreadIndicator->activeSelf());
  // Once another is selected, the racer's mark can appear.
  Post(ChatTexts::NewConversationSelectedNotification, Ids::Team);
  Post(ChatManager::kUnseenChatReceivedNotification, "u-ann");
  EXPECT_TRUE(racer->unreadIndicator->activeSelf());
  Post(ChatTexts::NewConversationSelectedNotification, "");
  EXPECT_FALSE(team->highlight->activeSelf());

  // Presence: only the named racer's frame, 1 is online, anything else offline.
  PostPresence("u-ann", 1);
  EXPECT_FLOAT_EQ(racer->avatarFrame->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(team->avatarFrame->alpha(), 0.5f);
  PostPresence("u-ann", 2);
  EXPECT_FLOAT_EQ(racer->avatarFrame->alpha(), 0.5f);
  // A payload without entries changes nothing and does not crash.
  NSNotificationCenter::DefaultCenter().PostNotification(SessionTexts::TeamMemberFriendPresenceUpdatedNotification);

  racer->OnButtonClick();
  team->OnButtonClick();
  EXPECT_EQ(taps, (std::vector<std::string>{"u-ann", Ids::Team}));
}

class AnnouncementTest : public ChatStoreTest {
 protected:
  AnnouncementTest() { handler.Initialize(30); }

  // Moves the server clock to `t` seconds after the start.
  void At(double t) { chat().SetMainServerTimeOffset(start + t - Now()); }
  void Announce(int32_t type, const std::string& race, const std::string& text) {
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
        VCSocketHandlerNotifications::RaceChatAnnouncementNotification, ChatAnnouncement{text, race, type});
  }
  std::vector<std::string> RoomTexts() {
    std::vector<std::string> texts;
    if (const auto room = chat().GetConversation(Ids::RaceRoom)) {
      for (const auto& m : room->ChatMessages) texts.push_back(m->Message);
    }
    return texts;
  }

  const double start = 1798761600.0;
  AnnouncementHandler handler;
};

TEST_F(AnnouncementTest, OrdinaryAnnouncementsKeepTheirCoolDown) {
  At(0);
  Announce(3, "", "first");
  At(10);
  Announce(5, "", "ten seconds later");  // dropped
  At(30);
  Announce(7, "", "exactly the cool-down later");  // dropped: not greater
  At(31);
  Announce(5, "", "31 s after the first");
  EXPECT_EQ(RoomTexts(), (std::vector<std::string>{"first", "31 s after the first"}));
  EXPECT_DOUBLE_EQ(handler.TimeLastAnnouncementPosted(), start + 31);
  const auto room = chat().GetConversation(Ids::RaceRoom);
  EXPECT_EQ(room->ChatMessages[0]->Username, ChatTexts::AnnouncementSenderName);
  EXPECT_EQ(room->ChatMessages[0]->UserID, ChatManager::kSystemSenderID);
  EXPECT_EQ(room->ChatMessages[0]->messageType, 3);
  EXPECT_FALSE(room->HasUnreadMessages);
}

TEST_F(AnnouncementTest, PairedResultsAndSystemMessagesPassAndRestartTheCoolDown) {
  At(0);
  Announce(3, "R-1", "R-1 starts");
  Announce(3, "R-1", "R-1 starts again");  // dropped, so R-1 is listed once
  At(5);
  Announce(4, "R-1", "R-1 result");  // paired: passes and removes R-1
  EXPECT_TRUE(handler.RaceAnnouncements().empty());
  At(6);
  Announce(4, "R-1", "R-1 second result");  // no longer paired: dropped
  Announce(4, "R-9", "result of a race never started");  // dropped
  At(7);
  Announce(2, "", "system");  // always passes and restarts the cool-down
  At(36);
  Announce(5, "", "inside the restarted cool-down");  // dropped
  At(38);
  Announce(5, "", "after it");
  EXPECT_EQ(RoomTexts(), (std::vector<std::string>{"R-1 starts", "R-1 result", "system", "after it"}));
  const auto room = chat().GetConversation(Ids::RaceRoom);
  EXPECT_EQ(room->ChatMessages[2]->Username, "");  // type 2 has no announcer name
  EXPECT_EQ(AnnouncementHandler::GetAnnouncementUserName(8), ChatTexts::AnnouncementSenderName);
  EXPECT_EQ(AnnouncementHandler::GetAnnouncementUserName(9), "");
  EXPECT_EQ(AnnouncementHandler::GetAnnouncementUserName(-3), "");
}

TEST_F(AnnouncementTest, RepeatedStartsAreListedTwiceAndRoomEntryResets) {
  handler.Initialize(0);  // no cool-down between announcements a second apart
  At(0);
  Announce(7, "R-2", "start");
  At(1);
  Announce(7, "R-2", "start again");
  EXPECT_EQ(handler.RaceAnnouncements(), (std::vector<std::string>{"R-2", "R-2"}));
  At(2);
  Announce(8, "R-2", "result");
  EXPECT_EQ(handler.RaceAnnouncements(), (std::vector<std::string>{"R-2"}));

  handler.Initialize(30);
  At(3);
  Announce(3, "R-3", "listed");
  At(4);
  NSNotificationCenter::DefaultCenter().PostNotification(JoinRaceChatHelper::EnterChatRoomReplyNotification);
  EXPECT_TRUE(handler.RaceAnnouncements().empty());
  EXPECT_EQ(handler.TimeLastAnnouncementPosted(), 0);
  Announce(5, "", "passes at once after the room entry");
  EXPECT_EQ(RoomTexts().back(), "passes at once after the room entry");

  // Each passing announcement is posted for the lobby's ticker as the stored message.
  class Ticker : public NotificationObserver {
   public:
    void Heard(const NSNotification& n) {
      if (const auto* m = std::any_cast<ChatMessage>(&n.ExtraInfo)) texts.push_back(m->Message);
    }
    std::vector<std::string> texts;
  } ticker;
  NSNotificationCenter::DefaultCenter().AddObserver<&Ticker::Heard>(
      &ticker, VCSocketHandlerNotifications::RaceChatRoomMessageNotification);
  At(40);
  Announce(2, "", "ticker");
  EXPECT_EQ(ticker.texts, (std::vector<std::string>{"ticker"}));
  NSNotificationCenter::DefaultCenter().RemoveObserver(&ticker);

  // Cleaned up, it hears nothing more.
  handler.CleanUp();
  At(100);
  Announce(2, "", "after clean-up");
  EXPECT_NE(RoomTexts().back(), "after clean-up");
}

}  // namespace
