// Runs the children of one chain one after another. The next child starts from a 0 ms frame
// timer, never inside the call that finished the previous one; finished (completed or aborted)
// children are counted against those added, and the manager's own progress completes when the
// last one finishes. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/simple_progress_manager.h"
#include "foundation/unity_timer.h"

class AbstractParentProcess;
class AbstractProcess;

class SerialProcessManager {
 public:
  explicit SerialProcessManager(AbstractParentProcess* owner);
  ~SerialProcessManager();
  SerialProcessManager(const SerialProcessManager&) = delete;
  SerialProcessManager& operator=(const SerialProcessManager&) = delete;

  IProgressable& ProcessProgressable() { return progress_; }

  void AddProcess(std::shared_ptr<AbstractProcess> process);
  void Start();
  void Pause();
  void Abort();
  void ClearAllProcessesAndAbortRunningOnes();

  int32_t completedCount() const { return completedCount_; }
  int32_t totalCount() const { return totalCount_; }
  size_t queuedCount() const { return queuePool_.size(); }
  // The children not started yet, in order.
  const std::vector<std::shared_ptr<AbstractProcess>>& queuedProcesses() const {
    return queuePool_;
  }
  size_t runningCount() const { return runningPool_.size(); }
  const std::vector<std::shared_ptr<AbstractProcess>>& runningProcesses() const { return runningPool_; }
  bool hopPending() const {
    return runNextProcessTimer_ && runNextProcessTimer_->IsValid() &&
           !runNextProcessTimer_->IsDeleted();
  }

 private:
  void StartNextProcessAndRemoveFromQueuePool();
  void DoStartNextProcessAndRemoveFromQueuePool();
  void AddToRunningPoolAndListenToComplete(const std::shared_ptr<AbstractProcess>& process);
  void ProcessComplete(ProgressableEvent& event);
  void UpdatePercentage();
  void UnlistenToAllRunningProcesses();
  void Unlisten(AbstractProcess& process);

  AbstractParentProcess* owner_;
  SimpleProgressManager progress_;
  std::vector<std::shared_ptr<AbstractProcess>> queuePool_;
  std::vector<std::shared_ptr<AbstractProcess>> runningPool_;
  UnityTimerToken runNextProcessTimer_;
  int32_t completedCount_ = 0;
  int32_t totalCount_ = 0;
};
