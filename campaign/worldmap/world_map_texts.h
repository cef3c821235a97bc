// The fixed texts of the world map: class names and prefab paths of the screen, its city pages
// and the side bars, the map-picture path parts, shader names, the first-visit preference key,
// localisation keys and the turf-war notifications its modes observe (docs/protocol.md).
#pragma once

#include <array>

namespace WorldMapTexts {
inline constexpr const char* WorldMapViewClass = "WorldMapView";
inline constexpr const char* WorldMapViewPath = "WorldMap/WorldMapView";
// A city page's prefab is this prefix followed by the city index (0-5).
inline constexpr const char* CityMapPrefabPrefix = "WorldMap/CityMap";
// The page dot of the page control.
inline constexpr const char* PageDotPrefab = "WorldMap/PageDot";

// Side bars, one prefab per class (the side-bar issues register their builders).
inline constexpr const char* FutureCampaignSideBar = "WorldMap/SideBars/WorldMapFutureCampaignView";
inline constexpr const char* CampaignProgressSideBar = "WorldMap/SideBars/WorldMapCampaignProgressView";
inline constexpr const char* CampaignCompleteSideBar = "WorldMap/SideBars/WorldMapCampaignCompleteView";
inline constexpr const char* DriversChallengeSideBar = "WorldMap/SideBars/WorldMapDriversChallengeSideBar";
inline constexpr const char* MultiplayerSideBar = "WorldMap/SideBars/WorldMapMultiplayerSideBar";
inline constexpr const char* TurfWarInfoSideBar = "WorldMap/SideBars/WorldMapTurfWarInfoView";
inline constexpr const char* ShipyardSideBar = "WorldMap/SideBars/WorldMapShipyardSidebar";

// Map pictures: folder + (low-memory or normal suffix) + name part + city index.
inline constexpr const char* MapPictureFolder = "Textures/WorldMap/";
inline constexpr const char* MapPictureNormalSuffix = "HD/";
inline constexpr const char* MapPictureLowMemorySuffix = "LD/";
inline constexpr const char* MapPictureName = "city_map_";
inline constexpr const char* GreyShader = "Velocare/Unlit Greyscale";
inline constexpr const char* NormalShader = "Velocare/Unlit Transparent";

// The first-visit flag (an int, 1 once shown) in the preference store.
inline constexpr const char* FirstVisitPreferenceKey = "WorldMapExplanationShown";

// Localisation keys.
inline constexpr const char* FirstVisitFirstCityKey = "WORLD_MAP_EXPLANATION_FIRST_CITY";
inline constexpr const char* FirstVisitOtherCityKey = "WORLD_MAP_EXPLANATION";
inline constexpr const char* FirstVisitConfirmKey = "COMMON_OK";
// {0} the 1-based round, {1} the number of rounds.
inline constexpr const char* RoundCaptionKey = "WORLD_MAP_ROUND_FORMAT";
// {0} the stage, {1} the number of stages.
inline constexpr const char* StageCaptionKey = "WORLD_MAP_STAGE_FORMAT";
// A city's name is this prefix followed by the city index.
inline constexpr const char* CityNameKeyPrefix = "WORLD_MAP_CITY_";

// The goals screen, opened over the map.
inline constexpr const char* GoalsViewClass = "GoalsView";

// Names of the page's mode buttons, in the page's order.
inline constexpr std::array<const char*, 8> ModeButtonNames = {
    "GoalsButton",       "CampaignButton",        "TurfWarButton",          "ShipyardButton",
    "MultiplayerButton", "RacerShowdownButton", "DriversChallengeButton", "CampaignCompleteButton"};
inline constexpr const char* SelectedMarkerName = "Selected";
inline constexpr const char* TokenBadgeName = "TokenBadge";

// The turf-war notifications the turf-war and racer-showdown modes follow.
inline constexpr std::array<const char*, 13> TurfWarNotifications = {
    "TurfWarStartedNotification",
    "TurfWarCityLeaderboardLoadedNotification",
    "TurfWarCalculatingResultsNotification",
    "TurfWarLegChangedNotification",
    "TurfWarCarEligibleNotification",
    "TurfWarCarCheckingEligibilityNotification",
    "TurfWarCarIneligibleNotification",
    "TurfWarPrizeClaimedNotification",
    "TurfWarPrizesLoadedNotification",
    "TurfWarUserStatusLoadedNotification",
    "UserTeamUpdatedNotification",
    "TurfWarTeamPrizeClaimedNotification",
    "TurfWarCityOwnershipUpdatedNotification"};
}  // namespace WorldMapTexts
