/*
 * Checks the mission queries that the static data manager answers from the libraries: the lists
 * made at log-in, the rounds of a tournament, and the choice of missions, tasks, awards and events
 * by notification name. Rows are loaded into the library manager first and the facade is asked
 * afterwards. The name queries also need CreateMissions to have run in between, because they
 * search the lists it builds. Manager, facade and installed player are shared, so what a test puts
 * there can outlast it.
 */
#include "staticdata/mission_queries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "model/mission.h"
#include "model/mission_award.h"
#include "model/user_mission.h"
#include "staticdata/static_data_manager.h"
#include "tests/staticdata/mission_records_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace missionfixture;

StaticDataManager& Facade() {
  return StaticDataManager::SharedInstance();
}

std::vector<int32_t> MissionIds(const MissionList& list) {
  return IdsOf(list, &Mission::MissionID);
}

class MissionQueriesTest : public testing::Test {
 protected:
  void SetUp() override { Debug::SetConsoleEnabled(false); }
};

// Each piece between commas gives one number, so the result has one more entry than the text has
// commas, and an empty text gives a single 0. A bad piece keeps its place as 0, which leaves the
// positions of the others intact.
TEST(ConvertStringToArrayOfNumbers, BadPiecesGiveZero) {
  struct Case {
    std::string text;
    std::vector<int32_t> numbers;
  };
  // Spaces around a number and one leading plus are accepted. 2147483648 is one past the largest
  // int32_t and turns into 0, while -2147483648 still fits.
  const Case cases[] = {
      {"1,2,x", {1, 2, 0}},
      {"", {0}},
      {"4,", {4, 0}},
      {" 12,-3 ,abc", {12, -3, 0}},
      {"+7,2147483647,2147483648,-2147483648", {7, 2147483647, 0, -2147483648}},
      {"1 2,3x,,+-1", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MissionQueries::ConvertStringToArrayOfNumbers(c.text), c.numbers) << c.text;
  }
}

TEST_F(MissionQueriesTest, CreateMissionsSortsByOrderByAndKeepsTheFirstOfEachTaskAndEvent) {
  LoadMissions({{.id = 1, .orderBy = 4}, {.id = 2, .orderBy = 2}, {.id = 3, .orderBy = 9}});
  Load(Manager().MissionTaskLibrary(),
       std::vector<MiniMissionTask>{TaskRow(5, "First", {}), TaskRow(6, "", {}),
                                    TaskRow(5, "Second", {})});
  Load(Manager().MissionTaskEventLibrary(),
       std::vector<MiniMissionTaskEvent>{EventRow(8, "A", 1), EventRow(8, "B", 2)});
  // Before CreateMissions the list is null, not empty. This holds as long as nothing earlier in
  // the process has called it on the shared facade.
  EXPECT_EQ(Facade().Missions(), nullptr);
  Facade().CreateMissions();
  ASSERT_NE(Facade().Missions(), nullptr);
  // Missions 1, 2 and 3 have OrderBy 4, 2 and 9, which sorts them as 2, 1, 3.
  EXPECT_EQ(MissionIds(*Facade().Missions()), (std::vector<int32_t>{2, 1, 3}));
  // Three rows carry two ids: the second row with id 5 is dropped, not merged or put in place of
  // the first.
  ASSERT_EQ(Facade().MissionTasks()->size(), 2u);
  EXPECT_EQ(Facade().MissionTasks()->front()->NotificationName(), "First");
  ASSERT_EQ(Facade().MissionTaskEvents()->size(), 1u);
  EXPECT_EQ(Facade().MissionTaskEvents()->front()->PropertyName(), "A");
  // The log-in lists are the libraries' all-objects lists, not the shared per-id objects.
  EXPECT_NE(Facade().Missions()->front(), Facade().GetMissionWithMissionID(2));
}

