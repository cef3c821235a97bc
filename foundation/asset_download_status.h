// The progress record of a download, posted as the extra object of the download-progress
// notification. Asset bundles, streamed sounds and remote images all fill it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct AssetDownloadStatus {
  std::string url;
  std::string assetType;
  int32_t assetId = -1;
  double progress = 0.0;  // 0..1
  bool priority = false;
};

// Posted with a copy of the status record as its extra object.
inline constexpr std::string_view UnityAssetDownloadProgressNotification =
    "UnityAssetDownloadProgressNotification";
