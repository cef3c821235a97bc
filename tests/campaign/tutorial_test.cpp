// The first-run tutorial with the real player store signed in against the game-server double:
// who is in the tutorial, the scene's loading steps and the main chain as tables of step classes,
// the steps reported to the double (and the one checkpoint that reaches the install tracker), the
// alert a lost race shows, the overlay's Go button, back key and intro images, and the alert's
// layouts and backgrounds, each made by class name from its registry row.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/execute_block_process.h"
#include "app/unity/steps/unity_set_cam_operator_process.h"
#include "app/unity/steps/unity_set_scene_director_process.h"
#include "campaign/tutorial/tutorial_alert_view.h"
#include "campaign/tutorial/tutorial_install.h"
#include "campaign/tutorial/tutorial_manager.h"
#include "campaign/tutorial/tutorial_race_overlay_view.h"
#include "campaign/tutorial/tutorial_steps.h"
#include "campaign/tutorial/tutorial_texts.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/camera_signal_notifications.h"
#include "foundation/unity_timer.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "platform/adx_tracking.h"
#include "race/race_results.h"
#include "race/race_results_services.h"
#include "scene/camera/abstract_cam_operator.h"
#include "scene/direction/abstract_scene_direction.h"
#include "scene/camera/tutorial_cam_operators.h"
#include "scene/intro/intro_texts.h"
#include "tests/app/unity_queue_fixture.h"
#include "tests/player/player_double_fixture.h"
#include "tests/support/device_flags_override.h"
#include "tests/support/report_capture.h"
#include "lobby/lobby_neighbours.h"
#include "ui/navigation_commander.h"
#include "ui/screens/navigation_item.h"
#include "dealership/showroom/dealership_view.h"
#include "dealership/showroom/showroom_texts.h"
#include "dealership/showroom/vc_dealership_manager.h"
#include "dealership/showroom/vc_dealership_tree_nodes.h"
#include "model/car.h"
#include "model/ss_race.h"
#include "model/ss_user_car.h"
#include "model/user_car.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using namespace TutorialTexts;
using playertest::Json;

// A step as text; camera operators and scene directions handed over as objects by their class.
std::string Describe(const AbstractProcess& step) {
  // The pointer test is joined with a check of the object, since such a step may carry no
  // operator. In that case it falls through to the shared Describe at the end.
  if (const auto* s = dynamic_cast<const UnitySetCamOperatorProcess*>(&step); s && s->camOperator) {
    return "UnitySetCamOperatorProcess(" + s->camOperator->ClassName() + ", '" +
           s->notificationName + "')";
  }
  if (const auto* s = dynamic_cast<const UnitySetSceneDirectorProcess*>(&step); s && s->sceneDirection) {
    return "UnitySetSceneDirectorProcess(" + s->sceneDirection->ClassName() + ")";
  }
  if (dynamic_cast<const DisplayTutorialMessageProcess*>(&step)) return "DisplayTutorialMessageProcess";
  return unityqueue::Describe(step);
}

// Running steps come first and queued ones after, which is the order in which the chain works
// through them. The chain is only read, so calling this before and after an event shows whether
// the event released a step.
std::vector<std::string> Steps(EmptyParentProcess& chain) {
  std::vector<std::string> steps;
  for (const auto& child : chain.Manager().runningProcesses()) steps.push_back(Describe(*child));
  for (const auto& child : chain.Manager().queuedProcesses()) steps.push_back(Describe(*child));
  return steps;
}

// The avatar popup as the tutorial opens it: keeps its text and its button's action.
class FakeAvatarPopup : public UIView, public LobbyAvatarAlert {
 public:
  COMPONENT_CLONE(FakeAvatarPopup)
  static inline std::vector<std::string> shown;
  // Static, like the list of texts, because the popup is created inside the navigation code from
  // its class name and the test never holds the instance. It keeps the latest popup's action, and
  // calling it plays the part of the player's tap.
  static inline std::function<void()> accept;
  void InitHint(int32_t, const std::string& text, const std::string&, std::function<void()> onButton) override {
    shown.push_back(text);
    accept = std::move(onButton);
  }
  void ShowWithAnimation(bool) override {}
};

// While it lives, the avatar popup's row makes the recording popup (the real row, when there is
// one, comes back after).
struct RecordingAvatarPopup {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  std::string className{LobbyAvatarAlert::kClassName};
  // Member initialisers run in order and before the constructor's body, so the real path is read
  // while the real row still exists. It is empty when there was no such row, and the destructor
  // then restores nothing.
  std::string realPath = registry.GetPrefabPathFromClassName(className);
  RecordingAvatarPopup() {
    registry.RemoveRow(className);
    registry.AddRow(className, "Tests/FakeAvatarPopup",
                    [](GameObject& root) { root.AddComponent<FakeAvatarPopup>(); });
    // The record is static and would still hold the texts of an earlier test, along with an action
    // whose owner may be gone.
    FakeAvatarPopup::shown.clear();
    FakeAvatarPopup::accept = nullptr;
  }
  ~RecordingAvatarPopup() {
    registry.RemoveRow(className);
    if (!realPath.empty()) registry.AddRow(className, realPath);
  }
};

