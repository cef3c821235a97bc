// The fixed texts of the world map: class names and prefab paths of the screen, its city pages
// and the side bars, the map-picture path parts, shader names, the first-visit preference key,
// localisation keys and the turf-war notifications its modes observe (docs/protocol.md).
#pragma once

#include <array>
#include <cstdint>

#include "ui/common_texts.h"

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
// One cell of the turf-war selector (a WorldMapTurfWarCell; teams registers its builder).
inline constexpr const char* TurfWarCyclerItemPrefab = "WorldMap/TurfWarCyclerItem";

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
inline constexpr const char* FirstVisitConfirmKey = CommonTexts::kOkKey;
// {0} the 1-based round, {1} the number of rounds.
inline constexpr const char* RoundCaptionKey = "WORLD_MAP_ROUND_FORMAT";
// {0} the stage, {1} the number of stages.
inline constexpr const char* StageCaptionKey = "WORLD_MAP_STAGE_FORMAT";
// A city's name is this prefix followed by the city index.
inline constexpr const char* CityNameKeyPrefix = "WORLD_MAP_CITY_";

// Side bars. The number format is the garage's price format (thousands with commas).
// {0} the name of the city before, {1} this city's name.
inline constexpr const char* UnlockMessageKey = "WORLD_MAP_UNLOCK_CITY";
// {0} the city's name.
inline constexpr const char* WrongCarKey = "WORLD_MAP_WRONG_CAR";
// {0} the class's name.
inline constexpr const char* OneClassKey = "WORLD_MAP_ONE_CLASS";
// {0} to {3} the names of classes 6, 8, 9 and 7.
inline constexpr const char* MultiClassKey = "WORLD_MAP_MULTI_CLASS";
// Shown instead of a bonus of 0 (and of the drivers' challenge's win prize past the daily limit).
inline constexpr const char* BonusPlaceholderKey = "WORLD_MAP_MAX_BONUS";
inline constexpr const char* MaxBonusExplanationKey = "WORLD_MAP_MAX_BONUS_EXPLANATION";
inline constexpr const char* OneTokenKey = "WORLD_MAP_ONE_TOKEN";
// {0} the tokens.
inline constexpr const char* TokensKey = "WORLD_MAP_TOKENS";
// {0} the percentage, {1} the box's name.
inline constexpr const char* OneSaleKey = "WORLD_MAP_ONE_SALE";
inline constexpr const char* SeveralSalesKey = "WORLD_MAP_SEVERAL_SALES";
// The shipyard bar's picture: folder + (low-memory or normal suffix) + name.
inline constexpr const char* ShipyardPictureFolder = "Textures/WorldMap/Shipyard/";
inline constexpr const char* ShipyardPictureName = "shipyard_sidebar";
// The classes a class-6 city lists, in this order.
inline constexpr std::array<int32_t, 4> MultiClassIDs = {6, 8, 9, 7};
inline constexpr int32_t MultiClassCityClassID = 6;

// Race starts: the damage warning, the lobby's loading texts, registration.
inline constexpr const char* DamageWarningTitleKey = "WORLD_MAP_DAMAGE_TITLE";
inline constexpr const char* DamageWarningMessageKey = "WORLD_MAP_DAMAGE_MESSAGE";
inline constexpr const char* DamageWarningRaceKey = "WORLD_MAP_DAMAGE_RACE";
inline constexpr const char* DamageWarningRepairKey = "WORLD_MAP_DAMAGE_REPAIR";
inline constexpr const char* CampaignLoadingKey = "WORLD_MAP_LOADING_CAMPAIGN";
inline constexpr const char* DriversChallengeLoadingKey = "WORLD_MAP_LOADING_DRIVERS_CHALLENGE";
inline constexpr const char* RegisterCarKey = "WORLD_MAP_REGISTER_CAR";
inline constexpr const char* RegisterSuccessKey = "WORLD_MAP_REGISTER_SUCCESS";
inline constexpr const char* RegisterFailedKey = "WORLD_MAP_REGISTER_FAILED";
inline constexpr const char* NotEnoughGemsKey = "WORLD_MAP_NOT_ENOUGH_GEMS";
inline constexpr const char* ConfirmKey = CommonTexts::kOkKey;
// The interstitial screen's end, which gives the campaign bar its buttons back.
inline constexpr const char* InterstitialClosedNotification = "InterstitialAdsControllerClosedNotification";
inline constexpr const char* CancelKey = CommonTexts::kCancelKey;

