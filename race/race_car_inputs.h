// RaceCarInputs: the catalogue and player values a RaceCarData is built from, as plain values.
// The game object model fills one from an owned car (its catalogue car and engine, the user
// engine, the parts standing fitted, the forced-induction kit, tyre, wheel and owner effects);
// the race model never reaches the model objects themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/race_car_data.h"

struct RaceCarInputs {
  struct CatalogueCar {
    int32_t CarID = 0;
    int32_t StockPerfectLaunchRPM = 0;
    double StockWeight = 0.0;  // lb
    double MaxET = 0.0;        // s
    std::string DriveType;     // see DriveTypeFromText
  };
  struct CatalogueEngine {
    int32_t EngineID = 0;
    int32_t Hp = 0;
    int32_t RedLine = 0;
    int32_t RevLimiter = 0;
    int32_t DetuneHp = 0;  // percent
    int32_t BoostType = 0;
    std::vector<EngineTorquePoint> TorqueCurve;  // one point per 100 rpm from 0 rpm
  };
  struct GearRatioRow {
    int32_t Gear = 0;
    double Ratio = 0.0;
  };
  struct OwnedEngine {
    std::vector<GearRatioRow> GearRatios;  // any order
    double FinalGearRatio = 0.0;
    double Damage = 0.0;
  };
  struct CarPart {
    int32_t PartID = 0;
    int32_t DragRating = 0;
    double GripIncrease = 0.0;  // hp
    double Weight = 0.0;        // lb
  };
  struct EnginePart {
    int32_t PartID = 0;
    int32_t PartCategoryID = 0;
    int32_t ParentPartCategoryID = 0;
    double Weight = 0.0;
    double Hp = 0.0;
    double ShiftDelay = 0.0;  // s
    int32_t ShotSize = 0;     // hp
    double BottleSize = 0.0;
    int32_t Stage = 0;
  };
  struct Kit {
    int32_t PartCategoryID = 0;  // 89 turbo kit, 90 supercharger kit
    int32_t KitPartsParentCategoryID = 0;
  };
  struct Tire {
    int32_t GripIncrease = 0;  // hp
    double Weight = 0.0;
  };
  struct Wheel {
    double Weight = 0.0;
  };
  // Present only for a build with the owner's effects applied.
  struct OwnerEffects {
    double HpReduction = 0.0;  // the user engine's power loss to stress (0 or negative)
    double MechanicBoostHPPercentIncrease = 0.0;
  };

  CatalogueCar car;
  CatalogueEngine engine;
  OwnedEngine userEngine;
  std::vector<CarPart> carParts;        // one per part category, any order
  std::vector<EnginePart> engineParts;  // one per part category, any order
  std::optional<Kit> kit;
  // The tyre given, else the catalogue's tyre for the car's installed tyre id (the caller
  // tries the tyre for that id and car, then for the id alone); absent when neither exists.
  std::optional<Tire> tire;
  // The wheel given, else the catalogue's wheel for the installed wheel id and car id.
  std::optional<Wheel> wheel;
  std::optional<OwnerEffects> ownerEffects;
};

// Catalogue part categories the build reads.
struct RacePartCategory {
  static constexpr int32_t Transmission = 64;
  static constexpr int32_t NitrousShot = 92;
  static constexpr int32_t NitrousBottle = 57;
  static constexpr int32_t BlowOffValve = 37;
  static constexpr int32_t SuperCharger = 62;
  static constexpr int32_t TurboKit = 89;
  static constexpr int32_t SuperChargerKit = 90;
};
