// A world for the bundle downloads: a temporary data folder with the real bundle cache, an engine
// on a virtual clock of 0.1 s frames, an asset manager whose material and cube-map follow-ups are
// recorded, and loopback hosts that serve the packed sample bundles by path: fresh, answering an
// error status, cut short, or held until the test lets the transfer finish (a slow transfer).
// Every notification, AssetLoaded call and URL reported to the engine bridge is recorded. The
// session store gives the bundles' base address.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "car/assets/asset_manager.h"
#include "car/assets/asset_services.h"
#include "engine/bundle_transfer.h"
#include "engine/caching.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "foundation/notification_center.h"
#include "model/model_services.h"
#include "player/session_data_manager.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace assetstest {

// A packed sample bundle's bytes.
inline std::string SampleBundle(const std::string& name) {
  return testsupport::ReadFileText(std::filesystem::path(VELOCARE_SAMPLE_BUNDLE_DIR) /
                                   (name + ".bundle"));
}

// A loopback server of bundles by path (the request target without its query).
class BundleHost {
 public:
  enum class Mode { Serve, Hold, Status, Truncated };
  BundleHost() {
    server.SetScript([this](const testsupport::HttpServer::Request& request) {
      const std::string path = request.target.substr(0, request.target.find('?'));
      std::lock_guard lock(mutex_);
      ++counts_[path];
      const auto it = entries_.find(path);
      if (it == entries_.end()) return testsupport::HttpServer::Reply{404, "not here", {}};
      const Entry& entry = it->second;
      switch (entry.mode) {
        case Mode::Serve:
          return testsupport::HttpServer::Reply{200, entry.bytes, {}};
        case Mode::Hold:
          return testsupport::HttpServer::Reply{200, entry.bytes, {}, false, true};
        case Mode::Status:
          return testsupport::HttpServer::Reply{entry.status, "failed", {}};
        case Mode::Truncated:
          return testsupport::HttpServer::Reply{
              200, entry.bytes.substr(0, entry.bytes.size() / 2), {}};
      }
      return testsupport::HttpServer::Reply{500, "", {}};
    });
  }
  void Set(const std::string& path, Mode mode, std::string bytes = {}, int status = 200) {
    std::lock_guard lock(mutex_);
    entries_[path] = Entry{mode, std::move(bytes), status};
  }
  void Serve(const std::string& path, const std::string& sample) {
    Set(path, Mode::Serve, SampleBundle(sample));
  }
  void Hold(const std::string& path, const std::string& sample) {
    Set(path, Mode::Hold, SampleBundle(sample));
  }
  // "http://127.0.0.1:<port>" + path + "?v=" + version.
  std::string Url(const std::string& path, int version) const {
    return server.Url(path) + "?v=" + std::to_string(version);
  }
  size_t RequestsFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
  }
  size_t Requests() const { return server.requestCount(); }
  void Release() { server.ReleaseHeld(); }

  testsupport::HttpServer server;

 private:
  struct Entry {
    Mode mode = Mode::Serve;
    std::string bytes;
    int status = 200;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Entry> entries_;
  std::map<std::string, size_t> counts_;
};

// Follow-ups recorded (each waits a frame, as a real one would).
class RecordingAssetManager : public AssetManager {
 public:
  std::vector<std::string> followUps;
  Coroutine LoadMaterialCache(std::shared_ptr<AssetToDownload> job) override {
    followUps.push_back("materials " + job->assetUrl());
    co_await NextFrame();
  }
  Coroutine LoadCubeMapCo(std::shared_ptr<AssetToDownload> job) override {
    followUps.push_back("cubemap " + job->assetUrl());
    co_await NextFrame();
  }
};

struct Bridge : AssetServices {
  std::vector<std::string> available;
  void UIMIndividualAssetDownloadSuccess(const std::string& url) override {
    available.push_back(url);
  }
};

