// The car's materials, paint, parts, cube map and wrap on the sample car, with the materials and
// cube-map bundles and the wrap images served on a loopback host: free and catalogue colours,
// two-colour paint, part materials, disabled sub-parts, part swaps, cube maps by scene and device,
// a single rebuild, and wraps that decode or do not.
#include <gtest/gtest.h>

#include <algorithm>

#include "car/sprite/car_fitting_texts.h"
#include "engine/render.h"
#include "tests/car/car_fitting_fixture.h"
#include "tests/support/test_images.h"

namespace {

using fittingtest::FittingTest;
namespace Texts = CarFittingTexts;

// The paint sits under this key in the car's copies whichever material it was copied from: after a
// "Chrome" override or a two-tone paint, the lookup with kPaint still finds it, and only the
// shader tells the source.
const std::string kPaint(Texts::PaintKey);
const std::string kTwoTone(Texts::PaintTextureKeyA);

// Materials are in the cache and a sprite exists before a test body starts, so the tests go
// straight to the definition and call RebuildMaterials or a method under test. The cube-map and
// wrap fixtures derive from this one and rely on the same state in their own constructors.
class MaterialsTest : public FittingTest {
 protected:
  MaterialsTest() {
    // Loaded before the sprite is made. The tests read "car_materials" from the cache with at(),
    // which throws if the set is not there.
    LoadMaterials();
    sprite = MakeSprite(1.4f);
  }
  // Category and display id together name the object the part shows: category 11 with display 7 is
  // "11_7" under the body. The id only identifies the part, so two parts can share an object. An
  // empty material leaves the part to the car's paint, and "none" disables no sub-part.
  static std::shared_ptr<CarSpritePart> Part(int32_t id, int32_t category, int32_t display,
                                             const std::string& material = "",
                                             const std::string& disabled = "none") {
    auto row = partstore::CarPartRow(id, fittingtest::kCarId, category);
    row.set_display_id(display);
    row.set_material(material);
    row.set_disabled_subparts(disabled);
    return std::make_shared<CarSpritePart>(std::make_shared<CarPart>(row), false);
  }
  GameObject* Body() { return sprite->bodyObject.Get(); }
  GameObject* Under(GameObject* parent, const std::string& name, bool active = true) {
    GameObject* object = GameObject::Create(name);
    // With false the local transform is kept, so the child simply moves to the parent's frame.
    object->transform()->SetParent(parent->transform(), false);
    object->SetActive(active);
    return object;
  }
  // The name must exist under the body and carry a Renderer, because neither lookup is checked
  // before use.
  Renderer* RendererOf(const std::string& name) { return Find(Body(), name)->GetComponent<Renderer>(); }

