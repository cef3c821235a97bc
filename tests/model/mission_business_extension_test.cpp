#include "model/mission_business_extension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/car.h"
#include "model/mission.h"
#include "model/user_mission.h"
#include "tests/support/log_capture.h"

namespace {

using namespace BusinessExtension;

Mission Round(int32_t orderBy, int32_t id = 1) {
  MiniDataTypes::MiniMission record;
  record.set_mission_id(id);
  record.set_order_by(orderBy);
  return Mission(record);
}

class CurrentCar final : public MissionPlayerLookup {
 public:
  explicit CurrentCar(std::shared_ptr<Car> car) : car_(std::move(car)) {
    MissionPlayer::Install(this);
  }
  ~CurrentCar() override { MissionPlayer::Install(nullptr); }
  std::shared_ptr<Car> CurrentCatalogueCar() override { return car_; }

 private:
  std::shared_ptr<Car> car_;
};

std::shared_ptr<Car> CarOfClass(int32_t carClassId, double maxEt = 16, double minEt = 12,
                                double speedRating = 13) {
  MiniDataTypes::MiniCar record;
  record.set_car_id(1);
  record.set_car_class_id(carClassId);
  record.set_max_et(maxEt);
  record.set_min_et(minEt);
  record.set_speed_rating(speedRating);
  return std::make_shared<Car>(record);
}

TEST(MissionBusinessExtension, ReactionTimesStayInTheRoundsRangeForEveryClass) {
  struct Case {
    int32_t carClass;
    int32_t round;
    float lower, upper;
  };
  const Case cases[] = {
      {1, 1, 0.26f, 0.30f}, {1, 5, 0.10f, 0.14f}, {1, 3, 0.18f, 0.22f}, {4, 1, 0.51f, 0.60f},
      {5, 5, 0.05f, 0.09f}, {0, 1, 0.16f, 0.20f}, {7, 5, 0.01f, 0.04f},
  };
  RandomSource random(7);
  for (const Case& c : cases) {
    CurrentCar player(CarOfClass(c.carClass));
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 2000; ++i) {
      const float value = MissionBusinessExtension::ReactionTime(Round(c.round), random);
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
    EXPECT_GE(lowest, c.lower - 1e-6f) << c.carClass << "/" << c.round;
    EXPECT_LE(highest, c.upper + 1e-6f) << c.carClass << "/" << c.round;
    // The draws spread over the range.
    EXPECT_LT(lowest, c.lower + (c.upper - c.lower) * 0.1f);
    EXPECT_GT(highest, c.upper - (c.upper - c.lower) * 0.1f);
  }
}

TEST(MissionBusinessExtension, ASeededSourceRepeatsItsDraws) {
  CurrentCar player(CarOfClass(2));
  RandomSource first(42), second(42);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(MissionBusinessExtension::MatchTime(Round(2), first),
              MissionBusinessExtension::MatchTime(Round(2), second));
  }
}

TEST(MissionBusinessExtension, MatchTimeIsTheCarsETLessTheRoundsCutPlusTheDraw) {
  // Class 1, ET 12 to 16: round 1 lies at MaxET plus [0.45, 0.55]; round 5 at MinET plus
  // [0.10, 0.29].
  CurrentCar player(CarOfClass(1));
  RandomSource random(3);
  for (int i = 0; i < 200; ++i) {
    const float first = MissionBusinessExtension::MatchTime(Round(1), random);
    EXPECT_GE(first, 16.45f - 1e-5f);
    EXPECT_LE(first, 16.55f + 1e-5f);
    const float last = MissionBusinessExtension::MatchTime(Round(5), random);
    EXPECT_GE(last, 12.10f - 1e-5f);
    EXPECT_LE(last, 12.29f + 1e-5f);
  }
}

TEST(MissionBusinessExtension, RoundsOutsideOneToFiveCountAsTheNearestRound) {
  CurrentCar player(CarOfClass(1));
  testsupport::LogCapture log;
  for (const int32_t orderBy : {0, -4, 6, 1000}) {
    RandomSource a(9), b(9);
    const int32_t nearest = orderBy < 1 ? 1 : 5;
    EXPECT_EQ(MissionBusinessExtension::MatchTime(Round(orderBy), a),
              MissionBusinessExtension::MatchTime(Round(nearest), b))
        << orderBy;
  }
  EXPECT_FALSE(log.Warnings().empty());
}

