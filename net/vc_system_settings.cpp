/*
 * Keeps the server address and the retention-alert switch in memory, and reads or writes the
 * turf-war date in the preference store on each call. The constructor keeps the configured address
 * even when the address check refuses it and logs the reason, while SetServerURL checks first and
 * leaves the old address in place on refusal.
 */
#include "net/vc_system_settings.h"

#include <algorithm>
#include <cctype>

#include "engine/settings.h"
#include "engine/web_request.h"
#include "foundation/juv_log.h"
#include "foundation/ns_user_defaults.h"
#include "foundation/string_x.h"

namespace {

// "true" or "false", any case, surrounding blanks ignored.
std::optional<bool> ParseBool(std::string text) {
  // The parameter is unsigned char because std::isspace is undefined for negative values, which a
  // plain char above 127 can have.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  // The base() of the reverse iterator points just past the last non-blank character, so " True "
  // ends as "True". Text of blanks alone is already empty here and parses as neither value.
  text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
  if (StringX::EqualsIgnoringAsciiCase(text, "true")) return true;
  if (StringX::EqualsIgnoringAsciiCase(text, "false")) return false;
  return std::nullopt;
}

}  // namespace

VCSystemSettings& VCSystemSettings::SharedInstance() {
  static VCSystemSettings instance;
  return instance;
}

// Assigns over the one static object, so references from SharedInstance stay valid and see the new
// values.
void VCSystemSettings::ResetForTests() { SharedInstance() = VCSystemSettings(); }

VCSystemSettings::VCSystemSettings()
    : serverURL_(Settings::GetString(ServerURLSetting, DefaultServerURL)) {
  if (const std::optional<std::string> refusal = ServerAddressRefusal(serverURL_)) {
    JUVLog::Error(std::string("VCSystemSettings: the setting ") + ServerURLSetting + " is refused: " +
                  *refusal + "; requests to it will be refused");
  }
  const NSUserDefaults& store = NSUserDefaults::GameSettings();
  // An absent key leaves the switch false silently; a stored text that does not parse also leaves
  // it false, but with a warning.
  if (store.ContainsKey(RetentionAlertsKey)) {
    const std::string stored = store.StringForKey(RetentionAlertsKey, "");
    if (const std::optional<bool> value = ParseBool(stored)) {
      retentionAlertsEnabled_ = *value;
    } else {
      JUVLog::Warning("VCSystemSettings: the stored retention-alert switch is not a boolean");
    }
  }
}

bool VCSystemSettings::IsAllowedServerAddress(const std::string& address) {
  return WebUrl::IsAllowedAddress(address);
}

std::optional<std::string> VCSystemSettings::ServerAddressRefusal(const std::string& address) {
  if (IsAllowedServerAddress(address)) return std::nullopt;
  const size_t mark = address.find("://");
  if (mark == std::string::npos || mark == 0) return "the address has no scheme (https, or http to a loopback address)";
  const std::string scheme = address.substr(0, mark);
  if (StringX::EqualsIgnoringAsciiCase(scheme, "http") ||
      StringX::EqualsIgnoringAsciiCase(scheme, "https")) {
    return "plain http goes only to a loopback address";
  }
  // The scheme is shown only as far as it reads as one.
  const bool plain = std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  });
  return "the scheme '" + (plain && scheme.size() <= 32 ? scheme : std::string("?")) +
         "' is not supported (https, or http to a loopback address)";
}

bool VCSystemSettings::SetServerURL(const std::string& address) {
  if (!IsAllowedServerAddress(address)) {
    JUVLog::Error("VCSystemSettings: a server address that is neither https nor loopback http "
                  "was refused");
    return false;
  }
  serverURL_ = address;
  return true;
}

double VCSystemSettings::LastTurfWarEventDate() const {
  NSUserDefaults& store = NSUserDefaults::GameSettings();
  const NSUserDefaults::Value* value = store.ObjectForKey(LastTurfWarEventDateKey);
  // The type check makes a stored value that is not a number read as 0, where get<double> would
  // throw.
  return value && value->is_number() ? value->get<double>() : 0.0;
}

void VCSystemSettings::SetLastTurfWarEventDate(double date) {
  NSUserDefaults& store = NSUserDefaults::GameSettings();
  if (!store.SetObjectForKey(LastTurfWarEventDateKey, date)) {
    JUVLog::Warning("VCSystemSettings: the turf-war event date was not stored");
  }
  store.Synchronize();
}
