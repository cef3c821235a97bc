/*
 * One process-wide pointer names the installed services; while it is null, Get returns a
 * function-local default object, so callers need no null check.
 */
#include "net/juv_network_services.h"

namespace {
JUVNetworkServices* installed = nullptr;
}  // namespace

JUVNetworkServices& JUVNetworkServices::Get() {
  static JUVNetworkServices defaults;
  return installed ? *installed : defaults;
}

void JUVNetworkServices::Install(JUVNetworkServices* services) { installed = services; }

SlotInstallation<JUVNetworkServices> JUVNetworkServices::InstallScoped(
    JUVNetworkServices& services) {
  return SlotInstallation<JUVNetworkServices>(installed, services);
}
