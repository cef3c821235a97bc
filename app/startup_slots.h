// What boot creates through the folders that own it. Boot lives above the player, session,
// static-data and social folders' managers but must not know how each is made, so the
// composition root (tools/velocare) fills these slots before boot runs. A slot left empty is
// skipped; boot then logs one error naming every manager that is missing. A manager slot makes
// (or finds) its manager and returns its address, kept by the application delegate only to know
// that it exists. Main thread only.
#pragma once

#include <functional>
#include <string>

// The player store as boot needs it: the manager and the signed-in user's id and name.
struct StartupPlayer {
  const void* manager = nullptr;
  std::string userId;
  std::string username;
};

struct StartupSlots {
  using Manager = std::function<const void*()>;

  // Makes the loading manager and hands it the referral reference.
  std::function<const void*(const std::string& lref)> LoadingManager;
  // Starts the analytics session: start, device information, start-of-session event.
  std::function<void()> StartAnalyticsSession;
  Manager LanguageSelection;
  Manager NotificationCommander;
  std::function<StartupPlayer()> UserDataManager;
  Manager SessionDataManager;
  Manager StaticDataManager;
  Manager TutorialManager;
  Manager RaceChallengeManager;
  Manager TwitterServicesManager;
  Manager GCMManager;
  // Registers every JSON socket response handler, then every Protocol Buffers one.
  std::function<void()> RegisterSocketResponseHandlers;
  std::function<void()> RegisterProtoSocketResponseHandlers;
  // Made 500 ms after launch.
  Manager FacebookServicesManager;
  // Asks for the first engine scene once launching is done (empty: the screen stack loads scene 1
  // and opens the loading screen when it is up).
  std::function<void()> ShowFirstScene;
  // Opens a deep link.
  std::function<void(const std::string& url)> OpenURL;
};

// The process's slots.
StartupSlots& Startup();
