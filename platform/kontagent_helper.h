// Stand-in for the analytics gateway (KontagentHelper): the session start and stop and the
// start-of-session event. Nothing is sent anywhere; every call is recorded so that a test can
// read what the game asked for, in order. Main thread only.
#pragma once

#include <string>
#include <vector>

class KontagentHelper {
 public:
  static void startSession();
  static void stopSession();
  static void sendDeviceInformation();
  static void customEventStartSession();

  // Test side: the method names called, oldest first.
  static std::vector<std::string> RecordedCalls();
  static void ClearRecordedCalls();
};
