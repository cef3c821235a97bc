#include "platform/kontagent_binding.h"

namespace {
std::vector<KontagentBinding::Call>& Calls() {
  static std::vector<KontagentBinding::Call> calls;
  return calls;
}
}  // namespace

void KontagentBinding::startSession(const std::string& apiKey, bool testMode) {
  Calls().push_back({"startSession", {apiKey.empty() ? "no key" : "key", testMode ? "test" : "live"}, {}});
}

void KontagentBinding::stopSession() { Calls().push_back({"stopSession", {}, {}}); }

void KontagentBinding::sendDeviceInformation(const std::optional<Parameters>& fields) {
  Calls().push_back({"sendDeviceInformation", {}, fields.value_or(Parameters{})});
}

void KontagentBinding::customEvent(const std::string& name, const Parameters& parameters) {
  Calls().push_back({"customEvent", {name}, parameters});
}

void KontagentBinding::revenueTracking(int value, const std::optional<Parameters>& fields) {
  Calls().push_back({"revenueTracking", {std::to_string(value)}, fields.value_or(Parameters{})});
}

std::vector<KontagentBinding::Call> KontagentBinding::RecordedCalls() { return Calls(); }
void KontagentBinding::ClearRecordedCalls() { Calls().clear(); }
