/*
 * Turns the events of a push service into notifications on the shared center. Each name is the
 * service's prefix plus a suffix, so listeners can tell GCM from ADM although both run the same
 * code.
 */
#include "social/push_registration_manager.h"

#include <memory>

#include "engine/log.h"
#include "foundation/notification_center.h"
#include "social/social_screen_parts.h"
#include "social/social_texts.h"

namespace {
using SocialScreenParts::Center;
// Kept apart from the manager so that Exists can answer without creating it.
bool& GCMMade() {
  static bool made = false;
  return made;
}
}  // namespace

void PushRegistrationManager::RegistrationSucceededEvent(const std::string& registrationId) {
  // Stored before posting, so a listener that reads registrationID already finds the new value.
  registrationID = registrationId;
  Center().PostNotification(NotificationName(SocialTexts::RegistrationSucceededSuffix), nullptr, registrationId);
}

void PushRegistrationManager::RegistrationFailedEvent() {
  Center().PostNotification(NotificationName(SocialTexts::RegistrationFailedSuffix));
}

void PushRegistrationManager::NotificationReceivedEvent(const nlohmann::ordered_json& dictionary) {
  // Depends on the constructor flag: ADM logs the payload, GCM does not.
  if (logsNotifications_) Debug::Log(service_ + "Manager: notification received: " + dictionary.dump());
  Center().PostNotification(NotificationName(SocialTexts::NotificationReceivedSuffix), dictionary);
}

void PushRegistrationManager::UnregistrationSucceededEvent() {
  Center().PostNotification(NotificationName(SocialTexts::UnregistrationSucceededSuffix));
}

void PushRegistrationManager::UnregistrationFailedEvent() {
  Center().PostNotification(NotificationName(SocialTexts::UnregistrationFailedSuffix));
}

GCMManager& GCMManager::SharedInstance() {
  static GCMManager manager;
  GCMMade() = true;
  return manager;
}

bool GCMManager::Exists() { return GCMMade(); }

ADMManager& ADMManager::SharedInstance() {
  static ADMManager manager;
  return manager;
}
