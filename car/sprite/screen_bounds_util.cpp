/*
 * Measures an object's world box and projects it to a rectangle on a camera's screen.
 * GetGameObjectScreenData goes from box to key points to viewport points of the corners, and the
 * extremes of those give the rectangle. ScaleBoundsData starts from such a result, moves its key
 * points and runs the same projection again. The measuring path stores its box and key points in
 * one shared static, which the last... getters expose; scaling leaves that static alone.
 */
#include "car/sprite/screen_bounds_util.h"

#include <algorithm>
#include <functional>

#include "engine/render.h"
#include "foundation/juv_log.h"

namespace {

struct LastMeasure {
  Bounds bounds;
  std::map<int, Vector3> points;
};

// One object for the whole program, created on first use. Each measurement overwrites it in place,
// so references handed out earlier show the newer values.
LastMeasure& Last() {
  static LastMeasure last;
  return last;
}

// The caller's list is left reordered. With equal values the stable sort keeps the earlier point
// in front, so the result depends on the order of the list.
Vector3 SortAndTakeFirst(std::vector<Vector3>& points,
                         const std::function<bool(const Vector3&, const Vector3&)>& before) {
  if (points.empty()) {
    JUVLog::Warning("Extreme point of an empty list of points");
    return Vector3{};
  }
  std::stable_sort(points.begin(), points.end(), before);
  return points.front();
}

// The rectangle of viewport points on the camera's screen and its corners in the world at the
// depth of the centre.
void ScreenRectOf(const Camera& camera, std::vector<Vector3> viewportPoints, Vector3 centre,
                  Rect& rect, std::vector<Vector3>& corners) {
  // The four calls re-sort the same local copy. That is harmless here, as only the coordinate each
  // one was sorted by is used afterwards.
  const Vector3 left = ScreenBoundsUtil::GetLeftMostPoint(viewportPoints);
  const Vector3 right = ScreenBoundsUtil::GetRightMostPoint(viewportPoints);
  const Vector3 top = ScreenBoundsUtil::GetTopMostPoint(viewportPoints);
  const Vector3 bottom = ScreenBoundsUtil::GetBottomMostPoint(viewportPoints);
  const Vector3 c = camera.WorldToViewportPoint(centre);
  const auto width = static_cast<float>(camera.pixelWidth());
  const auto height = static_cast<float>(camera.pixelHeight());
  // Viewport fractions become pixels: on a camera 1000 pixels wide, left 0.25 and right 0.75 give
  // x 250 and a rectangle width of 500. p1 takes the smallest x and y and p2 the largest, so the
  // rectangle's size is not negative.
  const Vector3 p1{width * left.x, height * bottom.y, c.z};
  const Vector3 p2{width * right.x, height * top.y, c.z};
  rect = Rect{p1.x, p1.y, p2.x - p1.x, p2.y - p1.y};
  corners = {camera.ScreenToWorldPoint(Vector3{p1.x, p1.y, c.z}),
             camera.ScreenToWorldPoint(Vector3{p1.x, p2.y, c.z}),
             camera.ScreenToWorldPoint(Vector3{p2.x, p2.y, c.z}),
             camera.ScreenToWorldPoint(Vector3{p2.x, p1.y, c.z})};
}

Vector3 Scaled(Vector3 a, Vector3 b) {
  return Vector3{a.x * b.x, a.y * b.y, a.z * b.z};
}

// Excludes the centre, the four points at the centre's z and the bottom edge's middle. Any other
// key counts as a corner, so a new key point that is not a corner must be added here.
bool IsCornerKey(int key) {
  return key != 4 && key != 5 && key != 6 && key != 7 && key != 8 && key != 13;
}

}  // namespace

Bounds ScreenBoundsUtil::GetGameObjectBounds(GameObject* object, bool includeInactive) {
  if (!object) return Bounds{};
  // The box starts as a point at the object's position, so that position is inside the result even
  // when the meshes lie elsewhere. An object without meshes gives a box of zero size there.
  Bounds box(object->transform()->position(), Vector3{});
  for (MeshRenderer* renderer : object->GetComponentsInChildren<MeshRenderer>(includeInactive)) {
    if (renderer->gameObject()->GetComponent<MeshFilter>()) box.Encapsulate(renderer->bounds());
  }
  return box;
}

std::map<int, Vector3> ScreenBoundsUtil::KeyPoints(const Bounds& box) {
  const Vector3 lo = box.min(), hi = box.max(), c = box.center;
  return {{0, {lo.x, lo.y, lo.z}},
          {1, {lo.x, hi.y, lo.z}},
          {2, {hi.x, hi.y, lo.z}},
          {3, {hi.x, lo.y, lo.z}},
          {4, c},
          {5, {lo.x, lo.y, c.z}},
          {6, {lo.x, hi.y, c.z}},
          {7, {hi.x, hi.y, c.z}},
          {8, {hi.x, lo.y, c.z}},
          {9, {lo.x, lo.y, hi.z}},
          {10, {lo.x, hi.y, hi.z}},
          {11, {hi.x, hi.y, hi.z}},
          {12, {hi.x, lo.y, hi.z}},
          {13, {c.x, lo.y, hi.z}}};
}

