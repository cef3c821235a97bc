// Fixed texts of the developer reports (docs/protocol.md, "Developer reports"): the report
// paths below the game server's base address, the body keys and the headers of a report post.
#pragma once

#include <string_view>

#include "net/juv_network_constants.h"
#include "net/vc_system_settings.h"

namespace NetworkReportTexts {
inline constexpr std::string_view DebugLogPath = "/debug/raceLog";
// Client exception logs and network error reports share one path.
inline constexpr std::string_view ClientErrorPath = "/debug/clientError";
inline constexpr std::string_view ReloadLogPath = "/debug/reloadLog";
inline constexpr std::string_view DQLogPath = "/debug/dqLog";

inline constexpr std::string_view UserIDKey = "userID";
inline constexpr std::string_view LogKey = "log";
inline constexpr std::string_view RaceIDKey = "raceID";
inline constexpr std::string_view VersionKey = "version";
inline constexpr std::string_view GameCenterIDKey = "gameCenterID";
// The one member of a wrapped report body; the payload member of the signed envelope.
inline constexpr std::string_view PayloadKey = "payload";

// A report post carries the length of its body and the second of the signed posts' fixed
// header pairs.
inline constexpr std::string_view ContentLengthHeader = "Content-Length";
inline constexpr std::string_view ReportHeaderName = JUVNetworkConstants::FixedHeaders[1][0];
inline constexpr std::string_view ReportHeaderValue = JUVNetworkConstants::FixedHeaders[1][1];

// Where the game server is and which client version speaks to it: the settings the signed
// requests start from.
inline constexpr const char* ServerURLSetting = VCSystemSettings::ServerURLSetting;
inline constexpr const char* DefaultServerURL = VCSystemSettings::DefaultServerURL;
inline constexpr const char* ClientVersionSetting = JUVNetworkConstants::ClientVersionSetting;
inline constexpr const char* DefaultClientVersion = JUVNetworkConstants::DefaultClientVersion;
}  // namespace NetworkReportTexts
