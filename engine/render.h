// Render-side components, never drawn: a mesh filter carries a mesh (only its bounds matter
// headless), a renderer carries materials, shadow and light-probe flags and gives its world
// bounds, a lens flare its brightness, and the scene's lightmap list. Every component copies with
// Instantiate and has plain setters, so bundle readers and tests can fill it. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/texture.h"

// A mesh: only its name and its bounds in the object's own space.
class Mesh : public Asset {
 public:
  ASSET_CLONE(Mesh)
  Mesh() = default;
  Mesh(std::string meshName, Bounds localBounds) : bounds(localBounds) { name = std::move(meshName); }
  Bounds bounds;
  int32_t vertexCount = 0;
};

class MeshFilter : public Component {
 public:
  COMPONENT_CLONE(MeshFilter)
  MeshFilter() = default;
  // Copies share the mesh (as the engine's copies do until one changes it; nothing changes it).
  std::shared_ptr<Mesh> sharedMesh;
  std::shared_ptr<Mesh> mesh() const { return sharedMesh; }
  void SetMesh(std::shared_ptr<Mesh> value) { sharedMesh = std::move(value); }
  std::string DumpState() const override;
};

// Draws nothing; `enabled` is the component's own flag.
class Renderer : public Component {
 public:
  COMPONENT_CLONE(Renderer)
  Renderer() = default;
  // The copy shares the original's materials, none of them its own copy yet.
  Renderer(const Renderer& other);

  // The materials as they are, shared with whatever else uses them.
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> value);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> values);

  // The renderer's own material: the first read copies the shared first material (the copy keeps
  // its name) and puts the copy in its place; later reads give that copy. A material set here
  // counts as the renderer's own. Null when there is none.
  std::shared_ptr<Material> material();
  void SetMaterial(std::shared_ptr<Material> value);
  // The same for every slot.
  std::vector<std::shared_ptr<Material>> materials();
  void SetMaterials(std::vector<std::shared_ptr<Material>> values);

  // The world box around the mesh filter's mesh bounds, through the object's full
  // local-to-world transform (position, rotation, scale of it and its parents). Without a mesh:
  // a zero box at the object's position.
  Bounds bounds() const;

  bool castShadows = true;
  bool receiveShadows = true;
  bool useLightProbes = false;
  // Index into LightmapSettings::lightmaps(), -1 for none.
  int32_t lightmapIndex = -1;

  std::string DumpState() const override;

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  // Per slot: whether the material is this renderer's own (copied or set through SetMaterial).
  std::vector<bool> own_;
};

class MeshRenderer : public Renderer {
 public:
  COMPONENT_CLONE(MeshRenderer)
};

// The world box of a mesh box placed by a local-to-world matrix.
Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local);

// The engine's built-in shapes. A cube is an object named "Cube" with a unit cube mesh, a mesh
// renderer with a default material and a unit box collider, at the origin of the current engine.
enum class PrimitiveType : int32_t { Cube = 3 };
GameObject* CreatePrimitive(PrimitiveType type);

// A headlight's or the sun's glow; only its settings are kept.
class LensFlare : public Component {
 public:
  COMPONENT_CLONE(LensFlare)
  float brightness = 1.0f;
  Color color = Color::white();
  float fadeSpeed = 3.0f;
  std::string DumpState() const override;
};

// The scene's lightmaps: objects refer to them by index. Kept per engine.
enum class LightmapsMode : int32_t { Single = 0, Dual = 1, Directional = 2 };

struct LightmapData {
  std::shared_ptr<Texture2D> lightmapFar;
  std::shared_ptr<Texture2D> lightmapNear;
};

namespace LightmapSettings {
LightmapsMode lightmapsMode();
void SetLightmapsMode(LightmapsMode mode);
const std::vector<LightmapData>& lightmaps();
void SetLightmaps(std::vector<LightmapData> lightmaps);
}  // namespace LightmapSettings
