// The rewarded-video screen's class name and the keys of the data its openers pass it (the
// garage's reduce-time buttons, the home and maintenance screens). Listed in docs/protocol.md.
#pragma once

#include <cstdint>

#include "api/vc_web_constants.h"
#include "model/extra_login_info.h"
#include "ui/screens/screen_types.h"

namespace VideoAdsScreenKeys {

inline constexpr const char* ClassName = "VideoAdsController";
// The same key text the reward claim sends to the server.
inline constexpr std::string_view PayoutType = VCWebKeys::PayoutType;
inline constexpr std::string_view UserCarID = VCWebKeys::UserCarID;
inline constexpr std::string_view PartID = VCWebKeys::PartID;
inline constexpr std::string_view PopAfterVideo = "popAfterVideo";
inline constexpr std::string_view CheckAgainAfterVideo = "checkAgainAfterVideo";
inline constexpr std::string_view ReturnScreen = "returnScreen";

// The five entries of an opener that shortens a running timer: the car, the item, the payout,
// then pop after the video and check again.
inline NavigationData TimerReductionData(int32_t userCarId, int32_t itemId, VideoPayoutType payout,
                                         bool popAfterVideo, bool checkAgainAfterVideo) {
  NavigationData data;
  data[std::string(UserCarID)] = userCarId;
  data[std::string(PartID)] = itemId;
  data[std::string(PayoutType)] = static_cast<int32_t>(payout);
  data[std::string(PopAfterVideo)] = popAfterVideo;
  data[std::string(CheckAgainAfterVideo)] = checkAgainAfterVideo;
  return data;
}

}  // namespace VideoAdsScreenKeys
