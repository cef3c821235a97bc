// Network reachability of the device: none, a carrier data network, or Wi-Fi. Headless, so it
// comes from the setting device.reachability ("none", "carrier", "wifi"; default "wifi"), which
// tests change. Thread-safe (settings are).
#pragma once

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

namespace Application {
// Any other setting text counts as Wi-Fi, with a warning.
NetworkReachability internetReachability();
}  // namespace Application
