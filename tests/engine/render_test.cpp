// Render data: renderer world bounds through scaled and rotated parents, material copies against
// shared materials, shaders by name, lightmaps, and typed resource loads with their unload counts.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/animation.h"
#include "engine/audio_clip.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/particles.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/text_asset.h"
#include "tests/support/engine_log_capture.h"

namespace {

using testsupport::EngineLogCapture;

// The tolerance absorbs the float error of rotations; a quarter turn rarely gives an exact zero or
// one.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An object with a mesh of the given local box and a renderer.
MeshRenderer* MeshObject(const std::string& name, Bounds local, Transform* parent = nullptr) {
  // The object is parented with false, so its local values stay as they are and the parent's
  // transform applies on top. Without a parent it stays a root.
  GameObject* object = GameObject::Create(name);
  if (parent) object->transform()->SetParent(parent, false);
  object->AddComponent<MeshFilter>()->sharedMesh = std::make_shared<Mesh>(name + "Mesh", local);
  return object->AddComponent<MeshRenderer>();
}

// Each case builds a parent and a child with a mesh, sets both local transforms and compares the
// renderer's world box with one worked out by hand.
TEST(RendererBoundsTest, FollowTheWholeTransformOfTheObjectAndItsParents) {
  Engine engine;
  // Turning a box with half extents of 1 by 45 degrees gives a half extent of cos 45 + sin 45 =
  // 1.414 along x and z, so the full size there is 2 * r2, about 2.83, while y stays 2.
  const float r2 = std::sqrt(2.0f);
  struct Case {
    const char* what;
    Vector3 parentPosition;
    Vector3 parentEuler;
    Vector3 parentScale;
    Vector3 localPosition;
    Vector3 localScale;
    Bounds mesh;
    Vector3 center, size;
  };
  // The scaled and turned case step by step: the child's scale makes the size (2, 4, 3) and its
  // position puts the centre at (1, 1, 0). The parent's doubling gives (4, 8, 6) and (2, 2, 0),
  // the turn gives (6, 8, 4) and (0, 2, -2), and the parent's position moves the centre to (10, 2,
  // -2). In the negative scale case the centre flips to -1 but the size must stay positive.
  const Case cases[] = {
      {"identity", {}, {}, {1, 1, 1}, {}, {1, 1, 1}, Bounds({0, 1, 0}, {2, 4, 6}), {0, 1, 0}, {2, 4, 6}},
      {"moved", {3, 0, -1}, {}, {1, 1, 1}, {1, 2, 3}, {1, 1, 1}, Bounds({}, {2, 2, 2}), {4, 2, 2}, {2, 2, 2}},
      // The child's scale shrinks z, the parent doubles everything and turns a quarter about y,
      // which takes local x to world -z and local z to world x.
      {"scaled and turned", {10, 0, 0}, {0, 90, 0}, {2, 2, 2}, {1, 0, 0}, {1, 1, 0.5f},
       Bounds({0, 1, 0}, {2, 4, 6}), {10, 2, -2}, {6, 8, 4}},
      // An eighth of a turn: the unit cube's box widens to the diagonal.
      {"turned 45", {}, {0, 45, 0}, {1, 1, 1}, {}, {1, 1, 1}, Bounds({}, {2, 2, 2}), {}, {2 * r2, 2, 2 * r2}},
      {"negative scale", {}, {}, {-1, 1, 1}, {}, {1, 1, 1}, Bounds({1, 0, 0}, {2, 2, 2}), {-1, 0, 0}, {2, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->localPosition = c.parentPosition;
    parent->transform()->localRotation = Quaternion::Euler(c.parentEuler);
    parent->transform()->localScale = c.parentScale;
    MeshRenderer* renderer = MeshObject("body", c.mesh, parent->transform());
    // The child's transform changes after the renderer exists, so bounds() has to reflect the
    // current transforms and not those at creation.
    renderer->transform()->localPosition = c.localPosition;
    renderer->transform()->localScale = c.localScale;
    ExpectNear(renderer->bounds().center, c.center);
    ExpectNear(renderer->bounds().size(), c.size);
  }
}

TEST(RendererBoundsTest, WithoutAMeshTheBoxIsEmptyAtTheObjectAndACopyKeepsItsMesh) {
  Engine engine;
  GameObject* bare = GameObject::Create("bare");
  bare->transform()->localPosition = {1, 2, 3};
  auto* renderer = bare->AddComponent<MeshRenderer>();
  // With no mesh the box has zero size but still sits at the object's world position, so code that
  // merges or tests boxes gets a real point and not the origin.
  EXPECT_EQ(renderer->bounds(), Bounds({1, 2, 3}, {}));
  bare->AddComponent<MeshFilter>();  // a filter without a mesh is no mesh either
  EXPECT_EQ(renderer->bounds(), Bounds({1, 2, 3}, {}));

  MeshRenderer* original = MeshObject("wheel", Bounds({}, {1, 2, 1}));
  original->transform()->localScale = {3, 1, 1};
  GameObject* copy = GameObject::Instantiate(original->gameObject());
  ASSERT_NE(copy->GetComponent<MeshRenderer>(), nullptr);
  // Instantiate copies the filter but keeps the pointer to the same mesh; geometry is shared
  // between copies.
  EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh, original->gameObject()->GetComponent<MeshFilter>()->sharedMesh);
  // The copy also takes over the scale: a size of (1, 2, 1) with x scaled by 3 gives (3, 2, 1).
  ExpectNear(copy->GetComponent<MeshRenderer>()->bounds().size(), {3, 2, 1});
}

TEST(MaterialTest, ARenderersOwnMaterialIsACopyWhileSharedOnesStayShared) {
  Engine engine;
  auto shader = Shader::Register("Car/Paint", {"_Fresnel"});
  auto paint = std::make_shared<Material>(shader);
  paint->name = "body_paint";
  paint->SetColor(Color{1, 0, 0, 1});
  MeshRenderer* first = MeshObject("a_paint", Bounds());
  MeshRenderer* second = MeshObject("b_paint", Bounds());
  first->SetSharedMaterial(paint);
  second->SetSharedMaterial(paint);

  // The first material() call copies the shared material and puts the copy in the renderer's slot.
  // From then on sharedMaterial() returns that copy too, while the second renderer still points at
  // `paint`.
  const auto own = first->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, paint);
  EXPECT_EQ(own->name, "body_paint");
  EXPECT_EQ(own->shader, shader);
  EXPECT_EQ(first->material(), own) << "a second read gives the same copy";
  EXPECT_EQ(first->sharedMaterial(), own);
  EXPECT_EQ(second->sharedMaterial(), paint);
  // Changing the colour through the copy must not reach `paint`, or every renderer that shares it
  // would change as well.
  own->SetColor(Color{0, 0, 1, 1});
  EXPECT_EQ(paint->color(), (Color{1, 0, 0, 1})) << "the shared material is untouched";

  // A material set as the renderer's own is not copied again; a shared one is.
  auto wrap = std::make_shared<Material>(*paint);
  second->SetMaterial(wrap);
  EXPECT_EQ(second->material(), wrap);
  // Setting a shared material ends the slot's own state, so the next material() call copies again
  // instead of handing out `paint` itself.
  second->SetSharedMaterial(paint);
  EXPECT_NE(second->material(), paint);

  // A copy of the object shares the original's current material until it asks for its own.
  GameObject* copy = GameObject::Instantiate(first->gameObject());
  auto* copied = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(copied->sharedMaterial(), own);
  // Although `own` belonged to the first renderer, the clone holds it as a shared material. Its
  // first material() call therefore makes another copy, and the two objects can be recoloured
  // apart.
  EXPECT_NE(copied->material(), own);

  // Every slot: materials() copies each shared one once.
  auto glass = std::make_shared<Material>();
  // This renderer already had a material of its own, yet replacing the slots makes them all shared
  // again, so slot 0 is copied afresh. The null slot stays null and keeps its place, which keeps
  // the later indices stable.
  first->SetSharedMaterials({paint, glass, nullptr});
  const auto all = first->materials();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NE(all[0], paint);
  EXPECT_NE(all[1], glass);
  EXPECT_EQ(all[2], nullptr);
  // The vectors compare pointer by pointer, so a second call has to return the very same copies.
  EXPECT_EQ(first->materials(), all);
}

// A property exists on a material if a value was set on it or its shader declares it. This test
// needs no Engine: shaders and materials work without one.
TEST(MaterialTest, PropertiesComeFromValuesOrTheShaderAndSurviveAShaderSwap) {
  auto shader = Shader::Register("Car/Window", {"_Reflection"});
  EXPECT_EQ(Shader::Find("Car/Window"), shader);
  // Registering a known name again returns the existing shader and adds the new property to it.
  // The earlier "_Reflection" stays, as the material below shows.
  EXPECT_EQ(Shader::Register("Car/Window", {"_Tint"}), shader) << "one shader per name";
  EXPECT_TRUE(shader->HasProperty("_Tint"));
  EXPECT_EQ(Shader::Find("Car/Missing"), nullptr);
  EXPECT_EQ(Shader::Register(""), nullptr);

  Material material(shader);
  EXPECT_TRUE(material.HasProperty("_Reflection"));
  EXPECT_FALSE(material.HasProperty("_Fresnel"));
  // A property that is declared but has no value reads as null. An unknown float reads as 0 and an
  // unknown colour as a default Color, so a reader who must tell unset from zero has to ask
  // HasProperty.
  EXPECT_EQ(material.GetTexture("_Reflection"), nullptr);
  EXPECT_EQ(material.GetFloat("_Fresnel"), 0.0f);
  EXPECT_EQ(material.GetColor("_Other"), Color{});

  auto texture = std::make_shared<Texture2D>(4, 4);
  material.SetFloat("_Fresnel", 2.2f);
  material.SetTexture("_Cube", std::make_shared<Cubemap>(8));
  material.SetMainTexture(texture);
  material.SetTexture("_Cube", nullptr);  // cleared, still there
  EXPECT_TRUE(material.HasProperty("_Cube"));
  EXPECT_EQ(material.GetTexture("_Cube"), nullptr);

  Material copy(material);
  EXPECT_EQ(copy.GetFloat("_Fresnel"), 2.2f);
  EXPECT_EQ(copy.mainTexture(), texture) << "textures are shared by the copy";
  // The copy has its own value table, so this write leaves the original at 2.2.
  copy.SetFloat("_Fresnel", 1.3f);
  EXPECT_EQ(material.GetFloat("_Fresnel"), 2.2f);

  // Values live on the material and outlast the swap, so "_Fresnel" still reads 1.3. "_Reflection"
  // was known only through the old shader's declaration and disappears with it.
  copy.shader = Shader::Register("Car/RacePaint");
  EXPECT_EQ(copy.GetFloat("_Fresnel"), 1.3f);
  EXPECT_FALSE(copy.HasProperty("_Reflection"));
  const auto instance = InstantiateAsset(std::make_shared<Material>(copy));
  EXPECT_EQ(instance->shader, copy.shader);
  // A null asset gives a null instance, so callers can pass on an optional material unchecked.
  EXPECT_EQ(InstantiateAsset(std::shared_ptr<Material>()), nullptr);
}

TEST(RenderDataTest, LightmapsAndCubeMapFacesAreKeptPerEngine) {
  {
    // The inner scope ends this engine before the next one is made. The static LightmapSettings
    // calls act on the current engine's settings, so the mode and the list must start over with
    // `next`.
    Engine engine;
    EXPECT_EQ(LightmapSettings::lightmapsMode(), LightmapsMode::Single);
    auto far = std::make_shared<Texture2D>(2, 2);
    LightmapSettings::SetLightmapsMode(LightmapsMode::Dual);
    LightmapSettings::SetLightmaps({{far, nullptr}});
    ASSERT_EQ(LightmapSettings::lightmaps().size(), 1u);
    EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapFar, far);
  }
  Engine next;
  EXPECT_EQ(LightmapSettings::lightmapsMode(), LightmapsMode::Single);
  EXPECT_TRUE(LightmapSettings::lightmaps().empty());

