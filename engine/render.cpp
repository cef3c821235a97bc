/*
 * Gives the render components their behaviour without drawing: which materials a renderer shares
 * or owns, its world box, and the text dumps. Renderer keeps materials_ and own_ in step, slot by
 * slot, so a method that resizes one must resize the other. The shared setters clear the own_
 * flags, and the material() and materials() reads clone whatever is not yet flagged. The lightmap
 * functions go through one per-engine state and fall back to defaults when there is no engine.
 */
#include "engine/render.h"

#include <cmath>

#include "engine/dump_format.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics.h"

// ---- MeshFilter --------------------------------------------------------------------------------

std::string MeshFilter::DumpState() const {
  if (!sharedMesh) return "mesh=-";
  return "mesh=" + (sharedMesh->name.empty() ? std::string("-") : sharedMesh->name) +
         " size=" + DumpFormat::Vec(sharedMesh->bounds.size());
}

// ---- Renderer ----------------------------------------------------------------------------------

Renderer::Renderer(const Renderer& other)
    : Component(other),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      useLightProbes(other.useLightProbes),
      lightmapIndex(other.lightmapIndex),
      materials_(other.materials_),
      own_(other.materials_.size(), false) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

// Touches slot 0 only and leaves further slots as they are. Clearing the flag matters: if it
// stayed true, the next material() would hand out the shared material itself, and edits would
// reach its other users.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
  if (materials_.empty()) {
    materials_.push_back(std::move(value));
    own_.push_back(false);
  } else {
    materials_.front() = std::move(value);
    own_.front() = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> values) {
  materials_ = std::move(values);
  own_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty() || !materials_.front()) return nullptr;
  if (!own_.front()) {
    // Only this renderer's pointer moves to the clone. With two renderers sharing one material, a
    // read on the first leaves the second on the original.
    materials_.front() = std::make_shared<Material>(*materials_.front());
    own_.front() = true;
  }
  return materials_.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> value) {
  SetSharedMaterial(std::move(value));
  // Runs after SetSharedMaterial, which guarantees that slot 0 exists and has just cleared its
  // flag. A null material is never flagged as own.
  own_.front() = materials_.front() != nullptr;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (materials_[i] && !own_[i]) {
      materials_[i] = std::make_shared<Material>(*materials_[i]);
      own_[i] = true;
    }
  }
  // The list is returned by value, so replacing an entry in it leaves the renderer's slots alone,
  // while changing a material it points to does change the renderer's own one.
  return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> values) {
  materials_ = std::move(values);
  own_.resize(materials_.size());
  for (size_t i = 0; i < materials_.size(); ++i) own_[i] = materials_[i] != nullptr;
}

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
  // The box's centre moves with the matrix; each world half-size is the sum of the local
  // half-sizes projected onto that axis (absolute values), which is exact for an AABB.
  Bounds world;
  world.center = m.MultiplyPoint3x4(local.center);
  const Vector3 e = local.extents;
  // A quarter turn about z has the rows (0,-1,0), (1,0,0), (0,0,1), so half-sizes (2,1,0.5) become
  // (1,2,0.5). The absolute values also keep the sizes positive under a negative scale.
  world.extents = {std::fabs(m.Get(0, 0)) * e.x + std::fabs(m.Get(0, 1)) * e.y + std::fabs(m.Get(0, 2)) * e.z,
                   std::fabs(m.Get(1, 0)) * e.x + std::fabs(m.Get(1, 1)) * e.y + std::fabs(m.Get(1, 2)) * e.z,
                   std::fabs(m.Get(2, 0)) * e.x + std::fabs(m.Get(2, 1)) * e.y + std::fabs(m.Get(2, 2)) * e.z};
  return world;
}

// Worked out afresh on each call, so it follows a moved transform or a swapped mesh. Without a
// transform the result is a default box.
Bounds Renderer::bounds() const {
  const Transform* t = transform();
  if (!t) return {};
  const MeshFilter* filter = gameObject()->GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh) return Bounds(t->position(), {});
  return TransformBounds(t->localToWorldMatrix(), filter->sharedMesh->bounds);
}

std::string Renderer::DumpState() const {
  std::string s = "materials=";
  if (materials_.empty()) s += "-";
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (i) s += ",";
    // A null slot and an unnamed material both print "-", so the position in the list still shows
    // the slot, as in "Paint,-,Glass".
    s += materials_[i] && !materials_[i]->name.empty() ? materials_[i]->name : "-";
  }
  if (!castShadows) s += " noCast";
  if (!receiveShadows) s += " noReceive";
  if (useLightProbes) s += " probes";
  if (!enabled()) s += " off";
  return s;
}

// ---- LensFlare ---------------------------------------------------------------------------------

std::string LensFlare::DumpState() const {
  return "brightness=" + DumpFormat::Number(brightness) + " color=" + DumpFormat::Colour(color) +
         (enabled() ? "" : " off");
}

// ---- LightmapSettings --------------------------------------------------------------------------

namespace {

struct LightmapState {
  explicit LightmapState(Engine&) {}
  LightmapsMode mode = LightmapsMode::Single;
  std::vector<LightmapData> lightmaps;
};

LightmapState* Lightmaps() {
  Engine* engine = Engine::Current();
  if (!engine) {
    Debug::LogError("LightmapSettings without an engine");
    return nullptr;
  }
  return &engine->Extension<LightmapState>();
}

}  // namespace

LightmapsMode LightmapSettings::lightmapsMode() {
  const LightmapState* state = Lightmaps();
  return state ? state->mode : LightmapsMode::Single;
}

void LightmapSettings::SetLightmapsMode(LightmapsMode mode) {
  if (LightmapState* state = Lightmaps()) state->mode = mode;
}

const std::vector<LightmapData>& LightmapSettings::lightmaps() {
  // The function returns a reference, so the case without an engine needs an empty list that
  // outlives the call.
  static const std::vector<LightmapData> none;
  const LightmapState* state = Lightmaps();
  return state ? state->lightmaps : none;
}

void LightmapSettings::SetLightmaps(std::vector<LightmapData> lightmaps) {
  // Replaces the content of the same vector: a reference from lightmaps() sees the new list, but
  // references to its old entries no longer hold. Renderers' lightmapIndex values are not
  // adjusted.
  if (LightmapState* state = Lightmaps()) state->lightmaps = std::move(lightmaps);
}

GameObject* CreatePrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube: {
      GameObject* cube = GameObject::Create("Cube");
      cube->AddComponent<MeshFilter>()->SetMesh(
          std::make_shared<Mesh>("Cube", Bounds(Vector3::zero(), Vector3::one())));
      cube->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
      cube->AddComponent<BoxCollider>();
      return cube;
    }
  }
  // Reached only by a value cast to PrimitiveType that is not Cube.
  return nullptr;
}
