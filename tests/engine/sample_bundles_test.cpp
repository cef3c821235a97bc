// The sample bundles packed at build time, served over loopback HTTP and cached, read into render
// data: the car tree with its fixed names, layers and renderer bounds under a turned and scaled
// parent, the materials, the cube map, the environment with its lightmaps and door animation; and
// the render readers' faults.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/animation.h"
#include "engine/asset_bundle.h"
#include "engine/bundle_transfer.h"
#include "engine/caching.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/messages.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "tests/support/bundle_bytes.h"
#include "tests/support/test_images.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::BundleServer;
using testsupport::MakeBundleBytes;

// Each name serves as the file's stem, the path on the server and the name the loaded bundle
// reports.
const std::vector<std::string> kSampleBundles = {"car_1",  "25_4001",       "tires",
                                                 "75_1003", "car_materials", "garage_cubemap",
                                                 "garage_environment"};

std::string SampleBundle(const std::string& name) {
  return testsupport::ReadFileText(std::filesystem::path(VELOCARE_SAMPLE_BUNDLE_DIR) /
                                   (name + ".bundle"));
}

// Gives each test its own engine and a loopback server that offers all the packed samples. A
// sample that is missing or empty fails in SetUp, and gtest then skips the test body.
class SampleBundlesTest : public ::testing::Test {
 protected:
  Engine engine;
  BundleServer server;
  void SetUp() override {
    for (const auto& name : kSampleBundles) {
      const std::string bytes = SampleBundle(name);
      ASSERT_FALSE(bytes.empty()) << name << " was not packed";
      server.Serve("/" + name, bytes);
    }
  }
  // Loads one sample and checks which way it came. `expectCached` states whether the bundle should
  // already be in the cache, so a test has to load it once with false before it passes true.
  std::shared_ptr<AssetBundle> Load(const std::string& name, bool expectCached = false) {
    auto transfer = LoadFromCacheOrDownload(server.Url("/" + name, 1), 1);
    // A cached bundle is finished as soon as the call returns. A download is not, and needs the
    // engine to run frames until it completes.
    EXPECT_EQ(transfer->isDone(), expectCached) << name;
    EXPECT_TRUE(testsupport::RunUntilDone(engine, transfer));
    EXPECT_EQ(transfer->error(), "") << name;
    EXPECT_EQ(transfer->fromCache(), expectCached) << name;
    return transfer->assetBundle();
  }
};

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(SampleBundlesTest, APackedCarTreeInstantiatesWithItsNamesLayersAndRendererBounds) {
  auto bundle = Load("car_1");
  ASSERT_TRUE(bundle);
  GameObject* container = GameObject::Create("CarContainer");
  container->transform()->localPosition = {10, 0, 0};
  container->transform()->SetLocalEulerAngles({0, 90, 0});
  container->transform()->localScale = {2, 2, 2};
  GameObject* car = GameObject::Instantiate(bundle->mainAsset().As<GameObject>(), container->transform());
  // Unload(false) lets go of the bundle but leaves its loaded assets alive. Everything checked
  // from here on, down to the material's texture, must work without the bundle.
  bundle->Unload(false);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->name(), "car_1");

  for (const char* path : {"Body", "Body/Body_Paint", "Body/11_7/Hood_Paint", "WheelContainer",
                           "WheelContainer/WheelPivot0", "WheelContainer/WheelPivot1",
                           "WheelContainer/WheelPivot2", "WheelContainer/WheelPivot3",
                           "ColliderReference"}) {
    // Find follows a path through inactive objects too: "11_7" is switched off, yet the hood
    // beneath it is found.
    Transform* found = car->transform()->Find(path);
    ASSERT_NE(found, nullptr) << path;
    EXPECT_EQ(found->gameObject()->layer(), 8) << path;
  }
  EXPECT_FALSE(car->transform()->Find("Body/11_7")->gameObject()->activeSelf());
  // Of the three renderers, paint, glass and hood, the hood drops out because its parent is
  // inactive; passing true counts it as well.
  EXPECT_EQ(car->GetComponentsInChildren<Renderer>(false).size(), 2u);  // the hood is hidden
  EXPECT_EQ(car->GetComponentsInChildren<Renderer>(true).size(), 3u);

  // Mesh box centre (0, 0.62, 0), size (1.76, 1.24, 4.1); the container turns x into -z and z
  // into x, doubles every size and sits at x = 10.
  auto* paint = car->transform()->Find("Body/Body_Paint")->gameObject()->GetComponent<Renderer>();
  ASSERT_NE(paint, nullptr);
  const Bounds bounds = paint->bounds();
  // The height of the centre doubles from 0.62 to 1.24. The length of 4.1 becomes 8.2 along world
  // x, and the width of 1.76 becomes 3.52 along world z.
  ExpectNear(bounds.center, {10, 1.24f, 0}, "centre");
  ExpectNear(bounds.size(), {8.2f, 2.48f, 3.52f}, "size");
  EXPECT_TRUE(paint->useLightProbes);
  auto* glass = car->transform()->Find("Body/Body_Glass")->gameObject()->GetComponent<Renderer>();
  EXPECT_FALSE(glass->castShadows);

  const auto material = paint->sharedMaterial();
  ASSERT_TRUE(material);
  EXPECT_EQ(material->name, "car_1_Paint");
  EXPECT_EQ(material->shader, Shader::Find("Velocare/CarPaint"));
  EXPECT_EQ(material->color(), (Color{0.8f, 0.1f, 0.1f, 1}));
  EXPECT_FLOAT_EQ(material->GetFloat("_Shininess"), 0.7f);
  ASSERT_TRUE(material->GetTexture("_MaskTex"));
  EXPECT_EQ(material->GetTexture("_MaskTex")->width(), 8);
  // The hood shares the body's material until one asks for its own.
  auto* hood = car->transform()->Find("Body/11_7/Hood_Paint")->gameObject()->GetComponent<Renderer>();
  // Both renderers must hold the same object, not equal copies, so a change to the shared material
  // shows on body and hood together.
  EXPECT_EQ(hood->sharedMaterial(), material);

  auto* flare = car->transform()->Find("Body/HeadlightFlareLeft")->gameObject()->GetComponent<LensFlare>();
  ASSERT_NE(flare, nullptr);
  EXPECT_FLOAT_EQ(flare->brightness, 0.8f);
  auto* exhaust = car->transform()->Find("Body/Exhaust")->gameObject()->GetComponent<ParticleSystem>();
  ASSERT_NE(exhaust, nullptr);
  EXPECT_FALSE(exhaust->isPlaying());  // playOnAwake false
  EXPECT_FLOAT_EQ(exhaust->emissionRate, 20.0f);
  auto* collider = car->transform()->Find("ColliderReference")->gameObject()->GetComponent<BoxCollider>();
  ASSERT_NE(collider, nullptr);
  // The collider's size is in local units, so it equals the unscaled mesh box even though the
  // container doubles everything.
  ExpectNear(collider->size, {1.76f, 1.24f, 4.1f}, "collider");
}

