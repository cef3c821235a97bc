// The challenge betting view and the challenge alerts, in a room joined against the game-server
// double: the view made by the lobby's betting state, driven by the real challenge machine against
// the double's scripted opponent (its accept, bet and call after their delays) and, for the
// display table, by each state class in turn; its buttons, tabs and picker tapped and dragged by
// path; the scene director receiving the betting shots; the timers and slides on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "car/sprite/car_definition.h"
#include "dealership/garage/garage_texts.h"
#include "devserver/scripted_challenger.h"
#include "engine/camera.h"
#include "engine/system_info.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_localize.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_tweener.h"
#include "lobby/betting/challenge_alert_views.h"
#include "lobby/betting/challenge_betting_texts.h"
#include "lobby/betting/challenge_betting_view.h"
#include "lobby/challenge/juv_race_challenge_states.h"
#include "lobby/room/race_lobby_multiplayer_view.h"
#include "model/race_lobby_user_tree.h"
#include "model/ss_race.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "scene/camera/abstract_cam_operator.h"
#include "scene/camera/challenge_cam_operators.h"
#include "scene/direction/scene_director.h"
#include "scene/direction/setable_cam_operator_scene_direction.h"
#include "staticdata/static_data_manager.h"
#include "tests/lobby/race_lobby_fixture.h"
#include "tests/support/device_flags_override.h"
#include "tests/engine/ui/tap_widget.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/display/display_helpers.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_utilities.h"
#include "ui/view/ui_smooth_center_on_child.h"
#include "ui/widgets/ui_event_button.h"