  CarSprite* sprite = nullptr;
};

TEST_F(MaterialsTest, AFreeColourPaintsTheCopyAndACatalogueOverrideCopiesThatMaterial) {
  const MaterialMap& set = AssetManager::materialCache().at("car_materials");
  sprite->definition->customColor = Color{0.2f, 0.4f, 0.6f, 1.0f};
  sprite->RebuildMaterials();
  ASSERT_EQ(sprite->carMaterials.size(), set.size()) << "one copy per key";
  const auto paint = sprite->carMaterials.at(kPaint);
  // Materials are held by shared pointer, so this compares identity and not content. Had the set's
  // own paint been handed out, the colour written for this car would show on every user of the
  // set.
  EXPECT_NE(paint, set.at(kPaint)) << "the car's own copy";
  EXPECT_EQ(paint->color(), (Color{0.2f, 0.4f, 0.6f, 1.0f}));
  // The plain mean of 0.2, 0.4 and 0.6 is 0.4, and a luminance weighting gives about 0.36, so the
  // colour falls on the dark side of 0.5 either way.
  EXPECT_FLOAT_EQ(paint->GetFloat("_FresnelPower"), 1.3f) << "grey value below 0.5";
  EXPECT_FLOAT_EQ(paint->GetFloat("_Shininess"), 0.6f) << "the set's values copied";
  EXPECT_EQ(set.at(kPaint)->color(), (Color{1, 1, 1, 1})) << "the set stays as it is";

  sprite->definition->colourId = 5;  // catalogue white with the override material "Chrome"
  sprite->RebuildMaterials();
  const auto chrome = sprite->carMaterials.at(kPaint);
  // customColor still holds the free colour of the first build, so this also shows that the colour
  // id decides which material becomes the paint.
  EXPECT_EQ(chrome->shader, set.at("Chrome")->shader);
  EXPECT_FLOAT_EQ(chrome->GetFloat("_Reflectivity"), 0.9f);
  EXPECT_NE(chrome, set.at("Chrome"));
  // One build makes two separate copies of "Chrome", one under the paint key and one under its
  // own. A part that asks for "Chrome" therefore does not share an object with the body paint, and
  // recolouring one leaves the other alone.
  EXPECT_NE(chrome, sprite->carMaterials.at("Chrome"));
}

TEST_F(MaterialsTest, ATwoColourPaintGetsTheColourAndItsShade) {
  sprite->definition->paintMaterialName = kTwoTone;
  struct Case {
    Color colour;
    Color shade;
  };
  // The shade is the colour multiplied by the mean of its three channels. White has mean 1 and
  // stays white, and red has mean 1/3, which gives 1/3. For (0.3, 0.6, 0.9) the mean is 0.6,
  // giving 0.18, 0.36 and 0.54.
  for (const Case& c : {Case{{1, 1, 1, 1}, {1, 1, 1, 1}}, Case{{1, 0, 0, 1}, {1.0f / 3.0f, 0, 0, 1}},
                        Case{{0.3f, 0.6f, 0.9f, 1}, {0.18f, 0.36f, 0.54f, 1}}}) {
    sprite->definition->customColor = c.colour;
    sprite->RebuildMaterials();
    const auto paint = sprite->carMaterials.at(kPaint);
    EXPECT_EQ(paint->shader->name, "Velocare/CarPaintTwoTone");
    // The colour is passed through unchanged and can be compared exactly, while the shade comes
    // out of float arithmetic and needs a tolerance.
    EXPECT_EQ(paint->GetColor(std::string(Texts::PaintColorProperty)), c.colour);
    const Color shade = paint->GetColor(std::string(Texts::PaintShadeProperty));
    EXPECT_NEAR(shade.r, c.shade.r, 1e-6f);
    EXPECT_NEAR(shade.g, c.shade.g, 1e-6f);
    EXPECT_NEAR(shade.b, c.shade.b, 1e-6f);
  }
}

TEST_F(MaterialsTest, AMissingPaintMaterialFallsBackToTheSetsPaintWithAWarning) {
  sprite->definition->paintMaterialName = "no_such_paint";
  sprite->definition->customColor = Color{0, 1, 0, 1};
  sprite->RebuildMaterials();
  const auto paint = sprite->carMaterials.at(kPaint);
  EXPECT_EQ(paint->shader->name, "Velocare/CarPaint");
  EXPECT_EQ(paint->color(), (Color{0, 1, 0, 1}));
  const std::vector<std::string> warnings = log.Warnings();
  // Both the fixed text and the missing name must stand in the same warning, and only one such
  // warning may appear. Other warnings are not counted.
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& w) {
                            return w.find(Texts::PaintMaterialMissingLog) != std::string::npos &&
                                   w.find("no_such_paint") != std::string::npos;
                          }),
            1);
}

