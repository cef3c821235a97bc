// The fixed texts of the engine bridge: the engine scenes' names, the names of the car-slot
// objects and of the bridge's own object, the environment names the car steps prepare a car for,
// the bundle-name markers by which start-up files the catalogue's bundles, the background
// stream's bundle names and the debug-log texts. They must agree with the scene builders, the
// bundles the content pipeline publishes and the car assembly's own naming (car_<id>,
// <category>_<wheel>); docs/protocol.md lists them and the loopback double serves the same names.
#pragma once

#include <string_view>

namespace UnityTexts {

// Engine scene names, lower case (look-ups lower-case their input only).
inline constexpr std::string_view SceneBoot = "boot";
inline constexpr std::string_view SceneGarage = "garage";
inline constexpr std::string_view SceneDebugRace = "debugrace";
inline constexpr std::string_view Scene4 = "scene4";
inline constexpr std::string_view SceneWorldMap = "worldmap";
inline constexpr std::string_view Scene6 = "scene6";
inline constexpr std::string_view SceneShowroom = "showroom";
inline constexpr std::string_view Scene8 = "scene8";
inline constexpr std::string_view Scene9 = "scene9";
inline constexpr std::string_view SceneMysteryBox = "mysterybox";
inline constexpr std::string_view SceneRace = "race";
// A second name of the debug race scene.
inline constexpr std::string_view SceneDebugRaceAlias = "racedebug";

// The bridge's own object, kept across scene loads.
inline constexpr std::string_view UnityCommManagerObjectName = "UnityCommManager";
// The car-slot objects of a scene, slots 0, 1, 2.
inline constexpr std::string_view CarSpriteObjectNames[] = {"CarSprite0", "CarSprite1",
                                                            "CarSprite2"};
// The scene camera's object and the scene director's object of the scenes with car slots.
inline constexpr std::string_view SceneCameraObjectName = "Main Camera";
inline constexpr std::string_view SceneDirectorObjectName = "SceneDirector";

// What a car load step prepares a car for.
inline constexpr std::string_view CarMaterialName = "car_materials";
inline constexpr std::string_view GarageEnvironmentName = "garage";
inline constexpr std::string_view StockCarEnvironmentName = "stockcar";
inline constexpr std::string_view RaceEnvironmentName = "race";

// Bundle-name markers of the catalogue's engine assets (`UnityAsset.Filename`).
inline constexpr std::string_view GaragePrefix = "garage_environment";
inline constexpr std::string_view ShowroomPrefix = "showroom_environment";
inline constexpr std::string_view FriendGarageName = "friendgarage_environment";
// Cube maps of the race scenes, the garage and the showroom (tested after the two prefixes, so
// they must not begin with them). Track bundles hold their city's name
// (TorvikConstants::CampaignCityToString).
inline constexpr std::string_view RaceCubeMapName = "race_cubemap";
inline constexpr std::string_view GarageCubeMapName = "garage_cubemap";
inline constexpr std::string_view ShowroomCubeMapName = "showroom_cubemap";
inline constexpr std::string_view TrackOpeningMarker = "_open";
inline constexpr std::string_view TrackExtrasMarker = "_extra";
inline constexpr std::string_view MysteryBoxMarker = "mystery_box";

// Background stream bundle names: car_<id><suffix>, <category>_<wheel><suffix>.
inline constexpr std::string_view CarBundlePrefix = "car_";
inline constexpr std::string_view BundleSuffix = "";
inline constexpr std::string_view WheelSeparator = "_";
inline constexpr std::string_view CarKind = "car";
// The wheel category of PrioritizeSSUserCarDownload's wheel name.
inline constexpr int PrioritizedWheelCategoryID = 25;

// Posted at the end of the mystery-box scene's load; the mystery box controller starts on it.
inline constexpr std::string_view MysteryBoxDataAndAssetsLoadedNotification =
    "MysteryBoxDataAndAssetsLoadedNotification";

// Posted by the mystery-box scene's catalogue step once the catalogue is ready (no payload).
inline constexpr std::string_view MysteryBoxDataLoadedNotification = "MysteryBoxDataLoadedNotification";
// The alert of a catalogue that cannot be loaded: title, message and its two buttons.
inline constexpr std::string_view MysteryBoxLoadFailedTitleKey = "MYSTERY_BOX_LOAD_FAILED_TITLE";
inline constexpr std::string_view MysteryBoxLoadFailedMessageKey = "MYSTERY_BOX_LOAD_FAILED_MESSAGE";
inline constexpr std::string_view MysteryBoxLoadRetryKey = "COMMON_RETRY";
inline constexpr std::string_view MysteryBoxLoadCloseKey = "COMMON_CLOSE";

// Class names (SceneClassRegistry) of the race scene's reset.
inline constexpr std::string_view BlackScreenCamOperatorClass = "BlackScreenCamOperator";
inline constexpr std::string_view ResetRaceSceneDirectionClass = "ResetRaceSceneDirection";
// Class names of the lobby and race setups' shots and directions.
inline constexpr std::string_view ChallengeStartedCamOperatorClass = "ChallengeStartedCamOperator";
inline constexpr std::string_view RaceLobbyNotRacingCamOperatorClass =
    "RaceLobbyNotRacingCamOperator";
inline constexpr std::string_view RaceLobbyInspectCarCamOperatorClass =
    "RaceLobbyInspectCarCamOperator";
inline constexpr std::string_view MPIdleNoReplaySceneDirectionClass = "MPIdleNoReplaySceneDirection";
inline constexpr std::string_view DriversChallengeCarPreviewSceneDirectionClass =
    "DriversChallengeCarPreviewSceneDirection";

// Debug log of IsSSUserCarInUnityCache.
inline constexpr std::string_view CacheLogCategoryKey = "category";
inline constexpr std::string_view CacheLogCategory = "UnityCarCache";
inline constexpr std::string_view CacheLogReasonKey = "reason";
inline constexpr std::string_view CacheLogUrlKey = "url";
inline constexpr std::string_view CacheLogCarKey = "car";
inline constexpr std::string_view UnknownWheelReason = "unknown wheel";
inline constexpr std::string_view WheelNotDownloadedReason = "wheel not downloaded";
inline constexpr std::string_view CarNotDownloadedReason = "car not downloaded";

}  // namespace UnityTexts
