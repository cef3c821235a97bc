// Stand-in for the device-utilities plug-in (Etcetera): the app icon's badge count, mail and SMS
// availability and composers, and the request for remote (push) notifications with its four
// events, which only a test or a script raises (EtceteraStandIn). Every call is recorded so that a test can read what the game
// asked. Availability comes from EtceteraStandIn, else the settings etcetera.stand_in.mail and
// etcetera.stand_in.sms (default true); an SMS composer raises its finished event on a later
// frame with "sent" (or what a test scripted). The photo prompt stands for the camera and the
// photo library: on a later frame it saves the scripted picture file (EtceteraStandIn, else the
// setting etcetera.stand_in.photo) into the data folder and raises the chose-image event with
// the saved file's path, or raises the cancelled event when no picture is scripted or it cannot
// be read. Main thread only.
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

  // The camera or photo-library prompt (the game asks 0.2, 2, 1.0, true); recorded.
  static void promptForPhoto(float scaledToSize, int promptType, float jpegCompression, bool allowsEditing);
  // Rescales the picture file at the path to width by height (nearest pixel), rewriting it as a
  // PNG in place (through a temporary file, so a failure leaves the old one); recorded. A path
  // that is not a readable picture is left as it is, with a warning.
  static void resizeImageAtPath(const std::string& path, int width, int height);

  // The push kinds asked for: badge 1, sound 2, alert 4 (the game asks for 7).
  static void registerForRemoteNotifcations(int types);
  // Every registration request's kinds, oldest first.
  static std::vector<int> recordedRemoteNotificationRequests();
};

class EtceteraManager {
 public:
  // The composer's result text ("sent", "cancelled", "failed").
  static PlatformEvent<const std::string&> smsComposerFinishedEvent;
  // The photo prompt's answers: the saved picture's path, or the cancel (always true).
  static PlatformEvent<const std::string&> imagePickerChoseImageEvent;
  static PlatformEvent<bool> imagePickerCancelledEvent;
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
  // The picture file the next photo prompt picks (copied into the data folder); an empty path
  // makes the player cancel it.
  static void ScriptPhoto(const std::string& sourcePath);
  // The mail, SMS and photo calls, in order, as "method arg|arg" texts.
  static std::vector<std::string> RecordedCalls();
  // What the system would deliver, raised at once on the main thread.
  static void DeliverRegistrationToken(const std::string& token);
  static void DeliverRegistrationFailure(const std::string& error);
  static void DeliverRemoteNotification(const nlohmann::ordered_json& payload, bool atLaunch);
  // Forgets availability, scripts, calls, badge counts and handlers (tests).
  static void Reset();
};
