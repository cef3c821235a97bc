/*
 * Counts and fetches what the game needs before it can start. Step 6 adds up the outstanding items
 * without requesting them; step 8 requests the required assets, waits for a success notification
 * and then for the splash images, with a time-out; step 8a fetches one streamed sound through a
 * helper component whose coroutine polls the request. Steps 8 and 8a hold the chain when they
 * begin and release it with Complete, so each way through them must either reach Complete or leave
 * the chain held on purpose.
 */
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/loading/juv_loading_manager.h"
#include "app/loading/loading_finish_slots.h"
#include "app/loading/loading_finish_texts.h"
#include "app/loading/loading_step_alert.h"
#include "app/loading/loading_texts.h"
#include "app/loading/vc_unity_loading_load_sound.h"
#include "app/loading/vc_unity_loading_precalculate_process.h"
#include "app/loading/vc_unity_loading_start_download_process.h"
#include "app/unity/unity_comm_manager.h"
#include "car/assets/asset_texts.h"
#include "car/sound/juv_sound_manager.h"
#include "car/sound/sound_names.h"
#include "engine/engine.h"
#include "foundation/juv_log.h"
#include "engine/web_request.h"
#include "player/session_data_manager.h"

// One instance for the whole process, built on the first call, so it is usable whatever the order
// of static initialisation. It is returned by reference: an entry assigned through it is seen by
// later callers.
LoadingFinishSlots& LoadingFinishSlotsOf() {
  static LoadingFinishSlots slots;
  return slots;
}

// ---- Step 6 ----

void VCUnityLoadingPrecalcualteDownloadRequirementsProcess::Process() {
  // The false flag asks for numbers without starting downloads, hence the null callbacks. Answers
  // of 5, 2 and 1 give a count of 8; an empty splash slot or an absent sound manager adds nothing.
  const LoadingFinishSlots& slots = LoadingFinishSlotsOf();
  int32_t count = UnityCommManager::SharedInstance().LoadUnityRequiredGameStartAssets(false, nullptr);
  if (slots.PreloadSplashScreens) count += slots.PreloadSplashScreens(false, nullptr);
  if (JUVSoundManager* sound = JUVSoundManager::SharedInstance()) count += sound->PreloadStreamSounds(false, nullptr);
  Manager().requiredStartAssetCount = count;
  Manager().ShowRequiredStartAssetDownloadCount();
}

// ---- Step 8 ----

void VCUnityLoadingStartDownloadProcess::Process() {
  HoldForCompletion();
  BreadCrumb(LoadingFinishTexts::DownloadStart);
  Manager().ShowRequiredStartAssetDownloadCount();
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // Both observers are in place before the request goes out, so an answer posted during the
  // request call is not missed.
  center.AddObserver<&VCUnityLoadingStartDownloadProcess::UnityContentSuccess>(this, AssetTexts::UnityContentSuccessNotification);
  center.AddObserver<&VCUnityLoadingStartDownloadProcess::UnityContentFailure>(this, AssetTexts::UnityContentFailureNotification);
  const LoadingFinishSlots& slots = LoadingFinishSlotsOf();
  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  // Cleaning comes before the request, so that the request works from the cleaned cache and its
  // own results are not cleared.
  if (slots.LegacyDataFound && slots.LegacyDataFound()) bridge.CleanCache();
  bridge.LoadUnityRequiredGameStartAssets(true, perItem_);
}

void VCUnityLoadingStartDownloadProcess::UnityContentSuccess() {
  BreadCrumb(LoadingFinishTexts::DownloadDone);
  // Removed first, so a repeated notification cannot run the rest of the step twice.
  RemoveObservations();
  const LoadingFinishSlots& slots = LoadingFinishSlotsOf();
  if (slots.HasSplashScreensAvailable && slots.HasSplashScreensAvailable()) {
    LoadSplashScreens();
  } else {
    Complete();
  }
}

void VCUnityLoadingStartDownloadProcess::LoadSplashScreens() {
  const LoadingFinishSlots& slots = LoadingFinishSlotsOf();
  if (!slots.PreloadSplashScreens) {
    Complete();
    return;
  }
  // Images answered while the requests go out are counted against the number requested.
  requesting_ = true;
  // Example: 5 images requested and 2 answered during the call leave pending_ at 3. Without this
  // count those 2 would be awaited until the time-out.
  arrivedEarly_ = 0;
  // The callback may outlive this step. Once alive_ is released, lock() gives null and this is not
  // touched.
  std::weak_ptr<bool> alive = alive_;
  const int32_t requested = slots.PreloadSplashScreens(true, [this, alive] {
    if (alive.lock()) SlideLoaded();
  });
  requesting_ = false;
  pending_ = requested - arrivedEarly_;
  // Reached when nothing was requested or when all images answered during the call; no timer is
  // started then.
  if (pending_ <= 0) {
    pending_ = 0;
    Complete();
    return;
  }
  timeout_ = UnityTimer::StartTimer([this] { SplashScreenTimeout(); }, kSplashTimeoutMs);
}

// Handles an image by phase: during the request call it is only counted, after a time-out or abort
// it is ignored, and otherwise it lowers pending_. The one that brings pending_ to 0 stops the
// timer and completes the step.
void VCUnityLoadingStartDownloadProcess::SlideLoaded() {
  if (requesting_) {
    ++arrivedEarly_;
    if (perItem_) perItem_();
    return;
  }
  if (pending_ <= 0) return;  // given up after the time-out: stored, no longer awaited
  --pending_;
  if (perItem_) perItem_();
  if (pending_ == 0) {
    timeout_.Delete();
    Complete();
  }
}

