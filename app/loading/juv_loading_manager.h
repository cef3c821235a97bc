// JUVLoadingManager: owns the start-up chain, one EmptyParentProcess whose children bring the
// game from the loading screen to its first real screen, and reloads the whole game without
// restarting the process whenever ReloadAppNotification is posted. It keeps the identity for
// the next log-in after an account switch and the counter of required start downloads shown on
// the loading screen. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "api/vc_web_requests.h"
#include "app/abstract_process.h"
#include "foundation/notification_center.h"

class LoadingController;


class JUVLoadingManager : public NotificationObserver {
 public:
  static JUVLoadingManager& SharedInstance();
  ~JUVLoadingManager() override;
  JUVLoadingManager(const JUVLoadingManager&) = delete;
  JUVLoadingManager& operator=(const JUVLoadingManager&) = delete;

  std::string StaticDataFileURL;
  std::shared_ptr<EmptyParentProcess> GameLoadingProcess;
  LoadingController* loadingController = nullptr;
  std::string Lref;
  std::string ReloadingUserID;
  std::string ReloadingGameServicesID;
  bool SplashScreenLoadCompleted = false;
  bool IsReloading = false;
  int32_t requiredStartAssetCount = 0;
  int32_t downloadedStartAssetCount = 0;
  // 3 (Facebook) is kept as its number.
  ThirdPartyLoginType ReloadingIDType = ThirdPartyLoginType::None;

  // Builds and starts a new chain.
  void StartAppLoad();
  void ReloadApp();
  void ReloadAppWithUserID(const std::string& userID, const std::string& gameServicesID,
                           ThirdPartyLoginType idType);
  void ClearReloadGameServicesInfo();
  void RequiredAssetDidFinishDownloading();
  void ShowRequiredStartAssetDownloadCount();
  // Writes a text into the loading screen's step label, when there is one.
  void SetStepLabel(const std::string& text);

  // The chain being built by StartAppLoad (the sound layer appends its download steps to it);
  // null outside StartAppLoad.
  EmptyParentProcess* ChainBeingBuilt() const { return building_; }

 private:
  JUVLoadingManager();
  EmptyParentProcess* building_ = nullptr;
};
