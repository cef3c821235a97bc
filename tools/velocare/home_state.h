// The headless client's view of how far a start has come: whether the game stands on its home
// screen, which start-up step is running, and whether a failure alert is up. Everything here only
// reads the game's state (the loading manager, the screen stack, the top bar, the main socket,
// the engine bridge); the watcher counts two notifications it observes. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/notification_center.h"

class AbstractProcess;
class EmptyParentProcess;

// The player's current car in the garage's slot 0.
struct GarageCar {
  int32_t carId = 0;    // the catalogue car of the player's current car; 0: the player has none
  bool loaded = false;  // slot 0 shows that car, its body built and its wheels, tyres and brakes fitted
  // "garage car 1 loaded", "garage car 1 not loaded", "no garage car".
  std::string Text() const;
};

// One look at the start. `AtHome` holds when everything the home screen needs is in place; the
// garage scene's own request (scene 2 loaded, a car in slot 0, the loading overlay dismissed) is
// reported beside it in `sceneRequestFinished`, and the player's car in slot 0 in `garageCar`.
struct HomeState {
  bool loadingFinished = false;  // the last step completed, AppLoadedNotification seen, not reloading
  bool homeOnStack = false;      // one main-stack item: scene 2 with a HomeView overlay
  bool topBarShowsPlayer = false;  // the top bar is shown, in the player's own state
  bool topBarShowsBalances = false;  // its cash and gems labels show the player's balances
  bool mainSocketReady = false;  // the main socket is open and its connect-time requests are done
  bool tickRunning = false;      // the one-second tick is on and has ticked
  bool sceneRequestFinished = false;
  GarageCar garageCar;

  bool AtHome() const {
    return loadingFinished && homeOnStack && topBarShowsPlayer && topBarShowsBalances &&
           mainSocketReady && tickRunning;
  }
  // The names of the home conditions not met, comma-separated ("" at home).
  std::string Missing() const;
};

// The start-up step a chain is on: its number in the step list (the sound downloads all count as
// 8, and carry their own position among them) and its name.
struct LoadingStepName {
  int number = 0;  // 0: no step runs (no chain yet, or the chain has finished)
  std::string name;
  int soundIndex = 0;  // sound downloads: 1..soundCount
  int soundCount = 0;
  // "step 4 (log-in)", "step 8 (sound download 2 of 13)"; with no step, the name alone.
  std::string Text() const;
};

// The step a chain child is: `index` is its place among the chain's children (from 0), of
// `totalCount`; null names no step.
LoadingStepName NameLoadingStep(const AbstractProcess* step, int index, int totalCount);
// The step the chain is on; null names no step.
LoadingStepName CurrentLoadingStep(EmptyParentProcess* chain);

// An open alert of the game: its title and message.
struct FailureAlert {
  std::string title;
  std::string message;
};

class HomeStateWatcher : public NotificationObserver {
 public:
  // Starts observing AppLoadedNotification and OneSecondTickNotification.
  HomeStateWatcher();
  ~HomeStateWatcher() override;
  HomeStateWatcher(const HomeStateWatcher&) = delete;
  HomeStateWatcher& operator=(const HomeStateWatcher&) = delete;

  HomeState Check() const;
  // The newest open alert that tells of a failure, when one is up (every such alert a start can
  // raise reloads with its one button). A notice of success (a purchase left open by an earlier
  // run and granted at this start) is no failure.
  std::optional<FailureAlert> OpenAlert() const;
  // The texts of the open notices of success, oldest first.
  std::vector<std::string> OpenNotices() const;
  // The step the loading manager's chain is on.
  LoadingStepName Step() const;

  int tickCount() const { return ticks_; }

 private:
  void AppLoaded() { ++appLoaded_; }
  void Tick() { ++ticks_; }

  int appLoaded_ = 0;
  int ticks_ = 0;
};