namespace lobbytest {
namespace {

namespace T = ChallengeBettingTexts;
using View = ChallengeBettingView;
// User ID that Scripted() looks for among the room's users. It has to match the ID under which the
// double seats its scripted opponent, otherwise the lookup returns null.
constexpr const char* kScripted = "scripted-racer";

// Asks for activeInHierarchy rather than activeSelf, so an object that is switched on under a
// hidden panel counts as not shown. Tests that mean the object's own flag call activeSelf
// directly.
bool Shown(const GameObject* object) {
  return object && object->activeInHierarchy();
}
// Takes a handle to a game object or to a component. An empty handle counts as not shown, so an
// EXPECT_FALSE on it also passes when the widget was never made.
template <class C>
bool Shown(const Handle<C>& handle) {
  // The branch is chosen at compile time because a GameObject handle is tested directly, while a
  // component handle has to go through its gameObject().
  if constexpr (std::is_same_v<C, GameObject>) {
    return Shown(handle.Get());
  } else {
    return handle.Get() && Shown(handle->gameObject());
  }
}
// Gives "-" for an empty handle, so a missing label fails a text comparison with a readable value
// instead of dereferencing null.
template <class C>
std::string Text(const Handle<C>& label) {
  return label.Get() ? label->text() : "-";
}
// The alpha of a button's title and background (its child and the button itself are shaded).
float TitleAlpha(const Handle<UIEventButton>& button) {
  // Returns -1 when the button or its title is missing. No expected alpha in the tests is
  // negative, so a missing title cannot match by accident.
  const UILabel* title = button.Get() ? button->titleLabel.Get() : nullptr;
  return title ? title->alpha() : -1.0f;
}
// A missing button reads as disabled, so only an expectation of true proves that the button
// exists.
bool Enabled(const Handle<UIEventButton>& button) {
  return button.Get() && button->enabled();
}

// Each test starts in the idle lobby state with the opponent's script seated, a car for each user
// and 500 coins. From there it either plays a challenge against the double through
// ChallengeTheScriptedRacer(), or uses ViewOverRace() to put the view over a handmade race while a
// recorder collects what the buttons propose. Display() then shows single state classes without
// moving the machine.
class ChallengeBettingViewTest : public RaceLobbyOverlayTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadSamplePackage());
    // Seated before the base set-up runs, so the script is already in place when the room is
    // joined. A test that needs other steps calls Seat again before it issues the challenge.
    Seat("accept@0.1,bet:300@0.1");
    RaceLobbyOverlayTest::SetUp();
    // A fatal assertion only leaves the function it stands in, so a failure inside the base SetUp
    // would otherwise carry on here with a half-made room.
    if (HasFatalFailure()) return;
    RegisterChallengeBettingScreens();
    // Users who came without a car get car 1, the same car that Seat gives the scripted opponent
    // and that the car-loaded notification carries. Users who already have one keep it.
    for (const auto& user : Room().CopyOfUsers()) {
      if (user->SsUserCar) continue;
      user->SsUserCar = std::make_shared<SSUserCar>();
      user->SsUserCar->CarID = 1;
    }
    player().SetCoins(500);
    view->RaceLobbyManager()->SetState(std::make_shared<RaceLobbyMPIdleState>());
    engine.RunFrames(2);
  }
  void TearDown() override {
    // The handle is empty in tests that never called MakeDirector. Otherwise the camera goes at
    // once, before the base class takes down the engine state around it.
    if (GameObject* camera = cameraObject.Get()) GameObject::DestroyImmediate(camera);
    RaceLobbyOverlayTest::TearDown();
  }

  void Seat(const std::string& steps) {
    devserver::ScriptedChallenger challenger;
    challenger.carId = 1;
    challenger.steps =
        std::get<std::vector<devserver::ScriptedChallengeStep>>(devserver::ParseScriptedChallengeSteps(steps));
    server->SetScriptedChallenger(challenger);
  }
  // Returns a reference to the session's shared user tree, so selections made through it are what
  // the lobby sees.
  static RaceLobbyUserTree& Room() { return SessionDataManager::SharedInstance().AllRaceChatUsers(); }
  static std::shared_ptr<SSUser> Scripted() {
    for (const auto& user : Room().CopyOfUsers()) {
      if (user->UserID == kScripted) return user;
    }
    return nullptr;
  }
  // Null both when no lobby is active and when the lobby shows another sub view, which lets it
  // serve as a condition to pump on while the lobby is still changing state.
  View* Betting() const {
    RaceLobbyManager* active = Active();
    return active ? dynamic_cast<View*>(active->RaceLobbySubView()) : nullptr;
  }
  // States are compared by class name, with "none" when the machine has no state, so a failed
  // expectation prints where the machine stood.
  std::string ChallengeState() const {
    const auto* state = manager().raceChallengeState();
    return state ? std::string(state->ClassName()) : "none";
  }
  bool UntilState(std::string_view name) {
    return Pump([&] { return ChallengeState() == name; });
  }
  // Taps by the object's path through the UI driver, so a test has to bring the view to the point
  // where the button can be hit. Returns false for an empty handle.
  template <class C>
  bool TapObject(const Handle<C>& c) {
    return c.Get() && TapPath(UIDriver::PathOf(c->gameObject()));
  }
  // The player picks the scripted racer, taps Race on the racer panel, and the double's accept
  // takes the lobby to betting.
  View* ChallengeTheScriptedRacer() {
    const std::shared_ptr<SSUser> racer = Scripted();
    if (!racer) {
      // ADD_FAILURE with an early return is used here because the fatal ASSERT macros need a
      // function that returns void. Callers must therefore check the result for null.
      ADD_FAILURE() << "no scripted racer in the room";
      return nullptr;
    }
    racer->SetPresence(SSUserPresence::Online);
    const auto node = Room().FindNodeWithUser(racer);
    node->UpdateSelected(true);
    engine.RunFrame();
    // The notification is posted by hand because no car bundle is on disk to trigger it. It comes
    // after the selection and a frame, so that the racer panel is there to hear it before its Race
    // button is tapped.
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
        GarageTexts::CarLoadedNotification,
        std::make_shared<CarDefinition>(StaticDataManager::SharedInstance().CarByCarID(1)));
    engine.RunFrame();
    auto* panel = dynamic_cast<RaceLobbyMultiplayerView*>(Active()->RaceLobbySubView());
    if (!panel || !TapObject(panel->raceButton)) {
      ADD_FAILURE() << "no racer panel with its Race button";
      return nullptr;
    }
    // The view appears only after the double's accept has gone through its delay, hence a pump on
    // the condition instead of a fixed number of frames.
    if (!Pump([&] { return Betting() != nullptr; })) {
      ADD_FAILURE() << "no betting view; the lobby is in " << Current();
      return nullptr;
    }
    return Betting();
  }

  // A scene director with a camera, as the loaded race scene has.
  void MakeDirector() {
    GameObject* camera = GameObject::Create("Main Camera");
    // Kept as a handle so that TearDown can find the camera, and finds null if it has already
    // gone.
    cameraObject = camera->handle();
    SceneDirector::AddTo(*camera, camera->AddComponent<Camera>(), nullptr, nullptr, nullptr);
    engine.RunFrame();
  }
  // Names the camera operator now in charge. "-" covers each missing link in the chain: no
  // director, a direction of another class, no camera manager or no operator.
  static std::string Operator() {
    SceneDirector* director = SceneDirector::Instance();
    auto* direction = director ? dynamic_cast<SetableCamOperatorSceneDirection*>(director->currentDirection.get())
                               : nullptr;
    if (!direction || !direction->cameraManager || !direction->cameraManager->currentOperator) return "-";
    return direction->cameraManager->currentOperator->ClassName();
  }

  // The view over a race the player issued (no network: the machine's current state records
  // what the buttons propose).
  View* ViewOverRace(const std::shared_ptr<SSRace>& race) {
    // The order matters: the race must be current and the recorder in place before the betting
    // state is entered, because entering that state makes the view over them. Each call gets a new
    // recorder, so Proposed() starts empty.
    manager().SetChallengeCurrentRace(race);
    recorder = RecordProposals();
    Active()->SetState(std::make_shared<RaceLobbyMPBettingState>());
    engine.RunFrame();
    DismissCarLoadAlerts();
    // The bridge has answered the race scene's load by now; these tests play the time before it.
    View* v = Betting();
    // Cleared by hand after the view is made. A test that needs the scene to be ready posts
    // MultiplayerRaceDisplayReadyNotification, which sets the flag again.
    if (v) v->unityDisplayReady = false;
    return v;
  }
  // The race scene's car loads end in a failure alert here (no car bundle is on disk); it goes
  // before the test taps anything.
  void DismissCarLoadAlerts() {
    // The wait gives the failed loads time to raise their alerts. Hiding pop-ups earlier would
    // miss them, and an alert left open could take the taps meant for the view.
    engine.RunFor(0.3);
    NSNotificationCenter::DefaultCenter().PostNotification(JUVAlertView::kHidePopupsNotification);
    engine.RunFrames(3);
  }
  // Both racers get two cars, which is what makes a pink slip one of the offered bets. Tests that
  // want it gone lower one of the counts afterwards.
  std::shared_ptr<SSRace> Wager(int32_t pot, int32_t call, int32_t raise, int32_t pinkSlips = 0) {
    auto race = Race("c-bet", {{SSRace::kBettingPoolAmountKey, pot},
                               {SSRace::kCallAmountKey, call},
                               {SSRace::kRaiseAmountKey, raise},
                               {SSRace::kPinkSlipCountKey, pinkSlips},
                               {SSRace::kChallengeUserCarCountKey, 2},
                               {SSRace::kBeingChallengedUserCarCountKey, 2}});
    return race;
  }
  // Builds a fresh state of class S and hands it straight to UpdateDisplay. The machine does not
  // enter it, so the current state and its time-out stay as they were and only the display is
  // exercised.
  template <class S>
  std::shared_ptr<S> Display(View* v, const std::shared_ptr<SSRace>& race) {
    auto state = std::make_shared<S>();
    state->Race = race;
    v->UpdateDisplay(state.get());
    return state;
  }
  // Class names of the states proposed so far, oldest first. It is empty, not an error, when no
  // recorder was made.
  std::vector<std::string> Proposed() const { return recorder ? recorder->Names() : std::vector<std::string>{}; }

  Handle<GameObject> cameraObject;
  std::shared_ptr<ProposalRecorder> recorder;
};

// ---- Stakes, amounts and the countdown's text ----------------------------------------------------