TEST_F(MissionQueriesTest, SortedRoundsOfATournamentComeOnceEachWithoutTheTournament) {
  // T (tasks 10, 11); A (OrderBy 3, task 10); B (OrderBy 1, tasks 10, 11); C lists task 12,
  // which no task record has, as T does.
  LoadMissions({{.id = 50, .type = 2, .orderBy = 1, .tasks = {10, 11, 12}, .classes = {4, 2}},
                {.id = 51, .orderBy = 3, .tasks = {10}},
                {.id = 52, .orderBy = 1, .tasks = {10, 11}},
                {.id = 53, .orderBy = 2, .tasks = {12}}});
  Load(Manager().MissionTaskLibrary(),
       std::vector<MiniMissionTask>{TaskRow(10, "R", {}), TaskRow(11, "R", {})});
  // Mission 52 shares two tasks but comes once, ahead of 51 because its OrderBy is 1 against 3.
  // Mission 53 shares just task 12, and without a record for that task it is left out.
  EXPECT_EQ(MissionIds(Facade().GetAllRoundsForTournamentWithMissionID(50)),
            (std::vector<int32_t>{52, 51}));
  // The library's unsorted form lists B for each shared task and follows the raw ids.
  EXPECT_EQ(MissionIds(Manager().MissionLibrary().GetAllRoundsForTournamentByMissionID(50)),
            (std::vector<int32_t>{51, 52, 52, 53}));
  EXPECT_TRUE(Facade().GetAllRoundsForTournamentWithMissionID(404).empty());
  // The tournament lists classes 4 and 2, and the first is the answer. A result of 0 covers both a
  // round without classes and an unknown id, so callers cannot tell these apart.
  EXPECT_EQ(Facade().CarClassIDForTournamentMissionID(50), 4);
  EXPECT_EQ(Facade().CarClassIDForTournamentMissionID(51), 0);
  EXPECT_EQ(Facade().CarClassIDForTournamentMissionID(404), 0);
  EXPECT_EQ(MissionIds(Facade().GetAllTournamentMissions()), (std::vector<int32_t>{50}));
}

TEST_F(MissionQueriesTest, TaskEventForAMissionEventMatchesPropertyAndExactValue) {
  Load(Manager().MissionTaskEventLibrary(),
       std::vector<MiniMissionTaskEvent>{EventRow(1, "Won", 3), EventRow(2, "ET", 3)});
  // The task itself is in no library; its event ids, 2 and 1, are enough to reach the loaded
  // events.
  const MissionTask task(TaskRow(1, "RaceFinished", {2, 1}));
  struct Event {
    std::string PropertyName;
    float Value;
  };
  // Event 2 comes first in the task's list and has the value 3 too, but its property is ET, so the
  // search has to go on to event 1.
  ASSERT_NE(Facade().GetMissionTaskEventForMissionTask(task, Event{"Won", 3.0f}), nullptr);
  EXPECT_EQ(
      Facade().GetMissionTaskEventForMissionTask(task, Event{"Won", 3.0f})->MissionTaskEventID(),
      1);
  // 3.5 must not be cut down to the row's 3 before the comparison.
  EXPECT_EQ(Facade().GetMissionTaskEventForMissionTask(task, Event{"Won", 3.5f}), nullptr);
  EXPECT_EQ(Facade().GetMissionTaskEventForMissionTask(task, Event{"Lost", 3.0f}), nullptr);
  const MissionTask withoutEvents(TaskRow(2, "RaceFinished", {}));
  EXPECT_EQ(Facade().GetMissionTaskEventForMissionTask(withoutEvents, Event{"Won", 3.0f}), nullptr);
}

// Missions 1 (tasks 5, 6, both named N) and 2 (task 7, named N, class 2), 3 (task 8, named M).
void LoadNamedCatalogue() {
  LoadMissions({{.id = 2, .orderBy = 1, .tasks = {7}},
                {.id = 1, .orderBy = 2, .tasks = {5, 6}},
                {.id = 3, .orderBy = 3, .tasks = {8}}});
  // Tasks 5, 6 and 8 list no class and 7 lists class 2, which is what the class arguments 0 and 2
  // tell apart. Tasks 5 and 6 share award 1 and event 2, so the checks for repeats turn on them.
  Load(Manager().MissionTaskLibrary(),
       std::vector<MiniMissionTask>{TaskRow(5, "N", {1, 2}, {}, {1}),
                                    TaskRow(6, "N", {2, 3}, {}, {2, 1}),
                                    TaskRow(7, "N", {1}, {2}, {3}), TaskRow(8, "M", {1}, {}, {3})});
  Load(Manager().MissionTaskEventLibrary(),
       std::vector<MiniMissionTaskEvent>{EventRow(1, "Won", 1), EventRow(2, "Won", 2),
                                         EventRow(3, "ET", 9)});
  Load(Manager().MissionAwardLibrary(),
       std::vector<MiniMissionAward>{AwardRow(1, "Coin", 100), AwardRow(2, "XP", 10),
                                     AwardRow(3, "Point", 5)});
  // This comes last because the lists are built from what the libraries hold at this moment.
  Facade().CreateMissions();
}

