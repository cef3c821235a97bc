// The game's one gateway to the analytics plug-in (KontagentBinding): the analytics run's start
// and stop, the device information at launch, the start-of-session event with the device's
// advertising and vendor ids, and for each verified real-money purchase the revenue in US cents
// and a purchase event. The API key is the setting analytics.api_key (never logged); the version
// text is the client version (net.client_version). Static, no state. Main thread only.
#pragma once

#include <string_view>

class OrderPackage;

namespace KontagentTexts {
inline constexpr std::string_view ApiKeySetting = "analytics.api_key";
inline constexpr std::string_view FirstLabelKey = "st1";
inline constexpr std::string_view SecondLabelKey = "st2";
inline constexpr std::string_view ValueKey = "v";
inline constexpr std::string_view DataKey = "data";
inline constexpr std::string_view AdvertisingIdKey = "advertising_id";
inline constexpr std::string_view VendorIdKey = "vendor_id";
inline constexpr std::string_view VersionKey = "version";
inline constexpr std::string_view StartFirstLabel = "app";
inline constexpr std::string_view StartSecondLabel = "session_start";  // also the event's name
inline constexpr std::string_view PurchaseFirstLabel = "monetization";
inline constexpr std::string_view PurchaseSecondLabel = "iap";
}  // namespace KontagentTexts

class KontagentHelper {
 public:
  static void startSession();
  static void stopSession();
  static void sendDeviceInformation();
  static void customEventStartSession();
  static void customEventIAPSuccess(const OrderPackage& package);
  // No effect.
  static void init() {}
  static void applicationAdded() {}
  static void userInformation() {}
  static void pageRequest() {}

  // The package's US price in cents: price x 100 in single precision, to the nearest whole
  // number, ties to the even one.
  static int PriceInCents(float usdPrice);
};