TEST_F(ChallengeBettingViewTest, StakesAndTheOfferedAmountsFollowThePoolLimitAndPinkSlips) {
  // With pot 2,000, call 1,000 and raise 600, the stake is half of pot plus call: 3,000 / 2 =
  // 1,500. Raised it is 1,500 + 600 = 2,100, open it is 3,600 / 2 = 1,800, and all in it is 2,600
  // / 2 = 1,300.
  const auto race = Wager(2000, 1000, 600);
  EXPECT_EQ(View::Stake(*race), 1500);
  EXPECT_EQ(View::RaisedStake(*race), 2100);
  EXPECT_EQ(View::OpenStake(*race), 1800);
  EXPECT_EQ(View::AllInStake(*race), 1300);
  EXPECT_EQ(View::Forfeit(*race), 500);
  // Amounts near the limits do not overflow.
  const auto huge = Wager(INT32_MAX, INT32_MAX, INT32_MAX);
  // Half of twice INT32_MAX is INT32_MAX again, but the sum before halving no longer fits 32 bits.
  // The raised stake would be twice the limit and is held at INT32_MAX.
  EXPECT_EQ(View::Stake(*huge), INT32_MAX);
  EXPECT_EQ(View::RaisedStake(*huge), INT32_MAX);

  // The expected lists show the rules together: a limit of zero or less means no limit, and the -1
  // entry for a pink slip comes last, only if both racers have two cars and pink slips are not
  // disabled. With a limit of 3,000 the pot and call already fill the pool, so only 0 is left.
  struct Case {
    int32_t limit;
    int pinkSlipsOk;  // both racers with two cars
    bool disabled;
    std::vector<int32_t> expected;
  } cases[] = {
      // 2,000 + 1,000 + 2A <= 10,000: A <= 3,500; 0 is always offered.
      {10000, 1, false, {0, 100, 250, 500, 1000, 2500, -1}},
      {0, 0, false, {0, 100, 250, 500, 1000, 2500, 5000, 10000, 25000, 50000}},
      {-5, 1, true, {0, 100, 250, 500, 1000, 2500, 5000, 10000, 25000, 50000}},
      {3000, 0, false, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("limit " + std::to_string(c.limit));
    auto r = Wager(2000, 1000, 0);
    r->ChallengeUserCarCount = c.pinkSlipsOk ? 2 : 1;
    EXPECT_EQ(View::OfferedBetAmounts(*r, c.limit, c.disabled), c.expected);
  }
  // One racer with a single car: no pink slip.
  auto one = Wager(0, 0, 0);
  // The table lowers the challenger's car count; this lowers the other racer's, as either one
  // alone removes the pink slip entry.
  one->BeingChallengedUserCarCount = 1;
  EXPECT_EQ(View::OfferedBetAmounts(*one, 0, false).back(), 50000);

  // Rounds to the nearest second, with a half going up (29.5 gives "30", 29.49 gives "29"), and
  // never shows less than zero once the time has run out.
  EXPECT_EQ(View::CountdownText(35.0), "35");
  EXPECT_EQ(View::CountdownText(29.5), "30");
  EXPECT_EQ(View::CountdownText(29.49), "29");
  EXPECT_EQ(View::CountdownText(-3.0), "0");
}

// ---- Following the machine -----------------------------------------------------------------------

TEST_F(ChallengeBettingViewTest, UpdateDisplayShowsEachStateClassItsPanelsButtonsAndAmounts) {
  const auto race = Wager(2000, 1000, 600);
  View* v = ViewOverRace(race);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Current(), RaceLobbyMPBettingState::kClassName);
  // One line of the display table. The state class is a template argument, so each row wraps its
  // Display call in a function that the loop can run.
  struct Row {
    const char* name;
    std::function<void()> show;
    bool betting, waiting;
    float alpha;
    bool enabled;
    std::string pot;
  };
  const Row rows[] = {
      {"IssueChallenge", [&] { Display<JUVRaceChallengeIssueChallengeState>(v, race); }, true, false, 0.25f, false,
       "1,500"},
      {"ReceivedChallengeAccept", [&] { Display<JUVRaceChallengeReceivedChallengeAcceptState>(v, race); }, true, true,
       0.25f, false, "2,100"},
      {"BetIsToMe", [&] { Display<JUVRaceChallengeBetIsToMeState>(v, race); }, true, false, 1.0f, true, "1,500"},
      {"BetIsToOpponent", [&] { Display<JUVRaceChallengeBetIsToOpponentState>(v, race); }, true, false, 0.25f, false,
       "1,800"},
      {"IssueCallBetResponseReceived", [&] { Display<JUVRaceChallengeIssueCallBetResponseReceivedState>(v, race); },
       true, false, 0.25f, false, "2,100"},
  };
  // All rows are shown on one view in sequence, so each state also has to undo what the previous
  // one set, such as the waiting marker switched on by the second row.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.show();
    EXPECT_TRUE(Shown(v->bettingPanel));
    EXPECT_FALSE(Shown(v->challengePanel));
    EXPECT_FALSE(Shown(v->betPicker));
    EXPECT_EQ(Shown(v->waitingMarker), row.waiting);
    EXPECT_EQ(Text(v->potLabel), row.pot);
    for (const auto* button : {&v->callButton, &v->raiseButton, &v->backOutButton}) {
      EXPECT_FLOAT_EQ(TitleAlpha(*button), row.alpha);
      EXPECT_EQ(Enabled(*button), row.enabled);
    }
  }
  // The bet received names the opponent and shows the raised stake on the cash badge.
  Display<JUVRaceChallengeBetIsToMeState>(v, race);
  EXPECT_EQ(Text(v->cashBetLabel), "2,100");
  EXPECT_TRUE(Shown(v->cashBetBadge));
  EXPECT_NE(Text(v->betMessageLabel).find(T::kBetReceivedKey), std::string::npos);
  // The player's own bet sent: the open stake; all in: the all-in stake on both labels.
  manager().OpponentAllIn = true;
  Display<JUVRaceChallengeBetIsToOpponentState>(v, race);
  EXPECT_EQ(Text(v->cashBetLabel), "1,300");
  EXPECT_EQ(Text(v->potLabel), "1,300");
  EXPECT_EQ(Text(v->betMessageLabel), T::kOpponentAllInKey);
  manager().OpponentAllIn = false;
  // Sending: the countdown stops and the sending text shows without the bet buttons.
  Display<JUVRaceChallengeIssueRaiseBetState>(v, race);
  EXPECT_EQ(Text(v->statusLabel), T::kSendingBetKey);
  EXPECT_TRUE(Shown(v->statusLabel));
  EXPECT_FALSE(Shown(v->countdownLabel));
  EXPECT_FALSE(v->BetTimerRunning());
  EXPECT_FALSE(Shown(v->callButton));
  EXPECT_FALSE(Shown(v->raiseButton));
  EXPECT_FALSE(Shown(v->backOutButton));
  // Accept-race shows only the accept buttons; an unknown class changes nothing.
  Display<JUVRaceChallengeAcceptRaceState>(v, race);
  EXPECT_TRUE(Shown(v->acceptButton));
  EXPECT_FALSE(Shown(v->acceptWaitingGroup));
  // The staging state has no entry in the display table, so the accept button shown by the state
  // before must still be there.
  Display<JUVRaceChallengeStagingState>(v, race);
  EXPECT_TRUE(Shown(v->acceptButton));
  // A pink slip in the pot: the pink badge and marker, no cash row.
  race->PinkSlipCount = 1;
  Display<JUVRaceChallengeBetIsToMeState>(v, race);
  EXPECT_TRUE(Shown(v->pinkSlipBetBadge));
  EXPECT_TRUE(Shown(v->pinkSlipMarker));
  EXPECT_FALSE(Shown(v->cashBetRow));
  // NotRacing closes it; a later state change does nothing.
  Display<JUVRaceChallengeNotRacingState>(v, race);
  EXPECT_FALSE(v->gameObject()->activeSelf());
  EXPECT_FALSE(NSNotificationCenter::DefaultCenter().IsRegistered(v));
  // The view has unregistered and closed, yet it is still called directly. Running on for three
  // seconds would let a timer or fade started by that call fire.
  Display<JUVRaceChallengeBetIsToMeState>(v, race);
  engine.RunFor(3.0);
}

