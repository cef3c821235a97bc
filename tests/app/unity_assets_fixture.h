// A world for the engine bridge's downloads: the request-queue world with a real asset manager,
// a catalogue written as store files into the temporary data folder and loaded by the library
// manager, and a loopback host that serves the packed sample bundles by path under the session's
// bundle base. The bridge's record of cached URLs is installed. Jobs() lists the names of the
// download jobs queued, in order (the one running first).
#pragma once

#include <string>
#include <vector>

#include "app/unity/unity_bridge_install.h"
#include "car/assets/asset_manager.h"
#include "player/session_data_manager.h"
#include "records/car_records.h"
#include "records/wheel_records.h"
#include "scene/props/race_scene_props.h"
#include "staticdata/static_data_library_manager.h"
#include "tests/app/unity_queue_fixture.h"
#include "tests/car/assets_fixture.h"
#include "tests/staticdata/store_fixture.h"
#include "tests/support/frame_pacing.h"

namespace unityqueue {

inline MiniDataTypes::MiniUnityAsset AssetRow(int32_t id, std::string name, std::string type,
                                              bool background, int32_t version = 1,
                                              int32_t crc = 0) {
  MiniDataTypes::MiniUnityAsset row;
  row.set_unity_asset_id(id);
  row.set_filename(std::move(name));
  row.set_type(std::move(type));
  row.set_background_load(background);
  row.set_asset_version(version);
  row.set_unity_crc(crc);
  return row;
}

inline MiniDataTypes::MiniCar CarRow(int32_t id, int32_t classId, int32_t version = 1,
                                     int32_t crc = 0) {
  MiniDataTypes::MiniCar row;
  row.set_car_id(id);
  row.set_car_class_id(classId);
  row.set_engine_id(1);
  row.set_make_id(1);
  row.set_asset_version(version);
  row.set_unity_crc(crc);
  return row;
}

inline MiniDataTypes::MiniWheel WheelRow(int32_t id, int32_t stage, int32_t category = 77,
                                         int32_t version = 1) {
  MiniDataTypes::MiniWheel row;
  row.set_wheel_id(id);
  row.set_stage(stage);
  row.set_part_category_id(category);
  row.set_asset_version(version);
  return row;
}

inline MiniDataTypes::MiniWheelToCar WheelToCarRow(int32_t wheelId, int32_t carId) {
  MiniDataTypes::MiniWheelToCar row;
  row.set_wheel_id(wheelId);
  row.set_car_id(carId);
  row.set_min_diameter(17);
  row.set_max_diameter(17);
  row.set_diameter_steps(1);
  return row;
}

class UnityAssetsTest : public UnityQueueTest {
 protected:
  UnityAssetsTest() {
    baseUrl = host.server.Url("/bundles/");
    // Frames wait for the loopback host's answers, so that frame limits and the virtual clock's
    // time-outs count no transfer time.
    testsupport::PaceFrames(engine);
    // The sample track names the race-scene props, as the client registers them at start.
    RegisterSceneProps();
    assets = GameObject::Create("AssetManager")->AddComponent<AssetManager>();
  }

  void LoadCatalogue() {
    ASSERT_FALSE(StaticDataLibraryManager::SharedInstance()
                     .PopulateAllLibrariesFromLocalStores()
                     .has_value());
  }
  static std::string Path(const std::string& name) { return "/bundles/" + name; }
  // The cache URL of a bundle of the base.
  std::string Url(const std::string& name, int version = 1) const {
    return baseUrl + name + "?v=" + std::to_string(version);
  }
  // A job's bundle name: its URL without the base and the version.
  std::string NameOf(const AssetToDownload& job) const {
    std::string url = job.assetUrl();
    if (url.starts_with(baseUrl)) url = url.substr(baseUrl.size());
    return url.substr(0, url.find('?'));
  }
  std::vector<std::shared_ptr<AssetToDownload>> JobList() const {
    std::vector<std::shared_ptr<AssetToDownload>> jobs;
    if (AssetManager::currentPrepJob()) jobs.push_back(AssetManager::currentPrepJob());
    for (const auto& job : AssetManager::prepQueue()) jobs.push_back(job);
    return jobs;
  }
  std::vector<std::string> Jobs() const {
    std::vector<std::string> names;
    for (const auto& job : JobList()) names.push_back(NameOf(*job));
    return names;
  }
  bool RunUntil(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      engine.RunFrame();
    }
    return true;
  }

  assetstest::BundleHost host;
  std::string& baseUrl = SessionDataManager::SharedInstance().unityAssetBaseURLString;
  SlotInstallation<AssetServices> cachedUrls = InstallUnityCommManagerAssetServices();
  AssetManager* assets = nullptr;
};

}  // namespace unityqueue
