/*
 * Gives the sockets one replaceable set of services: Get returns the installed object, or built-in
 * defaults when none is installed. The default ping builds its own text frame and sends it through
 * the socket manager, past the request queues.
 */
#include "net/juv_network_socket_services.h"

#include <nlohmann/json.hpp>

#include "foundation/juv_log.h"
#include "model/player_services.h"
#include "model/user.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_manager.h"

namespace {
// Returns the pointer by reference so that Get, Install and InstallScoped share one slot. The slot
// does not own the object; whoever installs it must keep it alive while it is installed.
JUVNetworkSocketServices*& Installed() {
  static JUVNetworkSocketServices* services = nullptr;
  return services;
}
}  // namespace

// The slot is read on every call, so a later installation takes effect at once for callers that do
// not keep the reference.
JUVNetworkSocketServices& JUVNetworkSocketServices::Get() {
  static JUVNetworkSocketServices defaults;
  JUVNetworkSocketServices* installed = Installed();
  return installed ? *installed : defaults;
}

void JUVNetworkSocketServices::Install(JUVNetworkSocketServices* services) {
  // Null brings the defaults back.
  Installed() = services;
}

SlotInstallation<JUVNetworkSocketServices> JUVNetworkSocketServices::InstallScoped(
    JUVNetworkSocketServices& services) {
  return SlotInstallation<JUVNetworkSocketServices>(Installed(), services);
}

std::string JUVNetworkSocketServices::SignedInUserID() {
  const auto user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  return user ? user->UserID : std::string();
}

std::string JUVNetworkSocketServices::SignedInUsername() {
  const auto user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  return user ? user->Username() : std::string();
}

void JUVNetworkSocketServices::ShowAlert(const std::string& title, const std::string& message,
                                         std::vector<AlertButton> /*buttons*/) {
  // The buttons are dropped, so none of their actions runs.
  JUVLog::Warning("Socket alert (no screen to show it): " + title + " " + message);
}

void JUVNetworkSocketServices::OpenURL(const std::string& url) {
  JUVLog::Warning("Socket help address (no browser to open it): " + url);
}

void JUVNetworkSocketServices::PingSocket(const std::string& socketName) {
  namespace C = JUVNetworkSocketConstants;
  auto& manager = JUVNetworkSocketManager::Instance();
  const int32_t packetId = JUVNetworkSocketManager::GetNewPacketId();
  nlohmann::ordered_json frame;
  frame[C::ActionKey] = static_cast<int32_t>(SocketServerAction::Ping);
  if (const auto& key = JUVNetworkProcessManager::Instance().SessionKey; key && !key->empty()) {
    frame[C::SessionKeyKey] = *key;
  }
  frame[C::PacketIdKey] = packetId;
  // The id matches the one in the frame, and latency tracking is on so the round trip can be
  // measured. The retry block is empty and the result ignored: a ping that cannot go out now is
  // not repeated.
  manager.SendToSocket(socketName, frame.dump(), false, true, packetId, {});
}

