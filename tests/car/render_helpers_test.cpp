// Car render helpers: layers and shadow flags with the skip layer, fresnel strength by grey
// value, race shaders by part suffix and override colour, the shared wrap material, wheel
// mounting, and wrap file names from server paths.
#include <gtest/gtest.h>

#include <memory>

#include "car/sprite/car_render_helper.h"
#include "car/sprite/car_render_texts.h"
#include "car/sprite/car_wrap_assets_util.h"
#include "car/sprite/wheel_render_helper.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/layer_mask.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "foundation/device_targeting_util.h"
#include "model/car_color.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace Texts = CarRenderTexts;

// Compares component by component, so a failure names the axis. The tolerance absorbs float
// rounding from rotations and parenting.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The helpers write a property only if the shader has it, so this list decides what they can
// change on a part. Leaving out `_WrapTex` or `_FresnelPower`, as some tests do with shaders of
// their own, makes them pass over that step.
const std::vector<std::string> kCarProperties = {"_Color", "_ReflectTex", "_Cube", "_FresnelPower",
                                                 "_WrapTex"};

class RenderHelpersTest : public testing::Test {
 protected:
  // The race shaders and reflection textures are found by name, so they have to be registered
  // before a test first asks for the helper.
  RenderHelpersTest() {
    for (const std::string_view name :
         {Texts::RacePaintShader, Texts::RacePaintSimpleShader, Texts::RacePlasticShader,
          Texts::RaceWindowShader, Texts::RaceWindowSimpleShader, Texts::RaceGlassShader,
          Texts::RaceGlassSimpleShader}) {
      // These have a reflection slot but no `_Cube`, `_FresnelPower` or `_WrapTex`, unlike the car
      // shader the parts start with.
      Shader::Register(std::string(name), {"_Color", "_ReflectTex"});
    }
    for (const std::string_view name :
         {Texts::ReflectionTextureName, Texts::AlternateReflectionTextureName}) {
      const std::string texture(name);
      // The path comes from the device-targeting helper because it can differ by device. The name
      // is captured by value, since the factory runs on a later load, when the loop variable no
      // longer exists.
      Resources::RegisterAsset(
          DeviceTargetingUtil::GetTexturePath(Texts::ReflectionTextureFolder, name), [texture] {
            auto made = std::make_shared<Texture2D>(4, 4);
            made->name = texture;
            return made;
          });
    }
    carShader = Shader::Register("Velocare/CarPaint", kCarProperties);
  }

  // A part: an object with a renderer and (unless told otherwise) a material of the car shader.
  GameObject* Part(const std::string& name, Transform* parent, bool material = true,
                   bool shader = true) {
    // Every part with a material gets a new one of its own, so two parts share a material only if
    // the code under test made them. `material = false` leaves a renderer with no material,
    // `shader = false` a material with a null shader.
    GameObject* object = GameObject::Create(name);
    if (parent) object->transform()->SetParent(parent, false);
    auto* renderer = object->AddComponent<MeshRenderer>();
    if (material) {
      auto made = std::make_shared<Material>(shader ? carShader : nullptr);
      made->name = name + " material";
      renderer->SetSharedMaterial(made);
    }
    return object;
  }
  static std::shared_ptr<Material> MaterialOf(GameObject* object) {
    // Returns the very material the renderer holds, not a copy, so pointers can be compared and
    // changes show. The object must have a renderer.
    return object->GetComponent<Renderer>()->sharedMaterial();
  }

  // The order of these members matters: the temporary data folder is in place before the engine is
  // built and outlives it, and the log capture is built last. All of them exist before the
  // constructor body registers shaders and textures.
  std::filesystem::path dataFolder = testsupport::UseTempDataFolder();
  Engine engine;
  std::shared_ptr<Shader> carShader;
  testsupport::LogCapture log;
};

