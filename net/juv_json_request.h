// The request of every HTTP server operation: it wraps the operation's POST dictionary in the
// signed request envelope, posts it through the one transfer driver, checks the signed reply
// envelope and hands the reply's payload to the success callbacks, or an Error to the failure
// callbacks through its error handler (retry alert, reload, update demand, blocking message).
// Requests to the sync endpoint merge while they wait in a queue. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "foundation/error.h"
#include "foundation/juv_log.h"
#include "net/juv_abstract_network_request.h"

// Called with the reply's payload: an object, a list, or null.
using JUVJSONRequestSuccessBlock = std::function<void(const nlohmann::ordered_json& payload)>;
using JUVJSONRequestFailedBlock = std::function<void(const Error& error)>;

// The signature of the envelopes: MD5 (lower-case hex) of the signature format with {0} the
// salt, {1} the version, {2} the sync sequence, {3} the payload text. The salt, format and
// client version are settings, never logged.
namespace JUVRequestSigning {
std::string Signature(std::string_view version, std::string_view syncSeq,
                      std::string_view payload);
std::string ClientVersion();
// The body of a signed post and its headers in order (Content-Length first).
struct Envelope {
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};
// None (logged) when the dictionary cannot be written as JSON.
std::optional<Envelope> BuildEnvelope(const nlohmann::ordered_json& postDictionary, int64_t syncSeq,
                       const std::optional<std::string>& sessionKey);

// What reading a reply body decided, before anything is acted on.
struct ReplyCheck {
  enum class Outcome { Deliver, Fail, Unexpected };
  Outcome outcome = Outcome::Fail;
  // Fail: the code (network domain).
  int32_t code = 0;
  // Deliver: the payload member's text as received (none when absent or null), which
  // ReadPayload reads for the success callbacks.
  std::optional<std::string> payloadText;
  // Unexpected: where it happened.
  std::string context;
  // The reply object (null when none could be read), the reload request, a non-zero sync
  // sequence to keep, and whether the reply's signature checks.
  nlohmann::ordered_json response;
  bool reloadRequested = false;
  std::optional<int64_t> syncSeq;
  bool signatureValid = false;
};
// Reads a reply body as the signed reply envelope: its members and signature, not the payload.
ReplyCheck CheckReply(std::string_view body);
// The payload of a delivered reply as the success callbacks take it (an object, a list or null);
// none (logged) when its text holds no dictionary.
std::optional<nlohmann::ordered_json> ReadPayload(const ReplyCheck& check);
// A reply read whole where its bytes arrive: its check and, for a delivered reply, its payload.
struct ReadReply {
  // Its payloadText is left out: the payload is read.
  ReplyCheck check;
  // Deliver only: what ReadPayload gives.
  std::optional<nlohmann::ordered_json> payload;
};
// CheckReply, then ReadPayload for a delivered reply, as the main thread would make them, on any
// thread. None for a body that only the JSON library's path reads (or that it reports on): the
// main thread then reads it itself, so that every report comes from there.
std::optional<ReadReply> ReadReplyQuietly(std::string_view body);
}  // namespace JUVRequestSigning

// What a finished transfer left: copied out of the engine's transfer as soon as it completes.
struct JUVJSONTransfer {
  // Empty on success.
  std::string error;
  // Reply headers in the transfer's order (the status line under "STATUS").
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The body read on the network thread (none: the main thread reads it).
  std::shared_ptr<JUVRequestSigning::ReadReply> read;
};

class IJUVJSONRequestUnityDelegate {
 public:
  virtual ~IJUVJSONRequestUnityDelegate() = default;
  virtual void ConnectionDidFinishLoading(const JUVJSONTransfer& transfer) = 0;
};

// The one scene component that runs every JSON transfer, any number at once.
class JUVJSONRequestUnity : public Component {
 public:
  void Awake() override;
  // A POST with the body and headers when either is given, else a GET of the address. Plain
  // http goes only to a loopback address; any other is refused as a failed transfer.
  void MakeRequest(const std::string& address, std::optional<std::string> body,
                   std::vector<std::pair<std::string, std::string>> headers,
                   std::weak_ptr<IJUVJSONRequestUnityDelegate> delegate);
  int TransfersInFlight() const { return inFlight_; }

 private:
  Coroutine Transfer(std::shared_ptr<class WebRequest> web,
                     std::weak_ptr<IJUVJSONRequestUnityDelegate> delegate);
  int inFlight_ = 0;
};

class JUVJSONRequestDriver {
 public:
  static JUVJSONRequestDriver& Instance();
  // Without a running engine the transfer fails at once.
  void MakeRequest(const std::string& address, std::optional<std::string> body,
                   std::vector<std::pair<std::string, std::string>> headers,
                   std::weak_ptr<IJUVJSONRequestUnityDelegate> delegate);
  // The component of the running engine (made on first use), or null without an engine.
  JUVJSONRequestUnity* Component();

 private:
  JUVJSONRequestDriver() = default;
  Handle<GameObject> object_;
};


class JUVJSONRequest : public JUVAbstractNetworkRequest, public IJUVJSONRequestUnityDelegate {
 public:
  JUVJSONRequest() = default;

  void QueueRequest(std::string address, std::optional<std::string> method,
                    nlohmann::ordered_json postDictionary, JUVJSONRequestSuccessBlock success,
                    JUVJSONRequestFailedBlock failure, bool retryOrRestartOnFail,
                    std::optional<std::string> queueName);
  // Retry-or-restart on, the default queue.
  void QueueRequest(std::string address, std::optional<std::string> method,
                    nlohmann::ordered_json postDictionary, JUVJSONRequestSuccessBlock success,
                    JUVJSONRequestFailedBlock failure);

  bool RequestCanBatch() override { return IsBatchable; }
  bool AddBatchRequest(const std::shared_ptr<IJUVNetworkRequest>& other) override;

  void RequestErrorShouldRetry() override;
  void RequestErrorShouldProcessFail(const Error& error) override;
  void ConnectionDidFinishLoading(const JUVJSONTransfer& transfer) override;

  // Stamps the server time, in whole seconds, into the first time key of the dictionary and of
  // every dictionary nested in it (keys after the time key of one dictionary are not visited).
  static void UpdateTime(nlohmann::ordered_json& dictionary, int32_t now);

  const std::string& MethodText() const { return method_; }
  // Whether the last reply's signature checked; an address in a reply is opened only then.
  bool ResponseSignatureValid() const { return responseSignatureValid_; }

  std::string RequestURL;
  std::vector<JUVJSONRequestSuccessBlock> SuccessBlocks;
  std::vector<JUVJSONRequestFailedBlock> FailedBlocks;
  bool IsBatchable = false;
  bool UpdateTimeInPayload = false;
  int64_t RequestSyncSeq = 0;

 protected:
  void OperationDidStart() override;
  void OperationRetry() override;
  void OperationRetryAttemptsExceeded() override;
  void CancelConnection() override {}

 private:
  void PackageAndSendRequest();
  // `read`, when given, is the body read already.
  void ProcessResponse(const std::string& body, JUVRequestSigning::ReadReply* read);
  void ProcessError(const Error& error);
  void DeliverSuccess(const nlohmann::ordered_json& payload);
  // The unexpected-failure path: recorded, logged, the restart alert, every queue cancelled.
  void ProcessException(const CaughtException& failure, std::string_view context);

  std::string method_ = "POST";
  bool responseSignatureValid_ = false;
};
