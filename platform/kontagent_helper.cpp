#include "platform/kontagent_helper.h"

namespace {
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
}  // namespace

void KontagentHelper::startSession() {
  Calls().push_back("startSession");
}
void KontagentHelper::stopSession() {
  Calls().push_back("stopSession");
}
void KontagentHelper::sendDeviceInformation() {
  Calls().push_back("sendDeviceInformation");
}
void KontagentHelper::customEventStartSession() {
  Calls().push_back("customEventStartSession");
}

std::vector<std::string> KontagentHelper::RecordedCalls() {
  return Calls();
}
void KontagentHelper::ClearRecordedCalls() {
  Calls().clear();
}