TEST_F(SampleBundlesTest, EverySampleLoadsOverHttpThenFromTheCacheIntoRenderData) {
  // The first pass downloads every sample and fills the cache, which the second pass and all later
  // loads in this test depend on.
  for (const auto& name : kSampleBundles) {
    auto bundle = Load(name);
    ASSERT_TRUE(bundle) << name;
    // The bundle is unloaded with its assets, so the second pass has to read it from the cache and
    // cannot reuse an open one.
    bundle->Unload(true);
  }
  for (const auto& name : kSampleBundles) {
    auto bundle = Load(name, true);
    ASSERT_TRUE(bundle) << name;
    // The server still counts a single request after the second load, which shows that no request
    // was made to confirm the cached bytes.
    EXPECT_EQ(server.RequestsFor("/" + name), 1u) << name;
    EXPECT_EQ(bundle->name(), name);
  }

  auto materials = Load("car_materials", true);
  std::vector<std::string> names;
  // LoadAll returns assets in a fixed order and the comparison depends on it, so reordering the
  // materials in the sample fails here.
  for (const auto& material : materials->LoadAll<Material>()) names.push_back(material->name);
  EXPECT_EQ(names, (std::vector<std::string>{"standard_Paint", "standard_PaintTwoTone",
                                             "standard_Glass", "standard_Chrome", "Rubber"}));
  EXPECT_EQ(materials->LoadAll<Texture>().size(), 1u);

  auto cubemapBundle = Load("garage_cubemap", true);
  auto cubemap = cubemapBundle->mainAsset().As<Cubemap>();
  ASSERT_TRUE(cubemap);
  EXPECT_EQ(cubemap->width(), 4);
  // The cast relies on the six faces having the values 0 to 5.
  for (int face = 0; face < 6; ++face) {
    ASSERT_TRUE(cubemap->GetFace(static_cast<CubemapFace>(face))) << face;
  }
  // +x is red.
  EXPECT_EQ(cubemap->GetFace(CubemapFace::PositiveX)->GetPixel(0, 0), (Color32{200, 60, 60, 255}));

  auto environment = Load("garage_environment", true);
  std::vector<std::string> lightmaps;
  for (const auto& texture : environment->LoadAll<Texture2D>()) {
    if (texture->name.find("Lightmap") != std::string::npos) lightmaps.push_back(texture->name);
  }
  // The lightmaps come with -1 before -0, so the order is not one sorted by name. Code that needs
  // a lightmap's index must take it from the name and not from the position in the list.
  EXPECT_EQ(lightmaps, (std::vector<std::string>{"LightmapFar-1", "LightmapFar-0"}));
  auto clip = environment->Load<AnimationClip>("garage_door_open");
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->length(), 1.5f);
  ASSERT_EQ(clip->events().size(), 1u);
  EXPECT_EQ(clip->events()[0].functionName, "OnDoorOpened");
}

