/*
 * Keeps one process-wide record of tracking calls, to which the three game-side methods append
 * their name and arguments in call order. The referral is held beside that record, so clearing the
 * calls leaves it set.
 */
#include "platform/adx_tracking.h"

namespace {
struct AdXState {
  std::string referral;
  std::vector<AdXTracking::Call> calls;
};
AdXState& TheAdXState() {
  static AdXState state;
  return state;
}
}  // namespace

void AdXTracking::reportAppOpen(const std::string& first, const std::string& second) {
  TheAdXState().calls.push_back({"reportAppOpen", {first, second}});
}

std::string AdXTracking::GetReferral() {
  // Reading the referral is itself recorded; SetReferral and RecordedCalls leave no entry.
  TheAdXState().calls.push_back({"GetReferral", {}});
  return TheAdXState().referral;
}

void AdXTracking::SendAdXEvent(const std::string& name, const std::string& data, const std::string& third,
                               const std::string& fourth) {
  TheAdXState().calls.push_back({"SendAdXEvent", {name, data, third, fourth}});
}

void AdXTracking::SetReferral(const std::string& referral) { TheAdXState().referral = referral; }
std::vector<AdXTracking::Call> AdXTracking::RecordedCalls() { return TheAdXState().calls; }
void AdXTracking::ClearRecordedCalls() { TheAdXState().calls.clear(); }