// The shot follows the racer whose turn it is to bet. When the player issued the challenge and the
// bet is to the player, the camera takes the challenger's car; changing either fact moves it to
// the other car, and changing both brings it back.
TEST_F(ChallengeBettingViewTest, TheBettingShotsGoToTheDirectorOnlyOnceTheOwnSceneIsReady) {
  MakeDirector();
  const auto race = Wager(600, 300, 300);
  View* v = ViewOverRace(race);
  ASSERT_NE(v, nullptr);
  // Before the own scene is ready the shot stays what the scene's set-up left.
  const std::string before = Operator();
  Display<JUVRaceChallengeBetIsToMeState>(v, race);
  engine.RunFrames(2);
  EXPECT_EQ(Operator(), before);
  EXPECT_NE(Operator(), ChallengeChallengeUserCarCamOperator::kClassName);
  NSNotificationCenter::DefaultCenter().PostNotification(RaceChallengeManager::MultiplayerRaceDisplayReadyNotification);
  EXPECT_TRUE(v->unityDisplayReady);
  struct Case {
    bool toMe;
    bool selfIssued;
    std::string_view shot;
  } cases[] = {
      {true, true, ChallengeChallengeUserCarCamOperator::kClassName},
      {false, true, ChallengeBeingChallengedUserCarCamOperator::kClassName},
      {true, false, ChallengeBeingChallengedUserCarCamOperator::kClassName},
      {false, false, ChallengeChallengeUserCarCamOperator::kClassName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shot) + (c.toMe ? " to me" : " to the opponent"));
    // Swapping the user IDs on the same race turns an issued challenge into a received one, since
    // the view tells its own side by comparing IDs. The next Display picks the change up.
    race->ChallengeUser->UserID = c.selfIssued ? userId : std::string(kOpponent);
    race->BeingChallengedUser->UserID = c.selfIssued ? std::string(kOpponent) : userId;
    if (c.toMe) {
      Display<JUVRaceChallengeBetIsToMeState>(v, race);
    } else {
      Display<JUVRaceChallengeBetIsToOpponentState>(v, race);
    }
    // The shot is read only after two frames, which give the director time to take the new
    // operator into its current direction.
    engine.RunFrames(2);
    EXPECT_EQ(Operator(), c.shot);
  }
}

// ---- The countdown ---------------------------------------------------------------------------------

TEST_F(ChallengeBettingViewTest, TheCountdownTicksEveryTenthOfASecondFromTheStatesTimeOutToZero) {
  const auto race = Wager(600, 300, 300);
  View* v = ViewOverRace(race);
  ASSERT_NE(v, nullptr);
  for (const double timeOut : {35.0, 30.0}) {
    SCOPED_TRACE(timeOut);
    // The recorder is the machine's current state, so its time-out is the one the countdown runs
    // from. Entering it again after the change starts the time afresh for each case.
    recorder->TimeOutDuration = timeOut;
    recorder->Enter();
    // A placeholder no tick can produce, so the checks below can tell "not ticked yet" from a tick
    // that wrote the starting value.
    v->countdownLabel->SetText("-");
    v->StartBetCountdownTimer();
    engine.RunFor(0.05);
    EXPECT_EQ(Text(v->countdownLabel), "-") << "the first tick is 100 ms away";
    // Now 0.11 s have passed and one tick has fired. About 34.9 s remain, which rounds to "35", so
    // the first visible text is the full time-out.
    engine.RunFor(0.06);
    EXPECT_EQ(Text(v->countdownLabel), View::CountdownText(timeOut));
    EXPECT_EQ(Text(v->statusLabel), Text(v->countdownLabel));
    // Runs five seconds past the end to show that the text stays at "0" instead of going negative.
    engine.RunFor(timeOut + 5.0);
    EXPECT_EQ(Text(v->countdownLabel), "0");
  }
  // Destroyed with its timer running: nothing fires after.
  GameObject::Destroy(v->gameObject());
  engine.RunFor(1.0);
  EXPECT_EQ(manager().BettingView, nullptr);
}

// ---- The buttons -----------------------------------------------------------------------------------

