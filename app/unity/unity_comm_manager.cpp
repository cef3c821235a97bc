/*
 * Runs the bridge's requests one at a time and keeps the car slots and the set of downloaded
 * bundle URLs. A queued chain gets a completion step at its end and becomes a child of the master
 * chain when its turn comes. That step leads back to RequestComplete, which hands over the next
 * request or clears the busy flag. An abort or a restart swaps in a fresh master first, and then
 * has to start it itself.
 */
#include "app/unity/unity_comm_manager.h"

#include <utility>

#include "app/unity/scene_load_config.h"
#include "app/unity/unity_comm_manager_unity.h"
#include "app/unity/unity_request_complete_process.h"
#include "app/unity/unity_texts.h"
#include "car/sprite/car_sprite.h"
#include "engine/caching.h"
#include "engine/engine.h"
#include "engine/state_reset.h"
#include "foundation/juv_log.h"

namespace {
// Engine cache entries unused for 60 days expire.
constexpr int32_t kCacheExpirationSeconds = 5'184'000;

// Set by the constructor, so that a state reset does not create the manager merely to empty its
// URL set.
bool g_unityCommManagerMade = false;
const bool g_unityCommResetAdded = ProcessState::AddReset([] {
  if (g_unityCommManagerMade) UnityCommManager::SharedInstance().ForgetDownloadedAssetsForTests();
});
}  // namespace

UnityCommManager& UnityCommManager::SharedInstance() {
  static UnityCommManager manager;
  // Checked on each access: a first call made before the engine exists leaves the handle empty,
  // and a later call then creates the object.
  if (!manager.unityCommManagerUnity_.Get() && Engine::Current()) {
    GameObject* object = GameObject::Create(std::string(UnityTexts::UnityCommManagerObjectName));
    manager.unityCommManagerUnity_ = object->AddComponent<UnityCommManagerUnity>()->handle();
    GameObject::DontDestroyOnLoad(object);
  }
  return manager;
}

UnityCommManager::UnityCommManager() {
  g_unityCommManagerMade = true;
  StartOverWithNewParentProcess();
  Caching::SetExpirationDelay(kCacheExpirationSeconds);
}

UnityCommManager::~UnityCommManager() = default;

UnityCommManagerUnity* UnityCommManager::unityCommManagerUnity() const {
  return static_cast<UnityCommManagerUnity*>(unityCommManagerUnity_.Get());
}

// --- Request queue ------------------------------------------------------------------------------

void UnityCommManager::AddProcessToQueue(std::shared_ptr<EmptyParentProcess> process,
                                         bool canBeCancelled, bool canBeAborted,
                                         Action cancelBlock) {
  if (!process) {
    JUVLog::Warning("UnityCommManager: a request without a chain was queued as an empty one");
    process = std::make_shared<EmptyParentProcess>();
  }
  // An empty chain gets this step too; without it the queue would stay busy after the chain and
  // later requests would wait.
  process->AddChildProcess(std::make_shared<UnityRequestCompleteProcess>());
  requestQueue_.push_back(
      UnityRequest{std::move(process), std::move(cancelBlock), canBeCancelled, canBeAborted});
  ProcessRequestQueue();
}

void UnityCommManager::ProcessRequestQueue() {
  // The busy flag stays set across a whole run of requests, so a request queued meanwhile only
  // waits in the deque.
  if (isBusy_ || requestQueue_.empty()) return;
  isBusy_ = true;
  currentRequest_ = std::move(requestQueue_.front());
  requestQueue_.pop_front();
  masterProcess_->AddChildProcess(currentRequest_->Process);
  masterProcess_->Start();
}

void UnityCommManager::RequestComplete() {
  AdvanceQueue(false);
}

void UnityCommManager::AdvanceQueue(bool startMaster) {
  if (!requestQueue_.empty()) {
    currentRequest_ = std::move(requestQueue_.front());
    requestQueue_.pop_front();
    masterProcess_->AddChildProcess(currentRequest_->Process);
    // From a completion step the master is running and starts the child itself; a fresh master
    // after an abort has nothing running it.
    if (startMaster) masterProcess_->Start();
    return;
  }
  currentRequest_.reset();
  isBusy_ = false;
}

void UnityCommManager::AbortCurrentProcess() {
  if (!currentRequest_ || !currentRequest_->CanBeAborted) return;
  StartOverWithNewParentProcess();
  AdvanceQueue(true);
}

void UnityCommManager::ClearRequestQueue(bool restart) {
  std::deque<UnityRequest> waiting;
  // The waiting requests move to a local deque first, so a cancel block may queue a new request
  // without disturbing this loop. With A and C cancellable and B not, the blocks of A and C run
  // and B stays.
  waiting.swap(requestQueue_);
  for (UnityRequest& request : waiting) {
    if (request.CanBeCancelled) {
      if (request.CancelBlock) request.CancelBlock();
    } else {
      requestQueue_.push_back(std::move(request));
    }
  }
  if (restart && currentRequest_) {
    StartOverWithNewParentProcess();
    AdvanceQueue(true);
  }
}

// Leaves currentRequest_ and isBusy_ as they were, so callers follow it with AdvanceQueue. The
// cancel block runs last, with the new master in place; a request it queues finds the manager busy
// and waits for that AdvanceQueue.
void UnityCommManager::StartOverWithNewParentProcess() {
  // The request under way will not run to its end: whoever waits for it hears so, as for a
  // request dropped while it waits.
  const std::function<void()> abandoned = currentRequest_ ? currentRequest_->CancelBlock : nullptr;
  if (masterProcess_) masterProcess_->ClearAllChildProcessesAndAbortRunningOnes();
  retiredMaster_ = std::move(masterProcess_);
  masterProcess_ = std::make_shared<EmptyParentProcess>();
  if (abandoned) abandoned();
}

int32_t UnityCommManager::GetUnityRequestID() {
  // Increments before answering, so the first id is 1 and differs from the 0 of a refused load.
  return ++requestCounter_;
}

// --- Car slots and cached bundles ---------------------------------------------------------------

CarSprite* UnityCommManager::UnityCarSpriteFromPos(int32_t position) const {
  if (position < 0 || position >= static_cast<int32_t>(carSprites_.size())) {
    JUVLog::Error("UnityCommManager: no car slot " + std::to_string(position));
    return nullptr;
  }
  return static_cast<CarSprite*>(carSprites_[static_cast<size_t>(position)].Get());
}

void UnityCommManager::RefreshCarSpriteReferences() {
  for (size_t slot = 0; slot < carSprites_.size(); ++slot) {
    // Emptied before the lookup, so a slot whose object or component is missing does not keep the
    // previous scene's car.
    carSprites_[slot] = {};
    GameObject* object = GameObject::Find(std::string(UnityTexts::CarSpriteObjectNames[slot]));
    if (!object) continue;
    if (CarSprite* sprite = object->GetComponent<CarSprite>()) carSprites_[slot] = sprite->handle();
  }
}

void UnityCommManager::UIMIndividualAssetDownloadSuccess(const std::string& url) {
  if (url.empty()) return;
  downloadedAssetURLs_.try_emplace(url, url);
}
