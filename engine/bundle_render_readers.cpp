// Manifest readers of the render-side types: meshes, materials, cube maps and animation clips as
// assets; mesh filters, renderers, lens flares, particles, animations and box colliders as
// components. docs/protocol.md lists their fields.
#include "engine/bundle_render_readers.h"

#include <cmath>

#include "engine/animation.h"
#include "engine/component_registry.h"
#include "engine/material.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui/ui_sprite.h"

namespace {

using Json = nlohmann::ordered_json;

// A cube map's faces, in the order of its "files".
constexpr int kCubemapFaces = 6;

// Only bounds and a vertex count are read; the manifest's mesh carries no vertices through here.
std::shared_ptr<Mesh> ReadMesh(const std::string& name, const Json& entry,
                               BundleReadContext& context) {
  auto mesh = std::make_shared<Mesh>(name, context.BoundsValue(entry, "bounds", {}));
  mesh->vertexCount = context.Int(entry, "vertexCount", 0, 0);
  return mesh;
}

// Colors, floats and textures are set one by one as they are read. A bad value does not stop the
// loops; the check of context.failed() at the end throws the half-filled material away.
std::shared_ptr<Material> ReadMaterial(const std::string& name, const Json& entry,
                                       BundleReadContext& context) {
  const std::string shaderName = context.String(entry, "shader");
  // Stays null when the entry names no shader, and the material is then built with a null shader.
  std::shared_ptr<Shader> shader;
  if (!shaderName.empty()) {
    // A name that Find does not know is registered instead of refused, so an unknown shader is no
    // failure of the manifest.
    shader = Shader::Find(shaderName);
    if (!shader) shader = Shader::Register(shaderName);
  }
  auto material = std::make_shared<Material>(std::move(shader));
  material->name = name;
  if (const Json* colors = context.Object(entry, "colors")) {
    for (auto it = colors->begin(); it != colors->end(); ++it) {
      // The context's readers take an object and a key, so the loop only supplies the keys and
      // each value is looked up again by name, which gives it the same checking as a fixed field.
      material->SetColor(it.key(), context.ColorValue(*colors, it.key().c_str(), {}));
    }
  }
  if (const Json* floats = context.Object(entry, "floats")) {
    for (auto it = floats->begin(); it != floats->end(); ++it) {
      material->SetFloat(it.key(), context.Float(*floats, it.key().c_str(), 0.0f));
    }
  }
  if (const Json* textures = context.Object(entry, "textures")) {
    for (auto it = textures->begin(); it != textures->end(); ++it) {
      const std::string texture = context.String(*textures, it.key().c_str());
      material->SetTexture(it.key(), context.Asset<Texture>(texture, "texture"));
    }
  }
  return context.failed() ? nullptr : material;
}

// All six images are decoded and checked before the cube map is made, because its size is taken
// from the first face and one bad face must refuse the whole asset.
std::shared_ptr<Cubemap> ReadCubemap(const std::string& name, const Json& entry,
                                     BundleReadContext& context) {
  const Json* files = context.Array(entry, "files");
  if (!files || files->size() != kCubemapFaces) {
    context.Fail("a cube map needs \"files\": six images (+x, -x, +y, -y, +z, -z)");
    return nullptr;
  }
  std::vector<std::shared_ptr<Texture2D>> faces;
  for (const Json& file : *files) {
    if (!file.is_string()) {
      context.Fail("cube map faces must be file names");
      return nullptr;
    }
    const auto bytes = context.ReadFile(file.get<std::string>());
    if (!bytes) return nullptr;
    auto face = std::make_shared<Texture2D>(1, 1);
    if (!face->LoadImage({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()})) {
      context.Fail("image '" + file.get<std::string>() + "': " + face->lastError());
      return nullptr;
    }
    // The first face only has to be square, and the empty() test keeps faces[0] from being read
    // before it exists. Later faces must match its width: after a 256x256 first face, a 128x128
    // one is refused by the second test and a 256x128 one by the first.
    if (face->width() != face->height() || (!faces.empty() && face->width() != faces[0]->width())) {
      context.Fail("cube map faces must be squares of one size ('" + file.get<std::string>() +
                   "' is " + std::to_string(face->width()) + "x" + std::to_string(face->height()) +
                   ")");
      return nullptr;
    }
    // The size before the push is the face's index, so a cube map named "sky" gets faces "sky_0"
    // to "sky_5".
    face->name = name + "_" + std::to_string(faces.size());
    faces.push_back(std::move(face));
  }
  auto cubemap = std::make_shared<Cubemap>(faces[0]->width());
  cubemap->name = name;
  // The position in "files" is cast straight to CubemapFace, so the enumerators have to keep the
  // order +x, -x, +y, -y, +z, -z that the error text promises.
  for (int i = 0; i < kCubemapFaces; ++i) cubemap->SetFace(static_cast<CubemapFace>(i), faces[i]);
  return cubemap;
}

// Shared by clips and Animation components. The match is exact, so "loop" is refused while "Loop"
// is accepted. An unknown name also returns Default, which a caller can tell from a real Default
// only by asking context.failed().
WrapMode ReadWrapMode(const Json& object, BundleReadContext& context) {
  const std::string text = context.String(object, "wrapMode", "Default");
  static const std::pair<const char*, WrapMode> kModes[] = {
      {"Default", WrapMode::Default}, {"Once", WrapMode::Once}, {"Loop", WrapMode::Loop},
      {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever}};
  for (const auto& [name, mode] : kModes) {
    if (text == name) return mode;
  }
  context.Fail("unknown wrap mode '" + text + "'");
  return WrapMode::Default;
}

// Keys as [[time, x, y, z], ...] with finite numbers.
template <class Value, class Make>
std::vector<Keyframe<Value>> ReadKeys(const Json& track, const char* key, BundleReadContext& context,
                                      Make make) {
  std::vector<Keyframe<Value>> keys;
  const Json* list = context.Array(track, key);
  // A track may leave out any of its parts; the part then has no keys.
  if (!list) return keys;
  for (const Json& item : *list) {
    float v[4];
    // Once good turns false the loop ends and v is not used, so its unset elements are never read.
    bool good = item.is_array() && item.size() == 4;
    for (size_t i = 0; good && i < 4; ++i) {
      // The test is made on the float, not the double: 1e39 is finite as a double but beyond the
      // range of a float, and would otherwise enter the clip as infinity.
      good = item[i].is_number() && std::isfinite(static_cast<float>(item[i].get<double>()));
      if (good) v[i] = static_cast<float>(item[i].get<double>());
    }
    if (!good) {
      // One bad key drops the whole list, including the keys already read. ReadClip goes on and
      // refuses the clip in its last check.
      context.Fail(std::string("keys of '") + key + "' must be [time, x, y, z] of finite numbers");
      return {};
    }
    // The item [0.5, 1, 2, 3] becomes a key at time 0.5 whose value is make applied to (1, 2, 3).
    keys.push_back({v[0], make(Vector3{v[1], v[2], v[3]})});
  }
  return keys;
}

// Structural faults, such as a track that is not an object, return at once; faults in single
// values are collected in the context and refuse the clip at the end.
std::shared_ptr<AnimationClip> ReadClip(const std::string& name, const Json& entry,
                                        BundleReadContext& context) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->wrapMode = ReadWrapMode(entry, context);
  clip->frameRate = context.Float(entry, "frameRate", 60.0f);
  // Set only when given, so that a clip without "length" keeps the length AnimationClip works out
  // or holds by itself rather than the fallback of 0.
  if (entry.contains("length")) clip->SetLength(context.Float(entry, "length", 0.0f));
  if (const Json* tracks = context.Array(entry, "tracks")) {
    for (const Json& track : *tracks) {
      if (!track.is_object()) {
        context.Fail("a track must be an object");
        return nullptr;
      }
      const std::string path = context.String(track, "path");
      // Positions and scales are used as read; rotations are written as Euler angles and turned
      // into a quaternion key by key.
      const auto same = [](Vector3 v) { return v; };
      // All three setters run for each track, with an empty list for a part that the track leaves
      // out.
      clip->SetLocalPositionKeys(path, ReadKeys<Vector3>(track, "position", context, same));
      clip->SetLocalRotationKeys(
          path, ReadKeys<Quaternion>(track, "rotation", context,
                                     [](Vector3 euler) { return Quaternion::Euler(euler); }));
      clip->SetLocalScaleKeys(path, ReadKeys<Vector3>(track, "scale", context, same));
    }
  }
  if (const Json* events = context.Array(entry, "events")) {
    for (const Json& item : *events) {
      if (!item.is_object()) {
        context.Fail("an event must be an object");
        return nullptr;
      }
      AnimationEvent event;
      event.time = context.Float(item, "time", 0.0f);
      event.functionName = context.String(item, "function");
      // No return here: the event is still added, but the recorded failure makes the last check
      // discard the clip.
      if (event.functionName.empty()) context.Fail("an event needs a \"function\"");
      // An event has one parameter, and the last of these fields present wins: with "string": "a"
      // and "int": 3 it ends up as 3.
      if (item.contains("string")) event.parameter = context.String(item, "string");
      if (item.contains("float")) event.parameter = context.Float(item, "float", 0.0f);
      if (item.contains("int")) event.parameter = context.Int(item, "int", 0);
      clip->AddEvent(std::move(event));
    }
  }
  return context.failed() ? nullptr : clip;
}

