// The scene maths and the transform's rotation: Euler order and read-back, matrices, bounds.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/math.h"

namespace {

// Compares rotations, matrices, bounds and transforms with fixed expected values, component by
// component and within a tolerance, because float trigonometry seldom lands on exact numbers.
// Angles are in degrees. Rotations are often judged by what they do to a vector, which stays valid
// where several sets of angles mean the same turn. The plain maths tests need no Engine, while the
// transform tests build one before they create objects.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathTest, EulerRoundTripsIntoZeroTo360) {
  struct Case {
    Vector3 in, out;
  };
  // Results are brought into one turn: -45 reads back as 315 and 370 as 10. The x angles stay
  // clear of 90, where the read-back is no longer unique.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},         {{30, 0, 0}, {30, 0, 0}},
      {{0, -45, 0}, {0, 315, 0}},     {{10, 20, 30}, {10, 20, 30}},
      {{-29.74f, 0, 0}, {330.26f, 0, 0}}, {{0, 0, 370}, {0, 0, 10}},
      {{45, 90, 120}, {45, 90, 120}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    ExpectNear(Quaternion::Euler(c.in).eulerAngles(), c.out, 2e-3f);
  }
}

TEST(MathTest, EulerAppliesZThenXThenY) {
  // z 90 turns right into up; then x 90 turns up into forward; then y 90 turns forward into right.
  const Quaternion q = Quaternion::Euler(90, 90, 90);
  ExpectNear(q * Vector3::right(), Vector3::right());
  // Straight up: the read-back puts the whole turn into y with z as 0, and means the same rotation.
  const Vector3 e = q.eulerAngles();
  EXPECT_NEAR(e.x, 90.0f, 1e-3f);
  // Comparing the angles themselves would not do, since this turn can also be written as (90, 0,
  // 0). A vector with three different parts shows whether both mean the same rotation.
  ExpectNear(Quaternion::Euler(e) * Vector3{1, 2, 3}, q * Vector3{1, 2, 3}, 1e-3f);
}

TEST(MathTest, LookRotationAndSlerp) {
  ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
  ExpectNear(Quaternion::LookRotation({0, 0, -1}).eulerAngles(), {0, 180, 0}, 1e-3f);
  // A zero vector has no direction, and the answer is exactly the identity rather than NaN parts.
  EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}), Quaternion::identity());
  // Looking straight up still gives a rotation whose forward is up.
  ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::forward(), {0, 1, 0});
  const Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
  ExpectNear(half.eulerAngles(), {0, 45, 0}, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-2f);
}

TEST(MathTest, MatricesComposeAndInvert) {
  const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // Scale comes first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), turns to (0,
  // 0, -2) and moves to (1, 2, 1).
  ExpectNear(trs.MultiplyPoint3x4({1, 0, 0}), {1, 2, 1});
  ExpectNear(trs.inverse().MultiplyPoint3x4({1, 2, 1}), {1, 0, 0});
  ExpectNear((trs * trs.inverse()).MultiplyPoint({5, 6, 7}), {5, 6, 7});
  // A scale of 0 on one axis makes the determinant 0, so no inverse exists and the zero matrix is
  // returned in its place.
  EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4::zero());
  // The three scales multiply to 2 * 2 * 2 = 8; rotation and translation do not change the
  // determinant.
  EXPECT_NEAR(trs.determinant(), 8.0f, 1e-4f);
}

TEST(MathTest, BoundsAndRects) {
  // The arguments are the centre and the full size, so x runs from -1 to 1. Taking in x 3 moves
  // the maximum only: the centre becomes (-1 + 3) / 2 = 1 and the size 4.
  Bounds b({0, 0, 0}, {2, 2, 0});
  b.Encapsulate(Vector3{3, -1, 0});
  ExpectNear(b.min(), {-1, -1, 0});
  ExpectNear(b.max(), {3, 1, 0});
  ExpectNear(b.center, {1, 0, 0});
  ExpectNear(b.size(), {4, 2, 0});
  const Rect r = Rect::MinMaxRect(0, 0, 10, 5);
  EXPECT_TRUE(r.Contains({9.9f, 4.9f}));
  // The far edges do not belong to the rectangle, so x 10 is outside one that spans 0 to 10.
  EXPECT_FALSE(r.Contains({10, 0}));
  // The braces give x, y, width and height: this one spans 9 to 12 and 4 to 7 and shares a corner
  // area. The next one starts at x 10 and merely touches the edge, which is no overlap.
  EXPECT_TRUE(r.Overlaps({9, 4, 3, 3}));
  EXPECT_FALSE(r.Overlaps({10, 0, 3, 3}));
  // A plain cast of NaN or of a value beyond int is undefined in C++; here NaN gives 0 and large
  // values stop at the limit. Fractions are cut towards zero.
  EXPECT_EQ(Mathf::ToIntClamped(std::nanf("")), 0);
  EXPECT_EQ(Mathf::ToIntClamped(-2.9f), -2);
  EXPECT_EQ(Mathf::ToIntClamped(1e20f), 2147483647);
}

