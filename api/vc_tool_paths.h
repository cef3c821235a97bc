// The server paths and body keys of the tool scenes' operations (the engine-curve upload of the
// race-engine tool). The client's tools and the loopback double share them (docs/protocol.md).
#pragma once

#include <string_view>

namespace VCToolPaths {
inline constexpr std::string_view EngineCurveUpload = "tools/engine_curve";
inline constexpr std::string_view EngineNumberKey = "engineNumber";
inline constexpr std::string_view NameKey = "name";
inline constexpr std::string_view PointsKey = "points";
inline constexpr std::string_view PointIndexKey = "index";
inline constexpr std::string_view PointValueKey = "value";
}  // namespace VCToolPaths