TEST_F(ChallengeBettingViewTest, AcceptCallsAtOnceInABeginnersRoomAndOpensBettingElsewhere) {
  // Room type 0 sends the call straight from the accept button. The other two only open the
  // betting panel and propose nothing yet; in a turf war room the decline and back out buttons are
  // missing as well.
  struct Case {
    int32_t roomType;
    bool turfWar;
    bool callsAtOnce;
    bool backOut;
  } cases[] = {{0, false, true, false}, {1, false, false, true}, {2, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("room type " + std::to_string(c.roomType));
    // The room's type and the turf war flag are set before the view is made, so the view starts
    // out with the buttons that belong to that room.
    manager().SetRaceRoomInfo(std::make_shared<RaceRoomInfo>(c.roomType, std::nullopt, "r"));
    manager().InTurfWarRoom = c.turfWar;
    StaticDataManager::SharedInstance().GameSettings().AllowBetting = true;
    auto race = Wager(0, 0, 0);
    std::swap(race->ChallengeUser, race->BeingChallengedUser);  // the player is challenged
    // Set after the swap, so this is the car of the opponent, who is now the challenger shown on
    // the challenge panel.
    race->ChallengeSSUserCar = std::make_shared<SSUserCar>();
    race->ChallengeSSUserCar->CarID = 1;
    View* v = ViewOverRace(race);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(Shown(v->challengePanel));
    EXPECT_FALSE(Shown(v->bettingPanel));
    EXPECT_EQ(Text(v->challengerNameLabel), "Ludo");
    EXPECT_EQ(Shown(v->declineButton), !c.turfWar);
    ASSERT_TRUE(TapObject(v->acceptButton));
    if (c.callsAtOnce) {
      EXPECT_EQ(Proposed(), std::vector<std::string>{"JUVRaceChallengeIssueCallBetState"});
      EXPECT_FALSE(Shown(v->betPicker));
    } else {
      EXPECT_TRUE(Proposed().empty());
      EXPECT_TRUE(Shown(v->bettingPanel));
      EXPECT_FALSE(Shown(v->challengePanel));
      EXPECT_EQ(Shown(v->backOutButton), c.backOut);
      EXPECT_TRUE(Enabled(v->callButton));
    }
  }
  // The flag sits on the manager, not on the view, so it would outlast the last case.
  manager().InTurfWarRoom = false;
}

// The cancelled round runs first on the same view and recorder. Its empty proposal list shows that
// neither tapping back out nor cancelling sends anything, and that the button works again
// afterwards.
TEST_F(ChallengeBettingViewTest, BackingOutAsksWithTheForfeitAndOnlyTheConfirmationBacksOut) {
  const auto race = Wager(2000, 1000, 0);
  View* v = ViewOverRace(race);
  ASSERT_NE(v, nullptr);
  Display<JUVRaceChallengeBetIsToMeState>(v, race);
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "confirm" : "cancel");
    ASSERT_TRUE(TapObject(v->backOutButton));
    JUVAlertView* alert = v->chickenOutAlert();
    ASSERT_NE(alert, nullptr);
    const auto contents = Views<ChallengeChickenOutView>();
    ASSERT_FALSE(contents.empty());
    // The last view in the list is the one just opened. With pot 2,000 and call 1,000 the forfeit
    // shown is 500, the amount already staked before the open call.
    EXPECT_EQ(Text(contents.back()->amountLabel), "500");
    if (confirm) {
      EXPECT_TRUE(testsupport::TapWidget(engine, alert->SubmitButton));
    } else {
      EXPECT_TRUE(testsupport::TapWidget(engine, alert->CancelButton));
    }
    engine.RunFrames(3);
    EXPECT_EQ(v->chickenOutAlert(), nullptr);
    EXPECT_EQ(Proposed(), confirm ? std::vector<std::string>{"JUVRaceChallengeIssueChickenOutState"}
                                  : std::vector<std::string>{});
  }
}

// ---- The picker ----------------------------------------------------------------------------------

TEST_F(ChallengeBettingViewTest, TheBetListsCellsShowAmountsColouredByCashAndAPinkSlip) {
  testsupport::DeviceFlagsOverride device;
  const auto race = Wager(600, 300, 0);  // stake 450
  View* v = ViewOverRace(race);
  ASSERT_NE(v, nullptr);
  Display<JUVRaceChallengeBetIsToMeState>(v, race);
  // Cells are coloured by the stake they lead to, not by the bet alone. With 1,000 coins and a
  // stake of 450, the 500 cell costs 950 and is affordable, while the 1,000 cell costs 1,450 and
  // is not.
  player().SetCoins(1000);
  for (const bool lowMemory : {false, true}) {
    SCOPED_TRACE(lowMemory ? "low memory" : "enough memory");
    device.SetLowMemory(lowMemory);
    ASSERT_TRUE(TapObject(v->raiseButton));
    ASSERT_TRUE(Shown(v->betPicker));
    ASSERT_EQ(v->betAmounts.back(), T::kPinkSlipAmount);
    // Looked up by index at each use and returned as a copy, so it shows what the cells hold after
    // the latest opening of the picker.
    const auto cell = [&](size_t i) { return v->betCells[i]; };
    // 0: grey with its zero label; 500 (+450 = 950): affordable; 1,000 (1,450): not.
    EXPECT_TRUE(Shown(cell(0).zeroAmountLabel));
    EXPECT_EQ(cell(0).amountLabel->color, T::kUnaffordableColor);
    EXPECT_EQ(Text(cell(3).amountLabel), "950");
    EXPECT_EQ(cell(3).amountLabel->color, T::kAffordableColor);
    EXPECT_EQ(cell(3).sprite->color, T::kAffordableColor);
    EXPECT_EQ(Text(cell(4).amountLabel), "1,450");
    EXPECT_EQ(cell(4).sprite->color, T::kUnaffordableColor);
    const auto& pink = cell(v->betAmounts.size() - 1);
    EXPECT_EQ(Text(pink.amountLabel), T::kPinkSlipKey);
    EXPECT_EQ(pink.amountLabel->color, T::kPinkSlipColor);
    EXPECT_EQ(pink.sprite->spriteName(), T::kPinkSlipSpriteName);
    // The pink slip sprite is set to twice the width on a low-memory device. The flag changes
    // before the picker is opened, as opening it is what fills the cells.
    EXPECT_EQ(pink.sprite->width(), lowMemory ? 80 : 40);
    // Every cell past the list is off.
    EXPECT_TRUE(Shown(cell(v->betAmounts.size() - 1).root));
    ASSERT_TRUE(TapObject(v->pickerCancelButton));
    EXPECT_FALSE(Shown(v->betPicker));
  }
  // The pool limit leaves fewer cells on.
  StaticDataManager::SharedInstance().GameSettings().MaxBettingPoolAmount = 2000;
  ASSERT_TRUE(TapObject(v->raiseButton));
  EXPECT_EQ(v->betAmounts, (std::vector<int32_t>{0, 100, 250, 500, -1}));
  EXPECT_FALSE(Shown(v->betCells[5].root));
  // The settings are shared static data, so the limit goes back to zero, meaning none, before the
  // test ends.
  StaticDataManager::SharedInstance().GameSettings().MaxBettingPoolAmount = 0;
}

