// The race lobby's manager over a room opened at the game-server double: what its construction
// sets up and its clean-up undoes (in order), the frame step, the selection of a racer by exact
// state class, results by race type, the start of a race, the registered HUD, the room swap and
// the results popup with a lost pink slip; handlers that need the overlay do nothing without it.
#include <gtest/gtest.h>

#include <typeinfo>

#include "car/assets/asset_manager.h"
#include "engine/localization.h"
#include "foundation/camera_signal_notifications.h"
#include "lobby/challenge/juv_race_challenge_states.h"
#include "lobby/room/race_lobby_slots.h"
#include "model/race_lobby_user_tree.h"
#include "player/part_installation_manager.h"
#include "player/session_texts.h"
#include "model/user_car.h"
#include "race/race_controls_view.h"
#include "race/race_notifications.h"
#include "scene/views/visit_racer_garage_view.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "tests/lobby/race_lobby_fixture.h"
#include "tests/support/log_capture.h"

namespace lobbytest {
namespace {

// The socket action that tells the room about the player's car.
constexpr int kSetUserDefaultCarAction = 12;

// Records its life in the lobby; optionally what the manager held when it was left.
class ProbeState : public RaceLobbyAbstractState {
 public:
  // Keeps a reference, not a copy: the vector has to outlive the state, which the manager holds
  // until it is replaced or cleaned up.
  explicit ProbeState(std::vector<std::string>& log) : log_(log) {}
  std::string_view ClassName() const override { return "ProbeState"; }
  // The base gets the manager first, and Exit later reads it back through the inherited
  // raceLobbyManager.
  void Enter(RaceLobbyManager* manager) override {
    RaceLobbyAbstractState::Enter(manager);
    log_.push_back("enter");
  }
  // std::to_string writes a double with six decimals, so a frame of 0.25 is logged as "step
  // 0.250000".
  void Execute(double dt) override { log_.push_back("step " + std::to_string(dt)); }
  // Turns the order of the clean-up into text: whatever CleanUp drops before it leaves the state
  // reads "gone", and whatever it drops afterwards still reads "kept".
  void Exit() override {
    log_.push_back(std::string("exit: race manager ") +
                   (raceLobbyManager->raceManager ? "kept" : "gone") + ", HUD " +
                   (raceLobbyManager->raceControlsView() ? "kept" : "gone") + ", component " +
                   (raceLobbyManager->unityComponent() ? "kept" : "gone"));
  }

