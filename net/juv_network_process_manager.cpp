/*
 * Maps queue names to scene objects and routes each request to its queue. The map holds handles,
 * so an entry can outlive its object; lookups go through QueueOf, which treats such an entry as
 * missing. GetQueue replaces missing queues, and QueueRequest relies on it before trying to batch
 * or add a request.
 */
#include "net/juv_network_process_manager.h"

#include "engine/engine.h"
#include "foundation/juv_log.h"
#include "net/juv_network_constants.h"

JUVNetworkProcessManager& JUVNetworkProcessManager::Instance() {
  static JUVNetworkProcessManager instance;
  return instance;
}

JUVNetworkProcessManager::JUVNetworkProcessManager() { EnsureFixedQueues(); }

void JUVNetworkProcessManager::EnsureFixedQueues() {
  // Without an engine nothing is made, even in the constructor; GetQueue calls this again, so the
  // fixed queues appear once an engine runs.
  if (!Engine::Current()) return;
  using namespace JUVNetworkConstants;
  // Looked up by name without making a key text: every queued request passes here.
  const auto live = [this](std::string_view name) {
    const auto it = processQueues_.find(name);
    return it != processQueues_.end() && QueueOf(it->second) != nullptr;
  };
  if (!live(DefaultRequestQueueName)) {
    AddQueue(std::string(DefaultRequestQueueName), DefaultRequestQueueLimit);
  }
  if (!live(ParallelRequestQueueName)) {
    AddQueue(std::string(ParallelRequestQueueName), ParallelRequestQueueLimit);
  }
}

JUVNetworkRequestQueue* JUVNetworkProcessManager::QueueOf(const Handle<GameObject>& object) {
  GameObject* live = object.Get();
  return live ? live->GetComponent<JUVNetworkRequestQueue>() : nullptr;
}

JUVNetworkRequestQueue* JUVNetworkProcessManager::AddQueue(const std::string& name,
                                                           int maxConcurrent) {
  if (!Engine::Current()) {
    JUVLog::Error("JUVNetworkProcessManager: no engine runs, queue " + name + " not made");
    return nullptr;
  }
  GameObject* object =
      GameObject::Create(std::string(JUVNetworkConstants::RequestQueueObjectPrefix) + name);
  auto* queue = object->AddComponent<JUVNetworkRequestQueue>();
  queue->MaxConcurrentOperationCount = maxConcurrent;
  // Keeps the queue and its requests across scene changes.
  GameObject::DontDestroyOnLoad(object);
  // Replaces an earlier entry of that name, so the callers here first check that no live queue has
  // it.
  processQueues_[name] = object->handle();
  return queue;
}

JUVNetworkRequestQueue* JUVNetworkProcessManager::GetQueue(
    const std::optional<std::string>& name) {
  // Queues of an engine that has gone are made again in the live one.
  EnsureFixedQueues();
  const std::string_view key =
      name ? std::string_view(*name) : JUVNetworkConstants::DefaultRequestQueueName;
  if (const auto it = processQueues_.find(key); it != processQueues_.end()) {
    if (auto* queue = QueueOf(it->second)) return queue;
  }
  // The fixed queues were restored above with their own limits. Without that step a lost parallel
  // queue would come back here with a limit of 1 instead of 3.
  return AddQueue(std::string(key), 1);
}

void JUVNetworkProcessManager::QueueRequest(const std::shared_ptr<IJUVNetworkRequest>& request) {
  if (!request) return;
  JUVNetworkRequestQueue* queue = GetQueue(request->QueueName());
  if (!queue) {
    JUVLog::Error("JUVNetworkProcessManager: no queue for a request; it is cancelled");
    // Cancelled rather than dropped, since no queue will ever run it.
    request->Cancel();
    return;
  }
  if (request->RequestCanBatch()) {
    for (const auto& pending : queue->PendingOperations()) {
      // The first pending request that accepts the new one carries it along, so it is not queued
      // separately. If none accepts, it is added as usual.
      if (pending->RequestCanBatch() && pending->AddBatchRequest(request)) return;
    }
  }
  queue->AddOperation(request);
}

void JUVNetworkProcessManager::CancellAllQueues() {
  for (const auto& [name, object] : processQueues_) {
    // Entries whose object has gone are skipped; the map itself is left unchanged.
    if (auto* queue = QueueOf(object)) queue->CancelAllOperations();
  }
}

std::vector<JUVNetworkRequestQueue*> JUVNetworkProcessManager::AllQueues() const {
  std::vector<JUVNetworkRequestQueue*> queues;
  for (const auto& [name, object] : processQueues_) {
    if (auto* queue = QueueOf(object)) queues.push_back(queue);
  }
  return queues;
}