// The picker keeps three things in step: the centred cell's index, the selected amount and which
// tabs are shown. Drags and tabs only move the list, and the amount follows once a cell has
// settled in the centre, which is why each move is followed by time on the clock.
TEST_F(ChallengeBettingViewTest, DragsAndTabsCentreAnAmountAndOkSendsItOnlyWithTheCashForIt) {
  auto race = Wager(400, 200, 0);
  View* v = ViewOverRace(race);
  ASSERT_NE(v, nullptr);
  Display<JUVRaceChallengeBetIsToMeState>(v, race);
  ASSERT_TRUE(TapObject(v->raiseButton));
  engine.RunFor(1.5);
  // The picker opens on the second cell, the smallest real raise, not on 0.
  EXPECT_EQ(v->centeredIndex, 1);
  EXPECT_EQ(v->selectedBetAmount, 100);
  EXPECT_TRUE(Shown(v->upTabGroup));
  EXPECT_TRUE(Shown(v->downTabGroup));
  // Tabs up twice: 500; down once: 250.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(TapObject(v->upTab));
    engine.RunFor(1.5);
  }
  EXPECT_EQ(v->centeredIndex, 3);
  EXPECT_EQ(v->selectedBetAmount, 500);
  ASSERT_TRUE(TapObject(v->downTab));
  engine.RunFor(1.5);
  EXPECT_EQ(v->selectedBetAmount, 250);
  // A long drag upwards past the end settles on the last cell, with the up tab hidden.
  const std::string cellPath = UIDriver::PathOf(v->betCells[2].root.Get());
  ASSERT_TRUE(UIDriver::Drag(cellPath, {0, 2000}, 4));
  engine.RunFor(3.0);
  EXPECT_EQ(v->centeredIndex, static_cast<int>(v->betAmounts.size()) - 1);
  EXPECT_EQ(v->selectedBetAmount, T::kPinkSlipAmount);
  EXPECT_FALSE(Shown(v->upTabGroup));
  EXPECT_TRUE(Shown(v->downTabGroup));
  // And a drag down past the start on the first, with the down tab hidden.
  ASSERT_TRUE(UIDriver::Drag(UIDriver::PathOf(v->betCells[v->betAmounts.size() - 1].root.Get()), {0, -3000}, 4));
  engine.RunFor(3.0);
  EXPECT_EQ(v->centeredIndex, 0);
  EXPECT_FALSE(Shown(v->downTabGroup));
  // OK on 0 only closes the picker.
  ASSERT_TRUE(TapObject(v->pickerOkButton));
  EXPECT_FALSE(Shown(v->betPicker));
  EXPECT_TRUE(Proposed().empty());

  // 500 with a call of 200: 650 is not enough (the alert, the picker stays), 700 is.
  struct Case {
    int32_t amount;
    int32_t coins;
    bool sent;
  } cases[] = {{500, 650, false}, {500, 700, true}, {-1, 199, true}, {-1, 198, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " with " + std::to_string(c.coins));
    // The recorder only notes a proposal and the machine stays where it is, so the same view can
    // send again. Clearing the list keeps a raise sent by one case out of the next.
    recorder->proposals.clear();
    player().SetCoins(c.coins);
    ASSERT_TRUE(TapObject(v->raiseButton));
    const auto at = std::find(v->betAmounts.begin(), v->betAmounts.end(), c.amount) - v->betAmounts.begin();
    // Centres the cell directly instead of dragging, so that each case lands on its amount
    // whatever the picker opened on.
    v->betCentre->CenterOn(v->betCells[static_cast<size_t>(at)].root->transform());
    engine.RunFor(1.5);
    ASSERT_EQ(v->selectedBetAmount, c.amount);
    ASSERT_TRUE(TapObject(v->pickerOkButton));
    if (c.sent) {
      // The class name is asserted first and fatally, because the static cast in the next check is
      // valid only for a raise state.
      ASSERT_EQ(Proposed(), std::vector<std::string>{"JUVRaceChallengeIssueRaiseBetState"});
      EXPECT_EQ(std::static_pointer_cast<JUVRaceChallengeIssueRaiseBetState>(recorder->proposals[0])->BetAmount,
                c.amount);
      EXPECT_FALSE(Shown(v->betPicker));
      EXPECT_EQ(v->notEnoughCashAlert(), nullptr);
    } else {
      EXPECT_TRUE(Proposed().empty());
      EXPECT_TRUE(Shown(v->betPicker));
      ASSERT_NE(v->notEnoughCashAlert(), nullptr);
      // The alert goes first because it lies over the picker; then the picker is closed so that
      // the next case can open it with the raise button again.
      TapAlertButton();
      ASSERT_TRUE(TapObject(v->pickerCancelButton));
    }
  }
}

// Each cell's root object is named after its index, and the view reads the centred index back from
// that name. Renaming a cell to anything else therefore changes which amount is selected.
TEST_F(ChallengeBettingViewTest, ACentredCellWhoseNameIsNoNumberCountsAsTheFirst) {
  const auto race = Wager(400, 200, 0);
  View* v = ViewOverRace(race);
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(TapObject(v->raiseButton));
  engine.RunFor(1.5);
  ASSERT_EQ(v->centeredIndex, 1);
  v->betCells[1].root->SetName("one");
  v->OnBetScrollViewCentered();
  EXPECT_EQ(v->centeredIndex, 0);
  EXPECT_EQ(v->selectedBetAmount, 0);
  // An index past the end still updates the tabs, and hides the up tab as the last cell does,
  // while the selected amount is left alone.
  v->ScrollViewDidScroll(99);  // out of the list: the amount stays
  EXPECT_EQ(v->selectedBetAmount, 0);
  EXPECT_FALSE(Shown(v->upTabGroup));
}

// ---- The bet badge -------------------------------------------------------------------------------

