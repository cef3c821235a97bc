// Box colliders that follow the shape of an assembled car's body, for the race scenes' lens
// flares: a main box over the named body parts plus a second box over one named part, or, when
// the car has no front marker for that shape, one box over the whole body. With debugColliders
// set, the colliders are also shown as cubes. Main thread only.
#pragma once

class BoxCollider;
class CarSprite;

class CarAddColliderHelper {
 public:
  // The collider switch: set, cars queue an add-collider operation after each load and copy and
  // the colliders are shown. Nothing sets it.
  static inline bool debugColliders = false;

  static bool AddColliderToCar(CarSprite* car);
  static bool AddTwoBoxColliderToCar(CarSprite* car);
  static bool AddSimpleColliderToCar(CarSprite* car);
  static void DeleteColliders(CarSprite* car);
  static void AddVisualization(CarSprite* car, BoxCollider* mainCollider, BoxCollider* secondCollider);
  static void DeleteVisualization(CarSprite* car);
};
