// JUVFileDownloadRequest: fetches one file with a plain GET (no envelope, no signature) through a
// request queue, resending on time-out like every request, and hands the whole file to its caller
// as a MemoryStream at position 0, or an Error to its failure callback. Each send runs on a scene
// object of its own (JUVFileDownloadRequestUnity), destroyed when that transfer completes; the
// first completion wins and later ones are dropped. Failures pass through
// JUVFileDownloadRequestErrorHandler: a plain failure, or, with the retry-or-restart flag, the
// retry-or-restart alert. Plain http goes only to loopback addresses; anything else must be https
// (certificates are checked by the engine). Made with std::make_shared. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/game_object.h"
#include "engine/web_request.h"
#include "foundation/error.h"
#include "net/juv_abstract_network_request.h"
#include "net/memory_stream.h"

class JUVFileDownloadRequestUnity;

class IJUVFileDownloadRequestUnityDelegate {
 public:
  virtual ~IJUVFileDownloadRequestUnityDelegate() = default;
  virtual void ConnectionDidFinishLoading(JUVFileDownloadRequestUnity& transfer) = 0;
};

// The scene component of one transfer: starts the GET, waits for it in a coroutine and tells its
// delegate. It keeps the delegate alive until then.
class JUVFileDownloadRequestUnity : public Component {
 public:
  void StartDownload(const std::string& url);
  // The transfer, until released.
  const std::shared_ptr<WebRequest>& Transfer() const { return transfer_; }
  void ReleaseTransfer() { transfer_.reset(); }
  // Destroys the component's scene object (at the end of the frame).
  void DestroyObject();

  std::shared_ptr<IJUVFileDownloadRequestUnityDelegate> Delegate;

 private:
  Coroutine WaitForTransfer();
  std::shared_ptr<WebRequest> transfer_;
};

using JUVFileDownloadSuccessBlock = std::function<void(MemoryStream& bytes)>;
using JUVFileDownloadRequestFailedBlock = std::function<void(const Error& error)>;

class JUVFileDownloadRequest : public JUVAbstractNetworkRequest,
                               public IJUVFileDownloadRequestUnityDelegate {
 public:
  // Stores the address, the callbacks, the flag and the queue name, makes the error handler and
  // hands the request to its queue. The request must be owned by a std::shared_ptr.
  void QueueRequest(std::string url, JUVFileDownloadSuccessBlock success,
                    JUVFileDownloadRequestFailedBlock failed, bool retryOrRestartOnFail,
                    std::optional<std::string> queueName);

  bool RequestCanBatch() override { return false; }
  bool AddBatchRequest(const std::shared_ptr<IJUVNetworkRequest>&) override { return false; }

  void RequestErrorShouldRetry() override;
  void RequestErrorShouldProcessFail(const Error& error) override;
  void ConnectionDidFinishLoading(JUVFileDownloadRequestUnity& transfer) override;

  std::string RequestURL;
  JUVFileDownloadSuccessBlock SuccessBlock;
  JUVFileDownloadRequestFailedBlock FailedBlock;

 protected:
  void OperationDidStart() override;
  void OperationRetry() override;
  void OperationRetryAttemptsExceeded() override;
  void CancelConnection() override {}

 private:
  void Send();
  void ProcessResponse(JUVFileDownloadRequestUnity& transfer);
  void ProcessError(const Error& error);
  std::shared_ptr<JUVFileDownloadRequest> Self();
};

// Decides what a failed download does; its ErrorDelegate is the request.
class JUVFileDownloadRequestErrorHandler : public IJUVNetworkErrorHandler {
 public:
  void HandleError(const Error& error, IJUVNetworkRequest& request) override;
};