// The notifications of the downloads, with the engine time of each progress post.
struct Notifications : NotificationObserver {
  struct Progress {
    double time;
    AssetDownloadStatus status;
  };
  std::vector<Progress> progress;
  int successes = 0;
  int failures = 0;
  std::vector<std::string>* events = nullptr;
  std::function<void()> onFailure;
  Notifications() {
    auto& center = NSNotificationCenter::DefaultCenter();
    center.AddObserver<&Notifications::OnProgress>(this, UnityAssetDownloadProgressNotification);
    center.AddObserver<&Notifications::OnSuccess>(this, UnityContentSuccessNotification);
    center.AddObserver<&Notifications::OnFailure>(this, UnityContentFailureNotification);
  }
  void OnProgress(const NSNotification& n) {
    progress.push_back(
        {Engine::Current()->time(), std::any_cast<AssetDownloadStatus>(n.ExtraInfo)});
  }
  void OnSuccess() {
    ++successes;
    if (events) events->push_back("success");
  }
  void OnFailure() {
    ++failures;
    if (events) events->push_back("failure");
    if (onFailure) onFailure();
  }
  std::vector<std::string> ProgressUrls() const {
    std::vector<std::string> urls;
    for (const Progress& p : progress) urls.push_back(p.status.url);
    return urls;
  }
};

using Job = std::shared_ptr<AssetToDownload>;

// The world, with an asset manager of class M (the recording one, or the real one whose
// follow-ups fill the material and cube-map caches).
template <class M>
class BasicAssetsTest : public testing::Test {
 protected:
  static constexpr double kFrame = 0.1;

  BasicAssetsTest() {
    Debug::SetConsoleEnabled(false);
    // Frames wait for the loopback host's answers, so that frame limits count no transfer time.
    testsupport::PaceFrames(engine);
    baseUrl = host.server.Url("/bundles/");
    manager = GameObject::Create("AssetManager")->AddComponent<M>();
    notifications.events = &events;
    loaded = manager->add_AssetLoaded([this](const Job& job) {
      loadedJobs.push_back(job);
      events.push_back(std::string(job->loaded ? "loaded " : "given up ") + job->assetUrl());
    });
  }

  // A named job of the bundle base (served at /bundles/<name>).
  Job Named(const std::string& name, int version = 1,
            std::optional<std::string> type = std::nullopt, bool reportProgress = true) {
    return std::make_shared<AssetToDownload>(name, version, 0, std::move(type), reportProgress);
  }
  static std::string Path(const std::string& name) { return "/bundles/" + name; }

  // Fills the cache with the bundle as a download would.
  void Precache(const std::string& name, int version = 1) {
    const auto transfer = LoadFromCacheOrDownload(Named(name, version)->assetUrl(), version);
    ASSERT_TRUE(RunUntil([&] { return transfer->isDone(); }));
    ASSERT_EQ(transfer->error(), "");
  }

  // Frames until the condition holds; false after a minute of real time (loopback transfers end
  // in real time, however fast the virtual frames run).
  bool RunUntil(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      engine.RunFrame();
    }
    return true;
  }
  bool RunUntilRequests(const BundleHost& on, size_t count) {
    return RunUntil([&] { return on.Requests() >= count; });
  }
  // Starts a coroutine of the manager on a component of the screen that waits.
  void StartOnScreen(Coroutine body) { screen->StartCoroutine(std::move(body)); }

  std::filesystem::path dataFolder = testsupport::UseTempDataFolder();
  Engine engine{EngineOptions{ClockMode::Virtual, kFrame}};
  BundleHost host;
  // The session's base address of engine bundles, which it answers as the asset path service.
  std::string& baseUrl = SessionDataManager::SharedInstance().unityAssetBaseURLString;
  Bridge bridge;
  SlotInstallation<AssetServices> bridgeSlot = ServiceSlot<AssetServices>::InstallScoped(bridge);
  M* manager = nullptr;
  struct Screen : Component {};
  Screen* screen = GameObject::Create("Screen")->AddComponent<Screen>();
  std::vector<std::string> events;
  Notifications notifications;
  std::vector<Job> loadedJobs;
  AssetManager::AssetLoadedSubscription loaded;
  testsupport::LogCapture log;
};

using AssetsTest = BasicAssetsTest<RecordingAssetManager>;

}  // namespace assetstest