 private:
  std::vector<std::string>& log_;
};

// A room state's subclass: exact-class tests must not take it for its base.
class DerivedIdleState : public RaceLobbyMPIdleState {};

// Does nothing on any pedal or gear. ShowControls needs a delegate, and the HUD cases tell two of
// these apart by address alone.
class NoDelegate : public RaceControlsDelegate {
 public:
  void GasPedalUp() override {}
  void GasPedalDown() override {}
  void GearUpDown() override {}
  void GearDownDown() override {}
  void BrakeUp() override {}
  void BrakeDown() override {}
  void NosDown() override {}
};

// Adds nothing of its own: the inherited shouldQueue already holds what the StartRace case reads
// back.
class Banners : public LobbyBannerService {};

// Gives each case a banner service. As members, both fields exist before SetUp makes the lobby
// manager.
class ManagerTest : public RaceLobbyTest {
 protected:
  // Declared before the installation because members are destroyed in reverse order: the
  // installation ends while the service it refers to still exists.
  Banners banners;
  SlotInstallation<LobbyBannerService> bannersInstalled =
      ServiceSlot<LobbyBannerService>::InstallScoped(banners);
};

// Follows one manager from the fixture's SetUp through CleanUp. The first half checks what the
// constructor and the initialise state left; the second gives it a race manager, a HUD and a probe
// state so that there is something to undo.
TEST_F(ManagerTest, ConstructionSetsTheLobbyUpAndCleanUpUndoesItInItsOrder) {
  RaceLobbyManager& lobbyRef = lobbyManager();
  EXPECT_EQ(Current(), "RaceLobbyInitializeState");
  ASSERT_NE(lobbyRef.unityComponent(), nullptr);
  EXPECT_EQ(lobbyRef.unityComponent()->manager, &lobbyRef);
  EXPECT_EQ(lobbyRef.unityComponent()->gameObject()->name(),
            RaceLobbyManager::RaceLobbyManagerObjectName);
  // The racer list is reached through a static call and is not the manager's own, so CleanUp has
  // to take this pointer out again, as checked further down.
  EXPECT_EQ(RaceLobbyManager::RaceLobbyUsers().SelectedTreeNodeDelegate, &lobbyRef);
  EXPECT_TRUE(lobbyRef.spectatorViewCanDisplay);
  // The handler holds its results delegate weakly, hence the lock. The cast compares addresses as
  // the same base type, since a base part may sit at another address than the whole manager.
  ASSERT_NE(lobbyRef.spectatorRaceHandler, nullptr);
  EXPECT_EQ(lobbyRef.spectatorRaceHandler->raceResultsDelegate.lock().get(),
            static_cast<RaceResultsDelegate*>(&lobbyRef));
  // The initialise state dropped the race manager the constructor made and set the room up.
  EXPECT_EQ(lobbyRef.raceManager, nullptr);
  EXPECT_TRUE(lobbyRef.ShouldDisplayNavigationBar);
  EXPECT_TRUE(typeid(*manager().raceChallengeState()) == typeid(JUVRaceChallengeNotRacingState));
  EXPECT_EQ(RaceLobbyManager::RaceLobbyUsers().Count(), static_cast<int32_t>(roomUsers));

  std::vector<std::string> log;
  // The initialise state left no race manager, so one is put in here; without it "race manager
  // gone" in the exit line would prove nothing about CleanUp.
  lobbyRef.raceManager = std::make_shared<RaceManager>();
  lobbyRef.SetState(std::make_shared<ProbeState>(log));
  NoDelegate controls;
  ASSERT_NE(lobbyRef.ShowControls(&controls), nullptr);
  engine.RunFrame(0.25);
  // The flag raised here serves the last check too: an observer that survived the clean-up could
  // show itself by changing it when the finished notification is posted.
  Post(RaceLobbyManager::ResultInProgressNotification);
  EXPECT_TRUE(lobbyRef.ResultInProgress);
  lobbyRef.CleanUp();
  // One frame ran under the probe, so there is one step. The exit line fixes the order: race
  // manager and HUD go first, then the state is left, and only then does the unity component go.
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "step 0.250000",
                                           "exit: race manager gone, HUD gone, component kept"}));
  EXPECT_EQ(Current(), "none");
  EXPECT_EQ(lobbyRef.unityComponent(), nullptr);
  EXPECT_EQ(lobbyRef.spectatorRaceHandler, nullptr);
  EXPECT_EQ(RaceLobbyManager::RaceLobbyUsers().SelectedTreeNodeDelegate, nullptr);
  EXPECT_FALSE(lobbyRef.ShouldDisplayNavigationBar);
  // The manager's own pointers are null at once, but the scene is searched only after a frame has
  // run, when the destroyed objects have left it.
  engine.RunFrame();
  EXPECT_EQ(GameObject::Find(std::string(RaceLobbyManager::RaceLobbyManagerObjectName)), nullptr);
  EXPECT_TRUE(Views<RaceControlsView>().empty());
  // Observers are gone with the clean-up.
  Post(RaceChallengeManager::ResultFinishedNotification);
  EXPECT_TRUE(lobbyRef.ResultInProgress);
}

// The component is created with no manager set and runs three frames. Counting the matching error
// lines shows that the report is not repeated on every frame.
TEST_F(ManagerTest, AComponentWithoutAManagerReportsItOnce) {
  testsupport::LogCapture log;
  GameObject::Create("Orphan")->AddComponent<RaceLobbyManagerUnity>();
  engine.RunFrames(3);
  size_t reported = 0;
  for (const auto& line : log.Errors()) {
    if (line.find(RaceLobbyManager::MissingLobbyManagerMessage) != std::string::npos) ++reported;
  }
  EXPECT_EQ(reported, 1u);
}