TEST_F(MaterialsTest, PartsArePaintedAndAPartMaterialReplacesThePaint) {
  sprite->definition->parts = {Part(60, 11, 7)};
  std::vector<int> focus;
  // The focus events are collected in order, so the comparison further down checks their number as
  // well as their value.
  auto token = sprite->add_CameraFocusEvent([&](int category) { focus.push_back(category); });
  // One call does the whole chain: it stores the colour, rebuilds the materials, shows the part's
  // object, paints its renderers, moves the camera focus and posts the colour swap.
  sprite->ExternChangeColor(Color{0.1f, 0.1f, 0.8f, 1}, "");
  EXPECT_TRUE(Find(Body(), "11_7")->activeSelf());
  EXPECT_EQ(RendererOf("Hood_Paint")->sharedMaterial(), sprite->carMaterials.at(kPaint));
  EXPECT_EQ(sprite->carMaterials.at(kPaint)->color(), (Color{0.1f, 0.1f, 0.8f, 1}));
  EXPECT_NE(RendererOf("Body_Paint")->sharedMaterial(), sprite->carMaterials.at(kPaint))
      << "only part objects are painted";
  EXPECT_EQ(posts.colorSwapped, 1);
  EXPECT_EQ(focus, std::vector<int>{Texts::PaintCameraFocusCategory});

  sprite->definition->parts = {Part(61, 11, 7, "Chrome")};
  sprite->ExternChangeColor(Color{1, 1, 0, 1}, "");
  // "Hood_Paint" would take the paint by its name. The part's own material wins, and the renderer
  // gets the car's copy of "Chrome", not the one in the shared set.
  EXPECT_EQ(RendererOf("Hood_Paint")->sharedMaterial(), sprite->carMaterials.at("Chrome"));
  EXPECT_EQ(posts.colorSwapped, 2);

  // A catalogue colour: its id, and its override material as the paint.
  MiniDataTypes::MiniCarColor white;
  white.set_car_color_id(5);
  // This overload takes a catalogue colour instead of a free one. It ends in the same post, which
  // is why the counter goes to 3.
  sprite->ExternChangeColor(CarColor(white));
  EXPECT_EQ(sprite->definition->colourId, 5);
  EXPECT_EQ(sprite->carMaterials.at(kPaint)->shader,
            AssetManager::materialCache().at("car_materials").at("Chrome")->shader);
  EXPECT_EQ(posts.colorSwapped, 3);

  // Another material set named: the parts shown again, the materials kept.
  const auto materials = sprite->carMaterials;
  // Hidden by hand, so that finding it active afterwards can only come from SetMaterial.
  Find(Body(), "11_7")->SetActive(false);
  sprite->SetMaterial("car_materials_alt");
  EXPECT_EQ(sprite->definition->carMaterial, "car_materials_alt");
  EXPECT_TRUE(Find(Body(), "11_7")->activeSelf());
  // Map equality compares the shared pointers, so even a rebuild that produced identical values
  // would fail here.
  EXPECT_EQ(sprite->carMaterials, materials);
}

// A sub-part's name is cut at the first underscore and the rest must equal a listed name in full.
// With "Spoiler,Wing", "Spoiler_Glass" is cut to "Spoiler" and hidden, while "SpoilerWing_Paint"
// and "Winglet_Paint" are cut to "SpoilerWing" and "Winglet" and stay.
TEST_F(MaterialsTest, DisabledSubpartsAreHiddenByTheirNameBeforeTheFirstUnderscore) {
  GameObject* spoiler = Under(Body(), "12_3", false);
  GameObject* wingBase = Under(spoiler, "Spoiler");
  Under(wingBase, "Spoiler_Paint");
  // "Bolt" matches no listed name. It is expected to be hidden only because it hangs under
  // "Spoiler", so hiding must reach the children's own active flags.
  Under(wingBase, "Bolt");
  Under(spoiler, "Spoiler_Glass");
  // Starts inactive, like "Mirror_Paint" below, to show that activating a part also switches on
  // the sub-parts that are not disabled.
  Under(spoiler, "SpoilerWing_Paint", false);
  Under(spoiler, "Wing");
  Under(spoiler, "Winglet_Paint");
  Under(spoiler, "Mirror_Paint", false);
  sprite->PaintCar();  // collects the body's transforms
  std::vector<int> focus;
  auto token = sprite->add_CameraFocusEvent([&](int category) { focus.push_back(category); });

  sprite->ActivatePart(*Part(70, 12, 3, "", "Spoiler,Wing"));
  EXPECT_TRUE(spoiler->activeSelf());
  for (const char* hidden : {"Spoiler", "Spoiler_Paint", "Bolt", "Spoiler_Glass", "Wing"}) {
    EXPECT_FALSE(Find(spoiler, hidden)->activeSelf()) << hidden;
  }
  for (const char* shown : {"SpoilerWing_Paint", "Winglet_Paint", "Mirror_Paint"}) {
    EXPECT_TRUE(Find(spoiler, shown)->activeSelf()) << shown;
  }
  EXPECT_EQ(focus, std::vector<int>{12});

  sprite->SetSkipPartChangeCameraFocus(true);
  sprite->ActivatePart(*Part(70, 12, 3));  // "none": nothing disabled
  // The earlier activation had hidden this object. Activating the part with nothing disabled shows
  // it again, so no hidden state is carried over from one activation to the next.
  EXPECT_TRUE(Find(spoiler, "Spoiler_Paint")->activeSelf());
  EXPECT_EQ(focus.size(), 1u) << "focus skipped";
  sprite->DeactivatePart(*Part(70, 12, 3));
  EXPECT_FALSE(spoiler->activeSelf());
}

