// A world for the start-up chain: a temporary data folder, an engine on a virtual clock, the
// frame timers, the sound manager, and a loading screen that keeps what it is told. Names()
// gives a chain's children as their class names, so tests compare whole chains as tables.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "api/vc_web_constants.h"
#include "app/execute_block_process.h"
#include "app/loading/juv_loading_manager.h"
#include "app/loading/loading_controller.h"
#include "app/loading/loading_texts.h"
#include "app/loading/vc_unity_loading_claim_pending_race_process.h"
#include "app/loading/vc_unity_loading_clear_asset_bundle_cache.h"
#include "app/loading/vc_unity_loading_finalize_process.h"
#include "app/loading/vc_unity_loading_init_process.h"
#include "app/loading/vc_unity_loading_load_sound.h"
#include "app/loading/vc_unity_loading_localization_process.h"
#include "app/loading/vc_unity_loading_precalculate_process.h"
#include "app/loading/vc_unity_loading_start_download_process.h"
#include "app/loading/vc_unity_loading_static_data_process.h"
#include "app/loading/vc_unity_loading_user_process.h"
#include "app/serial_process_manager.h"
#include "app/unity/unity_scenes.h"
#include "car/assets/asset_manager.h"
#include "car/sound/juv_sound_manager.h"
#include "car/sound/sound_names.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "foundation/unity_timer.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_root.h"
#include "tests/app/screen_root_support.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/log_capture.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/screens/ui_screens.h"
#include "tests/support/temp_dir.h"

namespace loadingtest {

inline std::string Name(const AbstractProcess& step) {
  if (const auto* s = dynamic_cast<const VCUnityLoadingLoadSound*>(&step)) return "LoadSound(" + s->soundName + ")";
  if (dynamic_cast<const VCUnityLoadingInitProcess*>(&step)) return "Init";
  if (dynamic_cast<const VCUnityLoadingClearAssetBundleCache*>(&step)) return "ClearCache";
  if (dynamic_cast<const VCUnityLoadingStaticDataProcess*>(&step)) return "StaticData";
  if (dynamic_cast<const VCUnityLoadingUserProcess*>(&step)) return "User";
  if (dynamic_cast<const VCUnityLoadingLocalizationProcess*>(&step)) return "Localization";
  if (dynamic_cast<const VCUnityLoadingPrecalcualteDownloadRequirementsProcess*>(&step)) return "Precalculate";
  if (dynamic_cast<const VCUnityLoadingStartDownloadProcess*>(&step)) return "StartDownload";
  if (dynamic_cast<const VCUnityLoadingClaimPendingRaceProcess*>(&step)) return "ClaimPendingRace";
  if (dynamic_cast<const VCUnityLoadingFinalizeProcess*>(&step)) return "Finalize";
  if (dynamic_cast<const ExecuteBlockProcess*>(&step)) return "Block";
  return "?";
}

// A loading screen that records its label and progress switch.
class RecordingLoadingScreen : public LoadingController {
 public:
  void SetStepLabel(const std::string& text) override {
    LoadingController::SetStepLabel(text);
    labels.push_back(text);
  }
  void ProgressBarShouldRespondToLoadingEvents(bool respond) override {
    LoadingController::ProgressBarShouldRespondToLoadingEvents(respond);
    progressSwitches.push_back(respond);
  }
  std::vector<std::string> labels;
  std::vector<bool> progressSwitches;
};

class LoadingTest : public testing::Test {
 protected:
  LoadingTest() {
    Debug::SetConsoleEnabled(false);
    // Frames wait for the loopback hosts' answers, so that frame limits count no transfer time.
    testsupport::PaceFrames(engine);
    UnityTimer::SharedInstance();
    RegisterUnityScenes(engine);
    GameObject::Create("Sound")->AddComponent<JUVSoundManager>();
    // The bundle manager of the start downloads (with no catalogue it has nothing to fetch).
    GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    manager.loadingController = &screen;
    apptest::MakeScreenStackRoot();
  }
  // The screen is the fixture's own, not a scene object: the manager outlives the case and must
  // not keep it (the next case's reload would write into it).
  ~LoadingTest() override {
    if (manager.loadingController == &screen) manager.loadingController = nullptr;
  }
  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(parent->transform(), false);
    return object;
  }
  // The open alerts, oldest first.
  static std::vector<JUVAlertView*> Alerts() {
    std::vector<JUVAlertView*> alerts;
    for (AbstractPopup* popup : NavigationCommander::SharedInstance().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) alerts.push_back(alert);
    }
    return alerts;
  }

  // Stores the streamed sound file of that name.
  static void StoreSound(const std::string& name) {
    const std::filesystem::path path = JUVSoundManager::StreamSoundFilePath(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "ogg";
  }
  static std::vector<std::string> AllSoundNames() {
    std::vector<std::string> names;
    for (const auto& sound : SoundNames::kStreamSounds) names.emplace_back(sound.name);
    names.emplace_back(SoundNames::kMusic);
    return names;
  }
  // The children of the current chain not started yet.
  std::vector<std::string> Queued() const {
    std::vector<std::string> names;
    if (!manager.GameLoadingProcess) return names;
    for (const auto& child : manager.GameLoadingProcess->Manager().queuedProcesses()) names.push_back(Name(*child));
    return names;
  }
  // The class of the chain's running child, "" when none runs.
  std::string CurrentStep() const {
    if (!manager.GameLoadingProcess) return "";
    const SerialProcessManager& steps = manager.GameLoadingProcess->Manager();
    if (steps.runningCount() == 0) return "";
    return Name(*steps.runningProcesses().front());
  }
  // The server-time reply as the first step receives it.
  static void AnswerInit(const nlohmann::ordered_json& reply) {
    NSNotificationCenter::DefaultCenter().PostNotification(VCWebNotifications::NetworkConnectedSuccess, reply);
  }
  // A log-in reply that signed in the player of that id (empty: a reply without a user id).
  static void SignIn(const std::string& userId) {
    auto user = std::make_shared<User>();
    user->UserID = userId;
    UserDataManager::SharedInstance().SetUser(user);
    NSNotificationCenter::DefaultCenter().PostNotification(VCWebNotifications::UserDataReceivedSuccess);
  }
  bool RunUntil(std::function<bool()> done, int frames = 2000) { return engine.RunUntil(std::move(done), frames); }

  std::filesystem::path dataFolder = testsupport::UseTempDataFolder();
  Engine engine{EngineOptions{ClockMode::Virtual, 0.1}};
  JUVLoadingManager& manager = JUVLoadingManager::SharedInstance();
  RecordingLoadingScreen screen;
  testsupport::LogCapture logCapture;
};

}  // namespace loadingtest
