// Steps of the game's multi-step flows. A step (AbstractProcess) does its work in Process() and
// completes at once, or holds and completes later by itself; a chain (AbstractParentProcess, in
// practice EmptyParentProcess) runs its children strictly one after another, each started from a
// 0 ms frame timer after the previous one finished, so a chain advances at most one step per
// timer pass. An aborted child counts as finished and the chain goes on; a step that holds and
// never completes stalls its chain. Steps are shared objects (std::make_shared): a step keeps
// itself alive while it sends its events, so an observer may drop it from inside one. Main
// thread only.
#pragma once

#include <memory>

#include "app/simple_progress_manager.h"

class SerialProcessManager;

class AbstractProcess : public std::enable_shared_from_this<AbstractProcess> {
 public:
  AbstractProcess();
  virtual ~AbstractProcess() = default;
  AbstractProcess(const AbstractProcess&) = delete;
  AbstractProcess& operator=(const AbstractProcess&) = delete;

  // Sets the aborted flag (for good: an aborted step never completes) and sends EventAborted.
  virtual void Abort();
  virtual void Pause();
  // Runs the step (again, or resumed when paused); completes it unless it holds or was aborted.
  virtual void Start();

  // Called from Process() by a step that will call Complete() itself later.
  void HoldForCompletion() { hold_ = true; }
  // Sends EventComplete, unless the step was aborted.
  void Complete();

  IProgressable& ProcessProgressable() { return progress_; }
  bool IsHeld() const { return hold_; }
  bool IsAborted() const { return aborted_; }

 protected:
  // The step's own work.
  virtual void Process() = 0;
  void DoProcess();
  void ResumeProcess() { Process(); }
  void ClearHold() { hold_ = false; }
  // Holds this step while it sends events, when it is shared; null otherwise.
  std::shared_ptr<AbstractProcess> KeepAlive() { return weak_from_this().lock(); }

 private:
  SimpleProgressManager progress_;
  bool hold_ = false;
  bool aborted_ = false;
};

class AbstractParentProcess : public AbstractProcess {
 public:
  AbstractParentProcess();
  ~AbstractParentProcess() override;

  void Abort() override;
  void Pause() override;
  // Runs the parent's own Process(), then starts its children; never completes the parent
  // itself, except that a chain without children completes inside this call.
  void Start() override;

  // Appends a child; children added while the chain runs start after those already queued.
  void AddChildProcess(std::shared_ptr<AbstractProcess> child);
  void ChildProcessesComplete(ProgressableEvent& event);
  void ClearAllChildProcessesAndAbortRunningOnes();

  SerialProcessManager& Manager() { return *manager_; }

 private:
  std::unique_ptr<SerialProcessManager> manager_;
};

// The container of every chain: a parent with no work of its own.
class EmptyParentProcess : public AbstractParentProcess {
 protected:
  void Process() override {}
};
