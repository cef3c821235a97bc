// The race lobby overlay in a room opened against the game-server double: made by class name from
// its registered prefab, pushed over the race scene on the real screen stack, its racer list fed
// from the session's room users, its chat lines, its turf-war leg timer and glow on the virtual
// clock (with a test event manager fed with turf-war records), and leaving the room, whose leave
// frame the double answers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "api/socket/vc_socket_requests.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/system_info.h"
#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/room/race_lobby_friend_cell_view.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/room/race_lobby_screens.h"
#include "lobby/room/race_lobby_side_panel.h"
#include "lobby/room/race_lobby_view.h"
#include "lobby/states/race_lobby_states.h"
#include "model/turf_war.h"
#include "net/juv_network_socket_latency_monitor.h"
#include "race/race_controls_view.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "tests/app/screen_root_support.h"
#include "tests/lobby/challenge_double_fixture.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_small_widgets.h"

namespace lobbytest {
namespace {

using Position = RaceLobbyView::EventTimerPosition;
// Action number by which the tests pick the leave frame out of those the double received.
// WaitForFrames polls for it, and FramesOf returns the frames whose room and user are then
// checked.
constexpr int kLeaveAction = 55;
// JoinRoom gives this key to the challenge manager, and the Back test expects it again as the
// leave frame's roomID and in the double's log line, so all three have to use the same constant.
constexpr const char* kRoom = "r-lobby";

// The event manager of a turf-war room, fed with turf-war records.
class TestTurfWar : public VCTurfWarLoginSource {
 public:
  // Builds event 12 with legs 70 to 73 at indexes 0 to 3. The default legIndex of 1 makes leg 71
  // the current one, which is why the expiry test posts 71 for the current leg and 99 for one that
  // matches nothing, and why index 3 is the final leg. The event gets its list only after the loop
  // has filled it.
  TestTurfWar() {
    event = std::make_shared<TurfWarEvent>();
    event->TurfWarEventID = 12;
    for (int32_t id : {70, 71, 72, 73}) {
      auto leg = std::make_shared<TurfWarEventLeg>();
      leg->TurfWarEventLegID = id;
      leg->TurfWarEventID = 12;
      legs.push_back(leg);
    }
    event->TurfWarEventLegs = legs;
  }
  std::optional<int32_t> CurrentTurfWarEventID() override { return event->TurfWarEventID; }
  // Goes through the live check, so an ended event has neither a current leg nor a leg id, while
  // CurrentTurfWarEvent and CurrentTurfWarEventID still answer.
  std::optional<int32_t> CurrentEventLegID() override {
    const auto leg = FindCurrentEventLegIfEventLive();
    return leg ? std::optional<int32_t>(leg->TurfWarEventLegID) : std::nullopt;
  }
  std::optional<int32_t> FirstCityID() override { return std::nullopt; }
  std::shared_ptr<TurfWarEvent> CurrentTurfWarEvent() override { return event; }
  // Null as soon as live is false, whatever legIndex says. The index is used unchecked, so a test
  // must keep it within 0 to 3.
  std::shared_ptr<TurfWarEventLeg> FindCurrentEventLegIfEventLive() override {
    return live ? legs[static_cast<size_t>(legIndex)] : nullptr;
  }
  int32_t GetCurrentEventLegIndex() override { return legIndex; }
  // The seconds are appended as they are, so the default 42 reads 00:00:42, the text the tick test
  // expects on the timer. No leg gives an empty text.
  std::string GetFormattedTimeRemainingForLeg(const TurfWarEventLeg* leg) override {
    return leg ? "00:00:" + std::to_string(secondsLeft) : "";
  }
  // Near counts only together with a leg, so an event that is not live is never near its leg's
  // end, even with near left set.
  bool EventLegNearExpiring(const TurfWarEventLeg* leg) override { return leg && near; }