TEST_F(MissionQueriesTest, NotificationNameQueriesSelectByClassAndNameOnce) {
  LoadNamedCatalogue();
  // Mission 1 comes once although both its tasks match. Mission 2 has the name as well, but its
  // task is for class 2.
  EXPECT_EQ(MissionIds(Facade().GetAllMissionsWithTaskNotificationName("N", 0)),
            (std::vector<int32_t>{1}));
  // Tasks without a class are not added to the answer for class 2.
  EXPECT_EQ(MissionIds(Facade().GetAllMissionsWithTaskNotificationName("N", 2)),
            (std::vector<int32_t>{2}));
  EXPECT_TRUE(Facade().GetAllMissionsWithTaskNotificationName("n", 0).empty());
  EXPECT_EQ(MissionIds(Facade().GetAllMissionsWithTaskNotificationNameCarClassID("N", 0)),
            (std::vector<int32_t>{1}));
  EXPECT_EQ(IdsOf(Facade().GetTasksWithNotificationName("N", 0), &MissionTask::MissionTaskID),
            (std::vector<int32_t>{5, 6}));
  // Every award of tasks 5 and 6, the twice-listed coin award twice.
  EXPECT_EQ(IdsOf(Facade().GetAllAwardsForTaskWithNotificationName("N", 0),
                  &MissionAward::MissionAwardID),
            (std::vector<int32_t>{1, 2, 1}));
  // Only tasks with an event Won = 2 pay, and the excluded type is dropped.
  EXPECT_EQ(IdsOf(Facade().GetTaskAwardsWithType("ignored", "N", "Won", 2, 0),
                  &MissionAward::MissionAwardID),
            (std::vector<int32_t>{1, 1}));
  // No event row pairs Won with 7, so no task pays. In the check before, both tasks qualify
  // through event 2, and the XP award is the one dropped from 1, 2, 1.
  EXPECT_TRUE(Facade().GetTaskAwardsWithType("Coin", "N", "Won", 7, 0).empty());
}

// Plays a player who has just the missions in `held`. A null answer means not held; otherwise each
// call makes a new row with its MissionID set.
class HoldsMissions final : public MissionPlayerLookup {
 public:
  std::vector<int32_t> held;
  std::shared_ptr<UserMission> GetUserMissionWithMissionID(int32_t missionId) override {
    for (const int32_t id : held) {
      if (id != missionId) continue;
      auto row = std::make_shared<UserMission>();
      row->MissionID = id;
      return row;
    }
    return nullptr;
  }
};

TEST_F(MissionQueriesTest, TaskEventsOfHeldMissionsComeOnceAcrossTasks) {
  LoadNamedCatalogue();
  HoldsMissions player;
  // The installed pointer is to a local, so it has to be taken out again before `player` goes out
  // of scope. The checks in between are EXPECTs, which do not return early and so cannot skip
  // that.
  MissionPlayer::Install(&player);
  const auto ids = [](const MissionTaskEventList& list) {
    return IdsOf(list, &MissionTaskEvent::MissionTaskEventID);
  };
  // The tasks match by name, but the player holds no mission yet, and that alone empties the
  // answer.
  EXPECT_TRUE(Facade().GetTaskEventsWithTaskNotificationName("N", "Won", 0).empty());
  player.held = {1};
  // Task 5 gives events 1 and 2; task 6 shares event 2, which comes once.
  EXPECT_EQ(ids(Facade().GetTaskEventsWithTaskNotificationName("N", "Won", 0)),
            (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(ids(Facade().GetTaskEventsWithTaskNotificationName("N", "ET", 0)),
            (std::vector<int32_t>{3}));
  MissionPlayer::Install(nullptr);
}

TEST_F(MissionQueriesTest, NameQueriesBeforeTheLogInListsFindNothing) {
  testsupport::LogCapture log;
  // Without the lists the query gives an empty answer and one warning. The test depends on
  // CreateMissions not having filled the shared facade before it.
  EXPECT_TRUE(Facade().GetAllMissionsWithTaskNotificationName("N", 0).empty());
  EXPECT_EQ(log.Warnings().size(), 1u);
}

}  // namespace
