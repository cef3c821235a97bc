// A campaign race run to its end by the race manager, with the scripted player, and its
// post-race update: the race's mission reports are queued in the race, replayed by the shared
// commander and reach the game-server double in one sync request together with the race
// summary; a won round counts its task and pays its award, and the race-time report counts the
// task event whose threshold it met.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/missions/mission_commander.h"
#include "campaign/missions/mission_services.h"
#include "model/ss_race.h"
#include "model/user.h"
#include "model/user_mission.h"
#include "player/player_car_neighbours.h"
#include "player/player_store_neighbours.h"
#include "player/race_player_services.h"
#include "race/cheat_detection_strings.h"
#include "race/player_race_car_model.h"
#include "race/post_race_data_update_helper.h"
#include "race/race_manager.h"
#include "race/race_message.h"
#include "race/race_notifications.h"
#include "race/race_services.h"
#include "staticdata/static_data_manager.h"
#include "tests/player/player_double_fixture.h"
#include "tests/staticdata/mission_records_fixture.h"
#include "tests/support/live_race_client.h"
#include "tests/support/race_to_results.h"
#include "tests/support/race_test_car.h"

namespace {

using namespace missionfixture;
using playertest::Json;

// Stands in for both parties a race reports to. No controls view is made and no result is shown,
// so the tests judge a race from its LastRaceResults and from what reaches the double.
class RaceOwner : public RaceManagerControlsDelegate, public RaceResultsDelegate {
 public:
  RaceControlsView* ShowControls(RaceControlsDelegate*) override { return nullptr; }
  void HideControls() override {}
  void ShowRaceResults(const RaceResults&) override {}
  void ShowRaceResultsPopup(const std::string&, const std::shared_ptr<SSUserCar>&) override {}
};

// The player is in round 2 of the first campaign city.
class CampaignPlayer : public RaceResultsPlayerInfo {
 public:
  // Empty until SetUp copies in the id the player store signed in with. The slot that publishes
  // this object is filled when the fixture is built, so the id arrives later than the
  // installation.
  std::optional<std::string> id;
  std::optional<std::string> SignedInUserID() override { return id; }
  std::optional<int32_t> CurrentTournamentOrderBy() override { return 1; }
  // City order 1 above and round 2 here are the two digits of the "12" that SetUp appends to the
  // won-round task's key. The 2 also comes back as CurrentRound in the results and as "round" in
  // the summary.
  std::optional<RoundMission> CurrentRound() override { return RoundMission{2, 0}; }
};

// Mission 1: task 1 "won round 2 of city 1" x1 paying 150 cash; task 2 over event 1 (elapsed
// time at most 30 s) x1. Mission 2: task 3 "won a room race", never reported here.
class RaceMissionReportsTest : public playertest::PlayerDoubleTest {
 protected:
  void SetUp() override {
    // Mission objects are shared per id until their library is cleared.
    Manager().ClearAllLibraries();
    // The commander is a shared instance, so missions or queued reports of an earlier test would
    // otherwise be counted in this one.
    MissionCommander::ResetSharedInstance();
    const std::string won = std::string(PostRaceDataUpdateHelper::CampaignWinMissionA) + "12";
    // Mission 1 needs tasks 1 and 2, so both the win and the race time must be counted before it
    // can be awarded. Mission 2 hangs on task 3 alone and serves as the control that must stay
    // untouched.
    Load(Manager().MissionLibrary(),
         std::vector<MiniMission>{MissionRow({.id = 1, .orderBy = 1, .tasks = {1, 2}}),
                                  MissionRow({.id = 2, .orderBy = 2, .tasks = {3}})});
    MiniMissionTask time = TaskRow(2, PostRaceDataUpdateHelper::RaceTimeMission, {1}, {}, {});
    time.set_total_count(1);
    MiniMissionTask round = TaskRow(1, won, {}, {}, {10});
    round.set_total_count(1);
    MiniMissionTask room = TaskRow(3, PostRaceDataUpdateHelper::MultiplayerRaceWonMission, {}, {}, {});
    room.set_total_count(1);
    Load(Manager().MissionTaskLibrary(), std::vector<MiniMissionTask>{round, time, room});
    // The bound is 30 and the operator is set to AtMost on the next line, so a race of less than
    // 15.5 s meets it.
    MiniMissionTaskEvent event = EventRow(1, std::string(RaceMessageKeys::ElapsedTime), 30);
    event.set_operator_value("AtMost");
    Load(Manager().MissionTaskEventLibrary(), std::vector<MiniMissionTaskEvent>{event});
    Load(Manager().MissionAwardLibrary(),
         std::vector<MiniMissionAward>{AwardRow(10, "Coin", 150)});
    // Builds the mission objects from the rows loaded above, so it has to follow all of the Load
    // calls.
    StaticDataManager::SharedInstance().CreateMissions();
    // Starting from zero makes the later balance equal to the award itself: 0 + 150 = 150. A task
    // paid twice would show as 300.
    store().User()->SetCoins(0);

    int64_t car = 0;
    // The double hands out the car's id. The same number is then written to the local car and to
    // CurrentUserCarID, so that the client and the double speak of one car when the summary
    // arrives.
    server->WithState([&](devserver::StateStore& state) {
      car = state.AddCar(userId, 1, 1);
      state.SetCurrentCar(userId, car);
    });
    store().User()->Cars.front()->UserCarID = static_cast<int32_t>(car);
    store().User()->CurrentUserCarID = static_cast<int32_t>(car);
    player.id = userId;
    InstallMissionServices();
    MissionCommander::SharedInstance().LoadMissions();
    store().UpdateMissionData();  // the unlocked missions leave before the race
    // Waits for the sync sent by the line above. Left pending, its mission rows could share a
    // request with the race's rows and blur what the test counts.
    ASSERT_TRUE(WaitForRequests("sync"));
  }
  void TearDown() override {
    // The slots, the commander and the libraries are static state that outlives the fixture, so
    // each is emptied here before the next test builds its own.
    PlayerMissionEngine::Install(nullptr);
    PlayerMissionQueue::Install(nullptr);
    ServiceSlot<PostRaceMissions>::Install(nullptr);
    MissionCommander::ResetSharedInstance();
    Manager().ClearAllLibraries();
  }