  std::shared_ptr<TurfWarEvent> event;
  std::vector<std::shared_ptr<TurfWarEventLeg>> legs;
  int32_t legIndex = 1;
  // The lobby keeps asking this object, so a test can flip live or near while the lobby is open
  // and the next notification or tick sees the new answer.
  bool live = true;
  bool near = false;
  int secondsLeft = 42;
};

// A racer panel as the lobby manager tells side panels apart.
class MultiplayerPanel : public UIView, public RaceLobbySidePanel {
 public:
  COMPONENT_CLONE(MultiplayerPanel)
  Kind SidePanelKind() const override { return Kind::Multiplayer; }
};

// Each sender's lines in a colour of its own.
class ColouredChat : public LobbyChatService {
 public:
  // Red for u-a and blue for every other sender. With two colours the chat test can tell whether a
  // line's colour moved down with its text or stayed with the row.
  Color ChatDisplayColor(const ChatMessage& message, const std::string&) override {
    return message.UserID == "u-a" ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
  }
};

// Each test starts with the room joined but no lobby on the screen. It seats racers with
// AddRoomUser, opens the lobby with OpenLobby, and then drives it by frames, taps or posted
// notifications.
class RaceLobbyViewTest : public ChallengeDoubleTest {
 protected:
  void SetUp() override {
    ChallengeDoubleTest::SetUp();
    // A failed ASSERT in the base set-up leaves only that function, so without this check the
    // steps below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    apptest::MakeScreenStackRoot();
    RegisterRaceLobbyScreens();
    ScreenRegistry& registry = ScreenRegistry::SharedInstance();
    // The home screen lives above this folder: a plain overlay stands in for it.
    if (!registry.IsRegistered(NavigationCommander::kHomeViewClassName)) {
      // The registry is a shared instance and may still hold the row from an earlier test in the
      // same process, hence the check before adding it.
      registry.AddRow(NavigationCommander::kHomeViewClassName, "Test/HomeView",
                      [](GameObject& root) { root.AddComponent<JUVBaseOverlayView>(); });
    }
    // The commander is shared between tests too: old stacks go first, then it looks up the root
    // made above. Only after that can GetUIRoot give the Back object its parent.
    nav().ResetStacks();
    nav().FindRoot();
    GameObject* back = GameObject::Create("Back");
    back->transform()->SetParent(nav().GetUIRoot(), false);
    back->AddComponent<UIBackButtonSupport>();
    // Comes last because it can fail with an ASSERT. That ends only JoinRoom, but a fatal failure
    // during set-up also keeps the test body from running.
    JoinRoom();
  }
  void TearDown() override {
    // The stacks are emptied while the base fixture is still up, since its own tear-down follows.
    nav().ResetStacks();
    ChallengeDoubleTest::TearDown();
  }

  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  static SessionDataManager& session() { return SessionDataManager::SharedInstance(); }

  // The race socket logged in to the room, as the room join leaves it.
  void JoinRoom() {
    manager().raceRoomKey = kRoom;
    manager().raceServerClockOffset = 0.5;
    // Stays set until OpenLobby has shown the lobby and run its first frame, so the screens are
    // pushed while a join is still under way.
    nav().IsJoiningRaceRoom = true;
    bool in = false;
    VCSocketRequests::CreateLoginToRaceSocketRequest(
        std::nullopt, true, false, nullptr, [&](const Json&) { in = true; }, nullptr);
    ASSERT_TRUE(Pump([&] { return in; }));
  }
  // Puts the racer straight into the session's list without a frame from the double. Only the id
  // and the computer flag are set, which is enough for the list count, where a turf-war room
  // leaves computer racers out.
  void AddRoomUser(const std::string& id, bool ai = false) {
    auto user = std::make_shared<SSUser>();
    user->UserID = id;
    user->Ai = ai;
    session().AllRaceChatUsers().Add(user);
  }

