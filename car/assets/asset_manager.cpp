/*
 * Runs bundle jobs one at a time per queue through AssetToDownload::ExecuteLoad and tells screens
 * how they ended by notifications and AssetLoaded callbacks. The runners take jobs from the front;
 * the current-job entries in State() let each runner see which URL the other is busy with, so they
 * are set before a load and cleared after it. AddPrepAsset only queues: ExternLoadAssets,
 * PrioritizeAsset or ending a pause sets the prep runner going. Queues and pause outlive the
 * component, while URL locks and subscribers belong to one manager.
 */
#include "car/assets/asset_manager.h"

#include <utility>

#include "car/assets/asset_services.h"
#include "car/assets/disk_space_check.h"
#include "car/car_parts.h"
#include "engine/caching.h"
#include "engine/state_reset.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"

namespace {

using Job = std::shared_ptr<AssetToDownload>;

// The process-wide queues and runner state.
struct QueueState {
  std::deque<Job> highPriorityQueue;
  std::deque<Job> prepQueue;
  Job currentHighPriorityJob;
  Job currentPrepJob;
  // Makes a second ExecuteHighPriorityLoad return at once, so callers may start the runner after
  // every push without checking.
  bool highPriorityRunnerActive = false;
  bool prepRunnerActive = false;
  // Tested between jobs only; a transfer under way is not interrupted.
  bool prepPaused = false;
  // ExternLoadAssets calls made while a prep runner ran, each owed a success notification.
  int successOwed = 0;
};

// Built on first use, so the reset registration and any early caller do not depend on static
// initialisation order.
QueueState& State() {
  static QueueState state;
  return state;
}
// A test case starts with empty queues and no runner: an earlier case's runners went with its
// engine, and a pause it left would hold every later job.
const bool g_queueResetAdded = ProcessState::AddReset([] { State() = QueueState{}; });

Handle<AssetManager>& InstanceHandle() {
  static Handle<AssetManager> instance;
  return instance;
}

using CarParts::Text;

void Post(std::string_view name) {
  NSNotificationCenter::DefaultCenter().PostNotification(name);
}

// A job asked for again while it runs: a screen now waits for it.
void Join(const Job& running, const AssetToDownload& request) {
  // ExecuteCacheLoad reads this flag to move a failed prep job to the high-priority queue. The
  // request object itself is dropped, so its screen receives the running job in AssetLoaded and
  // has to match by URL, not by pointer.
  running->priority = true;
  running->reportProgress = request.reportProgress;
}

}  // namespace

// Shared by the manager and, weakly, by its subscriptions. Ids start at 1, which leaves 0 to mean
// a subscription that holds nothing.
struct AssetManager::AssetLoadedSubscription::Handlers {
  std::vector<std::pair<uint64_t, AssetLoadedEventHandler>> list;
  uint64_t nextId = 1;
  bool Has(uint64_t id) const {
    for (const auto& entry : list) {
      if (entry.first == id) return true;
    }
    return false;
  }
};

// The source is left with no list and id 0, so its destructor does not remove the handler that now
// belongs to this object.
AssetManager::AssetLoadedSubscription::AssetLoadedSubscription(
    AssetLoadedSubscription&& other) noexcept
    : handlers_(std::move(other.handlers_)), id_(std::exchange(other.id_, 0)) {}

