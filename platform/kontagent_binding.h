// Stand-in for the analytics plug-in (Kontagent): the run's start and stop, the device
// information, custom events and revenue tracking. Nothing is sent anywhere; every call is
// recorded with its arguments so that a test can read what the game sent, in order. The API key
// is recorded only as whether one was given, never as text. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

class KontagentBinding {
 public:
  using Parameters = std::map<std::string, std::string>;

  struct Call {
    std::string method;
    std::vector<std::string> arguments;
    Parameters parameters;  // customEvent's parameters
  };

  static void startSession(const std::string& apiKey, bool testMode);
  static void stopSession();
  // Extra device fields; none adds nothing to what the plug-in gathers itself.
  static void sendDeviceInformation(const std::optional<Parameters>& fields);
  static void customEvent(const std::string& name, const Parameters& parameters);
  static void revenueTracking(int value, const std::optional<Parameters>& fields);

  // Test side: the calls made, oldest first.
  static std::vector<Call> RecordedCalls();
  static void ClearRecordedCalls();
};