// Selection goes through the shared racer list, whose delegate is the manager. Each case enters a
// state, selects the same node and looks at whether the view state took over; the selected user is
// recorded in either case.
TEST_F(ManagerTest, SelectingARacerOpensTheViewOnlyFromTheStatesThatAllowIt) {
  auto node = RaceLobbyUserNode::Make(me);
  RaceLobbyManager::RaceLobbyUsers().AddRootTreeNode(node);
  struct Case {
    const char* name;
    std::function<std::shared_ptr<RaceLobbyAbstractState>()> state;
    bool opens;
  };
  // The tag carries only a type. The result is a factory, so a case's state is made when its turn
  // comes and not when the table is built.
  const auto make = [](auto tag) {
    return [] { return std::make_shared<typename decltype(tag)::type>(); };
  };
  const std::vector<Case> cases = {
      {"idle", make(std::type_identity<RaceLobbyMPIdleState>{}), true},
      {"idle, no replay", make(std::type_identity<RaceLobbyMPIdleNoReplayState>{}), true},
      {"viewing a racer", make(std::type_identity<RaceLobbyMPViewUserState>{}), true},
      {"replay results", make(std::type_identity<RaceLobbyMPRaceResultsSpectatorState>{}), true},
      {"back from a replay",
       make(std::type_identity<RaceLobbyMPReturnToMPLobbyFromSpectatorRaceState>{}), true},
      {"a subclass of idle", make(std::type_identity<DerivedIdleState>{}), false},
      {"challenge announced", make(std::type_identity<RaceLobbyMPChallengeAnnouncementState>{}),
       false},
      {"betting", make(std::type_identity<RaceLobbyMPBettingState>{}), false},
      {"racing", make(std::type_identity<RaceLobbyMPRacingState>{}), false},
      {"own results", make(std::type_identity<RaceLobbyMPRaceResultsState>{}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case selects the same node, so the selection left by the previous case is cleared
    // first.
    lobbyManager().ClearSelectedUser();
    auto state = c.state();
    lobbyManager().SetState(state);
    RaceLobbyManager::RaceLobbyUsers().ChangeSelectedTreeNode(node, false);
    EXPECT_EQ(lobbyManager().GetRaceLobbySelectedUser(), node);
    // The name alone is not enough: the "viewing a racer" case starts in the view state and would
    // pass with nothing done. A different object must have replaced it, and since the local
    // pointer keeps the old state alive, its address cannot be reused by the new one.
    const bool opened = Current() == "RaceLobbyMPViewUserState" && lobbyManager().State() != state.get();
    EXPECT_EQ(opened, c.opens);
  }
  // A lost pink slip ignores the selection.
  player().Cars.front()->LostPinkSlipDate = GameTimer::GetDateTimeFromEpoch(1798761600);
  lobbyManager().ClearSelectedUser();
  lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
  RaceLobbyManager::RaceLobbyUsers().ChangeSelectedTreeNode(node, false);
  EXPECT_EQ(Current(), "RaceLobbyMPIdleState");
}

// Only type 3 leads to the spectator results. The 7 shows that a value outside the run 0 to 3
// falls to the player's own results, just as 0, 1 and 2 do.
TEST_F(ManagerTest, ResultsOfASpectatorRaceHaveTheirOwnState) {
  for (const int32_t type : {0, 1, 2, 3, 7}) {
    SCOPED_TRACE(type);
    RaceResults results;
    results.RaceType = type;
    lobbyManager().ShowRaceResults(results);
    ASSERT_TRUE(lobbyManager().raceResults);
    EXPECT_EQ(lobbyManager().raceResults->RaceType, type);
    EXPECT_EQ(Current(), type == 3 ? "RaceLobbyMPRaceResultsSpectatorState"
                                   : "RaceLobbyMPRaceResultsState");
  }
}

// StartRace has two outcomes here: it proposes the staging state and leaves the race manager as
// created, or it kicks the race off directly. Kick-off follows when the opponent is a computer
// racer or when the argument is false.
TEST_F(ManagerTest, ALiveRaceAgainstAPersonStagesAndAgainstAComputerRacerKicksOff) {
  auto recorder = RecordProposals();
  auto race = Race("c-live");
  manager().SetChallengeCurrentRace(race);
  lobbyManager().raceManager = std::make_shared<RaceManager>();
  lobbyManager().StartRace(true);
  EXPECT_TRUE(banners.shouldQueue);
  // Proposals are read after a frame has run, here and below, so that one still on its way is
  // counted.
  engine.RunFrame();
  EXPECT_EQ(recorder->Names(), std::vector<std::string>{"JUVRaceChallengeStagingState"});
  EXPECT_EQ(recorder->proposals.front()->Race, race);
  EXPECT_EQ(lobbyManager().raceManager->State(), RaceManagerState::Created);

  // The race is shared with the challenge manager, so changing the flag on this copy of the
  // pointer changes the current race too.
  race->BeingChallengedUser->Ai = true;
  lobbyManager().StartRace(true);
  EXPECT_EQ(lobbyManager().raceManager->State(), RaceManagerState::KickedOff);
  // The last race manager is already kicked off and would satisfy the next check by itself. With a
  // fresh one and the opponent a person again, only the false argument can cause the kick-off.
  lobbyManager().raceManager = std::make_shared<RaceManager>();
  race->BeingChallengedUser->Ai = false;
  lobbyManager().StartRace(false);
  EXPECT_EQ(lobbyManager().raceManager->State(), RaceManagerState::KickedOff);
  engine.RunFrame();
  EXPECT_EQ(recorder->proposals.size(), 1u) << "only the live race against a person stages";
}

// The notification may come before the lobby is ready to race. In the betting state it only sets
// RaceDisplayReady; entering the racing state reads the flag, and staging is proposed without a
// second notification.
TEST_F(ManagerTest, DisplayReadyDuringTheBettingIsKeptUntilTheRacingStateStartsTheRace) {
  auto recorder = RecordProposals();
  manager().SetChallengeCurrentRace(Race("c-ready"));
  lobbyManager().SetState(std::make_shared<RaceLobbyMPBettingState>());
  Post(RaceChallengeManager::MultiplayerRaceDisplayReadyNotification);
  EXPECT_TRUE(lobbyManager().RaceDisplayReady);
  engine.RunFrame();
  EXPECT_TRUE(recorder->proposals.empty());
  // The racing state starts the race the scene is ready for at once.
  lobbyManager().SetState(std::make_shared<RaceLobbyMPRacingState>());
  engine.RunFrame();
  EXPECT_EQ(recorder->Names(), std::vector<std::string>{"JUVRaceChallengeStagingState"});
}

// ShowControls may be called again without HideControls: the second call returns a HUD for the new
// delegate and the first is destroyed, so one HUD is left after the frame.
TEST_F(ManagerTest, ShowControlsMakesTheRegisteredHudForTheDelegateAndHideControlsDestroysIt) {
  NoDelegate first, second;
  RaceControlsView* hud = lobbyManager().ShowControls(&first);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->Delegate(), &first);
  EXPECT_EQ(lobbyManager().raceControlsView(), hud);
  RaceControlsView* again = lobbyManager().ShowControls(&second);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Delegate(), &second);
  engine.RunFrame();
  EXPECT_EQ(Views<RaceControlsView>().size(), 1u) << "the first HUD went";
  lobbyManager().HideControls();
  engine.RunFrame();
  EXPECT_TRUE(Views<RaceControlsView>().empty());
  EXPECT_EQ(lobbyManager().raceControlsView(), nullptr);
}

