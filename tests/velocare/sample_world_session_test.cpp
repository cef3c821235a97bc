// A scripted session of the sample world read at the double afterwards: what the goals screen
// showed moving is what the double holds.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devserver/state_store.h"
#include "tests/velocare/client_run_fixture.h"

namespace clienttest {
namespace {

class SampleWorldSessionTest : public ClientRunTest {
 protected:
  // As the script's `double --licence-complete` line asks (its other line, the plain world, is
  // how the double runs in a test).
  void ConfigureDouble(devserver::DevServerOptions& options) override { options.licenceComplete = true; }
};

// goal_race.vcs wins a room race and collects the goal First Win on the goals screen; the double
// holds that goal awarded and collected, paid its 750 cash once, and has not awarded the goal it
// unlocked.
TEST_F(SampleWorldSessionTest, AWonRoomRaceMovesTheFirstGoalAtTheDouble) {
  const ProgramRun run = RunClient({"--max-seconds", "600", "--script", VELOCARE_SCRIPTS_DIR "/goal_race.vcs"});
  ASSERT_EQ(run.exitCode, 0) << Shown(run);
  server->WithState([&](devserver::StateStore& state) {
    const auto players = state.PlayersNamed("Driver 1001", "", 2);
    ASSERT_EQ(players.size(), 1u);
    const std::string& userId = players.front().userId;
    const std::optional<devserver::StateStore::MissionRow> firstWin = state.Mission(userId, 1);
    ASSERT_TRUE(firstWin);
    EXPECT_TRUE(firstWin->awarded);
    EXPECT_TRUE(firstWin->collected);
    const std::optional<devserver::StateStore::MissionRow> next = state.Mission(userId, 2);
    EXPECT_FALSE(next && next->awarded) << "Room Regular is only open";
    // The balance the client showed: the starting 20000, the race's 400 (a won room race pays its
    // class's prize, against a computer racer too) and the goal's 750, each paid once.
    EXPECT_EQ(state.Player(userId)->coins, 21150);
  });
}

}  // namespace
}  // namespace clienttest
