// The car picture capture: the packed sample car under a car sprite photographed into a temporary
// data folder, the PNGs read back (libpng, through Texture2D::LoadImage) for their size, their
// transparent background and the car's framing; the car put back as it was; the mask rule and
// the file names as tables; a car that cannot be captured writes nothing.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_texts.h"
#include "debug/capture/car_to_png.h"
#include "debug/debug_texts.h"
#include "engine/asset_bundle.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/render_texture.h"
#include "engine/system_info.h"
#include "foundation/atomic_file.h"
#include "foundation/game_object_util.h"
#include "scene/camera/scene_camera_touch_orbit.h"
#include "tests/support/engine_log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace Texts = DebugTexts;

// Checks how a car picture is put together, from the pixel rule and the file name up to finished
// PNG files. The first tests call static functions and need no engine. The rest use a fixture with
// a sample car, a switched-off capture camera and the capture tool; Run steps a capture coroutine
// to its end, and ReadPicture and OpaqueBox examine the file. A capture temporarily changes the
// car's rotation, its materials and the camera, so the tests compare these before and after.
TEST(CarToPngMaskTest, AlphaIsTheMaskInvertedWithTheFaintHalfCleared) {
  struct Case {
    uint8_t maskRed;
    uint8_t alpha;
  };
  // Alpha is 255 minus the mask's red, and a result under 128 becomes 0. Red 127 gives 128 and is
  // kept, while red 128 gives 127 and is cleared; 200 would give 55 and is cleared too.
  const Case cases[] = {{255, 0}, {0, 255}, {128, 0}, {127, 128}, {200, 0}, {10, 245}};
  std::vector<Color32> colour, mask;
  for (const Case& c : cases) {
    colour.push_back({12, 34, 56, 255});
    // The other channels hold different values, so reading the wrong one would give a wrong alpha.
    mask.push_back({c.maskRed, 0, 255, 7});  // only the mask's red counts
  }
  const std::vector<Color32> out = CarToPNG::CombineMask(colour, mask);
  ASSERT_EQ(out.size(), std::size(cases));
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i], (Color32{12, 34, 56, cases[i].alpha})) << "mask red " << int(cases[i].maskRed);
  }
  // A mask without pixels does not match six colours, and the answer is an empty picture.
  EXPECT_TRUE(CarToPNG::CombineMask(colour, {}).empty());
}

TEST(CarToPngNameTest, DefaultNameJoinsTheViewAndOthersReplaceThePlaceholder) {
  const std::string view = Texts::CaptureSteeredQuarterView;
  EXPECT_EQ(CarToPNG::FileNameFor(Texts::CaptureDefaultFileName, view), "car_SteeredQuarterView");
  // Each placeholder in the name is replaced, not just the first.
  EXPECT_EQ(CarToPNG::FileNameFor("gt_%VIEW%_and_%VIEW%", view),
            "gt_SteeredQuarterView_and_SteeredQuarterView");
  // A name without the placeholder stays the same whatever the view, so two views saved under it
  // would share one file name.
  EXPECT_EQ(CarToPNG::FileNameFor("plain", view), "plain");
  // Names that would leave the pictures' folder, or name no file.
  const std::string hostileNames[] = {"",    "..",         ".",   "../escape",          "/etc/passwd",
                                      "a/b", "a\\b", "bad\nname", std::string("nul\0x", 5)};
  // A refused name comes back as the empty string. The last entry is built with an explicit length
  // of 5, because without it the string would end at its null character and only "nul" would be
  // tested.
  for (const std::string& hostile : hostileNames) {
    EXPECT_EQ(CarToPNG::FileNameFor(hostile, view), "") << hostile;
  }
  // The data folder has to be redirected first, since PathFor builds its result below it, then
  // adds the pictures' subfolder and the extension.
  const std::filesystem::path folder = testsupport::UseTempDataFolder();
  EXPECT_EQ(CarToPNG::PathFor("x"),
            (folder / Texts::CaptureSubFolder / "x.png").string());
}