// Puts a recorder in the slot that swaps rooms. No swap takes place, so a case posts the
// completion or the timeout itself.
class SwapTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    RaceLobbySlots::Get().SwapRooms = [this](JoinRaceChatHelper& helper, VCTurfWarLoginSource* m) {
      swaps.push_back(&helper);
      turfWar.push_back(m);
    };
  }
  // The recorder captures this fixture, so it leaves the process-wide slot before the base tears
  // the lobby down.
  void TearDown() override {
    RaceLobbySlots::Get().SwapRooms = nullptr;
    ManagerTest::TearDown();
  }
  std::vector<JoinRaceChatHelper*> swaps;
  std::vector<VCTurfWarLoginSource*> turfWar;
};

// Selecting the node moves the idle room on to the view state, so the first swap starts from there
// with a racer selected. The swap then has to clear that selection and raise the joining flag, and
// the completion lowers the flag again.
TEST_F(SwapTest, TheBarsSwapEntersTheSwapStateAndItsCompletionTheIdleRoom) {
  auto node = RaceLobbyUserNode::Make(me);
  RaceLobbyManager::RaceLobbyUsers().AddRootTreeNode(node);
  lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
  RaceLobbyManager::RaceLobbyUsers().ChangeSelectedTreeNode(node, false);
  Post(NavigationBarTexts::kSwapRaceRoomNotification);
  EXPECT_EQ(Current(), "RaceLobbySwapRaceRoomState");
  EXPECT_TRUE(NavigationCommander::SharedInstance().IsJoiningRaceRoom);
  EXPECT_EQ(lobbyManager().GetRaceLobbySelectedUser(), nullptr);
  ASSERT_EQ(swaps.size(), 1u);
  EXPECT_EQ(swaps[0], lobbyManager().joinRaceChatHelper());
  EXPECT_EQ(turfWar[0], nullptr);
  // A second request while the swap runs is ignored.
  Post(NavigationBarTexts::kSwapRaceRoomNotification);
  EXPECT_EQ(swaps.size(), 1u);

  // Stands for a replay running behind the swap; the completion has to drop it when it enters the
  // idle room.
  lobbyManager().raceManager = std::make_shared<RaceManager>();
  Post(JoinRaceChatHelper::SwapRaceRoomCompleteNotification);
  EXPECT_EQ(Current(), "RaceLobbyMPIdleState");
  EXPECT_FALSE(NavigationCommander::SharedInstance().IsJoiningRaceRoom);
  EXPECT_EQ(lobbyManager().raceManager, nullptr) << "the background replay was ended";
  // A completion with no swap under way changes nothing.
  lobbyManager().SetState(std::make_shared<RaceLobbyMPViewUserState>());
  Post(JoinRaceChatHelper::SwapRaceRoomCompleteNotification);
  EXPECT_EQ(Current(), "RaceLobbyMPViewUserState");
  // The helper made on the first swap is kept for the next.
  JoinRaceChatHelper* helper = lobbyManager().joinRaceChatHelper();
  Post(NavigationBarTexts::kSwapRaceRoomNotification);
  ASSERT_EQ(swaps.size(), 2u);
  EXPECT_EQ(swaps[1], helper);
}

