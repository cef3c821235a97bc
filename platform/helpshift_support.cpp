#include "platform/helpshift_support.h"

#include <charconv>

#include "engine/game_object.h"
#include "engine/log.h"

namespace HelpshiftiOS {

void Support::install(const std::string& apiKey, const std::string& domainName, const std::string& appId,
                      const nlohmann::ordered_json& config) {
  installation = Installation{apiKey, domainName, appId, config};
}

int Support::getNotificationCount(bool async) {
  if (async) {
    ++asyncCountRequests;
    ++pendingAsync_;
    return 0;
  }
  ++syncCountRequests;
  int count = 0;
  ParseCount(scriptedCount, count);
  return count;
}

void Support::updateMetaData(const nlohmann::ordered_json& metadata) { metadataUpdates.push_back(metadata); }

void Support::showFAQs(const nlohmann::ordered_json& config) { faqShows.push_back(config); }

int Support::DeliverPendingCounts() {
  const int pending = pendingAsync_;
  pendingAsync_ = 0;
  for (int i = 0; i < pending; ++i) SendToReceiver(kCountMethod, scriptedCount);
  return pending;
}

bool Support::RaiseSessionEnded(const std::string& text) { return SendToReceiver(kSessionEndedMethod, text); }

bool Support::RaiseCount(const std::string& text) { return SendToReceiver(kCountMethod, text); }

bool Support::ParseCount(const std::string& text, int& count) {
  count = 0;
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return false;
  count = value;
  return true;
}

bool Support::SendToReceiver(const char* method, const std::string& text) {
  std::string receiver;
  if (installation && installation->config.is_object()) {
    auto it = installation->config.find(kReceiverObjectKey);
    if (it != installation->config.end() && it->is_string()) receiver = it->get<std::string>();
  }
  GameObject* object = receiver.empty() ? nullptr : GameObject::Find(receiver);
  if (!object) {
    Debug::LogWarning(std::string("Help desk: no receiver object for ") + method);
    return false;
  }
  object->SendMessage(method, text);
  return true;
}

}  // namespace HelpshiftiOS