  Cubemap cube(16);
  EXPECT_EQ(cube.width(), 16);
  auto face = std::make_shared<Texture2D>(16, 16);
  cube.SetFace(CubemapFace::NegativeY, face);
  EXPECT_EQ(cube.GetFace(CubemapFace::NegativeY), face);
  // A face that was never set reads as null; setting the face opposite does not fill it.
  EXPECT_EQ(cube.GetFace(CubemapFace::PositiveY), nullptr);
}

TEST(EffectsTest, ParticlesAndFlaresKeepTheirSettingsAndCopiesStartEmpty) {
  Engine engine;
  GameObject* smoke = GameObject::Create("smoke");
  auto* system = smoke->AddComponent<ParticleSystem>();
  // Playing starts as soon as the component is added, with no frame run in between.
  EXPECT_TRUE(system->isPlaying()) << "plays on awake";
  system->emissionRate = 25;
  system->Emit(3);
  // A negative count is ignored and does not subtract: the total stays 3, not -1.
  system->Emit(-4);
  EXPECT_EQ(system->particleCount(), 3);
  system->Stop();
  EXPECT_FALSE(system->isPlaying());
  auto* emitter = smoke->AddComponent<ParticleEmitter>();
  emitter->emit = false;
  emitter->Emit(5);
  auto* flare = smoke->AddComponent<LensFlare>();
  flare->brightness = -0.5f;

  // Cloning copies settings, not running state. The rate of 25 carries over, the three live
  // particles do not, and the copy plays although the original was stopped, because it goes
  // through its own awake.
  GameObject* copy = GameObject::Instantiate(smoke);
  EXPECT_EQ(copy->GetComponent<ParticleSystem>()->emissionRate, 25);
  EXPECT_EQ(copy->GetComponent<ParticleSystem>()->particleCount(), 0);
  EXPECT_TRUE(copy->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_FALSE(copy->GetComponent<ParticleEmitter>()->emit);
  EXPECT_EQ(copy->GetComponent<ParticleEmitter>()->particleCount(), 0);
  EXPECT_EQ(copy->GetComponent<LensFlare>()->brightness, -0.5f);
}

TEST(ResourcesAssetTest, TypedLoadsGiveTheRegisteredAssetOrNull) {
  Debug::SetConsoleEnabled(false);
  // Counts how often the texture's builder runs, which tells a cached load from a fresh build: 1
  // after the first loads, 2 after the unload, 3 in the second engine.
  int builds = 0;
  Resources::RegisterAsset("Textures/Reflection", [&] {
    ++builds;
    return std::make_shared<Texture2D>(8, 4);
  });
  Resources::RegisterAsset("Materials/Tire_1", [] { return std::make_shared<Material>(); });
  Resources::RegisterAsset("Anim/Spin", [] { return std::make_shared<AnimationClip>("spinA"); });
  Resources::RegisterAsset("Models/Engine", [] { return std::make_shared<TextAsset>("", "rpm 7000"); });
  Resources::RegisterAsset("Sounds/Click", [] { return std::make_shared<AudioClip>("click", 0.25f); });
  Resources::RegisterAsset("Broken/Throws", []() -> std::shared_ptr<Asset> { throw std::runtime_error("bad"); });
  Resources::RegisterAsset("Broken/Null", [] { return std::shared_ptr<Asset>(); });
  // Prefabs and assets are looked up separately, so this path can hold both: the untyped Load
  // gives the prefab and the typed one the text asset.
  Resources::RegisterPrefab("Models/Engine", [](GameObject& root) { root.AddComponent<MeshFilter>(); });

  EngineLogCapture log;
  {
    Engine engine;
    const auto texture = Resources::Load<Texture2D>("Textures/Reflection");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "Reflection") << "named after the path";
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(Resources::Load<Texture>("Textures/Reflection"), texture) << "a base type matches";
    EXPECT_EQ(Resources::Load<Texture2D>("Textures/Reflection"), texture);
    // The three loads so far, one of them through the base type, ran the builder once; the rest
    // came from the engine's loaded assets.
    EXPECT_EQ(builds, 1);
    EXPECT_NE(Resources::Load<Material>("Materials/Tire_1"), nullptr);
    EXPECT_EQ(Resources::Load<AnimationClip>("Anim/Spin")->name, "spinA") << "a builder's name stays";
    EXPECT_EQ(Resources::Load<TextAsset>("Models/Engine")->text(), "rpm 7000");
    EXPECT_EQ(Resources::Load<TextAsset>("Models/Engine")->name, "Engine");
    EXPECT_NE(Resources::Load("Models/Engine"), nullptr) << "a prefab at the same path is apart";
    EXPECT_FLOAT_EQ(Resources::Load<AudioClip>("Sounds/Click")->length, 0.25f);

    // Earlier lines are dropped so that the checks below can match only what these failing loads
    // report.
    log.lines.clear();
    // Asking for the wrong type gives null and logs the type actually registered, apart from the
    // case where nothing is registered at the path.
    EXPECT_EQ(Resources::Load<Material>("Textures/Reflection"), nullptr);
    EXPECT_TRUE(log.Said("'Textures/Reflection' is a Texture2D"));
    EXPECT_EQ(Resources::Load<Texture2D>("Textures/Missing"), nullptr);
    EXPECT_TRUE(log.Said("nothing at 'Textures/Missing'"));
    // An exception from a builder does not reach the caller: the load catches it, logs its text
    // and returns null. A builder that returns null gets a message of its own.
    EXPECT_EQ(Resources::Load<Texture2D>("Broken/Throws"), nullptr);
    EXPECT_TRUE(log.Said("failed to build: bad"));
    EXPECT_EQ(Resources::Load<Texture2D>("Broken/Null"), nullptr);
    EXPECT_TRUE(log.Said("built nothing"));

    // Unloading forgets the asset; its holder keeps it and the next load builds a new one.
    EXPECT_TRUE(Resources::UnloadAsset(texture));
    // This texture never came from a load, so unloading it reports false, yet the call still
    // counts: unloadAssetCount() reads 2 further down.
    EXPECT_FALSE(Resources::UnloadAsset(std::make_shared<Texture2D>(1, 1)));
    const auto again = Resources::Load<Texture2D>("Textures/Reflection");
    EXPECT_NE(again, texture);
    EXPECT_EQ(builds, 2);
    // The unloaded texture stays usable through the pointer held here, even though the path now
    // leads to a different object.
    EXPECT_EQ(texture->width(), 8);
    Resources::UnloadUnusedAssets();
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::unloadUnusedAssetsCount(), 2);
    EXPECT_EQ(Resources::unloadAssetCount(), 2);
    EXPECT_EQ(Resources::Load<Texture2D>("Textures/Reflection"), again) << "unused assets stay loaded";
  }
  // Registrations outlive an engine, while loaded assets and the unload counts belong to one. The
  // same path therefore loads without registering again, but through a new build.
  Engine next;
  EXPECT_EQ(Resources::unloadUnusedAssetsCount(), 0) << "counted per engine";
  ASSERT_NE(Resources::Load<Texture2D>("Textures/Reflection"), nullptr);
  EXPECT_EQ(builds, 3) << "each engine builds its own";
}

}  // namespace
