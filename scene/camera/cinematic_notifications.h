// Notification names that the race cinematics post for the race and lobby screens (no payload).
#pragma once

#include <string_view>

// Posted when a campaign race's intro is over, and by the finish-line shot when its photo-finish
// slow motion ends.
inline constexpr std::string_view CampaignIntroCompleteNotification =
    "CampaignIntroCompleteNotification";
