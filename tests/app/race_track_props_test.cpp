// A race-track bundle with its props, served from a loopback host and placed by the asset
// manager's race-track loader: the strobe blinks, the stage lasers start their cycle in name
// order and the lens flare follows the scene camera, all built from the bundle's manifest.
#include <algorithm>
#include <string>

#include "app/unity/steps/scene_step_texts.h"
#include "app/unity/steps/unity_load_race_track_process.h"
#include "engine/lean_tween.h"
#include "engine/render.h"
#include "scene/props/race_scene_props.h"
#include "tests/app/scene_steps_fixture.h"

namespace scenesteps {
namespace {

// The track with a strobe, three stage lasers (listed out of name order) and a flare holder.
std::string TrackWithProps() {
  using Json = nlohmann::ordered_json;
  const Json track = Json::parse(R"({
    "name": "track", "layer": 2,
    "children": [
      {"name": "Road", "components": [
        {"type": "MeshFilter", "bounds": {"center": [0, 0, 200], "size": [12, 0.1, 400]}},
        {"type": "MeshRenderer"}]},
      {"name": "Strobe", "position": [6, 4, 20], "components": [{"type": "StrobeLight"}],
       "children": [
         {"name": "StrobeBulb", "components": [
           {"type": "MeshFilter", "bounds": {"center": [0, 0, 0], "size": [0.3, 0.3, 0.3]}},
           {"type": "MeshRenderer"}]}]},
      {"name": "StageLasers", "position": [-8, 0, 30], "components": [{"type": "StageLasers"}],
       "children": [
         {"name": "StageLaser2", "position": [0, 0, 4]},
         {"name": "StageLaser0", "position": [0, 0, 0]},
         {"name": "StageLaser1", "position": [0, 0, 2]}]},
      {"name": "FlareHolder", "position": [0, 8, 60],
       "components": [{"type": "LensFlareVisibilityControl"}],
       "children": [{"name": "Flare", "components": [{"type": "LensFlare"}]}]}]})");
  Json manifest = {
      {"name", "race_track_props"},
      {"mainAsset", "track"},
      {"assets", Json::array({{{"name", "track"}, {"type", "GameObject"}, {"object", track}}})}};
  return testsupport::MakeBundleBytes(std::move(manifest));
}

TEST_F(SceneStepsTest, TheSampleTracksPropsRunOnceLoadedFromLoopback) {
  RegisterSceneProps();
  GameObject* camera = GameObject::Create(std::string(PropTexts::SceneCameraObjectName));
  camera->transform()->SetPosition({20.0f, 8.0f, 60.0f});
  Serve("race_track_props", TrackWithProps());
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
