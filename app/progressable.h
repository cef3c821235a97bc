// The progress of one step: its state, its percentage and the events that tell its parent when
// it started, completed, was aborted or paused. SimpleProgressManager is the implementation.
// Main thread only.
#pragma once

#include "app/progress_state.h"
#include "app/progressable_event.h"

class AbstractProcess;

class IProgressable {
 public:
  virtual ~IProgressable() = default;
  virtual void Start() = 0;
  virtual void Pause() = 0;
  virtual void Abort() = 0;
  virtual float PercentageComplete() const = 0;
  virtual const IProgressState& CurrentState() const = 0;
  virtual ProgressableEvent& EventComplete() = 0;
  virtual ProgressableEvent& EventPercentageChange() = 0;
  virtual ProgressableEvent& EventStarted() = 0;
  virtual ProgressableEvent& EventAborted() = 0;
  virtual ProgressableEvent& EventPaused() = 0;
  virtual AbstractProcess* Target() const = 0;
  virtual void SetTarget(AbstractProcess* target) = 0;
  virtual void Complete() = 0;
  // Stores the value; 1.0 or more completes. Sends no percentage event.
  virtual void SetPercentageComplete(float value) = 0;
};
