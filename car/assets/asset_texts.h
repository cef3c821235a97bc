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

}  // namespace AssetTexts
