// ScreenBoundsUtil: measures scene objects. The world box around an object's meshes, the box's
// fourteen key points, the rectangle the box covers on a camera's screen (with its corners taken
// back into the world at the depth of the box centre), and the same for the box scaled to a
// target size around one fixed key point. The screen operations keep the last box and key points
// in static state: main thread only.
#pragma once

#include <map>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/math.h"

// The key points of a box, by key: 0..3 the corners at min z (min x min y, min x max y,
// max x max y, max x min y), 4 the centre, 5..8 the same four at the centre's z, 9..12 the
// corners at max z, 13 the middle of the bottom edge at max z.
class GameObjectBoundsWorldPoint {};
// The screen rectangle's corners in the world: bottom-left, top-left, top-right, bottom-right.
class ScreenRectWorldPoints {};

class ScreenBoundsData {
 public:
  ScreenBoundsData() = default;
  ScreenBoundsData(Bounds bounds, std::map<int, Vector3> points, Rect rect,
                   std::vector<Vector3> corners)
      : gameObjectBoundsWorldPoints(std::move(points)),
        screenRectWorldPoints(std::move(corners)),
        gameObjectBounds(bounds),
        screenRect(rect) {}

  std::map<int, Vector3> gameObjectBoundsWorldPoints;
  std::vector<Vector3> screenRectWorldPoints;
  Bounds gameObjectBounds;
  // In screen pixels.
  Rect screenRect;
};

class ScreenBoundsUtil {
 public:
  static constexpr int kKeyPointCount = 14;
  // The keys of the eight corners, in key order.
  static constexpr int kCornerKeys[8] = {0, 1, 2, 3, 9, 10, 11, 12};

  // A zero box at the object's position, grown around the world bounds of every mesh renderer
  // (with a mesh filter) of the object and below it; inactive ones only when asked.
  static Bounds GetGameObjectBounds(GameObject* object, bool includeInactive);
  // The fourteen key points of a box.
  static std::map<int, Vector3> KeyPoints(const Bounds& box);
  // The camera's viewport points of the eight corners of the object's box, in key order; the box
  // and its key points become the last measured ones.
  static std::vector<Vector3> GetWorldToViewportPoints(GameObject* object, const Camera& camera);
  static ScreenBoundsData GetGameObjectScreenData(GameObject* object, const Camera& camera);
  // The data's box scaled per axis to the target size, the key point under anchorKey staying
  // where it is. A box with a zero size on an axis, or an anchor key without a point, gives the
  // data unchanged with a warning.
  static ScreenBoundsData ScaleBoundsData(const Camera& camera, const ScreenBoundsData& data,
                                          Vector3 targetSize, int anchorKey);

  // Each sorts the list in place (stable) and returns its first point: by ascending x, descending
  // x, descending y, ascending y. An empty list gives the zero vector with a warning.
  static Vector3 GetLeftMostPoint(std::vector<Vector3>& points);
  static Vector3 GetRightMostPoint(std::vector<Vector3>& points);
  static Vector3 GetTopMostPoint(std::vector<Vector3>& points);
  static Vector3 GetBottomMostPoint(std::vector<Vector3>& points);

  static const Bounds& lastBounds();
  static const std::map<int, Vector3>& lastKeyPoints();
};
