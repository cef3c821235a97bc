// Building a RaceCarData from the values of an owned car.
#include <algorithm>
#include <string>

#include "foundation/juv_log.h"
#include "model/race_car_data_helper.h"
#include "race/player_race_car_model.h"
#include "race/race_math.h"

// Copies the catalogue values from inputs, then sums weight, grip, drag and power over car parts,
// tyre, wheel and engine parts. With cheatStrings the same pass also records each contribution as
// a scaled integer; null skips only that record and leaves the returned data the same.
RaceCarData PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(const RaceCarInputs& inputs,
                                                                CheatDetectionStrings* cheatStrings,
                                                                const RaceCarData* torqueSource) {
  RaceCarData data;

  // The rows arrive in any order and the gear number is dropped below, so position alone
  // identifies a gear: rows for gears 3, 1, 2 are stored as the ratios of 1, 2, 3.
  auto rows = inputs.userEngine.GearRatios;
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.Gear < b.Gear; });
  for (const auto& row : rows) data.GearRatios.push_back(row.Ratio);

  data.CarID = inputs.car.CarID;
  data.EngineID = inputs.engine.EngineID;
  data.StockPerfectLaunchRPM = RaceCarDataHelper::GetStockPerfectLaunchRPMFromCar(inputs.car);
  data.EngineHpFromDB = inputs.engine.Hp;
  data.FinalGearRatio = inputs.userEngine.FinalGearRatio;
  data.EngineDamage = RaceMath::TruncateToInt32(inputs.userEngine.Damage);
  // A torqueSource supplies its TqArray and nothing else; the other values still come from inputs.
  data.TqArray = torqueSource != nullptr
                     ? torqueSource->TqArray
                     : RaceCarDataHelper::GetSortedEngineTorqueValuesArrayFromEngine(
                           inputs.engine.TorqueCurve);
  data.RedLine = inputs.engine.RedLine;
  data.StockRedLine = inputs.engine.RedLine;
  data.RevLimiter = inputs.engine.RevLimiter;
  data.StockWeight = inputs.car.StockWeight;
  data.MaxET = inputs.car.MaxET;
  data.driveType = RaceCarDataHelper::DriveTypeFromText(inputs.car.DriveType);
  data.DetuneHp = inputs.engine.DetuneHp;

  // Sorting copies by PartID ties each index in the cheat arrays to the same part whatever order
  // the caller used, and fixes the order of the floating-point sums.
  auto carParts = inputs.carParts;
  std::stable_sort(carParts.begin(), carParts.end(),
                   [](const auto& a, const auto& b) { return a.PartID < b.PartID; });
  auto engineParts = inputs.engineParts;
  std::stable_sort(engineParts.begin(), engineParts.end(),
                   [](const auto& a, const auto& b) { return a.PartID < b.PartID; });

  const int32_t scale = cheatStrings != nullptr ? cheatStrings->Scale : 0;
  if (cheatStrings != nullptr) {
    // Must come before the loops, which write by index and need one slot per part.
    cheatStrings->Allocate(static_cast<int>(carParts.size()), static_cast<int>(engineParts.size()));
  }
  for (size_t i = 0; i < carParts.size(); ++i) {
    const auto& part = carParts[i];
    data.GripIncrease += part.GripIncrease;
    data.WeightIncrease += part.Weight;
    data.DragRating += part.DragRating;
    if (cheatStrings != nullptr) {
      cheatStrings->GripIncreaseArray[i] =
          CheatDetectionStrings::ScaledInt(part.GripIncrease, scale);
      cheatStrings->WeightArray[i] = CheatDetectionStrings::ScaledInt(part.Weight, scale);
      cheatStrings->DragRatingArray[i] = CheatDetectionStrings::ScaledInt(part.DragRating, scale);
    }
  }

  if (inputs.tire) {
    data.GripIncrease += inputs.tire->GripIncrease;
    data.WeightIncrease += inputs.tire->Weight;
  }
  // A missing wheel is logged and adds no weight, and the build goes on; a missing tyre is passed
  // over silently.
  if (inputs.wheel) {
    data.WeightIncrease += inputs.wheel->Weight;
  } else {
    JUVLog::Error("RaceCarData: no wheel record for car " + std::to_string(inputs.car.CarID));
  }
  if (cheatStrings != nullptr) {
    if (inputs.tire) {
      cheatStrings->TireGripIncrease =
          CheatDetectionStrings::ScaledInt(inputs.tire->GripIncrease, scale);
      cheatStrings->TireWeight = CheatDetectionStrings::ScaledInt(inputs.tire->Weight, scale);
    }
    if (inputs.wheel) {
      cheatStrings->WheelWeight = CheatDetectionStrings::ScaledInt(inputs.wheel->Weight, scale);
    }
  }

  data.StockBoostType = inputs.engine.BoostType;
  // Stays empty without a turbo or supercharger kit. A plain 0 would not do, since 0 is also the
  // default parent category of a part and would match below.
  std::optional<int32_t> kitParentCategory;
  if (inputs.kit) {
    if (inputs.kit->PartCategoryID == RacePartCategory::TurboKit) {
      data.HasTurboCharger = true;
      kitParentCategory = inputs.kit->KitPartsParentCategoryID;
    } else if (inputs.kit->PartCategoryID == RacePartCategory::SuperChargerKit) {
      data.HasSuperCharger = true;
      kitParentCategory = inputs.kit->KitPartsParentCategoryID;
    }
  }

  for (size_t j = 0; j < engineParts.size(); ++j) {
    const auto& part = engineParts[j];
    data.WeightIncrease += part.Weight;
    // Power counts once, as boost or as plain increase. With a kit parent category of 5, a 40 hp
    // part under 5 and a 10 hp part under 0 give BoostHPIncrease 40 and HpIncrease 10.
    if (kitParentCategory && part.ParentPartCategoryID == *kitParentCategory) {
      data.BoostHPIncrease += part.Hp;
    } else {
      data.HpIncrease += part.Hp;
    }
    // These values are assigned, not summed, which relies on one part per category; an unfitted
    // category keeps the RaceCarData default.
    switch (part.PartCategoryID) {
      case RacePartCategory::Transmission:
        data.ShiftDelay = part.ShiftDelay;
        break;
      case RacePartCategory::NitrousShot:
        data.NitrousShotSize = part.ShotSize;
        break;
      case RacePartCategory::NitrousBottle:
        data.NitrousTankSize = part.BottleSize;
        break;
      case RacePartCategory::BlowOffValve:
        data.BlowOffStage = part.Stage;
        break;
      case RacePartCategory::SuperCharger:
        data.SuperChargerStage = part.Stage;
        break;
      default:
        break;
    }
    if (cheatStrings != nullptr) {
      cheatStrings->EngineWeightArray[j] = CheatDetectionStrings::ScaledInt(part.Weight, scale);
      cheatStrings->EngineHpArray[j] = CheatDetectionStrings::ScaledInt(part.Hp, scale);
    }
  }

  // The power loss is zero or negative and stays in its own field, not netted against HpIncrease.
  if (inputs.ownerEffects) {
    data.HpReduction = inputs.ownerEffects->HpReduction;
    data.MechanicBoostHPIncreasePercent = inputs.ownerEffects->MechanicBoostHPPercentIncrease;
  }
  return data;
}
