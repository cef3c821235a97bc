// The physics bits the game reads without a physics step: box colliders (which the UI toolkit
// hit-tests) and rigid-body flags. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

class BoxCollider : public Component {
 public:
  COMPONENT_CLONE(BoxCollider)
  Vector3 center;
  Vector3 size = Vector3::one();
  bool isTrigger = false;
  // The world-space box around the collider.
  Bounds bounds() const;
  // Whether a world point, taken into the collider's own space, lies inside its box in x and y.
  bool ContainsXY(Vector3 worldPoint) const;
  std::string DumpState() const override;

  // Enabled colliders on active objects in the current engine, in the order they were enabled;
  // `enableOrder` grows with each enabling.
  static const std::vector<BoxCollider*>& Enabled();
  uint64_t enableOrder() const { return enableOrder_; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t enableOrder_ = 0;
};

class Rigidbody : public Component {
 public:
  COMPONENT_CLONE(Rigidbody)
  bool useGravity = true;
  bool isKinematic = false;
  std::string DumpState() const override;
};