  // The lobby as the join makes it: by class name, set up, over the race scene on a home screen.
  RaceLobbyView* OpenLobby(TestTurfWar* turfWar = nullptr) {
    // Home goes on the stack first, so that popping the lobby later uncovers a screen. The Back
    // and leg-expiry tests both check what is on top after the pop.
    nav().PushUnityControllerWithScene(UnityScenes::kWorldMap, true,
                                       nav().UIViewFromClassName<JUVBaseOverlayView>(NavigationCommander::kHomeViewClassName));
    auto* view = nav().UIViewFromClassName<RaceLobbyView>(RaceLobbyTexts::ClassName.data());
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    if (turfWar) {
      // Raised before the turf-war set-up so that the manager already describes a turf-war room
      // when InitForTurfWar runs. The ordinary branch leaves the flag alone.
      manager().InTurfWarRoom = true;
      view->InitForTurfWar(turfWar);
    } else {
      view->Initialize();
    }
    // The challenge manager knows the lobby before it is pushed, so anything the push or the first
    // frame sets off can already find the view through the manager.
    manager().SetRaceLobbyView(view);
    nav().PushUnityControllerWithScene(30, true, view);
    engine.RunFrame(0.1);
    nav().IsJoiningRaceRoom = false;
    lobby = ObjectMap::HandleOf(view);
    return view;
  }
  void Frames(double seconds) {
    // The small margin absorbs rounding. Ten additions of 0.1 give slightly less than 1.0, so for
    // one second a plain t < seconds would run an eleventh frame; with the margin it is ten, and
    // 0.5 gives five.
    for (double t = 0; t < seconds - 1e-9; t += 0.1) engine.RunFrame(0.1);
  }
  void Tick() {
    // Posted by hand, so a test decides how many ticks arrive and no virtual time passes between
    // them unless it runs frames itself.
    NSNotificationCenter::DefaultCenter().PostNotification(
        VCGameOneSecondNotifier::OneSecondTickNotification);
  }
  // As the turf-war race state posts it: the leg that ended in the ExtraInfo's leg entries, the
  // form and key the lobby reads.
  static_assert(std::is_same_v<RaceLobbyTexts::TurfWarLegEntries, TurfWarNotifications::LegEntries>);
  // The posted leg is a new object that carries nothing but its id, so the lobby has to recognise
  // its current leg by id and not by pointer. The event-ended notification is posted in the same
  // form through the name argument.
  void LegChanged(int32_t legID, std::string_view name = RaceLobbyTexts::TurfWarLegChangedNotification) {
    auto leg = std::make_shared<TurfWarEventLeg>();
    leg->TurfWarEventLegID = legID;
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
        std::string(name), TurfWarNotifications::LegEntries{{TurfWarNotifications::kLegKey, leg}});
  }
  // A snapshot of the alerts among the managed popups; popups of other types are skipped. Tests
  // compare its size with a count taken beforehand instead of assuming that there were none.
  static std::vector<JUVAlertView*> Alerts() {
    std::vector<JUVAlertView*> alerts;
    for (AbstractPopup* popup : nav().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) alerts.push_back(alert);
    }
    return alerts;
  }
  static float GlowAlpha(const RaceLobbyView& view) { return view.eventTimerGlow->alpha(); }

  // Turns false once the lobby object is destroyed. The raw pointer returned by OpenLobby cannot
  // tell that, so a test that outlives the lobby must ask this handle.
  Handle<RaceLobbyView> lobby;
};

TEST_F(RaceLobbyViewTest, ListCountFollowsBanLatencyAndTurfWarRoom) {
  AddRoomUser("u-a");
  AddRoomUser("u-b");
  AddRoomUser("u-ai", true);
  RaceLobbyView* view = OpenLobby();
  ASSERT_NE(view, nullptr);
  struct Case {
    const char* name;
    bool banned, badLatency, turfWar;
    int count;
  } const cases[] = {
      {"ordinary room", false, false, false, 3},
      {"turf-war room leaves the computer racers out", false, false, true, 2},
      {"banned", true, false, false, 0},
      {"bad latency", false, true, true, 0},
      {"banned on a bad connection", true, true, false, 0},
  };
  // Each row sets all three conditions, so none carries over from the row before. With two people
  // and one computer racer the ordinary room counts 3 and the turf-war room 2, while a ban or bad
  // latency gives 0 whatever the room holds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().SignedInUser()->Banned = c.banned;
    NetworkConditionManager::SharedInstance().SetBadNetworkLatencyDetected(c.badLatency);
    manager().InTurfWarRoom = c.turfWar;
    EXPECT_EQ(view->NumberOfViews(), c.count);
    // The count follows the conditions at once, but the indicators are compared only after this
    // call has applied them.
    view->ToggleOfflineModeOnly();
    EXPECT_EQ(view->bannedIndicator->activeSelf(), c.banned);
    EXPECT_EQ(view->slowConnectionIndicator->activeSelf(), !c.banned && c.badLatency)
        << "a banned player sees only the banned indicator";
  }
}

