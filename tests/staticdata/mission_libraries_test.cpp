/*
 * Loads small sets of records into the mission, task, task event, award, opponent and tournament
 * round libraries and checks which objects each lookup gives back. Rows go in through the
 * fixture's Load, which turns them into store file bytes, and lists are mostly compared as ids, so
 * order and repeats count as much as membership. The libraries belong to one shared manager, and
 * links such as an event's task are resolved between them, so a test has to load both sides of a
 * link before following it. The last test reads the sample package instead of built rows.
 */
#include "staticdata/mission_libraries.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log.h"
#include "staticdata/static_data_package.h"
#include "tests/staticdata/mission_records_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace missionfixture;

// The members are references into the shared manager, bound anew when gtest constructs the fixture
// for a test. What is loaded through one of them is therefore also what Manager() sees, and
// nothing here clears it when the test ends.
class MissionLibraries : public testing::Test {
 protected:
  void SetUp() override { Debug::SetConsoleEnabled(false); }
  MissionStaticDataLibrary& missions = Manager().MissionLibrary();
  MissionTaskStaticDataLibrary& tasks = Manager().MissionTaskLibrary();
  MissionTaskEventStaticDataLibrary& events = Manager().MissionTaskEventLibrary();
  MissionAwardStaticDataLibrary& awards = Manager().MissionAwardLibrary();
};

std::vector<int32_t> MissionIds(const MissionList& list) {
  return IdsOf(list, &Mission::MissionID);
}
std::vector<int32_t> TaskIds(const MissionTaskList& list) {
  return IdsOf(list, &MissionTask::MissionTaskID);
}

