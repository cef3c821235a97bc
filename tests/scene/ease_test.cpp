/*
 * Checks the easing functions against reference curves computed separately in double precision.
 * Rows ties each easing value to its name, its reference curve and the float and vector functions
 * under test, and most of the tests loop over that table. The float functions are compared with
 * the references, directly and through EaseByType; the vector functions are then compared with the
 * float ones, component by component. Separate tests pin literal results, so a mistake shared by a
 * reference and the code under test can still show. The rest cover easing values outside the list
 * and times that are not finite.
 */
#include "scene/easing/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using E = Ease::Easing;

// The curves in closed form, in double precision, written from the published equations with the
// library's own differences (no special cases at 0 and 1, one overshoot and period throughout).
constexpr double kPi = 3.14159265358979;
// Overshoot of the back curves. InBack(0.5) is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975, a
// dip below the start.
constexpr double kS = 1.70158;

double InQuad(double t) {
  return t * t;
}
double OutQuad(double t) {
  return -t * (t - 2);
}
double InCubic(double t) {
  return t * t * t;
}
double OutCubic(double t) {
  return std::pow(t - 1, 3) + 1;
}
double InQuart(double t) {
  return std::pow(t, 4);
}
// An even power loses the sign of t - 1, so it is subtracted from 1 here, while the cubic and
// quintic forms add theirs. At 0.5 the result is 1 - 0.0625 = 0.9375.
double OutQuart(double t) {
  return -(std::pow(t - 1, 4) - 1);
}
double InQuint(double t) {
  return std::pow(t, 5);
}
double OutQuint(double t) {
  return std::pow(t - 1, 5) + 1;
}
double InSin(double t) {
  return 1 - std::cos(t * kPi / 2);
}
double OutSin(double t) {
  return std::sin(t * kPi / 2);
}
// Starts at 2 to the power -10, which is 0.0009765625, rather than at 0; OutExp stops short of 1
// by the same amount.
double InExp(double t) {
  return std::pow(2, 10 * (t - 1));
}
double OutExp(double t) {
  return 1 - std::pow(2, -10 * t);
}
// Real only for t from -1 to 1, whereas OutCirc is real from 0 to 2. Beyond that the square root
// yields NaN, which ExpectClose has to accept.
double InCirc(double t) {
  return -(std::sqrt(1 - t * t) - 1);
}
double OutCirc(double t) {
  return std::sqrt(1 - (t - 1) * (t - 1));
}
// The shift 0.075 is a quarter of the period 0.3, so at t = 1 the sine is -1 and the curve lands
// on 1. At t = 0 the sine is 0.5 and the result is about -0.00048828.
double InElastic(double t) {
  const double v = t - 1;
  return -std::pow(2, 10 * v) * std::sin((v - 0.075) * 2 * kPi / 0.3);
}
double OutElastic(double t) {
  return std::pow(2, -10 * t) * std::sin((t - 0.075) * 2 * kPi / 0.3) + 1;
}
double OutBounce(double t) {
  const double k = 7.5625;
  if (t < 1 / 2.75) return k * t * t;
  if (t < 2 / 2.75) return k * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
  // The last arc is tested before the third, which is left to the final return and covers 2 / 2.75
  // up to 2.5 / 2.75. At t = 0.5 the second arc applies: 7.5625 * 0.04545 squared + 0.75 =
  // 0.765625.
  if (t >= 2.5 / 2.75) return k * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
  return k * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
}
double InBounce(double t) {
  return 1 - OutBounce(1 - t);
}
double InBack(double t) {
  return t * t * ((kS + 1) * t - kS);
}
double OutBack(double t) {
  return (t - 1) * (t - 1) * ((kS + 1) * (t - 1) + kS) + 1;
}

using Curve = std::function<double(double)>;
// Each half runs a whole curve at double speed and half height. Exactly 0.5 belongs to the second
// half, so the middle is 0.5 * out(0) + 0.5. The curves are captured by value because the returned
// function outlives the parameters.
Curve InOut(Curve in, Curve out) {
  return [in, out](double t) { return 2 * t < 1 ? 0.5 * in(2 * t) : 0.5 * out(2 * t - 1) + 0.5; };
}
Curve OutIn(Curve in, Curve out) {
  return [in, out](double t) { return 2 * t < 1 ? 0.5 * out(2 * t) : 0.5 * in(2 * t - 1) + 0.5; };
}

struct Row {
  E easing;
  std::string name;
  Curve curve;
  float (*ease)(float, float, float);
  Vector3 (*easeVector)(Vector3, Vector3, float);
};

// The casts pick one overload each, since the address of an overloaded function is ambiguous
// without a target type.
#define ROW(Name, curve)                                                             \
  Row {                                                                              \
    E::Name, #Name, curve, static_cast<float (*)(float, float, float)>(&Ease::Name), \
        static_cast<Vector3 (*)(Vector3, Vector3, float)>(&Ease::Name)               \
  }
