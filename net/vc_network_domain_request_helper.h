// Where every server operation gets its request: made with the time-out and attempts of the game
// settings record in force at that moment, and returned unqueued (the caller fills it and calls
// its QueueRequest). Also the two small POST dictionary builders of the operations. Main thread
// only.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "net/juv_json_request.h"

struct AdditionalDeviceInfo {
  // The engine's unique device identifier.
  std::string UnityDeviceUniqueIdentifier;
  // The platform's per-vendor device identifier.
  std::string IdentifierForVendor;
};

class VCNetworkDomainRequestHelper {
 public:
  // Resends after ConnectionTimeout seconds, up to ConnectionRetries sends.
  static std::shared_ptr<JUVJSONRequest> CreateJSONRequest(bool updateTime);
  // The HTTP settings (ConnectionTimeout, ConnectionRetries) and the socket ones
  // (ConnectionTimeoutSocket, ConnectionRetriesSocket), for the other kinds of request.
  static void ApplyHTTPSettings(JUVAbstractNetworkRequest& request);
  static void ApplySocketSettings(JUVAbstractNetworkRequest& request);

  // Null: a new dictionary holding only the player's id; otherwise the id is set in `post`.
  static nlohmann::ordered_json UserDictionaryWithPostData(
      std::optional<nlohmann::ordered_json> post);
  // A new dictionary holding `data` under the object-data key.
  static nlohmann::ordered_json PostDictionaryWithObjectData(nlohmann::ordered_json data);
};
