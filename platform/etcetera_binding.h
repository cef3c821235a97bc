// Stand-in for the device-utilities plug-in (Etcetera): the app icon's badge count. Every call is
// recorded so that a test can read what the game asked. Main thread only.
#pragma once

#include <vector>

class EtceteraBinding {
 public:
  static void setBadgeCount(int count);
  // The badge now shown (0 before any call).
  static int badgeCount();
  // Every count set, oldest first.
  static std::vector<int> recordedBadgeCounts();
};
