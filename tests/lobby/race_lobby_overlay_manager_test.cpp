// The lobby manager behind the real lobby overlay, made by class name over a room opened at the
// game-server double: the four challenge alerts (the error text cut to 30 code points), the chat
// lines and list refreshes it hands to the overlay, the idle camera signal, the part installation
// that tells the room only about the car it sees, the side panel and the race's clean view, and
// the initialise and swap states' timer and chat, and a turf-war room's swap.
#include <gtest/gtest.h>

#include "engine/localization.h"
#include "foundation/camera_signal_notifications.h"
#include "engine/ui/ui_label.h"
#include "lobby/room/race_lobby_side_panel.h"
#include "lobby/room/race_lobby_slots.h"
#include "lobby/room/race_lobby_view.h"
#include "model/ss_user_car.h"
#include "player/part_installation_manager.h"
#include "player/session_texts.h"
#include "tests/lobby/race_lobby_fixture.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/widgets/ui_event_button.h"

namespace lobbytest {
namespace {

// The socket actions of the player's car record and of a room chat line.
constexpr int kSetUserDefaultCarAction = 12;
// The part installation test waits for this frame as a marker, so it has to be the action the
// double records for SendRaceChatRoomMessage.
constexpr int kRaceChatRoomMessageAction = 56;

// A side panel of a given kind.
class Panel : public UIView, public RaceLobbySidePanel {
 public:
  COMPONENT_CLONE(Panel)
  Kind kind = Kind::Other;
  // Counts instead of flagging, so the replay test can tell one clean-up from a repeated one.
  int cleanUps = 0;
  Kind SidePanelKind() const override { return kind; }
  void CleanUp() override { ++cleanUps; }
};

class OverlayTest : public RaceLobbyOverlayTest {
 protected:
  // Both the panel and its button must be on. A half-hidden chat therefore reads as not shown, and
  // a false result does not tell which of the two is off.
  bool ChatShown() const {
    return view->chatPanel->activeSelf() && view->chatButton->gameObject()->activeSelf();
  }
  // Each panel's object gets the same name, "Panel", and the side panel test relies on that to
  // find which one survived a replacement. The component belongs to its game object, so callers
  // must not delete the pointer.
  Panel* MakePanel(RaceLobbySidePanel::Kind kind) {
    GameObject* object = GameObject::Create("Panel");
    Panel* panel = object->AddComponent<Panel>();
    panel->kind = kind;
    return panel;
  }
};

// Runs one table of notifications through the same checks: idle state, exactly one new alert, its
// title and text, and the navigation bar back on. The error rows expect the cancelled message, the
// separator, the cut text and the closing, and the last two show that an empty string and no
// payload at all give the same alert.
TEST_F(OverlayTest, EachChallengeAlertReturnsToTheIdleRoomFirst) {
  const std::string message = Localization::Get(RaceLobbyManager::kChallengeCancelledMessageKey);
  const std::string sep(RaceLobbyManager::kErrorSeparator), close(RaceLobbyManager::kErrorClosing);
  struct Case {
    const char* name;
    std::string_view notification;
    std::any text;
    const char* titleKey;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"time-out", RaceLobbyManager::RaceChallengeTimedOutNotification, {},
       RaceLobbyManager::kChallengeTimeoutTitleKey,
       Localization::Get(RaceLobbyManager::kChallengeTimeoutMessageKey)},
      {"cancelled", RaceLobbyManager::RaceChallengeCancelledNotification, {},
       RaceLobbyManager::kChallengeCancelledTitleKey, message},
      {"banned", VCSocketHandlerNotifications::MultiplayerBannedNotification, {},
       RaceLobbyManager::kBannedTitleKey, Localization::Get(RaceLobbyManager::kBannedMessageKey)},
      {"error, 31 characters", RaceLobbyManager::RaceChallengeErrorNotification,
       std::string("abcdefghijklmnopqrstuvwxyz01234"), RaceLobbyManager::kChallengeCancelledTitleKey,
       message + sep + "abcdefghijklmnopqrstuvwxyz0123" + close},
      {"error, 31 accented letters", RaceLobbyManager::RaceChallengeErrorNotification,
       [] {
         // Each letter is one code point in two bytes, so the input is 31 letters in 62 bytes. The
         // expected cut keeps 30 letters, 60 bytes; a cut counted in bytes would keep only 15
         // letters and fail this row.
         std::string text;
         for (int i = 0; i < 31; ++i) text += "\xC3\xA9";
         return std::any(text);
       }(),
       RaceLobbyManager::kChallengeCancelledTitleKey,
       [&] {
         std::string cut;
         for (int i = 0; i < 30; ++i) cut += "\xC3\xA9";
         return message + sep + cut + close;
       }()},
      {"error, empty text", RaceLobbyManager::RaceChallengeErrorNotification, std::string(),
       RaceLobbyManager::kChallengeCancelledTitleKey, message + sep + close},
      {"error, no text", RaceLobbyManager::RaceChallengeErrorNotification, {},
       RaceLobbyManager::kChallengeCancelledTitleKey, message + sep + close},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row starts in the betting state with the navigation bar off. Without this reset the
    // idle state and the bar left by the previous row would satisfy the checks on their own.
    lobbyManager().SetState(std::make_shared<RaceLobbyMPBettingState>());
    lobbyManager().ShouldDisplayNavigationBar = false;
    // Alerts pile up over the rows, so the count is compared with the one taken just before the
    // post. The later size check is an ASSERT because back() would otherwise read an earlier row's
    // alert, or an empty list.
    const size_t before = Alerts().size();
    Post(c.notification, nullptr, c.text);
    EXPECT_EQ(Current(), "RaceLobbyMPIdleState");
    ASSERT_EQ(Alerts().size(), before + 1);
    EXPECT_EQ(Alerts().back()->Title, Localization::Get(c.titleKey));
    EXPECT_EQ(Alerts().back()->Message, c.message);
    EXPECT_TRUE(lobbyManager().ShouldDisplayNavigationBar);
  }
}

TEST_F(OverlayTest, AStartedChallengeIsAnnounced) {
  lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
  Post(RaceLobbyManager::RaceChallengeStartedNotification);
  EXPECT_EQ(Current(), "RaceLobbyMPChallengeAnnouncementState");
}

TEST_F(OverlayTest, ChatLinesReachTheOverlayAndListRefreshesWaitForTheRacingBar) {
  Post(VCSocketHandlerNotifications::RaceChatRoomMessageNotification, nullptr,
       VCSocketChatLine{"race_room", kOpponent, "Ludo", 1798761600, "first", 0, 0});
  Post(VCSocketHandlerNotifications::RaceChatRoomMessageNotification, nullptr,
       VCSocketChatLine{"race_room", kOpponent, "Ludo", 1798761601, "second", 0, 0});
  Post(VCSocketHandlerNotifications::RaceChatRoomMessageNotification);  // no message: ignored
  // The newest line sits at index 0 and pushes the older one to index 1, each with the sender's
  // name in front. The post without a message has shifted neither.
  EXPECT_EQ(view->chatLines[0]->text(), "Ludo: second");
  EXPECT_EQ(view->chatLines[1]->text(), "Ludo: first");

  // Cleared by hand so that the checks below see only what the entered and left notifications do,
  // not a refresh queued earlier.
  view->refreshQueued = false;
  view->ShowRacingBar();
  Post(SessionTexts::RaceChatUserEnteredNotification);
  EXPECT_FALSE(view->refreshQueued) << "refreshed at once";
  view->RacingBar()->SetActive(false);
  Post(SessionTexts::RaceChatUserLeftNotification);
  EXPECT_TRUE(view->refreshQueued) << "queued while the racing bar is hidden";
}

TEST_F(OverlayTest, TheIdleSignalUnderEitherNameEndsTheRacersShowOnly) {
  for (const auto name : CameraSignalNotifications::kBoth) {
    SCOPED_TRACE(name);
    // Set again on each pass, because the pass before ended in the idle state and the second name
    // would otherwise prove nothing.
    lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleNoReplayState>());
    // The notification's name alone must not end the show; its text has to be the idle signal.
    // This post uses the right name with another text.
    Post(name, nullptr, std::string("SomeOtherSignal"));
    EXPECT_EQ(Current(), "RaceLobbyMPIdleNoReplayState");
    Post(name, nullptr, std::string(RaceLobbyManager::LobbyIdleSignalString));
    EXPECT_EQ(Current(), "RaceLobbyMPIdleState");
  }
  // The same signal that ends the racers' show must leave a player who is viewing a user where
  // they are.
  lobbyManager().SetState(std::make_shared<RaceLobbyMPViewUserState>());
  Post(CameraSignalNotifications::kBoth[0], nullptr,
       std::string(RaceLobbyManager::LobbyIdleSignalString));
  EXPECT_EQ(Current(), "RaceLobbyMPViewUserState");
}

