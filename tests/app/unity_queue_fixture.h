// A world for the engine request queue: a temporary data folder, an engine on a virtual clock
// with the engine scenes registered, the frame timers, and steps that log when they run (with
// the frame), hold until told to finish, or never finish. Describe() gives a chain's steps as
// text ("UnityLoadSceneProcess(garage)"), so tests compare whole chains as tables.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/abstract_process.h"
#include "app/execute_block_process.h"
#include "app/serial_process_manager.h"
#include "app/unity/steps/dismiss_unity_overlay_process.h"
#include "app/unity/steps/dispatch_notification_process.h"
#include "app/unity/steps/mystery_box_load_data_process.h"
#include "app/unity/steps/unity_load_car_process.h"
#include "app/unity/steps/unity_load_garage_process.h"
#include "app/unity/steps/unity_load_mystery_box_assets_process.h"
#include "app/unity/steps/unity_load_scene_process.h"
#include "app/unity/steps/unity_load_showroom_process.h"
#include "app/unity/steps/unity_load_ss_user_car_process.h"
#include "app/unity/steps/unity_load_view_friend_garage_process.h"
#include "app/unity/steps/unity_set_cam_operator_process.h"
#include "app/unity/steps/unity_set_scene_director_process.h"
#include "app/unity/steps/unity_unload_cars_process.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_request_complete_process.h"
#include "app/unity/unity_scenes.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "foundation/unity_timer.h"
#include "model/ss_user_car.h"
#include "model/unity_asset.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace unityqueue {

// A step that logs "<name>@<frame>" when it runs; it holds when asked, until Finish().
class LoggingStep : public AbstractProcess {
 public:
  // The log is held by reference, so the vector has to outlive every step that may still run. In
  // the tests it is the fixture's own log member.
  LoggingStep(std::vector<std::string>& log, std::string name, bool holds)
      : log_(log), name_(std::move(name)), holds_(holds) {}
  // Ends the hold from outside: a test keeps the shared pointer that Step() returned and calls
  // this when the chain may go on.
  void Finish() { Complete(); }
  int runs = 0;