// Supplies only the signed-in id. The id stays empty until SetUp fills it, because the slot below
// is installed while the fixture is being built.
class SignedInPlayer : public RaceResultsPlayerInfo {
 public:
  std::optional<std::string> id;
  std::optional<std::string> SignedInUserID() override { return id; }
};

class TutorialTest : public playertest::PlayerDoubleTest {
 protected:
  void SetUp() override {
    UnityTimer::SharedInstance();
    RegisterTutorialScreens();
    // Gives the test a manager with no chain, no overlay, a race count of zero and restart mode
    // off, since these live in the shared instance.
    TutorialManager::ResetSharedInstance();
    // No catalogue unless the case loads one: an earlier case's records would stay in the
    // libraries (clearing them drops only the objects built).
    StaticDataLibraryManager::OnApplicationQuit();
    AdXTracking::ClearRecordedCalls();
    player.id = userId;
    // No cars, checkpoint 0 and version 0 together are what puts a player in the tutorial, so
    // every test starts as a new player unless it changes one of them.
    store().User()->Cars.clear();
    store().User()->TutorialCheckpoint = 0;
    store().User()->TutorialVersion = 0;
  }
  void TearDown() override {
    // The manager goes first, while the screens it may still refer to exist. The navigation stacks
    // and then the catalogue follow.
    TutorialManager::ResetSharedInstance();
    NavigationCommander::SharedInstance().ResetStacks();
    // A test that loaded the sample catalogue leaves none behind.
    StaticDataLibraryManager::SharedInstance().ClearAllLibraries();
  }

  TutorialManager& tutorial() { return TutorialManager::SharedInstance(); }

  // The tutorial-step entries the double recorded, as their data.
  std::vector<Json> StepEntries() const {
    // Reads what the double recorded and not what the client queued. A step shows up here only
    // after its sync request has arrived, which is why the tests wrap these calls in Until.
    std::vector<Json> steps;
    for (const Json& entry : SyncEntries()) {
      if (entry.value("action", "") == TutorialStepAction) steps.push_back(entry["data"]);
    }
    return steps;
  }
  std::vector<std::string> StepNames() const {
    std::vector<std::string> names;
    for (const Json& data : StepEntries()) names.push_back(data.value("step", ""));
    return names;
  }
  size_t ActionCount(std::string_view action) const {
    size_t count = 0;
    // The comparison is a bool, which adds 1 for a match and 0 otherwise.
    for (const Json& entry : SyncEntries()) count += entry.value("action", "") == action;
    return count;
  }

