// Stand-in for the install-attribution SDK (AdX): the app-open report, the referral and custom
// events. Every call is recorded so that a test can read what the game sent; the referral is
// whatever a test sets (empty by default). Main thread only.
#pragma once

#include <string>
#include <vector>

class AdXTracking {
 public:
  struct Call {
    std::string method;
    std::vector<std::string> arguments;
  };

  static void reportAppOpen(const std::string& first, const std::string& second);
  static std::string GetReferral();
  static void SendAdXEvent(const std::string& name, const std::string& data, const std::string& third,
                           const std::string& fourth);

  // Test side.
  static void SetReferral(const std::string& referral);
  static std::vector<Call> RecordedCalls();
  static void ClearRecordedCalls();
};