// A swap looks for a part of the same category in the definition and replaces it. Without one the
// definition and the visible objects stay as they are, yet the swap is still posted, so a listener
// cannot take the post as proof of a change.
TEST_F(MaterialsTest, SwappingAPartReplacesItsCategoryAndAMissingCategoryChangesNothing) {
  Under(Body(), "11_8", false);
  sprite->definition->parts = {Part(60, 11, 7)};
  sprite->RebuildMaterials();
  sprite->ActivatePart(*sprite->definition->parts[0]);

  // The definition holds only category 11, so this part of category 12 has nothing to replace.
  sprite->StartCoroutine(sprite->ExternSwapCarPart(Part(90, 12, 3)->carPart));
  EXPECT_EQ(posts.partSwapped, 0) << "posted after the next fixed update";
  engine.RunFrames(3);
  EXPECT_EQ(posts.partSwapped, 1);
  ASSERT_EQ(sprite->definition->parts.size(), 1u);
  EXPECT_EQ(sprite->definition->parts[0]->id(), 60);
  EXPECT_TRUE(Find(Body(), "11_7")->activeSelf());

  sprite->StartCoroutine(sprite->ExternSwapCarPart(Part(62, 11, 8)->carPart));
  engine.RunFrames(3);
  EXPECT_EQ(posts.partSwapped, 2);
  // The new part takes the old one's slot, and the old object is hidden as the new one is shown;
  // otherwise both hoods would be visible together.
  EXPECT_EQ(sprite->definition->parts[0]->id(), 62);
  EXPECT_FALSE(Find(Body(), "11_7")->activeSelf());
  EXPECT_TRUE(Find(Body(), "11_8")->activeSelf());
}

class CubeMapTest : public MaterialsTest {
 protected:
  CubeMapTest() {
    bridge.cubeMaps["Garage"] = Asset("garage_cubemap");
    bridge.cubeMaps["Showroom"] = Asset("showroom_cubemap");
  }
  // The name serves as file name and as type, so a request for the asset can be counted on the
  // host under "/bundles/" followed by that name.
  static std::shared_ptr<UnityAsset> Asset(const std::string& name) {
    MiniDataTypes::MiniUnityAsset record;
    record.set_filename(name);
    record.set_asset_version(1);
    record.set_type(name);
    return std::make_shared<UnityAsset>(record);
  }
  // Frames of the virtual clock with the loopback transfers given real time to end.
  void Settle() {
    // The wait ends on the cube-map post. The few extra frames let work that follows the post
    // finish before a test looks at the materials.
    RunUntil([&] { return posts.cubemapLoaded > 0; });
    engine.RunFrames(5);
  }
};