// Tries the two blocks one at a time: first a staging challenge with no join, then a join with no
// challenge. Each must hold off the swap alone, leaving the state as it was and the slot uncalled.
TEST_F(SwapTest, ASwapWaitsForAChallengeOrAJoinUnderWay) {
  lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
  manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeStagingState>());
  Post(NavigationBarTexts::kSwapRaceRoomNotification);
  EXPECT_EQ(Current(), "RaceLobbyMPIdleState");
  manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeNotRacingState>());
  // The commander is shared between cases; the flag left true here is lowered by
  // RaceLobbyTest::SetUp before the next one.
  NavigationCommander::SharedInstance().IsJoiningRaceRoom = true;
  Post(NavigationBarTexts::kSwapRaceRoomNotification);
  EXPECT_EQ(Current(), "RaceLobbyMPIdleState");
  EXPECT_TRUE(swaps.empty());
}

TEST_F(SwapTest, ASwapThatTimesOutAlertsAndEndsTheJoin) {
  lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
  Post(NavigationBarTexts::kSwapRaceRoomNotification);
  // Counted after the swap has begun, so the one extra alert can only come from the timeout.
  const size_t before = Alerts().size();
  Post(JoinRaceChatHelper::SwapRaceRoomTimeoutNotification);
  ASSERT_EQ(Alerts().size(), before + 1);
  EXPECT_EQ(Alerts().back()->Title, Localization::Get(RaceLobbyManager::kChallengeTimeoutTitleKey));
  EXPECT_EQ(Alerts().back()->Message, Localization::Get(RaceLobbyManager::kSwapFailedMessageKey));
  EXPECT_FALSE(NavigationCommander::SharedInstance().IsJoiningRaceRoom);
}