TEST(TransformTest, RotationFlowsDownTheTreeAndPointsConvert) {
  Engine engine;
  GameObject* parent = GameObject::Create("p");
  parent->transform()->localPosition = {10, 0, 0};
  parent->transform()->SetLocalEulerAngles({0, 90, 0});
  parent->transform()->localScale = {2, 2, 2};
  GameObject* child = GameObject::Create("c");
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->localPosition = {1, 0, 0};
  // The local x of 1 is doubled by the parent's scale, turned by its 90 degrees about y to z -2,
  // and added to its x of 10.
  ExpectNear(child->transform()->position(), {10, 0, -2});
  ExpectNear(child->transform()->forward(), {1, 0, 0});
  ExpectNear(parent->transform()->InverseTransformPoint({10, 0, -2}), {1, 0, 0});
  ExpectNear(child->transform()->localToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), {10, 0, -2});
  ExpectNear(child->transform()->worldToLocalMatrix().MultiplyPoint3x4({10, 0, -2}), {0, 0, 0});
  ExpectNear(parent->transform()->TransformDirection({0, 0, 1}), {1, 0, 0});
  // A vector takes on the parent's scale, hence 2, while the direction above is only rotated.
  // Neither picks up the parent's position.
  ExpectNear(parent->transform()->TransformVector({0, 0, 1}), {2, 0, 0});

  // Re-parenting keeps the world pose; the keep-local form keeps the local values.
  GameObject* other = GameObject::Create("o");
  other->transform()->localPosition = {10, 0, -2};
  other->transform()->SetEulerAngles({0, 135, 0});
  other->transform()->SetParent(parent->transform());
  // The parent's pose is divided out: the position by its move, turn and scale, the angle as 135 -
  // 90 = 45, the scale as 1 / 2.
  ExpectNear(other->transform()->localPosition, {1, 0, 0});
  ExpectNear(other->transform()->localEulerAngles(), {0, 45, 0}, 1e-3f);
  ExpectNear(other->transform()->localScale, {0.5f, 0.5f, 0.5f});
  other->transform()->SetParent(nullptr);
  ExpectNear(other->transform()->eulerAngles(), {0, 135, 0}, 1e-3f);
}

TEST(TransformTest, LookAtAndRotate) {
  Engine engine;
  Transform* t = GameObject::Create("cam")->transform();
  t->localPosition = {0, 0, -10};
  t->LookAt(Vector3{10, 0, -10});
  ExpectNear(t->forward(), {1, 0, 0});
  t->LookAt(t->position());  // no direction: unchanged
  ExpectNear(t->forward(), {1, 0, 0});
  t->SetLocalEulerAngles({0, 0, 0});
  t->Rotate({0, 0, 90});
  ExpectNear(t->right(), {0, 1, 0});
  // About the world's x axis this turns right from up to forward. The object's own x axis is right
  // itself, so a turn about that would leave it where it was.
  t->Rotate({1, 0, 0}, 90, Space::World);
  ExpectNear(t->right(), {0, 0, 1});
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  b->transform()->SetParent(a->transform());
  GameObject* c = GameObject::Create("c");
  c->transform()->SetParent(a->transform());
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 1);
  EXPECT_TRUE(c->transform()->IsChildOf(a->transform()));
  // The children are not destroyed; they become roots with a null parent.
  a->transform()->DetachChildren();
  EXPECT_EQ(a->transform()->childCount(), 0);
  EXPECT_EQ(b->transform()->parent(), nullptr);
}

}  // namespace
