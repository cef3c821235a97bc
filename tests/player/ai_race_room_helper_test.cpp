// The computer racers of a race room: seats by the number of real players, the switch that turns
// them off, names that are a function of the room id (across helpers and processes), the race
// figures with their floor and range, one kept car per racer for the room's life, and the session
// store's room join filling the room through the default factory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "player/ai_race_room_helper.h"
#include "player/session_data_manager.h"
#include "player/store_ai_world.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/static_data_package.h"
#include "tests/player/player_test_support.h"
#include "tests/player/session_test_support.h"
#include "tests/staticdata/sample_package_loading.h"
#include "tests/support/child_process.h"
#include "tests/support/log_capture.h"

namespace {

using Names = std::vector<std::string>;

class AIRaceRoomHelperTest : public ::testing::Test {
 protected:
  AIRaceRoomHelperTest() {
    StaticDataManager::SharedInstance().GameSettings().DisableMultiPlayerRacingBots = false;
  }
  // The shared game settings and the package a case loads stay for the next case otherwise.
  ~AIRaceRoomHelperTest() override { playertest::FreshStaticData(); }
  // A helper of three seats in a room that four other real players may share with them.
  AIRaceRoomHelper Configured(const std::string& room, double minET = 0.0) {
    AIRaceRoomHelper helper(&manager, 3);
    helper.ConfigureWithRoomID(room, 4, minET, false, 2);
    return helper;
  }
  static Names IDs(const std::vector<std::shared_ptr<SSUser>>& users) {
    Names ids;
    for (const auto& user : users) ids.push_back(user->UserID.value_or(""));
    return ids;
  }

  testsupport::LogCapture log;
  AIManager manager;
};

TEST_F(AIRaceRoomHelperTest, EachRealPlayerPastTheLimitTakesASeat) {
  AIRaceRoomHelper helper = Configured("room-1");
  EXPECT_EQ(helper.numAI, 3) << "three of the eleven names";
  ASSERT_EQ(helper.availableAIUsernames.size(), 11u);
  const std::vector<std::pair<int32_t, size_t>> table = {{0, 3}, {1, 3}, {4, 3}, {5, 2},
                                                         {6, 1}, {7, 0}, {20, 0}, {-3, 3}};
  const auto all = helper.GetAISSUsersBasedOnNumUsersInRoom(0, 4.0);
  for (const auto& [realUsers, seats] : table) {
    SCOPED_TRACE(realUsers);
    const auto present = helper.GetAISSUsersBasedOnNumUsersInRoom(realUsers, 4.0);
    ASSERT_EQ(present.size(), seats);
    for (size_t i = 0; i < seats; ++i) {
      EXPECT_EQ(present[i], all[i]) << "racers made once are kept for their seats";
      EXPECT_TRUE(present[i]->Ai);
      EXPECT_EQ(present[i]->UserID, helper.AIUsernamesForRoom[i]);
    }
  }
  EXPECT_EQ(helper.aiUsersForRoom.size(), 3u);

  // A helper asked for more seats than there are names gets as many as there are names.
  AIRaceRoomHelper wide(&manager, 40);
  EXPECT_EQ(wide.numAI, 11);
}

TEST_F(AIRaceRoomHelperTest, NoComputerRacersWhileTheyAreSwitchedOff) {
  StaticDataManager::SharedInstance().GameSettings().DisableMultiPlayerRacingBots = true;
  AIRaceRoomHelper helper = Configured("room-1");
  EXPECT_TRUE(helper.GetAISSUsersBasedOnNumUsersInRoom(0, 4.0).empty());
}

TEST_F(AIRaceRoomHelperTest, TheRoomIDChoosesTheSameNamesEverywhere) {
  const Names first = Configured("room-42").AIUsernamesForRoom;
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(Configured("room-42").AIUsernamesForRoom, first) << "a second helper";
  bool differs = false;
  for (const std::string room : {"room-1", "room-2", "room-3", "room-4"}) {
    differs = differs || Configured(room).AIUsernamesForRoom != first;
  }
  EXPECT_TRUE(differs);

  // A child process (a second client on this machine) picks the same names.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  testsupport::RunInChild([&] {
    AIManager childManager;
    AIRaceRoomHelper child(&childManager, 3);
    child.ConfigureWithRoomID("room-42", 4, 0, false, 2);
    std::string text;
    for (const auto& name : child.AIUsernamesForRoom) text += name + "\n";
    if (write(fds[1], text.data(), text.size()) < 0) _exit(1);
  });
  close(fds[1]);
  std::string received;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) received.append(buffer, n);
  close(fds[0]);
  std::string expected;
  for (const auto& name : first) expected += name + "\n";
  EXPECT_EQ(received, expected);
}

TEST_F(AIRaceRoomHelperTest, ReconfiguringForAnotherRoomForgetsItsRacers) {
  AIRaceRoomHelper helper = Configured("room-1");
  helper.GetAISSUsersBasedOnNumUsersInRoom(0, 4.0);
  helper.racesInRoom = 1;
  EXPECT_TRUE(helper.IsSameRoomAsRoomID("room-1"));
  EXPECT_FALSE(helper.IsSameRoomAsRoomID("room-2"));
  helper.ConfigureWithRoomID("room-2", 4, 0, false, 2);
  EXPECT_TRUE(helper.aiUsersForRoom.empty());
  EXPECT_EQ(helper.racesInRoom, 1) << "races are counted across rooms";
}

