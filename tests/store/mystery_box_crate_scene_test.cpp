// The crate processes on the sample crate bundle served from a loopback host into the asset
// manager: the scene bound by its names, each process's clips and completion at the bundle's clip
// lengths on the virtual clock, the crate sound 1000 ms after an opening starts and 750 ms after a
// closing starts, and the crate's material taken from the bundle's materials.
#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/material.h"
#include "engine/render.h"
#include "store/mystery/mystery_box_crate_processes.h"
#include "store/mystery/mystery_box_texts.h"
#include "tests/car/assets_fixture.h"
#include "tests/car/sound_fixture.h"

namespace storetest {
namespace {

namespace X = MysteryBoxTexts;

// The crate screen's part the processes use, over the placed sample crate.
class SampleHost : public MysteryBoxCrateHost {
 public:
  const CrateScene& CrateSceneObjects() const override { return scene; }
  std::shared_ptr<MysteryBox> SelectedMysteryBox() const override { return nullptr; }
  const MaterialTable& MysteryBoxMaterialsDictionary() const override { return materials; }
  void UpdateUIForMysteryBox(const std::shared_ptr<MysteryBox>& /*box*/) override {}
  CrateScene scene;
  MaterialTable materials;
};

struct Placed : NotificationObserver {
  GameObject* instance = nullptr;
  MaterialMap materials;
  void On(const NSNotification& n) {
    const auto& payload = std::any_cast<const MysteryBoxMaterialsPayload&>(n.ExtraInfo);
    instance = std::any_cast<GameObject*>(payload.at("instance"));
    materials = std::any_cast<const MaterialMap&>(payload.at("materials"));
  }
  Placed() {
    NSNotificationCenter::DefaultCenter().AddObserver<&Placed::On>(this, MysteryBoxMaterialsLoadedNotification);
  }
};

class CrateSceneTest : public assetstest::BasicAssetsTest<AssetManager> {
 protected:
  void SetUp() override {
    soundtest::RegisterSoundClips();
    for (const auto& sound : SoundNames::kStreamSounds) ASSERT_TRUE(soundtest::WriteStreamFile(sound.name));
    sounds = GameObject::Create("SoundManager")->AddComponent<JUVSoundManager>();
    engine.RunFrame();
    sounds->LoadStreamSounds();
    engine.RunFrames(2);

    host.Serve(Path("mystery_box"), "mystery_box");
    AssetForScene request;
    request.url = Named("mystery_box")->assetUrl();
    request.version = 1;
    request.objectName = "MysteryBox";
    request.scale = 1.0;
    request.layer = -1;
    manager->LoadMysteryBoxAssets(request, {"CratePro", "CrateStreet"});
    testsupport::LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return placed.instance != nullptr || !log.Errors().empty(); }));
    ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
    ASSERT_NE(placed.instance, nullptr);
    crate.scene = MysteryBoxCrateHost::BindCrateScene(*placed.instance);
    for (const auto& [name, material] : placed.materials) crate.materials[name] = material;
  }
  AudioSource* CrateSound() {
    JUVAudioSource* sound = sounds->streamCategory().Find(std::string(SoundNames::kCrateOpenClose.name));
    return sound ? sound->source() : nullptr;
  }
  // Virtual seconds until the condition holds (at most `limit`).
  double SecondsUntil(const std::function<bool()>& condition, double limit = 5.0) {
    const double start = engine.unscaledTime();
    while (!condition() && engine.unscaledTime() - start < limit) engine.RunFrame(1.0 / 60);
    return engine.unscaledTime() - start;
  }

  soundtest::MasterVolumesRestorer volumes;
  JUVSoundManager* sounds = nullptr;
  Placed placed;
  SampleHost crate;
};