TEST_F(RenderHelpersTest, InitPropertiesLeavesTheSkipLayersSubtreeAsItIs) {
  CarRenderHelper& helper = CarRenderHelper::Instance();
  ASSERT_EQ(helper.carLayer, 8);
  ASSERT_EQ(helper.skipLayer, LayerMask::NameToLayer("CarKeepSettings"));
  GameObject* car = GameObject::Create("Car");
  GameObject* body = Part("Body_Paint", car->transform());
  GameObject* kept = Part("Shadow", car->transform());
  kept->SetLayer(helper.skipLayer);
  // The child is put on layer 3, not on the skip layer, so it keeps its settings only if the walk
  // stops at its parent instead of testing each object by itself.
  GameObject* keptChild = Part("ShadowBlob", kept->transform());
  keptChild->SetLayer(3);
  GameObject* hidden = Part("Spoiler_Paint", car->transform());
  // An inactive part has to be reached too, or it would turn up on the wrong layer once it is
  // shown.
  hidden->SetActive(false);

  // -1 asks for the helper's own car layer, 8; the second call below names layer 12 outright.
  helper.InitPropertiesRecursive(car->transform(), -1);
  EXPECT_EQ(car->layer(), 8);
  EXPECT_EQ(body->layer(), 8);
  EXPECT_EQ(hidden->layer(), 8);
  const Renderer* bodyRenderer = body->GetComponent<Renderer>();
  EXPECT_FALSE(bodyRenderer->castShadows);
  EXPECT_FALSE(bodyRenderer->receiveShadows);
  EXPECT_FALSE(bodyRenderer->useLightProbes);
  EXPECT_EQ(kept->layer(), helper.skipLayer);
  EXPECT_EQ(keptChild->layer(), 3);
  // Shadows are on by default for a new renderer, so true here means untouched.
  EXPECT_TRUE(keptChild->GetComponent<Renderer>()->castShadows);
  EXPECT_TRUE(keptChild->GetComponent<Renderer>()->receiveShadows);

  // A repeated pass overwrites the layer set by the first one, while the skipped subtree is again
  // left out.
  helper.InitPropertiesRecursive(car->transform(), 12);
  EXPECT_EQ(body->layer(), 12);
  EXPECT_EQ(keptChild->layer(), 3);
}

TEST_F(RenderHelpersTest, FresnelStrengthFollowsTheGreyValue) {
  // The grey weights sum to 0.9999, so white is not quite 1.
  EXPECT_NEAR(CarRenderHelper::ColorToGrayValue(Color{1, 1, 1, 1}), 0.9999f, 1e-6f);
  struct Case {
    Color colour;
    CarRenderHelper::FresnelPower fresnel;
    float strength;
  };
  // Three distinct values show which segment is used: low at grey 0, the middle value at 0.5, high
  // at 1, with straight lines between. Grey 0.75 gives 2 + 0.5 * (3 - 2) = 2.5.
  const CarRenderHelper::FresnelPower spread{1.0f, 2.0f, 3.0f};
  // With the defaults the strength stays at 1.3 up to mid grey and then climbs to 2.2 at white.
  // Pure green has the grey value 0.587, so with `spread` it gives 2 + (0.587 - 0.5) / 0.5 =
  // 2.174.
  const Case cases[] = {
      {{0, 0, 0, 1}, {}, 1.3f},
      {{0.5f, 0.5f, 0.5f, 1}, {}, 1.3f},
      {{1, 1, 1, 1}, {}, 2.2f},
      {{0, 0, 0, 1}, spread, 1.0f},
      {{0.5f, 0.5f, 0.5f, 1}, spread, 2.0f},
      {{0.75f, 0.75f, 0.75f, 1}, spread, 2.5f},
      {{1, 1, 1, 1}, spread, 3.0f},
      {{0, 1, 0, 1}, spread, 2.174f},
  };
  CarRenderHelper& helper = CarRenderHelper::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colour.r << " " << c.colour.g << " " << c.fresnel.low);
    Material material(carShader);
    helper.SetCarMaterialToColor(&material, c.colour, c.fresnel);
    EXPECT_EQ(material.color(), c.colour);
    // The tolerance has to cover the weights' sum of 0.9999: white comes out near 2.9998 instead
    // of 3.
    EXPECT_NEAR(material.GetFloat("_FresnelPower"), c.strength, 1e-3f);
  }
  // Without the property only the colour is set.
  Material plain(Shader::Register("Velocare/Plain", {"_Color"}));
  helper.SetCarMaterialToColor(&plain, Color{1, 0, 0, 1}, {});
  EXPECT_EQ(plain.color(), (Color{1, 0, 0, 1}));
  // An empty float list shows that the strength was not written at all, not merely written as 0.
  EXPECT_TRUE(plain.floats().empty());
  // There is nothing to check afterwards; a null material must simply be accepted.
  helper.SetCarMaterialToColor(nullptr, Color{}, {});
}