  // Looks for a part of the message in the captured reports, so a test can name the telling words
  // and ignore the rest.
  bool Reported(std::string_view text) const {
    for (const auto& report : reports.reports()) {
      if (report.message.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Builds a view through the registry as the game does, so a missing or wrong row yields null
  // here. That is why the callers assert on the result first.
  template <class T>
  T* Make(std::string_view className) {
    return NavigationCommander::SharedInstance().UIViewFromClassName<T>(std::string(className));
  }

  // Plays count frames of the given length. Frames(3) moves the game on by a twentieth of a
  // second, enough for a chain to take a few steps, while Frames(2, 1.0) passes two whole seconds
  // in two frames.
  void Frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) engine.RunFrame(seconds);
  }

  SignedInPlayer player;
  SlotInstallation<RaceResultsPlayerInfo> playerSlot =
      ServiceSlot<RaceResultsPlayerInfo>::InstallScoped(player);
  testsupport::ReportCapture reports;
};

TEST_F(TutorialTest, ANewPlayerWithoutCarsAndCheckpointIsInTheTutorial) {
  struct Case {
    const char* name;
    int32_t cars, checkpoint, version;
    bool active;
  };
  // All three conditions must hold: no car, a checkpoint of 0 or below, and version 0. The last
  // three rows each break exactly one of them.
  const Case cases[] = {
      {"new player", 0, 0, 0, true},
      {"negative checkpoint", 0, -1, 0, true},
      {"one car", 1, 0, 0, false},
      {"checkpoint 1", 0, 1, 0, false},
      {"version 1", 0, 0, 1, false},
  };
  const auto user = store().User();
  for (const Case& row : cases) {
    user->Cars.clear();
    for (int i = 0; i < row.cars; ++i) user->Cars.push_back(std::make_shared<UserCar>());
    user->TutorialCheckpoint = row.checkpoint;
    user->TutorialVersion = row.version;
    EXPECT_EQ(tutorial().isTutorialActive(), row.active) << row.name;
  }
  user->Cars.clear();
  store().SetUser(nullptr);
  EXPECT_FALSE(tutorial().isTutorialActive()) << "nobody signed in";
  // The same user object goes back into the store, since TearDown and the base fixture run after
  // this with a player signed in.
  store().SetUser(user);
}

TEST_F(TutorialTest, TheSceneLoadAddsTheTrackTheBlackShotThePlayerCarAndTheDismissal) {
  // Any city other than 0 would do. It makes the 0 checked below proof that loading the scene
  // wrote the value.
  UnityCommManager::SharedInstance().CurrentTrackCity = 3;
  EmptyParentProcess chain;
  // The steps are appended to the caller's own chain and that chain is returned, so a caller can
  // go on adding to it. Nothing starts here, so the whole list is still there to compare.
  EXPECT_EQ(&tutorial().LoadTutorialScene(chain), &chain);
  EXPECT_EQ(UnityCommManager::SharedInstance().CurrentTrackCity, 0);
  const std::string car = "UnityLoadCarProcess(car 31, slot 1, car_materials, noreflection, race true, "
                          "overrides true, size 19)";
  // The order carries the meaning: the black camera hides the track while the player's car loads,
  // the opening camera is set only once the car is in place, and the overlay is dismissed after
  // both.
  EXPECT_EQ(Steps(chain), (std::vector<std::string>{
                              "UnityLoadSceneProcess(race)", "?", "?", "?",
                              "UnitySetCamOperatorProcess(BlackScreenCamOperator, '')",
                              "ExecuteBlockProcess", car,
                              "UnitySetCamOperatorProcess(TutorialCameraZeroCamOperator, '')",
                              "DismissUnityOverlayProcess(true)", "ExecuteBlockProcess"}));
}

TEST_F(TutorialTest, TheMainChainWaitsForTheOverlayAndEachAdvanceAndASecondStartReplacesIt) {
  tutorial().StartTutorial();
  const std::shared_ptr<EmptyParentProcess> first = tutorial().CurrentChain();
  ASSERT_TRUE(first);
  const std::string dismissed = "UnityOverlayDismissedNotification";
  // The first step waits for the overlay's dismissal, which this test never posts. The chain
  // therefore stands still with all 18 steps unfinished, and its whole plan can be read after any
  // number of frames.
  std::vector<std::string> expected{
      "UnitySetCamOperatorProcess(TutorialCameraOneCamOperator, '" + dismissed + "')",
      "ExecuteBlockProcess",
      "UnitySetCamOperatorProcess(TutorialCameraTwoCamOperator, 'TutorialAdvanceNotification')",
      "DisplayTutorialMessageProcess",
      "UnitySetCamOperatorProcess(TutorialCameraThreeCamOperator, 'TutorialAdvanceNotification')",
      "DisplayTutorialMessageProcess",
      "ExecuteBlockProcess",
      "ExecuteBlockProcess",
      "DisplayTutorialMessageProcess",
      "ExecuteBlockProcess",
      // The reload and the race.
      "ExecuteBlockProcess",
      "UnitySetCamOperatorProcess(BlackScreenCamOperator, '')",
      "UnitySetSceneDirectorProcess(ResetRaceSceneDirection)",
      "UnityLoadCarProcess(car 26, slot 0, car_materials, noreflection, race true, overrides true, size 15)",
      "UnityLoadCarProcess(car 31, slot 1, car_materials, noreflection, race true, overrides true, size 19)",
      "ExecuteBlockProcess",
      "UnitySetCamOperatorProcess(ChallengeStartedCamOperator, '')",
      "ExecuteBlockProcess"};
  Frames(3);
  EXPECT_EQ(Steps(*first), expected);
  // An advance before any step waits for it releases nothing.
  NSNotificationCenter::DefaultCenter().PostNotification(TutorialAdvanceNotification);
  Frames(3);
  EXPECT_EQ(Steps(*first), expected);

  tutorial().StartTutorial();
  // The first chain is still held by the test, so a new chain cannot reuse its address and the
  // comparison of pointers is reliable.
  EXPECT_NE(tutorial().CurrentChain(), first);
  EXPECT_TRUE(first->IsAborted()) << "only one chain shows its steps";
  ASSERT_TRUE(WaitForRequests("sync"));
  // Each start sends its own StartTrackTutorial, so a replaced chain does not take its report
  // back. Waiting for two also covers the case where they arrive in separate requests.
  EXPECT_TRUE(Until([&] { return ActionCount("StartTrackTutorial") == 2; }));
}

TEST_F(TutorialTest, TheCameraTourMovesOnTheSignalTheWelcomeAndEachGoAndShowsEachMessage) {
  // Replaces the popup's row before the tutorial starts. The chain asks for the popup by class
  // name, so a later replacement would miss the welcome.
  RecordingAvatarPopup popupRow;
  auto* overlay = Make<TutorialRaceOverlayView>(TutorialRaceOverlayViewClass);
  ASSERT_NE(overlay, nullptr);
  // The chain writes its messages to the overlay registered here, and the test reads them back
  // from the same object.
  tutorial().SetTutorialOverlay(overlay);
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // Calls the button's callback directly, without a tap on the screen, and then plays three frames
  // so that the released step finishes and the next one shows its message.
  const auto go = [&] {
    overlay->raceButton.Get()->OnClickCallback.Invoke(overlay->raceButton.Get());
    Frames(3);
  };
  const auto label = [&] { return overlay->avatarLabel.Get()->text(); };
  EXPECT_EQ(overlay->raceButton.Get()->titleLabel.Get()->text(), Localization::Get(std::string(GoButtonKey)))
      << "the Go button says what the messages tell the player to tap";

  tutorial().StartTutorial();
  Frames(3);
  // An advance is not remembered. If it were, the tour would later skip a camera and the message
  // checks below would be one step ahead.
  go();  // nothing waits for it yet
  center.PostNotification("UnityOverlayDismissedNotification");
  Frames(3);
  EXPECT_TRUE(FakeAvatarPopup::shown.empty()) << "the welcome waits for camera one";
  // Camera one has two gates: the overlay's dismissal starts it, and this signal, which carries
  // the camera's own text, marks its end. Only then does the welcome open.
  center.PostNotificationWithExtraInfo(CameraSignalNotifications::kBoth[0],
                                       std::string(TutorialCameraTexts::TutorialCameraOneSignal));
  Frames(3);
  ASSERT_EQ(FakeAvatarPopup::shown, (std::vector<std::string>{Localization::Get(std::string(WelcomeKey))}));
  EXPECT_EQ(label(), "");
  // Accepting the popup moves the chain on in place of a Go. The label was still blank just
  // before, so the first message must come from this call.
  FakeAvatarPopup::accept();  // the welcome accepted: camera two, the first message
  Frames(3);
  EXPECT_EQ(label(), Localization::Get(std::string(MessageOneKey)));
  go();  // camera three, the second message, the tour done
  EXPECT_EQ(label(), Localization::Get(std::string(MessageTwoKey)));
  go();  // the first race: no tutorial cars in this catalogue, so no race
  EXPECT_EQ(label(), Localization::Get(std::string(LaunchMessageKey)));
  // SetUp leaves the catalogue empty, so the race cannot be built. The chain reports this and
  // still shows its launch message, which lets the tour be tested without a race.
  EXPECT_TRUE(Reported("a tutorial car is missing from the catalogue"));
  ASSERT_TRUE(Until([&] { return StepNames().size() == 3; }));
  EXPECT_EQ(StepNames(), (std::vector<std::string>{"welcome_accepted", "camera_tour_done", "first_race_started"}));
  // None of the three steps is marked as a checkpoint, which is also why the install tracker has
  // recorded no call.
  for (const Json& step : StepEntries()) EXPECT_FALSE(step.contains("checkpoint"));
  EXPECT_TRUE(AdXTracking::RecordedCalls().empty());
}

// With the sample catalogue's tutorial cars: the first race against the computer car, its results
// popup into restart mode, a lost race's alert whose OK reloads both cars, and a won race's finish
// popup that opens the showroom in claim mode on the tutorial's three cars and cleans up.
TEST_F(TutorialTest, TheRacesResultsRestartsAndFinishLeadToTheClaimShowroom) {
  // The cars must be in the libraries before ConfigureRace looks them up. Without them it
  // configures nothing, as a later test shows.
  LoadSamplePackage();
  RegisterDealershipView();
  RecordingAvatarPopup popupRow;
  auto* overlay = Make<TutorialRaceOverlayView>(TutorialRaceOverlayViewClass);
  ASSERT_NE(overlay, nullptr);
  tutorial().SetTutorialOverlay(overlay);
  int firstRaceDone = 0;
  struct Counter : NotificationObserver {
    int* count;
    void Count() { ++*count; }
  } counter;
  // The observer counts into a local variable through a pointer, so a second notification for the
  // same popup would show as 2.
  counter.count = &firstRaceDone;
  NSNotificationCenter::DefaultCenter().AddObserver<&Counter::Count>(&counter, TutorialFirstRaceDoneNotification);

  // The first race: the computer opponent and the player's grip, at the tutorial's location.
  tutorial().ConfigureRace();
  ASSERT_NE(overlay->RaceManager, nullptr);
  const std::shared_ptr<SSRace> race = overlay->RaceManager->SsRace;
  ASSERT_NE(race, nullptr);
  ASSERT_NE(race->BeingChallengedUser, nullptr);
  EXPECT_EQ(race->BeingChallengedUser->NickName, std::string(OpponentNickName));
  EXPECT_EQ(race->BeingChallengedUser->UserID, std::string(OpponentIdAndAvatar));
  EXPECT_EQ(race->BeingChallengedUser->Avatar, std::string(OpponentIdAndAvatar));
  EXPECT_TRUE(race->BeingChallengedUser->Ai);
  EXPECT_EQ(race->BeingChallengedUser->ImgVersion, 1);
  ASSERT_NE(race->ChallengeUser, nullptr);
  EXPECT_EQ(race->ChallengeUser->UserID, userId);
  ASSERT_TRUE(race->ChallengeSSUserCar && race->ChallengeSSUserCar->RaceCarData);
  // The extra grip is found on the car data of the race's own record, so it is in force before the
  // race starts.
  EXPECT_EQ(race->ChallengeSSUserCar->RaceCarData->GripIncrease, TutorialManager::kPlayerGripIncrease);
  // The tutorial's opponent user has the id OpponentUserID, while the racer in the record carries
  // OpponentIdAndAvatar. The two are separate constants and are not interchangeable.
  EXPECT_EQ(tutorial().TutorialOpponentUser()->UserID, std::string(OpponentUserID));
  // Cars 26 and 31 are the same ids the chain's loading steps name, so the models on the track
  // match the cars in the race.
  EXPECT_EQ(tutorial().OpponentCar()->CarID, 26);
  EXPECT_EQ(tutorial().PlayerCar()->CarID, 31);
  EXPECT_EQ(overlay->RaceManager->raceLocationType, RaceLocationType::Tutorial);
  EXPECT_EQ(overlay->RaceManager->NumSpectators, 0);

  // Its results, lost or won, open the first results popup; accepting it releases the chain.
  RaceResults lost;
  // With no foul and a reaction of 1.5 s, above the 1.0 s limit, these results would give the
  // slow-start alert. Outside restart mode they open the first-results popup instead, and the same
  // object is used again later to reach the alert.
  lost.Winner = race->BeingChallengedUser;
  lost.LoserRT = 1.5;
  tutorial().ShowRaceResults(lost);
  ASSERT_EQ(FakeAvatarPopup::shown, (std::vector<std::string>{Localization::Get(std::string(FirstResultsKey))}));
  EXPECT_FALSE(tutorial().RestartMode());
  FakeAvatarPopup::accept();
  // The mode changes when the popup is accepted and not when it is shown. From here on the same
  // lost results are handled as a real loss.
  EXPECT_TRUE(tutorial().RestartMode());
  EXPECT_EQ(firstRaceDone, 1);

  // The second race is configured with the opponent's reaction time and no spectators.
  tutorial().ConfigureRace();
  EXPECT_EQ(overlay->RaceManager->NumSpectators, TutorialManager::kRestartSpectators);
  EXPECT_EQ(overlay->RaceManager->RoomType, 0);

  // A slow start loses: the alert of state 2 with its OK button; OK starts the reload chain.
  tutorial().ShowRaceResults(lost);
  // The overlay is not asked for the alert; it is found in the scene by its object name, which
  // proves that it was really put up.
  GameObject* alertObject = GameObject::Find("TUTORIALALERTVIEW");
  ASSERT_NE(alertObject, nullptr);
  auto* alert = alertObject->GetComponent<TutorialAlertView>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->state, TutorialAlertViewState::SlowStart);
  EXPECT_TRUE(alert->okButton.Get()->transform()->parent()->gameObject()->activeSelf());
  // Kept so that the chain started by OK can be told from the one before it. Both may not be the
  // same object, and the new one must already be running.
  const std::shared_ptr<EmptyParentProcess> before = tutorial().CurrentChain();
  alert->okButton.Get()->OnClickCallback.Invoke(alert->okButton.Get());
  ASSERT_NE(tutorial().CurrentChain(), nullptr);
  EXPECT_NE(tutorial().CurrentChain(), before);
  EXPECT_TRUE(tutorial().CurrentChain()->ProcessProgressable().CurrentState().IsRunning());