TEST_F(RaceLobbyViewTest, CellsWithoutTheirComponentAndIndexesPastTheTreeAreIgnored) {
  AddRoomUser("u-a");
  RaceLobbyView* view = OpenLobby();
  ASSERT_NE(view, nullptr);
  GameObject* bare = GameObject::Create("BareCell");
  size_t errors = log.Errors().size();
  view->ConfigureViewAtIndex(0, bare->transform());
  EXPECT_GT(log.Errors().size(), errors) << "a cell without RaceLobbyFriendCellView is an error";
  Transform* cell = view->CreateView();
  ASSERT_NE(cell, nullptr);
  EXPECT_NE(cell->gameObject()->GetComponent<RaceLobbyFriendCellView>(), nullptr);
  // Counted afresh, so that errors from the bare cell or from CreateView are not blamed on the two
  // calls below. The list holds one racer, so 5 and -1 both lie outside it.
  errors = log.Errors().size();
  view->ConfigureViewAtIndex(5, cell);
  view->ConfigureViewAtIndex(-1, cell);
  EXPECT_EQ(log.Errors().size(), errors);
}

TEST_F(RaceLobbyViewTest, TwoChatMessagesLeaveTheOlderOnTheSecondLineInItsOwnColour) {
  ColouredChat chat;
  // Declared after chat and therefore destroyed before it, so the slot never points to a dead
  // service.
  auto installed = ServiceSlot<LobbyChatService>::InstallScoped(chat);
  RaceLobbyView* view = OpenLobby();
  ASSERT_NE(view, nullptr);
  view->PostChatMessage(nullptr);
  EXPECT_EQ(view->chatLines[0]->text(), "");
  ChatMessage first{.Message = "hello", .UserID = "u-a", .Username = "Ada"};
  ChatMessage second{.Message = "race me", .UserID = "u-b", .Username = "Bo"};
  view->PostChatMessage(first);
  view->PostChatMessage(second);
  EXPECT_EQ(view->chatLines[0]->text(), "Bo: race me");
  EXPECT_EQ(view->chatLines[0]->color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(view->chatLines[1]->text(), "Ada: hello");
  EXPECT_EQ(view->chatLines[1]->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(view->chatLines[2]->text(), "");
}

TEST_F(RaceLobbyViewTest, TheChatButtonAsksForTheChatScreenWhichIsNotRegisteredYet) {
  RaceLobbyView* view = OpenLobby();
  ASSERT_NE(view, nullptr);
  const size_t errors = log.Errors().size();
  ASSERT_TRUE(UIDriver::Tap(UIDriver::PathOf(view->chatButton->gameObject())).delivered);
  // The tap is spread over several frames; the extra one lets the click's handler finish before
  // the log is read.
  engine.RunFrames(UIDriver::kTapFrames + 1);
  ASSERT_GT(log.Errors().size(), errors);
  EXPECT_NE(log.Errors().back().find(RaceLobbyTexts::ChatViewControllerClassName), std::string::npos)
      << log.Errors().back();
  EXPECT_TRUE(nav().IsScreen(nav().CurrentOverlayView(), RaceLobbyTexts::ClassName))
      << "nothing opens";
}

TEST_F(RaceLobbyViewTest, TimerPositionFollowsTheTableAtEachScreenSizeAndAfterAResize) {
  RaceLobbyView* view = OpenLobby();
  ASSERT_NE(view, nullptr);
  for (const auto& [width, height] : {std::pair{1136, 640}, std::pair{1024, 768}}) {
    Screen::SetResolution(width, height);
    nav().InvalidateScreenDimensions();
    const Vector2 s = nav().GetScreenDimensions();
    // Offsets are taken from the commander's dimensions, not from the pixel resolution. With
    // dimensions of 800 by 600, for example, the rows would be (400, -10), (160, 130), (400, 220)
    // and (400, 280).
    const struct {
      Position position;
      Vector3 at;
    } rows[] = {
        {Position::RoomIdle, {s.x / 2, -s.y / 2 + 290, 0}},
        {Position::RacerSelected, {s.x / 2 - 240, s.y / 2 - 170, 0}},
        {Position::Betting, {s.x / 2, s.y / 2 - 80, 0}},
        {Position::Race, {s.x / 2, s.y / 2 - 20, 0}},
    };
    for (const auto& row : rows) {
      view->SetEventTimerPosition(row.position);
      EXPECT_EQ(view->eventTimerView->transform()->localPosition, row.at)
          << width << "x" << height << " position " << static_cast<int>(row.position);
    }
  }
  // 7 is none of the four positions, and an unknown position falls back to the origin whatever the
  // screen size.
  EXPECT_EQ(RaceLobbyView::EventTimerLocalPosition(7, {800, 600}), (Vector3{0, 0, 0}));

  // A resize re-applies the stored position.
  view->SetEventTimerPosition(Position::Betting);
  Screen::SetResolution(800, 600);
  nav().InvalidateScreenDimensions();
  const Vector2 s = nav().GetScreenDimensions();
  // SetEventTimerPosition was not called again after the resize, so the timer can only have got
  // here from the stored Betting position.
  EXPECT_EQ(view->eventTimerView->transform()->localPosition, (Vector3{s.x / 2, s.y / 2 - 80, 0}));

  // Without a timer view a position is ignored, and not stored.
  GameObject* timer = view->eventTimerView.Get();
  view->eventTimerView = {};
  view->SetEventTimerPosition(Position::Race);
  EXPECT_EQ(view->eventTimerPosition, Position::Betting);
  // The handle is put back so that the view has its timer again when the fixture tears it down.
  view->eventTimerView = timer->handle();
}

TEST_F(RaceLobbyViewTest, ARefreshQueuedWhileTheRacingBarIsHiddenRunsTheFrameItShows) {
  RaceLobbyView* view = OpenLobby();
  ASSERT_NE(view, nullptr);
  // Loads the empty list first, so that the later count of 2 can come only from the queued
  // refresh.
  view->ReloadScroller();
  engine.RunFrame(0.1);
  ASSERT_EQ(view->userList->numberOfViews(), 0);
  view->RacingBar()->SetActive(false);
  AddRoomUser("u-a");
  AddRoomUser("u-b");
  view->QueueRefresh();
  // Five frames pass with the bar hidden. The request has to stay queued through all of them, not
  // be dropped or run on a hidden list.
  Frames(0.5);
  EXPECT_TRUE(view->refreshQueued);
  EXPECT_EQ(view->userList->numberOfViews(), 0);
  view->ShowRacingBar();
  engine.RunFrame(0.1);
  EXPECT_FALSE(view->refreshQueued);
  EXPECT_EQ(view->userList->numberOfViews(), 2);
}

// A started glow pulses with a 2 s period (1 s out, 1 s back in) until it is stopped.
TEST_F(RaceLobbyViewTest, AStartedGlowPulsesEveryTwoSecondsUntilStopped) {
  RaceLobbyView* view = OpenLobby();
  ASSERT_NE(view, nullptr);
  // The leg timer is hidden outside a turf war: a glow started there stops at once, and nothing
  // pulses until the timer shows.
  ASSERT_FALSE(view->eventTimerView->activeSelf());
  view->StartEventTimerGlow();
  EXPECT_FALSE(view->glowActive);
  NGUITools::SetActive(view->eventTimerView.Get(), true);
  view->StartEventTimerGlow();
  EXPECT_TRUE(view->glowActive);
  EXPECT_FLOAT_EQ(GlowAlpha(*view), 1.0f);
  const struct {
    double at;
    float alpha;
  } samples[] = {{0.5, 0.5f}, {1.0, 0.0f}, {1.5, 0.5f}, {2.5, 0.5f}, {3.0, 0.0f}, {5.5, 0.5f}};
  double now = 0;
  for (const auto& sample : samples) {
    // Sample times are absolute, so only the difference is run: 0.5 s up to the first three
    // samples each, then 1.0, 0.5 and 2.5 s.
    Frames(sample.at - now);
    now = sample.at;
    // Alpha changes by 1 per second, which is 0.1 per frame, so the tolerance allows the glow to
    // be one frame early or late. The 5.5 s sample is 1.5 s into the third cycle, halfway back in.
    EXPECT_NEAR(GlowAlpha(*view), sample.alpha, 0.11f) << "at " << sample.at << " s";
  }
  view->StartEventTimerGlow();  // already running: no second cycle
  view->StopEventTimerGlow();
  EXPECT_FALSE(view->glowActive);
  EXPECT_FLOAT_EQ(GlowAlpha(*view), 0.0f);
  // A tween that had run on would now be at 8.5 s, half a second into a cycle, with alpha near
  // 0.5, so the check for 0 would catch it.
  Frames(3.0);
  EXPECT_FLOAT_EQ(GlowAlpha(*view), 0.0f) << "no tween of the stopped glow runs on";
}

// Near a leg's end one tick starts the glow and the next stops it; the timer shows the time left.
TEST_F(RaceLobbyViewTest, TicksNearALegsEndStartAndStopTheGlowInTurn) {
  TestTurfWar turfWar;
  RaceLobbyView* view = OpenLobby(&turfWar);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->eventTimerView->activeSelf());
  EXPECT_EQ(view->legLabel->text(), Localization::Get(RaceLobbyTexts::kLegTextKey));
  Tick();
  EXPECT_FALSE(view->glowActive) << "not near: no change";
  EXPECT_EQ(view->eventTimerLabel->text(), "00:00:42");
  turfWar.near = true;
  for (const bool expected : {true, false, true, false}) {
    Tick();
    EXPECT_EQ(view->glowActive, expected);
    engine.RunFrame(0.1);
  }
  // The four ticks above ended with the glow off, so this fifth one starts it. The sixth comes
  // with near false and must neither stop nor restart it.
  Tick();
  turfWar.near = false;
  Tick();
  EXPECT_TRUE(view->glowActive) << "leaving the near span changes nothing";
}

TEST_F(RaceLobbyViewTest, TheFinalLegIsNamedAsSuch) {
  TestTurfWar turfWar;
  // Index 3 is the last of the event's four legs; the default index 1 gets the ordinary leg text
  // in the tick test.
  turfWar.legIndex = 3;
  RaceLobbyView* view = OpenLobby(&turfWar);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->legLabel->text(), Localization::Get(RaceLobbyTexts::kFinalLegTextKey));
}

