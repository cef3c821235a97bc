#include "net/juv_abstract_network_request.h"

#include <atomic>
#include <climits>
#include <string>

#include "foundation/juv_log.h"

int32_t JUVAbstractNetworkRequest::GetNextId() {
  static std::atomic<int32_t> counter{0};
  return counter.fetch_add(1) + 1;
}

JUVAbstractNetworkRequest::JUVAbstractNetworkRequest() : requestId_(GetNextId()) {}

std::function<void()> WhileRequestLives(IJUVNetworkRequest& request, std::function<void()> answer) {
  std::weak_ptr<JUVAbstractNetworkRequest> alive;
  if (auto* owned = dynamic_cast<JUVAbstractNetworkRequest*>(&request)) {
    alive = owned->weak_from_this();
  }
  return [alive = std::move(alive), answer = std::move(answer)] {
    if (const auto keep = alive.lock()) answer();
  };
}

void JUVAbstractNetworkRequest::Start() {
  if (!IsReady() || isCancelled_) return;
  State = JUVAbstractNetworkRequestState::Executing;
  ++AttemptCount;
  OperationDidStart();
  if (ResendsOnTimeOut()) ScheduleRetryAttempt();
}

void JUVAbstractNetworkRequest::ScheduleRetryAttempt() {
  if (!IsExecuting() || responseReceived_) return;
  // Whole seconds as milliseconds, kept within the timer's range.
  const int64_t ms = static_cast<int64_t>(RetryInterval) * 1000;
  const int delayMs = ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
  RetryTimer = UnityTimer::StartTimer([this] { OperationAttemptRetry(); }, delayMs);
}

void JUVAbstractNetworkRequest::OperationAttemptRetry() {
  if (responseReceived_ || isCancelled_) return;
  // Held while the subclass sends or fails, in case a callback drops the last owner.
  const auto keep = weak_from_this().lock();
  if (AttemptCount < RetryAttempts) {
    ++AttemptCount;
    OperationRetry();
    ScheduleRetryAttempt();
  } else {
    OperationRetryAttemptsExceeded();
  }
}

void JUVAbstractNetworkRequest::CancelRetryAttempt() {
  if (RetryTimer) RetryTimer->Delete();
}

void JUVAbstractNetworkRequest::Cancel() {
  SetIsCancelled(true);
  CancelConnection();
  CancelRetryAttempt();
  if (IsExecuting()) Finish();
}

void JUVAbstractNetworkRequest::SetResponseReceived(bool value) {
  responseReceived_ = value;
  if (value && RetryTimer) CancelRetryAttempt();
}

void JUVAbstractNetworkRequest::StartOverAfterPlayerRetry() {
  AttemptCount = 0;
  SetResponseReceived(false);
  OperationDidStart();
  if (ResendsOnTimeOut()) ScheduleRetryAttempt();
}

void JUVAbstractNetworkRequest::WarnUnhandled(const char* operation) const {
  JUVLog::Warning(std::string("JUVAbstractNetworkRequest: ") + operation +
                  " is not handled by request " + std::to_string(requestId_));
}

void JUVAbstractNetworkRequest::RequestErrorShouldRetry() { WarnUnhandled("RequestErrorShouldRetry"); }
void JUVAbstractNetworkRequest::RequestErrorShouldProcessFail(const Error&) {
  WarnUnhandled("RequestErrorShouldProcessFail");
}
void JUVAbstractNetworkRequest::OperationRetryAttemptsExceeded() {
  WarnUnhandled("OperationRetryAttemptsExceeded");
}
void JUVAbstractNetworkRequest::OperationRetry() { WarnUnhandled("OperationRetry"); }
void JUVAbstractNetworkRequest::CancelConnection() { WarnUnhandled("CancelConnection"); }
void JUVAbstractNetworkRequest::OperationDidStart() { WarnUnhandled("OperationDidStart"); }