TEST_F(CubeMapTest, NoCubeMapIsRequestedInSceneNineOrOnALowMemoryDevice) {
  bridge.scene = 9;
  // Points at the same bundle as "Garage", so the single request count below covers both names.
  bridge.cubeMaps["Tutorial"] = Asset("garage_cubemap");
  sprite->RebuildMaterials();
  bridge.scene = 2;
  deviceFlags.SetLowMemory(true);
  sprite->RebuildMaterials();
  // Frames are run before the checks so that a request put off to a later frame would still have
  // its chance to show up.
  engine.RunFrames(10);
  EXPECT_EQ(host.RequestsFor("/bundles/garage_cubemap"), 0u);
  EXPECT_EQ(AssetManager::get_CachedCubeMapType(), "");
  EXPECT_EQ(sprite->carMaterials.at(kPaint)->GetTexture(std::string(Texts::CubemapProperty)), nullptr);
}

TEST_F(CubeMapTest, AShowroomPaintInTheGarageLoadsTheShowroomCubeMapAndRebuildsOnce) {
  // This paint name alone makes the build ask for the showroom map; the garage bundle is never
  // requested.
  sprite->definition->paintMaterialName = std::string(Texts::CubemapPaintName2);
  sprite->RebuildMaterials();
  sprite->RebuildMaterials();  // asks again while the first request loads
  const std::shared_ptr<Material> before = sprite->carMaterials.at(kPaint);
  int rebuilds = 0;
  std::shared_ptr<Material> seen = before;
  // Each rebuild makes new copies, so a changed paint pointer between two polls marks one rebuild.
  // Starting from the pointer of the second build leaves the two explicit builds out of the count.
  ASSERT_TRUE(RunUntil([&] {
    if (sprite->carMaterials.at(kPaint) != seen) {
      seen = sprite->carMaterials.at(kPaint);
      ++rebuilds;
    }
    return posts.cubemapLoaded > 0;
  }));
  engine.RunFrames(5);
  // Catches a second rebuild that comes after the post, for instance one owed to the repeated
  // request.
  if (sprite->carMaterials.at(kPaint) != seen) ++rebuilds;
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(posts.cubemapLoaded, 1);
  EXPECT_EQ(host.RequestsFor("/bundles/showroom_cubemap"), 1u);
  EXPECT_EQ(host.RequestsFor("/bundles/garage_cubemap"), 0u);
  const auto cube = AssetManager::cachedCubeMap();
  ASSERT_NE(cube, nullptr);
  // The cube map goes on every material of the car, not just on the paint.
  for (const auto& [key, material] : sprite->carMaterials) {
    EXPECT_EQ(material->GetTexture(std::string(Texts::CubemapProperty)), cube) << key;
  }
  EXPECT_EQ(sprite->GetCubemap(), cube);

  sprite->definition->cubemapMode = std::string(CarSpriteTexts::NoReflectionMode);
  // GetCubemap follows the mode at once, with the cube map still loaded. The materials are looked
  // at only after a rebuild has applied the mode to them.
  EXPECT_EQ(sprite->GetCubemap(), nullptr);
  sprite->RebuildMaterials();
  EXPECT_EQ(sprite->carMaterials.at(kPaint)->GetTexture(std::string(Texts::CubemapProperty)), nullptr);
}

TEST_F(CubeMapTest, AColourChangeDuringABuildDoesNotRebuildAgain) {
  sprite->RebuildMaterials();
  const std::shared_ptr<Material> built = sprite->carMaterials.at(kPaint);
  sprite->rebuildingMaterials = true;  // the load is still building, one frame per key
  sprite->ExternChangeColor(Color{0, 0, 1, 1}, "");
  // The same pointer means no rebuild took place, so the new colour is only stored in the
  // definition at this point.
  EXPECT_EQ(sprite->carMaterials.at(kPaint), built);
  EXPECT_EQ(posts.colorSwapped, 1) << "the waiting step still hears of it";
  sprite->rebuildingMaterials = false;
  Settle();  // the garage cube map asked for by the first build arrives
  EXPECT_NE(sprite->carMaterials.at(kPaint), built);
  // The blue was set while rebuilding was blocked. It appears now because the rebuild on the cube
  // map's arrival reads the colour from the definition.
  EXPECT_EQ(sprite->carMaterials.at(kPaint)->color(), (Color{0, 0, 1, 1}));
}

