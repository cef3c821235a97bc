// Start-up step 8a: downloads one streamed sound file missing when the chain was built and
// stores it, calling the completion when it is stored. A file stored meanwhile is not fetched
// again; a failed download only logs. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "app/loading/loading_step.h"
#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "foundation/asset_download_status.h"

class WebRequest;

class IVCUnityLoadingLoadSoundUnityDelegate {
 public:
  virtual ~IVCUnityLoadingLoadSoundUnityDelegate() = default;
  virtual void ConnectionDidFinishLoading(const WebRequest& download) = 0;
};

// The engine side of a sound download: runs the transfer and posts its progress every 0.25 s.
class VCUnityLoadingLoadSoundUnity : public Component {
 public:
  static constexpr float kReportInterval = 0.25f;
  void MakeRequest(const std::string& url, IVCUnityLoadingLoadSoundUnityDelegate* delegate);
  void ResetDownloadStatus(const std::string& url);
  // The step forgets the download (aborted): no delegate call follows.
  void ForgetDelegate() { delegate_ = nullptr; }
  const AssetDownloadStatus& DownloadStatus() const { return status_; }
  std::string ClassName() const override { return "VCUnityLoadingLoadSoundUnity"; }

 private:
  Coroutine WaitForRequestEnd(std::string url);
  AssetDownloadStatus status_;
  float countdown_ = kReportInterval;
  IVCUnityLoadingLoadSoundUnityDelegate* delegate_ = nullptr;
};

class VCUnityLoadingLoadSound : public LoadingStep, public IVCUnityLoadingLoadSoundUnityDelegate {
 public:
  static constexpr const char* kDownloadObjectName = "VCUnityLoadingLoadSound";

  VCUnityLoadingLoadSound(JUVLoadingManager& manager, std::string name, std::function<void()> completion)
      : LoadingStep(manager), soundName(std::move(name)), completion_(std::move(completion)) {}
  ~VCUnityLoadingLoadSound() override;
  const std::string soundName;

  // Where the sound is fetched from: the asset base address + path part + name + extension.
  std::string DownloadURL() const;
  void StartDownload();
  void ConnectionDidFinishLoading(const WebRequest& download) override;
  void Abort() override;

 protected:
  void Process() override;

 private:
  void DropDownload();
  std::function<void()> completion_;
  GameObject* downloadObject_ = nullptr;
  VCUnityLoadingLoadSoundUnity* download_ = nullptr;
};