// Posts the same notification twice. The first finds car 77 in the record while 31 is current, so
// it only brings the record up to date; the second finds 31 in both and sends one frame.
TEST_F(OverlayTest, APartInstallationTellsTheRoomOnlyAboutTheCarItSees) {
  auto shown = std::make_shared<SSUserCar>();
  shown->UserCarID = 77;  // another car than the current one (31)
  me->SsUserCar = shown;
  Post(PartInstallationManager::PartInstallationFinishedNotification);
  ASSERT_NE(me->SsUserCar, nullptr);
  EXPECT_EQ(me->SsUserCar->UserCarID, 31) << "the record follows the current car";
  // A chat line sent after it on the same queue: once the double has it, nothing came before.
  VCSocketRequests::SendRaceChatRoomMessage("sentinel");
  ASSERT_TRUE(WaitForFrames(kRaceChatRoomMessageAction));
  EXPECT_TRUE(FramesOf(kSetUserDefaultCarAction).empty());
  // The same car now: the room hears of it.
  Post(PartInstallationManager::PartInstallationFinishedNotification);
  ASSERT_TRUE(WaitForFrames(kSetUserDefaultCarAction));
  // Exactly one frame also shows that the first post did not send one late.
  EXPECT_EQ(FramesOf(kSetUserDefaultCarAction).size(), 1u);
}

