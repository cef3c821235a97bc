#include "platform/etcetera_binding.h"

namespace {

std::vector<int>& Recorded() {
  static std::vector<int> counts;
  return counts;
}

}  // namespace

void EtceteraBinding::setBadgeCount(int count) { Recorded().push_back(count); }

int EtceteraBinding::badgeCount() { return Recorded().empty() ? 0 : Recorded().back(); }

std::vector<int> EtceteraBinding::recordedBadgeCounts() { return Recorded(); }