TEST_F(MissionLibraries, MissionsWithoutClassesOrAwardsAreFiledUnderKeyZero) {
  // A and C have no classes and no awards; B has classes 3 and 12.
  LoadMissions({{.id = 1}, {.id = 2, .classes = {3, 12}, .awards = {5}}, {.id = 3}});
  // Missions 1 and 3 both stay under class 0, in load order; the award map below treats its key 0
  // differently.
  EXPECT_EQ(MissionIds(missions.GetAllMissionsByCarClassIDNumber(0)), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(MissionIds(missions.GetAllMissionsByCarClassIDNumber(3)), (std::vector<int32_t>{2}));
  // Class 12 is looked up as 9, which no mission lists.
  EXPECT_TRUE(missions.GetAllMissionsByCarClassIDNumber(12).empty());
  // Key 0 of the award map holds only the last mission without awards.
  EXPECT_EQ(MissionIds(missions.GetAllMissionsByMissionAwardIDNumber(0)),
            (std::vector<int32_t>{3}));
  EXPECT_EQ(MissionIds(missions.GetAllMissionsByMissionAwardIDNumber(5)),
            (std::vector<int32_t>{2}));
  // A key that no row lists gives an empty list, so callers can loop over the answer without a
  // check.
  EXPECT_TRUE(missions.GetAllMissionsByCarIDNumber(77).empty());
}

TEST_F(MissionLibraries, MissionsAreSharedPerIdUntilCleared) {
  LoadMissions({{.id = 4, .orderBy = 2}});
  const std::shared_ptr<Mission> first = missions.GetMissionByMissionID(4);
  ASSERT_NE(first, nullptr);
  // This compares pointers: a second lookup hands back the same object, not an equal copy. An id
  // without a record gives null.
  EXPECT_EQ(missions.GetMissionByMissionID(4), first);
  EXPECT_EQ(missions.GetMissionByMissionID(5), nullptr);
  // The all-objects list holds objects of its own.
  EXPECT_NE(missions.SlowAndDiscouragedGetAllObjects()->front(), first);
  missions.ClearAllData();
  // `first` still owns the old object, so no new one can sit at its address. Unequal pointers
  // therefore mean that the old mission is no longer handed out.
  EXPECT_NE(missions.GetMissionByMissionID(4), first);
  // Objects handed out keep their values across a reload.
  LoadMissions({{.id = 4, .orderBy = 9}});
  EXPECT_EQ(first->OrderBy(), 2);
}

TEST_F(MissionLibraries, RoundsOfATournamentComeOncePerSharedTaskAndNeverTheTournament) {
  // T (tasks 7, 8); R1 (tasks 7, 8) entered task 7 first; R2 (task 8).
  LoadMissions({{.id = 20, .type = 1, .tasks = {7, 8}},
                {.id = 10, .type = 2, .tasks = {7, 8}},
                {.id = 21, .type = 1, .tasks = {8}},
                {.id = 22, .type = 1, .tasks = {9}}});
  // Tournament 10 lists tasks 7 and 8. Task 7 is shared with mission 20, task 8 with 20 and 21, so
  // going through the tasks in turn gives 20, then 20 and 21. Mission 10 itself is left out, and
  // 22, on task 9, shares nothing.
  EXPECT_EQ(MissionIds(missions.GetAllRoundsForTournamentByMissionID(10)),
            (std::vector<int32_t>{20, 20, 21}));
  EXPECT_TRUE(missions.GetAllRoundsForTournamentByMissionID(999).empty());
  // In these rows type 2 is what makes a mission a tournament and type 1 a round.
  EXPECT_EQ(MissionIds(missions.GetAllTournamentMissions()), (std::vector<int32_t>{10}));
  EXPECT_EQ(MissionIds(missions.GetAllRoundMissions()), (std::vector<int32_t>{20, 21, 22}));
  EXPECT_TRUE(missions.getAllMissionsByMissionTypeNumber(5).empty());
}

TEST_F(MissionLibraries, TheAwardFactoryChoosesTheKindByItsTypeText) {
  Load(awards, std::vector<MiniMissionAward>{AwardRow(1, "Mission", 1), AwardRow(2, "Car", 2),
                                             AwardRow(3, "XP", 3), AwardRow(4, "Point", 4),
                                             AwardRow(5, "Coin", 40), AwardRow(6, "coin", 6),
                                             AwardRow(7, "Gems", 7)});
  // The lambdas capture nothing, so a plain function pointer can hold them. They compare typeid,
  // the exact dynamic type, because a dynamic_cast to MissionAward would also accept the derived
  // awards and could not tell row 1 from the others.
  struct Case {
    int32_t id;
    bool (*isKind)(const MissionAward&);
  };
  const Case cases[] = {
      {1, [](const MissionAward& a) { return typeid(a) == typeid(MissionAward); }},
      {2, [](const MissionAward& a) { return typeid(a) == typeid(CarMissionAward); }},
      {3, [](const MissionAward& a) { return typeid(a) == typeid(XPMissionAward); }},
      {4, [](const MissionAward& a) { return typeid(a) == typeid(PointMissionAward); }},
      {5, [](const MissionAward& a) { return typeid(a) == typeid(CoinMissionAward); }},
  };
  for (const Case& c : cases) {
    const std::shared_ptr<MissionAward> award = awards.GetMissionAwardByMissionAwardID(c.id);
    ASSERT_NE(award, nullptr) << c.id;
    EXPECT_TRUE(c.isKind(*award)) << c.id;
  }
  // Unknown texts (the match is case-sensitive) give null on every call, and drop out of lists.
  EXPECT_EQ(awards.GetMissionAwardByMissionAwardID(6), nullptr);
  EXPECT_EQ(awards.GetMissionAwardByMissionAwardID(6), nullptr);
  EXPECT_EQ(awards.GetMissionAwardByMissionAwardID(7), nullptr);
  // Id 6 has an unknown type text and 99 has no row, so both drop out; 5 is asked for twice and
  // counts twice, which makes 2.
  EXPECT_EQ(awards.GetArrayOfMissionAwardsFromArrayOfMissionAwardIDs({6, 5, 99, 5}).size(), 2u);
  // A changed value is seen by every later reader of the shared award.
  awards.GetMissionAwardByMissionAwardID(5)->SetAwardValue(55);
  // The row said 40. Both lookups reach one shared object, so the change made through a temporary
  // pointer is still there.
  EXPECT_EQ(awards.GetMissionAwardByMissionAwardID(5)->Value(), 55);
  // The all-objects list is of plain awards whatever their type text.
  for (const std::shared_ptr<MissionAward>& award : *awards.SlowAndDiscouragedGetAllObjects()) {
    EXPECT_TRUE(typeid(*award) == typeid(MissionAward));
  }
}

// The library claims the award type texts as object names, which is how an id made of such a text
// and a number finds its way here. Its own class name is not one of them, and the match is
// case-sensitive.
TEST_F(MissionLibraries, TheAwardLibraryAnswersToTheFiveAwardTypeTexts) {
  Load(awards, std::vector<MiniMissionAward>{AwardRow(3, "Coin", 30)});
  for (const char* name : {"Mission", "Car", "XP", "Point", "Coin"}) {
    EXPECT_TRUE(awards.CanHandleJSONObjectName(name)) << name;
  }
  EXPECT_FALSE(awards.CanHandleJSONObjectName("MissionAward"));
  EXPECT_FALSE(awards.CanHandleJSONObjectName("coin"));
  // "Coin_3" names the award; "Car_3" is a car id, whose library comes first.
  const std::any award = Manager().GetObjectFromObjectID("Coin_3");
  ASSERT_TRUE(award.has_value());
  // any_cast has to name the exact type stored, a pointer to the base MissionAward, although the
  // row's type is Coin. A cast to a pointer to CoinMissionAward would throw.
  EXPECT_EQ(std::any_cast<std::shared_ptr<MissionAward>>(award)->Value(), 30);
}

TEST_F(MissionLibraries, ThePopulatorHooksSetTheTypeAndScalePointAndCoinAwards) {
  MiniMissionAward record = AwardRow(1, "Coin", 40);
  // With nullopt for the object name the type already in the record stays; the second call shows
  // that a given name replaces it.
  MissionAwardStaticDataPopulator::AfterPopulatingSingleMiniObjectNameIfApplicable(record,
                                                                                   std::nullopt);
  EXPECT_EQ(record.get_type(), "Coin");
  MissionAwardStaticDataPopulator::AfterPopulatingSingleMiniObjectNameIfApplicable(record, "Point");
  EXPECT_EQ(record.get_type(), "Point");
  // A type local to the test will do, since the hook finds the multiplier by this member's name.
  struct Info {
    double AbMissionAwardMultiplier = 1.5;
  } info;
  PointMissionAward points(record);
  MissionAwardStaticDataPopulator::AfterPopulatedObjectFromMini(points, record, &info);
  // The record's 40 times 1.5 is 60. The XP award below gets the same info and keeps 40, so the
  // scaling depends on the kind of award.
  EXPECT_EQ(points.Value(), 60);
  XPMissionAward xp(record);
  MissionAwardStaticDataPopulator::AfterPopulatedObjectFromMini(xp, record, &info);
  EXPECT_EQ(xp.Value(), 40);
  CoinMissionAward coins(record);
  // The cast gives the null pointer a type, which a bare nullptr lacks. Without info there is no
  // multiplier, and even a coin award keeps its 40.
  MissionAwardStaticDataPopulator::AfterPopulatedObjectFromMini(coins, record,
                                                                static_cast<const Info*>(nullptr));
  EXPECT_EQ(coins.Value(), 40);
}

TEST_F(MissionLibraries, TasksAreFoundByClassAwardEventNameAndOptionalFlag) {
  // After the name come the events, the classes, the awards and the optional flag. Task 1 is the
  // one row without a class, and tasks 1 and 4 share event 4.
  Load(tasks, std::vector<MiniMissionTask>{
                  TaskRow(1, "RaceWon", {4}, {}, {}, true),
                  TaskRow(2, "RaceWon", {}, {9}, {3}),
                  TaskRow(3, "", {}, {2}),
                  TaskRow(4, "RaceLost", {4}, {2}),
              });
  // Class 15 is looked up as 9, as class 12 is for missions, so it finds task 2.
  EXPECT_EQ(TaskIds(tasks.GetAllMissionTasksByCarClassIDNumber(15)), (std::vector<int32_t>{2}));
  EXPECT_EQ(TaskIds(tasks.GetAllMissionTasksByCarClassIDNumber(0)), (std::vector<int32_t>{1}));
  EXPECT_EQ(TaskIds(tasks.GetAllMissionTasksByCarClassIDNumber(2)), (std::vector<int32_t>{3, 4}));
  EXPECT_TRUE(tasks.GetAllMissionTasksByCarClassIDNumber(5).empty());
  EXPECT_EQ(TaskIds(tasks.GetMissionTasksByMissionAwardIDNumber(3)), (std::vector<int32_t>{2}));
  // Key 0 of the award and event maps: only the last task without any.
  EXPECT_EQ(TaskIds(tasks.GetMissionTasksByMissionAwardIDNumber(0)), (std::vector<int32_t>{4}));
  // Tasks 2 and 3 list no event and 3 is the later one; for awards the candidates were 1, 3 and 4,
  // which left 4.
  EXPECT_EQ(TaskIds(tasks.GetAllMissionTasksByMissionTaskEventIDNumber(0)),
            (std::vector<int32_t>{3}));
  EXPECT_EQ(TaskIds(tasks.GetAllMissionTasksByMissionTaskEventIDNumber(4)),
            (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(TaskIds(tasks.GetAllMissionTasksByNotificationName("RaceWon")),
            (std::vector<int32_t>{1, 2}));
  // An empty name is a key like any other: it finds the task with no name and does not stand for
  // all tasks.
  EXPECT_EQ(TaskIds(tasks.GetAllMissionTasksByNotificationName("")), (std::vector<int32_t>{3}));
  EXPECT_EQ(TaskIds(tasks.GetAllOptionalMissionTasks()), (std::vector<int32_t>{1}));
  // The last task listing an event is its task.
  Load(events, std::vector<MiniMissionTaskEvent>{EventRow(4, "Won", 1)});
  ASSERT_NE(events.GetMissionTaskEventByMissionTaskEventID(4)->MissionTask(), nullptr);
  // The list lookup gave both tasks 1 and 4 for this event, but the link back from the event holds
  // one task, and 4 was loaded after 1.
  EXPECT_EQ(events.GetMissionTaskEventByMissionTaskEventID(4)->MissionTask()->MissionTaskID(), 4);
}

TEST_F(MissionLibraries, TaskEventsAreFoundByPropertyAndByPropertyAndDecimalValue) {
  // Won with 12 and Won_1 with 2 differ in little more than where the name ends, so these rows
  // show whether a name and its value could run together in a key.
  Load(events, std::vector<MiniMissionTaskEvent>{EventRow(1, "Won", 1), EventRow(2, "Won", 12),
                                                 EventRow(3, "Won_1", 2), EventRow(4, "ET", 12)});
  const auto ids = [](const MissionTaskEventList& list) {
    return IdsOf(list, &MissionTaskEvent::MissionTaskEventID);
  };
  EXPECT_EQ(ids(events.GetAllMissionTaskEventsByPropertyName("Won")), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(events.GetAllMissionTaskEventsByPropertyName("Lost").empty());
  EXPECT_EQ(ids(events.GetAllMissionTaskEventsByPropertyName("Won", 12)),
            (std::vector<int32_t>{2}));
  // The value 2 occurs under Won_1 alone. Name and value have to match in the same row.
  EXPECT_TRUE(events.GetAllMissionTaskEventsByPropertyName("Won", 2).empty());
  EXPECT_EQ(ids(events.GetAllMissionTaskEventsByPropertyName("Won_1", 2)),
            (std::vector<int32_t>{3}));
  EXPECT_EQ(events.GetMissionTaskEventByMissionTaskEventID(2),
            events.GetMissionTaskEventByMissionTaskEventID(2));
  // A clear drops the maps until the next load.
  events.ClearAllData();
  EXPECT_TRUE(events.GetAllMissionTaskEventsByPropertyName("Won").empty());
  Load(events, std::vector<MiniMissionTaskEvent>{EventRow(1, "Won", 1)});
  // Event 2 of the first load does not come back with the new rows.
  EXPECT_EQ(ids(events.GetAllMissionTaskEventsByPropertyName("Won")), (std::vector<int32_t>{1}));
}

TEST_F(MissionLibraries, OpponentsAreKeptPerMissionAndRecordLookupsAreRefused) {
  MiniDataTypes::MiniMissionAIRacer racer;
  racer.set_mission_id(3);
  racer.set_wheel_id(4001);
  racer.set_wheels_id(4999);
  MissionAIRacerStaticDataLibrary& racers = Manager().MissionAIRacerLibrary();
  Load(racers, std::vector<MiniDataTypes::MiniMissionAIRacer>{racer});
  ASSERT_NE(racers.GetMissionAIRacerByMissionID(3), nullptr);
  // WheelsID answers from the record's wheel_id, 4001, and not from its wheels_id. The racer was
  // given two different values so that a mix-up would show.
  EXPECT_EQ(racers.GetMissionAIRacerByMissionID(3)->WheelsID(), 4001);
  EXPECT_EQ(racers.GetMissionAIRacerByMissionID(4), nullptr);
  // The capture has to exist before the refused lookups below, as their logged errors are what it
  // is asked for. Mission 3 does have an opponent, so the refusals are not plain misses.
  testsupport::LogCapture log;
  EXPECT_FALSE(racers.GetMiniFromIntUniqueID(3).has_value());
  EXPECT_FALSE(Manager().GetObjectFromObjectID("MissionAIRacer_3").has_value());
  EXPECT_FALSE(log.Errors().empty());
  racers.ClearAllData();
  EXPECT_EQ(racers.GetMissionAIRacerByMissionID(3), nullptr);
}

TEST_F(MissionLibraries, TournamentRoundsAreKeyedByMatchID) {
  MiniDataTypes::MiniTournamentRound round;
  round.set_match_id(101);
  round.set_round_id(1);
  Load(Manager().TournamentRoundLibrary(), std::vector<MiniDataTypes::MiniTournamentRound>{round});
  // The key is the match id, 101, whatever the method's name suggests; the round id, 1, finds
  // nothing.
  ASSERT_NE(Manager().TournamentRoundLibrary().GetTournamentRoundByTournamentRoundID(101), nullptr);
  EXPECT_EQ(Manager().TournamentRoundLibrary().GetTournamentRoundByTournamentRoundID(1), nullptr);
}

TEST_F(MissionLibraries, TheSamplePackageLinksMissionsTasksAwardsAndOpponents) {
  std::ifstream in(VELOCARE_SAMPLE_PACKAGE, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as the declaration
  // of a function.
  const std::string package((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The result is an optional error, so false means that the load succeeded. ASSERT stops the test
  // here, before links into unfilled libraries are followed.
  ASSERT_FALSE(StaticDataPackage::PopulateAllLibraries(Manager(), storefixture::Bytes(package)));
  const std::shared_ptr<Mission> first = missions.GetMissionByMissionID(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TaskIds(first->MissionTasks()), (std::vector<int32_t>{1}));
  ASSERT_EQ(first->MissionAwards().size(), 2u);
  EXPECT_TRUE(typeid(*first->MissionAwards()[0]) == typeid(CoinMissionAward));
  // The award leads back to the very object that the lookup by id gave, so the links of both
  // directions meet in one instance. The requisite below is held to the same.
  EXPECT_EQ(first->MissionAwards()[0]->Mission(), first);
  const std::shared_ptr<Mission> series = missions.GetMissionByMissionID(2);
  ASSERT_EQ(series->MissionRequisites().size(), 1u);
  EXPECT_EQ(series->MissionRequisites()[0]->Mission(), series);
  const std::shared_ptr<Mission> firstCar = missions.GetMissionByMissionID(301);
  ASSERT_NE(firstCar, nullptr);
  EXPECT_EQ(firstCar->MissionAwards()[0]->Details(), (std::vector<int32_t>{11, 50, 1}));
  EXPECT_EQ(Manager().MissionAIRacerLibrary().GetMissionAIRacerByMissionID(2)->Name(), "Dex");
  EXPECT_EQ(Manager().TournamentLibrary().GetTournamentByTournamentID(1)->Name(), "Street Series");
  // 15.6 has no exact binary form, hence a comparison that allows for rounding.
  EXPECT_FLOAT_EQ(
      Manager().TournamentRoundLibrary().GetTournamentRoundByTournamentRoundID(102)->MatchTime(),
      15.6f);
}

}  // namespace
