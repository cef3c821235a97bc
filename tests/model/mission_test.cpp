/*
 * Exercises missions, their tasks and their awards by filling plain records, wrapping them in
 * model objects and reading the results back. Navigation between missions and tasks goes through
 * the installed catalogue lookup, which a small fake answers here, while keyed texts go through
 * the localization table. Awards come from a factory that picks a class by the record's type text.
 * The catalogue slot is shared state, so the test that installs the fake takes it out again at its
 * end.
 */
#include "model/mission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "engine/localization.h"
#include "model/mission_award.h"

namespace {

MiniDataTypes::MiniMission MissionRecord(int32_t id, int32_t orderBy) {
  MiniDataTypes::MiniMission record;
  record.set_mission_id(id);
  record.set_order_by(orderBy);
  return record;
}

TEST(Mission, TheComparerOrdersByOrderByAscending) {
  std::vector<std::shared_ptr<Mission>> missions;
  for (const int32_t orderBy : {3, 1, 2}) {
    missions.push_back(std::make_shared<Mission>(MissionRecord(orderBy, orderBy)));
  }
  std::stable_sort(missions.begin(), missions.end(), Mission::MissionComparer{});
  EXPECT_EQ(missions[0]->OrderBy(), 1);
  EXPECT_EQ(missions[2]->OrderBy(), 3);
  const Mission::MissionComparer comparer;
  // Missions 1 and 2 share order 4 and compare equal, so the id is no tie-breaker; equal missions
  // keep their places through the stable sort.
  EXPECT_EQ(comparer.Compare(Mission(MissionRecord(1, 4)), Mission(MissionRecord(2, 4))), 0);
  // The result is the difference of the two orders, 2 - 5 = -3, and not just a sign.
  EXPECT_EQ(comparer.Compare(Mission(MissionRecord(1, 2)), Mission(MissionRecord(2, 5))), -3);
  // The difference of extreme values keeps its sign.
  EXPECT_LT(comparer.Compare(Mission(MissionRecord(1, std::numeric_limits<int32_t>::min())),
                             Mission(MissionRecord(2, 1))),
            0);
}

// A catalogue of two tasks (5 and 7) where mission 1 and then mission 2 list task 5.
class TwoTasks final : public MissionCatalogueLookup {
 public:
  // Makes a new task for every known id as it occurs, so a repeated id yields separate objects in
  // the order asked.
  MissionTaskList MissionTasksFromIDs(const std::vector<int32_t>& ids) override {
    MissionTaskList tasks;
    for (const int32_t id : ids) {
      if (id != 5 && id != 7) continue;
      MiniDataTypes::MiniMissionTask record;
      record.set_mission_task_id(id);
      tasks.push_back(std::make_shared<MissionTask>(record));
    }
    return tasks;
  }
  // The order of this list matters: the navigation test expects a task's owner to be the last
  // entry, mission 2.
  MissionList MissionsByMissionTaskID(int32_t id) override {
    if (id != 5) return {};
    return {std::make_shared<Mission>(MissionRecord(1, 0)),
            std::make_shared<Mission>(MissionRecord(2, 0))};
  }
};

TEST(Mission, NavigationSkipsUnknownIdsKeepsDuplicatesAndTakesTheLastOwner) {
  TwoTasks catalogue;
  MissionCatalogue::Install(&catalogue);
  MiniDataTypes::MiniMission record = MissionRecord(1, 1);
  // Id 9 is unknown to the catalogue and drops out, while both 5s stay, which leaves two tasks.
  record.get_mission_task_ids() = {5, 9, 5};
  const Mission mission(record);
  const MissionTaskList tasks = mission.MissionTasks();
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[0]->MissionTaskID(), 5);
  EXPECT_EQ(tasks[1]->MissionTaskID(), 5);
  ASSERT_NE(tasks[0]->Mission(), nullptr);
  EXPECT_EQ(tasks[0]->Mission()->MissionID(), 2);
  EXPECT_EQ(mission.MissionAwards().size(), 0u);
  MiniDataTypes::MiniMissionTask unlisted;
  // Task 7 exists, but no mission lists it, so the owner lookup gets an empty list and the task
  // has no mission.
  unlisted.set_mission_task_id(7);
  EXPECT_EQ(MissionTask(unlisted).Mission(), nullptr);
  MissionCatalogue::Install(nullptr);
}

TEST(Mission, KeyedTextsAreLocalisedWhileUrlsOpponentNamesAndAwardDetailsStayAsStored) {
  Localization::Set("SD_first_race", "First Light");
  MiniDataTypes::MiniMission record;
  record.set_name("SD_first_race");
  record.set_title("Plain title");
  // The URL holds a key that does have a translation, so getting the key back shows that no lookup
  // took place.
  record.set_url("SD_first_race");
  const Mission mission(record);
  EXPECT_EQ(mission.Name(), "First Light");
  EXPECT_EQ(mission.Title(), "Plain title");
  EXPECT_EQ(mission.Url(), "SD_first_race");
  MiniDataTypes::MiniMissionAIRacer racer;
  racer.set_name("SD_first_race");
  racer.set_dialog("SD_first_race");
  EXPECT_EQ(MissionAIRacer(racer).Name(), "SD_first_race");
  EXPECT_EQ(MissionAIRacer(racer).Dialog(), "First Light");
}

TEST(MissionAward, AValueStartsAtTheRecordsAndIsWritable) {
  MiniDataTypes::MiniMissionAward record;
  record.set_mission_award_id(3);
  record.set_type("Coin");
  record.set_value(40);
  const std::shared_ptr<MissionAward> award = CreateMissionAward(record);
  ASSERT_NE(award, nullptr);
  EXPECT_NE(dynamic_cast<CoinMissionAward*>(award.get()), nullptr);
  EXPECT_EQ(award->Value(), 40);
  award->SetAwardValue(55);
  EXPECT_EQ(award->Value(), 55);
  EXPECT_EQ(award->Mission(), nullptr);
  // The factory's table holds the five type texts in their matching order.
  std::vector<std::string_view> types;
  for (const MissionAwardKind& kind : MissionAwardKinds()) types.push_back(kind.type);
  EXPECT_EQ(types, (std::vector<std::string_view>{"Mission", "Car", "XP", "Point", "Coin"}));
  // A type text outside the factory's table yields null, so callers have to check the result.
  record.set_type("Sponsor");
  EXPECT_EQ(CreateMissionAward(record), nullptr);
}

}  // namespace
