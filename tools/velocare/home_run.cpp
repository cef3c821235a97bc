#include "tools/velocare/home_run.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "app/loading/juv_loading_manager.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "net/juv_network_socket_manager.h"
#include "player/user_data_manager.h"
#include "tools/velocare/home_state.h"

namespace {

using Clock = std::chrono::steady_clock;

struct RunClock {
  Engine& engine;
  double gameStart;
  Clock::time_point wallStart = Clock::now();

  double Game() const { return engine.unscaledTime() - gameStart; }
  double Wall() const { return std::chrono::duration<double>(Clock::now() - wallStart).count(); }
  // "12.350 s of game time (741 frames, 2.41 s wall)"
  std::string Text() const {
    char text[128];
    std::snprintf(text, sizeof text, "%.3f s of game time (%lld frames, %.2f s wall)", Game(),
                  static_cast<long long>(engine.frameCount()), Wall());
    return text;
  }
};

int Fail(const RunClock& clock, const LoadingStepName& step, const std::string& why) {
  std::fprintf(stderr, "velocare: stopped at %s after %s: %s\n", step.Text().c_str(),
               clock.Text().c_str(), why.c_str());
  return 1;
}

}  // namespace

FramePacer ClientFramePacer(std::chrono::milliseconds mostWait) {
  return FramePacer(
      [] { return static_cast<long long>(JUVNetworkSocketManager::Instance().AwaitingReplyCount()); },
      std::chrono::milliseconds(1), mostWait);
}

int RunUntilHome(Engine& engine, const HomeRunOptions& options) {
  HomeStateWatcher watcher;
  RunClock clock{engine, engine.unscaledTime()};
  FramePacer pacer = ClientFramePacer();
  HomeState state;
  // One frame and what it brought: a failure (the exit code) or the new state.
  const auto frame = [&]() -> std::optional<int> {
    engine.RunFrame();
    if (engine.quitRequested()) return Fail(clock, watcher.Step(), "the game asked to quit");
    if (const auto alert = watcher.OpenAlert()) {
      return Fail(clock, watcher.Step(),
                  "alert \"" + alert->title + "\": \"" + alert->message + "\"");
    }
    state = watcher.Check();
    return std::nullopt;
  };
  while (true) {
    if (const auto failed = frame()) return *failed;
    if (state.AtHome()) break;
    if (clock.Game() >= options.maxSeconds) {
      return Fail(clock, watcher.Step(), "no home screen within the limit (" + state.Missing() + ")");
    }
    pacer.Pace(engine);
  }
  const std::string homeAt = clock.Text();
  // The garage scene's own request (the player's car in slot 0 among it) runs on after the home
  // screen is in place; an alert it raises (a car that failed to load) fails the run as well.
  const double graceEnd = clock.Game() + options.sceneGraceSeconds;
  while (!state.sceneRequestFinished && clock.Game() < graceEnd && clock.Game() < options.maxSeconds) {
    pacer.Pace(engine);
    if (const auto failed = frame()) return *failed;
  }
  const JUVLoadingManager& loading = JUVLoadingManager::SharedInstance();
  std::printf(
      "velocare %s: home after %s; play session %d; garage scene request %s; %s; start downloads "
      "%d of %d; data: %s\n",
      VELOCARE_VERSION, homeAt.c_str(), UserDataManager::SharedInstance().PlaySessionsCount(),
      state.sceneRequestFinished ? "finished" : "not finished", state.garageCar.Text().c_str(),
      loading.downloadedStartAssetCount, loading.requiredStartAssetCount,
      DataFolder::PersistentDataPath().c_str());
  // A notice of success shown (or waiting) at home, such as a purchase of an earlier run granted
  // at this start.
  for (const std::string& notice : watcher.OpenNotices()) std::printf("notice up: \"%s\"\n", notice.c_str());
  // What the frames waited for answers, in real time: a wait that runs to the pacer's limit
  // means an answer was missed.
  const FramePacer::WaitReport& waits = pacer.Report();
  std::printf("frame waits: %lld of %lld frames, %.3f s in all, longest %.3f s, %lld at the %.0f s limit\n",
              static_cast<long long>(waits.waits), static_cast<long long>(waits.frames),
              std::chrono::duration<double>(waits.total).count(),
              std::chrono::duration<double>(waits.longest).count(),
              static_cast<long long>(waits.fullWaits),
              std::chrono::duration<double>(FramePacer::kMostWait).count());
  return 0;
}
