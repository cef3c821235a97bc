// The fixed texts of a car sprite's loads and its operation queue: the names of the load
// notifications, the failure texts of the queued operations and of the body build, and the log
// lines around them. docs/protocol.md lists them.
#pragma once

#include <string_view>

// The end of a car load, posted with the sprite's definition (std::shared_ptr<CarDefinition>,
// null when there is none) as extra information.
inline constexpr std::string_view CarLoadedNotification = "CarLoadedNotification";
inline constexpr std::string_view CarLoadFailedNotification = "CarLoadFailedNotification";

namespace CarLoadingTexts {

// Failures of the queued operations when their sprite or argument is missing.
inline constexpr std::string_view LoadMissingText = "CarSpriteLoadCarOperation: no sprite or no car definition";
inline constexpr std::string_view CopyMissingText = "CarSpriteCopyCarSpriteOperation: no sprite or no source sprite";
inline constexpr std::string_view SwapMissingText = "CarSpriteSwapOperation: no sprite or nothing to fit";
inline constexpr std::string_view ColliderMissingText = "CarSpriteAddColliderOperation: no sprite or no body";
// A failed wheel, tyre or brake swap logs "<prefix><part's bundle> failed: <reason>" (or the
// NoPartToFit text for the bundle when there is no part).
inline constexpr std::string_view WheelSwapFailedPrefix = "Car wheel swap of ";
inline constexpr std::string_view TireSwapFailedPrefix = "Car tyre swap of ";
inline constexpr std::string_view BrakeSwapFailedPrefix = "Car brake swap of ";
inline constexpr std::string_view NoPartToFit = "no part";
// The load and copy operations' failure log: the prefix before the message, then a closing line.
inline constexpr std::string_view LoadFailedPrefix = "Car load operation failed: ";
inline constexpr std::string_view LoadFailedClosing = "Car load operation ended after its failure";
inline constexpr std::string_view CopyFailedPrefix = "Car copy operation failed: ";
inline constexpr std::string_view CopyFailedClosing = "Car copy operation ended after its failure";

// The load's failure texts (LoadCarFailed logs its own prefix before them).
inline constexpr std::string_view LoadCarFailedLog = "CarSprite load failed: ";
inline constexpr std::string_view BodyDownloadFailed = "Car body download failed: ";     // error
inline constexpr std::string_view WheelDownloadFailed = "Car wheel download failed: ";   // error
inline constexpr std::string_view NoWheelText = "Car definition has no wheel to pre-load";
inline constexpr std::string_view BundleNotLoaded = "Car bundle did not open: ";          // url
inline constexpr std::string_view NoDownload = "Car bundle job has no download: ";        // url
inline constexpr std::string_view NoBundle = "Car bundle download holds no bundle: ";     // url
inline constexpr std::string_view NotAGameObject =
    "Car bundle's main asset is not a game object: ";                                     // url
inline constexpr std::string_view MissingObject = "Car bundle lacks the object ";         // name
inline constexpr std::string_view MissingMaterialSet = "Car material set not loaded: ";   // set
inline constexpr std::string_view NoAssetManager = "Car load without an asset manager";
// Warnings.
inline constexpr std::string_view CarRemovedDuringLoad =
    "CarSprite: the car was removed while its bundles downloaded; the load ends";
inline constexpr std::string_view CarRemovedDuringBuild =
    "CarSprite: the car was removed while its body was built; the build stops";
inline constexpr std::string_view WrapWaitGivenUp =
    "CarSprite: the wrap image did not arrive in time; the car is finished without it";
inline constexpr std::string_view NoRacingColour =
    "CarSprite: no catalogue colour for the racing materials, colour id ";  // id
inline constexpr std::string_view NoCarObjectForBounds =
    "CarSprite: no car object under the sprite to measure its front";
inline constexpr std::string_view CopyWithoutSourceCar =
    "CarSprite: copy from a sprite that has no car";
inline constexpr std::string_view CopyWithoutEffectsHolder =
    "CarSprite: the copied car's sprite has no effects holder";

}  // namespace CarLoadingTexts