class WrapTest : public MaterialsTest {
 protected:
  WrapTest() {
    // Unequal sides, so that a mix-up of width and height would show.
    const std::vector<uint8_t> png = testsupport::MakePng(8, 4);
    host.Set("/files/wraps/wrap_7.png", assetstest::BundleHost::Mode::Serve,
             std::string(png.begin(), png.end()));
    // The transfer itself succeeds here; only the decoding can fail.
    host.Set("/files/wraps/wrap_8.png", assetstest::BundleHost::Mode::Serve, "not an image");
    windshield = Under(Body(), "Body_WindshieldGfx", false);
    // A wrap is set on materials the car already has, so they must be built before any test
    // attaches one.
    sprite->RebuildMaterials();
  }
  std::shared_ptr<Texture> WrapOf(const std::string& key) {
    return sprite->carMaterials.at(key)->GetTexture(std::string(Texts::WrapTextureProperty));
  }
  GameObject* windshield = nullptr;
};

TEST_F(WrapTest, TheWrapImageGoesOnThePaintMaterialsAndEndsTheWait) {
  sprite->definition->wrapId = 7;
  sprite->AttachGraphicsWrap();
  // Attaching only starts the download, so the wait is still on when the call returns.
  EXPECT_FALSE(sprite->IsCarWrapLoaded());
  EXPECT_TRUE(windshield->activeSelf()) << "wrap 7 shows the windshield graphics";
  ASSERT_TRUE(RunUntil([&] { return sprite->IsCarWrapLoaded(); }));
  const auto texture = WrapOf(kPaint);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 8);
  EXPECT_EQ(texture->height(), 4);
  // Both paint materials share one texture object; the image is not decoded once for each.
  EXPECT_EQ(WrapOf(kTwoTone), texture);
  EXPECT_EQ(WrapOf("Glass"), nullptr);
}

TEST_F(WrapTest, UndecodableWrapBytesShowNoWrapAndEndTheWait) {
  sprite->definition->wrapId = 8;
  sprite->AttachGraphicsWrap();
  // A failed decode must end the wait too, or whoever polls IsCarWrapLoaded would wait without
  // end.
  ASSERT_TRUE(RunUntil([&] { return sprite->IsCarWrapLoaded(); }));
  EXPECT_EQ(WrapOf(kPaint), nullptr);
  EXPECT_FALSE(windshield->activeSelf());

  const std::string garbage = "not an image";
  sprite->AttachBytesAsWrap(std::span(reinterpret_cast<const uint8_t*>(garbage.data()), garbage.size()));
  EXPECT_EQ(WrapOf(kPaint), nullptr);
  const std::vector<uint8_t> png = testsupport::MakePng(2, 2);
  // Works within the call: the texture is on the paint with no frame run in between. It also shows
  // that an earlier failed decode does not block a later good image.
  sprite->AttachBytesAsWrap(png);
  ASSERT_NE(WrapOf(kPaint), nullptr);
  EXPECT_EQ(WrapOf(kPaint)->width(), 2);
}

TEST_F(WrapTest, AWrapIdWithoutACatalogueWrapShowsNoWrap) {
  sprite->definition->wrapId = 99;
  sprite->AttachGraphicsWrap();
  // No frame is run first. With no catalogue entry there is nothing to download, so the wait is
  // over when the call returns.
  EXPECT_TRUE(sprite->IsCarWrapLoaded());
  EXPECT_EQ(log.Errors().size(), 1u) << "the definition's assertion";
  EXPECT_FALSE(windshield->activeSelf());
}

}  // namespace
