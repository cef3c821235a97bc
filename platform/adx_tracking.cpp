#include "platform/adx_tracking.h"

namespace {
struct State {
  std::string referral;
  std::vector<AdXTracking::Call> calls;
};
State& TheState() {
  static State state;
  return state;
}
}  // namespace

void AdXTracking::reportAppOpen(const std::string& first, const std::string& second) {
  TheState().calls.push_back({"reportAppOpen", {first, second}});
}

std::string AdXTracking::GetReferral() {
  TheState().calls.push_back({"GetReferral", {}});
  return TheState().referral;
}

void AdXTracking::SendAdXEvent(const std::string& name, const std::string& data, const std::string& third,
                               const std::string& fourth) {
  TheState().calls.push_back({"SendAdXEvent", {name, data, third, fourth}});
}

void AdXTracking::SetReferral(const std::string& referral) { TheState().referral = referral; }
std::vector<AdXTracking::Call> AdXTracking::RecordedCalls() { return TheState().calls; }
void AdXTracking::ClearRecordedCalls() { TheState().calls.clear(); }