  // Builds a racer whose parts are recognisable later: 3 and 5 must come back as userCarParts and
  // 8 as userEngineParts. The detection strings are created before RaceCarData, because the
  // computation is handed a pointer to them.
  std::shared_ptr<SSUser> Racer(const std::string& id, int32_t userCarID) {
    auto racer = std::make_shared<SSUser>();
    racer->UserID = id;
    racer->SsUserCar = std::make_shared<SSUserCar>();
    racer->SsUserCar->UserCarID = userCarID;
    racer->SsUserCar->CarID = 1;
    racer->SsUserCar->SetCarPartsFromArray(std::vector<int32_t>{3, 5});
    racer->SsUserCar->SetEnginePartsFromArray(std::vector<int32_t>{8});
    racer->SsUserCar->cheatDetectionStrings = std::make_shared<CheatDetectionStrings>();
    racer->SsUserCar->RaceCarData = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(
        race_test::StreetCarInputs(), racer->SsUserCar->cheatDetectionStrings.get());
    return racer;
  }

  // A campaign race against a computer racer of 15.5 s, run to its results.
  std::shared_ptr<RaceManager> RunCampaignRace() {
    auto record = std::make_shared<SSRace>();
    record->RaceID = "race-campaign";
    record->ChallengeUser = Racer(userId, store().User()->CurrentUserCarID);
    record->BeingChallengedUser = Racer("ai-round", 5);
    // The record's cars are the same shared objects as the racers' own cars, not copies, so the
    // race and its racers see one set of parts and figures.
    record->ChallengeSSUserCar = record->ChallengeUser->SsUserCar;
    record->BeingChallengedSSUserCar = record->BeingChallengedUser->SsUserCar;
    auto race = std::make_shared<RaceManager>();
    // The one RaceOwner is passed twice, once for each delegate role it implements.
    race->ConfigureAIRace(record, owner, owner, 15.5, 0.4, RaceLocationType::Campaign, 0, 0);
    race->KickOffRace();
    // A non-fatal check, since a function that returns a value cannot use ASSERT. The caller stops
    // instead when LastRaceResults is empty.
    EXPECT_TRUE(race_test::RunRaceToResults(engine, *race)) << "state " << static_cast<int>(race->State());
    return race;
  }

  // The recorded sync requests' action lists.
  std::vector<std::vector<std::string>> SyncRequests() const {
    // Keeps one inner list for each request rather than a flat list, so the boundaries between
    // requests survive. An entry without an action becomes an empty text instead of an error.
    std::vector<std::vector<std::string>> requests;
    for (const auto& request : Record("sync")) {
      std::vector<std::string> actions;
      for (const Json& entry : request.payload["syncActions"]) {
        actions.push_back(entry.value("action", ""));
      }
      requests.push_back(actions);
    }
    return requests;
  }

