// The one progress object of every step and chain: keeps the state and percentage and sends the
// step's events on each transition. Main thread only.
#pragma once

#include "app/progressable.h"

// Holds its five events by value and answers queries from its own fields. It never calls the
// target, which is handed back only so that an observer can tell whose progress it heard.
class SimpleProgressManager final : public IProgressable {
 public:
  SimpleProgressManager() = default;
  explicit SimpleProgressManager(AbstractProcess* target) : target_(target) {}
  // Observers are registered on the events inside this object, and those events cannot be copied
  // either.
  SimpleProgressManager(const SimpleProgressManager&) = delete;
  SimpleProgressManager& operator=(const SimpleProgressManager&) = delete;

  void Start() override;
  void Pause() override;
  void Abort() override;
  void Complete() override;
  void SetPercentageComplete(float value) override;
  float PercentageComplete() const override { return percentageComplete_; }
  const IProgressState& CurrentState() const override { return *currentState_; }
  // Sets the state without sending anything.
  void ChangeState(ProgressStatePtr state);

  ProgressableEvent& EventComplete() override { return eventComplete_; }
  ProgressableEvent& EventPercentageChange() override { return eventPercentageChange_; }
  ProgressableEvent& EventStarted() override { return eventStarted_; }
  ProgressableEvent& EventAborted() override { return eventAborted_; }
  ProgressableEvent& EventPaused() override { return eventPaused_; }
  AbstractProcess* Target() const override { return target_; }
  void SetTarget(AbstractProcess* target) override { target_ = target; }

  // Sends the event without touching state or percentage. SetPercentageComplete does not call it,
  // so percentage observers hear nothing unless this is called as well.
  void FireEventPercentageChange();
  void FireEventStarted();
  void FireEventAborted();
  void FireEventCompleted();

 private:
  ProgressableEvent eventPercentageChange_;
  ProgressableEvent eventStarted_;
  ProgressableEvent eventComplete_;
  ProgressableEvent eventAborted_;
  ProgressableEvent eventPaused_;
  // Not owned. SerialProcessManager compares this address with its running children to find the
  // one that finished.
  AbstractProcess* target_ = nullptr;
  // Never null, as ChangeState ignores a null state; CurrentState dereferences it unchecked.
  ProgressStatePtr currentState_ = std::make_shared<IdleProgressState>();
  float percentageComplete_ = 0.0f;
};
