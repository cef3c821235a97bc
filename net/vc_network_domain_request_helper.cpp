/*
 * Stamps the retry interval and attempt count from the static game settings onto a request when it
 * is made. The HTTP and socket variants differ only in the pair of settings they read. The two
 * dictionary builders take their input by value and move it into the result.
 */
#include "net/vc_network_domain_request_helper.h"

#include "foundation/juv_log.h"
#include "net/juv_network_services.h"
#include "net/vc_networking_constants.h"
#include "staticdata/static_data_manager.h"

using Json = nlohmann::ordered_json;

std::shared_ptr<JUVJSONRequest> VCNetworkDomainRequestHelper::CreateJSONRequest(bool updateTime) {
  auto request = std::make_shared<JUVJSONRequest>();
  ApplyHTTPSettings(*request);
  request->UpdateTimeInPayload = updateTime;
  return request;
}

void VCNetworkDomainRequestHelper::ApplyHTTPSettings(JUVAbstractNetworkRequest& request) {
  const GameSettings& settings = StaticDataManager::SharedInstance().GameSettings();
  request.RetryInterval = settings.ConnectionTimeout;
  request.RetryAttempts = settings.ConnectionRetries;
}

void VCNetworkDomainRequestHelper::ApplySocketSettings(JUVAbstractNetworkRequest& request) {
  const GameSettings& settings = StaticDataManager::SharedInstance().GameSettings();
  request.RetryInterval = settings.ConnectionTimeoutSocket;
  request.RetryAttempts = settings.ConnectionRetriesSocket;
}

// A post that is absent or not an object, such as an array, gives way to an empty object, because
// setting a string key on an array would throw.
Json VCNetworkDomainRequestHelper::UserDictionaryWithPostData(std::optional<Json> post) {
  Json out = post && post->is_object() ? std::move(*post) : Json::object();
  const std::optional<std::string> userID = JUVNetworkServices::Get().CurrentUserID();
  if (!userID) JUVLog::Warning("VCNetworkDomainRequestHelper: no player is signed in");
  // With nobody signed in the key is still written, as JSON null. A userID already in the post is
  // overwritten.
  out[VCNetworkingConstants::UserIDKey] = userID ? Json(*userID) : Json(nullptr);
  return out;
}

Json VCNetworkDomainRequestHelper::PostDictionaryWithObjectData(Json data) {
  Json out = Json::object();
  out[VCNetworkingConstants::ObjectDataKey] = std::move(data);
  return out;
}