TEST_F(RaceLobbyViewTest, ATurfWarLobbyClosesWhenThePlayerHasNoTeamAnyMore) {
  TestTurfWar turfWar;
  RaceLobbyView* view = OpenLobby(&turfWar);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(store().team(), nullptr);
  // The notification only says that the team changed; the lobby looks at the store, which has
  // none, and closes. The next check runs no frame first, so the pop happens inside the
  // notification.
  NSNotificationCenter::DefaultCenter().PostNotification(UserDataManager::UserTeamUpdatedNotification);
  EXPECT_FALSE(nav().IsScreen(nav().CurrentOverlayView(), RaceLobbyTexts::ClassName));
  EXPECT_TRUE(WaitForFrames(kLeaveAction)) << "popping the lobby leaves the room";
}

TEST_F(RaceLobbyViewTest, LegExpiryShowsTheEndedAlertOnceAndItsClosePopsTheLobby) {
  TestTurfWar turfWar;
  RaceLobbyView* view = OpenLobby(&turfWar);
  ASSERT_NE(view, nullptr);
  // Seats a racer so that the purge checked below has something to remove.
  AddRoomUser("u-a");
  const size_t alertsBefore = Alerts().size();
  EXPECT_STREQ(RaceLobbyTexts::kTurfWarLegKey, TurfWarNotifications::kLegKey);

  LegChanged(99);
  EXPECT_EQ(Alerts().size(), alertsBefore) << "another leg changes nothing";
  EXPECT_FALSE(view->legExpiredPending);

  LegChanged(71);
  ASSERT_EQ(Alerts().size(), alertsBefore + 1);
  EXPECT_TRUE(view->legExpiredPending);
  EXPECT_TRUE(turfWar.IsStageOrEventEndedPopupShowing());
  EXPECT_EQ(session().AllRaceChatUsers().Count(), 0) << "the room's users are purged";
  JUVAlertView* alert = view->TurfWarAlertView();
  ASSERT_NE(alert, nullptr);
  auto* expired = dynamic_cast<TurfWarExpiredView*>(
      nav().UIViewFromClassName(RaceLobbyTexts::TurfWarExpiredViewClassName.data()));
  ASSERT_NE(expired, nullptr) << "the content view is registered";
  engine.RunFrame(0.1);

  // A second notification while the leg-ended alert shows: nothing new.
  LegChanged(71);
  // The direct check has to respect the open alert just as the notification does, so both routes
  // are tried before counting again.
  view->CheckTurfWarLegExpired();
  EXPECT_EQ(Alerts().size(), alertsBefore + 1);
  EXPECT_EQ(view->TurfWarAlertView(), alert);

  // The event has ended: the event-ended alert replaces it.
  turfWar.live = false;
  LegChanged(71, RaceLobbyTexts::TurfWarEventEndedNotification);
  JUVAlertView* ended = view->TurfWarAlertView();
  ASSERT_NE(ended, nullptr);
  EXPECT_NE(ended, alert);
  engine.RunFrames(30);

  // Its close dismisses, pops the lobby and clears the flag.
  const std::string button = UIDriver::PathOf(ended->gameObject()) + "/ButtonsView/OneButtonRow/Button";
  // The button is found by its place in the alert's hierarchy, so renaming one of these objects
  // breaks the tap.
  ASSERT_TRUE(UIDriver::Tap(button).delivered) << button;
  engine.RunFrames(UIDriver::kTapFrames + 5);
  EXPECT_FALSE(turfWar.IsStageOrEventEndedPopupShowing());
  // An overlay must be left, so that the next check means another screen is on top and not merely
  // an empty stack.
  EXPECT_NE(nav().CurrentOverlayView(), nullptr);
  EXPECT_FALSE(nav().IsScreen(nav().CurrentOverlayView(), RaceLobbyTexts::ClassName))
      << "the lobby was popped";
}

