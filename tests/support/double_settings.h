// What a test needs to talk to the in-process game-server double: the client's own signing
// settings (the double signs with config/velocare.conf's defaults, and a test may have changed
// them) and the double's options for a free loopback port with its state in a test's folder.
#pragma once

#include <filesystem>

#include "api/socket/vc_socket_constants.h"
#include "devserver/dev_server.h"
#include "engine/settings.h"
#include "net/juv_network_constants.h"

namespace testsupport {

// The signing salt, signature format, client version and socket token separator of the defaults.
inline void ShareSigningSettings() {
  Settings::Set(JUVNetworkConstants::SigningSaltSetting, JUVNetworkConstants::DefaultSigningSalt);
  Settings::Set(JUVNetworkConstants::SignatureFormatSetting,
                JUVNetworkConstants::DefaultSignatureFormat);
  Settings::Set(JUVNetworkConstants::ClientVersionSetting, JUVNetworkConstants::DefaultClientVersion);
  Settings::Set(VCSocketTexts::TokenSeparatorSetting, VCSocketTexts::DefaultTokenSeparator);
}

// A double on a free 127.0.0.1 port, its state in `folder`/state.sqlite, its log kept quiet.
inline devserver::DevServerOptions LoopbackDoubleOptions(const std::filesystem::path& folder) {
  devserver::DevServerOptions options;
  options.port = 0;
  options.database = folder / "state.sqlite";
  options.logToStderr = false;
  return options;
}

}  // namespace testsupport
