// The first game code that runs: a component of the first scene whose Start keeps the screen
// awake, tags the crash reporter, boots the game through the application delegate, asks for the
// first scene and keeps the data folder out of device backups. Main thread only.
#pragma once

#include <string_view>

#include "engine/game_object.h"

class OnUnityReady : public Component {
 public:
  static constexpr std::string_view kCrashDataKey = "BootStage";
  static constexpr std::string_view kCrashDataValue = "OnUnityReady";
  // Below the data folder, also kept out of backups.
  static constexpr std::string_view kNoBackupSubPath = "/Downloads";

  void Start() override;
};
