// The common base of every unit of network work that runs through a request queue: identity,
// the three-state lifecycle (ready, executing, finished), payload and reply, resending on
// time-out through a one-shot frame timer, and the policy flags the error handlers read. Queues
// and error handlers see a request through IJUVNetworkRequest; an error handler answers through
// IJUVNetworkErrorDelegate. Requests are shared objects (std::make_shared). Main thread only,
// except the id counter, which is atomic.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "foundation/unity_timer.h"

enum class JUVAbstractNetworkRequestState : int32_t { Ready = 1, Executing = 2, Finished = 3 };

class IJUVNetworkRequest;

class IJUVNetworkErrorDelegate {
 public:
  virtual ~IJUVNetworkErrorDelegate() = default;
  // The player chose to try again.
  virtual void RequestErrorShouldRetry() = 0;
  // Give up and report the failure to the caller.
  virtual void RequestErrorShouldProcessFail(const Error& error) = 0;
};

class IJUVNetworkErrorHandler {
 public:
  virtual ~IJUVNetworkErrorHandler() = default;
  // Decides what the failure does, then answers the delegate.
  virtual void HandleError(const Error& error, IJUVNetworkRequest& request) = 0;
  IJUVNetworkErrorDelegate* ErrorDelegate = nullptr;
};

class IJUVNetworkRequest {
 public:
  virtual ~IJUVNetworkRequest() = default;
  // Null: the default request queue.
  virtual const std::optional<std::string>& QueueName() const = 0;
  virtual const nlohmann::ordered_json& Payload() const = 0;
  virtual const nlohmann::ordered_json& Response() const = 0;
  virtual bool RetryOrRestartOnFail() const = 0;
  virtual const std::optional<std::vector<int32_t>>& RetryOrRestartBypassErrorCodes() const = 0;
  virtual bool ResponseReloadRequested() const = 0;
  virtual bool RequestCanBatch() = 0;
  virtual bool AddBatchRequest(const std::shared_ptr<IJUVNetworkRequest>& request) = 0;
  virtual bool IsReady() const = 0;
  virtual bool IsExecuting() const = 0;
  virtual bool IsFinished() const = 0;
  virtual void Start() = 0;
  virtual void Cancel() = 0;
};

// An error alert may outlive the request whose failure it shows (closing a socket or cancelling
// every queue lets go of the request while the alert is open). An alert button answers the
// error delegate (the request owning the handler) only through this wrapper: the answer runs
// only while the request lives, and the request is held for the call. A request that is not a
// shared JUVAbstractNetworkRequest gets a wrapper that does nothing.
std::function<void()> WhileRequestLives(IJUVNetworkRequest& request, std::function<void()> answer);

class JUVAbstractNetworkRequest : public IJUVNetworkRequest,
                                  public IJUVNetworkErrorDelegate,
                                  public std::enable_shared_from_this<JUVAbstractNetworkRequest> {
 public:
  JUVAbstractNetworkRequest();
  ~JUVAbstractNetworkRequest() override = default;
  JUVAbstractNetworkRequest(const JUVAbstractNetworkRequest&) = delete;
  JUVAbstractNetworkRequest& operator=(const JUVAbstractNetworkRequest&) = delete;

  // The next id of the class-wide counter; the first request gets 1.
  static int32_t GetNextId();

  // --- IJUVNetworkRequest -----------------------------------------------------------------------
  const std::optional<std::string>& QueueName() const override { return queueName_; }
  const nlohmann::ordered_json& Payload() const override { return payload_; }
  const nlohmann::ordered_json& Response() const override { return response_; }
  bool RetryOrRestartOnFail() const override { return retryOrRestartOnFail_; }
  const std::optional<std::vector<int32_t>>& RetryOrRestartBypassErrorCodes() const override {
    return bypassErrorCodes_;
  }
  bool ResponseReloadRequested() const override { return responseReloadRequested_; }
  bool RequestCanBatch() override { return false; }
  bool AddBatchRequest(const std::shared_ptr<IJUVNetworkRequest>&) override { return false; }
  bool IsReady() const override { return State == JUVAbstractNetworkRequestState::Ready; }
  bool IsExecuting() const override { return State == JUVAbstractNetworkRequestState::Executing; }
  bool IsFinished() const override { return State == JUVAbstractNetworkRequestState::Finished; }
  // Runs only when ready and not cancelled: executing, one send counted, the subclass sends, and
  // the resend timer starts when resending is on.
  void Start() override;
  // For good: no callback of a cancelled request runs. An executing request is then finished.
  void Cancel() override;

  // --- IJUVNetworkErrorDelegate (the base only logs) --------------------------------------------
  void RequestErrorShouldRetry() override;
  void RequestErrorShouldProcessFail(const Error& error) override;

  void SetQueueName(std::optional<std::string> name) { queueName_ = std::move(name); }
  void SetPayload(nlohmann::ordered_json payload) { payload_ = std::move(payload); }
  nlohmann::ordered_json& MutablePayload() { return payload_; }
  void SetResponse(nlohmann::ordered_json response) { response_ = std::move(response); }
  void SetRetryOrRestartOnFail(bool value) { retryOrRestartOnFail_ = value; }
  void SetRetryOrRestartBypassErrorCodes(std::optional<std::vector<int32_t>> codes) {
    bypassErrorCodes_ = std::move(codes);
  }
  void SetResponseReloadRequested(bool value) { responseReloadRequested_ = value; }

  bool IsCancelled() const { return isCancelled_; }
  // False is ignored: a cancelled request stays cancelled.
  void SetIsCancelled(bool value) { isCancelled_ = isCancelled_ || value; }
  bool ResponseReceived() const { return responseReceived_; }
  // True also stops a pending resend.
  void SetResponseReceived(bool value);

  void Finish() { State = JUVAbstractNetworkRequestState::Finished; }

  // The resend timer's callback.
  void OperationAttemptRetry();

  int32_t RequestID() const { return requestId_; }
  bool RetryPending() const { return RetryTimer && !RetryTimer->IsDeleted(); }

  std::unique_ptr<IJUVNetworkErrorHandler> ErrorHandler;
  UnityTimerToken RetryTimer;
  // Seconds between sends; 0 or less: no resending.
  int32_t RetryInterval = 0;
  // Sends allowed; 0 or less: no resending.
  int32_t RetryAttempts = 0;
  int32_t AttemptCount = 0;
  JUVAbstractNetworkRequestState State = JUVAbstractNetworkRequestState::Ready;

 protected:
  virtual void OperationRetryAttemptsExceeded();
  virtual void OperationRetry();
  virtual void CancelConnection();
  virtual void OperationDidStart();
  virtual void CancelRetryAttempt();
  virtual void ScheduleRetryAttempt();
  // Resending is on when both the interval and the attempts are above 0.
  bool ResendsOnTimeOut() const { return RetryAttempts > 0 && RetryInterval > 0; }
  // What a player-chosen retry does in every subclass: start over without counting the send.
  void StartOverAfterPlayerRetry();

 private:
  void WarnUnhandled(const char* operation) const;

  std::optional<std::string> queueName_;
  nlohmann::ordered_json payload_;
  nlohmann::ordered_json response_;
  std::optional<std::vector<int32_t>> bypassErrorCodes_;
  bool isCancelled_ = false;
  bool responseReceived_ = false;
  bool retryOrRestartOnFail_ = false;
  bool responseReloadRequested_ = false;
  int32_t requestId_;
};
