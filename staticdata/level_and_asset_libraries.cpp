/*
 * Keeps the level records in XP order so that a scan can place an XP total in the table, and
 * filters the asset bundles into lists. Constructing the level library also installs a catalogue
 * through which the player's rules reach the level table by way of the StaticDataManager facade.
 * UpdateMaps has to run after each load, because it does the sorting that LevelForXP relies on as
 * well as the indexing.
 */
#include "staticdata/level_and_asset_libraries.h"

#include <algorithm>

#include "model/player_services.h"
#include "staticdata/static_data_manager.h"

namespace {

// The level table and settings as the player's rules ask for them, through the facade.
class FacadePlayerCatalogue final : public PlayerCatalogueLookup {
 public:
  int32_t LevelForXP(int64_t xp) override {
    return StaticDataManager::SharedInstance().LevelForXP(xp);
  }
  std::shared_ptr<Level> LevelModelForXP(int32_t xp) override {
    return StaticDataManager::SharedInstance().LevelModelForXP(xp);
  }
  std::shared_ptr<Level> PreviousLevelForXP(int32_t xp) override {
    return StaticDataManager::SharedInstance().PreviousLevelForXP(xp);
  }
  double CarBoostPercent() override {
    return StaticDataManager::SharedInstance().GameSettings().CarBoostPercent;
  }
};

}  // namespace

void MiniLevelLibrary::SortMiniVectorByXP() {
  const std::vector<MiniDataTypes::MiniLevel>* records = GetAllMinisAsVector();
  if (!records) return;
  // The record list is handed out const, so a copy is sorted and put back through ReplaceMinis,
  // which also drops index positions that the new order would make wrong.
  std::vector<MiniDataTypes::MiniLevel> sorted = *records;
  std::stable_sort(sorted.begin(), sorted.end(), sortByXP);
  ReplaceMinis(std::move(sorted));
}

LevelStaticDataLibrary::LevelStaticDataLibrary(std::string jsonObjectName,
                                               std::string localFileName)
    : AbstractStaticDataLibrary(std::move(jsonObjectName), std::move(localFileName)) {
  // The catalogue answers the player's rules once its level table exists.
  static FacadePlayerCatalogue catalogue;
  // The slot is given a plain pointer, so the catalogue is a function static that outlives this
  // library. Constructing another level library installs the same object again.
  ServiceSlot<PlayerCatalogueLookup>::Install(&catalogue);
}

void LevelStaticDataLibrary::UpdateMaps() {
  // The index points into the record list, so the list is sorted before it is indexed.
  MiniLibrary().SortMiniVectorByXP();
  AbstractStaticDataLibrary::UpdateMaps();
  lowestLevel_ = -1;
  highestLevel_ = -1;
  if (const std::vector<MiniDataTypes::MiniLevel>* records = GetVectorOfAllMinis()) {
    for (const MiniDataTypes::MiniLevel& record : *records) {
      const int32_t level = record.get_level();
      // Here -1 means that no record has been seen yet, so the first record sets the lowest level
      // whatever its number. Levels 3, 1, 2 give 3, then 1, and stay at 1.
      if (level < lowestLevel_ || lowestLevel_ == -1) lowestLevel_ = level;
      if (level > highestLevel_) highestLevel_ = level;
    }
  }
}

std::shared_ptr<Level> LevelStaticDataLibrary::LevelForXP(int32_t xp, int32_t offset) const {
  const std::vector<MiniDataTypes::MiniLevel>* records = GetVectorOfAllMinis();
  if (!records) return nullptr;
  const auto above =
      std::find_if(records->begin(), records->end(),
                   [&](const MiniDataTypes::MiniLevel& r) { return r.get_xp() > xp; });
  // With XP rows 100, 250 and 500, a total of 250 stops at index 2, since a row's own XP already
  // belongs to the next row. A total of 600 gives index 3: null at offset 0, but the last row at
  // offset -1. The signed 64-bit index lets a total of 50 at offset -1 become -1 and be rejected
  // instead of wrapping round.
  const int64_t index = static_cast<int64_t>(above - records->begin()) + offset;
  if (index < 0 || index >= static_cast<int64_t>(records->size())) return nullptr;
  return std::make_shared<Level>((*records)[static_cast<size_t>(index)]);
}

const LevelStaticDataLibrary::ObjectList& LevelStaticDataLibrary::AllLevelsSortedByXP() {
  // Called for its effect on allObjects_, which the next line dereferences, so it must come first.
  // The sort then reorders the cached list itself, not a copy.
  SlowAndDiscouragedGetAllObjects();
  ObjectList& levels = *allObjects_;
  std::stable_sort(levels.begin(), levels.end(),
                   [](const auto& a, const auto& b) { return a->Xp() < b->Xp(); });
  return levels;
}

namespace {

template <class Keep>
UnityAssetStaticDataLibrary::AssetList AssetsWhere(UnityAssetStaticDataLibrary& library,
                                                   Keep keep) {
  UnityAssetStaticDataLibrary::AssetList assets;
  for (const auto& asset : *library.SlowAndDiscouragedGetAllObjects()) {
    if (keep(*asset)) assets.push_back(asset);
  }
  return assets;
}

}  // namespace

UnityAssetStaticDataLibrary::AssetList UnityAssetStaticDataLibrary::GetRequiredUnityAssets() {
  return AssetsWhere(*this, [](const UnityAsset& a) { return !a.BackgroundLoad(); });
}

UnityAssetStaticDataLibrary::AssetList UnityAssetStaticDataLibrary::GetBackgroundUnityAssets() {
  return AssetsWhere(*this, [](const UnityAsset& a) { return a.BackgroundLoad(); });
}

// Tests the type and not the load flag, so a bundle listed here is also in either the required or
// the background list.
UnityAssetStaticDataLibrary::AssetList UnityAssetStaticDataLibrary::GetEnviromentUnityAssets() {
  return AssetsWhere(*this, [](const UnityAsset& a) {
    return a.Type().find(kEnvironmentTypeMarker) != std::string::npos;
  });
}
