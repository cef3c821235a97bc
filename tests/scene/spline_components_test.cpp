/*
 * Checks the components that hold splines on game objects, their gizmo drawing, and the follower
 * scripts that move objects along them. The fixture supplies an engine, builds a track and
 * attaches a follower to it; tests then run frames and compare the follower's world position,
 * iterator and measured speed with values worked out from speed and time. Drawing is checked
 * through the shared list of gizmo lines, which is emptied before each test.
 */
#include "scene/splines/spline_components.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/gizmos.h"
#include "scene/splines/spline_test_scripts.h"
#include "tests/scene/spline_test_support.h"
#include "tests/support/log_capture.h"

namespace {

using Mode = BaseSpline::SplineWrapMode;
using splinetest::AddCorners;
using splinetest::ExpectNear;

class SplineComponentTest : public ::testing::Test {
 protected:
  // The line list is static and outlives a test, so leftovers would upset the exact counts below.
  void SetUp() override { Gizmos::Clear(); }

  // A component on an object at (0, 0, 5), with a straight spline along x of the given points.
  template <class ComponentT>
  ComponentT* Holder(std::initializer_list<float> xs, Mode mode = Mode::Once) {
    GameObject* object = GameObject::Create("track");
    object->transform()->localPosition = {0, 0, 5};
    auto* component = object->AddComponent<ComponentT>();
    // The two spline types take different arguments for a point. With if constexpr only the branch
    // that fits the component is compiled.
    if constexpr (std::is_same_v<ComponentT, BezierSplineComponent>) {
      AddCorners(component->Spline(), xs);
    } else {
      for (float x : xs) component->Spline().AppendPoint({x, 0, 0});
    }
    component->Spline().SetWrapMode(mode);
    // This is the spline's first build, which is why the drawing test expects build number 1 and
    // then 2 after its own Build.
    component->Spline().Build();
    return component;
  }

  // A script on an inactive object, so that its Awake runs once the target is set.
  template <class Script, class Target>
  Script* Follower(Target* target) {
    GameObject* object = GameObject::Create("follower");
    object->SetActive(false);
    auto* script = object->AddComponent<Script>();
    script->SetTarget(target);
    object->SetActive(true);
    return script;
  }

