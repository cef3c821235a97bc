/*
 * Turns a prize car's lists of ids into a UserCar: CarBuilder makes the catalogue car, then the
 * reward's wrap, parts, kits and wheel are laid over it. Wrap and wheel are set directly, while
 * parts and kits are first collected into removal and addition lists and applied together at the
 * end. Ids are resolved through the shared static data, which therefore has to be loaded first.
 * Install makes the conversion reachable through the Unity bridge.
 */
#include "teams/turf_war/reward_car_helper.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "app/unity/unity_bridge_slots.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_part.h"
#include "model/engine_part.h"
#include "model/kit.h"
#include "model/reward_car.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/car_builder.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

using Category = BusinessExtension::EnginePartCategory;

// A null list reads as an empty one. The result refers to the list itself, not a copy, so the
// reward has to keep its lists alive while they are read.
const std::vector<int32_t>& IdsOf(const RewardIdList& ids) {
  static const std::vector<int32_t> none;
  return ids ? *ids : none;
}

bool IsForcedInductionKit(int32_t category) {
  return category == Category::TurboKit || category == Category::SuperChargerKit;
}

// A turbo or supercharger kit replaces either kind; any other kit the kits of its own category.
bool KitReplaces(int32_t rewardCategory, int32_t installedCategory) {
  // A supercharger kit won for a car with a turbo kit removes the turbo; comparing categories for
  // equality would leave both fitted.
  if (IsForcedInductionKit(rewardCategory)) return IsForcedInductionKit(installedCategory);
  return rewardCategory == installedCategory;
}

// Compares pointers, not content, so a row matched by two rewards of one category is listed for
// removal once.
template <class Row>
void MarkOnce(std::vector<std::shared_ptr<Row>>& marked, const std::shared_ptr<Row>& row) {
  if (std::find(marked.begin(), marked.end(), row) == marked.end()) marked.push_back(row);
}

// Marks every installed row of a reward part's category and makes an installed row of each part.
template <class Row, class Lookup, class PartOf>
void ReplaceParts(const std::vector<int32_t>& ids, const std::vector<std::shared_ptr<Row>>& installed,
                  const Lookup& lookup, const PartOf& partOf, std::vector<std::shared_ptr<Row>>& removed,
                  std::vector<std::shared_ptr<Row>>& added) {
  for (const int32_t id : ids) {
    const auto part = lookup(id);
    if (!part) continue;
    // The installed list doesn't change during the loop, so a row made for an earlier id is never
    // matched by a later one.
    for (const auto& row : installed) {
      // A row that is null or has no catalogue part can't be compared by category and stays on the
      // car.
      const auto stock = row ? partOf(*row) : nullptr;
      if (stock && stock->PartCategoryID() == part->PartCategoryID()) MarkOnce(removed, row);
    }
    // Made even when nothing matched, so a category the car had no part in is filled too.
    auto made = std::make_shared<Row>(part);
    made->Installed = true;
    added.push_back(made);
  }
}

}  // namespace

// Returns null if the catalogue lacks the car or the builder gives none. Unknown part, kit or
// wheel ids don't fail the build.
std::shared_ptr<UserCar> RewardCarHelper::UserCarFromRewardCar(const IRewardCar& rewardCar) {
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  const std::shared_ptr<Car> car = catalogue.CarByCarID(rewardCar.CarID());
  if (!car) {
    JUVLog::Warning("RewardCarHelper: no catalogue car " + std::to_string(rewardCar.CarID()) + "; no prize car");
    return nullptr;
  }
  const std::shared_ptr<UserCar> built =
      CarBuilder::BuildCarForUser(car, catalogue.CarColorForCarColorID(rewardCar.CarColorID()), nullptr);
  if (!built) return nullptr;
  ApplyRewardCar(*built, rewardCar);
  return built;
}

