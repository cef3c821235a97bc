#include "model/level.h"

#include <gtest/gtest.h>

#include "model/unity_asset.h"
#include "tests/support/log_capture.h"

namespace {

TEST(Level, ReadsThroughToItsRecordWithTheFullXp) {
  MiniDataTypes::MiniLevel record;
  record.set_level(4);
  record.set_xp((int64_t{1} << 31) + 9);
  record.set_coins(2000);
  record.set_points(2);
  const Level level(record);
  EXPECT_EQ(level.CountLevel(), 4);
  EXPECT_EQ(level.Xp(), (int64_t{1} << 31) + 9);
  EXPECT_EQ(level.Coins(), 2000);
  EXPECT_EQ(level.Points(), 2);
}

TEST(Level, TheHolderIsInitialisedOnReadAndNeverMade) {
  Level level{MiniDataTypes::MiniLevel()};
  EXPECT_EQ(level.Levels(), nullptr);
  auto holder = std::make_shared<Levels>();
  holder->MarkUninitialised();
  level.SetLevels(holder);
  EXPECT_EQ(level.Levels(), holder);
  EXPECT_TRUE(holder->IsInitialised());
  EXPECT_TRUE(holder->LevelList.empty());
}

TEST(Level, ObjectsMadeWithoutARecordAnswerDefaultsWithAnError) {
  testsupport::LogCapture log;
  EXPECT_EQ(Level().Xp(), 0);
  EXPECT_EQ(UnityAsset().Filename(), "");
  EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
