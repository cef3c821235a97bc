// A world for the bridge's scene steps: a temporary data folder with the real bundle cache, an
// engine on a virtual clock of 0.1 s frames with the frame timers, an asset manager, and a
// loopback host serving bundles made by the test (or answering 404, or cut short). A step runs
// as the only child of a started chain, so it is started from the chain's 0 ms timer as in a
// request; the fixture records how it ended.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/abstract_process.h"
#include "app/unity/unity_comm_manager.h"
#include "car/assets/asset_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "foundation/unity_timer.h"
#include "model/unity_asset.h"
#include "player/session_data_manager.h"
#include "scene/props/race_scene_props.h"
#include "tests/support/bundle_bytes.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace scenesteps {

// A bundle whose main asset is one object tree (children given as manifest objects).
inline std::string TreeBundle(const std::string& rootName,
                              nlohmann::ordered_json children = nullptr) {
  nlohmann::ordered_json object = {{"name", rootName}};
  if (!children.is_null()) object["children"] = std::move(children);
  nlohmann::ordered_json manifest = {
      {"name", rootName},
      {"mainAsset", rootName},
      {"assets", nlohmann::ordered_json::array(
                     {{{"name", rootName}, {"type", "GameObject"}, {"object", object}}})}};
  return testsupport::MakeBundleBytes(std::move(manifest));
}

// A bundle whose main asset is a material: nothing a scene loader could place.
inline std::string MaterialBundle(const std::string& name) {
  nlohmann::ordered_json manifest = {
      {"name", name},
      {"mainAsset", name},
      {"assets", nlohmann::ordered_json::array({{{"name", name}, {"type", "Material"}}})}};
  return testsupport::MakeBundleBytes(std::move(manifest));
}

inline std::shared_ptr<UnityAsset> Asset(const std::string& fileName, int version = 1) {
  MiniDataTypes::MiniUnityAsset row;
  row.set_filename(fileName);
  row.set_asset_version(version);
  return std::make_shared<UnityAsset>(row);
}

// How a step ended.
struct Ending {
  int completions = 0;
  int aborts = 0;
  bool Ended() const { return completions + aborts > 0; }
};

class SceneStepsTest : public testing::Test {
 public:
  static constexpr double kFrame = 0.1;

  SceneStepsTest() {
    Debug::SetConsoleEnabled(false);
    // Frames wait for the loopback host's answers, so that frame limits and the virtual clock's
    // time-outs count no transfer time.
    testsupport::PaceFrames(engine);
    UnityTimer::SharedInstance();
    SessionDataManager::SharedInstance().unityAssetBaseURLString = host.http().Url("/bundles/");
    // The sample track names the race-scene props, as the client registers them at start.
    RegisterSceneProps();
    manager = GameObject::Create("AssetManager")->AddComponent<AssetManager>();
  }

  static std::string Path(const std::string& name) { return "/bundles/" + name; }
  void Serve(const std::string& name, std::string bytes) {
    host.Serve(Path(name), std::move(bytes));
  }
  // Fills the cache with a served bundle, as a finished download would.
  void Precache(const UnityAsset& asset) {
    const auto transfer =
        LoadFromCacheOrDownload(UnityCommManager::AssetCacheURL(asset), asset.AssetVersion());
    ASSERT_TRUE(testsupport::RunUntilDone(engine, transfer));
    ASSERT_EQ(transfer->error(), "");
  }

  // Starts the step as the only child of a chain; its end is recorded in the returned record.
  std::shared_ptr<Ending> Run(const std::shared_ptr<AbstractProcess>& step) {
    auto ending = std::make_shared<Ending>();
    IProgressable& progress = step->ProcessProgressable();
    progress.EventComplete().AddObserver(ending.get(),
                                         [ending](ProgressableEvent&) { ++ending->completions; });
    progress.EventAborted().AddObserver(ending.get(),
                                        [ending](ProgressableEvent&) { ++ending->aborts; });
    endings_.push_back({step, ending});
    chain = std::make_shared<EmptyParentProcess>();
    chain->AddChildProcess(step);
    chain->Start();
    return ending;
  }

  // Frames until the condition holds; false after a minute of real time (loopback transfers end
  // in real time however fast the virtual frames run).
  bool RunUntil(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      engine.RunFrame();
    }
    return true;
  }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame();
  }
  bool Logged(const std::string& lead) const {
    for (const std::string& error : log.Errors()) {
      if (error.find(lead) != std::string::npos) return true;
    }
    return false;
  }

  std::filesystem::path dataFolder = testsupport::UseTempDataFolder();
  Engine engine{EngineOptions{ClockMode::Virtual, kFrame}};
  testsupport::BundleServer host;
  AssetManager* manager = nullptr;
  std::shared_ptr<EmptyParentProcess> chain;
  testsupport::LogCapture log;

 private:
  struct Kept {
    std::shared_ptr<AbstractProcess> step;
    std::shared_ptr<Ending> ending;
  };
  std::vector<Kept> endings_;
};

}  // namespace scenesteps
