// The signed reply envelope and its payload. The first byte picks what the rest is: a whole reply
// body (even), or a payload that is wrapped in a correctly signed reply (odd), so the payload
// reader is reached. The fast reader (simdjson) and the general one (the JSON library) must agree:
// the reply object is the library's reading of the body, the payload the library path's; and the
// network thread's quiet read, where it reads the body, is the main thread's.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "foundation/json_helper.h"
#include "net/juv_json_request.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using Json = nlohmann::ordered_json;

// The payload as the library path reads it (JUVRequestSigning::ReadPayload's fallback).
std::optional<Json> GeneralPayload(const std::string& text) {
  const std::optional<Json> value = JSONHelper::ToObject(text);
  if (!text.empty() && text.front() == '[') return value && value->is_array() ? *value : Json();
  if (!value) return Json();
  if (value->is_object()) return value;
  if (value->is_array() && !value->empty() &&
      std::all_of(value->begin(), value->end(), [](const Json& e) { return e.is_object(); })) {
    return value->front();
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  const fuzz::Picked input = fuzz::Pick(data, size);
  std::string body(input.text());
  if (input.pick % 2 == 1) {
    Json reply = {{"version", "1"}, {"payload", body}};
    // Text that is not UTF-8 cannot be a JSON string member; the body stays as it came.
    try {
      reply["signature"] = JUVRequestSigning::Signature("1", "0", body);
      body = Json::array({reply}).dump();
    } catch (const Json::exception&) {
    }
  }
  const JUVRequestSigning::ReplyCheck check = JUVRequestSigning::CheckReply(body);
  // The network thread's read, where it reads the body at all, is the main thread's.
  const std::optional<JUVRequestSigning::ReadReply> read = JUVRequestSigning::ReadReplyQuietly(body);
  if (read) {
    fuzz::Check(read->check.outcome == check.outcome && read->check.code == check.code &&
                    read->check.response.dump() == check.response.dump() &&
                    read->check.reloadRequested == check.reloadRequested &&
                    read->check.syncSeq == check.syncSeq &&
                    read->check.signatureValid == check.signatureValid,
                "the network thread's check is not the main thread's");
  }
  if (check.response.is_object()) {
    const Json library = Json::parse(body, nullptr, false);
    const bool same = (library.is_object() && library.dump() == check.response.dump()) ||
                      (library.is_array() && library.size() == 1 &&
                       library.front().dump() == check.response.dump());
    fuzz::Check(same, "the reply object is not the library's reading of the body");
  }
  if (check.outcome != JUVRequestSigning::ReplyCheck::Outcome::Deliver) return 0;
  const std::optional<Json> payload = JUVRequestSigning::ReadPayload(check);
  const std::optional<Json> general =
      check.payloadText ? GeneralPayload(*check.payloadText) : std::optional<Json>(Json());
  fuzz::Check(payload.has_value() == general.has_value() &&
                  (!payload || payload->dump() == general->dump()),
              "the payload is not what the library path reads");
  if (read) {
    fuzz::Check(read->payload.has_value() == payload.has_value() &&
                    (!payload || read->payload->dump() == payload->dump()),
                "the network thread's payload is not the main thread's");
  }
  return 0;
}