std::vector<Vector3> ScreenBoundsUtil::GetWorldToViewportPoints(GameObject* object,
                                                                const Camera& camera) {
  // Written through the reference so that GetGameObjectScreenData can pick up the same box and
  // points after this call.
  LastMeasure& last = Last();
  last.bounds = GetGameObjectBounds(object, false);
  last.points = KeyPoints(last.bounds);
  std::vector<Vector3> viewport;
  viewport.reserve(8);
  for (const int key : kCornerKeys)
    viewport.push_back(camera.WorldToViewportPoint(last.points[key]));
  return viewport;
}

ScreenBoundsData ScreenBoundsUtil::GetGameObjectScreenData(GameObject* object,
                                                           const Camera& camera) {
  std::vector<Vector3> viewport = GetWorldToViewportPoints(object, camera);
  // Read only after GetWorldToViewportPoints has filled it; before that call it still holds the
  // previous object's measurement.
  const LastMeasure& last = Last();
  Rect rect;
  std::vector<Vector3> corners;
  ScreenRectOf(camera, std::move(viewport), last.bounds.center, rect, corners);
  return ScreenBoundsData(last.bounds, last.points, rect, std::move(corners));
}

ScreenBoundsData ScreenBoundsUtil::ScaleBoundsData(const Camera& camera,
                                                   const ScreenBoundsData& data, Vector3 targetSize,
                                                   int anchorKey) {
  const Vector3 size = data.gameObjectBounds.size();
  // The scale divides by each of these sizes, so a flat box cannot be scaled.
  if (size.x == 0.0f || size.y == 0.0f || size.z == 0.0f) {
    JUVLog::Warning("Bounds of a zero size on an axis are not scaled");
    return data;
  }
  const auto anchorAt = data.gameObjectBoundsWorldPoints.find(anchorKey);
  if (anchorAt == data.gameObjectBoundsWorldPoints.end()) {
    JUVLog::Warning("Bounds scaled around a key point they lack: " + std::to_string(anchorKey));
    return data;
  }
  const Vector3 scale{targetSize.x / size.x, targetSize.y / size.y, targetSize.z / size.z};
  const Vector3 anchor = anchorAt->second;
  // Scaling works from the world origin, and this shift brings the anchor back to its place. With
  // anchor x 2 and scale 3 the shift is 2 - 6 = -4: the anchor maps to 6 - 4 = 2, and a point at x
  // 3 maps to 9 - 4 = 5.
  const Vector3 shift = anchor - Scaled(anchor, scale);

  std::map<int, Vector3> points;
  for (const auto& [key, point] : data.gameObjectBoundsWorldPoints) {
    points[key] = Scaled(point, scale) + shift;
  }
  const auto centre = points.find(4);
  // Starting at the scaled centre keeps the world origin out of the box. Without a point under key
  // 4 it starts at the shift, which is where the origin itself lands.
  Bounds box(centre == points.end() ? shift : centre->second, Vector3{});
  std::vector<Vector3> viewport;
  for (const auto& [key, point] : points) {
    if (!IsCornerKey(key)) continue;
    box.Encapsulate(point);
    viewport.push_back(camera.WorldToViewportPoint(point));
  }
  Rect rect;
  std::vector<Vector3> corners;
  ScreenRectOf(camera, std::move(viewport), box.center, rect, corners);
  return ScreenBoundsData(box, std::move(points), rect, std::move(corners));
}

Vector3 ScreenBoundsUtil::GetLeftMostPoint(std::vector<Vector3>& points) {
  return SortAndTakeFirst(points, [](const Vector3& a, const Vector3& b) { return a.x < b.x; });
}
Vector3 ScreenBoundsUtil::GetRightMostPoint(std::vector<Vector3>& points) {
  return SortAndTakeFirst(points, [](const Vector3& a, const Vector3& b) { return a.x > b.x; });
}
Vector3 ScreenBoundsUtil::GetTopMostPoint(std::vector<Vector3>& points) {
  return SortAndTakeFirst(points, [](const Vector3& a, const Vector3& b) { return a.y > b.y; });
}
Vector3 ScreenBoundsUtil::GetBottomMostPoint(std::vector<Vector3>& points) {
  return SortAndTakeFirst(points, [](const Vector3& a, const Vector3& b) { return a.y < b.y; });
}

const Bounds& ScreenBoundsUtil::lastBounds() {
  return Last().bounds;
}
const std::map<int, Vector3>& ScreenBoundsUtil::lastKeyPoints() {
  return Last().points;
}