TEST_F(ChallengeBettingViewTest, TheBadgeFadesAfterASecondAndOnlyAFinishedFadeRestoresTheWaitingMarker) {
  const auto race = Wager(400, 200, 0);
  View* v = ViewOverRace(race);
  ASSERT_NE(v, nullptr);
  for (const bool restore : {false, true}) {
    for (const bool cutShort : {false, true}) {
      SCOPED_TRACE(std::string(restore ? "restore" : "no restore") + (cutShort ? ", cut short" : ""));
      GameObject* badge = v->cashBetBadge.Get();
      // Hidden before each case, so if the marker shows at the end it was this fade that restored
      // it.
      UIUtilities::SetActive(v->waitingMarker.Get(), false);
      v->AnimateCurrentBet(badge, restore);
      EXPECT_TRUE(badge->activeSelf());
      engine.RunFor(0.9);
      EXPECT_FLOAT_EQ(badge->GetComponent<UIWidget>()->alpha(), 1.0f) << "held for a second";
      // 1.5 s in, the one-second hold is over and the fade is under way, so the alpha lies
      // strictly between the two ends.
      engine.RunFor(0.6);
      const float midway = badge->GetComponent<UIWidget>()->alpha();
      EXPECT_GT(midway, 0.0f);
      EXPECT_LT(midway, 1.0f);
      // Removing the tweens drops the fade together with what it would do on finishing: the badge
      // stays active and the marker stays hidden even if a restore was asked for.
      if (cutShort) UITweener::RemoveAll(badge);
      engine.RunFor(1.0);
      EXPECT_EQ(badge->activeSelf(), cutShort);
      EXPECT_EQ(Shown(v->waitingMarker), restore && !cutShort);
    }
  }
}

// ---- Against the double's scripted opponent ------------------------------------------------------

TEST_F(ChallengeBettingViewTest, AChallengeIsAnsweredWithARaiseAndTheRaceStartsOnceEverythingIsSettled) {
  // Replaces the script from SetUp with one that also has a call, which answers the raise the
  // player makes below.
  Seat("accept@0.1,bet:300@0.1,call@0.3");
  View* v = ChallengeTheScriptedRacer();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(UntilState("JUVRaceChallengeBetIsToMeState"));
  const auto race = manager().challengeCurrentRace();
  ASSERT_TRUE(race);
  // The amounts come from the race as the double reported it, so the expected texts are computed
  // from it rather than written out.
  EXPECT_EQ(Text(v->potLabel), JUVViewHelper::FormatAmount(View::Stake(*race)));
  EXPECT_EQ(Text(v->cashBetLabel), JUVViewHelper::FormatAmount(View::RaisedStake(*race)));
  EXPECT_TRUE(Enabled(v->raiseButton));
  // The first tick comes after 100 ms, so 150 ms is enough to see it. The player has 30 s to
  // answer, and the opponent, further down, 35 s.
  engine.RunFor(0.15);
  EXPECT_EQ(Text(v->countdownLabel), "30");
  // The racer panel's spinner finishes fading out; the race scene is loaded meanwhile.
  engine.RunFor(0.4);
  EXPECT_TRUE(Views<JUVActivityView>().empty());
  DismissCarLoadAlerts();
  // Here the flag is set by the race scene's load itself. The call at the end can start the race
  // at once only because this has already happened.
  EXPECT_TRUE(v->unityDisplayReady);
  // Raise by the picker: 100, one tab up then one down.
  ASSERT_TRUE(TapObject(v->raiseButton));
  engine.RunFor(1.5);
  ASSERT_TRUE(TapObject(v->upTab));
  engine.RunFor(1.5);
  ASSERT_TRUE(TapObject(v->downTab));
  engine.RunFor(1.5);
  ASSERT_EQ(v->selectedBetAmount, 100);
  ASSERT_TRUE(TapObject(v->pickerOkButton));
  // Reached once the double has taken the raise, so the pot now shows the open stake and the bet
  // buttons are disabled while the opponent decides.
  ASSERT_TRUE(UntilState("JUVRaceChallengeBetIsToOpponentState"));
  EXPECT_EQ(Text(v->potLabel), JUVViewHelper::FormatAmount(View::OpenStake(*race)));
  EXPECT_FALSE(Enabled(v->callButton));
  engine.RunFor(0.15);
  EXPECT_EQ(Text(v->countdownLabel), "35");
  // The opponent's call settles the bet: the scene is loaded, so the race starts at once.
  ASSERT_TRUE(Pump([&] { return v->callSettled; })) << ChallengeState();
  EXPECT_EQ(ChallengeState(), "JUVRaceChallengeCallToMe");
  ChallengeRaceStartedAlertView* splash = v->raceStartedAlert();
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(v->gameObject()->activeSelf()) << "closed";
  EXPECT_FALSE(v->BetTimerRunning());
  // The splash runs for 1.6 s. At 1.5 s the lobby must still be betting, and 0.2 s later its
  // completion has moved the lobby on to racing.
  engine.RunFor(1.5);
  EXPECT_EQ(Current(), RaceLobbyMPBettingState::kClassName);
  engine.RunFor(0.2);
  EXPECT_EQ(Current(), RaceLobbyMPRacingState::kClassName);
  EXPECT_TRUE(Views<ChallengeRaceStartedAlertView>().empty());
}

// The race starts on whichever of the three conditions comes last, so each order ends with a
// different one. The check at the top of the inner loop proves that no one or two of them are
// enough.
TEST_F(ChallengeBettingViewTest, TheRaceStartWaitsForTheSceneTheOpponentAndTheCallInAnyOrder) {
  const auto race = Wager(600, 300, 0);
  const std::vector<std::string> orders[] = {{"scene", "opponent", "call"},
                                             {"call", "scene", "opponent"},
                                             {"opponent", "call", "scene"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order[0] + "," + order[1] + "," + order[2]);
    // The previous order ended in the racing state. Going through idle first makes ViewOverRace
    // enter the betting state afresh and build a new view.
    Active()->SetState(std::make_shared<RaceLobbyMPIdleState>());
    View* v = ViewOverRace(race);
    ASSERT_NE(v, nullptr);
    // Both flags are cleared by hand, and ViewOverRace has already cleared the scene's, so each
    // order starts with nothing fulfilled.
    v->opponentDisplayReady = false;
    v->callSettled = false;
    for (size_t i = 0; i < order.size(); ++i) {
      EXPECT_EQ(v->raceStartedAlert(), nullptr);
      if (order[i] == "scene") {
        NSNotificationCenter::DefaultCenter().PostNotification(
            RaceChallengeManager::MultiplayerRaceDisplayReadyNotification);
      } else if (order[i] == "opponent") {
        NSNotificationCenter::DefaultCenter().PostNotification(RaceChallengeManager::OpponentDisplayReadyNotification);
      } else {
        Display<JUVRaceChallengeIssueCallBetResponseReceivedState>(v, race);
      }
    }
    EXPECT_NE(v->raceStartedAlert(), nullptr);
    engine.RunFor(1.7);
    EXPECT_EQ(Current(), RaceLobbyMPRacingState::kClassName);
  }
}

