/*
 * Drives a step from start to end: Start() runs Process() through DoProcess(), then Complete()
 * unless the step holds or was aborted, while the progress object keeps the state and sends the
 * events. A parent also owns a SerialProcessManager for its children, and that manager's
 * completion event ends the parent through ChildProcessesComplete(). The hold and aborted flags
 * decide whether the next stage runs.
 */
#include "app/abstract_process.h"

#include "app/serial_process_manager.h"
#include "foundation/juv_log.h"

AbstractProcess::AbstractProcess() : progress_(this) {}

void AbstractProcess::DoProcess() {
  // Read before progress_.Start(), which may change the state. A resumed step runs Process() again
  // from its top, since ResumeProcess() does nothing else.
  const bool wasPaused = progress_.CurrentState().IsPaused();
  progress_.Start();
  if (wasPaused) {
    ResumeProcess();
  } else {
    Process();
  }
}

void AbstractProcess::Start() {
  const auto keep = KeepAlive();
  DoProcess();
  if (!hold_ && !aborted_) Complete();
}

void AbstractProcess::Complete() {
  if (aborted_) return;
  const auto keep = KeepAlive();
  progress_.Complete();
}

void AbstractProcess::Abort() {
  const auto keep = KeepAlive();
  aborted_ = true;
  progress_.Abort();
}

void AbstractProcess::Pause() {
  const auto keep = KeepAlive();
  progress_.Pause();
}

AbstractParentProcess::AbstractParentProcess()
    : manager_(std::make_unique<SerialProcessManager>(this)) {
  manager_->ProcessProgressable().EventComplete().AddObserver(
      this, [this](ProgressableEvent& event) { ChildProcessesComplete(event); });
}

AbstractParentProcess::~AbstractParentProcess() {
  manager_->ProcessProgressable().EventComplete().RemoveObserver(this);
}

void AbstractParentProcess::Start() {
  const auto keep = KeepAlive();
  DoProcess();
  // A parent that holds or was aborted during its own Process() leaves its children unstarted.
  if (IsHeld() || IsAborted()) return;
  manager_->Start();
}

void AbstractParentProcess::ChildProcessesComplete(ProgressableEvent&) {
  manager_->ProcessProgressable().EventComplete().RemoveObserver(this);
  Complete();
}

void AbstractParentProcess::Pause() {
  const auto keep = KeepAlive();
  AbstractProcess::Pause();
  manager_->Pause();
}

void AbstractParentProcess::Abort() {
  const auto keep = KeepAlive();
  AbstractProcess::Abort();
  // Unsubscribed before the manager is aborted, so a completion it sends meanwhile cannot reach
  // ChildProcessesComplete().
  manager_->ProcessProgressable().EventComplete().RemoveObserver(this);
  manager_->Abort();
}

void AbstractParentProcess::AddChildProcess(std::shared_ptr<AbstractProcess> child) {
  if (!child) {
    JUVLog::Warning("AbstractParentProcess: a null child was not added");
    return;
  }
  manager_->AddProcess(std::move(child));
}

void AbstractParentProcess::ClearAllChildProcessesAndAbortRunningOnes() {
  const auto keep = KeepAlive();
  ClearHold();
  manager_->ClearAllProcessesAndAbortRunningOnes();
}
