/*
 * A coroutine, ProcessQueue, does the work: it waits a frame, tells the delegate when nothing is
 * left, drops finished requests and starts pending ones into the free slots. AddOperation starts
 * it at once, while lifting a suspension starts it through mainThreadActions_, which Update runs.
 */
#include "net/juv_network_request_queue.h"

#include <algorithm>

#include "engine/engine.h"

void JUVNetworkRequestQueue::Awake() {
  GameObject::DontDestroyOnLoad(gameObject());
  mainThread_ = std::this_thread::get_id();
}

void JUVNetworkRequestQueue::Update() {
  std::vector<std::function<void()>> actions;
  // Swapped out first, so an action that queues another leaves it for the next frame and doesn't
  // change the list being walked.
  actions.swap(mainThreadActions_);
  for (auto& action : actions) action();
}

bool JUVNetworkRequestQueue::OnMainThread(std::function<void()> call) {
  if (std::this_thread::get_id() == mainThread_) return true;
  if (Engine* engine = Engine::Current()) {
    // The handle is tested when the posted call runs, since the queue may be destroyed before
    // then.
    Handle<Component> self = handle();
    engine->Post([self, call = std::move(call)] {
      if (self) call();
    });
  }
  return false;
}

void JUVNetworkRequestQueue::AddOperation(std::shared_ptr<IJUVNetworkRequest> op) {
  if (!op) return;
  operations_.push_back(std::move(op));
  if (!isSuspended_ && !isProcessing_) StartProcessing();
}

void JUVNetworkRequestQueue::SetIsSuspended(bool suspended) {
  if (!OnMainThread([this, suspended] { SetIsSuspended(suspended); })) return;
  isSuspended_ = suspended;
  if (!suspended && !isProcessing_) mainThreadActions_.push_back([this] { StartProcessing(); });
}

void JUVNetworkRequestQueue::CancelAllOperations() {
  if (!OnMainThread([this] { CancelAllOperations(); })) return;
  // Taken out first: a request's cancel may queue or cancel again.
  std::deque<std::shared_ptr<IJUVNetworkRequest>> pending;
  pending.swap(operations_);
  std::vector<std::shared_ptr<IJUVNetworkRequest>> started;
  started.swap(operationsProcessing_);
  for (const auto& op : pending) op->Cancel();
  for (const auto& op : started) op->Cancel();
}

void JUVNetworkRequestQueue::StartProcessing() { StartCoroutine(ProcessQueue(), "ProcessQueue"); }

Coroutine JUVNetworkRequestQueue::ProcessQueue() {
  // Tested again here: a suspension may have come back since the start was queued, and two queued
  // starts must not give two loops.
  if (isSuspended_ || isProcessing_) co_return;
  isProcessing_ = true;
  co_await NextFrame();
  while (true) {
    if (operationsProcessing_.empty() && operations_.empty()) {
      if (Delegate) Delegate->QueueDidFinishProcessingAllRequests();
      // Work queued by the delegate itself found the queue still processing: take it now
      // rather than leave it stranded.
      if (operations_.empty()) {
        isProcessing_ = false;
        co_return;
      }
    }
    std::erase_if(operationsProcessing_, [](const auto& op) { return op->IsFinished(); });
    while (!isSuspended_ &&
           static_cast<int>(operationsProcessing_.size()) < MaxConcurrentOperationCount &&
           !operations_.empty()) {
      std::shared_ptr<IJUVNetworkRequest> next = std::move(operations_.front());
      operations_.pop_front();
      // Listed before Start, so a cancel made during Start reaches this request too.
      operationsProcessing_.push_back(next);
      next->Start();
    }
    co_await NextFrame();
  }
}