  RaceOwner owner_;
  // The deleter does nothing because owner_ is a member of the fixture. An ordinary shared_ptr
  // would try to delete memory it does not own.
  std::shared_ptr<RaceOwner> owner = std::shared_ptr<RaceOwner>(&owner_, [](RaceOwner*) {});
  live_client::FinishCinematic cinematic;
  // Declared after the object it is given, as is playerSlot below. Members are destroyed in
  // reverse order, so the slot's installation ends before that object is gone.
  SlotInstallation<RaceSceneDirector> sceneSlot =
      ServiceSlot<RaceSceneDirector>::InstallScoped(cinematic);
  RacePlayerServices racePlayer;
  CampaignPlayer player;
  SlotInstallation<RaceResultsPlayerInfo> playerSlot =
      ServiceSlot<RaceResultsPlayerInfo>::InstallScoped(player);
};

TEST_F(RaceMissionReportsTest, ACampaignRacesReportsReachTheDoubleInOneSyncRequestWithItsSummary) {
  const std::shared_ptr<RaceManager> race = RunCampaignRace();
  ASSERT_TRUE(race->LastRaceResults);
  ASSERT_EQ(race->LastRaceResults->ResultType(), 0) << "the scripted player beats 15.5 s";
  EXPECT_EQ(race->LastRaceResults->CurrentRound, 2);
  // Taken before the update, so the loop below skips the requests SetUp caused and looks only at
  // those that follow the race.
  const size_t before = Record("sync").size();
  // Finishing the race has not touched the commander's queue. The reports wait in the race until
  // UpdatePostRaceData replays them.
  EXPECT_TRUE(MissionCommander::SharedInstance().MissionQueue.empty());

  race->UpdatePostRaceData();
  // The reports were queued in the race and counted by the replay at its end.
  auto round = store().GetUserMissionTaskWithMissionTaskID(1);
  // These checks run without pumping a frame, so the counting and the payment must be complete
  // when UpdatePostRaceData returns. Only the network request is awaited further down.
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->TotalCount, 1);
  EXPECT_EQ(store().User()->Coins(), 150) << "the round's task paid once";
  auto time = store().GetUserMissionTaskEventWithMissionTaskEventID(1);
  ASSERT_NE(time, nullptr) << "the race time met AtMost 30";
  EXPECT_EQ(time->TotalCount, 1);
  // A task gets a user row once something is counted for it, so the missing row shows that an AI
  // race did not count as a room race.
  EXPECT_EQ(store().GetUserMissionTaskWithMissionTaskID(3), nullptr);
  auto mission = store().GetUserMissionWithMissionID(1);
  ASSERT_NE(mission, nullptr);
  EXPECT_TRUE(mission->WasAwarded);

  ASSERT_TRUE(Until([&] {
    for (const auto& actions : SyncRequests()) {
      for (const auto& action : actions) {
        if (action == "RaceSummary") return true;
      }
    }
    return false;
  }));
  // The condition is never true, so this runs the full 0.3 s. A second summary or a straggling
  // mission request would be recorded in that time and fail the checks below.
  Pump([] { return false; }, 0.3);
  // One request carries every mission row the race changed and the summary.
  const auto requests = Record("sync");
  size_t withSummary = 0;
  for (size_t i = before; i < requests.size(); ++i) {
    const Json& entries = requests[i].payload["syncActions"];
    std::vector<std::string> actions;
    // Starts as JSON null and stays so unless a RaceSummary entry is found, which is how is_null()
    // below tells the two kinds of request apart.
    Json summary;
    for (const Json& entry : entries) {
      actions.push_back(entry.value("action", ""));
      if (actions.back() == "RaceSummary") summary = entry["data"];
    }
    // The time event must appear exactly once, while the task and mission rows may be repeated
    // within the request.
    const bool hasTasks =
        std::count(actions.begin(), actions.end(), "UpdateUserMissionTask") >= 1 &&
        std::count(actions.begin(), actions.end(), "UpdateUserMissionTaskEvent") == 1 &&
        std::count(actions.begin(), actions.end(), "UpdateUserMission") >= 1;
    if (summary.is_null()) {
      EXPECT_EQ(std::count(actions.begin(), actions.end(), "UpdateUserMissionTask"), 0)
          << "no mission row leaves without the summary";
      continue;
    }
    ++withSummary;
    EXPECT_TRUE(hasTasks) << entries.dump();
    EXPECT_EQ(summary["userCarID"], store().User()->CurrentUserCarID);
    EXPECT_EQ(summary["round"], 2);
    EXPECT_EQ(summary["won"], true);
    // WinnerET is the player's own time here, because the race was asserted as won.
    EXPECT_EQ(summary["et"], race->LastRaceResults->WinnerET);
    EXPECT_EQ(summary["userCarParts"], (Json{3, 5}));
    EXPECT_EQ(summary["userEngineParts"], (Json{8}));
    // An MD5 digest written in hexadecimal has 32 characters.
    EXPECT_EQ(summary["signature"].get<std::string>().size(), 32u);
    EXPECT_GT(summary["weight"].get<int64_t>(), 0);
  }
  EXPECT_EQ(withSummary, 1u);
}

}  // namespace
