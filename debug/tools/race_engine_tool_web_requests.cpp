/*
 * Checks an engine curve, builds its JSON body and queues the upload. CreateEngine calls
 * EngineCurveBody only after each value has passed the finite check. A rejected curve is reported
 * through the failure callback before CreateEngine returns, while a sent one hands both callbacks
 * to the request helper.
 */
#include "debug/tools/race_engine_tool_web_requests.h"

#include <cmath>

#include "api/vc_tool_paths.h"
#include "foundation/juv_log.h"
#include "net/vc_network_domain_request_helper.h"
#include "net/vc_system_settings.h"

namespace RaceEngineToolWebRequests {

namespace K = VCToolPaths;

nlohmann::ordered_json EngineCurveBody(int32_t engineNumber, const std::string& name,
                                       const std::vector<float>& values) {
  nlohmann::ordered_json points = nlohmann::ordered_json::array();
  // This sets capacity only: a longer curve still fits and a shorter one is not padded.
  points.get_ref<nlohmann::ordered_json::array_t&>().reserve(101);
  for (size_t i = 0; i < values.size(); ++i) {
    points.push_back({{std::string(K::PointIndexKey), static_cast<int64_t>(i)},
                      {std::string(K::PointValueKey), values[i]}});
  }
  return {{std::string(K::EngineNumberKey), engineNumber},
          {std::string(K::NameKey), name},
          {std::string(K::PointsKey), std::move(points)}};
}

void CreateEngine(int32_t engineNumber, const std::string& name, const std::vector<float>& values,
                  JUVJSONRequestSuccessBlock success, JUVJSONRequestFailedBlock failure) {
  // JSON has no form for NaN or infinity, so one such value stops the whole upload.
  for (size_t i = 0; i < values.size(); ++i) {
    if (!std::isfinite(values[i])) {
      JUVLog::Error("RaceEngineToolWebRequests.CreateEngine: value " + std::to_string(i) +
                    " of engine " + std::to_string(engineNumber) +
                    " is not a number; the curve is not sent");
      if (failure) failure(Error("", kNotANumberCode));
      return;
    }
  }
  std::string address = VCSystemSettings::SharedInstance().ServerURL();
  // With one slash dropped and one added, "base" and "base/" both become "base/" before the path.
  if (!address.empty() && address.back() == '/') address.pop_back();
  address += '/';
  address += K::EngineCurveUpload;
  VCNetworkDomainRequestHelper::CreateJSONRequest(false)->QueueRequest(
      std::move(address), std::nullopt, EngineCurveBody(engineNumber, name, values),
      std::move(success), std::move(failure), false, std::nullopt);
}

}  // namespace RaceEngineToolWebRequests
