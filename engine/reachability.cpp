/*
 * Reads the device.reachability setting on each call and maps its text to a value, so a changed
 * setting counts from the next call; the match is exact, so "None" gives the warning.
 */
#include "engine/reachability.h"

#include <string>

#include "engine/log.h"
#include "engine/settings.h"

namespace Application {

NetworkReachability internetReachability() {
  const std::string text = Settings::GetString("device.reachability", "wifi");
  if (text == "none") return NetworkReachability::NotReachable;
  if (text == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
  if (text != "wifi") {
    Debug::LogWarning("device.reachability '" + text + "' is not none, carrier or wifi: wifi");
  }
  return NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace Application
