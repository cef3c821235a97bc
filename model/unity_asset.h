// UnityAsset: one downloadable asset bundle of the catalogue, around its static-data record: its
// file, version, CRC and priority, and whether it is fetched in the background or required.
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "records/wheel_records.h"

class UnityAsset {
 public:
  UnityAsset() = default;
  explicit UnityAsset(const MiniDataTypes::MiniUnityAsset& record) : record_(record) {}

  // The record values. An asset made without a record answers defaults and logs an error.
  int32_t AssetVersion() const { return Record().get_asset_version(); }
  int32_t DownloadPriority() const { return Record().get_download_priority(); }
  const std::string& Filename() const { return Record().get_filename(); }
  // The kind of bundle; environment bundles carry a marker text inside it.
  const std::string& Type() const { return Record().get_type(); }
  int32_t UnityAssetID() const { return Record().get_unity_asset_id(); }
  int32_t UnityCRC() const { return Record().get_unity_crc(); }
  // True: fetched in the background; false: required before play.
  bool BackgroundLoad() const { return Record().get_background_load(); }

 private:
  const MiniDataTypes::MiniUnityAsset& Record() const;

  std::optional<MiniDataTypes::MiniUnityAsset> record_;
};
