#include "platform/etcetera_binding.h"

#include <deque>
#include <optional>

#include "engine/settings.h"

PlatformEvent<const std::string&> EtceteraManager::smsComposerFinishedEvent;
PlatformEvent<const std::string&> EtceteraManager::remoteRegistrationSucceededEvent;
PlatformEvent<const std::string&> EtceteraManager::remoteRegistrationFailedEvent;
PlatformEvent<const nlohmann::ordered_json&> EtceteraManager::remoteNotificationReceivedEvent;
PlatformEvent<const nlohmann::ordered_json&> EtceteraManager::remoteNotificationReceivedAtLaunchEvent;

namespace {

struct State {
  std::vector<int> counts;
  std::optional<bool> mail;
  std::optional<bool> sms;
  std::deque<std::string> smsResults;
  std::vector<std::string> calls;
  std::vector<int> pushRequests;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

void EtceteraBinding::setBadgeCount(int count) { TheState().counts.push_back(count); }

int EtceteraBinding::badgeCount() { return TheState().counts.empty() ? 0 : TheState().counts.back(); }

std::vector<int> EtceteraBinding::recordedBadgeCounts() { return TheState().counts; }

bool EtceteraBinding::isEmailAvailable() {
  TheState().calls.push_back("isEmailAvailable");
  const auto& mail = TheState().mail;
  return mail ? *mail : Settings::GetBool("etcetera.stand_in.mail", true);
}

bool EtceteraBinding::isSMSAvailable() {
  TheState().calls.push_back("isSMSAvailable");
  const auto& sms = TheState().sms;
  return sms ? *sms : Settings::GetBool("etcetera.stand_in.sms", true);
}

void EtceteraBinding::showMailComposer(const std::string& toAddress, const std::string& subject,
                                       const std::string& body, bool isHTML) {
  TheState().calls.push_back("showMailComposer " + toAddress + "|" + subject + "|" + body + "|" +
                             (isHTML ? "true" : "false"));
}

void EtceteraBinding::showSMSComposer(const std::string& body) {
  State& s = TheState();
  s.calls.push_back("showSMSComposer " + body);
  std::string result = "sent";
  if (!s.smsResults.empty()) {
    result = s.smsResults.front();
    s.smsResults.pop_front();
  }
  PostStandInAnswer("Etcetera", [result] { EtceteraManager::smsComposerFinishedEvent.Raise(result); });
}

void EtceteraBinding::registerForRemoteNotifcations(int types) { TheState().pushRequests.push_back(types); }

std::vector<int> EtceteraBinding::recordedRemoteNotificationRequests() { return TheState().pushRequests; }

void EtceteraStandIn::DeliverRegistrationToken(const std::string& token) {
  EtceteraManager::remoteRegistrationSucceededEvent.Raise(token);
}

void EtceteraStandIn::DeliverRegistrationFailure(const std::string& error) {
  EtceteraManager::remoteRegistrationFailedEvent.Raise(error);
}

void EtceteraStandIn::DeliverRemoteNotification(const nlohmann::ordered_json& payload, bool atLaunch) {
  (atLaunch ? EtceteraManager::remoteNotificationReceivedAtLaunchEvent
            : EtceteraManager::remoteNotificationReceivedEvent)
      .Raise(payload);
}

void EtceteraStandIn::SetMailAvailable(bool available) { TheState().mail = available; }

void EtceteraStandIn::SetSMSAvailable(bool available) { TheState().sms = available; }

void EtceteraStandIn::ScriptSMSResult(const std::string& result) {
  TheState().smsResults.push_back(result);
}

std::vector<std::string> EtceteraStandIn::RecordedCalls() { return TheState().calls; }

void EtceteraStandIn::Reset() {
  TheState() = State{};
  EtceteraManager::smsComposerFinishedEvent.Clear();
  EtceteraManager::remoteRegistrationSucceededEvent.Clear();
  EtceteraManager::remoteRegistrationFailedEvent.Clear();
  EtceteraManager::remoteNotificationReceivedEvent.Clear();
  EtceteraManager::remoteNotificationReceivedAtLaunchEvent.Clear();
}
