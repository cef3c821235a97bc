// Fixed texts of the game's network code: endpoint paths and the keys of the POST dictionaries
// built in this folder (docs/protocol.md, "Request factory" and "Sync actions").
#pragma once

#include <string_view>

namespace VCNetworkingConstants {
// A request whose address ends with this path may absorb later sync requests while it waits.
inline constexpr std::string_view SyncEndpointPath = "/sync";
inline constexpr std::string_view RushCarDeliveryPath = "/rushCarDelivery";

inline constexpr std::string_view UserIDKey = "userID";
inline constexpr std::string_view ObjectDataKey = "objectData";
}  // namespace VCNetworkingConstants