  // A win: the finish popup; accepting it opens the claim showroom and cleans up.
  RaceResults won;
  won.Winner = race->ChallengeUser;
  tutorial().ShowRaceResults(won);
  // Two popups in all: the first results and this finish. The lost race in between added none,
  // because it showed an alert.
  ASSERT_EQ(FakeAvatarPopup::shown.size(), 2u);
  EXPECT_EQ(FakeAvatarPopup::shown[1], Localization::Get(std::string(FinishKey)));
  // Holds the reload chain beyond the clean-up, so that its aborted state can still be read after
  // the manager has let go of it.
  const std::shared_ptr<EmptyParentProcess> reload = tutorial().CurrentChain();
  FakeAvatarPopup::accept();
  Frames(2);
  NavigationItemList* stack = NavigationCommander::SharedInstance().MainStack();
  ASSERT_TRUE(stack && stack->Count() > 0);
  const NavigationItem& top = *stack->LastItem();
  EXPECT_EQ(top.Scene, TutorialManager::kShowroomScene);
  // The cast gives null for any other view, so this checks the class of the screen on top of the
  // stack along with its scene.
  auto* showroom = dynamic_cast<DealershipView*>(top.OverlayView.Get());
  ASSERT_NE(showroom, nullptr);
  EXPECT_EQ(showroom->EntryMode(), ShowroomTexts::DealershipEntryModeClaim);
  ASSERT_TRUE(showroom->Manager() && showroom->Manager()->Tree());
  // The showroom's tree is read two levels deep: each root's children must be car nodes that can
  // be claimed and have a car. Their ids are gathered in display order, so the comparison below
  // covers the order of the cars as well as the choice.
  std::vector<int32_t> claimCars;
  for (const auto& root : showroom->Manager()->Tree()->GetRootTreeNodes()) {
    for (const auto& child : root->ChildrenNodes()) {
      const auto* car = dynamic_cast<const VCDealershipCarTreeNode*>(child.get());
      ASSERT_TRUE(car && car->IsClaimableCar() && car->Car());
      claimCars.push_back(car->Car()->CarID());
    }
  }
  EXPECT_EQ(claimCars, TutorialManager::kClaimCarIDs);
  // Accepting the finish puts the manager back to its starting state: restart mode off, the race
  // count at 0 and the pending reload stopped, so it cannot load cars behind the showroom.
  EXPECT_FALSE(tutorial().RestartMode());
  EXPECT_EQ(tutorial().RaceCounter(), 0);
  EXPECT_TRUE(reload->IsAborted());