// Follows one subview through replacement and removal. A panel of kind Other hides the chat but
// still reports no subview, while a Multiplayer panel reports its own state.
TEST_F(OverlayTest, ASidePanelHidesTheChatAndTheSwapStateGivesItBack) {
  EXPECT_TRUE(ChatShown());
  Panel* plain = MakePanel(RaceLobbySidePanel::Kind::Other);
  lobbyManager().SetRaceLobbySubView(plain);
  EXPECT_FALSE(ChatShown());
  EXPECT_EQ(lobbyManager().GetRaceLobbySubviewState(), RaceChallengeLobby::kSubviewNone);
  Panel* racer = MakePanel(RaceLobbySidePanel::Kind::Multiplayer);
  lobbyManager().SetRaceLobbySubView(racer);
  // The replaced panel is looked for only after a frame has run. Both objects share a name, so
  // Find returning the racer's object means the first is no longer there to be found.
  engine.RunFrame();
  EXPECT_EQ(lobbyManager().GetRaceLobbySubviewState(),
            RaceChallengeLobby::kSubviewMultiplayerOrResults);
  EXPECT_EQ(GameObject::Find("Panel"), racer->gameObject()) << "the first panel went";
  lobbyManager().SetState(std::make_shared<RaceLobbySwapRaceRoomState>());
  EXPECT_EQ(view->eventTimerPosition, RaceLobbyView::EventTimerPosition::Race);
  EXPECT_FALSE(view->MonitorEventTimer);
  // The chat and the empty subview are checked once the swap state has been left for the idle one,
  // so its exit has run too.
  lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
  EXPECT_TRUE(ChatShown());
  EXPECT_EQ(lobbyManager().RaceLobbySubView(), nullptr);
}

