// The sample race-track bundle with its props, served from a loopback host and placed by the
// asset manager's race-track loader: the strobe blinks, the stage lasers start their cycle in
// name order and the lens flare follows the scene camera, all built from the bundle's manifest.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/unity/steps/scene_step_texts.h"
#include "app/unity/steps/unity_load_race_track_process.h"
#include "engine/lean_tween.h"
#include "engine/render.h"
#include "scene/props/race_scene_props.h"
#include "tests/app/scene_steps_fixture.h"

namespace scenesteps {
namespace {

// The sample race-track bundle as the packer built it: a strobe, three stage lasers (listed in
// name order) and a flare holder beside the strip.
std::string SampleTrack() {
  std::ifstream in(std::filesystem::path(VELOCARE_SAMPLE_BUNDLE_DIR) / "race_track.bundle", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SceneStepsTest, TheSampleTracksPropsRunOnceLoadedFromLoopback) {
  GameObject* camera = GameObject::Create(std::string(PropTexts::SceneCameraObjectName));
  camera->transform()->SetPosition({20.0f, 8.0f, 60.0f});
  const std::string bundle = SampleTrack();
  ASSERT_FALSE(bundle.empty());
  Serve("race_track_props", bundle);
  AssetForScene request;
  request.url = host.http().Url("/bundles/race_track_props") + "?v=1";
  request.version = 1;
  request.objectName = std::string(SceneStepTexts::TrackRootName);
  request.scale = 1.0;
  manager->LoadRaceSceneAsset(request);
  ASSERT_TRUE(RunUntil([] { return GameObject::Find("StrobeBulb") != nullptr; }));
  GameObject* root = GameObject::Find(std::string(SceneStepTexts::TrackRootName));
  ASSERT_NE(root, nullptr);
  RunFrames(2);
  // The strobe: on for 5 of every 15 frames.
  auto* bulb = GameObject::Find("StrobeBulb")->GetComponent<MeshRenderer>();
  while (Time::frameCount() % 15 != 0) engine.RunFrame();  // just reset
  int on = 0;
  for (int i = 0; i < 30; ++i) {
    engine.RunFrame();
    on += bulb->enabled();
  }
  EXPECT_EQ(on, 10);
  // The lasers grow in name order.
  auto* lasers = GameObject::Find("StageLasers")->GetComponent<StageLasers>();
  ASSERT_EQ(lasers->lasers.size(), 3u);
  EXPECT_EQ(lasers->lasers[0].Get()->name(), "StageLaser0");
  EXPECT_GT(LeanTween::tweensRunning(), 0u);
  float tallest = 0.0f;
  for (int i = 0; i < 70; ++i) {  // a whole cycle
    engine.RunFrame();
    tallest = std::max(tallest, lasers->lasers[2].Get()->transform()->localScale.y);
  }
  EXPECT_FLOAT_EQ(tallest, 1.0f);
  // The flare, in line with the camera along x and within range, shines fully.
  auto* flare = GameObject::Find("Flare")->GetComponent<LensFlare>();
  EXPECT_FLOAT_EQ(flare->color.r, 1.0f);
  EXPECT_FLOAT_EQ(flare->color.a, 1.0f);
}

}  // namespace
}  // namespace scenesteps
