/*
 * Each pass takes the first operation with no dependencies left, runs it to its end and then
 * releases those that waited for it. The list is searched afresh every time, because an operation
 * may add or cancel others while it runs.
 */
#include "lobby/challenge/ns_operation.h"

#include <algorithm>
#include <string>

#include "foundation/juv_log.h"

void NSOperation::AddDependency(const std::shared_ptr<NSOperation>& op) {
  dependencies.push_back(op);
}

void NSOperation::RemoveDependency(const NSOperation* op) {
  const auto it = std::find_if(dependencies.begin(), dependencies.end(),
                               [op](const auto& entry) { return entry.get() == op; });
  if (it != dependencies.end()) dependencies.erase(it);
}

void NSOperationQueue::AddOperation(std::shared_ptr<NSOperation> op) {
  if (op) operations_.push_back(std::move(op));
}

void NSOperationQueue::ProcessQueue() {
  if (suspended_) return;
  // The limit starts at 0, so nothing runs until the owner sets it. With 1, a ProcessQueue call
  // made from inside Main returns here.
  if (runningCount_ >= maxConcurrent_) return;
  size_t ran = 0;
  while (true) {
    // Holds the operation through its own Main, which may call CancelAllOperations and empty the
    // list.
    std::shared_ptr<NSOperation> next;
    for (const auto& op : operations_) {
      if (op->dependencies.empty() && !op->IsFinished() && !op->IsCancelled()) {
        next = op;
        break;
      }
    }
    if (!next) return;
    if (ran == kMaxOperationsPerDrain) {
      JUVLog::Error("NSOperationQueue: " + std::to_string(kMaxOperationsPerDrain) +
                    " operations ran in one drain; the rest wait for the next");
      return;
    }
    ++ran;
    next->SetIsExecuting(true);
    ++runningCount_;
    next->Main();
    --runningCount_;
    next->SetIsFinished(true);
    for (const auto& op : operations_) op->RemoveDependency(next.get());
    std::erase_if(operations_,
                  [](const auto& op) { return op->IsFinished() || op->IsCancelled(); });
  }
}

void NSOperationQueue::CancelAllOperations() {
  for (const auto& op : operations_) op->SetIsCancelled(true);
  operations_.clear();
}
