// The keys and fixed names of the prize claims and their views: the claim reply's entries, the
// automatic claim's notice, the team notice's titles and city entry, the achievement a top-100
// finish reveals, the automatic-claim popup, the turf-war error texts and the claim panel's
// layout, child names and city pictures. Their English texts are the client's built-in texts
// (docs/protocol.md).
#pragma once

#include <cstdint>

namespace TurfWarClaimTexts {
// The claim reply.
inline constexpr const char* kScoreKey = "score";
inline constexpr const char* kRewardsKey = "rewards";
// The notice an automatic claim adds to the broadcast conversation: sender, and the text with the
// city's name as {0}; message id and lifetime.
inline constexpr const char* AutoClaimSenderKey = "TURF_WAR_AUTO_CLAIM_SENDER";
inline constexpr const char* AutoClaimNoticeKey = "TURF_WAR_AUTO_CLAIM_NOTICE";
inline constexpr int32_t kAutoClaimNoticeID = -2;
inline constexpr int64_t kAutoClaimNoticeLifetime = 3600;
// The team notice: its title by message type (17 the city kept, 16 newly taken) and the entry of
// its extra dictionary that names the city.
inline constexpr const char* TeamCityKeptTitleKey = "TURF_WAR_TEAM_CITY_KEPT";
inline constexpr const char* TeamCityTakenTitleKey = "TURF_WAR_TEAM_CITY_TAKEN";
inline constexpr const char* kTeamNoticeCityKey = "turfWarCityID";
// Revealed by a claim with a final rank of 100 or better.
inline constexpr const char* kTopHundredAchievementID = "velocare.achievement.turf_war_top_100";
inline constexpr int64_t kAchievementRankLimit = 100;
// The automatic-claim popup.
inline constexpr const char* ClaimingPrizesTitleKey = "TURF_WAR_CLAIMING_PRIZES";
inline constexpr const char* PrizesClaimedMessageKey = "TURF_WAR_PRIZES_CLAIMED";
inline constexpr const char* ClaimOkKey = "TURF_WAR_CLAIM_OK";
// The error texts: "TURF_WAR_ERROR_<code>" for the codes with a text of their own, else the
// generic one.
inline constexpr const char* ErrorKeyPrefix = "TURF_WAR_ERROR_";
inline constexpr const char* GenericErrorKey = "TURF_WAR_ERROR_GENERIC";
// The claim panel: its layout, child names, the amount's number format and the city pictures
// (folder, then the low-memory or normal sub-folder, then the name; cities 1 to 6).
inline constexpr const char* kClaimPanelPrefab = "TurfWar/VCTurfWarClaimPanel";
inline constexpr const char* kContentName = "Content";
inline constexpr const char* kCityPictureName = "CityPicture";
inline constexpr const char* kCityNameLabelName = "CityName";
inline constexpr const char* kAmountLabelName = "Amount";
inline constexpr const char* kGarageGroupName = "GarageButtons";
inline constexpr const char* kCloseGroupName = "CloseButtons";
inline constexpr const char* kGarageLaterButtonName = "GarageLaterButton";
inline constexpr const char* kGoToGarageButtonName = "GoToGarageButton";
inline constexpr const char* kCloseLaterButtonName = "CloseLaterButton";
inline constexpr const char* AmountFormatKey = "TURF_WAR_CLAIM_AMOUNT";
inline constexpr const char* kCityPictureFolder = "TurfWar/CityPictures";
inline constexpr const char* kCityPictureNames[] = {"city_harbor", "city_downtown", "city_industrial",
                                                    "city_canyon", "city_airfield", "city_speedway"};
}  // namespace TurfWarClaimTexts
