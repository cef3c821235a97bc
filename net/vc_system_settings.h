// The client's network settings: the base address of the game server's HTTP API (the setting
// net.server_url at start, replaced while running when the server names another) and two values
// kept in the device's preference store: the retention-alert switch (read once, at creation) and
// the last seen turf-war event date. The base address is never logged. Main thread only.
#pragma once

#include <optional>
#include <string>

class VCSystemSettings {
 public:
  static constexpr const char* ServerURLSetting = "net.server_url";
  static constexpr const char* DefaultServerURL = "http://127.0.0.1:8470";
  static constexpr const char* RetentionAlertsKey = "RetentionAlertsEnabled";
  static constexpr const char* LastTurfWarEventDateKey = "LastTurfWarEventDate";

  static VCSystemSettings& SharedInstance();
  // Reads the setting and the stored switch again, as the first use in a new process does.
  static void ResetForTests();

  const std::string& ServerURL() const { return serverURL_; }
  // Takes an https address, or a plain http one to a loopback host; refuses (false, logged
  // without the address) anything else and keeps the one in use.
  bool SetServerURL(const std::string& address);

  bool RetentionAlertsEnabled() const { return retentionAlertsEnabled_; }
  // In memory only.
  void SetRetentionAlertsEnabled(bool enabled) { retentionAlertsEnabled_ = enabled; }

  // 0 until one was stored.
  double LastTurfWarEventDate() const;
  void SetLastTurfWarEventDate(double date);

  // Whether an address may carry requests: https, or plain http to a loopback host.
  static bool IsAllowedServerAddress(const std::string& address);
  // Why an address may not carry requests (naming its scheme, never the address), or nothing.
  static std::optional<std::string> ServerAddressRefusal(const std::string& address);

 private:
  VCSystemSettings();
  std::string serverURL_;
  bool retentionAlertsEnabled_ = false;
};