TEST_F(RenderHelpersTest, RaceShadersAreChosenByPartSuffixAndOverrideColour) {
  // A reference, so the shaders and textures can be read through it after the Instance() call
  // below has made sure they are loaded.
  const CarRenderHelper::Shared& shared = CarRenderHelper::shared();
  CarRenderHelper::Instance();
  ASSERT_NE(shared.racePaint, nullptr);
  ASSERT_NE(shared.reflection, nullptr);
  struct Case {
    std::string overrideMaterial;
    Color paint;  // the override's race colour; unset when none is expected
    bool alternate;
  };
  // The record has the hex colour 8080FF in every case. Copper, chrome and gold ignore it and use
  // fixed colours. For pearl_blue, 0x80 / 255 = 0.502 cubed is 0.126, and 0xFF stays 1.
  const Case cases[] = {
      {"", Color{}, false},
      {"copper", Color{0.7f, 0.48f, 0.29f, 1}, false},
      {"chrome", Color{1, 1, 1, 1}, false},
      {"gold", Color{1, 0.71f, 0.035f, 1}, false},
      // Another override: the hex colour's channels cubed; its name picks the pearl reflection.
      {"pearl_blue", Color{0.125f, 0.125f, 1, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overrideMaterial);
    // A new car for each case, because the pass changes shaders and textures on the parts' own
    // materials and would leave its marks on the next case.
    GameObject* car = GameObject::Create("Car");
    Transform* root = car->transform();
    GameObject* paint = Part("Body_Paint", root);
    GameObject* window = Part("Body_Window", root);
    // Hangs below the paint part, so it is reached only if the walk goes on into the children of a
    // part it has already handled.
    GameObject* glass = Part("Lamp_Glass", paint->transform());
    GameObject* carbon = Part("Hood_CarbonFiber", root);
    GameObject* metal = Part("Rim_Metallic", root);
    // Gives the metal part a cube map so that its removal can be seen; the pass clears the map but
    // keeps the shader.
    MaterialOf(metal)->SetTexture("_Cube", std::make_shared<Cubemap>(4));
    GameObject* satin = Part("Trim_PlasticSatin", root);
    GameObject* shiny = Part("Grille_PlasticShiny", root);
    // Has none of the underscore suffixes, yet is expected to become plastic like the two trims,
    // so the part name is matched on more than its ending.
    GameObject* tire = Part("TireFrontLeft", root);
    GameObject* other = Part("Seat_Leather", root);
    // This part and the next end in `_Paint` but cannot be painted: one has no material, the other
    // a material without a shader. Both must come through as they are, without a null being
    // followed.
    GameObject* bare = Part("Door_Paint", root, false);
    GameObject* unshaded = Part("Roof_Paint", root, true, false);

    MiniDataTypes::MiniCarColor record;
    record.set_hex_value("8080FF");
    record.set_override_material(c.overrideMaterial);
    CarRenderHelper::Instance().SetCarMaterialsForRacingRecursive(root, CarColor(record));

    // The alternate reflection applies to the paint alone. Window and carbon fibre keep the normal
    // one, even under a pearl override.
    const auto& paintReflection = c.alternate ? shared.alternateReflection : shared.reflection;
    if (c.overrideMaterial.empty()) {
      EXPECT_EQ(MaterialOf(paint)->shader, shared.racePaint);
      // Without an override the pass changes the shader but not the colour: the hex value is not
      // written to the material.
      EXPECT_EQ(MaterialOf(paint)->color(), Color{});
    } else {
      EXPECT_EQ(MaterialOf(paint)->shader, shared.overridePaint);
      const Color colour = MaterialOf(paint)->color();
      // 0.01 leaves room for the step from 0.125 to the exact 0.1264 that the hex byte gives.
      EXPECT_NEAR(colour.r, c.paint.r, 0.01f);
      EXPECT_NEAR(colour.g, c.paint.g, 0.01f);
      EXPECT_NEAR(colour.b, c.paint.b, 0.01f);
    }
    EXPECT_EQ(MaterialOf(paint)->GetTexture("_ReflectTex"), paintReflection);
    EXPECT_EQ(MaterialOf(window)->shader, shared.window);
    EXPECT_EQ(MaterialOf(window)->GetTexture("_ReflectTex"), shared.reflection);
    EXPECT_EQ(MaterialOf(glass)->shader, shared.glass);
    // Carbon fibre takes the plain race paint shader even when an override is set, so an override
    // does not recolour it.
    EXPECT_EQ(MaterialOf(carbon)->shader, shared.racePaint);
    EXPECT_EQ(MaterialOf(carbon)->GetTexture("_ReflectTex"), shared.reflection);
    EXPECT_EQ(MaterialOf(metal)->shader, carShader);
    EXPECT_EQ(MaterialOf(metal)->GetTexture("_Cube"), nullptr);
    for (GameObject* plastic : {satin, shiny, tire}) {
      EXPECT_EQ(MaterialOf(plastic)->shader, shared.plastic) << plastic->name();
    }
    // A suffix the pass does not know leaves the material alone.
    EXPECT_EQ(MaterialOf(other)->shader, carShader);
    EXPECT_EQ(MaterialOf(bare), nullptr);
    EXPECT_EQ(MaterialOf(unshaded)->shader, nullptr);
    // A paint name is not enough: without a shader the part does not count as painted, and neither
    // does a null transform.
    EXPECT_FALSE(CarRenderHelper::partIsUsingPaintMat(unshaded->transform()));
    EXPECT_FALSE(CarRenderHelper::partIsUsingPaintMat(nullptr));
  }
}

TEST_F(RenderHelpersTest, AWrapAppliedTwiceSharesOneMaterialAndDestroysTheOldTexture) {
  GameObject* car = GameObject::Create("Car");
  GameObject* body = Part("Body_Wrap", car->transform());
  // Nested below another wrap part, so both levels of the tree have to end up on the same
  // material.
  GameObject* door = Part("Door_Wrap", body->transform());
  GameObject* roof = Part("Roof_Paint", car->transform());
  GameObject* decal = Part("Decal_Wrap", car->transform());
  // This shader has no `_WrapTex`, so the part is a wrap by name only.
  MaterialOf(decal)->shader = Shader::Register("Velocare/Decal", {"_Color"});
  const auto roofMaterial = MaterialOf(roof);
  const auto first = std::make_shared<Texture2D>(8, 8);
  const auto second = std::make_shared<Texture2D>(8, 8);

  CarRenderHelper& helper = CarRenderHelper::Instance();
  helper.SetCarMaterialWithUVMap(car->transform(), first);
  // Kept to compare identity later: a second wrap must go into this same material, not into a new
  // one.
  const auto wrap = MaterialOf(body);
  EXPECT_EQ(MaterialOf(door), wrap);
  EXPECT_EQ(wrap->GetTexture("_WrapTex"), first);
  helper.SetCarMaterialWithUVMap(car->transform(), second);
  // The helper destroys the texture it replaces. The test's own shared pointer keeps the C++
  // object alive, so the flag can still be read.
  EXPECT_TRUE(first->destroyed());
  EXPECT_FALSE(second->destroyed());
  EXPECT_EQ(MaterialOf(body), wrap);
  EXPECT_EQ(MaterialOf(door), wrap);
  EXPECT_EQ(wrap->GetTexture("_WrapTex"), second);
  // The paint part must keep its very material, since only wrap parts are switched to the shared
  // one.
  EXPECT_EQ(MaterialOf(roof), roofMaterial);
  // A wrap part whose material has no wrap slot keeps its material.
  EXPECT_NE(MaterialOf(decal), wrap);
}

TEST_F(RenderHelpersTest, TheSameWrapAppliedAgainStaysAliveAndSet) {
  GameObject* car = GameObject::Create("Car");
  GameObject* body = Part("Body_Wrap", car->transform());
  GameObject* door = Part("Door_Wrap", body->transform());
  const auto texture = std::make_shared<Texture2D>(8, 8);

  CarRenderHelper& helper = CarRenderHelper::Instance();
  helper.SetCarMaterialWithUVMap(car->transform(), texture);
  // Here the old and the new texture are the same object. Destroying the old one as usual would
  // leave the car with a dead texture, so the swap has to notice that they are equal.
  helper.SetCarMaterialWithUVMap(car->transform(), texture);
  EXPECT_FALSE(texture->destroyed());
  EXPECT_EQ(MaterialOf(body)->GetTexture("_WrapTex"), texture);
  EXPECT_EQ(MaterialOf(door)->GetTexture("_WrapTex"), texture);
}

TEST_F(RenderHelpersTest, WheelsMountOnThePivotMirroredAndTurnedAsAsked) {
  GameObject* pivot = GameObject::Create("WheelPivot0");
  // The pivot is moved and turned so that mistakes show: a holder left at the world origin or
  // without the pivot's rotation would fail the local position and forward checks.
  pivot->transform()->SetPosition(Vector3{1, 0.3f, 2});
  pivot->transform()->SetEulerAngles(Vector3{0, 30, 0});
  GameObject* prefab = GameObject::Create("wheel");
  Part("Rim_Metallic", prefab->transform());
  struct Case {
    bool mirror, faceBackward;
    Vector3 scale;
    float facing;  // +1 the pivot's forward, -1 backward
  };
  // Mirroring negates the y scale only together with facing backward; with `mirror` alone the
  // scale stays positive. The direction depends on `faceBackward` and not on the mirror flag.
  const Case cases[] = {{true, true, {0.9f, -0.9f, 0.9f}, -1},
                        {false, true, {0.9f, 0.9f, 0.9f}, -1},
                        {true, false, {0.9f, 0.9f, 0.9f}, 1},
                        {false, false, {0.9f, 0.9f, 0.9f}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mirror << c.faceBackward);
    GameObject* holder =
        WheelRenderHelper::AddWheelToPivot(pivot, prefab, 0.9f, c.mirror, c.faceBackward);
    ASSERT_NE(holder, nullptr);
    // The pivot gathers one more holder per case, so the checks use the returned holder and do not
    // look for a child of the pivot.
    EXPECT_EQ(holder->transform()->parent(), pivot->transform());
    ExpectNear(holder->transform()->localPosition, {});
    ASSERT_EQ(holder->transform()->childCount(), 1);
    Transform* wheel = holder->transform()->GetChild(0);
    ExpectNear(wheel->localPosition, {});
    ExpectNear(wheel->localScale, c.scale);
    // Both forwards are in world space, so the pivot's 30 degree turn is part of the comparison
    // and only the sign differs.
    ExpectNear(wheel->forward(), pivot->transform()->forward() * c.facing);
  }
  EXPECT_EQ(WheelRenderHelper::AddWheelToPivot(nullptr, prefab, 1, false, false), nullptr);
  // Without a prefab the holder is still made, empty.
  EXPECT_EQ(WheelRenderHelper::AddWheelToPivot(pivot, nullptr, 1, false, false)
                ->transform()
                ->childCount(),
            0);
}

TEST_F(RenderHelpersTest, InstantiatedWheelsGoOnTheCarLayerWithTheCubeMapOnActiveParts) {
  GameObject* prefab = GameObject::Create("wheel");
  Part("Rim_Metallic", prefab->transform());
  // Switched off in the prefab, to tell the two steps apart: the layer reaches inactive parts, the
  // cube map does not.
  Part("Cap_Metallic", prefab->transform())->SetActive(false);
  const auto cube = std::make_shared<Cubemap>(4);
  GameObject* wheel = WheelRenderHelper::InstantiateWheel(prefab, cube);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->layer(), 8);
  GameObject* rim = wheel->transform()->Find("Rim_Metallic")->gameObject();
  GameObject* cap = wheel->transform()->Find("Cap_Metallic")->gameObject();
  EXPECT_EQ(cap->layer(), 8);
  // The cube map is set on the new wheel's material; the prefab's rim, checked below, must still
  // have none, so the two cannot be sharing one.
  EXPECT_EQ(MaterialOf(rim)->GetTexture("_Cube"), cube);
  EXPECT_EQ(MaterialOf(cap)->GetTexture("_Cube"), nullptr);
  // The prefab's own materials are untouched.
  EXPECT_EQ(
      MaterialOf(prefab->transform()->Find("Rim_Metallic")->gameObject())->GetTexture("_Cube"),
      nullptr);
  EXPECT_EQ(WheelRenderHelper::InstantiateWheel(nullptr, cube), nullptr);
}

