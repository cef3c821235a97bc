// NSOperation and NSOperationQueue: a small single-threaded operation queue. Operations are
// appended and run, one at a time and in the order added, when the owner drains the queue once a
// frame; an operation added while another runs is run by the same drain. The challenge manager's
// state changes go through one such queue. No threads, timers or priorities. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class NSOperation {
 public:
  virtual ~NSOperation() = default;

  // Operations that must have run before this one may run (duplicates allowed).
  std::vector<std::shared_ptr<NSOperation>> dependencies;

  void AddDependency(const std::shared_ptr<NSOperation>& op);
  // Removes the first occurrence; nothing when absent.
  void RemoveDependency(const NSOperation* op);

  bool IsCancelled() const { return cancelled_; }
  void SetIsCancelled(bool value) { cancelled_ = value; }
  bool IsExecuting() const { return executing_; }
  void SetIsExecuting(bool value) { executing_ = value; }
  bool IsFinished() const { return finished_; }
  void SetIsFinished(bool value) { finished_ = value; }

  // The operation's work; must return normally.
  virtual void Main() {}

 private:
  bool cancelled_ = false;
  bool executing_ = false;
  bool finished_ = false;
};

class NSOperationQueue {
 public:
  // A drain runs at most this many operations; the rest wait for the next drain (two parties
  // queueing each other forever would otherwise hang the frame).
  static constexpr size_t kMaxOperationsPerDrain = 256;

  const std::vector<std::shared_ptr<NSOperation>>& Operations() const { return operations_; }
  void SetOperations(std::vector<std::shared_ptr<NSOperation>> operations) {
    operations_ = std::move(operations);
  }
  int MaxConcurrentOperationCount() const { return maxConcurrent_; }
  void SetMaxConcurrentOperationCount(int count) { maxConcurrent_ = count; }
  bool IsSuspended() const { return suspended_; }
  void SetIsSuspended(bool value) { suspended_ = value; }
  // A flag with no effect on the queue.
  bool Name() const { return name_; }
  void SetName(bool value) { name_ = value; }
  int OperationCount() const { return static_cast<int>(operations_.size()); }

  // Appends; nothing runs until the next ProcessQueue.
  void AddOperation(std::shared_ptr<NSOperation> op);
  // Runs every ready operation in order, including those added meanwhile (bounded, see above).
  void ProcessQueue();
  // Marks every queued operation cancelled, in order, then empties the list.
  void CancelAllOperations();

 private:
  std::vector<std::shared_ptr<NSOperation>> operations_;
  int runningCount_ = 0;
  int maxConcurrent_ = 0;
  bool suspended_ = false;
  bool name_ = false;
};
