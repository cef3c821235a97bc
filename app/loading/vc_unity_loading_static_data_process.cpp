/*
 * Chains two waits, each ended by a notification: first the disk-space check, then the download of
 * the static data package. ProcessContinue links them and ends the step early when no address was
 * set. After a download the libraries are filled from the local stores, and the step completes
 * only if that succeeds.
 */
#include "app/loading/vc_unity_loading_static_data_process.h"

#include "api/vc_web_constants.h"
#include "api/vc_web_requests.h"
#include "app/loading/juv_loading_manager.h"
#include "app/loading/loading_step_alert.h"
#include "app/loading/loading_texts.h"
#include "car/assets/disk_space_check.h"
#include "foundation/juv_log.h"
#include "staticdata/static_data_library_manager.h"

void VCUnityLoadingStaticDataProcess::Process() {
  BreadCrumb(LoadingTexts::StaticDataStart);
  StepLabel(LoadingTexts::StaticDataStepKey);
  HoldForCompletion();
  // The observer has to be registered before the check starts, as the check answers by posting
  // this notification.
  NSNotificationCenter::DefaultCenter().AddObserver<&VCUnityLoadingStaticDataProcess::ProcessContinue>(
      this, DiskSpaceAvailableNotification);
  // Kept in a member so that the check outlives Process while its answer is awaited.
  diskCheck_ = std::make_shared<DiskSpaceCheck>();
  diskCheck_->ConductDiskSpaceCheck(std::string(LoadingTexts::DiskSpaceContext),
                                    std::string(DiskSpaceAvailableNotification));
}

void VCUnityLoadingStaticDataProcess::ProcessContinue() {
  // The check posts once; a later post (another check elsewhere) finds the step moved on.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, DiskSpaceAvailableNotification);
  const std::string url = Manager().StaticDataFileURL;
  // The init step sets the address only when the data must be replaced; empty means the present
  // data stays, and the step ends without a request.
  if (url.empty()) {
    Complete();
    return;
  }
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&VCUnityLoadingStaticDataProcess::StaticDataReceivedSuccess>(
      this, VCWebNotifications::StaticDataReceivedSuccess);
  center.AddObserver<&VCUnityLoadingStaticDataProcess::StaticDataReceivedFailure>(
      this, VCWebNotifications::StaticDataReceivedFailure);
  VCWebRequests::DownloadStaticData(url);
}

void VCUnityLoadingStaticDataProcess::StaticDataReceivedSuccess() {
  BreadCrumb(LoadingTexts::StaticDataReceived);
  RemoveObservations();
  // Set before the libraries are filled, so the label names the loading and no longer the
  // download.
  Manager().SetStepLabel(std::string(LoadingTexts::StaticDataLoadingLabel));
  // The call returns an error only on failure. In that case the step shows the alert and returns
  // before Complete, so later steps do not start on incomplete data.
  if (const auto error = StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores()) {
    // A package that does not load would leave the game without its catalogue.
    JUVLog::Error("Loading: the game data did not load: " + error->LocalizedDescription());
    BreadCrumb(LoadingTexts::StaticDataFailed);
    LoadingStepAlert::ShowStepFailure(LoadingTexts::StaticDataFailureKey);
    return;
  }
  BreadCrumb(LoadingTexts::StaticDataLoaded);
  Complete();
}

// The observers go first, so a late success post cannot reach this step after the alert.
void VCUnityLoadingStaticDataProcess::StaticDataReceivedFailure() {
  BreadCrumb(LoadingTexts::StaticDataFailed);
  RemoveObservations();
  LoadingStepAlert::ShowStepFailure(LoadingTexts::StaticDataFailureKey);
}