// The results popup when a race ends without a results screen.
class ResultsPopupTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    // One handler records both notifications, so their order shows in a single list. Observing
    // starts after the base's SetUp, and what that posts is not recorded.
    center.AddObserver(&posts, RaceLobbyManager::PinkSlipCarLostNotification,
                       NSNotificationCenter::Handler::Of<&Posts::Seen>(&posts));
    center.AddObserver(&posts, RaceLobbyManager::ShouldResetUserCarNotification,
                       NSNotificationCenter::Handler::Of<&Posts::Seen>(&posts));
  }
  // Puts a car with a lost pink slip in the player's garage. Whether it is unique decides if the
  // results popup takes it away.
  std::shared_ptr<UserCar> LostCar(int32_t id, bool unique) {
    auto car = std::make_shared<UserCar>();
    car->UserCarID = id;
    car->CarID = 1;
    car->IsUnique = unique;
    car->LostPinkSlipDate = GameTimer::GetDateTimeFromEpoch(1798761600);
    player().Cars.push_back(car);
    return car;
  }
  // Carries nothing but the id, so the manager has to find the owned car by it and read uniqueness
  // there: 40 and 41 match cars made by LostCar, 999 matches none.
  static std::shared_ptr<SSUserCar> Record(int32_t id) {
    auto record = std::make_shared<SSUserCar>();
    record->UserCarID = id;
    return record;
  }
  bool Owns(int32_t id) {
    for (const auto& car : player().Cars) {
      if (car->UserCarID == id) return true;
    }
    return false;
  }

  struct Posts : NotificationObserver {
    std::vector<std::string> seen;
    void Seen(const NSNotification& n) { seen.push_back(n.Name); }
  } posts;
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
};

// Showing the popup changes nothing yet: car 40 is still owned until the button is tapped. The tap
// removes the car, posts the loss before the reset, and opens the avatar popup in place of the
// interstitial check.
TEST_F(ResultsPopupTest, AUniqueLostCarIsTakenAndTheAvatarPopupGoesHome) {
  LostCar(40, true);
  lobbyManager().SetState(std::make_shared<RaceLobbyMPRacingState>());
  lobbyManager().ShowRaceResultsPopup("Both cars fouled", Record(40));
  ASSERT_FALSE(Alerts().empty());
  EXPECT_EQ(Alerts().back()->Title, Localization::Get(RaceLobbyManager::kResultsPopupTitleKey));
  EXPECT_EQ(Alerts().back()->Message, "Both cars fouled");
  EXPECT_TRUE(Owns(40));
  TapAlertButton();
  EXPECT_FALSE(Owns(40));
  EXPECT_EQ(posts.seen, (std::vector<std::string>{"PinkSlipCarLostNotification",
                                                  "ShouldResetUserCarNotification"}));
  const auto avatars = Views<TestAvatarAlert>();
  ASSERT_EQ(avatars.size(), 1u);
  EXPECT_TRUE(avatars[0]->shown);
  EXPECT_EQ(avatars[0]->hintType, 0);
  EXPECT_EQ(avatars[0]->hintText, Localization::Get(RaceLobbyManager::kPinkSlipLostKey));
  EXPECT_EQ(Current(), "RaceLobbyMPRacingState") << "no interstitial with a lost car";
  ASSERT_TRUE(avatars[0]->pressed);
  avatars[0]->pressed();  // pops to the home screen
}

