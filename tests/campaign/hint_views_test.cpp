// The feature-hint table against the game-server double: the ids the log-in reply lists as viewed
// are left out, marking a hint sends the hint-read request and drops it, and closing the current
// hint marks it unless its race-controls check mark is on.
#include <gtest/gtest.h>

#include <memory>

#include "api/vc_web_constants.h"
#include "campaign/hints/hint_views.h"
#include "model/extra_login_info.h"
#include "tests/player/player_double_fixture.h"

namespace {

class HintViewsTest : public playertest::PlayerDoubleTest {};

TEST_F(HintViewsTest, ViewedHintsLeaveTheTableAndMarkingOneTellsTheServer) {
  auto extra = std::make_shared<ExtraLoginInfo>();
  extra->HintsViewed = {1, 7, 42};
  store().ExtraLoginInfo = extra;
  HintsManagerFB table;
  EXPECT_FALSE(table.Table().contains(1));
  EXPECT_FALSE(table.Table().contains(7));
  EXPECT_EQ(table.Table().size(), 7u);
  EXPECT_EQ(table.Table().at(2).prefabType, HintFB::HintPrefabType::RaceControls);
  EXPECT_EQ(table.Table().at(11).prefabType, HintFB::HintPrefabType::Third);
  table.MarkHintAsViewed(5);
  EXPECT_FALSE(table.Table().contains(5));
  ASSERT_TRUE(WaitForRequests(VCWebPaths::HintRead));
  const auto requests = Record(VCWebPaths::HintRead);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests.front().payload.value(std::string(VCWebKeys::HintID), 0), 5) << requests.front().payload.dump();
  table.ShowHints(0);
  table.CloseHint(0);
  EXPECT_EQ(Record(VCWebPaths::HintRead).size(), 1u) << "nothing is current: nothing to close";
  table.currentId = 9;
  table.CloseHint(4);
  EXPECT_EQ(table.currentId, 9) << "another trigger";
  table.CloseHint(5);
  EXPECT_EQ(table.currentId, 0);
  EXPECT_FALSE(table.Table().contains(9));
}

}  // namespace
