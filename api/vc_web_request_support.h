// The common form of the server operations: the address (base address, endpoint path and
// percent-encoded extra segments), one call that makes, fills and queues the signed request, and
// the two ways a reply handler reads its reply (softly: anything but a dictionary is a dictionary
// without keys; strictly: anything but a dictionary is an error inside the handler, which the
// request reports through its restart path). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/juv_json_request.h"

class DeviceInfo;
class VCPlayerStoreService;

namespace VCWebRequestSupport {
using Json = nlohmann::ordered_json;

enum class QueueKind { Default, Parallel, DefaultNamed };

// A reply of the wrong shape where a handler needs a dictionary or a whole number.
class ReplyShapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The base address in force, the path (one "/" between) and each segment as "/" + the segment
// encoded (StringX::EncodePathSegment).
std::string URLFor(std::string_view path, const std::vector<std::string>& segments = {});

struct Call {
  std::string_view path;
  std::vector<std::string> segments;
  Json post = Json::object();
  bool retryOrRestart = false;
  QueueKind queue = QueueKind::Default;
  std::vector<int32_t> bypassCodes;
  JUVJSONRequestSuccessBlock success;
  JUVJSONRequestFailedBlock failure;
  std::optional<std::string> method;
};
// Creates the request (no time stamping), builds the address now and queues it; returns it.
std::shared_ptr<JUVJSONRequest> Queue(Call call);
std::optional<std::string> QueueName(QueueKind kind);
// A default-queue call with the caller's callbacks unchanged.
void QueuePlain(std::string_view path, Json post, bool retryOrRestart,
                JUVJSONRequestSuccessBlock success, JUVJSONRequestFailedBlock failure,
                std::vector<int32_t> bypassCodes = {});

VCPlayerStoreService& PlayerStore();
// The player store's device record, initialised first when missing; null when it stays missing.
// `error` is set when the stored record cannot be read: the caller then takes its failure path.
std::shared_ptr<DeviceInfo> ReadyDeviceInfo(std::optional<Error>& error);

// The post with the signed-in player's id set (or null, logged, without a player).
Json WithUserID(Json post = Json::object());
// The signed-in player's id; none without a player.
std::optional<std::string> PlayerID();

const Json& Soft(const Json& reply);
// Throws ReplyShapeError naming the operation unless the reply is a dictionary.
const Json& Strict(const Json& reply, std::string_view operation);
// The member as a 32-bit whole number: none when absent; ReplyShapeError when it is another type.
std::optional<int32_t> StrictInt(const Json& dictionary, std::string_view key,
                                 std::string_view operation);

// Posts a notify reply: dictionary form for a dictionary, extra-info form for anything else.
void PostReply(std::string_view notification, const Json& reply);
}  // namespace VCWebRequestSupport
