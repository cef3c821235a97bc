/*
 * Moves children from a queue into a running pool one at a time and derives the chain's progress
 * from how many have finished. Start arms a timer, the timer starts the front child, and that
 * child's complete or aborted event reaches ProcessComplete, which arms the timer again or
 * completes the chain. totalCount_ includes finished children until an abort or a clear sets both
 * counters to zero.
 */
#include "app/serial_process_manager.h"

#include <algorithm>

#include "app/abstract_process.h"
#include "foundation/juv_log.h"

SerialProcessManager::SerialProcessManager(AbstractParentProcess* owner)
    : owner_(owner), progress_(owner) {}

SerialProcessManager::~SerialProcessManager() {
  // Children that outlive the chain must not call back into it.
  UnlistenToAllRunningProcesses();
}

void SerialProcessManager::AddProcess(std::shared_ptr<AbstractProcess> process) {
  ++totalCount_;
  queuePool_.push_back(std::move(process));
}

void SerialProcessManager::Start() {
  progress_.Start();
  // A chain without children completes inside this call. One whose running pool is filled, as
  // after a pause, starts those children again and takes none from the queue.
  if (totalCount_ == 0) {
    progress_.Complete();
  } else if (!runningPool_.empty()) {
    // A copy, since a child that finishes inside its Start is erased from runningPool_ by
    // ProcessComplete.
    const auto running = runningPool_;
    for (const auto& child : running) child->Start();
  } else {
    StartNextProcessAndRemoveFromQueuePool();
  }
}

void SerialProcessManager::StartNextProcessAndRemoveFromQueuePool() {
  runNextProcessTimer_ =
      UnityTimer::StartTimer([this] { DoStartNextProcessAndRemoveFromQueuePool(); }, 0);
}

void SerialProcessManager::DoStartNextProcessAndRemoveFromQueuePool() {
  if (completedCount_ >= totalCount_) return;
  runNextProcessTimer_.Delete();
  if (queuePool_.empty()) return;
  const auto keepOwner = owner_->weak_from_this().lock();
  const std::shared_ptr<AbstractProcess> next = queuePool_.front();
  // Listening comes before the start, so a child that finishes inside its own Start is still
  // counted.
  AddToRunningPoolAndListenToComplete(next);
  queuePool_.erase(queuePool_.begin());
  next->Start();
}

void SerialProcessManager::AddToRunningPoolAndListenToComplete(
    const std::shared_ptr<AbstractProcess>& process) {
  runningPool_.push_back(process);
  auto onFinished = [this](ProgressableEvent& event) { ProcessComplete(event); };
  process->ProcessProgressable().EventComplete().AddObserver(this, onFinished);
  process->ProcessProgressable().EventAborted().AddObserver(this, onFinished);
}

void SerialProcessManager::ProcessComplete(ProgressableEvent& event) {
  AbstractProcess* child = event.Progressable ? event.Progressable->Target() : nullptr;
  const auto it = std::find_if(runningPool_.begin(), runningPool_.end(),
                               [&](const auto& running) { return running.get() == child; });
  if (it == runningPool_.end()) {
    JUVLog::Warning("SerialProcessManager: a finish was heard from a child that is not running");
    return;
  }
  // The owner may be dropped by an observer of its completion; it stays until this returns.
  const auto keepOwner = owner_->weak_from_this().lock();
  ++completedCount_;
  // Done before the erase, which gives up the pool's reference to the child.
  Unlisten(*child);
  runningPool_.erase(it);
  if (queuePool_.empty() && runningPool_.empty()) {
    progress_.Complete();
    return;
  }
  UpdatePercentage();
  if (!queuePool_.empty()) StartNextProcessAndRemoveFromQueuePool();
}

void SerialProcessManager::UpdatePercentage() {
  if (totalCount_ <= 0) return;
  // One finished child out of four stores 0.25. ProcessComplete comes here only while children
  // remain, because a value of 1.0 would complete the chain.
  progress_.SetPercentageComplete(static_cast<float>(completedCount_) /
                                  static_cast<float>(totalCount_));
}

void SerialProcessManager::Pause() {
  progress_.Pause();
  const auto running = runningPool_;
  for (const auto& child : running) child->Pause();
}

void SerialProcessManager::Abort() {
  runNextProcessTimer_.Delete();
  // The observers go first; otherwise each aborting child would be counted as finished and could
  // arm the timer for the next one.
  UnlistenToAllRunningProcesses();
  progress_.Abort();
  const auto running = runningPool_;
  for (const auto& child : running) child->Abort();
  runningPool_.clear();
  queuePool_.clear();
  completedCount_ = 0;
  totalCount_ = 0;
}

// Unlike Abort, this leaves the chain's own progress state alone and sends no aborted event for
// the chain.
void SerialProcessManager::ClearAllProcessesAndAbortRunningOnes() {
  runNextProcessTimer_.Delete();
  UnlistenToAllRunningProcesses();
  // Held until the end of the clear, so that a child aborting does not destroy another mid-way.
  std::vector<std::shared_ptr<AbstractProcess>> pendingDestructionPool = runningPool_;
  for (const auto& child : pendingDestructionPool) child->Abort();
  pendingDestructionPool.insert(pendingDestructionPool.end(), queuePool_.begin(),
                                queuePool_.end());
  runningPool_.clear();
  queuePool_.clear();
  completedCount_ = 0;
  totalCount_ = 0;
}

void SerialProcessManager::UnlistenToAllRunningProcesses() {
  for (const auto& child : runningPool_) Unlisten(*child);
}

void SerialProcessManager::Unlisten(AbstractProcess& process) {
  process.ProcessProgressable().EventComplete().RemoveObserver(this);
  process.ProcessProgressable().EventAborted().RemoveObserver(this);
}