// Hears the door's event.
class DoorListener : public Component {
 public:
  COMPONENT_CLONE(DoorListener)
  int opened = 0;
  void OnDoorOpened() { ++opened; }
};

TEST_F(SampleBundlesTest, TheEnvironmentsDoorClipPlaysOnTheFrameClockAndCallsItsEvent) {
  // Clip events carry only a function name. The table maps that name to the method, so it has to
  // be registered before the clip reaches its event.
  MessageTable::Register("OnDoorOpened", &DoorListener::OnDoorOpened);
  auto bundle = Load("garage_environment");
  GameObject* garage = GameObject::Instantiate(bundle->mainAsset().As<GameObject>());
  // The listener sits on the same object as the Animation component, which is where the clip's
  // event is delivered.
  auto* listener = garage->AddComponent<DoorListener>();
  auto* animation = garage->GetComponent<Animation>();
  ASSERT_NE(animation, nullptr);
  EXPECT_FALSE(animation->isPlaying());  // not played automatically
  ASSERT_TRUE(animation->Play("garage_door_open"));
  // Two seconds run past the clip's 1.5, so it has stopped by itself and its event has fired.
  // Exactly one call shows that the event is not repeated on later frames.
  engine.RunFor(2.0);
  EXPECT_FALSE(animation->IsPlaying("garage_door_open"));
  EXPECT_EQ(listener->opened, 1);
  Transform* door = garage->transform()->Find("Door");
  // The door keeps the pose of the clip's end after playback stops; it does not return to where it
  // started.
  ExpectNear(door->localPosition, {0, 4.2f, 6}, "door");
  // The angle reads back as a positive value: 280 degrees is the same turn as -80.
  EXPECT_NEAR(door->localEulerAngles().x, 280.0f, 1e-3f);
  EXPECT_EQ(garage->transform()->Find("Floor")->gameObject()->GetComponent<Renderer>()->lightmapIndex, 0);
}

