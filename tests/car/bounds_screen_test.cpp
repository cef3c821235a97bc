// Screen bounds of scene objects: the mesh box, its key points, its rectangle on a known camera,
// the box scaled around a key point, and the extreme-point sorts.
#include <gtest/gtest.h>

#include <memory>

#include "car/sprite/screen_bounds_util.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/system_info.h"
#include "tests/support/log_capture.h"

namespace {

// Each axis is checked on its own, so a failure shows which component is off; the default
// tolerance absorbs float rounding from rotation and projection.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The box is given as centre and size in the object's own space. Passing false to SetParent leaves
// the local pose alone, so a test can then place the object relative to its parent. Both
// components are added because a renderer alone does not count as a mesh.
GameObject* WithMesh(const std::string& name, Bounds local, Transform* parent = nullptr) {
  GameObject* object = GameObject::Create(name);
  if (parent) object->transform()->SetParent(parent, false);
  object->AddComponent<MeshFilter>()->SetMesh(std::make_shared<Mesh>(name, local));
  object->AddComponent<MeshRenderer>();
  return object;
}

// The camera stays at the origin looking along +z, so at depth d it sees d up and down and 2d to
// each side. The expected pixels and world points below follow from that.
class ScreenBoundsTest : public testing::Test {
 protected:
  ScreenBoundsTest() {
    Screen::SetResolution(1000, 500);
    camera = GameObject::Create("cam")->AddComponent<Camera>();
    camera->fieldOfView = 90.0f;  // half height = distance; aspect 2
  }
  // Declared first, so it exists before the constructor body creates the camera object and is
  // destroyed after the log capture.
  Engine engine;
  Camera* camera = nullptr;
  testsupport::LogCapture log;
};

TEST_F(ScreenBoundsTest, AnObjectWithoutMeshesIsAZeroBoxAtItsPosition) {
  GameObject* empty = GameObject::Create("empty");
  empty->transform()->SetPosition(Vector3{3, -1, 7});
  GameObject::Create("child")->transform()->SetParent(empty->transform());
  const Bounds box = ScreenBoundsUtil::GetGameObjectBounds(empty, true);
  ExpectNear(box.center, {3, -1, 7});
  ExpectNear(box.size(), {0, 0, 0});
  // All 14 keys must still be present for a zero box; they simply fall on one point.
  const auto points = ScreenBoundsUtil::KeyPoints(box);
  ASSERT_EQ(points.size(), 14u);
  for (const auto& [key, point] : points) ExpectNear(point, {3, -1, 7});
}

// Box a spans x 0 to 2 and hidden box b spans x -6 to -4. Including b therefore gives -6 to 2,
// with the gap between them inside the box.
TEST_F(ScreenBoundsTest, MeshesBelowTheObjectGrowTheBoxInactiveOnesOnlyWhenAsked) {
  GameObject* root = GameObject::Create("root");
  WithMesh("a", Bounds({0, 0, 0}, {2, 2, 2}), root->transform())->transform()->localPosition =
      Vector3{1, 0, 0};
  GameObject* hidden = WithMesh("b", Bounds({0, 0, 0}, {2, 2, 2}), root->transform());
  hidden->transform()->localPosition = Vector3{-5, 0, 0};
  hidden->SetActive(false);
  // A renderer without a mesh filter is no mesh.
  GameObject::Create("bare")->AddComponent<MeshRenderer>()->transform()->SetParent(
      root->transform());
  const Bounds active = ScreenBoundsUtil::GetGameObjectBounds(root, false);
  ExpectNear(active.min(), {0, -1, -1});
  ExpectNear(active.max(), {2, 1, 1});
  const Bounds all = ScreenBoundsUtil::GetGameObjectBounds(root, true);
  ExpectNear(all.min(), {-6, -1, -1});
  ExpectNear(all.max(), {2, 1, 1});
}

TEST_F(ScreenBoundsTest, KeyPointsNameTheCornersCentreAndBottomEdge) {
  // Three different sizes give half extents 1, 2 and 3, so a swapped axis shows up as a wrong
  // number. Keys 0 and 2 lie on the near face, 6 and 8 at middle depth, and 10, 12 and 13 on the
  // far face.
  const auto p = ScreenBoundsUtil::KeyPoints(Bounds({0, 0, 0}, {2, 4, 6}));
  ExpectNear(p.at(0), {-1, -2, -3});
  ExpectNear(p.at(2), {1, 2, -3});
  ExpectNear(p.at(4), {0, 0, 0});
  ExpectNear(p.at(6), {-1, 2, 0});
  ExpectNear(p.at(8), {1, -2, 0});
  ExpectNear(p.at(10), {-1, 2, 3});
  ExpectNear(p.at(12), {1, -2, 3});
  ExpectNear(p.at(13), {0, -2, 3});
}

TEST_F(ScreenBoundsTest, ABoxSeenStraightOnCoversItsProjectedSizeAtTheCentresDepth) {
  // Front face at z 9: half width 2 spans 2 / (9 * 2) of the half width, half height 1 spans 1 / 9
  // of the half height.
  GameObject* box = WithMesh("box", Bounds({0, 0, 0}, {4, 2, 2}));
  box->transform()->SetPosition(Vector3{0, 0, 10});
  const ScreenBoundsData data = ScreenBoundsUtil::GetGameObjectScreenData(box, *camera);
  EXPECT_NEAR(data.screenRect.width, 1000.0f / 9.0f, 0.05f);
  EXPECT_NEAR(data.screenRect.height, 500.0f / 9.0f, 0.05f);
  // The left edge is the screen centre, 500, less half the width, about 55.6, which gives 444.4.
  EXPECT_NEAR(data.screenRect.x, 500.0f - 500.0f / 9.0f, 0.05f);
  ASSERT_EQ(data.screenRectWorldPoints.size(), 4u);
  // The rectangle is carried back to the centre's depth, 10, where the view is 20 wide to each
  // side: a ninth of that is 2.22, slightly more than the box's real half width of 2.
  const float x = 2.0f * 10.0f / 9.0f, y = 10.0f / 9.0f;
  // The corners run bottom left, top left, top right, bottom right; callers that index them rely
  // on this order.
  ExpectNear(data.screenRectWorldPoints[0], {-x, -y, 10});
  ExpectNear(data.screenRectWorldPoints[1], {-x, y, 10});
  ExpectNear(data.screenRectWorldPoints[2], {x, y, 10});
  ExpectNear(data.screenRectWorldPoints[3], {x, -y, 10});
  // The last measured box and its key points are kept statically, so they describe the most recent
  // call.
  ExpectNear(ScreenBoundsUtil::lastBounds().center, {0, 0, 10});
  EXPECT_EQ(ScreenBoundsUtil::lastKeyPoints().size(), 14u);
}

TEST_F(ScreenBoundsTest, ARotatedScaledBoxIsMeasuredInTheWorld) {
  // Local (1, 2, 4) scaled (2, 1, 1) then turned 90 degrees about y: the world box is (4, 2, 2).
  GameObject* root = GameObject::Create("car");
  root->transform()->SetPosition(Vector3{0, 0, 20});
  root->transform()->SetEulerAngles(Vector3{0, 90, 0});
  root->transform()->localScale = Vector3{2, 1, 1};
  WithMesh("body", Bounds({0, 0, 0}, {1, 2, 4}), root->transform());
  const ScreenBoundsData data = ScreenBoundsUtil::GetGameObjectScreenData(root, *camera);
  // Scale acts before rotation: local x grows from 1 to 2 and becomes world depth, while local z
  // of 4 becomes world width. The reverse order would give a width of 8. Half the depth is 1,
  // which puts the front face at z 19.
  ExpectNear(data.gameObjectBounds.size(), {4, 2, 2});
  EXPECT_NEAR(data.screenRect.width, 1000.0f / 19.0f, 0.05f);
  EXPECT_NEAR(data.screenRect.height, 500.0f / 19.0f, 0.05f);
  ExpectNear(data.screenRectWorldPoints[2], {2.0f * 20 / 19, 20.0f / 19, 20});
}

TEST_F(ScreenBoundsTest, ScalingAroundAnAnchorKeepsTheAnchorAndReachesTheTarget) {
  GameObject* box = WithMesh("box", Bounds({0, 0, 0}, {4, 2, 2}));
  box->transform()->SetPosition(Vector3{1, 0, 10});
  const ScreenBoundsData data = ScreenBoundsUtil::GetGameObjectScreenData(box, *camera);

  // Asking for the present size means a factor of 1 on each axis, so no key point may move.
  const ScreenBoundsData same =
      ScreenBoundsUtil::ScaleBoundsData(*camera, data, data.gameObjectBounds.size(), 13);
  for (const auto& [key, point] : data.gameObjectBoundsWorldPoints) {
    ExpectNear(same.gameObjectBoundsWorldPoints.at(key), point);
  }
  EXPECT_NEAR(same.screenRect.width, data.screenRect.width, 1e-2f);

  const ScreenBoundsData doubled = ScreenBoundsUtil::ScaleBoundsData(*camera, data, {8, 4, 4}, 13);
  ExpectNear(doubled.gameObjectBoundsWorldPoints.at(13), data.gameObjectBoundsWorldPoints.at(13));
  ExpectNear(doubled.gameObjectBounds.size(), {8, 4, 4});
  // Key 13 is the middle of the far bottom edge, here (1, -1, 11). With size (8, 4, 4) the centre
  // lies 2 above it and 2 nearer, at (1, 1, 9).
  ExpectNear(doubled.gameObjectBounds.center, {1, 1, 9});
  EXPECT_GT(doubled.screenRect.width, data.screenRect.width);
}

TEST_F(ScreenBoundsTest, AZeroSizedBoxOrAMissingAnchorIsNotScaled) {
  // The height is zero, so no factor can bring it to the asked height of 1.
  GameObject* flat = WithMesh("flat", Bounds({0, 0, 0}, {4, 0, 2}));
  flat->transform()->SetPosition(Vector3{0, 0, 10});
  const ScreenBoundsData data = ScreenBoundsUtil::GetGameObjectScreenData(flat, *camera);
  for (const int anchor : {4, 99}) {
    SCOPED_TRACE(anchor);
    const size_t warnings = log.Warnings().size();
    ScreenBoundsData asked = data;
    // The flat box is given a height here, which leaves the unknown key 99 as the only reason to
    // refuse. The key points are not recomputed, so they are still compared with the original
    // data.
    if (anchor == 99) asked.gameObjectBounds.SetSize({4, 2, 2});
    const ScreenBoundsData result =
        ScreenBoundsUtil::ScaleBoundsData(*camera, asked, {1, 1, 1}, anchor);
    ExpectNear(result.gameObjectBounds.size(), asked.gameObjectBounds.size());
    ExpectNear(result.gameObjectBoundsWorldPoints.at(0), data.gameObjectBoundsWorldPoints.at(0));
    EXPECT_EQ(log.Warnings().size(), warnings + 1);
  }
}

// Each call sorts the caller's list in place, so every expectation depends on the calls before it.
TEST_F(ScreenBoundsTest, ExtremePointsReorderTheListAndKeepTiesInOrder) {
  std::vector<Vector3> points = {{1, 5, 0}, {-2, 0, 1}, {3, 5, 2}, {-2, -1, 3}};
  ExpectNear(ScreenBoundsUtil::GetLeftMostPoint(points), {-2, 0, 1});
  ExpectNear(points[1], {-2, -1, 3});  // the tie keeps its order
  ExpectNear(ScreenBoundsUtil::GetRightMostPoint(points), {3, 5, 2});
  // Two points share y 5. The rightmost sort has just put (3, 5, 2) ahead of (1, 5, 0), so it wins
  // the tie; in the starting order the other would have.
  ExpectNear(ScreenBoundsUtil::GetTopMostPoint(points), {3, 5, 2});
  ExpectNear(points[1], {1, 5, 0});
  ExpectNear(ScreenBoundsUtil::GetBottomMostPoint(points), {-2, -1, 3});
  std::vector<Vector3> none;
  // An empty list yields the zero vector, which a caller cannot tell from a real point at the
  // origin.
  ExpectNear(ScreenBoundsUtil::GetLeftMostPoint(none), {0, 0, 0});
}

}  // namespace