  ASSERT_TRUE(Until([&] { return StepNames().size() == 6; }));
  // The lost second race leaves no step of its own: the list goes from the second configuration
  // straight to the win.
  EXPECT_EQ(StepNames(), (std::vector<std::string>{"first_race_configured", "first_race_finished",
                                                   "first_results_accepted", "second_race_configured",
                                                   "tutorial_race_won", "tutorial_finished"}));
  // The counter and its int are locals, so the observer is removed before they go out of scope.
  NSNotificationCenter::DefaultCenter().RemoveObserver(&counter);
}

TEST_F(TutorialTest, StepsReachTheDoubleInOrderAndOnlyTheCheckpointReachesTheInstallTracker) {
  tutorial().TrackTutorialStep(std::string(StepWelcomeAccepted));
  tutorial().TrackTutorialStep(std::string(StepCameraTourDone));
  // The second argument marks the step as a checkpoint. It adds "checkpoint": 1 to the entry and
  // passes the step on to the install tracker as well.
  tutorial().TrackTutorialStep("car_claimed", true);
  ASSERT_TRUE(Until([&] { return StepEntries().size() == 3; }));
  const std::vector<Json> entries = StepEntries();
  EXPECT_EQ(StepNames(), (std::vector<std::string>{"welcome_accepted", "camera_tour_done", "car_claimed"}));
  EXPECT_FALSE(entries[0].contains("checkpoint"));
  EXPECT_FALSE(entries[1].contains("checkpoint"));
  // The default of 0 lets a missing field fail as an ordinary comparison.
  EXPECT_EQ(entries[2].value("checkpoint", 0), 1);
  const auto calls = AdXTracking::RecordedCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "SendAdXEvent");
  const std::vector<std::string> crumbs = reports.breadcrumbs();
  // Each step also leaves a breadcrumb, a fixed prefix followed by its name, whether or not it is
  // a checkpoint.
  for (const char* step : {"welcome_accepted", "camera_tour_done", "car_claimed"}) {
    EXPECT_NE(std::find(crumbs.begin(), crumbs.end(), std::string(BreadcrumbPrefix) + step), crumbs.end())
        << step;
  }
}

