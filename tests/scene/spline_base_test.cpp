/*
 * Checks the wrap arithmetic, the building of splines and the iterators that walk them by
 * distance. The usual path is to append points, choose wrap mode, reparametrisation and step
 * count, call Build, and then step an iterator or read the spline directly. Corner points on the x
 * axis make distance and x agree, so expected values can be worked out by hand. Two curves with
 * uneven handles exercise the tables that turn distance into curve parameter. The rest feeds in
 * degenerate input, such as no segments, no length, bad indexes and non-finite numbers, where
 * calls must return and mostly read as zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "scene/splines/spline_util.h"
#include "tests/scene/spline_test_support.h"
#include "tests/support/log_capture.h"

namespace {

using Mode = BaseSpline::SplineWrapMode;
using splinetest::AddCorners;
using splinetest::ExpectNear;

// The setter drops a value below 2 instead of clamping it: after 1, 0 and -5 the count is still
// the default 8, not 2. The value 2 itself is the lowest one accepted.
TEST(SplineBaseTest, StepCountBelowTwoIsIgnored) {
  BezierSpline spline;
  EXPECT_EQ(spline.StepCount(), 8);
  spline.SetStepCount(1);
  spline.SetStepCount(0);
  spline.SetStepCount(-5);
  EXPECT_EQ(spline.StepCount(), 8);
  spline.SetStepCount(2);
  EXPECT_EQ(spline.StepCount(), 2);
}

// Loop and Closed share the same arithmetic: the position is taken modulo the length and kept
// non-negative, so -0.5 on length 2 gives 1.5 and exactly 2 gives 0. PingPong folds with a period
// of twice the length: 5 becomes 5 - 4 = 1, and 3.5 becomes 4 - 3.5 = 0.5. Once clamps to the
// ends. A value outside the enum returns the position unchanged, here 7.
TEST(SplineBaseTest, WrapPositionFollowsEachMode) {
  struct Case {
    Mode mode;
    float p;
    float length;
    float expected;
  };
  const Case cases[] = {
      {Mode::Loop, -0.5f, 2, 1.5f},
      {Mode::Loop, 5, 2, 1},
      {Mode::Loop, 1.25f, 2, 1.25f},
      {Mode::Loop, 2, 2, 0},
      {Mode::Closed, -0.5f, 2, 1.5f},
      {Mode::Closed, 5, 2, 1},
      {Mode::PingPong, 5, 2, 1},
      {Mode::PingPong, 3.5f, 2, 0.5f},
      {Mode::PingPong, -0.5f, 2, 0.5f},
      {Mode::PingPong, 1, 2, 1},
      {Mode::Once, 7, 2, 2},
      {Mode::Once, -1, 2, 0},
      {Mode::Once, 1.5f, 2, 1.5f},
      {static_cast<Mode>(9), 7, 2, 7},
      // A spline of no length has nowhere to wrap to.
      {Mode::Loop, 3, 0, 0},
      {Mode::PingPong, -3, 0, 0},
      {Mode::Once, 3, 0, 0},
      {Mode::Loop, 3, std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(SplineUtil::WrapPosition(c.mode, c.p, c.length), c.expected)
        << "mode " << static_cast<int>(c.mode) << " p " << c.p << " length " << c.length;
  }
  // Far out, the wrap still lands inside the spline.
  const float far = SplineUtil::WrapPosition(Mode::Loop, 1e30f, 3.0f);
  // Neighbouring floats near 1e30 lie much further apart than 3, so no exact remainder is
  // meaningful here. Only the range is checked, with the upper end allowed.
  EXPECT_TRUE(far >= 0.0f && far <= 3.0f) << far;
}

TEST(SplineBaseTest, IndexClampingAndWrapping) {
  EXPECT_EQ(SplineUtil::ClampIndex(-1, 4), 0);
  EXPECT_EQ(SplineUtil::ClampIndex(4, 4), 3);
  EXPECT_EQ(SplineUtil::ClampIndex(2, 4), 2);
  EXPECT_EQ(SplineUtil::WrapIndex(-1, 4), 3);
  EXPECT_EQ(SplineUtil::WrapIndex(4, 4), 0);
  EXPECT_EQ(SplineUtil::WrapIndex(5, 4), 1);
  // In C++ -9 % 4 is -1, so a plain remainder would give a negative index. The wrapped result is
  // -9 + 12 = 3.
  EXPECT_EQ(SplineUtil::WrapIndex(-9, 4), 3);
  // A count of zero has no valid index; the result is 0 and no division by zero takes place.
  EXPECT_EQ(SplineUtil::WrapIndex(3, 0), 0);
}

// GoogleTest builds a new fixture for each test, so the spline starts empty every time. The
// helpers append points, so a test that wants another shape adds its own corners instead of
// calling them first.
class IteratorTest : public ::testing::Test {
 protected:
  // One straight segment of length 10.
  void OneSegment(Mode mode) {
    AddCorners(spline, {0, 10});
    spline.SetWrapMode(mode);
    spline.Build();
  }
  // Two straight segments of length 5.
  void TwoSegments(Mode mode) {
    AddCorners(spline, {0, 5, 10});
    spline.SetWrapMode(mode);
    spline.Build();
  }
  BezierSpline spline;
};

// Steps of 4 reach 4 and 8, and the third would reach 12, so it is clamped to 10 and raises the
// once-out flag. The flag belongs to the iterator and stays up through further steps until Reset
// clears it and returns the offset to 0.
TEST_F(IteratorTest, OnceStopsAtTheEndUntilReset) {
  OneSegment(Mode::Once);
  auto it = spline.GetIterator();
  it.Iterate(4);
  it.Iterate(4);
  EXPECT_FALSE(it.IsOnceOut());
  it.Iterate(4);
  EXPECT_FLOAT_EQ(it.GetOffset(), 10);
  EXPECT_TRUE(it.IsOnceOut());
  it.Iterate(4);
  EXPECT_FLOAT_EQ(it.GetOffset(), 10);
  EXPECT_TRUE(it.IsOnceOut());
  it.Reset();
  EXPECT_FALSE(it.IsOnceOut());
  EXPECT_FLOAT_EQ(it.GetOffset(), 0);
}

// The third step would reach 12; the surplus 2 is dropped, so the offset is 10 and not the
// reflected 8. The sign of travel is then flipped, and a positive step of 4 leads down to 6. This
// differs from WrapPosition, which folds the surplus back.
TEST_F(IteratorTest, PingPongDropsTheRestAndTurns) {
  OneSegment(Mode::PingPong);
  auto it = spline.GetIterator();
  it.Iterate(4);
  it.Iterate(4);
  it.Iterate(4);
  EXPECT_FLOAT_EQ(it.GetOffset(), 10);
  EXPECT_TRUE(it.turned());
  EXPECT_FALSE(it.IsOnceOut());
  it.Iterate(4);
  EXPECT_FLOAT_EQ(it.GetOffset(), 6);
  // Back at the start it turns again and the next step goes forwards.
  it.Iterate(7);
  EXPECT_FLOAT_EQ(it.GetOffset(), 0);
  EXPECT_FALSE(it.turned());
  it.Iterate(3);
  EXPECT_FLOAT_EQ(it.GetOffset(), 3);
}

// Unlike PingPong, Loop keeps the surplus: 12 on a length of 10 leaves 2 in segment 0. From there
// -3 gives -1, which comes round to 9, or 4 into segment 1.
TEST_F(IteratorTest, LoopCarriesOnFromTheStart) {
  TwoSegments(Mode::Loop);
  auto it = spline.GetIterator();
  it.Iterate(12);
  EXPECT_EQ(it.segment(), 0);
  EXPECT_FLOAT_EQ(it.segmentOffset(), 2);
  // Backwards past the start it comes out at the end.
  it.Iterate(-3);
  EXPECT_EQ(it.segment(), 1);
  EXPECT_FLOAT_EQ(it.segmentOffset(), 4);
}

// The iterator moves to the next segment only when some distance is left over. Offset 5 therefore
// reads as the end of segment 0, while FindSegment(5) on the same shape answers 1.
TEST_F(IteratorTest, AStepEndingOnASegmentEndStaysInThatSegment) {
  TwoSegments(Mode::Once);
  auto it = spline.GetIterator();
  it.Iterate(5);
  EXPECT_EQ(it.segment(), 0);
  EXPECT_FLOAT_EQ(it.segmentOffset(), 5);
  it.Iterate(0.5f);
  EXPECT_EQ(it.segment(), 1);
  EXPECT_FLOAT_EQ(it.segmentOffset(), 0.5f);
}

// GetOffset still counts from the start of the spline, but the percentage counts along the
// direction of travel: at 7.5 of 10 it is (10 - 7.5) / 10 = 0.25. The tangent is negated as well,
// and its size of 5 is the segment's parameter speed, not a unit length. Running out happens at
// offset 0.
TEST_F(IteratorTest, ReverseIteratorStartsAtTheEndAndFacesBack) {
  TwoSegments(Mode::Once);
  auto it = spline.GetReverseIterator();
  EXPECT_EQ(it.segment(), 1);
  EXPECT_FLOAT_EQ(it.GetOffset(), 10);
  EXPECT_FLOAT_EQ(it.GetOffsetPercent(), 0);
  ExpectNear({10, 0, 0}, it.GetPosition(), 1e-6f);
  ExpectNear({-5, 0, 0}, it.GetTangent(), 1e-6f);
  it.Iterate(2.5f);
  EXPECT_FLOAT_EQ(it.GetOffset(), 7.5f);
  EXPECT_FLOAT_EQ(it.GetOffsetPercent(), 0.25f);
  it.Iterate(100);
  EXPECT_TRUE(it.IsOnceOut());
  EXPECT_FLOAT_EQ(it.GetOffset(), 0);
}

TEST_F(IteratorTest, SetOffsetWrapsAndFindsTheSegment) {
  TwoSegments(Mode::Once);
  EXPECT_EQ(spline.FindSegment(spline.Length()), 1);
  // A negative offset finds the last segment, not the first, so a caller that wants wrapping or
  // clamping has to apply it beforehand.
  EXPECT_EQ(spline.FindSegment(-1), 1);
  EXPECT_EQ(spline.FindSegment(4.99f), 0);
  EXPECT_EQ(spline.FindSegment(5), 1);
  auto it = spline.GetIterator();
  // The iterator applies the wrap mode before it looks for the segment. With Once, 25 is clamped
  // to 10, which is 5 into segment 1.
  it.SetOffset(25);
  EXPECT_EQ(it.segment(), 1);
  EXPECT_FLOAT_EQ(it.segmentOffset(), 5);
  it.SetOffsetPercent(0.3f);
  EXPECT_FLOAT_EQ(it.GetOffset(), 3);
  EXPECT_FLOAT_EQ(it.GetOffsetPercent(), 0.3f);
  ExpectNear({3, 0, 0}, it.GetPosition(), 1e-6f);

  BezierSpline looped;
  AddCorners(looped, {0, 5, 10});
  looped.SetWrapMode(Mode::Loop);
  looped.Build();
  auto wrapped = looped.GetIterator();
  // With Loop the same call comes round instead of clamping: -0.5 + 10 = 9.5, in segment 1.
  wrapped.SetOffset(-0.5f);
  EXPECT_EQ(wrapped.segment(), 1);
  EXPECT_FLOAT_EQ(wrapped.GetOffset(), 9.5f);
}

TEST_F(IteratorTest, PartialIteratorKeepsToItsSegments) {
  AddCorners(spline, {0, 5, 10, 15});
  spline.SetWrapMode(Mode::Loop);
  spline.Build();
  // The bounds may be given in either order and act as point indexes: 2 and 1 enclose just segment
  // 1. A step of 7 loops inside that one segment of length 5 and ends 2 into it, without touching
  // segment 2.
  auto it = spline.GetPartialIterator(2, 1);
  EXPECT_EQ(it.segment(), 1);
  it.Iterate(7);
  EXPECT_EQ(it.segment(), 1);
  EXPECT_FLOAT_EQ(it.segmentOffset(), 2);
  // Points 1 and 3 enclose segments 1 and 2, so the reverse walk begins at the end of segment 2.
  // Its offset of 15 is measured from the start of the whole spline, not of the part.
  auto back = spline.GetPartialReverseIterator(1, 3);
  EXPECT_EQ(back.segment(), 2);
  EXPECT_FLOAT_EQ(back.GetOffset(), 15);
}

TEST_F(IteratorTest, HugeAndNonFiniteStepsStayBounded) {
  TwoSegments(Mode::Loop);
  auto it = spline.GetIterator();
  // Floats of this size are 64 apart, so the test asks for a bounded offset and not for an exact
  // one.
  it.Iterate(1e9f + 3.0f);
  EXPECT_GE(it.GetOffset(), 0.0f);
  EXPECT_LE(it.GetOffset(), 10.0f);
  const float before = it.GetOffset();
  // Non-finite steps and offsets are ignored and leave the position as it was. Letting one NaN in
  // would spoil every later sum.
  it.Iterate(std::numeric_limits<float>::quiet_NaN());
  it.Iterate(std::numeric_limits<float>::infinity());
  it.SetOffset(-std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(it.GetOffset(), before);
  it.Iterate(-1e12f);
  EXPECT_TRUE(std::isfinite(it.GetOffset()));
}

// With a total length of 0, going round the loop never uses up any of the step, so walking segment
// by segment needs another way to stop. The percentage must also avoid 0 / 0 and reads 0.
TEST_F(IteratorTest, LoopOverSegmentsOfNoLengthDoesNotHang) {
  AddCorners(spline, {3, 3, 3});
  spline.SetWrapMode(Mode::Loop);
  spline.Build();
  ASSERT_EQ(spline.GetSegmentCount(), 2);
  EXPECT_EQ(spline.Length(), 0.0f);
  auto it = spline.GetIterator();
  it.Iterate(1.0f);
  it.Iterate(-1.0f);
  EXPECT_TRUE(std::isfinite(it.GetOffset()));
  EXPECT_EQ(it.GetOffsetPercent(), 0.0f);
  ExpectNear({3, 0, 0}, it.GetPosition(), 0);
  // A segment of no length reads at t = 0, whatever the reparametrisation.
  for (auto type : {BaseSpline::SplineReparamType::None, BaseSpline::SplineReparamType::Sampled,
                    BaseSpline::SplineReparamType::RungeKutta}) {
    spline.SetReparamType(type);
    spline.Build();
    EXPECT_TRUE(splinetest::IsFinite(spline.GetPosition(0, 0.5f)));
    ExpectNear({3, 0, 0}, spline.GetPosition(1, 2.0f), 0);
    ExpectNear({0, 0, 0}, spline.GetTangent(1, 2.0f), 0);
  }
}

// One point makes no segment. Iterators over such a spline can still be created and used: setters
// do nothing, getters give zero, and nothing is logged, unlike reading the spline directly with a
// bad segment index.
TEST(SplineIteratorTest, WithoutSegmentsReadsZeroAndStaysPut) {
  testsupport::LogCapture log;
  BezierSpline spline;
  AddCorners(spline, {4});
  spline.Build();
  for (auto it :
       {spline.GetIterator(), spline.GetReverseIterator(), spline.GetPartialIterator(0, 0)}) {
    it.Iterate(3);
    it.SetOffset(2);
    it.SetOffsetPercent(0.5f);
    EXPECT_EQ(it.GetOffset(), 0.0f);
    EXPECT_EQ(it.GetOffsetPercent(), 0.0f);
    EXPECT_EQ(it.GetPosition(), Vector3::zero());
    EXPECT_EQ(it.GetTangent(), Vector3::zero());
    EXPECT_EQ(it.GetNormal(), Vector3::zero());
    EXPECT_FALSE(it.IsOnceOut());
  }
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_TRUE(spline.GenerateDrawPoints(16).empty());
}

// Two points build only segment 0. Each of the seven reads uses an index outside that and logs
// exactly one error, so the count also shows that no read logs twice. The capture starts after
// Build and thus counts only the reads.
TEST(SplineIteratorTest, ASegmentIndexOutsideTheBuildIsLoggedAndReadsZero) {
  BezierSpline spline;
  AddCorners(spline, {0, 5});
  spline.Build();
  testsupport::LogCapture log;
  EXPECT_EQ(spline.GetPosition(1, 0), Vector3::zero());
  EXPECT_EQ(spline.GetTangent(-1, 0), Vector3::zero());
  EXPECT_EQ(spline.GetNormal(7, 0), Vector3::zero());
  EXPECT_EQ(spline.GetDrawPosition(1, 0.5f), Vector3::zero());
  EXPECT_EQ(spline.GetSegmentLength(1), 0.0f);
  EXPECT_EQ(spline.GetSegmentStartLength(-1), 0.0f);
  EXPECT_EQ(spline.GetSegmentEndLength(2), 0.0f);
  EXPECT_EQ(log.Errors().size(), 7u);
}

// Positions go through the full transform, parent included, whereas tangents are turned by the
// transform's own local rotation alone. The parent's yaw and the scale of 2 would both show up in
// the tangent if the world matrix were used.
TEST(SplineIteratorTest, TransformMapsPointsByMatrixAndDirectionsByLocalRotation) {
  Engine engine;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  parent->transform()->localRotation = Quaternion::Euler(0, 90, 0);
  parent->transform()->localPosition = {1, 2, 3};
  child->transform()->localPosition = {0, 0, 4};
  child->transform()->localRotation = Quaternion::Euler(0, 0, 90);
  child->transform()->localScale = {2, 2, 2};

  BezierSpline spline;
  spline.AppendPoint({0, 0, 0}, BaseSpline::SplinePointType::Corner, {}, {});
  spline.AppendPoint({1, 0, 0}, BaseSpline::SplinePointType::Corner, {}, {});
  spline.Build();
  auto it = spline.GetIterator();
  it.SetTransform(child->transform());
  it.SetOffset(0.5f);
  ExpectNear(child->transform()->TransformPoint({0.5f, 0, 0}), it.GetPosition(), 1e-5f);
  // The child's own quarter turn about z only: x goes to y.
  ExpectNear({0, 1, 0}, it.GetTangent(), 1e-5f);
  it.SetTransform(nullptr);
  ExpectNear({0.5f, 0, 0}, it.GetPosition(), 1e-6f);

  it.SetTransform(child->transform());
  // The iterator still has this transform set when its object is destroyed. It must notice that
  // and fall back to spline space, just as after SetTransform(nullptr).
  GameObject::DestroyImmediate(child);
  ExpectNear({0.5f, 0, 0}, it.GetPosition(), 1e-6f);
}

// Three segments of 16 steps share their joints, giving 3 * 16 + 1 = 49 points. Point 24 is step 8
// of segment 1, halfway from 1 to 3, so x is 2. The raw parameter is used even though a
// reparametrisation is set. A step count of zero or less yields a single point.
TEST(SplineBaseTest, DrawPointsCoverEverySegmentOnTheRawParameter) {
  BezierSpline spline;
  AddCorners(spline, {0, 1, 3, 6});
  spline.SetReparamType(BaseSpline::SplineReparamType::RungeKutta);
  spline.Build();
  const auto points = spline.GenerateDrawPoints(16);
  ASSERT_EQ(points.size(), 49u);
  ExpectNear({0, 0, 0}, points.front(), 0);
  ExpectNear({6, 0, 0}, points.back(), 1e-6f);
  ExpectNear({0.5f, 0, 0}, points[8], 1e-6f);
  ExpectNear({2, 0, 0}, points[24], 1e-6f);
  EXPECT_EQ(spline.GenerateDrawPoints(0).size(), 1u);
  EXPECT_EQ(spline.GenerateDrawPoints(-3).size(), 1u);
  EXPECT_EQ(spline.GenerateDrawPoints(1).size(), 4u);
}

// A cubic whose parameter speed runs from 1.5 to 12: equal parameter steps bunch at the start.
class ReparamTest : public ::testing::TestWithParam<BaseSpline::SplineReparamType> {
 protected:
  // Handles are offsets from their point, so the control points are (0.5, 2) and (6, 3).
  static BezierSpline UnevenCurve(BaseSpline::SplineReparamType type, int steps) {
    BezierSpline spline;
    spline.AppendPoint({0, 0, 0}, BaseSpline::SplinePointType::BezierCorner, {}, {0.5f, 2, 0});
    spline.AppendPoint({10, 0, 0}, BaseSpline::SplinePointType::BezierCorner, {-4, 3, 0}, {});
    spline.SetReparamType(type);
    spline.SetStepCount(steps);
    spline.Build();
    return spline;
  }
  // Largest and smallest chord between points 1/20 of the length apart.
  static std::pair<float, float> ChordSpread(const BezierSpline& spline) {
    auto it = spline.GetIterator();
    const float step = spline.Length() / 20.0f;
    Vector3 previous = it.GetPosition();
    float lo = 1e9f;
    float hi = 0.0f;
    for (int i = 0; i < 20; ++i) {
      it.Iterate(step);
      const float chord = (it.GetPosition() - previous).magnitude();
      lo = std::min(lo, chord);
      hi = std::max(hi, chord);
      previous = it.GetPosition();
    }
    // Dividing by the step makes 1 the ideal for both values, whatever the curve's length. A chord
    // cuts the corner of its arc, so even perfect spacing comes out slightly below 1.
    return {lo / step, hi / step};
  }
};

// A step count of 5 gives 6 entries spaced 1 / 5 = 0.2 apart. The ends are compared exactly, since
// summed lengths could otherwise stop just short of 1 and leave the end of the segment
// unreachable. Lookups outside 0 to 1 are clamped. A spline with no type chosen builds no tables
// and reports a step of 1.
TEST(ReparamTablesTest, TablesAreForcedToTheirEnds) {
  for (auto type :
       {BaseSpline::SplineReparamType::Sampled, BaseSpline::SplineReparamType::RungeKutta}) {
    BezierSpline spline;
    spline.AppendPoint({0, 0, 0}, BaseSpline::SplinePointType::BezierCorner, {}, {0.5f, 2, 0});
    spline.AppendPoint({10, 0, 0}, BaseSpline::SplinePointType::BezierCorner, {-4, 3, 0}, {});
    spline.SetReparamType(type);
    spline.SetStepCount(5);
    spline.Build();
    const auto& segment = spline.segments().at(0);
    ASSERT_EQ(segment.parameterTable.size(), 6u);
    ASSERT_EQ(segment.lengthTable.size(), 6u);
    EXPECT_EQ(segment.parameterTable.front(), 0.0f);
    EXPECT_EQ(segment.parameterTable.back(), 1.0f);
    EXPECT_EQ(segment.lengthTable.front(), 0.0f);
    EXPECT_EQ(segment.lengthTable.back(), 1.0f);
    EXPECT_FLOAT_EQ(spline.ReparamStep(), 0.2f);
    for (size_t i = 1; i < 6; ++i) {
      EXPECT_GT(segment.parameterTable[i], segment.parameterTable[i - 1]);
      EXPECT_GT(segment.lengthTable[i], segment.lengthTable[i - 1]);
    }
    EXPECT_EQ(spline.GetReparam(segment, -1), 0.0f);
    EXPECT_EQ(spline.GetReparam(segment, 2), 1.0f);
  }
  BezierSpline plain;
  AddCorners(plain, {0, 1});
  plain.Build();
  EXPECT_TRUE(plain.segments().at(0).parameterTable.empty());
  EXPECT_FLOAT_EQ(plain.ReparamStep(), 1.0f);
}

TEST(ReparamTablesTest, RungeKuttaTableFollowsArcLength) {
  // Arc length of a straight uneven cubic is its x, so RK(s) should land at x = s.
  BezierSpline spline;
  spline.AppendPoint({0, 0, 0}, BaseSpline::SplinePointType::BezierCorner, {}, {1, 0, 0});
  spline.AppendPoint({10, 0, 0}, BaseSpline::SplinePointType::BezierCorner, {-2, 0, 0}, {});
  spline.SetStepCount(32);
  spline.Build();
  const auto& segment = spline.segments().at(0);
  for (float s : {1.0f, 2.5f, 5.0f, 9.0f}) {
    // GetReparamRungeKutta takes a distance in length units, not a fraction, and works here
    // although no reparametrisation type is set. GetDrawPosition reads the raw parameter, so the
    // result isn't mapped a second time.
    EXPECT_NEAR(spline.GetDrawPosition(0, spline.GetReparamRungeKutta(segment, s)).x, s, 5e-3f)
        << s;
  }
}

// Without a table the longest chord must be more than twice the shortest, which proves the curve
// is uneven enough for the other two cases to mean something. With a table both extremes must lie
// within 3 percent of the step.
TEST_P(ReparamTest, EqualDistanceStepsGiveEqualChordsOnlyWithATable) {
  const auto [lo, hi] = ChordSpread(UnevenCurve(GetParam(), 16));
  if (GetParam() == BaseSpline::SplineReparamType::None) {
    EXPECT_GT(hi / lo, 2.0f) << lo << " .. " << hi;
  } else {
    EXPECT_NEAR(lo, 1.0f, 0.03f);
    EXPECT_NEAR(hi, 1.0f, 0.03f);
  }
}

INSTANTIATE_TEST_SUITE_P(Types, ReparamTest,
                         ::testing::Values(BaseSpline::SplineReparamType::None,
                                           BaseSpline::SplineReparamType::Sampled,
                                           BaseSpline::SplineReparamType::RungeKutta));

// Runs all 12 pairs of reparametrisation and wrap mode over points holding NaN and infinity.
// Comparisons with NaN are false, so a loop waiting for a length to be reached might never end.
// The values read are discarded: the test passes by returning.
TEST(SplineBaseTest, NonFinitePointsNeverHang) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (auto type : {BaseSpline::SplineReparamType::None, BaseSpline::SplineReparamType::Sampled,
                    BaseSpline::SplineReparamType::RungeKutta}) {
    for (auto mode : {Mode::Once, Mode::Loop, Mode::PingPong, Mode::Closed}) {
      UniSpline spline;
      spline.AppendPoint({0, 0, 0});
      spline.AppendPoint({nan, 1, 0});
      spline.AppendPoint({inf, 2, 0});
      spline.AppendPoint({3, 3, 3});
      spline.SetReparamType(type);
      spline.SetWrapMode(mode);
      spline.Build();
      auto it = spline.GetIterator();
      for (int i = 0; i < 5; ++i) it.Iterate(1.5f);
      it.Iterate(-7.0f);
      it.SetOffset(4.0f);
      it.SetOffsetPercent(0.5f);
      (void)it.GetPosition();
      (void)it.GetTangent();
      (void)spline.GenerateDrawPoints(4);
    }
  }
}

}  // namespace
