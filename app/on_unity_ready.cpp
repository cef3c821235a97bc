/*
 * Tags the crash reporter before the application delegate's launch call, so the entry is in place
 * while the game boots; the delegate's ready call comes after that launch.
 */
#include "app/on_unity_ready.h"

#include <string>

#include "app/app_delegate.h"
#include "engine/backup_exclusion.h"
#include "engine/data_folder.h"
#include "engine/screen_sleep.h"
#include "foundation/error_platform.h"

void OnUnityReady::Start() {
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  ErrorPlatform::SharedInstance().AddCustomData(std::string(kCrashDataKey),
                                                std::string(kCrashDataValue));
  AppDelegateDelegate& delegate = AppDelegate::APP_DELEGATE();
  delegate.DidFinishLaunchingWithOptions(nullptr);
  delegate.OnUnityReady();
  const std::string dataPath = DataFolder::PersistentDataPath();
  iPhone::SetNoBackupFlag(dataPath);
  // The sub-path brings its own slash: a data folder "/data" gives "/data/Downloads".
  iPhone::SetNoBackupFlag(dataPath + std::string(kNoBackupSubPath));
}