TEST_F(TutorialTest, ALostRaceShowsTheFoulSlowStartOrLostAlert) {
  struct Case {
    bool fouled;
    double reactionTime;
    int32_t state;
  };
  // A foul comes first whatever the reaction time, so 2.0 s with a foul is state 0 and not 2.
  // Without one the limit is strict: exactly 1.0 s is an ordinary loss, state 4, and 1.01 s is a
  // slow start, state 2.
  const Case cases[] = {{true, 2.0, 0}, {true, 0.1, 0}, {false, 1.0, 4}, {false, 1.01, 2}, {false, 0.3, 4}};
  for (const Case& row : cases) {
    RaceResults results;
    results.PlayerFouled = row.fouled;
    results.Winner = std::make_shared<SSUser>();
    // The opponent is named as the winner, which makes each row a loss for the player.
    results.Winner->UserID = std::string(OpponentIdAndAvatar);
    results.LoserRT = row.reactionTime;
    EXPECT_EQ(TutorialManager::AlertStateForLoss(results), row.state)
        << "foul " << row.fouled << ", reaction " << row.reactionTime;
  }
}

TEST_F(TutorialTest, ARaceWithoutTheTutorialCarsIsNotConfigured) {
  auto* overlay = Make<TutorialRaceOverlayView>(TutorialRaceOverlayViewClass);
  ASSERT_NE(overlay, nullptr);
  tutorial().SetTutorialOverlay(overlay);
  tutorial().ConfigureRace();
  // The overlay's race stays null when the cars are missing, so code that uses it has to allow for
  // that. The failure is reported but not thrown.
  EXPECT_EQ(overlay->RaceManager, nullptr);
  EXPECT_TRUE(Reported("a tutorial car is missing from the catalogue"));
}

TEST_F(TutorialTest, GoAndTheBackKeyEachPostOneAdvance) {
  auto* overlay = Make<TutorialRaceOverlayView>(TutorialRaceOverlayViewClass);
  ASSERT_NE(overlay, nullptr);
  int advances = 0;
  struct Counter : NotificationObserver {
    int* count;
    void Count() { ++*count; }
  } counter;
  counter.count = &advances;
  NSNotificationCenter::DefaultCenter().AddObserver<&Counter::Count>(&counter, TutorialAdvanceNotification);
  overlay->raceButton.Get()->OnClickCallback.Invoke(overlay->raceButton.Get());
  // The button posts during the call itself, so no frame is needed before this check.
  EXPECT_EQ(advances, 1);
  // A key press is seen only when a frame reads the input, hence the frames that follow. Three are
  // played although one press is injected, so a handler that fires in each frame would count past
  // 2.
  Input::Current()->InjectKeyPress(KeyCode::Escape);
  Frames(3);
  EXPECT_EQ(advances, 2);
  NSNotificationCenter::DefaultCenter().RemoveObserver(&counter);
}