// Car 41 is found but is not unique; 999 is not found and leaves a warning naming the id. Neither
// posts a notification, yet both open the avatar popup, and as neither popup is closed, two are
// counted.
TEST_F(ResultsPopupTest, ANonUniqueOrUnknownCarIsKeptButThePopupStillShows) {
  testsupport::LogCapture log;
  LostCar(41, false);
  lobbyManager().ShowRaceResultsPopup("Tie", Record(41));
  TapAlertButton();
  lobbyManager().ShowRaceResultsPopup("Tie", Record(999));
  TapAlertButton();
  EXPECT_TRUE(Owns(41));
  EXPECT_TRUE(posts.seen.empty());
  EXPECT_EQ(Views<TestAvatarAlert>().size(), 2u);
  bool warned = false;
  for (const auto& line : log.Warnings()) warned |= line.find("999") != std::string::npos;
  EXPECT_TRUE(warned);
}

// With a null car record the tap goes on to an interstitial check, chosen by the state the lobby
// is in at that moment. The ad service answers yes throughout, so an ad is due in every case.
TEST_F(ResultsPopupTest, WithoutALostCarTheModesInterstitialCheckFollows) {
  class DueAds : public LobbyAdHelperService {
   public:
    bool ShouldShowInterstitial() override { return true; }
    bool ShowInterstitialController() override { return true; }
  } ads;
  const auto adsInstalled = ServiceSlot<LobbyAdHelperService>::InstallScoped(ads);
  struct Case {
    std::shared_ptr<RaceLobbyAbstractState> state;
    const char* next;
  };
  // The last row shows that the exact state counts, not the mode: the DC racing state leads to the
  // DC check, while the DC idle state falls to the MP one.
  const std::vector<Case> cases = {
      {std::make_shared<RaceLobbyCampEnterState>(), "RaceLobbyCampInterstitialCheckState"},
      {std::make_shared<RaceLobbyDCRacingState>(), "RaceLobbyDCInterstitialCheckState"},
      {std::make_shared<RaceLobbyMPRacingState>(), "RaceLobbyMPInterstitialCheckState"},
      {std::make_shared<RaceLobbyDCIdleState>(), "RaceLobbyMPInterstitialCheckState"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state->ClassName());
    lobbyManager().SetState(c.state);
    lobbyManager().ShowRaceResultsPopup("Tie", nullptr);
    TapAlertButton();
    EXPECT_EQ(Current(), c.next);
  }
  EXPECT_TRUE(Views<TestAvatarAlert>().empty());
}

// The alert belongs to the screens and outlives the lobby. Its button still runs the callback,
// which must cope with a manager that no longer exists; Current() then reads "none" because the
// fixture holds no manager.
TEST_F(ResultsPopupTest, APopupClosedAfterTheLobbyWentDoesNothing) {
  lobbyManager().ShowRaceResultsPopup("Tie", nullptr);
  lobbyManager().CleanUp();
  lobby.manager.reset();
  TapAlertButton();
  EXPECT_EQ(Current(), "none");
}