// Reuses the atlas's own text parser: the entry is turned back into JSON text and handed to
// FromDescription, so the fields of an atlas are defined there and not here.
std::shared_ptr<UIAtlas> ReadAtlas(const std::string& name, const Json& entry,
                                   BundleReadContext& context) {
  // Copied because the entry is const. The manifest's name then replaces any "name" that the entry
  // itself holds.
  Json description = entry;
  description["name"] = name;
  auto atlas = UIAtlas::FromDescription(description.dump());
  if (!atlas) context.Fail("the atlas description is not valid");
  return atlas;
}

// "mesh" refers to an asset by name and wins over "bounds", which makes a mesh for this filter
// alone. With neither field the filter keeps the mesh it has.
bool ReadMeshFilter(MeshFilter& filter, const Json& fields, BundleReadContext& context) {
  if (fields.contains("mesh")) {
    filter.SetMesh(context.Asset<Mesh>(context.String(fields, "mesh"), "mesh"));
  } else if (fields.contains("bounds")) {
    // The new mesh is named after the filter's game object, so the component must be attached to
    // one before this reader runs.
    filter.SetMesh(std::make_shared<Mesh>(filter.gameObject()->name(),
                                          context.BoundsValue(fields, "bounds", {})));
  }
  return !context.failed();
}

