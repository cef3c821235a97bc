// The double's broadcast poll: of the messages a test (or the fixture file) set, those whose time
// is after the poll's "since" time, in their order. A message whose time is not a whole number is
// always served, so that a test can hand the client a malformed message.
#include <charconv>

#include "api/vc_web_constants.h"
#include "devserver/protocol_texts.h"
#include "devserver/server_core.h"

namespace devserver {
namespace {

// The broadcast reply's entries (docs/protocol.md).
constexpr std::string_view kMessages = "messages";
constexpr std::string_view kTime = "time";

std::optional<int64_t> WholeNumber(const Json& element) {
  if (!element.is_object()) return std::nullopt;
  const auto it = element.find(kTime);
  if (it == element.end() || !it->is_string()) return std::nullopt;
  const std::string& text = it->get_ref<const std::string&>();
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

HttpAnswer BroadcastMessagesAnswer(ServerCore& core, const HttpCall& call) {
  const std::optional<int64_t> since = Int(call.payload, VCWebKeys::BroadcastTime);
  if (!since) return HttpAnswer::Error(texts::errors::kMissingValue);
  Json served = Json::array();
  {
    std::lock_guard lock(core.recordMutex);
    for (const Json& element : core.broadcastMessages) {
      const auto time = WholeNumber(element);
      if (!time || *time > *since) served.push_back(element);
    }
  }
  HttpAnswer answer;
  answer.payload = Json{{std::string(kMessages), std::move(served)}};
  return answer;
}

}  // namespace devserver