// Back from an idle room: the leave frame at the double, the flags cleared, the manager cleaned
// up; no challenge state is queued while none is under way.
TEST_F(RaceLobbyViewTest, BackLeavesTheRoomAtTheDoubleAndClearsTheFlags) {
  // With the challenge idle, Back is accepted and leaving has nothing to move to not racing, which
  // the operation count of 0 checks further down.
  manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeNotRacingState>());
  RaceLobbyView* view = OpenLobby();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->RaceLobbyManager(), nullptr);
  EXPECT_EQ(view->RaceLobbyManager()->raceLobbyView(), view);
  // The three flags are raised after the lobby has opened, because OpenLobby lowers the joining
  // flag itself. Otherwise the checks that leaving clears them would pass without proving
  // anything.
  manager().InTurfWarRoom = true;
  NetworkConditionManager::SharedInstance().SetBadNetworkLatencyDetected(true);
  nav().IsJoiningRaceRoom = true;

  UIDriver::Key(KeyCode::Escape);
  engine.RunFrames(UIDriver::kTapFrames + 1);
  EXPECT_TRUE(nav().IsScreen(nav().CurrentOverlayView(), NavigationCommander::kHomeViewClassName))
      << "Back from an ordinary room goes home";
  engine.RunFrame(0.1);
  EXPECT_FALSE(lobby) << "the lobby is gone";
  EXPECT_EQ(manager().raceLobbyView(), nullptr);
  EXPECT_FALSE(nav().IsJoiningRaceRoom);
  EXPECT_FALSE(NetworkConditionManager::SharedInstance().BadNetworkLatencyDetected());
  EXPECT_FALSE(manager().InTurfWarRoom);
  EXPECT_EQ(manager().operationQueue.OperationCount(), 0);

  // The frame reaches the double after the screen is already gone, and it must still name the room
  // although the manager has been cleaned up by then.
  ASSERT_TRUE(WaitForFrames(kLeaveAction));
  const auto leave = FramesOf(kLeaveAction).front();
  EXPECT_EQ(leave.socket, "race");
  // The payload may be the entry itself or an array holding it, and both forms are accepted.
  const Json& entry = leave.data.is_array() ? leave.data[0] : leave.data;
  EXPECT_EQ(entry["roomID"], kRoom);
  EXPECT_EQ(entry["userID"], userId);
  EXPECT_TRUE(server->WaitForLogLine(std::string("race room ") + kRoom + " left by " + userId))
      << "the double took the player out of the room";
}