class CarToPngTest : public testing::Test {
 protected:
  // The temporary data folder is set in the initializer list, before the engine is created, so the
  // engine starts with that folder in place.
  CarToPngTest() : folder(testsupport::UseTempDataFolder()) {
    EngineOptions options;
    options.virtualFrameSeconds = 0.05;
    engine.emplace(options);
    // Larger than the steered picture's cap of 960 by 640, so the cap decides that picture's size
    // unless a test sets a smaller screen.
    Screen::SetResolution(2048, 1536);
    std::string error;
    bundle = AssetBundle::LoadFromFile(std::filesystem::path(VELOCARE_SAMPLE_BUNDLE_DIR) / "car_1.bundle", error);
    // A fatal assertion cannot be used in a constructor, so a failed load is only recorded here.
    // The tests that need the car therefore begin with ASSERT_TRUE(bundle).
    EXPECT_TRUE(bundle) << error;
    spriteObject = GameObject::Create("CarSprite");
    sprite = spriteObject->AddComponent<CarSprite>();
    if (bundle) {
      carBody = GameObject::Instantiate(bundle->mainAsset().As<GameObject>(), spriteObject->transform());
      carBody->SetName(std::string(CarSpriteTexts::CarObjectName));
    }
    GameObject* cameraObject = GameObject::Create("CaptureCamera");
    capture = cameraObject->AddComponent<Camera>();
    // Both the camera and its object start switched off, which is the state a capture has to bring
    // back.
    capture->SetEnabled(false);
    cameraObject->SetActive(false);

    GameObject* tool = GameObject::Create("CarToPNG");
    orbit = tool->AddComponent<SceneCameraTouchOrbit>();
    // Turned on so that a test can tell whether the capture restored it; a value left off would
    // show nothing.
    orbit->focusOnPartChange = true;
    tool->SetActive(true);
    png = tool->AddComponent<CarToPNG>();
    png->car = spriteObject->handle();
    png->captureCamera = capture->handle();
    auto black = std::make_shared<Material>();
    black->name = "Mask";
    // Black has red 0, which the mask rule turns into alpha 255, so the parts drawn with it come
    // out opaque. The white background has red 255 and becomes clear.
    black->SetColor(Material::kColorProperty, Color{0.0f, 0.0f, 0.0f, 1.0f});
    png->maskMaterial = black;
    engine->RunFrames(1);  // the sprite's Start forgets any definition
    sprite->definition = std::make_shared<CarDefinition>(nullptr);
    sprite->definition->carMaterial = "car_materials";
  }

  Renderer* RendererOf(const std::string& name) const {
    GameObject* object = GameObjectUtil::FindChildByName(spriteObject->transform(), name, true, false);
    // Null means either that no such child exists or that it has no renderer.
    return object ? object->GetComponent<Renderer>() : nullptr;
  }
  std::shared_ptr<Texture2D> ReadPicture(const std::string& fileName) const {
    const auto bytes = AtomicFile::Read(CarToPNG::PathFor(fileName));
    // Null stands for a missing file as well as for bytes that do not decode. The 2 by 2 size is
    // only a start, as LoadImage resizes the texture to the picture.
    if (!bytes) return nullptr;
    auto texture = std::make_shared<Texture2D>(2, 2);
    if (!texture->LoadImage(*bytes)) return nullptr;
    return texture;
  }
  // The box of the picture's pixels that are not fully transparent, as min x, min y, max x, max y.
  static std::array<int, 4> OpaqueBox(const Texture2D& picture) {
    // Starts inverted, with the minimum past the picture and the maximum at -1. A fully
    // transparent picture leaves it so, and that is why callers check that box[2] is not below
    // box[0] before using it.
    std::array<int, 4> box{picture.width(), picture.height(), -1, -1};
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        if (picture.GetPixel(x, y).a == 0) continue;
        box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
      }
    }
    return box;
  }
  void Run(Coroutine routine) {
    const CoroutineRef ref = png->StartCoroutine(std::move(routine));
    // Stops after ten frames at most, so a coroutine that never ends fails the check below instead
    // of hanging the test.
    for (int i = 0; i < 10 && ref.IsRunning(); ++i) engine->RunFrames(1);
    EXPECT_FALSE(ref.IsRunning());
  }

  // Members are destroyed in reverse order, so the bundle goes before the engine. The raw pointers
  // below own nothing and are valid only while their objects live in the engine.
  std::filesystem::path folder;
  std::optional<Engine> engine;
  std::shared_ptr<AssetBundle> bundle;
  GameObject* spriteObject = nullptr;
  GameObject* carBody = nullptr;
  CarSprite* sprite = nullptr;
  Camera* capture = nullptr;
  SceneCameraTouchOrbit* orbit = nullptr;
  CarToPNG* png = nullptr;
};

