/*
 * Checks the list helpers and the event dispatcher in BusinessExtension against small local
 * structs that carry just the members the tests need. The list tests cover sorting into a copy and
 * linking a row to its owner; the last one covers a pointer that is set for the length of one
 * dispatch.
 */
#include "model/user_list_rules.h"

#include <gtest/gtest.h>

#include "model/progressable_event_dispatch.h"

namespace {

struct Player;

struct Score {
  double DateEnd = 0;
};

struct MissionRow {
  // Weak, because the player holds its rows by shared_ptr and a strong link back would form a
  // cycle.
  std::weak_ptr<Player> User;
};

struct Player : std::enable_shared_from_this<Player> {
  std::vector<std::shared_ptr<Score>> LeaderboardScores;
  std::vector<std::shared_ptr<MissionRow>> Missions;
};

TEST(UserLists, ScoresLatestFirstInACopy) {
  Player player;
  // Neither the order given nor its reverse is sorted, so a helper that did nothing or just
  // reversed the list would fail.
  for (double end : {10.0, 30.0, 20.0}) {
    player.LeaderboardScores.push_back(std::make_shared<Score>(Score{end}));
  }
  const auto sorted = BusinessExtension::GetSortedByMostRecentScores(player);
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0]->DateEnd, 30.0);
  EXPECT_EQ(sorted[1]->DateEnd, 20.0);
  EXPECT_EQ(sorted[2]->DateEnd, 10.0);
  EXPECT_EQ(player.LeaderboardScores[0]->DateEnd, 10.0);
}

TEST(UserLists, AddedRowsPointToTheirOwnerAndMayRepeat) {
  auto player = std::make_shared<Player>();
  auto row = std::make_shared<MissionRow>();
  BusinessExtension::AddUserRow(*player, player->Missions, row);
  BusinessExtension::AddUserRow(*player, player->Missions, row);
  EXPECT_EQ(player->Missions.size(), 2u);
  EXPECT_EQ(row->User.lock(), player);
}

struct Source {};

struct ProgressEvent {
  const Source* Progressable = nullptr;
  std::vector<const Source*> seen;
  // Keeps the pointer as it was during the call, since the event no longer holds it once the
  // dispatch returns.
  void UpdateObservers() { seen.push_back(Progressable); }
};

TEST(ProgressableEventForDispatchers, TheEventNamesItsSourceOnlyWhileObserversRun) {
  Source source;
  ProgressEvent event;
  BusinessExtension::ProgressableEventForDispatchers::SendEventWithProgressable(event, &source);
  EXPECT_EQ(event.seen, (std::vector<const Source*>{&source}));
  EXPECT_EQ(event.Progressable, nullptr);
}

}  // namespace
