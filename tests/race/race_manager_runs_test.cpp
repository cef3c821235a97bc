// Whole races through the race manager, end to end: a computer race in a room reported to the
// game-server double (its street credit comes back), a campaign race (its boosts refreshed at
// the double after the post-race step), the tutorial race and a watched race. A scripted player
// drives; the scene double plays the finish cinematic. Each reaches state 6 and its results.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "api/socket/vc_live_race_socket_sender.h"
#include "api/vc_web_race_requests.h"
#include "model/ss_race.h"
#include "race/abstract_playable_race.h"
#include "race/cheat_detection_strings.h"
#include "race/player_race_car_model.h"
#include "race/race_manager.h"
#include "race/race_notifications.h"
#include "race/race_results_services.h"
#include "race/race_services.h"
#include "race/tutorial_playable_race.h"
#include "tests/api/api_test_support.h"
#include "tests/support/race_player_script.h"
#include "tests/support/race_test_car.h"

namespace {

// The finish cinematic: its start at once, its end a second later.
class Cinematic : public RaceSceneDirector {
 public:
  void SetPlayerFinishLineSceneDirection() override {
    // The start is posted inside the call, so its observers run before
    // SetPlayerFinishLineSceneDirection returns; the end arrives later through the timer.
    NSNotificationCenter::DefaultCenter().PostNotification(FinishLineCameraStartNotification);
    end_ = UnityTimer::StartTimer(
        [] {
          NSNotificationCenter::DefaultCenter().PostNotification(
              FinishLineCameraCompleteNotification);
        },
        1000);
  }

