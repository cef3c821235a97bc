// Shared pieces of the signed-request tests: a loopback server that signs its replies with its
// own OpenSSL code from the documented signature input, and network services that record the
// alerts, opened addresses and shut-downs instead of showing anything.
#pragma once

#include <openssl/evp.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "net/juv_json_request.h"
#include "net/juv_network_services.h"

namespace nettest {

using Json = nlohmann::ordered_json;

// The documented defaults (docs/protocol.md), written out again on the server's side.
inline const std::string kSalt = "VelocareDevSigningSalt2026";
inline const std::string kVersion = "1.0.0";

inline std::string ServerMD5(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
  std::string hex;
  char two[3];
  for (unsigned int i = 0; i < size; ++i) {
    std::snprintf(two, sizeof two, "%02x", digest[i]);
    hex += two;
  }
  return hex;
}

// "{0}:{1}:{2}:{3}" with the salt, version, sequence and payload.
inline std::string ServerSign(const std::string& version, const std::string& seq,
                              const std::string& payload, const std::string& salt = kSalt) {
  return ServerMD5(salt + ":" + version + ":" + seq + ":" + payload);
}

struct ReplyParts {
  std::optional<std::string> payload = std::nullopt;
  int seq = 0;
  std::optional<int> errorCode = std::nullopt;
  std::optional<bool> reload = std::nullopt;
  std::string version = "9.9.9";
  bool badSignature = false;
};

// One signed reply object, members in the server's order.
inline Json SignedObject(const ReplyParts& parts) {
  Json reply = Json::object();
  if (parts.reload) reply["reload"] = *parts.reload;
  if (parts.errorCode) reply["errorCode"] = *parts.errorCode;
  if (parts.seq != 0) reply["syncSequence"] = parts.seq;
  reply["version"] = parts.version;
  if (parts.payload) reply["payload"] = *parts.payload;
  std::string signature =
      ServerSign(parts.version, std::to_string(parts.seq), parts.payload.value_or(""));
  if (parts.badSignature) signature[0] = signature[0] == 'a' ? 'b' : 'a';
  reply["signature"] = signature;
  return reply;
}

inline std::string SignedBody(const ReplyParts& parts) {
  return Json::array({SignedObject(parts)}).dump();
}

class RecordingServices : public JUVNetworkServices {
 public:
  std::optional<std::string> userID;
  bool presenter = true;
  std::vector<JUVNetworkAlert> alerts;
  std::vector<std::string> openedOutside;
  std::vector<std::string> openedInApp;
  int quits = 0;
  int socketShutdowns = 0;

  std::optional<std::string> CurrentUserID() override { return userID; }
  bool ShowAlert(const JUVNetworkAlert& alert) override {
    if (!presenter) return false;
    alerts.push_back(alert);
    return true;
  }
  bool OpenURLOutsideApp(const std::string& address) override {
    openedOutside.push_back(address);
    return true;
  }
  bool OpenInAppLink(const std::string& link) override {
    openedInApp.push_back(link);
    return true;
  }
  void QuitApp() override { ++quits; }
  void CloseAllSocketsAndCancelRequests() override { ++socketShutdowns; }

  // Presses a button of the last alert.
  void Press(size_t button) {
    const JUVNetworkAlert alert = alerts.back();
    alert.buttons.at(button).action();
  }
};

// What a request's callbacks saw.
struct Outcome {
  int successes = 0;
  int failures = 0;
  Json payload;
  std::optional<Error> error;

  JUVJSONRequestSuccessBlock Success() {
    return [this](const Json& value) {
      ++successes;
      payload = value;
    };
  }
  JUVJSONRequestFailedBlock Failure() {
    return [this](const Error& value) {
      ++failures;
      error = value;
    };
  }
  bool Called() const { return successes + failures > 0; }
};

}  // namespace nettest
