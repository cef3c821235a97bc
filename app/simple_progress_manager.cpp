/*
 * Start, Pause, Abort and Complete store the new state first and send their event afterwards, so
 * an observer reading the progress from its selector sees the new values. Start sets the
 * percentage back to 0 and Complete sets it to 1, while Pause and Abort leave it as it was.
 */
#include "app/simple_progress_manager.h"

#include "model/progressable_event_dispatch.h"

namespace {
void Send(ProgressableEvent& event, IProgressable* source) {
  BusinessExtension::ProgressableEventForDispatchers::SendEventWithProgressable(event, source);
}
}  // namespace

void SimpleProgressManager::Start() {
  percentageComplete_ = 0.0f;
  currentState_ = std::make_shared<RunningProgressState>();
  FireEventStarted();
}

void SimpleProgressManager::Pause() {
  currentState_ = std::make_shared<PausedProgressState>();
  Send(eventPaused_, this);
}

void SimpleProgressManager::Abort() {
  currentState_ = std::make_shared<IdleProgressState>();
  FireEventAborted();
}

void SimpleProgressManager::Complete() {
  percentageComplete_ = 1.0f;
  currentState_ = std::make_shared<CompletedProgressState>();
  FireEventCompleted();
}

void SimpleProgressManager::SetPercentageComplete(float value) {
  percentageComplete_ = value;
  // A value of 0.5 is just stored; 1.2 goes through Complete, which brings it back to exactly 1
  // and sends the completed event.
  if (percentageComplete_ >= 1.0f) Complete();
}

void SimpleProgressManager::ChangeState(ProgressStatePtr state) {
  if (state) currentState_ = std::move(state);
}

void SimpleProgressManager::FireEventPercentageChange() { Send(eventPercentageChange_, this); }
void SimpleProgressManager::FireEventStarted() { Send(eventStarted_, this); }
void SimpleProgressManager::FireEventAborted() { Send(eventAborted_, this); }
void SimpleProgressManager::FireEventCompleted() { Send(eventComplete_, this); }
