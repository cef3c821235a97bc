// The common form of the socket catalogue's requests: made with the socket resend settings of the
// game settings in force, the payload wrapped in a list of one dictionary, queued on a named
// request queue. Shared by VCSocketRequests and VCTeamSocketRequests. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/juv_socket_request.h"
#include "net/juv_socket_rpc_request.h"

class JUVNetworkSocketManager;
class SSRace;
class User;
struct RaceCarData;

namespace VCSocketRequestSupport {
using Json = nlohmann::ordered_json;

// Resend interval ConnectionTimeoutSocket, ConnectionRetriesSocket sends.
std::shared_ptr<JUVSocketRequest> CreateSocketRequest();
std::shared_ptr<JUVSocketRPCRequest> CreateSocketRPCRequest();

// The signed-in player; null, with the error logged, before log-in.
std::shared_ptr<User> SignedInPlayer(std::string_view operation);

// [dictionary]
Json Payload(Json dictionary);

// The socket manager the requests are sent through.
JUVNetworkSocketManager& Sockets();

std::string MainSocket();
std::string RaceSocket();
std::string ParallelQueue();
std::string DefaultQueue();

// A plain text message: prepared on the request and queued.
void QueueMessage(const std::shared_ptr<JUVSocketRequest>& request, const std::string& socketName,
                  SocketServerAction action, Json payload, JUVSocketRequestSuccessBlock success,
                  JUVSocketRequestFailedBlock failure, bool retryOrRestartOnFail,
                  const std::string& queueName,
                  std::optional<std::string> signature = std::nullopt);
// A plain main-socket message on the parallel request queue without retry-or-restart.
void QueueMainMessage(SocketServerAction action, Json dictionary,
                      JUVSocketRequestSuccessBlock success = nullptr,
                      JUVSocketRequestFailedBlock failure = nullptr);
// An RPC: its fields set, its error handler JUVSocketRequestErrorHandler, queued.
void QueueRPC(const std::shared_ptr<JUVSocketRPCRequest>& request, const std::string& socketName,
              SocketServerAction action, SocketServerAction replyAction, Json payload,
              JUVSocketRPCRequestSuccessBlock success, JUVSocketRPCRequestFailedBlock failure,
              bool retryOrRestartOnFail, const std::string& queueName);

// value x 1000 as a whole number, halves away from zero; a value that is not finite is 0
// (warned), one beyond int64 the type's limit.
int64_t Thousandths(double value);
// The three race values of a car record: weight, horsepower increase, boost horsepower increase.
void AddRaceCarValues(Json& carRecord, const RaceCarData& data);
// The sync sequence entry of the reply data's last dictionary, when it holds an integer, becomes
// the process manager's last sync sequence.
void StoreSyncSequence(const Json& replyData);

// Logs the refusal of an operation that misses an id or a text; the failure, when given, gets
// an empty Error.
void Refuse(std::string_view operation, std::string_view what,
            const std::function<void(const Error&)>& failure = nullptr);
// The claim alert (title, message followed by the code, one button that posts the reload).
void ShowPendingRaceClaimAlert(int32_t code);
// Claims a race that waits for its claim (race/claim): a claimed race is applied through the
// challenge manager's HandleClaim, then handed to applied when given; a pink-slip race of count
// 2, a claim without a race and a failed claim show the claim alert.
void ClaimPendingRace(const std::string& raceID,
                      std::function<void(const std::shared_ptr<SSRace>&)> applied);
}  // namespace VCSocketRequestSupport