TEST_F(RenderHelpersTest, WrapFileNamesComeFromServerPathsAndStayInTheWrapFolder) {
  // The name is what follows the last slash, cut at the question mark. A path ending in a slash
  // gives an empty name, while an empty or absent path gives no name at all; callers have to tell
  // these two apart.
  const std::pair<std::optional<std::string>, std::optional<std::string>> names[] = {
      {"http://host/wraps/flames.png?v=3", "flames.png"},
      {"flames.png?v=3", "flames.png"},
      {"http://host/wraps/stripes.jpg", "stripes.jpg"},
      {"http://host/wraps/", ""},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& [path, name] : names) {
    EXPECT_EQ(CarWrapAssetsUtil::getWrapFilenameFromServerFilePath(path), name)
        << path.value_or("(none)");
  }
  const std::string folder = DataFolder::PersistentDataPath() + "/wraps";
  EXPECT_EQ(CarWrapAssetsUtil::getWrapLocalFolderPath(), folder);
  EXPECT_EQ(CarWrapAssetsUtil::getWrapLocalFilePathForFilename("flames.png"),
            folder + "/flames.png");
  // The key is relative and leaves out the data folder, so it does not depend on where that folder
  // lies.
  EXPECT_EQ(CarWrapAssetsUtil::getVersioningKeyForFilename("flames.png"), "wraps/flames.png");
  // An empty name and "." would mean the folder itself, ".." and "../x.png" lead out of it, and a
  // backslash can act as a separator. The last name needs its length given, because a plain
  // literal would stop at the zero byte and become the valid name "a".
  for (const std::string& bad :
       {std::string(""), std::string("."), std::string(".."), std::string("../x.png"),
        std::string("a\\b.png"), std::string("a\0b", 3)}) {
    EXPECT_EQ(CarWrapAssetsUtil::getWrapLocalFilePathForFilename(bad), std::nullopt) << bad;
  }
  // One error for each of the six rejected names. The earlier calls therefore logged nothing, not
  // even for empty or absent server paths.
  EXPECT_EQ(log.Errors().size(), 6u);
}

}  // namespace