 private:
  // Kept as a field so that the token outlives the call that started the timer. A second finish
  // direction would assign over it.
  UnityTimerToken end_;
};

// Plays both roles the manager hands work to, the owner of the controls and the receiver of the
// results, and keeps what it is given for the tests to read.
class Owner : public RaceManagerControlsDelegate, public RaceResultsDelegate {
 public:
  std::vector<RaceResults> results;
  std::vector<std::string> popups;
  // Null means that these races run without a HUD; the scripted player acts on the race object
  // directly.
  RaceControlsView* ShowControls(RaceControlsDelegate*) override { return nullptr; }
  void HideControls() override {}
  void ShowRaceResults(const RaceResults& r) override { results.push_back(r); }
  void ShowRaceResultsPopup(const std::string& message,
                            const std::shared_ptr<SSUserCar>&) override {
    popups.push_back(message);
  }
};

class PlayerInfo : public RaceResultsPlayerInfo {
 public:
  // Empty until SetUp has loaded the user, as for a player who is not signed in.
  std::optional<std::string> id;
  std::optional<std::string> SignedInUserID() override { return id; }
};

class ChallengeManager : public LiveRaceChallengeService {
 public:
  std::vector<int32_t> streetCredits;
  void UpdateStreetCredit(int32_t delta) override { streetCredits.push_back(delta); }
};

// Each test starts with a player loaded from the server double, builds a record, configures a
// manager with it and calls Run. The checks then read the owner's results, the street credit
// deltas and the server's request log.
class RaceManagerRunsTest : public apitest::DoubleApiTest {
 protected:
  void SetUp() override {
    StartDouble();
    // An ASSERT that fails in StartDouble leaves that function alone, so SetUp has to stop here
    // before it uses the server.
    if (HasFatalFailure()) return;
    // The row and its current car must exist before the user data is requested below.
    server->WithState([&](devserver::StateStore& state) {
      const devserver::PlayerRow player = state.CreatePlayer("device-race", 1000, 10);
      state.SetCurrentCar(player.userId, state.AddCar(player.userId, 1, 1));
    });
    store.device->IOSDeviceID = "device-race";
    // With the user ids cleared, the device id is what ties this client to the row made above.
    store.device->UserID.reset();
    store.user.reset();
    services.userID.reset();
    // The log is set up before the request, so that the success notification cannot be missed.
    apitest::NotificationLog notes{{VCWebNotifications::UserDataReceivedSuccess}};
    VCWebRequests::GetFullUserDataForUserID(std::nullopt, std::nullopt, 0, std::nullopt,
                                            std::nullopt, std::nullopt, nullptr);
    ASSERT_TRUE(engine.RunUntil(
        [&] { return notes.Count(VCWebNotifications::UserDataReceivedSuccess) > 0; }, 400'000));
    ASSERT_TRUE(store.user && !store.user->Cars.empty());
    // The id the server gave is copied to each place that reads it. The manager's races take the
    // signed-in user from these, and Record puts the same id in as challenger.
    services.userID = store.user->UserID;
    store.device->UserID = store.user->UserID;
    info.id = store.user->UserID;
    store.user->CurrentUserCarID = store.user->Cars[0]->UserCarID;
  }

  std::shared_ptr<SSUser> User(const std::string& id, int32_t userCarID) {
    auto user = std::make_shared<SSUser>();
    user->UserID = id;
    user->SsUserCar = std::make_shared<SSUserCar>();
    user->SsUserCar->UserCarID = userCarID;
    // The strings object has to exist before the next statement, which passes its raw pointer
    // while the car data is worked out.
    user->SsUserCar->cheatDetectionStrings = std::make_shared<CheatDetectionStrings>();
    user->SsUserCar->RaceCarData = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(
        race_test::StreetCarInputs(), user->SsUserCar->cheatDetectionStrings.get());
    return user;
  }
  std::shared_ptr<SSRace> Record(const std::string& challenger, const std::string& challenged) {
    auto record = std::make_shared<SSRace>();
    record->RaceID = "race-run";
    record->RoomType = 1;
    record->ChallengeUser = User(challenger, store.user->CurrentUserCarID);
    record->BeingChallengedUser = User(challenged, 5);
    // The record and its users share the same car objects, so a change made through one is seen
    // through the other.
    record->ChallengeSSUserCar = record->ChallengeUser->SsUserCar;
    record->BeingChallengedSSUserCar = record->BeingChallengedUser->SsUserCar;
    return record;
  }

  // Kicks the race off and runs it with the scripted player until its results (or a popup).
  void Run(RaceManager& m) {
    // The race object is fetched after the kick-off, and the cast decides whether it gets a
    // driver: a race that is not an AbstractPlayableRace leaves player empty and runs by itself.
    m.KickOffRace();
    std::optional<race_test::ScriptedPlayer> player;
    if (auto* playable = dynamic_cast<AbstractPlayableRace*>(m.RaceObject().get())) {
      player.emplace(*playable, nullptr, race_test::PlayerScript{});
    }
    // The condition also drives: each call lets the player act and then checks for results. A
    // failed ASSERT returns from Run but not from the test, which is why the callers check the
    // number of results first.
    ASSERT_TRUE(engine.RunUntil(
        [&] {
          if (player) player->OnFrame();
          if (auto* tutorial = dynamic_cast<TutorialPlayableRace*>(m.RaceObject().get())) {
            // The coaching pause waits for the player. Without this gear press the tutorial would
            // stay paused and the run would hit its limit.
            if (tutorial->IsPaused()) tutorial->GearUpDown();  // the coaching pause
          }
          return m.raceResultsShown;
        },
        60 * 90));
    EXPECT_EQ(m.State(), RaceManagerState::Resolved);
  }

  // Returns copies in the order the requests arrived, so index 0 is the earliest one for that
  // exact path.
  std::vector<devserver::RecordedRequest> Of(std::string_view path) const {
    std::vector<devserver::RecordedRequest> out;
    for (const auto& request : server->Requests()) {
      if (request.path == path) out.push_back(request);
    }
    return out;
  }

  PlayerInfo info;
  ChallengeManager challenge;
  Cinematic cinematic;
  Owner owner_;
  // The manager takes a shared_ptr, but the fixture owns owner_, so the deleter does nothing.
  // Copies of this pointer must not be used after the fixture is gone.
  std::shared_ptr<Owner> owner = std::shared_ptr<Owner>(&owner_, [](Owner*) {});
  VCLiveRaceSocketSender sender;
  // The slots are declared after the doubles they install. Members are destroyed in reverse order,
  // so each installation ends while its double still exists.
  SlotInstallation<RaceResultsPlayerInfo> infoSlot =
      ServiceSlot<RaceResultsPlayerInfo>::InstallScoped(info);
  SlotInstallation<LiveRaceChallengeService> challengeSlot =
      ServiceSlot<LiveRaceChallengeService>::InstallScoped(challenge);
  SlotInstallation<RaceSceneDirector> sceneSlot =
      ServiceSlot<RaceSceneDirector>::InstallScoped(cinematic);
  SlotInstallation<LiveRaceSocketSender> senderSlot =
      ServiceSlot<LiveRaceSocketSender>::InstallScoped(sender);
};

TEST_F(RaceManagerRunsTest, ARoomComputerRaceIsReportedAndItsStreetCreditComesBack) {
  auto m = std::make_shared<RaceManager>();
  // The opponent needs 15.5 s plus 0.4 s of reaction, slow enough for the scripted player to win.
  // Result type 0 and the reported won = 1 both stand for that win.
  m->ConfigureAIRace(Record(store.user->UserID, "ai-racer"), owner, owner, 15.5, 0.4,
                     RaceLocationType::Room, 2, 1);
  Run(*m);
  ASSERT_EQ(owner_.results.size(), 1u);
  EXPECT_EQ(owner_.results[0].ResultType(), 0);
  ASSERT_EQ(challenge.streetCredits.size(), 1u);
  EXPECT_GT(challenge.streetCredits[0], 0);
  const auto reports = Of(VCWebRacePaths::RaceFinishAI);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports[0].payload["won"], 1);
  EXPECT_EQ(reports[0].payload["roomType"], 1);
  // The 2 handed to ConfigureAIRace has to arrive in the report as the number of spectators.
  EXPECT_EQ(reports[0].payload["numSpectators"], 2);
}

TEST_F(RaceManagerRunsTest, ACampaignRaceShowsItsResultsAndRefreshesTheBoostsAfterThePostRaceStep) {
  auto m = std::make_shared<RaceManager>();
  // At 10.0 s plus 0.1 s the opponent beats the same scripted player, which gives result type 1.
  m->ConfigureAIRace(Record(store.user->UserID, "ai-round"), owner, owner, 10.0, 0.1,
                     RaceLocationType::Campaign, 0, 0);
  Run(*m);
  ASSERT_EQ(owner_.results.size(), 1u);
  EXPECT_EQ(owner_.results[0].ResultType(), 1);  // the round's racer is faster
  EXPECT_TRUE(Of(VCWebRacePaths::RaceFinishAI).empty());
  // The count is taken before the post-race step, so that Settle can tell the step's own request
  // from those sent earlier.
  const size_t before = server->Requests().size();
  m->UpdatePostRaceData();
  ASSERT_TRUE(Settle(before));
  // Of searches the whole log, so a further refresh sent during the race would fail this too.
  EXPECT_EQ(Of(VCWebRacePaths::BoostAndDamage).size(), 1u);
}

TEST_F(RaceManagerRunsTest, TheTutorialRaceReachesItsResults) {
  auto m = std::make_shared<RaceManager>();
  m->ConfigureTutorialRace(Record(store.user->UserID, "tutor"), owner, owner, 17.0);
  // The launch rpm is already in place after configuring, before the race is kicked off.
  EXPECT_EQ(m->Race()->PlayerCarModel()->PerfectLaunchRPM, 11000.0);
  Run(*m);
  ASSERT_EQ(owner_.results.size(), 1u);
  EXPECT_EQ(owner_.results[0].ResultType(), 0);
}

TEST_F(RaceManagerRunsTest, AWatchedRaceShowsTheRecordsWinner) {
  // Neither id is the signed-in player's, so the test player is a mere spectator here.
  auto record = Record("ai-one", "ai-two");
  record->Winner = "ai-two";
  record->BeingChallengedET = 11.2;
  record->BeingChallengedRT = 0.2;
  record->ChallengeSimulatedET = 12.0;
  record->ChallengeSimulatedRT = 0.3;
  auto m = std::make_shared<RaceManager>();
  // The challenger's times come first, then those of the challenged. 11.2 + 0.2 = 11.4 s beats
  // 12.0 + 0.3 = 12.3 s, so the times agree with the record's Winner.
  m->ConfigureSpectatorRace(record, owner, owner, 12.0, 0.3, 11.2, 0.2);
  Run(*m);
  ASSERT_EQ(owner_.results.size(), 1u);
  ASSERT_NE(owner_.results[0].Winner, nullptr);
  EXPECT_EQ(owner_.results[0].Winner->UserID, "ai-two");
  // The exact comparison holds because the elapsed time shown is the recorded 11.2, not one
  // measured from simulated steps.
  EXPECT_EQ(owner_.results[0].WinnerET, 11.2);
  // Watching a race changes no street credit.
  EXPECT_TRUE(challenge.streetCredits.empty());
}

}  // namespace
