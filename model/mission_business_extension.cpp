/*
 * Draws a campaign opponent's times by picking a table row for the car class, sliding that row's
 * range by the mission's round and taking one random number within it. A match time adds the draw
 * to a base computed from the car's ET limits. With a current car, the difficulty label makes a
 * match time draw of its own, so it advances the random source and need not agree with a separate
 * MatchTime call. The last part answers questions about a player's mission row by looking its
 * mission up in the catalogue on each call.
 */
#include "model/mission_business_extension.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/mission.h"
#include "model/mission_lookup.h"
#include "model/user_mission.h"

namespace BusinessExtension {

namespace MissionBusinessExtension {

// A row holds the range of round 1 and then that of round 5: for class 1 the opponent reacts in
// 0.26 to 0.30 seconds in round 1 and in 0.10 to 0.14 in round 5.
const OpponentTable& ReactionTimeTable() {
  static const OpponentTable table{{
      {0.26f, 0.30f, 0.10f, 0.14f},
      {0.36f, 0.45f, 0.10f, 0.14f},
      {0.41f, 0.50f, 0.10f, 0.19f},
      {0.51f, 0.60f, 0.20f, 0.30f},
      {0.21f, 0.25f, 0.05f, 0.09f},
      {0.16f, 0.20f, 0.01f, 0.04f},
  }};
  return table;
}

const OpponentTable& MatchTimeTable() {
  static const OpponentTable table{{
      {0.45f, 0.55f, 0.10f, 0.29f},
      {0.50f, 0.70f, 0.15f, 0.34f},
      {0.60f, 0.80f, 0.20f, 0.39f},
      {1.15f, 1.25f, 0.25f, 0.40f},
      {0.40f, 0.50f, 0.15f, 0.24f},
      {0.31f, 0.35f, 0.05f, 0.09f},
  }};
  return table;
}

// Indexed by round minus 1: round 1 leaves the base at MaxET, round 5 brings it down to MinET.
const std::array<float, 5>& RoundFactors() {
  static const std::array<float, 5> factors{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  return factors;
}

namespace {

constexpr int32_t kFirstRound = 1;
constexpr int32_t kLastRound = 5;

const std::array<float, 4>& RowForClass(const OpponentTable& table, int32_t carClassId) {
  // Class ids start at 1 and rows at 0. The id 0 that Value passes when there is no car falls
  // through to the last row.
  if (carClassId >= 1 && carClassId <= 5) return table[static_cast<size_t>(carClassId - 1)];
  return table.back();
}

// The mission's round, 1 to 5.
int32_t RoundOf(const Mission& mission) {
  const int32_t orderBy = mission.OrderBy();
  if (orderBy >= kFirstRound && orderBy <= kLastRound) return orderBy;
  JUVLog::Warning("Mission " + std::to_string(mission.MissionID()) + " has round " +
                  std::to_string(orderBy) + " outside 1 to 5; the nearest round is used");
  return std::clamp(orderBy, kFirstRound, kLastRound);
}

std::shared_ptr<Car> CurrentCar(const char* operation) {
  std::shared_ptr<Car> car = MissionPlayer::Get().CurrentCatalogueCar();
  if (!car) JUVLog::Warning(std::string(operation) + " without a current car");
  return car;
}

float Value(const OpponentTable& table, const Mission& mission, const Car* car,
            RandomSource& random) {
  const int32_t carClassId = car ? car->CarClassID() : 0;
  const float k = static_cast<float>(RoundOf(mission) - 1);
  return RandomRangeValue(RowForClass(table, carClassId), k, random);
}

float MatchTimeForCar(const Mission& mission, const Car* car, RandomSource& random) {
  const float v = Value(MatchTimeTable(), mission, car, random);
  const float maxEt = car ? static_cast<float>(car->MaxET()) : 0.0f;
  const float minEt = car ? static_cast<float>(car->MinET()) : 0.0f;
  const float spread = static_cast<float>(double{maxEt} - double{minEt});
  const float factor = RoundFactors()[static_cast<size_t>(RoundOf(mission) - 1)];
  const float cut = static_cast<float>(double{spread} * double{factor});
  // With MaxET 12, MinET 10 and round 3 the factor is 0.5, so the base is 12 - 1 = 11. For class 1
  // the draw then adds between 0.275 and 0.42.
  return static_cast<float>(double{maxEt} - double{cut} + double{v});
}

}  // namespace

float RandomRangeValue(const std::array<float, 4>& row, float k, RandomSource& random) {
  const double l1 = row[0], u1 = row[1], l5 = row[2], u5 = row[3];
  // At k 0 the bounds are L1 and U1, at k 4 they are L5 and U5, hence the division by 4. Each step
  // is computed in double and rounded back to float, so merging steps can change the last digits
  // of a seeded result.
  const float upper = static_cast<float>(u1 - (u1 - u5) / 4.0 * double{k});
  const float lower = static_cast<float>(l1 - (l1 - l5) / 4.0 * double{k});
  const float range = static_cast<float>(double{upper} - double{lower});
  const uint32_t n = random.NextUInt() >> 1;  // non-negative, 31 bits
  // Rounding to float lifts the largest n to 2147483648, so r can be exactly 1 and the upper bound
  // itself can be returned.
  const float r = static_cast<float>(double{static_cast<float>(n)} / 2147483648.0);
  return static_cast<float>(double{r} * double{range} + double{lower});
}

float ReactionTime(const Mission& mission, RandomSource& random) {
  const std::shared_ptr<Car> car = CurrentCar("Opponent reaction time");
  return Value(ReactionTimeTable(), mission, car.get(), random);
}

float MatchTime(const Mission& mission, RandomSource& random) {
  const std::shared_ptr<Car> car = CurrentCar("Opponent match time");
  return MatchTimeForCar(mission, car.get(), random);
}

std::string_view Difficulty(const Mission& mission, RandomSource& random) {
  // Asks for the car directly instead of through CurrentCar, so a missing car causes neither a
  // warning nor a random draw.
  const std::shared_ptr<Car> car = MissionPlayer::Get().CurrentCatalogueCar();
  if (!car) return DifficultyLabels[0];
  const float rating = static_cast<float>(car->SpeedRating());
  const float d =
      static_cast<float>(double{MatchTimeForCar(mission, car.get(), random)} - double{rating});
  // The limits below are doubles: the float nearest 0.1 is slightly above 0.1 and so gets the
  // second label.
  const double margin = d;
  if (margin <= 0.1) return DifficultyLabels[0];
  if (margin <= 0.4) return DifficultyLabels[1];
  if (margin <= 0.9) return DifficultyLabels[2];
  return DifficultyLabels[3];  // also not a number
}

}  // namespace MissionBusinessExtension

namespace UserMissionBusinessExtension {

namespace {
std::shared_ptr<Mission> MissionOf(const UserMission& userMission) {
  return MissionCatalogue::Get().MissionByMissionID(userMission.MissionID);
}
}  // namespace

int32_t OrderBy(const UserMission& userMission) {
  if (const std::shared_ptr<Mission> mission = MissionOf(userMission)) return mission->OrderBy();
  JUVLog::Warning("No catalogue mission " + std::to_string(userMission.MissionID) +
                  " to order a mission row by");
  return 0;
}

bool HiddenFromUser(const UserMission& userMission) {
  const std::shared_ptr<Mission> mission = MissionOf(userMission);
  return !mission || mission->HiddenFromUser();
}

bool HasMission(const UserMission& userMission) {
  return MissionOf(userMission) != nullptr;
}

}  // namespace UserMissionBusinessExtension

}  // namespace BusinessExtension