void RewardCarHelper::ApplyRewardCar(UserCar& car, const IRewardCar& rewardCar) {
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  car.WrapID = rewardCar.CarWrapID();

  // Two upgrades of one category both replace the stock part and are both added, as the reward
  // lists them; ids the catalogue does not know are skipped.
  std::vector<std::shared_ptr<UserCarPart>> removedCarParts, addedCarParts;
  ReplaceParts(IdsOf(rewardCar.UpgradeCarPartsIDs()), car.UserCarParts,
               [&](int32_t id) { return catalogue.CarPartByCarPartID(id); },
               [](const UserCarPart& row) { return row.CarPart(); }, removedCarParts, addedCarParts);
  std::vector<std::shared_ptr<UserEnginePart>> removedEngineParts, addedEngineParts;
  std::vector<std::shared_ptr<UserKit>> removedKits, addedKits;
  UserEngine* engine = car.UserEngine.get();
  // Without an engine, engine parts and kits are passed over; car parts and the wheel still apply.
  if (engine) {
    ReplaceParts(IdsOf(rewardCar.UpgradeEnginePartsIDs()), engine->UserEngineParts,
                 [&](int32_t id) { return catalogue.EnginePartByEnginePartID(id); },
                 [](const UserEnginePart& row) { return row.EnginePart(); }, removedEngineParts, addedEngineParts);
  }
  for (const int32_t id : IdsOf(rewardCar.UpgradeKitIDs())) {
    const std::shared_ptr<Kit> kit = catalogue.KitByKitID(id);
    if (!kit || !engine) continue;
    for (const auto& installed : engine->UserKits) {
      // The category is looked up through the installed row's KitID; a kit the catalogue doesn't
      // know is kept.
      const auto known = installed ? catalogue.KitByKitID(installed->KitID) : nullptr;
      if (known && KitReplaces(kit->PartCategoryID(), known->PartCategoryID())) MarkOnce(removedKits, installed);
    }
    auto added = std::make_shared<UserKit>(kit->KitID());
    added->Installed = true;
    addedKits.push_back(added);
  }

  // Only the last wheel reward is fitted, on the car's stage-0 tyre.
  const std::vector<int32_t>& wheels = IdsOf(rewardCar.WheelRewardIDs());
  // With wheel rewards 4 and 9, only 9 is used.
  if (!wheels.empty()) {
    StaticDataLibraryManager& libraries = StaticDataLibraryManager::SharedInstance();
    const int32_t wheelID = libraries.WheelRewardLibrary().GetWheelIDByWheelRewardID(wheels.back());
    if (wheelID < 0) {
      JUVLog::Warning("RewardCarHelper: no wheel reward " + std::to_string(wheels.back()) + "; the stock wheel stays");
    } else {
      const int32_t tireID = libraries.TireToCarLibrary().GetTireIDFromCarIDForSelectedStage(car.CarID, 0);
      // Taken before the old configuration is replaced, since the back reference to the car would
      // be lost with it.
      const std::weak_ptr<UserCar> owner =
          car.WheelAndTireConfiguration ? car.WheelAndTireConfiguration->UserCar : std::weak_ptr<UserCar>();
      car.WheelAndTireConfiguration = std::make_shared<WheelAndTireConfiguration>(tireID, wheelID, car.CarID);
      car.WheelAndTireConfiguration->UserCar = owner;
      const auto row = libraries.WheelToCarLibrary().GetWheelToCarByWheelIDAndCarID(wheelID, rewardCar.CarID());
      const std::vector<int32_t> sizes = row ? WheelToCarStaticDataLibrary::GetWheelSizes(*row) : std::vector<int32_t>();
      if (!sizes.empty() && car.WheelAndTireConfiguration->InstalledWheels) {
        // The first listed size becomes the diameter. Clamping before the cast keeps the value
        // from wrapping: 40000 becomes 32767 and -5 becomes 0.
        car.WheelAndTireConfiguration->InstalledWheels->Diameter = static_cast<int16_t>(
            std::clamp<int32_t>(sizes.front(), 0, std::numeric_limits<int16_t>::max()));
      }
    }
  }

  // Removals run before additions, so a replaced row and its successor are never fitted together.
  if (engine) {
    engine->RemoveUserEngineParts(removedEngineParts);
    engine->RemoveUserKits(removedKits);
  }
  car.RemoveUserCarParts(removedCarParts);
  if (engine) {
    engine->AddUserEngineParts(addedEngineParts);
    engine->AddUserKits(addedKits);
  }
  car.AddUserCarParts(addedCarParts);
}

void RewardCarHelper::Install() {
  // The function captures nothing, so it stays valid for as long as the bridge keeps it.
  UnityBridge().UserCarFromRewardCar = [](const IRewardCar& rewardCar) {
    return RewardCarHelper::UserCarFromRewardCar(rewardCar);
  };
}