AssetManager::AssetLoadedSubscription& AssetManager::AssetLoadedSubscription::operator=(
    AssetLoadedSubscription&& other) noexcept {
  if (this != &other) {
    // The handler held so far is unsubscribed first; otherwise it would stay in the list with
    // nobody left to remove it.
    Reset();
    handlers_ = std::move(other.handlers_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void AssetManager::AssetLoadedSubscription::Reset() {
  // The lock fails once the manager's list is gone, and there is then nothing to erase. Calling
  // Reset twice is harmless.
  if (auto handlers = handlers_.lock()) {
    std::erase_if(handlers->list, [this](const auto& entry) { return entry.first == id_; });
  }
  handlers_.reset();
  id_ = 0;
}

AssetManager::AssetManager() : handlers_(std::make_shared<AssetLoadedSubscription::Handlers>()) {}
AssetManager::~AssetManager() = default;

AssetManager* AssetManager::Instance() {
  return InstanceHandle().Get();
}

void AssetManager::Awake() {
  // The first living manager keeps the slot. A second one is neither registered nor kept across
  // scene loads.
  if (Instance() && Instance() != this) return;
  InstanceHandle() = ObjectMap::HandleOf(this);
  GameObject::DontDestroyOnLoad(gameObject());
}

void AssetManager::OnDestroy() {
  ClearAtlasReferences();
  // A manager that is not the registered one must leave the shared state alone, because the
  // registered one's runners still use it.
  if (Instance() != this) return;
  // The runners stop with this component: their jobs go back to the front of their queues, so
  // that a later manager takes them up and nothing waits on a runner that no longer exists.
  QueueState& state = State();
  if (state.currentHighPriorityJob)
    state.highPriorityQueue.push_front(state.currentHighPriorityJob);
  if (state.currentPrepJob) state.prepQueue.push_front(state.currentPrepJob);
  state.currentHighPriorityJob.reset();
  state.currentPrepJob.reset();
  // Left true, these flags would make the next manager's runners return at once and the queues
  // would never drain. The pause is kept, and the requeued jobs wait until some call starts a
  // runner.
  state.highPriorityRunnerActive = false;
  state.prepRunnerActive = false;
  state.successOwed = 0;
}

AssetManager::AssetLoadedSubscription AssetManager::add_AssetLoaded(
    AssetLoadedEventHandler handler) {
  // Ids are not reused, so an old subscription cannot remove a later handler.
  const uint64_t id = handlers_->nextId++;
  handlers_->list.emplace_back(id, std::move(handler));
  return AssetLoadedSubscription(handlers_, id);
}

void AssetManager::RaiseAssetLoaded(const Job& job) {
  // Keeps the list alive even if a handler destroys the manager during the raise.
  const auto handlers = handlers_;
  // Handlers may subscribe or unsubscribe while being called, which would invalidate iteration
  // over the live list. One added during the raise is first called for the next job.
  const auto snapshot = handlers->list;
  for (const auto& [id, handler] : snapshot) {
    // A handler removed by an earlier one in this raise is not called.
    if (handlers->Has(id) && handler) handler(job);
  }
}

// Subscribers get failed jobs through the same event as loaded ones, so a handler must look at
// job->loaded before using the bundle.
void AssetManager::GiveUp(const Job& job) {
  JUVLog::Warning(Text(AssetTexts::GivenUpLog) + job->assetUrl());
  Post(UnityContentFailureNotification);
  RaiseAssetLoaded(job);
}

void AssetManager::RetryOrGiveUp(const Job& job, std::deque<Job>& queue) {
  // ExecuteLoad has already counted the failure. With maxAttempts 3, attempts 1 and 2 requeue the
  // job and attempts 3 gives it up.
  if (job->attempts < job->maxAttempts) {
    queue.push_front(job);  // tried again next, so its attempts come in a row
  } else {
    GiveUp(job);
  }
}

Coroutine AssetManager::LoadCarSpriteAsset(Job job) {
  if (!job) co_return;
  QueueState& state = State();
  const Handle<Component> alive = handle();
  if (!IsAssetInCache(*job)) {
    // Only running jobs are compared. A URL that is merely waiting gets queued a second time, and
    // the later run finds the version in the cache if the earlier one succeeded.
    if (state.currentPrepJob && state.currentPrepJob->HasUrl(job->assetUrl())) {
      Join(state.currentPrepJob, *job);
    } else if (state.currentHighPriorityJob &&
               state.currentHighPriorityJob->HasUrl(job->assetUrl())) {
      Join(state.currentHighPriorityJob, *job);
    } else {
      job->priority = true;
      state.highPriorityQueue.push_back(job);
      StartCoroutine(ExecuteHighPriorityLoad());
    }
    co_return;
  }
  // Runs outside both queues, so a failure here is final; the URL lock still keeps it apart from
  // other loaders.
  co_await StartCoroutine(job->ExecuteLoad(true));
  // The component may be destroyed during any wait, so this is tested again before each further
  // use of its members.
  if (!alive) co_return;
  if (!job->loaded) {
    GiveUp(job);
    co_return;
  }
  if (job->assetType) {
    if (job->IsMaterials()) co_await StartCoroutine(LoadMaterialCache(job));
    if (!alive) co_return;
    if (job->IsCubemap()) co_await StartCoroutine(LoadCubeMapCo(job));
    if (!alive) co_return;
  }
  RaiseAssetLoaded(job);
}

Coroutine AssetManager::ExecuteHighPriorityLoad() {
  QueueState& state = State();
  if (state.highPriorityRunnerActive) co_return;
  state.highPriorityRunnerActive = true;
  while (!state.highPriorityQueue.empty()) {
    const Job job = state.highPriorityQueue.front();
    // Taken off the queue before it runs, so FlushHighPriorityQueue drops waiting jobs only.
    state.highPriorityQueue.pop_front();
    state.currentHighPriorityJob = job;
    if (state.currentPrepJob && state.currentPrepJob->HasUrl(job->assetUrl())) {
      // The prep runner is loading it: that job reports the end.
      Join(state.currentPrepJob, *job);
      state.currentHighPriorityJob.reset();
      continue;
    }
    co_await StartCoroutine(job->ExecuteLoad(true));
    if (!job->loaded) {
      RetryOrGiveUp(job, state.highPriorityQueue);
    } else {
      if (job->assetType) {
        if (job->IsMaterials()) co_await StartCoroutine(LoadMaterialCache(job));
        if (job->IsCubemap()) co_await StartCoroutine(LoadCubeMapCo(job));
      }
      RaiseAssetLoaded(job);
    }
    state.currentHighPriorityJob.reset();
  }
  state.highPriorityRunnerActive = false;
}

Coroutine AssetManager::ExecuteCacheLoad() {
  QueueState& state = State();
  if (state.prepRunnerActive) co_return;
  state.prepRunnerActive = true;
  while (!state.prepQueue.empty() && !state.prepPaused) {
    const Job job = state.prepQueue.front();
    state.prepQueue.pop_front();
    state.currentPrepJob = job;
    // The high-priority runner is loading this URL and will report its end, so the prep copy is
    // dropped without a report of its own.
    if (state.currentHighPriorityJob && state.currentHighPriorityJob->HasUrl(job->assetUrl())) {
      state.currentPrepJob.reset();
      continue;
    }
    co_await StartCoroutine(job->ExecuteLoad(true));
    if (!job->loaded && job->priority && job->attempts < job->maxAttempts) {
      // A screen joined this job and waits for it: its retry keeps that priority, out of reach
      // of a pause or purge of this queue.
      state.currentPrepJob.reset();
      // The current prep job had to be cleared first: the other runner would otherwise see this
      // URL as still loading, join the finished job and drop the retry.
      state.highPriorityQueue.push_front(job);
      StartCoroutine(ExecuteHighPriorityLoad());
    } else if (!job->loaded) {
      // Also reached by a joined job at its limit, which is then given up. A retry queued during a
      // pause waits for the resume.
      RetryOrGiveUp(job, state.prepQueue);
    } else {
      // Cube maps get no follow-up here: the scene that shows one loads it.
      if (job->assetType && job->IsMaterials()) co_await StartCoroutine(LoadMaterialCache(job));
      RaiseAssetLoaded(job);
    }
    state.currentPrepJob.reset();
  }
  // Cleared before the owed notifications go out, so an observer that calls ExternLoadAssets again
  // starts a new runner instead of being counted for this one.
  state.prepRunnerActive = false;
  PrepRunnerEnded();
}

void AssetManager::PrepRunnerEnded() {
  QueueState& state = State();
  // Three ExternLoadAssets calls in one run give three notifications: the first call started the
  // runner and posts its own in RunExternLoadAssets, the other two are owed and posted here.
  // Counting down before posting keeps the number right if an observer calls back.
  while (state.successOwed > 0) {
    --state.successOwed;
    Post(UnityContentSuccessNotification);
  }
}

void AssetManager::ExternLoadAssets() {
  if (State().prepRunnerActive) {
    ++State().successOwed;
    return;
  }
  StartCoroutine(RunExternLoadAssets());
}

Coroutine AssetManager::RunExternLoadAssets() {
  co_await StartCoroutine(ExecuteCacheLoad());
  Post(UnityContentSuccessNotification);
}

void AssetManager::AddPrepAsset(Job job) {
  if (!job) return;
  // A materials job is queued even when cached, because its follow-up has to fill materialCache in
  // this run.
  if (IsAssetInCache(*job) && !job->IsMaterials() && !job->IsCubemap()) {
    ServiceSlot<AssetServices>::Get().UIMIndividualAssetDownloadSuccess(job->assetUrl());
    return;
  }
  State().prepQueue.push_back(std::move(job));
}

void AssetManager::PrioritizeAsset(Job job) {
  // A cached version is ignored silently, without the availability report AddPrepAsset gives.
  if (!job || Caching::IsVersionCached(job->assetUrl(), job->version)) return;
  State().prepQueue.push_front(std::move(job));
  // Returns at once if the runner is active, which then takes this job next. During a pause the
  // job stays queued.
  StartCoroutine(ExecuteCacheLoad());
}

void AssetManager::ExternPurgePrepAssetQueue() {
  // The running prep job is not touched and still reports its end.
  State().prepQueue.clear();
}

void AssetManager::PauseDownloading(bool pause) {
  QueueState& state = State();
  if (pause) {
    state.prepPaused = true;
    return;
  }
  if (!state.prepPaused) return;
  state.prepPaused = false;
  // A runner still finishing its job sees the cleared flag at its next loop test and carries on,
  // so it needs no restart.
  if (!state.prepQueue.empty() && !state.prepRunnerActive) StartCoroutine(ExecuteCacheLoad());
}

void AssetManager::FlushHighPriorityQueue() {
  State().highPriorityQueue.clear();
}

bool AssetManager::IsAssetInCache(const AssetToDownload& job) const {
  // The version counts too: another cached version of the same URL does not.
  return !job.assetUrl().empty() && Caching::IsVersionCached(job.assetUrl(), job.version);
}

std::shared_ptr<AssetToDownload> AssetManager::IsAssetDownloading(const std::string& url) const {
  const QueueState& state = State();
  if (state.currentHighPriorityJob && state.currentHighPriorityJob->HasUrl(url)) {
    return state.currentHighPriorityJob;
  }
  if (state.currentPrepJob && state.currentPrepJob->HasUrl(url)) return state.currentPrepJob;
  return nullptr;
}

void AssetManager::ExternCleanCache() {
  Caching::CleanCache();
}

int64_t AssetManager::ReportCacheSpaceOccupied() const {
  return Caching::spaceOccupied();
}

Coroutine AssetManager::RequestAssetLock(std::string url, std::string owner) {
  while (assetLocks_.contains(url)) co_await NextFrame();
  // Nothing suspends between the last test and this assignment, so two waiters on the main thread
  // cannot both take the URL. The lock is not re-entrant: an owner asking again waits for its own
  // release.
  assetLocks_[url] = std::move(owner);
}

void AssetManager::ReleaseAssetLock(const std::string& url, const std::string& owner) {
  // A loader that has already let go must not free the lock another loader took since.
  const auto it = assetLocks_.find(url);
  if (it != assetLocks_.end() && it->second == owner) assetLocks_.erase(it);
}

Coroutine AssetManager::CheckAvailableDiskSpace(std::string url) {
  const auto check = std::make_shared<DiskSpaceCheck>();
  check->ConductDiskSpaceCheck(Text(AssetTexts::DownloadContext) + url, "");
  while (!check->done) co_await NextFrame();
}


// This and the accessors below return references into the live state, which the runners change
// from frame to frame; copy a value to keep it across a wait.
const std::deque<Job>& AssetManager::highPriorityQueue() {
  return State().highPriorityQueue;
}
const std::deque<Job>& AssetManager::prepQueue() {
  return State().prepQueue;
}
const Job& AssetManager::currentHighPriorityJob() {
  return State().currentHighPriorityJob;
}
const Job& AssetManager::currentPrepJob() {
  return State().currentPrepJob;
}
bool AssetManager::highPriorityRunnerActive() {
  return State().highPriorityRunnerActive;
}
bool AssetManager::prepRunnerActive() {
  return State().prepRunnerActive;
}
bool AssetManager::prepPaused() {
  return State().prepPaused;
}