TEST_F(CarToPngTest, SaveWritesTwoTransparentPicturesAndPutsTheCarBack) {
  ASSERT_TRUE(bundle);
  // Starts from a turned car, so that resetting it to no rotation would not pass for putting it
  // back.
  spriteObject->transform()->SetRotation(Quaternion::Euler(0.0f, 20.0f, 0.0f));
  const Quaternion rotation = spriteObject->transform()->rotation();
  Renderer* paint = RendererOf("Body_Paint");
  ASSERT_NE(paint, nullptr);
  // Holding the old material keeps it alive, so its address cannot be reused and the later pointer
  // comparison really tells a copy from the original.
  const std::shared_ptr<Material> paintBefore = paint->sharedMaterial();
  ASSERT_NE(paintBefore, nullptr);
  GameObject* frontWheel = GameObjectUtil::FindChildByName(spriteObject->transform(),
                                                           std::string(Texts::CaptureSteerableWheels[1]), true, false);
  // Turned away from the tool's own wheel angles, so the check at the end can see that the capture
  // set them.
  frontWheel->transform()->localRotation = Quaternion::Euler(0.0f, 10.0f, 0.0f);

  // An empty name selects the default pattern, which gives each view its own file, such as
  // car_FrontQuarterView.
  Run(png->saveToPNG(""));

  struct Expected {
    const char* file;
    int width, height;
  } expected[] = {{"car_FrontQuarterView", 480, 320}, {"car_SteeredQuarterView", 960, 640}};
  for (const Expected& e : expected) {
    const auto picture = ReadPicture(e.file);
    ASSERT_TRUE(picture) << e.file;
    EXPECT_EQ(picture->width(), e.width);
    EXPECT_EQ(picture->height(), e.height);
    EXPECT_EQ(picture->GetPixel(0, 0).a, 0) << "the white background is clear";
    const auto box = OpaqueBox(*picture);
    ASSERT_GE(box[2], box[0]) << e.file << ": the car shows";
    // The opaque middle has the paint's colour (0.8, 0.1, 0.1) or the dark glass over it.
    const Color32 middle = picture->GetPixel((box[0] + box[2]) / 2, (box[1] + box[3]) / 2);
    EXPECT_EQ(middle.a, 255);
    // Red 0.8 of 255 is 204, the bare paint; 51 is what the dark glass gives. The middle of the
    // car may fall on either.
    EXPECT_TRUE(middle.r == 204 || middle.r == 51) << int(middle.r);
  }
  EXPECT_EQ(spriteObject->transform()->rotation(), rotation);
  EXPECT_EQ(sprite->definition->carMaterial, "car_materials");
  // Each marked part has a copy of the material it had, not the mask and not the same object.
  ASSERT_NE(paint->sharedMaterial(), nullptr);
  EXPECT_NE(paint->sharedMaterial(), paintBefore);
  EXPECT_EQ(paint->sharedMaterial()->name, paintBefore->name);
  EXPECT_EQ(paint->sharedMaterial()->color(), paintBefore->color());
  // The wheels turn back to the first wheel's world rotation, the camera is off again.
  EXPECT_NEAR(Quaternion::Angle(frontWheel->transform()->localRotation,
                                Quaternion::Euler(png->wheelRotation)), 0.0f, 0.01f);
  EXPECT_FALSE(capture->enabled());
  EXPECT_FALSE(capture->gameObject()->activeSelf());
  EXPECT_TRUE(orbit->focusOnPartChange);
  // With no target texture and no active render texture left behind, later drawing goes to the
  // screen again.
  EXPECT_EQ(capture->targetTexture, nullptr);
  EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(CarToPngTest, SideViewCentresTheCarAndNeverTurnsIt) {
  ASSERT_TRUE(bundle);
  spriteObject->transform()->SetRotation(Quaternion::Euler(0.0f, 35.0f, 0.0f));
  const Quaternion rotation = spriteObject->transform()->rotation();
  // Only frames the car; nothing is captured yet. The side view moves the camera alone and uses an
  // orthographic projection.
  png->positionCamera(Texts::CaptureSideView);
  EXPECT_EQ(spriteObject->transform()->rotation(), rotation);
  EXPECT_TRUE(capture->orthographic);

  Run(png->generateImage("side_%VIEW%", Texts::CaptureSideView));
  const auto picture = ReadPicture("side_SideView");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 480);
  const auto box = OpaqueBox(*picture);
  ASSERT_GE(box[2], box[0]);
  // The box includes its last pixel, hence the + 1: columns 100 to 379 give 480 / 2 = 240, the
  // middle of a picture 480 wide. One pixel of rounding is allowed.
  EXPECT_NEAR((box[0] + box[2] + 1) / 2.0, 240.0, 1.0);
  EXPECT_NEAR((box[1] + box[3] + 1) / 2.0, 160.0, 1.0);
  EXPECT_EQ(spriteObject->transform()->rotation(), rotation);

  // A perspective view corrects the car's rotation while it is framed, and the picture puts it back.
  png->positionCamera(Texts::CaptureFrontQuarterView);
  EXPECT_NE(spriteObject->transform()->rotation(), rotation);
}