TEST_F(CrateSceneTest, TheSampleCrateIsBoundByNameWithItsClipsAndMaterials) {
  const auto& scene = crate.scene;
  ASSERT_TRUE(scene.crateSelectionCamera) << "the named object made a camera";
  ASSERT_TRUE(scene.crateOpeningCamera);
  ASSERT_TRUE(scene.crateStage);
  ASSERT_TRUE(scene.crateRoot);
  ASSERT_TRUE(scene.crateEntrance);
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_TRUE(scene.crateParts[i]) << i;
    EXPECT_NE(scene.crateParts[i]->GetComponent<Renderer>(), nullptr) << i;
  }
  EXPECT_EQ(scene.crateParts[1]->transform()->parent(), scene.crateParts[0]->transform());
  EXPECT_EQ(scene.crateParts[3]->transform()->parent(), scene.crateParts[2]->transform());
  Animation* root = scene.crateRoot->GetComponent<Animation>();
  for (const auto clip : {X::CrateEnterClip, X::CrateExitClip, X::CrateOpenClip, X::CrateCloseClip}) {
    EXPECT_NE(root->GetClip(std::string(clip)), nullptr) << clip;
  }
  ASSERT_NE(crate.materials.at("CratePro"), nullptr);
  // The enter swaps in a box's material from the bundle on all four parts.
  MysteryBoxCrateEnterProcess enter(crate);
  enter.SwapMaterial(crate.materials.at("CratePro"));
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(scene.crateParts[i]->GetComponent<Renderer>()->sharedMaterial()->name, "CratePro") << i;
  }
  // A scene without the crate's objects binds nothing and says what is missing.
  testsupport::LogCapture log;
  GameObject* empty = GameObject::Create("Empty");
  const auto bare = MysteryBoxCrateHost::BindCrateScene(*empty);
  EXPECT_FALSE(bare.crateStage);
  EXPECT_FALSE(bare.crateParts[0]);
  bool said = false;
  for (const std::string& line : log.Warnings()) said = said || line.find("no CrateStage in the crate scene") != std::string::npos;
  EXPECT_TRUE(said);
}

TEST_F(CrateSceneTest, TheProcessesRunOnTheBundlesClipsAndTheCrateSoundFollowsItsDelays) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<AbstractProcess>()> make;
    double seconds;      // the clip the process completes on
    double soundAfter;   // -1: no crate sound
  };
  const std::vector<Case> cases = {
      {"enter: the entrance's drop", [&] { return std::make_shared<MysteryBoxCrateEnterProcess>(crate); }, 1.0, -1},
      {"exit: the crate's exit", [&] { return std::make_shared<MysteryBoxCrateExitProcess>(crate); }, 0.8, -1},
      {"open: the camera's open", [&] { return std::make_shared<MysteryBoxCrateOpenProcess>(crate); }, 2.0, 1.0},
      {"close: the camera's close", [&] { return std::make_shared<MysteryBoxCrateCloseProcess>(crate); }, 1.5, 0.75},
  };
  AudioSource* sound = CrateSound();
  ASSERT_NE(sound, nullptr);
  for (const Case& c : cases) {
    const auto step = c.make();
    bool done = false;
    NotificationObserver observer;
    step->ProcessProgressable().EventComplete().AddObserver(&observer, [&](ProgressableEvent&) { done = true; });
    const int playsBefore = sound->playCount();
    const double start = engine.unscaledTime();
    double soundAt = -1;
    step->Start();
    while (!done && engine.unscaledTime() - start < 5.0) {
      engine.RunFrame(1.0 / 60);
      if (soundAt < 0 && sound->playCount() > playsBefore) soundAt = engine.unscaledTime() - start;
    }
    const double took = engine.unscaledTime() - start;
    ASSERT_TRUE(done) << c.name;
    EXPECT_NEAR(took, c.seconds, 2.0 / 60) << c.name;
    if (c.soundAfter < 0) {
      EXPECT_EQ(sound->playCount(), playsBefore) << c.name;
    } else {
      EXPECT_NEAR(soundAt, c.soundAfter, 1.5 / 60) << c.name;
    }
    SecondsUntil([] { return false; }, 2.0);  // every clip ends before the next case
  }
}

}  // namespace
}  // namespace storetest