TEST_F(TutorialTest, IntroStepsShowTheirImageForThreeSecondsAndLaterStepsOnlyCount) {
  auto* overlay = Make<TutorialRaceOverlayView>(TutorialRaceOverlayViewClass);
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->creditsView.Get()->activeSelf());
  // Each notification moves the intro on by one step. The test posts them itself in place of the
  // intro animation.
  const auto step = [] {
    NSNotificationCenter::DefaultCenter().PostNotification(TutorialIntroAnimationStepNotification);
  };
  const auto shown = [](const Handle<UISprite>& sprite) { return sprite.Get()->gameObject()->activeSelf(); };
  step();
  EXPECT_EQ(overlay->introStep, 1);
  EXPECT_TRUE(overlay->creditsView.Get()->activeSelf());
  EXPECT_TRUE(shown(overlay->juvImageView));
  // Two frames of one second make 2 s, inside the limit of 3. The next pair brings the total to 4
  // s, and the image goes together with the credits view that holds it.
  Frames(2, 1.0);
  EXPECT_TRUE(shown(overlay->juvImageView)) << "still within 3 s";
  Frames(2, 1.0);
  EXPECT_FALSE(shown(overlay->juvImageView));
  EXPECT_FALSE(overlay->creditsView.Get()->activeSelf());
  step();
  EXPECT_TRUE(shown(overlay->sponsorImageView));
  // No time passes between the second and third step, so the sponsor image is still within its 3
  // s. The new step must hide it at once and not leave it to its timer.
  step();
  EXPECT_TRUE(shown(overlay->logoImageView));
  EXPECT_FALSE(shown(overlay->sponsorImageView));
  // Sets the counter by hand so that the next notification counts as 5. Going through step 4 would
  // start the tutorial, which the last check of this test rules out.
  overlay->introStep = 4;
  step();
  EXPECT_EQ(overlay->introStep, 5);
  EXPECT_TRUE(overlay->creditsView.Get()->activeSelf());
  EXPECT_FALSE(shown(overlay->juvImageView));
  EXPECT_FALSE(shown(overlay->sponsorImageView));
  EXPECT_EQ(tutorial().CurrentChain(), nullptr) << "only step 4 starts the tutorial";
}

