/*
 * Tracks the enabled box colliders of the current engine and answers geometry questions about a
 * single box. Enabling and disabling keep the list up to date, and hit-testing code can read it
 * through Enabled. Both box tests go through the object's transform when it has one.
 */
#include "engine/physics.h"

#include <cmath>

#include "engine/dump_format.h"
#include "engine/engine.h"

namespace {
struct ColliderRegistry {
  explicit ColliderRegistry(Engine&) {}
  // Raw pointers that own nothing: a collider must be disabled before it dies.
  std::vector<BoxCollider*> enabled;
  // Starts at 1, so an enableOrder of 0 means not yet enabled.
  uint64_t next = 1;
};
ColliderRegistry* TheColliderRegistry() {
  Engine* engine = Engine::Current();
  return engine ? &engine->Extension<ColliderRegistry>() : nullptr;
}
}  // namespace

// Refers to the live list: enabling or disabling a collider while looping over it invalidates the
// loop.
const std::vector<BoxCollider*>& BoxCollider::Enabled() {
  static const std::vector<BoxCollider*> none;
  ColliderRegistry* r = TheColliderRegistry();
  return r ? r->enabled : none;
}

void BoxCollider::OnEnable() {
  if (ColliderRegistry* r = TheColliderRegistry()) {
    enableOrder_ = r->next++;
    r->enabled.push_back(this);
  }
}

void BoxCollider::OnDisable() {
  if (ColliderRegistry* r = TheColliderRegistry()) std::erase(r->enabled, this);
}

Bounds BoxCollider::bounds() const {
  const Transform* t = transform();
  // Starts at the transformed centre, so the world origin is not drawn into the box.
  Bounds b(t ? t->TransformPoint(center) : center, {});
  const Vector3 half = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks a side of one axis: i = 5 (binary 101) gives +x, -y, +z.
    const Vector3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                         (i & 4) ? half.z : -half.z};
    b.Encapsulate(t ? t->TransformPoint(center + corner) : center + corner);
  }
  return b;
}

bool BoxCollider::ContainsXY(Vector3 worldPoint) const {
  const Transform* t = transform();
  const Vector3 local = t ? t->InverseTransformPoint(worldPoint) : worldPoint;
  // Edges count as inside, and fabs lets a negative size work: center.x 1 with size.x 2 or -2
  // accepts local x from 0 to 2.
  return std::fabs(local.x - center.x) <= std::fabs(size.x) * 0.5f &&
         std::fabs(local.y - center.y) <= std::fabs(size.y) * 0.5f;
}

std::string BoxCollider::DumpState() const {
  return "center=" + DumpFormat::Vec(center) + " size=" + DumpFormat::Vec(size) +
         (enabled() ? "" : " off");
}

std::string Rigidbody::DumpState() const {
  return std::string("gravity=") + (useGravity ? "on" : "off") +
         " kinematic=" + (isKinematic ? "yes" : "no");
}
