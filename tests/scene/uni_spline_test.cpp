/*
 * Checks the spline math of UniSpline by comparing results that must agree: a closed formula,
 * finite differences, or a second spline with other settings. Most tests fill a spline point by
 * point, choose type and shape settings, call Build, and then read segments, positions, tangents,
 * normals or lengths. Expected shapes come mainly from one shared list of uneven points, so an
 * error in any axis or neighbour shows. The last tests leave the curve aside and edit the point
 * list, directly and through the edit helper with its selection and its walk over the points.
 */
#include "scene/splines/uni_spline.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/scene/spline_test_support.h"
#include "tests/support/log_capture.h"

namespace {

using Kind = BaseSpline::UniSplineType;
using Mode = BaseSpline::SplineWrapMode;
using splinetest::ExpectNear;

// Returns a spline that is already built, so a test can read its segments and length at once. Type
// and wrap mode are set before Build because the segments made there depend on them.
UniSpline Through(const std::vector<Vector3>& points, Kind kind = Kind::CatmullRom,
                  Mode mode = Mode::Once) {
  UniSpline spline;
  for (Vector3 p : points) spline.AppendPoint(p);
  spline.SetSplineType(kind);
  spline.SetWrapMode(mode);
  spline.Build();
  return spline;
}

// Spacing differs from point to point and all three axes change, so a swapped neighbour or a
// dropped component can't cancel out. Five points give four segments in Once mode.
const std::vector<Vector3> kUneven = {{0, 0, 0}, {1, 2, 0}, {3, 2.5f, 1}, {4, 0, -1}, {7, 1, 0}};

// The Catmull-Rom segment from b to c in its matrix form.
Vector3 CatmullRom(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
  // The terms are kept doubled and halved at the end. At t = 0 only b * 2 is left, which gives b;
  // at t = 1 the a, b and d terms cancel and leave c * 2, which gives c.
  return (b * 2 + (c - a) * t + (a * 2 - b * 5 + c * 4 - d) * (t * t) +
          (b * 3 - a - c * 3 + d) * (t * t * t)) *
         0.5f;
}

TEST(UniCurveTest, ShapeSettingsAreClamped) {
  UniSpline spline;
  EXPECT_EQ(spline.SplineType(), Kind::CatmullRom);
  spline.SetTension(2);
  spline.SetBias(-3);
  spline.SetContinuity(0.25f);
  EXPECT_EQ(spline.Tension(), 1.0f);
  EXPECT_EQ(spline.Bias(), -1.0f);
  EXPECT_EQ(spline.Continuity(), 0.25f);
  // NaN compares false with both bounds, so a plain clamp would let it through into every tangent.
  // The setter is expected to store 0 instead.
  spline.SetContinuity(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(spline.Continuity(), 0.0f);
}

TEST(UniCurveTest, CatmullRomAgreesWithItsClosedForm) {
  const UniSpline spline = Through(kUneven);
  ASSERT_EQ(spline.GetSegmentCount(), 4);
  // Clamping the index makes an end point its own missing neighbour: segment 0 takes p(-1) as
  // point 0, and segment 3 takes p(5) as point 4.
  const auto p = [&](int i) { return kUneven[static_cast<size_t>(std::clamp(i, 0, 4))]; };
  for (int seg = 0; seg < 4; ++seg) {
    for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
      ExpectNear(CatmullRom(p(seg - 1), p(seg), p(seg + 1), p(seg + 2), t),
                 spline.GetDrawPosition(seg, t), 1e-5f);
    }
  }
}

TEST(UniCurveTest, LoopOnEvenPointsKeepsTheEndsAsTheirOwnNeighbours) {
  const UniSpline spline =
      Through({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, Kind::CatmullRom, Mode::Loop);
  ASSERT_EQ(spline.GetSegmentCount(), 3);
  // Point 0 is the origin, so zero here fits a first point standing in as its own predecessor.
  // Wrapping round to the last point would bring in (3, 0, 0).
  EXPECT_EQ(spline.segments()[0].firstShape, Vector3::zero());
  for (int seg = 0; seg < 3; ++seg) {
    ExpectNear({static_cast<float>(seg), 0, 0}, spline.GetDrawPosition(seg, 0), 1e-6f);
    ExpectNear({static_cast<float>(seg + 1), 0, 0}, spline.GetDrawPosition(seg, 1), 1e-6f);
  }
  // The normal is the second derivative, (2a - 5b + 4c - d) + 3t(3b - a - 3c + d). Segment 1 has x
  // values 0, 1, 2, 3 and both brackets vanish. Segment 0 has 0, 0, 1, 2, which gives 2 - 3t; with
  // a wrapped neighbour a = 3 it would be 8 - 12t.
  for (float t : {0.0f, 0.3f, 0.6f, 1.0f}) {
    ExpectNear({0, 0, 0}, spline.SegmentNormal(spline.segments()[1], t), 1e-5f);
    ExpectNear({2 - 3 * t, 0, 0}, spline.SegmentNormal(spline.segments()[0], t), 1e-5f);
  }
  // Closed adds the segment from the last point back to the first, which Loop does not: four
  // segments against three from the same points.
  EXPECT_EQ(Through({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, Kind::CatmullRom, Mode::Closed)
                .GetSegmentCount(),
            4);
}

TEST(UniCurveTest, TensionBiasAtZeroIsCatmullRom) {
  const UniSpline catmull = Through(kUneven);
  const UniSpline hermite = Through(kUneven, Kind::TensionBias);
  // Tangents at each point are (next - previous) / 2.
  ExpectNear((kUneven[2] - kUneven[0]) * 0.5f, hermite.segments()[1].firstShape, 1e-6f);
  for (int seg = 0; seg < 4; ++seg) {
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
      ExpectNear(catmull.GetDrawPosition(seg, t), hermite.GetDrawPosition(seg, t), 1e-5f);
    }
  }
  EXPECT_NEAR(catmull.Length(), hermite.Length(), 1e-5f);

  // Tension 1 scales the tangents by 1 - 1 = 0, so both ends of each segment must have exactly
  // zero shape vectors, whatever the neighbours are.
  UniSpline tight;
  for (Vector3 p : kUneven) tight.AppendPoint(p);
  tight.SetSplineType(Kind::TensionBias);
  tight.SetTension(1);
  tight.Build();
  for (const auto& segment : tight.segments()) {
    EXPECT_EQ(segment.firstShape, Vector3::zero());
    EXPECT_EQ(segment.secondShape, Vector3::zero());
  }
}

TEST(UniCurveTest, KochanekBartelsWithoutContinuityIsTensionBias) {
  // The pairs use both signs for tension and bias, so a flipped sign in one of the two formulas
  // shows; the zero pair is the Catmull-Rom case.
  for (auto [tension, bias] :
       {std::pair{0.3f, -0.4f}, std::pair{-0.5f, 0.8f}, std::pair{0.0f, 0.0f}}) {
    UniSpline tb;
    UniSpline kb;
    for (Vector3 p : kUneven) {
      tb.AppendPoint(p);
      kb.AppendPoint(p);
    }
    tb.SetSplineType(Kind::TensionBias);
    kb.SetSplineType(Kind::KochanekBartels);
    for (UniSpline* s : {&tb, &kb}) {
      s->SetTension(tension);
      s->SetBias(bias);
      s->Build();
    }
    for (int seg = 0; seg < 4; ++seg) {
      ExpectNear(tb.segments()[seg].firstShape, kb.segments()[seg].firstShape, 1e-6f);
      ExpectNear(tb.segments()[seg].secondShape, kb.segments()[seg].secondShape, 1e-6f);
    }
    // Continuity changes the Kochanek-Bartels curve only.
    kb.SetContinuity(0.5f);
    tb.SetContinuity(0.5f);
    kb.Build();
    tb.Build();
    EXPECT_NE(kb.GetDrawPosition(1, 0.5f), tb.GetDrawPosition(1, 0.5f));
  }
}

TEST(UniCurveTest, TangentsAndNormalsAreDerivativesForEveryType) {
  for (Kind kind : {Kind::CatmullRom, Kind::TensionBias, Kind::KochanekBartels}) {
    UniSpline spline;
    for (Vector3 p : kUneven) spline.AppendPoint(p);
    spline.SetSplineType(kind);
    spline.SetTension(0.2f);
    spline.SetBias(-0.3f);
    spline.SetContinuity(0.4f);
    spline.Build();
    // Central differences reach h to either side, so t from 0.1 to 0.9 stays inside the segment.
    // On a cubic the slope is off by a term in h squared, and a smaller h would magnify float
    // rounding in the division by 2h.
    const float h = 1e-2f;
    for (int seg = 0; seg < 4; ++seg) {
      const auto& s = spline.segments()[seg];
      for (float t : {0.1f, 0.5f, 0.9f}) {
        const Vector3 slope =
            (spline.SegmentPosition(s, t + h) - spline.SegmentPosition(s, t - h)) / (2 * h);
        ExpectNear(slope, spline.SegmentTangent(s, t), 1e-3f, "tangent");
        const Vector3 bend =
            (spline.SegmentTangent(s, t + h) - spline.SegmentTangent(s, t - h)) / (2 * h);
        ExpectNear(bend, spline.SegmentNormal(s, t), 1e-2f, "normal");
      }
    }
  }
}

TEST(UniCurveTest, AnUnknownTypeGivesZeroVectors) {
  UniSpline spline = Through(kUneven);
  // The type changes after Build and is not followed by a new one, so the zero vectors show that
  // evaluation looks at the type when it is called. The later Build must still give a finite
  // length for a curve without extent.
  spline.SetSplineType(static_cast<Kind>(7));
  EXPECT_EQ(spline.GetDrawPosition(1, 0.5f), Vector3::zero());
  EXPECT_EQ(spline.GetTangent(1, 0.5f), Vector3::zero());
  EXPECT_EQ(spline.GetNormal(1, 0.5f), Vector3::zero());
  spline.Build();
  EXPECT_TRUE(std::isfinite(spline.Length()));
}

TEST(UniCurveTest, GarageCurveWithDefaultsPassesThroughEverySample) {
  UniSpline spline;
  const std::vector<float> torque = {110, 160, 205, 240, 262, 270, 258, 231};
  for (size_t i = 0; i < torque.size(); ++i)
    spline.AppendPoint({1000.0f * static_cast<float>(i + 1), torque[i], 0});
  spline.Build();
  EXPECT_EQ(spline.WrapMode(), Mode::Once);
  EXPECT_EQ(spline.ReparamType(), BaseSpline::SplineReparamType::None);
  ASSERT_EQ(spline.GetSegmentCount(), 7);
  auto it = spline.GetIterator();
  for (int seg = 0; seg < 7; ++seg) {
    // The iterator is placed by distance along the curve, so this checks the way from length back
    // to segment and parameter. The coordinates run into the thousands, hence the wide tolerance.
    // The seven segment starts leave out the eighth point, which the full length must reach.
    it.SetOffset(spline.GetSegmentStartLength(seg));
    ExpectNear(spline.points()[seg], it.GetPosition(), 1e-2f);
  }
  it.SetOffset(spline.Length());
  ExpectNear(spline.points().back(), it.GetPosition(), 1e-2f);
}

TEST(UniCurveTest, PointListEditing) {
  testsupport::LogCapture log;
  UniSpline spline;
  EXPECT_FALSE(spline.RemoveLastPoint());
  spline.AppendPoint({1, 0, 0});
  // An index equal to the point count is accepted and appends. Index 4 with three points is past
  // that and is refused; this and the removal from the empty list make the two logged errors.
  EXPECT_TRUE(spline.InsertPoint(1, {2, 0, 0}));
  EXPECT_TRUE(spline.InsertPoint(0, {0, 0, 0}));
  EXPECT_FALSE(spline.InsertPoint(4, {9, 0, 0}));
  EXPECT_EQ(spline.points(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
  spline.ReversePoints();
  EXPECT_EQ(spline.points().front(), (Vector3{2, 0, 0}));
  EXPECT_TRUE(spline.RemoveLastPoint());
  EXPECT_EQ(spline.GetPointCount(), 2);
  EXPECT_EQ(log.Errors().size(), 2u);
  spline.RemoveAllPoints();
  EXPECT_EQ(spline.GetPointCount(), 0);
}

TEST(UniEditHelperTest, EditsPlainPoints) {
  UniSpline spline;
  auto edit = spline.GetEditHelper();
  // The first appended point lands on the origin, the second one unit further along x, and the
  // selection follows the new point.
  edit.AppendPoint();
  edit.AppendPoint();
  EXPECT_EQ(spline.points(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}));
  EXPECT_EQ(edit.SelectedIndex(), 1);
  EXPECT_EQ(edit.SelectedPoint(), (Vector3{1, 0, 0}));
  edit.SetSelectedPoint({6, 0, 0});
  // The new point is the midpoint of the selected one and its predecessor, (0 + 6) / 2 = 3. It
  // takes over index 1, so the selection now rests on it.
  edit.InsertBefore();
  EXPECT_EQ(spline.points()[1], (Vector3{3, 0, 0}));
  EXPECT_EQ(edit.SelectedIndex(), 1);
  // The walk starts before the first point, so two steps reach index 1. Walking doesn't move the
  // selection; SetSelected does, and SelectNext and SelectPrev wrap round at the ends, 2 to 0 and
  // back.
  ASSERT_TRUE(edit.MoveNext());
  ASSERT_TRUE(edit.MoveNext());
  EXPECT_EQ(edit.Point(), (Vector3{3, 0, 0}));
  EXPECT_TRUE(edit.Selected());
  edit.SetPoint({3, 1, 0});
  EXPECT_EQ(spline.points()[1], (Vector3{3, 1, 0}));
  ASSERT_TRUE(edit.MoveNext());
  edit.SetSelected(true);
  EXPECT_EQ(edit.SelectedIndex(), 2);
  edit.SelectNext();
  EXPECT_EQ(edit.SelectedIndex(), 0);
  edit.SelectPrev();
  EXPECT_EQ(edit.SelectedIndex(), 2);
  // Past the last point the walk has no current point and reads as zero, yet the selection can
  // still be cleared.
  EXPECT_FALSE(edit.MoveNext());
  EXPECT_EQ(edit.Point(), Vector3::zero());
  edit.SetSelected(false);
  EXPECT_FALSE(edit.SomethingSelected());
}

}  // namespace
