// Three record libraries with queries of their own: the player levels (records kept in XP order,
// with the lowest and highest level number), the downloadable asset bundles (split into
// required, background and environment sets) and the drivers'-challenge rewards (keyed by car
// class and round). Look-ups build a new catalogue object around the record on every call.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/level.h"
#include "model/unity_asset.h"
#include "records/mission_records.h"
#include "records/wheel_records.h"
#include "staticdata/abstract_static_data_library.h"
#include "staticdata/mini_library.h"

// The level records, keyed by level number, kept sorted ascending by XP.
class MiniLevelLibrary final : public AbstractMiniLibrary<MiniDataTypes::MiniLevel, int32_t> {
 public:
  int32_t GetUniqueIDForObject(const MiniDataTypes::MiniLevel& record) const override {
    return record.get_level();
  }
  static bool sortByXP(const MiniDataTypes::MiniLevel& a, const MiniDataTypes::MiniLevel& b) {
    return a.get_xp() < b.get_xp();
  }
  // Sorts the records ascending by XP (records of equal XP keep their file order). The index is
  // emptied, as after any change of the records; UpdateMaps rebuilds it.
  void SortMiniVectorByXP();
};

class LevelStaticDataLibrary : public AbstractStaticDataLibrary<MiniLevelLibrary, Level> {
 public:
  LevelStaticDataLibrary(std::string jsonObjectName, std::string localFileName);

  // Sorts the records by XP, indexes them by level number and finds the lowest and highest
  // level number (-1 each without records).
  void UpdateMaps() override;

  std::shared_ptr<Level> GetLevelByLevel(int32_t level) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(level));
  }
  std::shared_ptr<Level> GetLowestLevel() const { return GetLevelByLevel(lowestLevel_); }
  std::shared_ptr<Level> GetHighestLevel() const { return GetLevelByLevel(highestLevel_); }
  // 0 before the first load, -1 after a load without records.
  int32_t LowestLevelNumber() const { return lowestLevel_; }
  int32_t HighestLevelNumber() const { return highestLevel_; }

  // The level `offset` places after the one the total is in (the first whose XP exceeds the
  // total); null when that is outside the table. A total at or above the last level's XP is in
  // no level.
  std::shared_ptr<Level> LevelForXP(int32_t xp, int32_t offset) const;
  std::shared_ptr<Level> LevelForXP(int32_t xp) const { return LevelForXP(xp, 0); }
  std::shared_ptr<Level> PreviousLevelForXP(int32_t xp) const { return LevelForXP(xp, -1); }
  std::shared_ptr<Level> NextLevelForXP(int32_t xp) const { return LevelForXP(xp, 1); }

  // The cached list of all levels, sorted in place ascending by XP (stable).
  const ObjectList& AllLevelsSortedByXP();

 private:
  int32_t lowestLevel_ = 0;
  int32_t highestLevel_ = 0;
};

using MiniUnityAssetLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniUnityAsset,
                          &MiniDataTypes::MiniUnityAsset::get_unity_asset_id>;

class UnityAssetStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniUnityAssetLibrary, UnityAsset> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;
  using AssetList = std::vector<std::shared_ptr<UnityAsset>>;

  // The text whose presence in a bundle's type marks an environment bundle (case-sensitive).
  static constexpr std::string_view kEnvironmentTypeMarker = "environment";

  std::shared_ptr<UnityAsset> GetUnityAssetByUnityAssetID(int32_t id) const {
    return CreateAndPopulateStaticObjectFromMini(GetMiniObjectFromUniqueID(id));
  }
  // New lists, in record order, of the shared cached objects.
  AssetList GetRequiredUnityAssets();
  AssetList GetBackgroundUnityAssets();
  AssetList GetEnviromentUnityAssets();
};

using MiniDriversChallengeRewardLibrary =
    CompositeKeyedMiniLibrary<MiniDataTypes::MiniDriversChallengeReward,
                              &MiniDataTypes::MiniDriversChallengeReward::get_car_class_id,
                              &MiniDataTypes::MiniDriversChallengeReward::get_round_id>;

class DriversChallengeRewardStaticDataLibrary
    : public AbstractStaticDataLibrary<MiniDriversChallengeRewardLibrary> {
 public:
  using AbstractStaticDataLibrary::AbstractStaticDataLibrary;

  // The reward record of that class and round, or null.
  const MiniDataTypes::MiniDriversChallengeReward* GetDriversChallengeRewardByCarClassIDAndRoundID(
      int32_t carClassID, int32_t roundID) const {
    return MiniLibrary().GetMiniObjectFromIDs(carClassID, roundID);
  }
};