// Pasting In or Out before the family name yields both the Ease member and the reference function,
// so those names must match. The order In, Out, InOut, OutIn must follow the enum.
#define FAMILY(F)                                                              \
  ROW(In##F, In##F), ROW(Out##F, Out##F), ROW(InOut##F, InOut(In##F, Out##F)), \
      ROW(OutIn##F, OutIn(In##F, Out##F))

std::vector<Row> Rows() {
  const Curve inOutSin = [](double t) { return 0.5 - 0.5 * std::cos(kPi * t); };
  // OutInSin is the InOutSin curve mirrored about the straight line, 2t - inOutSin(t), not two
  // joined halves, which is why the sine family is written out row by row.
  const Curve outInSin = [inOutSin](double t) { return t + (t - inOutSin(t)); };
  return {
      ROW(Linear, [](double t) { return t; }),
      FAMILY(Quad),
      FAMILY(Cubic),
      FAMILY(Quart),
      FAMILY(Quint),
      ROW(InSin, InSin),
      ROW(OutSin, OutSin),
      ROW(InOutSin, InOut(InSin, OutSin)),
      ROW(OutInSin, outInSin),
      FAMILY(Exp),
      FAMILY(Circ),
      FAMILY(Elastic),
      FAMILY(Bounce),
      FAMILY(Back),
  };
}
#undef FAMILY
#undef ROW

// Times below 0 and above 1 reveal any clamping, 0.5 hits the switch between halves, and the
// values between reach all four arcs of the bounce.
const std::vector<float> kTimes = {-1.0f, -0.3f, 0.0f, 0.1f,  0.2f, 0.25f, 0.4f, 0.5f,
                                   0.6f,  0.75f, 0.8f, 0.95f, 1.0f, 1.2f,  2.0f};

// Both NaN (a circle curve outside its domain) counts as agreement.
void ExpectClose(double expected, float actual, const std::string& what) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what;
    return;
  }
  // The tolerance is absolute up to a magnitude of 1 and relative above it: 2e-5 for an expected
  // 0.5, but 4e-4 for an expected 20.
  EXPECT_NEAR(expected, actual, 2e-5 * std::max(1.0, std::abs(expected))) << what;
}

TEST(EaseTest, TableIsInEasingOrder) {
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), static_cast<size_t>(Ease::kEasingCount));
  // Together with the size check this proves that no easing is left out or listed twice.
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(static_cast<size_t>(rows[i].easing), i);
}

TEST(EaseTest, EveryCurveMatchesItsClosedFormWithoutClamping) {
  // The second range exposes a curve that ignores its start value, and the third one that goes
  // wrong when the value falls.
  const std::vector<std::pair<float, float>> ranges = {{0.0f, 1.0f}, {10.0f, 20.0f}, {3.0f, -5.0f}};
  for (const Row& row : Rows()) {
    for (auto [from, to] : ranges) {
      for (float t : kTimes) {
        const double expected = from + (to - from) * row.curve(t);
        const std::string what = row.name + " from " + std::to_string(from) + " to " +
                                 std::to_string(to) + " t " + std::to_string(t);
        ExpectClose(expected, row.ease(from, to, t), what);
        ExpectClose(expected, Ease::EaseByType(row.easing, from, to, t), "by type " + what);
      }
    }
  }
}

TEST(EaseTest, VectorTwinsFollowTheFloatCurvePerComponent) {
  const Vector3 from{0.0f, 10.0f, -2.0f};
  const Vector3 to{1.0f, 20.0f, 6.0f};
  for (const Row& row : Rows()) {
    for (float t : {-0.5f, 0.3f, 0.5f, 0.7f, 1.0f, 1.5f}) {
      const Vector3 v = row.easeVector(from, to, t);
      const Vector3 byType = Ease::EaseByType(row.easing, from, to, t);
      const std::string what = row.name + " t " + std::to_string(t);
      ExpectClose(row.ease(from.x, to.x, t), v.x, what + " x");
      ExpectClose(row.ease(from.y, to.y, t), v.y, what + " y");
      ExpectClose(row.ease(from.z, to.z, t), v.z, what + " z");
      // Both calls must agree exactly. NaN differs from itself, so the circle curves outside their
      // domain need the second condition.
      EXPECT_TRUE(v == byType || (std::isnan(v.x) && std::isnan(byType.x))) << what;
    }
  }
}

