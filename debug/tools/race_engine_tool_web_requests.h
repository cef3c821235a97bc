// The race-engine tool's server operation: uploads one engine's torque curve (its number, name
// and the curve's values by index) in the signed request envelope on the default request queue.
// Tool scenes only. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/juv_json_request.h"

namespace RaceEngineToolWebRequests {

// The body sent: {engineNumber, name, points: [{index, value}...]}.
nlohmann::ordered_json EngineCurveBody(int32_t engineNumber, const std::string& name,
                                       const std::vector<float>& values);

// A curve with a value that is not a finite number is not sent: the failure callback gets an
// error (code kNotANumberCode) and the error is logged.
inline constexpr int32_t kNotANumberCode = -1;
void CreateEngine(int32_t engineNumber, const std::string& name, const std::vector<float>& values,
                  JUVJSONRequestSuccessBlock success, JUVJSONRequestFailedBlock failure);

}  // namespace RaceEngineToolWebRequests
