/*
 * Checks how a spline turns its points into measured straight or cubic segments, and how the edit
 * helper walks, selects and changes those points. Points go in first; Build then settles the
 * handles and derives segments and lengths, which the position, tangent and length queries read. A
 * change of points, wrap mode or step count therefore needs another Build before its effect is
 * measured. Curves are compared with a separate closed-form cubic through the same four points.
 * The edit helper works on the live spline, so its inserts and removals show in the spline's own
 * point list at once.
 */
#include "scene/splines/bezier_spline.h"

#include <gtest/gtest.h>

#include "tests/scene/spline_test_support.h"
#include "tests/support/log_capture.h"

namespace {

using Type = BaseSpline::SplinePointType;
using Mode = BaseSpline::SplineWrapMode;
using splinetest::AddCorners;
using splinetest::ExpectNear;

// The cubic through P0, C1, C2, P3 in closed form.
Vector3 Cubic(Vector3 p0, Vector3 c1, Vector3 c2, Vector3 p3, float t) {
  // The four weights sum to 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, which for the arch below
  // gives x = 3/8 + 9/8 + 4/8 = 2 and y = 6/8 + 6/8 = 1.5.
  const float u = 1 - t;
  return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
}

// P0 (0,0,0), C1 (1,2,0), C2 (3,2,0), P3 (4,0,0).
BezierSpline ArchSpline(BaseSpline::SplineReparamType type = BaseSpline::SplineReparamType::None) {
  BezierSpline spline;
  // Handles are offsets from their own point, not positions. The second point's first handle
  // (-1,2,0) added to (4,0,0) gives C2 = (3,2,0). The empty handles face outwards from the open
  // ends and shape nothing.
  spline.AppendPoint({0, 0, 0}, Type::BezierCorner, {}, {1, 2, 0});
  spline.AppendPoint({4, 0, 0}, Type::BezierCorner, {-1, 2, 0}, {});
  spline.SetReparamType(type);
  spline.Build();
  return spline;
}

TEST(BezierCurveTest, BuildNeedsTwoPoints) {
  BezierSpline spline;
  EXPECT_EQ(spline.StepCount(), 8);
  EXPECT_EQ(spline.WrapMode(), Mode::Once);
  AddCorners(spline, {1});
  spline.Build();
  EXPECT_EQ(spline.GetSegmentCount(), 0);
  EXPECT_EQ(spline.Length(), 0.0f);
  // A build with fewer than two points leaves the spline empty and does not raise the build
  // number.
  EXPECT_EQ(spline.BuildNum(), 0);
  AddCorners(spline, {6});
  spline.Build();
  EXPECT_EQ(spline.GetSegmentCount(), 1);
  EXPECT_EQ(spline.BuildNum(), 1);
  EXPECT_FLOAT_EQ(spline.Length(), 5);
  // A rebuild after removing a point clears the segments without counting a build.
  ASSERT_TRUE(spline.RemoveLastPoint());
  spline.Build();
  EXPECT_EQ(spline.GetSegmentCount(), 0);
  EXPECT_EQ(spline.Length(), 0.0f);
  EXPECT_EQ(spline.BuildNum(), 1);
}

TEST(BezierCurveTest, TwoCornersMakeOneStraightSegment) {
  BezierSpline spline;
  // The handles are far from zero, yet the segment must stay straight: its length is the 3-4-5
  // distance between the points.
  spline.AppendPoint({1, 1, 1}, Type::Corner, {7, 7, 7}, {8, 8, 8});
  spline.AppendPoint({1, 4, 5}, Type::Corner, {9, 9, 9}, {2, 2, 2});
  spline.Build();
  ASSERT_EQ(spline.GetSegmentCount(), 1);
  EXPECT_EQ(spline.segments()[0].curveKind, 0);
  EXPECT_FLOAT_EQ(spline.Length(), 5);
  EXPECT_FLOAT_EQ(spline.GetSegmentLength(0), 5);
  // The tangent is the whole step from start to end, not a unit vector, so its length here is 5.
  ExpectNear({0, 3, 4}, spline.GetTangent(0, 2.5f), 0);
  ExpectNear({0, 0, 0}, spline.GetNormal(0, 2.5f), 0);
  // The second argument is a distance along the segment: 2.5 of 5 is halfway between the two
  // points.
  ExpectNear({1, 2.5f, 3}, spline.GetPosition(0, 2.5f), 1e-6f);
  // Corner points lose their handles at the build.
  EXPECT_EQ(spline.points()[0]->controlPoint1, Vector3::zero());
  EXPECT_EQ(spline.points()[1]->controlPoint2, Vector3::zero());
}

TEST(BezierCurveTest, ClosedAddsTheSegmentBackToTheStart) {
  BezierSpline spline;
  AddCorners(spline, {0, 3, 7});
  spline.SetWrapMode(Mode::Closed);
  spline.Build();
  // The segments run 0 to 3, 3 to 7 and 7 back to 0, with lengths 3 + 4 + 7 = 14, so the closing
  // one spans 7 to 14.
  ASSERT_EQ(spline.GetSegmentCount(), 3);
  EXPECT_EQ(spline.segments()[2].startPoint, (Vector3{7, 0, 0}));
  EXPECT_EQ(spline.segments()[2].endPoint, Vector3::zero());
  EXPECT_FLOAT_EQ(spline.Length(), 14);
  EXPECT_FLOAT_EQ(spline.GetSegmentStartLength(2), 7);
  EXPECT_FLOAT_EQ(spline.GetSegmentEndLength(2), 14);
  // Loop wraps without a closing segment; of the two modes, only Closed adds one.
  spline.SetWrapMode(Mode::Loop);
  spline.Build();
  EXPECT_EQ(spline.GetSegmentCount(), 2);
  EXPECT_EQ(spline.BuildNum(), 2);
}

TEST(BezierCurveTest, SmoothHandlesComeFromTheNeighbours) {
  BezierSpline spline;
  spline.AppendPoint({0, 0, 0}, Type::Smooth, {}, {});
  spline.AppendPoint({2, 1, 0}, Type::Smooth, {}, {});
  spline.AppendPoint({4, 0, 0}, Type::Smooth, {}, {});
  spline.Build();
  // A smooth point's second handle is a quarter of the step from its previous to its next point,
  // and the first is its opposite. Here (4,0,0) / 4 = (1,0,0).
  ExpectNear({-1, 0, 0}, spline.points()[1]->controlPoint1, 0);
  ExpectNear({1, 0, 0}, spline.points()[1]->controlPoint2, 0);
  // The first point of an open spline is its own previous point.
  ExpectNear({-0.5f, -0.25f, 0}, spline.points()[0]->controlPoint1, 0);
  // With itself as the previous point, the step is (2,1,0) - (0,0,0), and a quarter of that is
  // (0.5,0.25,0).
  ExpectNear({0.5f, 0.25f, 0}, spline.points()[0]->controlPoint2, 0);
  EXPECT_EQ(spline.segments()[0].curveKind, 1);
  // Segments store absolute control positions: the point (2,1,0) plus its second handle (1,0,0).
  ExpectNear({3, 1, 0}, spline.segments()[1].control1, 1e-6f);
}

TEST(BezierCurveTest, BezierPointsMirrorTheirFirstHandleAtBuild) {
  BezierSpline spline;
  // A Bezier point's second handle is replaced by the negated first one, so (5,5,5) is lost,
  // whereas the BezierCorner point below keeps both of its handles as given.
  spline.AppendPoint({0, 0, 0}, Type::Bezier, {1, 1, 0}, {5, 5, 5});
  spline.AppendPoint({4, 0, 0}, Type::BezierCorner, {0, 2, 0}, {3, 3, 3});
  // This pointer is taken before the build and sees the mirrored handle afterwards, so Build
  // changes the points in place and does not work on copies.
  const auto shared = spline.points()[0];
  spline.Build();
  ExpectNear({-1, -1, 0}, shared->controlPoint2, 0);
  ExpectNear({1, 1, 0}, shared->controlPoint1, 0);
  ExpectNear({3, 3, 3}, spline.points()[1]->controlPoint2, 0);
  ExpectNear({-1, -1, 0}, spline.segments()[0].control1, 0);
  ExpectNear({4, 2, 0}, spline.segments()[0].control2, 0);
}

TEST(BezierCurveTest, CubicAgreesWithItsClosedFormAndDerivatives) {
  const BezierSpline spline = ArchSpline();
  const Vector3 p0{0, 0, 0}, c1{1, 2, 0}, c2{3, 2, 0}, p3{4, 0, 0};
  ExpectNear({2, 1.5f, 0}, spline.GetDrawPosition(0, 0.5f), 1e-6f);
  // The normal is the unscaled second derivative. At t = 1 it is 6 * (C1 - 2 * C2 + P3) = 6 *
  // (-1,-2,0).
  ExpectNear({-6, -12, 0}, spline.SegmentNormal(spline.segments()[0], 1.0f), 1e-5f);
  const auto& segment = spline.segments()[0];
  const float h = 1e-2f;
  for (float t : {0.0f, 0.1f, 0.35f, 0.5f, 0.8f, 1.0f}) {
    ExpectNear(Cubic(p0, c1, c2, p3, t), spline.GetDrawPosition(0, t), 1e-5f, "position");
    // For a cubic, a central difference is off by h squared times a sixth of the third derivative.
    // Here that is 0.0001 * 2 = 0.0002, within the tolerance of 0.001.
    const Vector3 slope = (Cubic(p0, c1, c2, p3, t + h) - Cubic(p0, c1, c2, p3, t - h)) / (2 * h);
    ExpectNear(slope, spline.SegmentTangent(segment, t), 1e-3f, "tangent");
    // At t = 0 and t = 1 this samples just outside the segment, at -0.01 and 1.01. SegmentTangent
    // must follow the polynomial there; clamping the parameter would halve the measured bend.
    const Vector3 bend =
        (spline.SegmentTangent(segment, t + h) - spline.SegmentTangent(segment, t - h)) / (2 * h);
    ExpectNear(bend, spline.SegmentNormal(segment, t), 1e-2f, "normal");
  }
  // Without a table, a distance maps linearly to the parameter.
  ExpectNear(spline.GetDrawPosition(0, 0.25f), spline.GetPosition(0, spline.Length() * 0.25f),
             1e-5f);
}

TEST(BezierCurveTest, CubicLengthIsTheSumOfStepChords) {
  BezierSpline spline = ArchSpline();
  float chords = 0;
  const Vector3 p0{0, 0, 0}, c1{1, 2, 0}, c2{3, 2, 0}, p3{4, 0, 0};
  // Eight is the default step count, so these are the same chords that Build sums.
  for (int k = 1; k <= 8; ++k) {
    chords += (Cubic(p0, c1, c2, p3, k / 8.0f) - Cubic(p0, c1, c2, p3, (k - 1) / 8.0f)).magnitude();
  }
  EXPECT_NEAR(spline.Length(), chords, 1e-5f);
  spline.SetStepCount(64);
  spline.Build();
  // The 64-step samples include the 8-step ones. Splitting a chord at a point on the curve cannot
  // shorten the sum, and on a bent curve it lengthens it.
  EXPECT_GT(spline.Length(), chords);
}

TEST(BezierCurveTest, InsertAndRemoveCheckTheirIndex) {
  testsupport::LogCapture log;
  BezierSpline spline;
  EXPECT_FALSE(spline.RemoveLastPoint());
  AddCorners(spline, {0, 1});
  // An index equal to the point count is valid and appends; with three points in place, 4 and -1
  // are refused.
  EXPECT_TRUE(spline.InsertPoint(2, {2, 0, 0}, Type::Corner, {}, {}));
  EXPECT_EQ(spline.points().back()->position, (Vector3{2, 0, 0}));
  EXPECT_FALSE(spline.InsertPoint(4, {9, 0, 0}, Type::Corner, {}, {}));
  EXPECT_FALSE(spline.InsertPoint(-1, {9, 0, 0}, Type::Corner, {}, {}));
  EXPECT_EQ(spline.GetPointCount(), 3);
  EXPECT_TRUE(spline.InsertPoint(0, {-1, 0, 0}, Type::Corner, {}, {}));
  EXPECT_EQ(spline.points().front()->position, (Vector3{-1, 0, 0}));
  // One error each for removing from the empty spline and for the two refused inserts.
  EXPECT_EQ(log.Errors().size(), 3u);
  spline.RemoveAllPoints();
  EXPECT_EQ(spline.GetPointCount(), 0);
}

TEST(BezierCurveTest, ReversedPointsTraceTheSameCurveBackwards) {
  BezierSpline spline;
  spline.AppendPoint({0, 0, 0}, Type::BezierCorner, {}, {1, 2, 0});
  spline.AppendPoint({4, 0, 0}, Type::BezierCorner, {-1, 3, 0}, {1, -1, 1});
  spline.AppendPoint({6, 2, 1}, Type::BezierCorner, {0, 1, 0}, {});
  spline.Build();
  std::vector<Vector3> forward = spline.GenerateDrawPoints(8);
  spline.ReversePoints();
  // Reversing must also swap each point's handles: the one that led out of the middle point now
  // leads into it. Reversing the order alone would give a different curve.
  EXPECT_EQ(spline.points()[1]->controlPoint1, (Vector3{1, -1, 1}));
  spline.Build();
  std::vector<Vector3> backward = spline.GenerateDrawPoints(8);
  ASSERT_EQ(forward.size(), backward.size());
  for (size_t i = 0; i < forward.size(); ++i) {
    // Equal parameter steps make the samples symmetric, so sample i of one direction meets sample
    // i from the end of the other.
    ExpectNear(forward[i], backward[backward.size() - 1 - i], 1e-5f);
  }
}

TEST(BezierCurveTest, GetClosestIsAlwaysTheOrigin) {
  const BezierSpline spline = ArchSpline();
  EXPECT_EQ(spline.GetClosest({3, 4}), Vector2::zero());
}

TEST(BezierEditHelperTest, EnumeratesAndSelects) {
  BezierSpline spline;
  AddCorners(spline, {0, 2, 4});
  spline.points()[2]->pointType = Type::Bezier;
  auto edit = spline.GetEditHelper();
  // The walk starts before the first point, so MoveNext has to run before the current point can be
  // used.
  EXPECT_EQ(edit.Index(), -1);
  EXPECT_FALSE(edit.SomethingSelected());
  EXPECT_FALSE(edit.ControlPointsVisible());
  int visited = 0;
  while (edit.MoveNext()) {
    ++visited;
    // Selection applies to the point the walk stands on and outlasts the walk, which moves on to
    // its end.
    if (edit.Index() == 2) edit.SetSelected(true);
  }
  EXPECT_EQ(visited, 3);
  EXPECT_EQ(edit.SelectedIndex(), 2);
  EXPECT_TRUE(edit.ControlPointsVisible());
  EXPECT_EQ(edit.SelectedPoint(), spline.points()[2]);
  edit.SetControlPoint2Selected(true);
  EXPECT_TRUE(edit.ControlPoint2Selected());
  EXPECT_FALSE(edit.ControlPoint1Selected());
  // At most one handle is selected at a time: choosing one drops the other.
  edit.SetControlPoint1Selected(true);
  EXPECT_TRUE(edit.ControlPoint1Selected());
  EXPECT_FALSE(edit.ControlPoint2Selected());
  edit.Reset();
  EXPECT_EQ(edit.Index(), -1);
  EXPECT_EQ(edit.Point(), nullptr);
  ASSERT_TRUE(edit.MoveNext());
  EXPECT_FALSE(edit.Selected());
  edit.SetSelected(false);
  EXPECT_FALSE(edit.SomethingSelected());
  EXPECT_FALSE(edit.ControlPoint1Selected());
  auto replacement = std::make_shared<BezierSpline::BezierSplinePoint>(Vector3{9, 9, 9}, Vector3{},
                                                                       Vector3{}, Type::Corner);
  // This swaps the pointer in the spline's own list at the walk's index, 0 here, and does not copy
  // values into the old point.
  edit.SetPoint(replacement);
  EXPECT_EQ(spline.points()[0], replacement);

  edit.SelectFirst();
  EXPECT_EQ(edit.SelectedIndex(), 0);
  // Selection wraps at both ends: back from 0 to 2, then forward from 2 to 0.
  edit.SelectPrev();
  EXPECT_EQ(edit.SelectedIndex(), 2);
  edit.SelectNext();
  EXPECT_EQ(edit.SelectedIndex(), 0);
  edit.SelectNext();
  EXPECT_EQ(edit.SelectedIndex(), 1);
}

TEST(BezierEditHelperTest, InsertsAndRemoves) {
  BezierSpline spline;
  auto edit = spline.GetEditHelper();
  edit.SelectFirst();
  EXPECT_EQ(edit.SelectedIndex(), -1);
  // On an empty spline the new point goes to the origin. Later appends go one unit along x from
  // the last point, and each append selects its new point.
  edit.AppendPoint();
  EXPECT_EQ(spline.points()[0]->position, Vector3::zero());
  EXPECT_EQ(edit.SelectedIndex(), 0);
  // With one point, both inserts put the new point first, one unit along x, selection kept.
  edit.InsertAfter();
  ASSERT_EQ(spline.GetPointCount(), 2);
  EXPECT_EQ(spline.points()[0]->position, (Vector3{1, 0, 0}));
  EXPECT_EQ(edit.SelectedIndex(), 0);
  edit.AppendPoint();  // (1,0,0) (0,0,0) (1,0,0)
  EXPECT_EQ(spline.points()[2]->position, (Vector3{1, 0, 0}));
  EXPECT_EQ(edit.SelectedIndex(), 2);
  // Moving the last point away makes the positions of the next inserts tell which neighbours they
  // came from.
  spline.points()[2]->position = {4, 0, 0};
  // After the last point: the new point goes before it, at its position.
  edit.InsertAfter();
  ASSERT_EQ(spline.GetPointCount(), 4);
  EXPECT_EQ(spline.points()[2]->position, (Vector3{4, 0, 0}));
  EXPECT_EQ(spline.points()[2]->pointType, Type::Corner);
  EXPECT_EQ(edit.SelectedIndex(), 2);
  // Before the first point: the midpoint with the last one.
  edit.SelectFirst();
  edit.InsertBefore();
  ASSERT_EQ(spline.GetPointCount(), 5);
  // The first point was at x = 1 and the last at x = 4, so the midpoint is 2.5.
  EXPECT_EQ(spline.points()[0]->position, (Vector3{2.5f, 0, 0}));
  EXPECT_EQ(edit.SelectedIndex(), 0);
  // Between two points.
  edit.SelectNext();
  edit.InsertAfter();
  // The selected point at x = 1 and its next at x = 0 give 0.5. The selection moves to the new
  // point, unlike in the inserts above, which kept their index.
  EXPECT_EQ(spline.points()[2]->position, (Vector3{0.5f, 0, 0}));
  EXPECT_EQ(edit.SelectedIndex(), 2);

  edit.SelectPrev();
  edit.SelectPrev();
  edit.SelectPrev();  // the last point
  // Index 2 goes back to 1, to 0, and then wraps to 5, the last of six points.
  EXPECT_EQ(edit.SelectedIndex(), 5);
  edit.Remove();
  EXPECT_EQ(spline.GetPointCount(), 5);
  // Removing the last point moves the selection to the new last one, so the index stays in range;
  // it falls to -1 once the list is empty.
  EXPECT_EQ(edit.SelectedIndex(), 4);
  edit.RemoveLast();
  EXPECT_EQ(edit.SelectedIndex(), 3);
  while (spline.GetPointCount() > 0) edit.RemoveLast();
  EXPECT_EQ(edit.SelectedIndex(), -1);
  // Nothing to act on: nothing happens.
  edit.Remove();
  edit.RemoveLast();
  edit.InsertBefore();
  edit.InsertAfter();
  EXPECT_EQ(spline.GetPointCount(), 0);
}

TEST(BezierEditHelperTest, InsertsWithoutSelectionDoNothing) {
  BezierSpline spline;
  AddCorners(spline, {0, 2});
  auto edit = spline.GetEditHelper();
  // Points exist here, but with the selected index at -1 there is no place to insert, so both
  // calls leave the list alone.
  edit.InsertBefore();
  edit.InsertAfter();
  EXPECT_EQ(spline.GetPointCount(), 2);
}

}  // namespace