TEST(MissionBusinessExtension, DifficultyLabelsFollowTheMarginOverTheSpeedRating) {
  // Class 1, round 1, ET 16: MatchTime is in [16.45, 16.55]; the margin is set by the rating.
  struct Case {
    double speedRating;
    std::string_view label;
  };
  const Case cases[] = {
      {16.50, "Hard"}, {16.2, "Medium"}, {15.9, "Easy"}, {15.0, "Very Easy"}, {NAN, "Very Easy"}};
  for (const Case& c : cases) {
    CurrentCar player(CarOfClass(1, 16, 12, c.speedRating));
    RandomSource random(5);
    EXPECT_EQ(MissionBusinessExtension::Difficulty(Round(1), random), c.label) << c.speedRating;
  }
  CurrentCar none(nullptr);
  EXPECT_EQ(MissionBusinessExtension::Difficulty(Round(1)), "Hard");
}

TEST(MissionBusinessExtension, AMarginOfExactlyASinglePrecisionTenthIsTheSecondLabel) {
  // The single-precision 0.1 lies above the double 0.1, so it is past the first boundary. A car
  // of another class with an ET range of 0 makes the round-5 match time the draw alone (0.05 to
  // 0.09), fine enough in single precision for a margin of exactly 0.1f.
  RandomSource probe(11);
  float matchTime = 0;
  {
    CurrentCar player(CarOfClass(7, 0, 0));
    matchTime = MissionBusinessExtension::MatchTime(Round(5), probe);
  }
  const float rating = matchTime - 0.1f;
  ASSERT_EQ(static_cast<float>(double{matchTime} - double{rating}), 0.1f);
  CurrentCar player(CarOfClass(7, 0, 0, rating));
  RandomSource random(11);
  EXPECT_EQ(MissionBusinessExtension::Difficulty(Round(5), random), "Medium");
}

TEST(MissionBusinessExtension, TheRangeSlidesLinearlyInSinglePrecisionSteps) {
  // Round 3 of class 1: upper 0.30 - 0.04 * 2, lower 0.26 - 0.04 * 2, each stored as a float.
  const std::array<float, 4> row = MissionBusinessExtension::ReactionTimeTable()[0];
  const float upper = static_cast<float>(double{0.30f} - (double{0.30f} - double{0.14f}) / 4 * 2);
  const float lower = static_cast<float>(double{0.26f} - (double{0.26f} - double{0.10f}) / 4 * 2);
  RandomSource random(1);
  for (int i = 0; i < 500; ++i) {
    const float value = MissionBusinessExtension::RandomRangeValue(row, 2.0f, random);
    EXPECT_GE(value, lower);
    EXPECT_LE(value, upper);
  }
}

class OneMission final : public MissionCatalogueLookup {
 public:
  std::shared_ptr<Mission> MissionByMissionID(int32_t id) override {
    if (id != 8) return nullptr;
    MiniDataTypes::MiniMission record;
    record.set_mission_id(8);
    record.set_order_by(4);
    record.set_hidden_from_user(true);
    return std::make_shared<Mission>(record);
  }
};

TEST(UserMissionBusinessExtension, RowsReadTheirCatalogueMission) {
  OneMission catalogue;
  MissionCatalogue::Install(&catalogue);
  UserMission known, unknown;
  known.MissionID = 8;
  unknown.MissionID = 9;
  EXPECT_EQ(UserMissionBusinessExtension::OrderBy(known), 4);
  EXPECT_TRUE(UserMissionBusinessExtension::HasMission(known));
  EXPECT_TRUE(UserMissionBusinessExtension::HiddenFromUser(known));
  EXPECT_FALSE(UserMissionBusinessExtension::HasMission(unknown));
  EXPECT_TRUE(UserMissionBusinessExtension::HiddenFromUser(unknown));
  testsupport::LogCapture log;
  EXPECT_EQ(UserMissionBusinessExtension::OrderBy(unknown), 0);
  EXPECT_EQ(log.Warnings().size(), 1u);
  MissionCatalogue::Install(nullptr);
}

TEST(LeaderboardScoreBusinessExtension, PrizesOfStatesZeroAndTwoCannotBeClaimed) {
  struct Score {
    int32_t State = 0;
  };
  for (const int32_t state : {0, 2}) {
    EXPECT_FALSE(LeaderboardScoreBusinessExtension::PrizeCanBeClaimed(Score{state})) << state;
  }
  for (const int32_t state : {1, 3, -1, 99}) {
    EXPECT_TRUE(LeaderboardScoreBusinessExtension::PrizeCanBeClaimed(Score{state})) << state;
  }
}

}  // namespace