// Registered for both Renderer and MeshRenderer, so a field read here applies to both.
bool ReadRenderer(Renderer& renderer, const Json& fields, BundleReadContext& context) {
  std::vector<std::shared_ptr<Material>> materials;
  if (const Json* list = context.Array(fields, "materials")) {
    for (const Json& item : *list) {
      // Returns before SetSharedMaterials, so a list with a wrong item leaves the renderer's
      // materials as they were.
      if (!item.is_string()) return context.Fail("\"materials\" must hold material names");
      // Pushed without a null test, which keeps each material's index equal to its place in the
      // manifest's list.
      materials.push_back(context.Asset<Material>(item.get<std::string>(), "material"));
    }
  }
  // Also runs when "materials" is absent, and then sets an empty list.
  renderer.SetSharedMaterials(std::move(materials));
  renderer.castShadows = context.Bool(fields, "castShadows", true);
  renderer.receiveShadows = context.Bool(fields, "receiveShadows", true);
  renderer.useLightProbes = context.Bool(fields, "useLightProbes", false);
  renderer.lightmapIndex = context.Int(fields, "lightmapIndex", -1, -1, 65535);
  return !context.failed();
}

// Each field is assigned whether or not the manifest has it, so the defaults written here override
// those of the component's constructor.
bool ReadLensFlare(LensFlare& flare, const Json& fields, BundleReadContext& context) {
  flare.brightness = context.Float(fields, "brightness", 1.0f);
  flare.color = context.ColorValue(fields, "color", Color::white());
  flare.fadeSpeed = context.Float(fields, "fadeSpeed", 3.0f);
  return !context.failed();
}

