/*
 * Turns game events into calls on the analytics binding: session control passes straight through,
 * while the two custom events first build a parameter map from two labels and a JSON text. A
 * purchase converts its US price to cents once and sends that figure both as revenue and as the
 * event's value. Settings are read at the time of each call and not kept.
 */
#include "app/analytics/kontagent_helper.h"

#include <cfenv>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/settings.h"
#include "engine/system_info.h"
#include "foundation/json_helper.h"
#include "model/store_catalogue_records.h"
#include "net/juv_network_constants.h"
#include "platform/kontagent_binding.h"

namespace T = KontagentTexts;

namespace {

std::string S(std::string_view text) { return std::string(text); }

std::string VersionText() { return Settings::GetString(JUVNetworkConstants::ClientVersionSetting, ""); }

// Falls back to an empty JSON object when no text can be made, so the event still carries its data
// parameter.
std::string DataText(nlohmann::ordered_json data) {
  return JSONHelper::DictionaryToJsonString(data, true).value_or("{}");
}

KontagentBinding::Parameters Labels(std::string_view first, std::string_view second) {
  return {{S(T::FirstLabelKey), S(first)}, {S(T::SecondLabelKey), S(second)}};
}

}  // namespace

void KontagentHelper::startSession() {
  KontagentBinding::startSession(Settings::GetString(S(T::ApiKeySetting), ""), false);
}

void KontagentHelper::stopSession() { KontagentBinding::stopSession(); }

void KontagentHelper::sendDeviceInformation() { KontagentBinding::sendDeviceInformation(std::nullopt); }

void KontagentHelper::customEventStartSession() {
  KontagentBinding::Parameters parameters = Labels(T::StartFirstLabel, T::StartSecondLabel);
  parameters[S(T::DataKey)] = DataText({{S(T::AdvertisingIdKey), SystemInfo::advertisingIdentifier()},
                                        {S(T::VendorIdKey), SystemInfo::vendorIdentifier()},
                                        {S(T::VersionKey), VersionText()}});
  KontagentBinding::customEvent(S(T::StartSecondLabel), parameters);
}

// 0.125 gives 12.5 and so 12, while 0.375 gives 37.5 and so 38. An infinite or NaN product gives
// 0.
int KontagentHelper::PriceInCents(float usdPrice) {
  const float cents = usdPrice * 100.0f;
  if (!std::isfinite(cents)) return 0;
  // nearbyint() follows the current rounding mode, so the mode is set for this one call and then
  // put back for other code.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const float rounded = std::nearbyint(cents);
  std::fesetround(mode);
  // As a float, 2147483647 becomes 2147483648, so this test catches the values too large for int,
  // whose cast would be undefined.
  if (rounded >= 2147483647.0f) return 2147483647;
  if (rounded <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int>(rounded);
}

void KontagentHelper::customEventIAPSuccess(const OrderPackage& package) {
  const int cents = PriceInCents(package.UsdPrice());
  KontagentBinding::revenueTracking(cents, std::nullopt);
  KontagentBinding::Parameters parameters = Labels(T::PurchaseFirstLabel, T::PurchaseSecondLabel);
  parameters[S(T::ValueKey)] = std::to_string(cents);
  parameters[S(T::DataKey)] = DataText({{S(T::VersionKey), VersionText()}});
  KontagentBinding::customEvent(package.ITunesID(), parameters);
}
