// The push-registration managers of the two Android push services, GCM and ADM. Registration is
// not done in this client: Init, Register, UnRegister, CancelAll and CheckForNotification do
// nothing on purpose. The five service events each post their notification, named after the
// service (social/social_texts.h); nothing raises them yet. One instance each. Main thread only.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

class PushRegistrationManager {
 public:
  explicit PushRegistrationManager(std::string service, bool logsNotifications)
      : service_(std::move(service)), logsNotifications_(logsNotifications) {}
  virtual ~PushRegistrationManager() = default;

  void Init() {}
  void Register() {}
  void UnRegister() {}
  void CancelAll() {}
  void CheckForNotification() {}

  void RegistrationSucceededEvent(const std::string& registrationId);
  void RegistrationFailedEvent();
  void NotificationReceivedEvent(const nlohmann::ordered_json& dictionary);
  void UnregistrationSucceededEvent();
  void UnregistrationFailedEvent();

  // "GCMRegistrationSucceededNotification" and the like.
  std::string NotificationName(std::string_view suffix) const { return service_ + std::string(suffix); }

  std::string registrationID;

 private:
  std::string service_;
  bool logsNotifications_;
};

class GCMManager : public PushRegistrationManager {
 public:
  static GCMManager& SharedInstance();
  static bool Exists();

 private:
  GCMManager() : PushRegistrationManager("GCM", false) {}
};

class ADMManager : public PushRegistrationManager {
 public:
  static ADMManager& SharedInstance();

 private:
  ADMManager() : PushRegistrationManager("ADM", true) {}
};
