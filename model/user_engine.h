// UserEngine: the engine of an owned car, pointing at its catalogue engine by id, with its owned
// engine parts and kits, gear ratios, wear (damage and the running repair) and the performance
// values last computed for the car. UserGearRatio is one of its gear ratios. Filled from the
// server's car dictionaries by property name. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/base_data.h"
#include "foundation/model_class.h"

class UserCar;
class UserEnginePart;
class UserKit;
class UserEngine;

class UserGearRatio : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(UserGearRatio)
  std::weak_ptr<::UserEngine> UserEngine;
  int32_t Gear = 0;
  double Ratio = 0.0;

  void MarkInitialised() override { Init(); }
  static void RegisterModelClass();
};

class UserEngine : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(UserEngine)

  std::vector<std::shared_ptr<UserGearRatio>> GearRatios;
  // The owning car.
  std::weak_ptr<::UserCar> UserCar;
  // In the order rows were added.
  std::vector<std::shared_ptr<UserEnginePart>> UserEngineParts;
  std::vector<std::shared_ptr<UserKit>> UserKits;
  // Server seconds the running repair started; 0 while none runs.
  double RepairStartDate = 0.0;
  // Accumulated damage, in engine-stress units.
  double Damage = 0.0;
  int32_t EngineID = 0;
  double FinalGearRatio = 0.0;
  double Hp = 0.0;
  bool Invalidate = false;
  double Torque = 0.0;

  // The torque per 100 rpm last computed for the car; none until then.
  const std::optional<std::vector<double>>& DynoArrayTransient() const { return dyno_; }
  void SetDynoArrayTransient(std::optional<std::vector<double>> dyno) { dyno_ = std::move(dyno); }

  void AddGearRatiosObject(std::shared_ptr<UserGearRatio> ratio);
  void RemoveGearRatiosObject(const std::shared_ptr<UserGearRatio>& ratio);
  void AddGearRatios(const std::vector<std::shared_ptr<UserGearRatio>>& ratios);
  void RemoveGearRatios(const std::vector<std::shared_ptr<UserGearRatio>>& ratios);
  void AddUserEnginePartsObject(std::shared_ptr<UserEnginePart> part);
  void RemoveUserEnginePartsObject(const std::shared_ptr<UserEnginePart>& part);
  void AddUserEngineParts(const std::vector<std::shared_ptr<UserEnginePart>>& parts);
  void RemoveUserEngineParts(const std::vector<std::shared_ptr<UserEnginePart>>& parts);
  void AddUserKitsObject(std::shared_ptr<UserKit> kit);
  void RemoveUserKitsObject(const std::shared_ptr<UserKit>& kit);
  void AddUserKits(const std::vector<std::shared_ptr<UserKit>>& kits);
  void RemoveUserKits(const std::vector<std::shared_ptr<UserKit>>& kits);

  void MarkInitialised() override { Init(); }
  static void RegisterModelClass();

 private:
  std::optional<std::vector<double>> dyno_;
};