// The turf-war screens (teams builds them) and their data keys; the how-to-play counters.
inline constexpr const char* TurfWarSplashScreenClass = "WorldMapTurfWarSplashScreenView";
inline constexpr const char* TurfWarRanksClass = "WorldMapTurfWarRanksView";
inline constexpr const char* TurfWarPrizesClass = "WorldMapTurfWarPrizesView";
inline constexpr const char* TurfWarManagerDataKey = "TurfWarManager";
inline constexpr const char* TurfWarEventDataKey = "TurfWarEvent";
// The prize screen's city id (an int) and its two team-only children, off for a racer showdown.
inline constexpr const char* TurfWarCityDataKey = "TurfWarCityID";
inline constexpr std::array<const char*, 2> TurfWarPrizesTeamOnlyParts = {"TeamPrizes", "TeamRank"};
// The ranks screen's event and city (a TurfWarEvent and a TurfWarCity object) and its flag (a
// bool) telling that the ranking is that of the previous event.
inline constexpr const char* TurfWarRanksEventDataKey = "TurfWarRanksEvent";
inline constexpr const char* TurfWarRanksCityDataKey = "TurfWarCity";
inline constexpr const char* TurfWarPreviousEventDataKey = "TurfWarPreviousEvent";
// The ranks button's alert when there is neither a started nor a previous event.
inline constexpr const char* NoTurfWarEventTitleKey = "WORLD_MAP_NO_TURF_WAR_EVENT_TITLE";
inline constexpr const char* NoTurfWarEventMessageKey = "WORLD_MAP_NO_TURF_WAR_EVENT";
inline constexpr const char* TurfWarHowToPlayCountKey = "TurfWarHowToPlayShown";
inline constexpr const char* RacerShowdownHowToPlayCountKey = "RacerShowdownHowToPlayShown";
inline constexpr const char* NoShowdownTitleKey = "WORLD_MAP_NO_SHOWDOWN_TITLE";
inline constexpr const char* NoShowdownMessageKey = "WORLD_MAP_NO_SHOWDOWN";
// Shown at most this many times per mode.
inline constexpr int32_t HowToPlayShowings = 3;

// Screens the race starts open by class name.
inline constexpr const char* RaceLobbyViewClass = "RaceLobbyView";
inline constexpr const char* LoadingOverlayClass = "LoadingUnityOverlayView";
inline constexpr const char* MaintenanceViewClass = "MaintenanceView";
inline constexpr const char* RacerLicenseClass = "RacerLicenseViewController";
inline constexpr const char* AlertWarningViewClass = "JUVAlertWarningView";

// The goals screen, opened over the map.
inline constexpr const char* GoalsViewClass = "GoalsView";

// Names of the page's mode buttons, in the page's order.
inline constexpr std::array<const char*, 8> ModeButtonNames = {
    "GoalsButton",       "CampaignButton",        "TurfWarButton",          "ShipyardButton",
    "MultiplayerButton", "RacerShowdownButton", "DriversChallengeButton", "CampaignCompleteButton"};
// Their titles, in the same order.
inline constexpr std::array<const char*, 8> ModeButtonTitleKeys = {
    "WORLD_MAP_MODE_GOALS",       "WORLD_MAP_MODE_CAMPAIGN",       "WORLD_MAP_MODE_TURF_WAR",
    "WORLD_MAP_MODE_SHIPYARD",    "WORLD_MAP_MODE_MULTIPLAYER",    "WORLD_MAP_MODE_RACER_SHOWDOWN",
    "WORLD_MAP_MODE_DRIVERS_CHALLENGE", "WORLD_MAP_MODE_CAMPAIGN_COMPLETE"};
// The side bars' button titles.
inline constexpr const char* RaceButtonKey = "WORLD_MAP_RACE";
inline constexpr const char* ChangeCarButtonKey = "WORLD_MAP_CHANGE_CAR";
inline constexpr const char* RegisterButtonKey = "WORLD_MAP_REGISTER";
inline constexpr const char* GoButtonKey = "WORLD_MAP_GO";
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