// The fixture's ManagerLobby is no overlay view, so each handler posted to here finds no overlay.
// State, alert count and the messages sent to the room must all stay as they were; the car action
// is looked for because a finished part installation is among the posts.
TEST_F(ManagerTest, WithoutTheOverlayTheRoomHandlersChangeNothing) {
  lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleNoReplayState>());
  const size_t alerts = Alerts().size();
  Post(RaceLobbyManager::RaceChallengeStartedNotification);
  Post(RaceLobbyManager::RaceChallengeTimedOutNotification);
  Post(RaceLobbyManager::RaceChallengeCancelledNotification);
  Post(RaceLobbyManager::RaceChallengeErrorNotification, nullptr, std::string("bad"));
  Post(VCSocketHandlerNotifications::MultiplayerBannedNotification);
  Post(SessionTexts::RaceChatUserEnteredNotification);
  Post(VCSocketHandlerNotifications::RaceChatRoomMessageNotification);
  for (const auto name : CameraSignalNotifications::kBoth) {
    Post(name, nullptr, std::string(RaceLobbyManager::LobbyIdleSignalString));
  }
  Post(PartInstallationManager::PartInstallationFinishedNotification);
  engine.RunFrame();
  EXPECT_EQ(Current(), "RaceLobbyMPIdleNoReplayState");
  EXPECT_EQ(Alerts().size(), alerts);
  EXPECT_TRUE(FramesOf(kSetUserDefaultCarAction).empty());
}

// Adding the header starts its blink once; removing it calls CleanUp once and destroys its object.
// The intro is only added and destroyed, and a null header is accepted and ignored.
TEST_F(ManagerTest, TheReplaysHeaderBlinksAndIsCleanedUpWhenRemoved) {
  class Header : public SpectatorRaceHeaderView {
   public:
    int blinks = 0, cleanUps = 0;
    void StartTriangleBlink() override { ++blinks; }
    void CleanUp() override { ++cleanUps; }
  };
  auto* header = GameObject::Create("Header")->AddComponent<Header>();
  auto* intro = GameObject::Create("Intro")->AddComponent<SpectatorRaceIntroView>();
  auto delegate = lobbyManager().SpectatorDelegate().lock();
  ASSERT_NE(delegate, nullptr);
  delegate->AddSpectatorIntroView(intro);
  delegate->AddSpectatorHeaderView(header);
  EXPECT_EQ(header->blinks, 1);
  delegate->RemoveSpectatorHeaderView(header);
  delegate->RemoveSpectatorIntroView(intro);
  delegate->RemoveSpectatorHeaderView(nullptr);
  // Read before the next frame, because after it the header's object is gone and the pointer may
  // no longer be used.
  EXPECT_EQ(header->cleanUps, 1);
  engine.RunFrame();
  EXPECT_EQ(GameObject::Find("Header"), nullptr);
  EXPECT_EQ(GameObject::Find("Intro"), nullptr);
  // The roles expire with the manager.
  const auto weak = lobbyManager().SpectatorDelegate();
  // The locked pointer is a strong reference and would keep the role from expiring, so it is
  // released before the manager goes.
  delegate.reset();
  lobbyManager().CleanUp();
  lobby.manager.reset();
  EXPECT_TRUE(weak.expired());
}

// In the idle room, showing a racer's details clears spectatorViewCanDisplay, ends the replay's
// race manager and enters the no-replay state; closing them sets the flag again. A subclass of the
// idle state is not taken for the idle room and stays.
TEST_F(ManagerTest, RacerDetailsStopTheReplayOnlyInTheIdleRoom) {
  lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
  lobbyManager().raceManager = std::make_shared<RaceManager>();
  Post(VisitGarageTexts::RacerDetailsBeingDisplayedNotification);
  EXPECT_FALSE(lobbyManager().spectatorViewCanDisplay);
  EXPECT_EQ(Current(), "RaceLobbyMPIdleNoReplayState");
  EXPECT_EQ(lobbyManager().raceManager, nullptr);
  Post(VisitGarageTexts::RacerDetailsDoneBeingDisplayedNotification);
  EXPECT_TRUE(lobbyManager().spectatorViewCanDisplay);
  lobbyManager().SetState(std::make_shared<DerivedIdleState>());
  Post(VisitGarageTexts::RacerDetailsBeingDisplayedNotification);
  // The subclass inherits ClassName, so Current() would give the base's name; the dynamic type
  // shows that this very class is still in place.
  EXPECT_EQ(typeid(*lobbyManager().State()), typeid(DerivedIdleState));
}

}  // namespace
}  // namespace lobbytest