// Popped during a challenge (Back is refused then): the challenge is moved to not racing.
TEST_F(RaceLobbyViewTest, LeavingDuringAChallengeQueuesNotRacing) {
  RaceLobbyView* view = OpenLobby();
  ASSERT_NE(view, nullptr);
  auto recorder = RecordProposals();
  // Pops the stack directly, since the Back key would be refused here.
  nav().PerformPop();
  // Read before another frame runs; the view can be gone after one, as the Back test shows.
  EXPECT_EQ(view->RaceLobbyManager(), nullptr);
  // The proposal is queued rather than made during the pop, so the recorder has to be polled.
  EXPECT_TRUE(Pump([&] { return recorder->Names().size() == 1; }));
  EXPECT_EQ(recorder->Names(), std::vector<std::string>{"JUVRaceChallengeNotRacingState"});
  EXPECT_TRUE(WaitForFrames(kLeaveAction));
}

TEST_F(RaceLobbyViewTest, TheLobbyManagerStartsInItsInitializeState) {
  RaceLobbyView* view = OpenLobby();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->RaceLobbyManager(), nullptr);
  ASSERT_NE(view->RaceLobbyManager()->State(), nullptr);
  // Every hint the engine has: each monetization type and the other kinds (-1).
  for (int action : {-1, 0, 1, 3, 4, 5, 6, 8}) EXPECT_TRUE(view->CanDisplayHint(action)) << action;
  EXPECT_EQ(view->GetDependencyData()[RaceLobbyTexts::kNavigationEntryKey], 2);
}