 protected:
  // The entry is written before the hold, so a step that never finishes still shows up in the log.
  // A step that does not hold makes no call to Complete() here and leaves its completion to the
  // base class.
  void Process() override {
    ++runs;
    // The frame stands after the "@", which lets a test check the order by the prefix alone, such
    // as "a1@", without fixing the exact frame.
    log_.push_back(name_ + "@" + std::to_string(Engine::Current()->frameCount()));
    if (holds_) HoldForCompletion();
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  bool holds_;
};

// A missing asset becomes the text "null", so a chain built without one can still be compared.
inline std::string AssetName(const std::shared_ptr<UnityAsset>& asset) {
  return asset ? asset->Filename() : "null";
}

inline std::string Flag(bool value) {
  return value ? "true" : "false";
}

// One step as text: its class and the arguments the chain gave it.
inline std::string Describe(const AbstractProcess& step) {
  // The first cast that matches wins. A step type that derives from another one in this ladder
  // must therefore be tested before its base, or it would be described as the base.
  if (const auto* s = dynamic_cast<const UnityLoadSceneProcess*>(&step))
    return "UnityLoadSceneProcess(" + s->sceneName + ")";
  if (const auto* s = dynamic_cast<const UnityLoadGarageProcess*>(&step))
    return "UnityLoadGarageProcess(" + AssetName(s->asset) + ")";
  if (const auto* s = dynamic_cast<const UnityLoadShowroomProcess*>(&step))
    return "UnityLoadShowroomProcess(" + AssetName(s->asset) + ")";
  if (const auto* s = dynamic_cast<const UnityLoadMysteryBoxAssetsProcess*>(&step))
    return "UnityLoadMysteryBoxAssetsProcess(" + AssetName(s->asset) + ")";
  // std::to_string prints a float with six decimals, so a position of 1.0f has to be expected as
  // "1.000000".
  if (const auto* s = dynamic_cast<const UnityLoadViewFriendGarageProcess*>(&step))
    return "UnityLoadViewFriendGarageProcess(" + AssetName(s->asset) + ", " +
           std::to_string(s->position.x) + ", " + std::to_string(s->position.y) + ", " +
           std::to_string(s->position.z) + ")";
  if (const auto* s = dynamic_cast<const DismissUnityOverlayProcess*>(&step))
    return "DismissUnityOverlayProcess(" + Flag(s->showNavigationBar) + ")";
  if (const auto* s = dynamic_cast<const DispatchNotificationProcess*>(&step))
    return "DispatchNotificationProcess(" + s->notificationName + ")";
  if (dynamic_cast<const MysteryBoxLoadDataProcess*>(&step)) return "MysteryBoxLoadDataProcess";
  if (dynamic_cast<const UnityUnloadCarsProcess*>(&step)) return "UnityUnloadCarsProcess";
  if (const auto* s = dynamic_cast<const UnitySetCamOperatorProcess*>(&step))
    return "UnitySetCamOperatorProcess(" + s->camOperatorClass + ", '" + s->notificationName + "')";
  if (const auto* s = dynamic_cast<const UnitySetSceneDirectorProcess*>(&step))
    return "UnitySetSceneDirectorProcess(" + s->sceneDirectionClass + ", '" + s->notificationName +
           "')";
  // Parts, wheel and tire are folded into one overrides flag: one of them being set is enough for
  // "true". A null car is written as "car null" instead of being dereferenced.
  if (const auto* s = dynamic_cast<const UnityLoadSSUserCarProcess*>(&step))
    return "UnityLoadSSUserCarProcess(car " +
           (s->ssUserCar ? std::to_string(s->ssUserCar->CarID) : std::string("null")) + ", slot " +
           std::to_string(s->carPosition) + ", " + s->materialName + ", " + s->environmentName +
           ", race " + Flag(s->isRaceReady) + ", progress " + Flag(s->reportsProgress) +
           ", overrides " + Flag(s->parts || s->wheel || s->tire) + ", size " +
           std::to_string(s->wheelSize) + ", id " + std::to_string(s->requestID) + ")";
  // Here the colour counts as an override too, and neither a progress flag nor a request id is
  // printed.
  if (const auto* s = dynamic_cast<const UnityLoadCarProcess*>(&step))
    return "UnityLoadCarProcess(car " + std::to_string(s->carID) + ", slot " +
           std::to_string(s->carPosition) + ", " + s->materialName + ", " + s->environmentName +
           ", race " + Flag(s->isRaceReady) + ", overrides " +
           Flag(s->parts || s->wheel || s->tire || s->color) + ", size " +
           std::to_string(s->wheelSize) + ")";
  if (dynamic_cast<const ExecuteBlockProcess*>(&step)) return "ExecuteBlockProcess";
  if (dynamic_cast<const UnityRequestCompleteProcess*>(&step)) return "UnityRequestCompleteProcess";
  // A nested chain is written in brackets with its children described recursively, so a chain
  // holding one logging step reads "[?]".
  if (const auto* s = dynamic_cast<const AbstractParentProcess*>(&step)) {
    std::string text = "[";
    // The step arrives as const, so the cast is needed to reach Manager(); the child list is only
    // read.
    auto& manager = const_cast<AbstractParentProcess*>(s)->Manager();
    for (const auto& child : manager.queuedProcesses()) {
      // The text starts as "[", so a size above 1 means a child is already written and a separator
      // is due: two children give "[a; b]", none gives "[]".
      text += (text.size() > 1 ? "; " : "") + Describe(*child);
    }
    return text + "]";
  }
  // LoggingStep has no branch above, so the tests' own steps appear as "?" in the expected tables.
  return "?";
}

// The steps of a chain not started yet.
inline std::vector<std::string> Steps(const std::shared_ptr<EmptyParentProcess>& chain) {
  std::vector<std::string> steps;
  // Reads the queued children without running them, so the chain must still be waiting when this
  // is called.
  for (const auto& child : chain->Manager().queuedProcesses()) steps.push_back(Describe(*child));
  return steps;
}

class UnityQueueTest : public testing::Test {
 protected:
  // The members are already built when this body runs, so the engine can take the scenes. The
  // timer's return value is dropped because the call is made for its effect alone.
  UnityQueueTest() {
    Debug::SetConsoleEnabled(false);
    UnityTimer::SharedInstance();
    RegisterUnityScenes(engine);
  }

  std::shared_ptr<LoggingStep> Step(const std::string& name, bool holds = false) {
    return std::make_shared<LoggingStep>(log, name, holds);
  }
  // A chain of the steps given.
  static std::shared_ptr<EmptyParentProcess> Chain(
      std::initializer_list<std::shared_ptr<AbstractProcess>> steps) {
    // Steps run in the order they are added. An empty list is allowed and gives a chain that a
    // test can fill afterwards.
    auto chain = std::make_shared<EmptyParentProcess>();
    for (const auto& step : steps) chain->AddChildProcess(step);
    return chain;
  }
  // Runs frames until the queue is idle; false after the limit.
  bool RunUntilIdle(int frames = 600) {
    // Stops at the first idle frame. Callers assert the result, so a queue that hangs fails the
    // test instead of looping forever.
    return engine.RunUntil([&] { return !manager.isBusy(); }, frames);
  }

  // Members are initialised in this order: the temporary data folder is in use before the engine
  // is built, and the engine exists before the fixture asks for the manager.
  std::filesystem::path dataFolder = testsupport::UseTempDataFolder();
  Engine engine{EngineOptions{ClockMode::Virtual, 0.1}};
  UnityCommManager& manager = UnityCommManager::SharedInstance();
  std::vector<std::string> log;
  testsupport::LogCapture logCapture;
};

}  // namespace unityqueue
