// The progress record of a download, posted as the extra object of the download-progress
// notification. Asset bundles, streamed sounds and remote images all fill it.
#pragma once

#include <cstdint>
#include <string>

struct AssetDownloadStatus {
  std::string url;
  std::string assetType;
  int32_t assetId = -1;
  double progress = 0.0;  // 0..1
  bool priority = false;
};
