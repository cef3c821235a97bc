/*
 * Checks the rows that record a player's mission progress: their defaults, their link to the
 * owning user, and their creation from server dictionaries. The link is weak and initialises the
 * user when read. Creation goes through NetworkUtility, which picks the class from the type key
 * and fills properties by name once the classes are registered.
 */
#include "model/user_mission.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/user.h"
#include "foundation/network_utility.h"

namespace {

TEST(UserMission, AFreshRowIsUnawardedWithEveryFlagClear) {
  const UserMission row;
  EXPECT_TRUE(row.NotYetAwarded());
  EXPECT_FALSE(row.WasViewed);
  EXPECT_FALSE(row.WasAwarded);
  EXPECT_FALSE(row.WasCollected);
  EXPECT_EQ(row.MissionID, 0);
  EXPECT_TRUE(row.IsInitialised());
  EXPECT_EQ(row.User(), nullptr);
}

TEST(UserMission, TheOwnerIsInitialisedOnReadAndNotKeptAlive) {
  UserMissionTask row;
  {
    auto user = std::make_shared<User>();
    // A new user is already initialised, so the mark is cleared first; otherwise the check below
    // would pass even if the getter did nothing.
    user->MarkUninitialised();
    row.SetUser(user);
    ASSERT_EQ(row.User(), user);
    EXPECT_TRUE(user->IsInitialised());
  }
  // The player owns its rows; a row never keeps its player alive.
  EXPECT_EQ(row.User(), nullptr);
}

TEST(UserMission, ServerRowsSetTheirPropertiesByName) {
  // Registration comes before the first dictionary is read, because each one names its class only
  // as text.
  RegisterMissionProgressClasses();
  const auto mission = NetworkUtility::DictionaryToManagedObject<UserMission>(
      {{NetworkUtility::kTypeKey, "UserMission"},
       {"missionID", 12},
       {"wasCollected", true},
       {"totalCompletedTasks", "3"}});
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->MissionID, 12);
  EXPECT_TRUE(mission->WasCollected);
  // The count arrived as the text "3" and was converted to the integer property.
  EXPECT_EQ(mission->TotalCompletedTasks, 3);
  // Collected and awarded are separate flags: wasCollected was sent, wasAwarded was not, so the
  // row still counts as not awarded.
  EXPECT_TRUE(mission->NotYetAwarded());
  const auto task = NetworkUtility::DictionaryToManagedObject<UserMissionTask>(
      {{NetworkUtility::kTypeKey, "UserMissionTask"},
       {"missionTaskID", 4},
       {"awardBaseValue", -2}});
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->AwardBaseValue, -2);
  const auto counter = NetworkUtility::DictionaryToManagedObject<UserMissionTaskEvent>(
      {{NetworkUtility::kTypeKey, "UserMissionTaskEvent"},
       {"missionTaskEventID", 5},
       {"totalCount", 7}});
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->TotalCount, 7);
  const auto met = NetworkUtility::DictionaryToManagedObject<UserMissionRequisite>(
      {{NetworkUtility::kTypeKey, "UserMissionRequisite"}, {"missionRequisiteID", 6}});
  ASSERT_NE(met, nullptr);
  EXPECT_EQ(met->MissionRequisiteID, 6);
}

}  // namespace