  // Being a member, the engine exists before SetUp and before the helpers create any object, and
  // it goes away with the fixture.
  Engine engine;
};

// Points alone aren't enough to draw; Build has to run first. Until then the drawn build number
// stays at -1, which matches no real build.
TEST_F(SplineComponentTest, AnUnbuiltSplineDrawsNothing) {
  auto* component = GameObject::Create("empty")->AddComponent<UniSplineComponent>();
  component->Spline().AppendPoint({1, 2, 3});
  component->OnDrawGizmos();
  EXPECT_TRUE(Gizmos::lines().empty());
  EXPECT_TRUE(component->drawPoints().empty());
  EXPECT_EQ(component->drawnBuildNum(), -1);
}

// Two segments of 16 steps give 32 lines, the first ending at 4 / 16 = 0.25. The points are cached
// in spline space and each line carries the object's matrix, so the z of 5 doesn't appear in them.
// The cache is renewed when the build number changes, not when a point is edited.
TEST_F(SplineComponentTest, DrawPointsAreCachedPerBuild) {
  auto* component = Holder<BezierSplineComponent>({0, 4, 8});
  component->OnDrawGizmos();
  ASSERT_EQ(Gizmos::lines().size(), 32u);
  EXPECT_EQ(component->drawnBuildNum(), 1);
  const Gizmos::Line& first = Gizmos::lines().front();
  EXPECT_EQ(first.color, Color::white());
  EXPECT_EQ(first.matrix, component->transform()->localToWorldMatrix());
  ExpectNear({0, 0, 0}, first.from, 0);
  ExpectNear({0.25f, 0, 0}, first.to, 1e-6f);
  ExpectNear({8, 0, 0}, Gizmos::lines().back().to, 1e-6f);

  // Without a rebuild the cached points stay, even though the points moved.
  component->Spline().points()[2]->position = {16, 0, 0};
  component->OnDrawGizmosSelected();
  ASSERT_EQ(Gizmos::lines().size(), 64u);
  EXPECT_EQ(Gizmos::lines().back().color, (Color{1, 0, 0, 1}));
  ExpectNear({8, 0, 0}, Gizmos::lines().back().to, 1e-6f);

  component->Spline().Build();
  component->DrawGizmos(Color::black());
  EXPECT_EQ(component->drawnBuildNum(), 2);
  ExpectNear({16, 0, 0}, Gizmos::lines().back().to, 1e-5f);
}

// Each frame covers 2 * 0.25 = 0.5, so ten frames reach 5 of 10 and cross the joint at 4 without a
// change of speed. The z of 5 comes from the track's transform.
TEST_F(SplineComponentTest, BezierFollowerMovesInWorldSpaceAtItsSpeed) {
  auto* track = Holder<BezierSplineComponent>({0, 4, 10});
  auto* script = Follower<BezierSplineTest>(track);
  script->speed = 2.0f;
  for (int frame = 1; frame <= 10; ++frame) {
    engine.RunFrame(0.25);
    ExpectNear({0.5f * static_cast<float>(frame), 0, 5}, script->transform()->position(), 1e-4f);
    ExpectNear({1, 0, 0}, script->transform()->forward(), 1e-5f);
    // The first frame also brings the follower from where it was created onto the track, so its
    // measured speed isn't checked.
    if (frame > 1) {
      EXPECT_NEAR(script->measuredSpeed, 2.0f, 1e-3f);
    }
  }
  EXPECT_FALSE(script->iterator()->IsOnceOut());
  // Another 5 seconds would add 10 to the 5 already covered, so the follower must stop at the end
  // of the track.
  engine.RunFor(5.0);
  ExpectNear({10, 0, 5}, script->transform()->position(), 1e-4f);
  EXPECT_TRUE(script->iterator()->IsOnceOut());
}

// Sixty frames at 0.13 each add up to 7.8, more than twice the first segment's length of 3, so
// every mode meets its end. Since 0.13 doesn't divide 3, the steps overshoot it and the clamp,
// loop or turn has to deal with a remainder.
TEST_F(SplineComponentTest, PartialFollowerNeverLeavesTheFirstSegment) {
  for (Mode mode : {Mode::Once, Mode::Loop, Mode::PingPong}) {
    auto* track = Holder<BezierSplineComponent>({0, 3, 6, 9}, mode);
    auto* script = Follower<BezierSplinePartialTest>(track);
    script->speed = 1.3f;
    for (int frame = 0; frame < 60; ++frame) {
      engine.RunFrame(0.1);
      ASSERT_EQ(script->iterator()->segment(), 0);
      const float x = script->transform()->position().x;
      ASSERT_GE(x, -1e-5f);
      ASSERT_LE(x, 3.0f + 1e-5f);
    }
    if (mode == Mode::Once) {
      EXPECT_TRUE(script->iterator()->IsOnceOut());
      ExpectNear({3, 0, 5}, script->transform()->position(), 1e-5f);
    }
  }
}

TEST_F(SplineComponentTest, UniFollowerEasesItsDistance) {
  auto* track = Holder<UniSplineComponent>({0, 5, 10}, Mode::Loop);
  // With arc-length tables the world positions follow the distance too.
  track->Spline().SetReparamType(BaseSpline::SplineReparamType::RungeKutta);
  track->Spline().SetStepCount(32);
  // Holder has already built the spline without tables, so the new settings need a second Build to
  // take effect.
  track->Spline().Build();
  ASSERT_NEAR(track->Spline().Length(), 10.0f, 1e-3f);
  auto* linear = Follower<UniSplineTest>(track);
  auto* eased = Follower<UniSplineTest>(track);
  eased->easing = Ease::Easing::InQuad;
  engine.RunFrame(1.0);
  EXPECT_FLOAT_EQ(linear->distance, 1.0f);
  EXPECT_NEAR(linear->iterator()->GetOffset(), 1.0f, 1e-5f);
  // Easing works on the fraction of the length: 1 of 10 is 0.1, squared is 0.01, and times 10
  // gives an offset of 0.1.
  EXPECT_NEAR(eased->iterator()->GetOffset(), 0.1f, 1e-5f);
  EXPECT_NEAR(linear->transform()->position().x, 1.0f, 1e-2f);
  EXPECT_NEAR(linear->transform()->position().z, 5.0f, 1e-5f);
  for (int frame = 2; frame <= 8; ++frame) {
    engine.RunFrame(1.0);
    EXPECT_NEAR(linear->iterator()->GetOffset(), static_cast<float>(frame), 1e-4f);
    EXPECT_NEAR(linear->measuredSpeed, 1.0f, 2e-2f);
    EXPECT_LT(eased->iterator()->GetOffset(), linear->iterator()->GetOffset());
  }
  // Past the length the loop wraps the distance.
  engine.RunFrame(3.0);
  EXPECT_NEAR(linear->iterator()->GetOffset(), 1.0f, 1e-3f);
}

TEST_F(SplineComponentTest, FollowersWithoutATargetLogAndStayPut) {
  testsupport::LogCapture log;
  // A bare nullptr would leave the template unable to deduce the target type, hence the cast.
  auto* script = Follower<BezierSplineTest>(static_cast<BezierSplineComponent*>(nullptr));
  engine.RunFrame(0.5);
  EXPECT_FALSE(script->iterator().has_value());
  EXPECT_EQ(log.Errors().size(), 1u);

  auto* track = Holder<UniSplineComponent>({0, 5});
  auto* follower = Follower<UniSplineTest>(track);
  engine.RunFrame(0.5);
  GameObject::Destroy(track->gameObject());
  engine.RunFrame(0.5);  // the target goes at the end of this frame
  engine.RunFrame(0.5);
  // The two frames with a live target add 0.5 each. The third finds the target gone and adds
  // nothing.
  EXPECT_FLOAT_EQ(follower->distance, 1.0f);
}

}  // namespace
