// Stand-in for the device-utilities plug-in (Etcetera): the app icon's badge count, mail and SMS
// availability and composers, and the request for remote (push) notifications with its four
// events, which only a test or a script raises (EtceteraStandIn). Every call is recorded so that a test can read what the game
// asked. Availability comes from EtceteraStandIn, else the settings etcetera.stand_in.mail and
// etcetera.stand_in.sms (default true); an SMS composer raises its finished event on a later
// frame with "sent" (or what a test scripted). Main thread only.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

  // The push kinds asked for: badge 1, sound 2, alert 4 (the game asks for 7).
  static void registerForRemoteNotifcations(int types);
  // Every registration request's kinds, oldest first.
  static std::vector<int> recordedRemoteNotificationRequests();
};

class EtceteraManager {
 public:
  // The composer's result text ("sent", "cancelled", "failed").
  static PlatformEvent<const std::string&> smsComposerFinishedEvent;
  // The system's answers to a registration: the device token (as hex text) or an error text.
  static PlatformEvent<const std::string&> remoteRegistrationSucceededEvent;
  static PlatformEvent<const std::string&> remoteRegistrationFailedEvent;
  // A push received while running, and the push that launched the app: its payload dictionary.
  static PlatformEvent<const nlohmann::ordered_json&> remoteNotificationReceivedEvent;
  static PlatformEvent<const nlohmann::ordered_json&> remoteNotificationReceivedAtLaunchEvent;
};

class EtceteraStandIn {
 public:
  static void SetMailAvailable(bool available);
  static void SetSMSAvailable(bool available);
  static void ScriptSMSResult(const std::string& result);
  // The mail and SMS calls, in order, as "method arg|arg" texts.
  static std::vector<std::string> RecordedCalls();
  // What the system would deliver, raised at once on the main thread.
  static void DeliverRegistrationToken(const std::string& token);
  static void DeliverRegistrationFailure(const std::string& error);
  static void DeliverRemoteNotification(const nlohmann::ordered_json& payload, bool atLaunch);
  // Forgets availability, scripts, calls, badge counts and handlers (tests).
  static void Reset();
};