TEST_F(CarToPngTest, SteeredPictureFollowsTheScreenUpToItsCap) {
  ASSERT_TRUE(bundle);
  // This screen is below the cap, so the steered picture takes its size; on the fixture's large
  // screen the same view is 960 by 640.
  Screen::SetResolution(480, 320);
  Run(png->generateImage("small", Texts::CaptureSteeredQuarterView));
  const auto picture = ReadPicture("small");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 480);
  EXPECT_EQ(picture->height(), 320);
  // Other views take the wheels' own angles; the steered one turns them by 25 degrees.
  GameObject* wheel = GameObjectUtil::FindChildByName(spriteObject->transform(),
                                                      std::string(Texts::CaptureSteerableWheels[0]), true, false);
  png->turnWheels(spriteObject, Texts::CaptureSteeredQuarterView);
  EXPECT_NEAR(wheel->transform()->localEulerAngles().y, 25.0f, 0.01f);
  png->wheelRotation = {0.0f, 5.0f, 0.0f};
  // An unknown view is not an error: the wheels take wheelRotation, and the 25 degrees from the
  // call before do not stay.
  png->turnWheels(spriteObject, "no such view");
  EXPECT_NEAR(wheel->transform()->localEulerAngles().y, 5.0f, 0.01f);

  // A screen of no size gives no picture: an error, no file.
  Screen::SetResolution(0, 0);
  // The log capture has to exist before the run, or the error would go unrecorded.
  testsupport::EngineLogCapture log;
  Run(png->generateImage("none", Texts::CaptureSteeredQuarterView));
  EXPECT_TRUE(log.Said("CarToPNG: nothing captured: a picture of 0 by 0"));
  EXPECT_FALSE(std::filesystem::exists(CarToPNG::PathFor("none")));
}

TEST_F(CarToPngTest, RefusedNamesAndIncompleteCarsWriteNothing) {
  ASSERT_TRUE(bundle);
  const Quaternion rotation = spriteObject->transform()->rotation();
  {
    testsupport::EngineLogCapture log;
    Run(png->generateImage("../escape_%VIEW%", Texts::CaptureFrontQuarterView));
    EXPECT_TRUE(log.Said("is refused"));
  }
  EXPECT_TRUE(png->lastWrittenPath.empty());
  // From the pictures' subfolder, ".." leads to the data folder itself, so this is where the file
  // would have landed.
  EXPECT_FALSE(std::filesystem::exists(folder / "escape_FrontQuarterView.png"));
  // The subfolder may or may not have been created, but it has to hold nothing. Existence is
  // checked first because is_empty throws for a path that is not there.
  EXPECT_FALSE(std::filesystem::exists(folder / Texts::CaptureSubFolder) &&
               !std::filesystem::is_empty(folder / Texts::CaptureSubFolder));
  EXPECT_EQ(spriteObject->transform()->rotation(), rotation);
  // The paint still has its own colour, so no part was left wearing the black mask.
  EXPECT_EQ(RendererOf("Body_Paint")->sharedMaterial()->color(), (Color{0.8f, 0.1f, 0.1f, 1.0f}));

  // Without the steerable wheels, then without the car sprite: an error, no file, nothing changed.
  GameObject* wheel = GameObjectUtil::FindChildByName(spriteObject->transform(),
                                                      std::string(Texts::CaptureSteerableWheels[0]), true, false);
  // Wheels are found by name, so renaming one hides it from the tool without destroying it, and
  // the name can be given back later.
  wheel->SetName("Gone");
  {
    testsupport::EngineLogCapture log;
    Run(png->saveToPNG("x"));
    EXPECT_TRUE(log.Said("CarToPNG: nothing captured: the car has no steerable wheels"));
  }
  EXPECT_FALSE(capture->enabled());
  // Removes only the component; the object and the car body stay. Destruction needs the frame that
  // follows, and sprite must not be used after it.
  GameObject::Destroy(sprite);
  engine->RunFrames(1);
  // With the wheels complete again, the missing CarSprite is the only reason left for the next run
  // to fail.
  wheel->SetName(Texts::CaptureSteerableWheels[0].data());
  {
    testsupport::EngineLogCapture log;
    Run(png->generateImage("x", Texts::CaptureSideView));
    EXPECT_TRUE(log.Said("no CarSprite"));
  }
  // Both failed runs used the name x, so this one check covers them both.
  EXPECT_FALSE(std::filesystem::exists(CarToPNG::PathFor("x")));
}

}  // namespace