// As with the lens flare, the defaults here decide what a bare entry gives: a looping system that
// starts on awake and emits at a rate of 10.
bool ReadParticleSystem(ParticleSystem& particles, const Json& fields, BundleReadContext& context) {
  particles.emissionRate = context.Float(fields, "emissionRate", 10.0f);
  particles.enableEmission = context.Bool(fields, "enableEmission", true);
  particles.startDelay = context.Float(fields, "startDelay", 0.0f);
  particles.startColor = context.ColorValue(fields, "startColor", Color::white());
  particles.duration = context.Float(fields, "duration", 5.0f);
  particles.loop = context.Bool(fields, "loop", true);
  particles.playOnAwake = context.Bool(fields, "playOnAwake", true);
  return !context.failed();
}

// The two emission limits default to the same value, 50, so a bare entry has no spread between
// them.
bool ReadParticleEmitter(ParticleEmitter& emitter, const Json& fields, BundleReadContext& context) {
  emitter.emit = context.Bool(fields, "emit", true);
  emitter.minEmission = context.Float(fields, "minEmission", 50.0f);
  emitter.maxEmission = context.Float(fields, "maxEmission", 50.0f);
  return !context.failed();
}

// "clips" adds clips to the component under their own names, while "clip" only sets the clip field
// and does not go through AddClip.
bool ReadAnimation(Animation& animation, const Json& fields, BundleReadContext& context) {
  animation.playAutomatically = context.Bool(fields, "playAutomatically", true);
  animation.wrapMode = ReadWrapMode(fields, context);
  if (const Json* clips = context.Array(fields, "clips")) {
    for (const Json& item : *clips) {
      if (!item.is_string()) return context.Fail("\"clips\" must hold clip names");
      auto clip = context.Asset<AnimationClip>(item.get<std::string>(), "animation clip");
      // A clip that was not found is null and has no name to add it under; whether that refuses
      // the component is left to context.failed().
      if (clip) animation.AddClip(clip, clip->name);
    }
  }
  if (fields.contains("clip")) {
    animation.clip = context.Asset<AnimationClip>(context.String(fields, "clip"), "animation clip");
  }
  return !context.failed();
}

// Without fields the collider is a solid box with sides of one unit, not a trigger.
bool ReadBoxCollider(BoxCollider& collider, const Json& fields, BundleReadContext& context) {
  collider.center = context.Vec3(fields, "center", {});
  collider.size = context.Vec3(fields, "size", Vector3::one());
  collider.isTrigger = context.Bool(fields, "isTrigger", false);
  return !context.failed();
}

}  // namespace

// The string is the name the reader is registered under, and the template argument the type it is
// registered for. MeshRenderer shares ReadRenderer, which takes a Renderer&, so it must stay
// derived from Renderer.
void RegisterRenderBundleTypes() {
  AssetTypeRegistry::Register<Mesh>("Mesh", ReadMesh);
  AssetTypeRegistry::Register<Material>("Material", ReadMaterial);
  AssetTypeRegistry::Register<Cubemap>("Cubemap", ReadCubemap);
  AssetTypeRegistry::Register<AnimationClip>("AnimationClip", ReadClip);
  AssetTypeRegistry::Register<UIAtlas>("UIAtlas", ReadAtlas);
  ComponentRegistry::Register<MeshFilter>("MeshFilter", ReadMeshFilter);
  ComponentRegistry::Register<Renderer>("Renderer", ReadRenderer);
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer", ReadRenderer);
  ComponentRegistry::Register<LensFlare>("LensFlare", ReadLensFlare);
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem", ReadParticleSystem);
  ComponentRegistry::Register<ParticleEmitter>("ParticleEmitter", ReadParticleEmitter);
  ComponentRegistry::Register<Animation>("Animation", ReadAnimation);
  ComponentRegistry::Register<BoxCollider>("BoxCollider", ReadBoxCollider);
}