// Each case packs one faulty asset list, and opening it must fail as a whole with a text that
// names the fault.
TEST(RenderReadersTest, BadRenderDataFailsTheOpenWithAText) {
  Engine engine;
  const auto png = testsupport::MakePng(4, 4);
  const auto wide = testsupport::MakePng(4, 2);
  const std::string square(png.begin(), png.end());
  const std::string oblong(wide.begin(), wide.end());
  // Builds a cube map entry with faces - 1 square images followed by `last`. So (5, "sq.png") is
  // one image short, and (6, "wide.png") has the right count but ends on a 4 by 2 image.
  const auto cubemap = [](int faces, const char* last) {
    Json files = Json::array();
    for (int i = 0; i < faces - 1; ++i) files.push_back("sq.png");
    files.push_back(last);
    return Json{{"name", "sky"}, {"type", "Cubemap"}, {"files", files}};
  };
  const Json mesh = {{"name", "m"}, {"type", "Mesh"}, {"bounds", {{"center", {0, 0, 0}}, {"size", {1, 1, 1}}}}};
  // Wraps a component list in a one-object prefab, for faults that show up only when a component
  // names another asset.
  const auto tree = [](Json components) {
    return Json{{"name", "T"}, {"type", "GameObject"},
                {"object", {{"name", "T"}, {"components", std::move(components)}}}};
  };
  struct Case {
    const char* what;
    Json assets;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"five faces", {cubemap(5, "sq.png")}, "six images"},
      {"oblong face", {cubemap(6, "wide.png")}, "squares of one size"},
      {"texture slot naming a mesh",
       {mesh, {{"name", "mat"}, {"type", "Material"}, {"textures", {{"_MainTex", "m"}}}}},
       "texture 'm' is not of the expected type"},
      {"renderer naming a missing material", {tree({{{"type", "MeshRenderer"}, {"materials", {"gone"}}}})},
       "missing material 'gone'"},
      {"mesh filter naming a material as mesh",
       {{{"name", "mat"}, {"type", "Material"}}, tree({{{"type", "MeshFilter"}, {"mesh", "mat"}}})},
       "mesh 'mat' is not of the expected type"},
      {"bad key", {{{"name", "c"}, {"type", "AnimationClip"}, {"tracks", {{{"position", {{0, 1, 2}}}}}}}},
       "must be [time, x, y, z]"},
      {"bad wrap mode", {{{"name", "c"}, {"type", "AnimationClip"}, {"wrapMode", "Sometimes"}}},
       "unknown wrap mode 'Sometimes'"},
      {"colour of two numbers", {{{"name", "mat"}, {"type", "Material"}, {"colors", {{"_Color", {1, 2}}}}}},
       "'_Color' must be an array of 3 to 4 numbers"},
  };
  for (const Case& c : cases) {
    // The text starts empty for each case, so a message left by an earlier one cannot satisfy the
    // check.
    std::string error;
    EXPECT_FALSE(AssetBundle::LoadFromMemory(
        MakeBundleBytes({{"assets", c.assets}}, {{"sq.png", square}, {"wide.png", oblong}}), error))
        << c.what;
    // Only a part of the text is compared, so the reader may put context such as the asset's name
    // around it.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
  // Failed opens must leave nothing behind in the engine, including the cases that describe a
  // GameObject tree.
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(RenderReadersTest, UnloadAllObjectsDestroysTheBundlesAssets) {
  Engine engine;
  std::string error;
  auto bundle = AssetBundle::LoadFromMemory(
      MakeBundleBytes({{"assets", {{{"name", "mat"}, {"type", "Material"}}}}}), error);
  ASSERT_TRUE(bundle) << error;
  auto material = bundle->Load<Material>("mat");
  ASSERT_TRUE(material);
  bundle->Unload(true);
  // The pointer held here keeps the material's memory alive, so destroyed() can still be asked.
  // Holding a pointer does not keep the asset itself from being destroyed.
  EXPECT_TRUE(material->destroyed());

  auto kept = AssetBundle::LoadFromMemory(
      MakeBundleBytes({{"assets", {{{"name", "mat"}, {"type", "Material"}}}}}), error);
  auto keptMaterial = kept->Load<Material>("mat");
  // With false the bundle goes but its material lives on, the behaviour the car test relies on
  // after instantiating.
  kept->Unload(false);
  EXPECT_FALSE(keptMaterial->destroyed());
}

}  // namespace
