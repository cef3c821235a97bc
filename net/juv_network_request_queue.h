// One request queue: a kept scene component that starts its requests in the order queued, at
// most MaxConcurrentOperationCount at a time, and on every frame drops those that have finished,
// so a slot is freed on the first frame after its request finished. A suspended queue starts
// nothing new. A queue with a delegate tells it each time it runs dry. Main-thread object; a
// suspension or cancel made from another thread is handed to the main thread.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "net/juv_abstract_network_request.h"

class IJUVNetworkRequestQueueDelegate {
 public:
  virtual ~IJUVNetworkRequestQueueDelegate() = default;
  virtual void QueueDidFinishProcessingAllRequests() = 0;
};

class JUVNetworkRequestQueue : public Component {
 public:
  void Awake() override;
  void Update() override;

  // Ignores null; starts processing unless suspended or already processing.
  void AddOperation(std::shared_ptr<IJUVNetworkRequest> op);
  // Cancels every pending request, then every started one, and empties both.
  void CancelAllOperations();

  bool IsSuspended() const { return isSuspended_; }
  // Clearing it while nothing is processing resumes processing on the next frame update.
  void SetIsSuspended(bool suspended);

  // Pending requests, not yet started.
  size_t OperationCount() const { return operations_.size(); }
  std::vector<std::shared_ptr<IJUVNetworkRequest>> PendingOperations() const {
    return {operations_.begin(), operations_.end()};
  }
  size_t ProcessingCount() const { return operationsProcessing_.size(); }
  bool IsProcessing() const { return isProcessing_; }

  IJUVNetworkRequestQueueDelegate* Delegate = nullptr;
  int MaxConcurrentOperationCount = 1;

 private:
  Coroutine ProcessQueue();
  void StartProcessing();
  // True when called on the main thread; otherwise hands the call there and returns false.
  bool OnMainThread(std::function<void()> call);

  std::vector<std::function<void()>> mainThreadActions_;
  std::deque<std::shared_ptr<IJUVNetworkRequest>> operations_;
  std::vector<std::shared_ptr<IJUVNetworkRequest>> operationsProcessing_;
  bool isSuspended_ = false;
  bool isProcessing_ = false;
  std::thread::id mainThread_ = std::this_thread::get_id();
};