TEST(EaseTest, StatedValuesAtTheMiddle) {
  EXPECT_FLOAT_EQ(Ease::InQuad(0, 1, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Ease::OutQuad(0, 1, 0.5f), 0.75f);
  EXPECT_NEAR(Ease::InBack(0, 1, 0.5f), -0.0876975f, 1e-6);
  EXPECT_NEAR(Ease::OutBack(0, 1, 0.5f), 1.0876975f, 1e-6);
  EXPECT_FLOAT_EQ(Ease::OutBounce(0, 1, 0.5f), 0.765625f);
  EXPECT_FLOAT_EQ(Ease::InBounce(0, 1, 0.5f), 0.234375f);
  for (const Row& row : Rows()) {
    if (row.name.starts_with("InOut") || row.name.starts_with("OutIn")) {
      float expected = 0.5f;
      // The second half opens at in(0), which is not quite 0 for these two: 0.5 * 0.0009765625 +
      // 0.5 for the exponential and 0.5 * -0.00048828 + 0.5 for the elastic.
      if (row.easing == E::OutInExp) expected = 0.50048828125f;
      if (row.easing == E::OutInElastic) expected = 0.49975586f;
      EXPECT_NEAR(row.ease(0, 1, 0.5f), expected, 1e-6) << row.name;
    }
  }
}

TEST(EaseTest, StatedValuesWithoutSpecialCases) {
  EXPECT_FLOAT_EQ(Ease::InExp(0, 1, 0), 0.0009765625f);
  EXPECT_FLOAT_EQ(Ease::OutExp(0, 1, 1), 0.9990234375f);
  EXPECT_FLOAT_EQ(Ease::InOutExp(0, 1, 0), 0.00048828125f);
  EXPECT_FLOAT_EQ(Ease::InOutExp(0, 1, 1), 0.99951171875f);
  EXPECT_NEAR(Ease::InElastic(0, 1, 0), -0.00048828f, 1e-7);
  EXPECT_FLOAT_EQ(Ease::OutElastic(0, 1, 1), 1.00048828125f);
  EXPECT_NEAR(Ease::InOutElastic(0, 1, 0), -0.00024414f, 1e-7);
  EXPECT_NEAR(Ease::InOutElastic(0, 1, 1), 1.00024414f, 1e-6);
  EXPECT_NEAR(Ease::InOutBack(0, 1, 0.25f), -0.0438488f, 1e-6);
  EXPECT_NEAR(Ease::InOutBack(0, 1, 0.75f), 1.0438488f, 1e-6);
  // Two joined sine halves would give about 0.1545 here, so this value tells the mirrored form
  // apart; at 0.25 both forms give 0.3535534.
  EXPECT_NEAR(Ease::OutInSin(0, 1, 0.1f), 0.1755283f, 1e-6);
  EXPECT_NEAR(Ease::OutInSin(0, 1, 0.25f), 0.3535534f, 1e-6);
}

TEST(EaseTest, StatedValuesFromTenToTwenty) {
  EXPECT_FLOAT_EQ(Ease::Linear(10, 20, 1.5f), 25.0f);
  EXPECT_FLOAT_EQ(Ease::InOutQuad(10, 20, 0.25f), 11.25f);
  EXPECT_FLOAT_EQ(Ease::OutInQuad(10, 20, 0.25f), 13.75f);
  EXPECT_FLOAT_EQ(Ease::InExp(10, 20, 0), 10.009765625f);
  EXPECT_FLOAT_EQ(Ease::OutElastic(10, 20, 1), 20.0048828125f);
  // Squaring -1 gives 1, so an unclamped time of -1 lands on the end value.
  EXPECT_FLOAT_EQ(Ease::InQuad(10, 20, -1), 20.0f);
}

TEST(EaseTest, EaseByTypeOutsideTheListGivesZero) {
  // The table holds 41 easings, numbered 0 to 40, so -1 and 41 are the nearest values outside it.
  // The expected zero lies outside the range 10 to 20, so it cannot be mistaken for an eased
  // result.
  for (int32_t value : {-1, 41, 42, 1000, std::numeric_limits<int32_t>::min(),
                        std::numeric_limits<int32_t>::max()}) {
    const auto easing = static_cast<E>(value);
    EXPECT_EQ(Ease::EaseByType(easing, 10.0f, 20.0f, 0.5f), 0.0f) << value;
    EXPECT_EQ(Ease::EaseByType(easing, Vector3{1, 2, 3}, Vector3{4, 5, 6}, 0.5f), Vector3::zero())
        << value;
  }
}

TEST(EaseTest, NonFiniteTimeNeverCrashes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (int32_t k = 0; k < Ease::kEasingCount; ++k) {
    // The results are discarded because only returning normally matters here; the one value
    // checked is that NaN passes through InOutQuad.
    for (float t : {nan, inf, -inf}) {
      (void)Ease::EaseByType(static_cast<E>(k), 0.0f, 1.0f, t);
      (void)Ease::EaseByType(static_cast<E>(k), Vector3{}, Vector3::one(), t);
    }
  }
  EXPECT_TRUE(std::isnan(Ease::InOutQuad(0, 1, nan)));
}

}  // namespace
