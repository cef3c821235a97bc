// Stand-in for the device-utilities plug-in (Etcetera): the app icon's badge count, and mail and
// SMS availability and composers. Every call is recorded so that a test can read what the game
// asked. Availability comes from EtceteraStandIn, else the settings etcetera.stand_in.mail and
// etcetera.stand_in.sms (default true); an SMS composer raises its finished event on a later
// frame with "sent" (or what a test scripted). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/platform_event.h"

class EtceteraBinding {
 public:
  static void setBadgeCount(int count);
  // The badge now shown (0 before any call).
  static int badgeCount();
  // Every count set, oldest first.
  static std::vector<int> recordedBadgeCounts();

  static bool isEmailAvailable();
  static bool isSMSAvailable();
  static void showMailComposer(const std::string& toAddress, const std::string& subject,
                               const std::string& body, bool isHTML);
  static void showSMSComposer(const std::string& body);
};

class EtceteraManager {
 public:
  // The composer's result text ("sent", "cancelled", "failed").
  static PlatformEvent<const std::string&> smsComposerFinishedEvent;
};

class EtceteraStandIn {
 public:
  static void SetMailAvailable(bool available);
  static void SetSMSAvailable(bool available);
  static void ScriptSMSResult(const std::string& result);
  // The mail and SMS calls, in order, as "method arg|arg" texts.
  static std::vector<std::string> RecordedCalls();
  // Forgets availability, scripts, calls, badge counts and handlers (tests).
  static void Reset();
};