TEST_F(TutorialTest, TheRaceAvatarMovesUpAndHidesAfterFiveSeconds) {
  auto* overlay = Make<TutorialRaceOverlayView>(TutorialRaceOverlayViewClass);
  ASSERT_NE(overlay, nullptr);
  overlay->Show();
  GameObject* avatar = overlay->avatarView.Get();
  avatar->SetActive(true);
  // Read before the move, since the shift of 300 is relative to wherever the layout put the
  // avatar.
  const float y = avatar->transform()->localPosition.y;
  overlay->AdjustAvatarViewForRace();
  EXPECT_FLOAT_EQ(avatar->transform()->localPosition.y, y + 300.0f);
  EXPECT_FALSE(overlay->raceButton.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(overlay->raceButtonArrow.Get()->gameObject()->activeSelf());
  // Four seconds in, the avatar must still be there. Two more make 6 s, past the limit of 5.
  Frames(4, 1.0);
  EXPECT_TRUE(avatar->activeSelf());
  Frames(2, 1.0);
  EXPECT_FALSE(avatar->activeSelf());
}

TEST_F(TutorialTest, TheFoulAlertsCallbackRunsAfterTheAlertIsForgotten) {
  auto* overlay = Make<TutorialRaceOverlayView>(TutorialRaceOverlayViewClass);
  ASSERT_NE(overlay, nullptr);
  bool cleared = false;
  overlay->ShowRaceFoulMessage([&] {
    // Runs inside the callback, so it records whether the overlay had already let go of the foul
    // alert at that moment.
    cleared = overlay->currentAlert() == nullptr;
    // Opens another alert from within the callback. If the overlay forgot its alert after the
    // callback and not before, it would drop this new one and lose the means to hide it.
    overlay->ShowShiftAlertView();
  });
  TutorialAlertView* foul = overlay->currentAlert();
  ASSERT_NE(foul, nullptr);
  EXPECT_EQ(foul->state, TutorialAlertViewState::Foul);
  // The OK button closes the foul alert and runs the callback within this call, so the results can
  // be checked on the next line.
  foul->okButton.Get()->OnClickCallback.Invoke(foul->okButton.Get());
  EXPECT_TRUE(cleared);
  ASSERT_NE(overlay->currentAlert(), nullptr) << "the alert opened by the callback is kept";
  EXPECT_EQ(overlay->currentAlert()->state, TutorialAlertViewState::Shift);
  overlay->HideShiftAlertView();
  EXPECT_EQ(overlay->currentAlert(), nullptr);
  overlay->HideShiftAlertView();  // none: nothing happens
}

TEST_F(TutorialTest, EachAlertStateLaysOutItsTextsPanelsBackgroundAndPointer) {
  struct Case {
    TutorialAlertViewState state;
    std::string_view label1, label2;
    bool lower, secondPanel, highlight;
    std::string_view background;
    int anchor;
  };
  // Each layout follows from the state alone. Shift and Lost share the second panel, the third
  // background and anchor 3 and differ only in their text; the other three use the lower label,
  // and each has its own anchor.
  const Case cases[] = {
      {TutorialAlertViewState::Foul, FoulHeadingKey, FoulTextKey, true, false, true, AlertBackgroundOne, 0},
      {TutorialAlertViewState::Launch, HintHeadingKey, LaunchMessageKey, true, false, false, AlertBackgroundTwo, 1},
      {TutorialAlertViewState::SlowStart, HintHeadingKey, SlowStartTextKey, true, false, true, AlertBackgroundTwo, 2},
      {TutorialAlertViewState::Shift, ShiftHeadingKey, ShiftMessageKey, false, true, false, AlertBackgroundThree, 3},
      {TutorialAlertViewState::Lost, ShiftHeadingKey, LostRaceTextKey, false, true, false, AlertBackgroundThree, 3},
  };
  // The override lives as long as the test and is switched between the two passes. The alert must
  // see the flag when it is made, so the flag is set before the inner loop.
  testsupport::DeviceFlagsOverride flags;
  for (bool lowMemory : {false, true}) {
    flags.SetLowMemory(lowMemory);
    for (const Case& row : cases) {
      auto* alert = Make<TutorialAlertView>(TutorialAlertViewClass);
      ASSERT_NE(alert, nullptr);
      // The third argument asks for the OK button. Only Shift goes without one, because the
      // overlay hides that alert itself.
      alert->Init(row.state, nullptr, row.state != TutorialAlertViewState::Shift);
      const std::string name = "state " + std::to_string(static_cast<int>(row.state));
      EXPECT_EQ(alert->labels[0].Get()->text(), Localization::Get(std::string(row.label1))) << name;
      EXPECT_EQ(alert->labels[1].Get()->text(), Localization::Get(std::string(row.label2))) << name;
      EXPECT_EQ(alert->labels[2].Get()->gameObject()->activeSelf(), row.lower) << name;
      EXPECT_EQ(alert->secondPanel.Get()->activeSelf(), row.secondPanel) << name;
      EXPECT_EQ(alert->highlight.Get()->gameObject()->activeSelf(), row.highlight) << name;
      // A device with little memory gets the plain background name, and others the same name with
      // the high-resolution suffix.
      EXPECT_EQ(alert->BackgroundName(),
                std::string(row.background) + (lowMemory ? "" : std::string(HighResolutionSuffix)))
          << name;
      // The pointer is placed by being made a child of its anchor, so its parent tells which of
      // the anchors was chosen.
      EXPECT_EQ(alert->pointer.Get()->transform()->parent(), alert->anchors[row.anchor].Get()->transform())
          << name;
      EXPECT_EQ(alert->okButton.Get()->transform()->parent()->gameObject()->activeSelf(),
                row.state != TutorialAlertViewState::Shift)
          << name;
      // Closed before the next row, so that ten alerts do not pile up over the two passes.
      alert->ClosePopup();
    }
  }
  // A value outside the five states is only stored.
  auto* alert = Make<TutorialAlertView>(TutorialAlertViewClass);
  // No layout matches 7, so the value is kept and no background is chosen. The alert is fresh,
  // which means that no earlier state could have left a name behind.
  alert->SetAlertViewState(static_cast<TutorialAlertViewState>(7));
  EXPECT_EQ(static_cast<int>(alert->state), 7);
  EXPECT_EQ(alert->BackgroundName(), "");
}

TEST_F(TutorialTest, AMessageWaitsForItsCameraSignalUnderEitherNameAndAnEmptyOneSwitchesTheOverlayOff) {
  auto* overlay = Make<TutorialRaceOverlayView>(TutorialRaceOverlayViewClass);
  ASSERT_NE(overlay, nullptr);
  tutorial().SetTutorialOverlay(overlay);
  // The camera signal may be posted under either of two names. Each pass uses a new step and must
  // be completed by the name of that pass alone.
  for (std::string_view name : CameraSignalNotifications::kBoth) {
    auto step = std::make_shared<DisplayTutorialMessageProcess>("cam", "", "hello");
    bool done = false;
    // The address of the flag serves as the observer's key, and the same key removes it further
    // down.
    step->ProcessProgressable().EventComplete().AddObserver(&done, [&](ProgressableEvent&) { done = true; });
    step->Start();
    // The notification's name is right but its text belongs to another camera, so the step must go
    // on waiting. Only the text "cam", given to the step above, completes it.
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(name, std::string("other"));
    EXPECT_FALSE(done) << name;
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(name, std::string("cam"));
    EXPECT_TRUE(done) << name;
    // The handler refers to a flag that ends with this pass, so it is removed before the step can
    // outlive it.
    step->ProcessProgressable().EventComplete().RemoveObserver(&done);
    EXPECT_EQ(overlay->avatarLabel.Get()->text(), "hello");
    EXPECT_TRUE(overlay->avatarView.Get()->activeSelf());
    // Wipes the text, or the second pass would find the first pass's "hello" and succeed without
    // showing anything.
    overlay->avatarLabel.Get()->SetText("");
  }
  auto empty = std::make_shared<DisplayTutorialMessageProcess>("");
  empty->Start();
  // The whole overlay object is switched off, not just the avatar, so its Go button goes out of
  // reach as well.
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

}  // namespace