void VCUnityLoadingStartDownloadProcess::SplashScreenTimeout() {
  // Detached, not deleted, because this runs from the timer itself. Setting pending_ to 0 makes
  // SlideLoaded ignore images that arrive later, so the step is not completed again.
  timeout_.Detach();
  pending_ = 0;
  Complete();
}

// Does not call Complete: the chain stays held at this step while the failure alert is shown.
void VCUnityLoadingStartDownloadProcess::UnityContentFailure() {
  BreadCrumb(LoadingFinishTexts::DownloadFailed);
  RemoveObservations();
  LoadingStepAlert::ShowStepFailure(LoadingTexts::ContentFailureKey);
}

void VCUnityLoadingStartDownloadProcess::Abort() {
  timeout_.Delete();
  pending_ = 0;
  LoadingStep::Abort();
}

// ---- Step 8a ----

void VCUnityLoadingLoadSoundUnity::MakeRequest(const std::string& url, IVCUnityLoadingLoadSoundUnityDelegate* delegate) {
  delegate_ = delegate;
  StartCoroutine(WaitForRequestEnd(url));
}

void VCUnityLoadingLoadSoundUnity::ResetDownloadStatus(const std::string& url) {
  countdown_ = 0;
  status_.url = url;
  status_.progress = 0;
}

// The address is taken by value because the coroutine runs on after MakeRequest has returned, when
// the caller's string, a temporary from DownloadURL(), no longer exists.
Coroutine VCUnityLoadingLoadSoundUnity::WaitForRequestEnd(std::string url) {
  ResetDownloadStatus(url);
  std::shared_ptr<WebRequest> download = WebRequest::Get(url);
  while (!download->isDone()) {
    countdown_ -= Time::deltaTime();
    // The countdown starts at 0, so the first frame with a positive delta reports at once; later
    // reports wait for kReportInterval to run out.
    if (countdown_ < 0) {
      status_.progress = download->progress();
      NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(UnityAssetDownloadProgressNotification, status_);
      countdown_ = kReportInterval;
    }
    co_await NextFrame();
  }
  if (delegate_) delegate_->ConnectionDidFinishLoading(*download);
}

VCUnityLoadingLoadSound::~VCUnityLoadingLoadSound() { DropDownload(); }

std::string VCUnityLoadingLoadSound::DownloadURL() const {
  return SessionDataManager::SharedInstance().assetBaseURLString + std::string(LoadingFinishTexts::SoundDownloadPath) +
         soundName + std::string(SoundNames::kStreamExtension);
}

void VCUnityLoadingLoadSound::Process() {
  HoldForCompletion();
  BreadCrumb(std::string(LoadingFinishTexts::SoundStart) + " " + soundName);
  std::error_code ec;
  // With an error code, exists() answers false on failure instead of throwing, so an unreadable
  // path leads to a download.
  if (std::filesystem::exists(JUVSoundManager::StreamSoundFilePath(soundName), ec)) {
    Complete();  // stored since the chain was built
    return;
  }
  StartDownload();
}

void VCUnityLoadingLoadSound::StartDownload() {
  downloadObject_ = GameObject::Create(kDownloadObjectName);
  download_ = downloadObject_->AddComponent<VCUnityLoadingLoadSoundUnity>();
  // Keeps the object, and with it the coroutine, across scene changes. It therefore has to be
  // destroyed explicitly, which DropDownload does.
  GameObject::DontDestroyOnLoad(downloadObject_);
  download_->MakeRequest(DownloadURL(), this);
}

// Stores the sound on success and logs a warning on failure; both ways complete the step, so a
// sound that cannot be fetched does not stop the start-up. An answer with no transport error but
// status 404 counts as a failure.
void VCUnityLoadingLoadSound::ConnectionDidFinishLoading(const WebRequest& download) {
  bool ok = download.error().empty() && download.statusCode() >= 200 && download.statusCode() < 300;
  std::string problem = download.error().empty() ? "status " + std::to_string(download.statusCode()) : download.error();
  if (ok) {
    const std::filesystem::path path = JUVSoundManager::StreamSoundFilePath(soundName);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Written beside the file and renamed, so a broken write never leaves a file the next
    // start would take for a stored sound.
    std::filesystem::path partial = path;
    partial += ".part";
    {
      // The block ends the stream's life, so the file is no longer open when it is renamed or
      // removed.
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out.write(download.text().data(), static_cast<std::streamsize>(download.text().size()));
      ok = static_cast<bool>(out);
    }
    if (ok) std::filesystem::rename(partial, path, ec);
    if (!ok || ec) {
      std::filesystem::remove(partial, ec);
      ok = false;
      problem = "the file could not be written";
    }
  }
  if (ok) {
    if (completion_) completion_();
  } else {
    JUVLog::Warning("Streamed sound download failed: " + problem + " (" + soundName + ")");
  }
  // Comes after the last use of the request, which is held by the coroutine of the object
  // destroyed here.
  DropDownload();
  Complete();
}

// The delegate is forgotten before the object is destroyed, so no answer can reach this step
// afterwards. Clearing the pointers makes repeated calls harmless: the finish, Abort and the
// destructor all come through here.
void VCUnityLoadingLoadSound::DropDownload() {
  if (download_) download_->ForgetDelegate();
  if (downloadObject_) GameObject::Destroy(downloadObject_);
  download_ = nullptr;
  downloadObject_ = nullptr;
}

void VCUnityLoadingLoadSound::Abort() {
  DropDownload();
  LoadingStep::Abort();
}
