// The fixed texts of the bundle downloads: type texts and markers that the published bundle names
// and catalogue types carry, the low-memory variant rule, the notification names, the owner texts
// of the per-URL lock, the disk-space alert's keys and the log texts. docs/protocol.md lists them;
// the loopback game-server double serves bundles under the same names.
#pragma once

#include <string_view>

namespace AssetTexts {

// The type texts of car-part jobs.
inline constexpr std::string_view CarType = "car";
inline constexpr std::string_view WheelType = "wheel";
inline constexpr std::string_view TireType = "tire";
inline constexpr std::string_view BrakeType = "brake";
// A type text holding one of these makes a materials or a cube-map bundle.
inline constexpr std::string_view MaterialsMarker = "materials";
inline constexpr std::string_view CubemapMarker = "cubemap";

// A bundle URL holding the marker has a low-memory variant, whose file name carries the suffix
// (also the atlas suffix of low-memory devices).
inline constexpr std::string_view LowMemoryMarker = "_hd";
inline constexpr std::string_view LowMemorySuffix = "_lowmem";

// The part category of brakes.
inline constexpr int kBrakePartCategoryID = 75;

// Owners of the per-URL lock.
inline constexpr std::string_view ExecuteLoadOwner = "AssetToDownload.ExecuteLoad";
inline constexpr std::string_view LoadAssetBundleOwner = "AssetToDownload.LoadAssetBundle";

// Notifications (no payload).
inline constexpr std::string_view UnityContentSuccessNotification =
    "UnityContentSuccessNotification";
inline constexpr std::string_view UnityContentFailureNotification =
    "UnityContentFailureNotification";
inline constexpr std::string_view DiskSpaceAvailableNotification = "DiskSpaceAvailableNotification";

// Disk-space gate: breadcrumb lead, context texts, alert localisation keys (the message holds
// "{0}", the required megabytes).
inline constexpr std::string_view DiskSpaceBreadcrumb = "Not enough free disk space: ";
inline constexpr std::string_view DownloadContext = "Asset download ";
inline constexpr std::string_view RetryContext = "Disk space alert retry";
inline constexpr std::string_view DiskSpaceTitleKey = "DISK_SPACE_TITLE";
inline constexpr std::string_view DiskSpaceMessageKey = "DISK_SPACE_MESSAGE";
inline constexpr std::string_view DiskSpaceButtonKey = "DISK_SPACE_BUTTON";
inline constexpr std::string_view DiskSpaceNoAlertLog =
    "Low disk space and no alert to show, going ahead: ";  // context

// Log texts (each followed by the details named).
inline constexpr std::string_view TransferFailedLog =
    "Asset bundle download failed: ";  // error, " URL: ", url
inline constexpr std::string_view BundleOpenFailedLog =
    "Asset bundle did not open: ";                                         // error, " URL: ", url
inline constexpr std::string_view GivenUpLog = "Asset bundle given up: ";  // url
inline constexpr std::string_view UrlDetail = " URL: ";
inline constexpr std::string_view NotABrakeLog =
    "Car part job for a part that is not a brake, category ";
inline constexpr std::string_view NoManagerLog = "Asset bundle job run without an asset manager: ";

// Scene bundles: the object to place is the last object tree whose name holds the scene-object
// marker (else the main asset); textures whose names hold the lightmap marker are its lightmaps.
// Race tracks and the mystery box carry one lightmap of the fixed name. A URL holding the
// extra-asset marker is an extra piece of a scene: it is placed without telling the scene steps.
inline constexpr std::string_view SceneObjectMarker = "SceneObject";
inline constexpr std::string_view LightmapMarker = "LightmapFar";
inline constexpr std::string_view LightmapName = "LightmapFar-0";
inline constexpr std::string_view ExtraAssetMarker = "_extra";
// The two entries of the mystery box's materials notification.
inline constexpr std::string_view MysteryBoxInstanceKey = "instance";
inline constexpr std::string_view MysteryBoxMaterialsKey = "materials";
// Owners of the per-URL lock taken by the scene loaders.
inline constexpr std::string_view SceneLoaderOwner = "AssetManager.LoadQueuedSceneAssets";
inline constexpr std::string_view RaceTrackLoaderOwner = "AssetManager.LoadRaceSceneAsset";
inline constexpr std::string_view MysteryBoxLoaderOwner = "AssetManager.LoadMysteryBoxAssets";

// Interface atlases: the reference atlas at <folder><N>/<N><reference suffix>, its replacement
// at <folder><N>/<N>/<N><separator><suffix>; the suffix is the device's.
inline constexpr std::string_view AtlasFolder = "Atlases/";
inline constexpr std::string_view AtlasPathSeparator = "/";
inline constexpr std::string_view AtlasReferenceSuffix = "_Ref";
inline constexpr std::string_view AtlasSeparator = "_";
inline constexpr std::string_view AtlasNames[] = {"UIMain", "UIGarage", "UIShared"};
inline constexpr std::string_view AtlasLowMemorySuffix = "SD";
inline constexpr std::string_view AtlasNormalSuffix = "HD";

// Scene-bundle notifications. SceneAssetLoaded: extra object the instance (GameObject*).
// RaceTrackInstantiated: extra object the instance's name (std::string). MysteryBoxMaterialsLoaded:
// extra object a MysteryBoxMaterialsPayload (the two keys above). The others: no payload.
inline constexpr std::string_view SceneAssetLoadedNotification = "SceneAssetLoadedNotification";
inline constexpr std::string_view EnvironmentLoadedNotification = "EnvironmentLoadedNotification";
inline constexpr std::string_view CubemapLoadedNotification = "CubemapLoadedNotification";
inline constexpr std::string_view MysteryBoxMaterialsLoadedNotification =
    "MysteryBoxMaterialsLoadedNotification";
inline constexpr std::string_view RaceTrackInstantiatedNotification =
    "RaceTrackInstantiatedNotification";

// Scene-bundle and cache log texts (each followed by the details named).
inline constexpr std::string_view SceneNoBundleLog = "Scene bundle holds no bundle: ";       // url
inline constexpr std::string_view SceneNoMainAssetLog = "Scene bundle has no main asset: ";  // url
inline constexpr std::string_view SceneNoObjectLog = "Scene bundle has no object to place: ";
inline constexpr std::string_view SceneTransferFailedLog =
    "Scene bundle download failed: ";  // error, " URL: ", url
inline constexpr std::string_view MaterialsNotLoadedLog = "Materials job not loaded: ";  // url
inline constexpr std::string_view MaterialsOpenFailedLog =
    "Materials bundle did not open: ";  // url
inline constexpr std::string_view MaterialsDuplicateKeyLog =
    "Materials bundle holds the material key twice, the first kept: ";  // key, " URL: ", url
inline constexpr std::string_view CubemapNoBundleLog = "Cube-map bundle holds no bundle: ";
inline constexpr std::string_view CubemapNotCubemapLog =
    "Cube-map bundle's main asset is not a cube map: ";                             // url
inline constexpr std::string_view AtlasMissingLog = "Interface atlas not found: ";  // path

}  // namespace AssetTexts
