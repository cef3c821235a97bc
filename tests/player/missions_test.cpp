// The player's mission rows in the store: the upload queue against the game-server double (one
// entry per row, race summaries every time), the mission lists' filters and orders, the
// campaign position (tournament, round, class) over small mission catalogues, the drivers'
// challenge result and the mission rules' view of the player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/car.h"
#include "model/car_class.h"
#include "model/mission.h"
#include "model/mission_lookup.h"
#include "model/user.h"
#include "model/user_mission.h"
#include "records/car_records.h"
#include "tests/player/player_double_fixture.h"
#include "tests/staticdata/mission_records_fixture.h"
#include "tests/staticdata/reward_catalogue_fixture.h"

namespace {

using namespace missionfixture;
using playertest::Json;

// Awarded and collected are separate steps. An awarded row still counts as open in the visible
// list and the campaign until it is collected, so many cases below differ only in the last flag.
std::shared_ptr<UserMission> Row(int32_t missionId, bool awarded = false, bool collected = false) {
  auto row = std::make_shared<UserMission>();
  row->MissionID = missionId;
  row->WasAwarded = awarded;
  row->WasCollected = collected;
  return row;
}

// A null row becomes -1, so a list with a hole in it fails the comparison with a readable value
// instead of crashing the test.
std::vector<int32_t> Ids(const std::vector<std::shared_ptr<UserMission>>& rows) {
  std::vector<int32_t> ids;
  for (const auto& row : rows) ids.push_back(row ? row->MissionID : -1);
  return ids;
}

MiniDataTypes::MiniCarClass ClassRow(int32_t id, int32_t sortOrder) {
  MiniDataTypes::MiniCarClass row;
  row.set_car_class_id(id);
  row.set_sort_order(sortOrder);
  return row;
}

// A summary with a fixed body. The queue case cares only that the same object can be queued twice;
// no check here reads the raceID back.
class Summary : public ISyncRaceSummary {
 public:
  bool Foul() const override { return false; }
  Json DictionaryRepresentation() const override { return Json{{"raceID", "r-1"}}; }
};

class MissionsTest : public playertest::PlayerDoubleTest {
 protected:
  // Goes through the store on each use and dereferences the result, so the fixture must already
  // have installed a player.
  User& user() { return *store().User(); }
  // Lists the actions in the order in which the server double holds them. An entry without an
  // action appears as an empty text, so it still counts and spoils a comparison instead of
  // vanishing.
  std::vector<std::string> SyncActions() const {
    std::vector<std::string> actions;
    for (const Json& entry : SyncEntries()) actions.push_back(entry.value("action", ""));
    return actions;
  }
};

TEST_F(MissionsTest, AQueuedRowIsUploadedOnceAndTheQueueEmptiesWhileSummariesGoEveryTime) {
  auto mission = store().CreateNewMission();
  mission->MissionID = 3;
  auto task = store().CreateNewMissionTask();
  task->MissionTaskID = 8;
  // Each row is handed over twice, first by an add and then by an update. The queue must recognise
  // the row it already holds, so four calls leave two entries. The false flag keeps them from
  // being posted at once.
  store().AddMissionDoPost(mission, false);
  store().AddMissionTaskDoPost(task, false);
  store().UpdateMission(mission, false);
  store().UpdateMissionTaskDoPost(task, false);
  ASSERT_EQ(store().PendingMissionUpdates.size(), 2u) << "each row once";
  EXPECT_EQ(user().Missions.size(), 1u);
  EXPECT_EQ(user().Missions[0]->User(), store().User()) << "the player owns the added row";
  EXPECT_EQ(user().MissionTasks.size(), 1u);

  store().UpdateMissionData();
  // The queue is already empty when the call returns. The entries reach the server double later,
  // so the next check has to wait for them.
  EXPECT_TRUE(store().PendingMissionUpdates.empty());
  ASSERT_TRUE(Until([&] { return SyncActions().size() >= 2; }));
  EXPECT_EQ(SyncActions(),
            (std::vector<std::string>{"UpdateUserMission", "UpdateUserMissionTask"}));
  EXPECT_EQ(SyncEntries()[0]["data"]["UserMission"]["missionID"], 3);

  // Nothing pending: nothing is sent.
  store().UpdateMissionData();
  // A summary is queued even when the same one is queued already, and posts at once; the
  // requisite with the post flag goes out in the same way.
  const auto summary = std::make_shared<Summary>();
  // Puts the summary into the queue by hand, so that the next call meets the very object it is
  // about to add. For a mission row that would mean one entry; for a summary it means two.
  store().PendingMissionUpdates.emplace_back(std::shared_ptr<const ISyncRaceSummary>(summary));
  store().UpdateMissionDataWithRaceSummary(summary);
  auto requisite = store().CreateNewMissionRequisite();
  store().AddMissionRequisiteDoPost(requisite, true);
  // Two rows from the first part, the summary twice and the requisite make five. The exact list
  // below also proves that the update with an empty queue sent nothing, as an extra entry would
  // show up in it.
  ASSERT_TRUE(Until([&] { return SyncActions().size() >= 5; }));
  EXPECT_EQ(SyncActions(),
            (std::vector<std::string>{"UpdateUserMission", "UpdateUserMissionTask", "RaceSummary",
                                      "RaceSummary", "UpdateUserMissionRequisite"}));
  EXPECT_TRUE(store().PendingMissionUpdates.empty());
}

TEST_F(MissionsTest, TheDriversChallengePrizeIsCreditedOnAWinAndEveryResultIsReported) {
  user().SetCoins(100);
  // A lost challenge leaves the 100 coins alone but is still reported, which makes it the first of
  // the three entries awaited below.
  store().UserFinishedDriversChallengeWithPrizeStartDateWinnerRaceFPS(250, 1798761600.0, false,
                                                                      59.5);
  EXPECT_EQ(user().Coins(), 100);
  // Won this time: 100 + 250 = 350.
  store().UserFinishedDriversChallengeWithPrizeStartDateWinnerRaceFPS(250, 1798761700.0, true,
                                                                      60.0);
  EXPECT_EQ(user().Coins(), 350);
  // A prize beyond the int range stops at its top.
  store().UserFinishedDriversChallengeWithPrizeStartDateWinnerRaceFPS(4'000'000'000u, 0, true, 0);
  // 350 plus 4,000,000,000 does not fit a signed 32-bit number, so the balance stops at 2147483647
  // instead of wrapping to a negative one.
  EXPECT_EQ(user().Coins(), 2147483647);
  ASSERT_TRUE(Until([&] { return SyncActions().size() >= 3; }));
  const auto entries = SyncEntries();
  EXPECT_EQ(entries[0]["action"], "SaveDriversChallengeFinish");
  EXPECT_EQ(entries[0]["data"]["won"], false);
  EXPECT_EQ(entries[1]["data"]["won"], true);
}

// The mission lists over a catalogue of five missions: 1 and 2 shown, 3 hidden, 4 a
// tournament, 5 shown with the lowest order; the player also holds a row the catalogue lacks.
class MissionListsTest : public MissionsTest {
 protected:
  MissionListsTest() {
    // The order numbers run against the ids, so a list left in id order or in the player's order
    // would fail. Task 11 belongs to missions 1 and 2, which lets the task list show that an
    // awarded mission does not hide a task that another active mission shares.
    std::vector<MiniMission> rows = {
        MissionRow({.id = 1, .orderBy = 3, .tasks = {11}}),
        MissionRow({.id = 2, .orderBy = 2, .tasks = {12, 11}}),
        MissionRow({.id = 3, .orderBy = 1, .tasks = {13}}),
        MissionRow({.id = 4, .type = 2, .orderBy = 4, .tasks = {14}}),
        MissionRow({.id = 5, .orderBy = 0, .tasks = {15}}),
    };
    // Counting from 0, rows[2] is mission 3. The flag has to be set before the rows are loaded
    // below.
    rows[2].set_hidden_from_user(true);
    Load(Manager().MissionLibrary(), rows);
    // Task 16 belongs to none of the missions and is marked optional by its last argument, so it
    // can reach the task list only through that mark.
    Load(Manager().MissionTaskLibrary(),
         std::vector<MiniMissionTask>{TaskRow(11, "A", {}), TaskRow(12, "B", {}),
                                      TaskRow(13, "C", {}), TaskRow(14, "D", {}),
                                      TaskRow(15, "E", {}), TaskRow(16, "Opt", {}, {}, {}, true)});
  }
};

TEST_F(MissionListsTest, EachListFiltersAndOrdersThePlayersRows) {
  // Between them the rows cover the states that matter: 1 and 3 untouched, 2 and 4 awarded, 5
  // collected as well, and 99 without a catalogue entry.
  user().Missions = {Row(1), Row(2, true), Row(3), Row(4, true), Row(5, true, true), Row(99)};
  // Being awarded outranks the order number: 2 (order 2) and 4 (order 4) come before 1 (order 3).
  EXPECT_EQ(Ids(store().GetAllVisibleOpenMissions()), (std::vector<int32_t>{2, 4, 1}))
      << "awarded first, then by order; collected, hidden and unknown left out";
  EXPECT_EQ(Ids(store().GetAllHiddenOpenMissions()), (std::vector<int32_t>{3}));
  // The hidden mission is included here, and the awarded ones are not. Mission 3 has order 1 and
  // mission 1 has order 3.
  EXPECT_EQ(Ids(store().GetAllActiveMissions()), (std::vector<int32_t>{3, 1}));
  // Mission 2 is awarded and uncollected as well, but it is not of the tournament type.
  EXPECT_EQ(Ids(store().GetAwardedButNotCompletedMissions()), (std::vector<int32_t>{4}))
      << "tournaments only";
  EXPECT_EQ(store().GetTotalCompletedMissions(), 2);

  std::vector<int32_t> tasks;
  for (const auto& task : store().GetAllActiveMissionTasks())
    tasks.push_back(task->MissionTaskID());
  // Task 13 comes from mission 3 and task 11 from mission 1, in the order of the active missions.
  // Tasks 12, 14 and 15 belong only to awarded missions and are left out.
  EXPECT_EQ(tasks, (std::vector<int32_t>{13, 11, 16}))
      << "active missions' tasks, then optional ones";

  EXPECT_EQ(store().GetUserMissionWithMissionID(4), user().Missions[3]);
  EXPECT_EQ(store().GetUserMissionWithMissionID(7), nullptr);
  // The mission rules ask the store through their slot.
  EXPECT_EQ(MissionPlayer::Get().GetUserMissionWithMissionID(2), user().Missions[1]);
}

TEST_F(MissionsTest, TheMissionRulesSeeThePlayersCurrentCatalogueCar) {
  LoadSamplePackage();
  const std::shared_ptr<Car> car = MissionPlayer::Get().CurrentCatalogueCar();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->CarID(), 1);
  // With an id of 0 the answer is null, not the car found before, so callers have to expect a
  // player without a current car.
  user().CurrentUserCarID = 0;
  EXPECT_EQ(MissionPlayer::Get().CurrentCatalogueCar(), nullptr) << "no current car";
}

// Tournaments 10 (class 2) and 20 (class 3) with rounds sharing their tasks; classes 1-3 sort
// in id order.
class CampaignTest : public MissionsTest {
 protected:
  CampaignTest() {
    // Type 2 marks the tournaments. Rounds 11 to 13 belong to tournament 10 because they use its
    // task 100; tournament 20 has task 200 to itself and so has no rounds. The class is named on
    // the tournaments only.
    LoadMissions({{.id = 10, .type = 2, .orderBy = 1, .tasks = {100}, .classes = {2}},
                  {.id = 11, .orderBy = 1, .tasks = {100}},
                  {.id = 12, .orderBy = 2, .tasks = {100}},
                  {.id = 13, .orderBy = 3, .tasks = {100}},
                  {.id = 20, .type = 2, .orderBy = 2, .tasks = {200}, .classes = {3}}});
    Load(Manager().MissionTaskLibrary(),
         std::vector<MiniMissionTask>{TaskRow(100, "R", {}), TaskRow(200, "S", {})});
    Load(Manager().CarClassLibrary(),
         std::vector<MiniDataTypes::MiniCarClass>{ClassRow(1, 1), ClassRow(2, 2), ClassRow(3, 3)});
  }
  // The cases dereference the result, so it is meant for the ids 1 to 3 that the constructor
  // loads.
  std::shared_ptr<CarClass> Class(int32_t id) {
    return StaticDataManager::SharedInstance().GetCarClassWithClassID(id);
  }
};

TEST_F(CampaignTest, TheCurrentTournamentIsTheFirstOpenOneElseTheLastOne) {
  const auto t10 = Row(10, true, true);
  const auto t20 = Row(20);
  user().Missions = {t10, t20};
  EXPECT_EQ(store().CurrentTournament(), t20);
  // The store shares this row with the test, so changing the flag here is enough; the row need not
  // be installed again.
  t20->WasCollected = true;
  EXPECT_EQ(store().CurrentTournament(), t20) << "both collected: the last tournament's row";
  // With tournament 10 collected the search ends at tournament 20. The player has no row for it,
  // and the result is null, not the row of tournament 10.
  user().Missions = {t10};
  EXPECT_EQ(store().CurrentTournament(), nullptr) << "no row of the last tournament";
}

TEST_F(CampaignTest, TheCurrentRoundIsTheFirstOpenRoundRowInCatalogueOrder) {
  const auto r13 = Row(13);
  // The player's rows are deliberately not in catalogue order, since the rounds must be walked by
  // the catalogue: 11 is collected, 12 has no row, so 13 is the answer.
  user().Missions = {Row(10), r13, Row(11, true, true)};
  EXPECT_EQ(store().CurrentRound(), r13) << "round 11 collected, round 12 without a row";
  r13->WasCollected = true;
  // Round 12 is still not done, but without a row there is nothing to return for it.
  EXPECT_EQ(store().CurrentRound(), nullptr);
}

TEST_F(CampaignTest, AClassBeforeTheCampaignClassIsCompletedTheCurrentOneWhenCollected) {
  // Tournament 10 is open, which makes class 2 the current one. Class 1 sorts before it and counts
  // as completed; class 2 waits for its tournament to be collected, and class 3 lies ahead.
  user().Missions = {Row(10)};
  ASSERT_NE(store().GetCurrentCampaignCarClass(), nullptr);
  EXPECT_EQ(store().GetCurrentCampaignCarClass()->CarClassID(), 2);
  EXPECT_TRUE(store().HasCompletedCampaignClass(*Class(1))) << "even with the tournament open";
  EXPECT_FALSE(store().HasCompletedCampaignClass(*Class(2)));
  EXPECT_FALSE(store().HasCompletedCampaignClass(*Class(3)));
  user().Missions = {Row(10, true, true), Row(20, true, true)};
  // With both tournaments collected the last one stays current, so there is still a campaign
  // class, and that class now counts as completed.
  EXPECT_EQ(store().GetCurrentCampaignCarClass()->CarClassID(), 3);
  EXPECT_TRUE(store().HasCompletedCampaignClass(*Class(3))) << "the last tournament collected";
}

TEST_F(CampaignTest, WithoutACurrentTournamentThereIsNoCampaignClass) {
  // The catalogue still has its tournaments; only the player's rows are gone. That gives null
  // throughout and a log line, unlike a catalogue without tournaments, which yields an empty row.
  user().Missions.clear();
  EXPECT_EQ(store().GetCurrentCampaignCarClass(), nullptr);
  EXPECT_FALSE(store().HasCompletedCampaignClass(*Class(3)));
  EXPECT_EQ(store().CurrentRound(), nullptr);
  EXPECT_TRUE(Logged("no current tournament"));
}

TEST_F(CampaignTest, TheUncollectedRoundsGiveTheirRacersKnownCarsInRoundOrder) {
  auto racer = [](int32_t missionId, int32_t carId) {
    MiniDataTypes::MiniMissionAIRacer row;
    row.set_mission_id(missionId);
    row.set_car_id(carId);
    return row;
  };
  // Round 13's racer names no car; tournament 20's round has none of these racers.
  Load(Manager().MissionAIRacerLibrary(), std::vector<MiniDataTypes::MiniMissionAIRacer>{
                                              racer(11, 501), racer(12, 502), racer(13, 0)});
  Load(Manager().CarLibrary(),
       std::vector<MiniDataTypes::MiniCar>{rewardfixture::CarRow(501), rewardfixture::CarRow(502)});
  // Asks the store anew on each use, so it reflects the rows set just before the call.
  auto carIds = [this] {
    std::vector<int32_t> ids;
    for (const auto& car : store().AllCarsForRoundsUncollected()) ids.push_back(car->CarID());
    return ids;
  };

  user().Missions = {Row(10), Row(11, true, false)};
  // Round 11 is awarded but uncollected and gives 501, round 12 has no row and gives 502. Round 13
  // is uncollected too, but its car id of 0 matches no car and is skipped, not returned as null.
  EXPECT_EQ(carIds(), (std::vector<int32_t>{501, 502})) << "awarded but not collected, no row";
  user().Missions = {Row(10), Row(11, true, true)};
  EXPECT_EQ(carIds(), (std::vector<int32_t>{502}));
  user().Missions.clear();
  EXPECT_TRUE(carIds().empty()) << "no current tournament";
}

TEST_F(MissionsTest, ACatalogueWithoutTournamentsGivesANewEmptyTournamentRow) {
  const auto tournament = store().CurrentTournament();
  ASSERT_NE(tournament, nullptr);
  // The row comes from the store itself, not from the player, and its mission id stays at 0.
  // Callers therefore get a usable object here, but one that leads to no catalogue mission and so
  // to no class.
  EXPECT_EQ(tournament->MissionID, 0);
  EXPECT_EQ(store().GetCurrentCampaignCarClass(), nullptr) << "its mission names no class";
}

}  // namespace