// Each racer has one car built for it in the production world, kept there for the room's life
// (joins and racer lists of the same room build no more) and removed when the helper turns to
// another room or goes.
TEST_F(AIRaceRoomHelperTest, EachRacerKeepsOneCarForTheRoomsLifeAndItGoesWithTheRoom) {
  storefixture::LoadSamplePackage();
  auto world = std::make_shared<StoreAIWorld>();
  manager.SetWorld(world);
  {
    AIRaceRoomHelper helper = Configured("room-1");
    std::vector<std::shared_ptr<SSUser>> racers;
    for (int join = 0; join < 3; ++join) racers = helper.GetAISSUsersBasedOnNumUsersInRoom(1, 12.0);
    ASSERT_EQ(racers.size(), 3u);
    EXPECT_EQ(world->BuiltCarCount(), 3u);
    for (const auto& racer : racers) {
      ASSERT_TRUE(racer->SsUserCar);
      EXPECT_TRUE(world->SsUserCarAIForBuiltCar(racer->SsUserCar->UserCarID)) << "its car is kept";
    }
    helper.ConfigureWithRoomID("room-2", 4, 0, false, 2);
    EXPECT_EQ(world->BuiltCarCount(), 0u) << "the first room's cars went with it";
    helper.GetAISSUsersBasedOnNumUsersInRoom(1, 12.0);
    EXPECT_EQ(world->BuiltCarCount(), 3u);
  }
  EXPECT_EQ(world->BuiltCarCount(), 0u) << "the helper's going takes its room's cars";
  if (const std::shared_ptr<User> computer = world->LocalUser(manager.AiUser())) {
    EXPECT_TRUE(computer->Cars.empty());
  }
}

TEST_F(AIRaceRoomHelperTest, RaceFiguresAreFlooredAndMarkTheRacer) {
  AIRaceRoomHelper helper = Configured("room-1", 11.5);
  const auto racers = helper.GetAISSUsersBasedOnNumUsersInRoom(0, 4.0);
  ASSERT_EQ(racers.size(), 3u);
  struct Case {
    const char* name;
    std::optional<double> rating;  // none: no car
    double elapsed;
  };
  const std::vector<Case> cases = {{"rated faster than the room", 9.8, 11.5},
                                   {"rated slower", 12.25, 12.25},
                                   {"without a car", std::nullopt, 11.5}};
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    auto& user = helper.aiUsersForRoom[i];
    user->SsUserCar = nullptr;
    if (cases[i].rating) {
      user->SsUserCar = std::make_shared<SSUserCar>();
      user->SsUserCar->SpeedRating = *cases[i].rating;
    }
    EXPECT_FALSE(user->racedInRoom);
    const auto info = helper.GetAIRaceInfoForUserID(*user->UserID);
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(info->ElapsedTime, cases[i].elapsed);
    EXPECT_EQ(info->aiUser, user);
    EXPECT_TRUE(user->racedInRoom);
  }
  EXPECT_FALSE(helper.GetAIRaceInfoForUserID("u-real")) << "a real player's id";

  double lowest = 1, highest = 0;
  for (int i = 0; i < 2000; ++i) {
    const double reaction = helper.CreateAIRaceInfoForSSUser(*racers[0]).ReactionTime;
    lowest = std::min(lowest, reaction);
    highest = std::max(highest, reaction);
    const double steps = reaction * 100.0;
    EXPECT_NEAR(steps, std::round(steps), 1e-9) << "in steps of 0.01";
  }
  EXPECT_NEAR(lowest, 0.01, 1e-12);
  EXPECT_NEAR(highest, 0.50, 1e-12);
}

TEST(AIRaceRoomJoinTest, AJoinedRoomListsTheDefaultFactorysRacers) {
  testsupport::LogCapture log;
  StaticDataManager::SharedInstance().GameSettings().DisableMultiPlayerRacingBots = false;
  StaticDataManager::SharedInstance().GameSettings().NumPlayersAILeaves = 4;
  sessiontest::Neighbours neighbours;
  // The factory's own default, not the test's recording helper.
  AIRaceRoomHelperFactory defaults;
  auto installed = ServiceSlot<AIRaceRoomHelperFactory>::InstallScoped(defaults);
  SessionDataManager session;
  session.JoinRaceChatRoom(nlohmann::ordered_json::array({sessiontest::Entry("me", 77), sessiontest::Entry("u-2")}),
                           "room-7", 10.0, false);
  Names ids;
  for (const auto& user : session.RaceChatUsers.CopyOfUsers()) ids.push_back(*user->UserID);
  AIManager other;
  AIRaceRoomHelper expected(&other, 3);
  expected.ConfigureWithRoomID("room-7", 4, 10.0, false, 2);
  Names want = {"me", "u-2"};
  want.insert(want.end(), expected.AIUsernamesForRoom.begin(), expected.AIUsernamesForRoom.end());
  EXPECT_EQ(ids, want);
}

}  // namespace