TEST_F(RaceLobbyViewTest, TheChallengeManagerReadsTheSidePanelThroughTheOverlay) {
  RaceLobbyView* view = OpenLobby();
  ASSERT_NE(view, nullptr);
  // The same object seen through the interface the challenge manager uses, so a panel set on the
  // lobby's own manager must show up here without being passed on.
  RaceChallengeLobby* asRead = manager().raceLobbyView();
  ASSERT_EQ(asRead, view);
  EXPECT_EQ(asRead->GetRaceLobbySubviewState(), RaceChallengeLobby::kSubviewNone);
  GameObject* panelObject = GameObject::Create("RacerPanel");
  UIView* panel = panelObject->AddComponent<MultiplayerPanel>();
  view->RaceLobbyManager()->SetRaceLobbySubView(panel);
  EXPECT_EQ(asRead->GetRaceLobbySubviewState(), RaceChallengeLobby::kSubviewMultiplayerOrResults);
  // The name is that of the panel's game object, not of its class, which is MultiplayerPanel.
  EXPECT_EQ(asRead->RaceLobbySubviewName(), "RacerPanel");
  EXPECT_EQ(asRead->CurrentRaceManager(), view->RaceLobbyManager()->raceManager);
  EXPECT_FALSE(view->chatPanel->activeSelf()) << "a side panel hides the chat";
}

TEST_F(RaceLobbyViewTest, TheRaceControlsRowMakesTheHud) {
  RaceControlsView* hud = MakeRaceControlsViewByClassName();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->layout.gasPedal) << "the copy's layout points into the copy";
  EXPECT_NE(hud->layout.gasPedal.Get(), nullptr);
}

}  // namespace
}  // namespace lobbytest