// ---- The alerts ----------------------------------------------------------------------------------

// Every button of the view says what it does by its title.
TEST_F(ChallengeBettingViewTest, EveryButtonShowsItsTitle) {
  // Made straight from its class name, without a lobby state or a race behind it, so the test has
  // to destroy it itself at the end.
  auto* betting = NavigationCommander::SharedInstance().UIViewFromClassName<View>(T::kBettingViewClassName);
  ASSERT_NE(betting, nullptr);
  engine.RunFrame();
  const std::vector<std::pair<Handle<UIEventButton>, const char*>> buttons = {
      {betting->acceptButton, T::kAcceptTitleKey},      {betting->declineButton, T::kDeclineTitleKey},
      {betting->callButton, T::kCallTitleKey},          {betting->raiseButton, T::kRaiseTitleKey},
      {betting->backOutButton, T::kBackOutTitleKey},    {betting->upTab, T::kUpTabTitleKey},
      {betting->downTab, T::kDownTabTitleKey},          {betting->pickerOkButton, CommonTexts::kOkKey},
      {betting->pickerCancelButton, T::kBackOutCancelKey}};
  for (const auto& [button, key] : buttons) {
    ASSERT_TRUE(button.Get() && button->titleLabel.Get()) << key;
    // The picker's are put in once it shows.
    const auto* localize = button->titleLabel->gameObject()->GetComponent<UILocalize>();
    ASSERT_NE(localize, nullptr) << key;
    EXPECT_EQ(localize->key, key);
  }
  betting->betPicker->SetActive(true);
  engine.RunFrame();
  // In these tests a localized label shows its key as its text, so the title can be compared with
  // the key once the localizer has run.
  for (const auto& [button, key] : buttons) EXPECT_EQ(button->titleLabel->text(), key);
  GameObject::DestroyImmediate(betting->gameObject());
}

// The banner starts beyond the right edge, is at 150 after half a second, creeps to the centre by
// 1.5 s and is out on the left at just over 2 s. The block runs once, at the end of the exit and
// not before.
TEST_F(ChallengeBettingViewTest, TheAnnouncementSlidesInHoldsAndLeavesInTwoSeconds) {
  Screen::SetResolution(1000, 600);
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<ChallengeStartedAlertView>(
      T::kStartedAlertClassName);
  ASSERT_NE(alert, nullptr);
  int completions = 0;
  alert->InitializeWithDestructiveBlock([&](bool) { ++completions; });
  alert->Show();
  // Positions scale with the screen, which is why the resolution is fixed first: at a width of
  // 1,000 the banner starts at 1,500 and leaves at -1,000.
  EXPECT_FLOAT_EQ(alert->banner()->localPosition.x, 1500.0f);
  EXPECT_FLOAT_EQ(alert->exitLeft.x, -1000.0f);
  engine.RunFor(0.5);
  EXPECT_NEAR(alert->banner()->localPosition.x, 150.0f, 2.0f);
  engine.RunFor(1.0);
  EXPECT_NEAR(alert->banner()->localPosition.x, 0.0f, 2.0f);
  EXPECT_EQ(completions, 0);
  engine.RunFor(0.52);
  EXPECT_NEAR(alert->banner()->localPosition.x, -1000.0f, 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(alert->gameObject()->activeSelf());
  // Without a completion, hiding only deactivates.
  alert->InitializeWithDestructiveBlock(nullptr);
  alert->gameObject()->SetActive(true);
  alert->Hide();
  EXPECT_FALSE(alert->gameObject()->activeSelf());
  EXPECT_EQ(completions, 1);
}

// Completion hangs on a timer of its own, not on the end of the slide. Stopping the banner's tween
// therefore leaves the completion time as it was.
TEST_F(ChallengeBettingViewTest, TheRaceStartSplashCompletesAfter1600MsWhetherOrNotItsSlideHasEnded) {
  Screen::SetResolution(1000, 600);
  for (const bool slideStopped : {false, true}) {
    SCOPED_TRACE(slideStopped ? "slide stopped" : "slide runs");
    auto* splash = NavigationCommander::SharedInstance().UIViewFromClassName<ChallengeRaceStartedAlertView>(
        T::kRaceStartedAlertClassName);
    ASSERT_NE(splash, nullptr);
    int completions = 0;
    splash->Initialize("text", [&](bool) { ++completions; });
    splash->Show();
    EXPECT_FLOAT_EQ(splash->banner()->localPosition.x, 1500.0f);
    EXPECT_FLOAT_EQ(splash->picture()->transform()->localPosition.x, -2000.0f);
    // Removes only the banner's tweens. The picture slides separately, which is why its position
    // is checked in both cases and the banner's only when it still moves.
    if (slideStopped) UITweener::RemoveAll(splash->banner()->gameObject());
    engine.RunFor(0.32);
    if (!slideStopped) {
      EXPECT_NEAR(splash->banner()->localPosition.x, 150.0f, 1.0f);
    }
    EXPECT_NEAR(splash->picture()->transform()->localPosition.x, -150.0f, 1.0f);
    // 0.32 + 1.25 = 1.57 s is just short of the 1.6 s, and the next 0.05 s passes it, so the two
    // checks bracket the moment of completion.
    engine.RunFor(1.25);
    EXPECT_EQ(completions, 0);
    engine.RunFor(0.05);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(splash->HideTimerRunning());
    EXPECT_FALSE(splash->gameObject()->activeSelf());
    // The splash goes before the next case makes its own, and the frame after it lets the
    // destruction take effect.
    GameObject::Destroy(splash->gameObject());
    engine.RunFrame();
  }
  // The platform's return to the front hides it at once; a null completion only deactivates.
  auto* splash = NavigationCommander::SharedInstance().UIViewFromClassName<ChallengeRaceStartedAlertView>(
      T::kRaceStartedAlertClassName);
  ASSERT_NE(splash, nullptr);
  splash->Initialize("", nullptr);
  splash->Show();
  NSNotificationCenter::DefaultCenter().PostNotification(
      ChallengeRaceStartedAlertView::ApplicationDidBecomeActiveNotification);
  EXPECT_FALSE(splash->gameObject()->activeSelf());
  EXPECT_FALSE(splash->HideTimerRunning());
  // Runs past the 1.6 s at which the timer would have fired, to show that the early hide stopped
  // it and that the null completion is not called.
  engine.RunFor(2.0);
}

}  // namespace
}  // namespace lobbytest