TEST_F(OverlayTest, EndingAReplayTakesOnlyAResultsPanelAway) {
  Panel* racer = MakePanel(RaceLobbySidePanel::Kind::Multiplayer);
  lobbyManager().SetRaceLobbySubView(racer);
  lobbyManager().KillCurrentSpectatorRace();
  EXPECT_EQ(lobbyManager().RaceLobbySubView(), racer);
  Panel* results = MakePanel(RaceLobbySidePanel::Kind::Results);
  lobbyManager().SetRaceLobbySubView(results);
  lobbyManager().KillCurrentSpectatorRace();
  // Read this before running a frame: a dropped panel's object can be gone after one, and the
  // pointer would then dangle.
  EXPECT_EQ(results->cleanUps, 1);
  EXPECT_EQ(lobbyManager().RaceLobbySubView(), nullptr);
  EXPECT_FALSE(ChatShown()) << "the chat stays as it was";
}

TEST_F(OverlayTest, TheInitialiseStateShowsTheTimerOnlyInATurfWarRoomAndARaceClearsTheView) {
  // The order matters. The last pass leaves a turf-war room with the timer on, so the checks after
  // StartRace see it really being turned off; ending on false would make them pass without any
  // change.
  for (const bool turfWar : {false, true}) {
    SCOPED_TRACE(turfWar);
    manager().InTurfWarRoom = turfWar;
    // Starts from another position so that RoomIdle can only come from the initialise state.
    view->eventTimerPosition = RaceLobbyView::EventTimerPosition::Betting;
    lobbyManager().SetState(std::make_shared<RaceLobbyInitializeState>());
    EXPECT_EQ(view->MonitorEventTimer, turfWar);
    EXPECT_EQ(view->eventTimerView->activeSelf(), turfWar);
    EXPECT_EQ(view->eventTimerPosition, RaceLobbyView::EventTimerPosition::RoomIdle);
    EXPECT_TRUE(ChatShown());
  }
  // Shown first so that the race has a bar to take away.
  view->ShowRacingBar();
  lobbyManager().raceManager = std::make_shared<RaceManager>();
  lobbyManager().StartRace(false);
  EXPECT_FALSE(view->RacingBarActive());
  EXPECT_FALSE(ChatShown());
  EXPECT_FALSE(view->eventTimerView->activeSelf());
  EXPECT_FALSE(view->MonitorEventTimer);
  // Turns the turf-war flag off again so that it is not left on when the test ends.
  manager().InTurfWarRoom = false;
}

}  // namespace
}  // namespace lobbytest

namespace lobbytest {
namespace {

class TurfWarEvent : public VCTurfWarLoginSource {
 public:
  std::optional<int32_t> CurrentTurfWarEventID() override { return 5; }
  std::optional<int32_t> CurrentEventLegID() override { return 2; }
  std::optional<int32_t> FirstCityID() override { return 1; }
};

TEST_F(OverlayTest, ASwapInATurfWarRoomHandsTheOverlaysEventManagerToTheJoin) {
  TurfWarEvent event;
  view->InitForTurfWar(&event);
  std::vector<VCTurfWarLoginSource*> handed;
  // Replaces the room swap with a recorder, so the test sees what is handed over without a join
  // being made here. The lambda refers to the local vector, so the slot must be emptied before the
  // test returns.
  RaceLobbySlots::Get().SwapRooms = [&](JoinRaceChatHelper&, VCTurfWarLoginSource* m) {
    handed.push_back(m);
  };
  lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
  Post(NavigationBarTexts::kSwapRaceRoomNotification);
  RaceLobbySlots::Get().SwapRooms = nullptr;
  // Comparing whole vectors checks two things at once: the swap was asked for exactly once, and
  // with the very object given to InitForTurfWar.
  EXPECT_EQ(handed, std::vector<VCTurfWarLoginSource*>{&event});
  EXPECT_EQ(Current(), "RaceLobbySwapRaceRoomState");
}

}  // namespace
}  // namespace lobbytest
