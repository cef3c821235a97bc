// Engine: the catalogue model of an engine: its catalogue figures, the stock part of each of its
// slots, and its stock torque curve and gear ratios from the torque and gear libraries. Wraps a
// copy of its `MiniEngine` record. EngineTorque and GearRatio wrap one point of the curve and one
// stock gear. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/catalogue_lookup.h"
#include "records/engine_records.h"

class Car;

namespace model {

// In a namespace of its own: the engine layer's main loop is the global Engine.
class Engine {
 public:
  Engine() = default;
  explicit Engine(const MiniDataTypes::MiniEngine& record) : record_(record) {}

  const MiniDataTypes::MiniEngine& Record() const { return record_; }

  int32_t EngineID() const { return record_.get_engine_id(); }
  // Not localised.
  const std::string& Name() const { return record_.get_name(); }
  bool IsPurchasable() const { return record_.get_is_purchasable(); }
  bool active() const { return record_.get_is_purchasable(); }
  int32_t Hp() const { return record_.get_hp(); }
  int32_t Torque() const { return record_.get_torque(); }
  int32_t RedLine() const { return record_.get_red_line(); }
  int32_t RevLimiter() const { return record_.get_rev_limiter(); }
  int32_t StockBoost() const { return record_.get_stock_boost(); }
  // 1 turbocharged, 2 supercharged.
  int32_t BoostType() const { return record_.get_boost_type(); }
  int32_t DetuneHp() const { return record_.get_detune_hp(); }
  int32_t EngineFlow() const { return record_.get_engine_flow(); }
  int32_t NumCylinders() const { return record_.get_num_cylinders(); }
  int32_t NumValves() const { return record_.get_num_valves(); }
  int32_t MaxStress() const { return record_.get_max_stress(); }
  int32_t DynoHPDiff() const { return record_.get_dyno_hpdiff(); }
  int32_t DynoTorque() const { return record_.get_dyno_torque(); }
  int32_t MaxHpDiff() const { return record_.get_max_hp_diff(); }
  int32_t MaxWeightDiff() const { return record_.get_max_weight_diff(); }
  double FinalGearRatio() const { return record_.get_final_gear_ratio(); }
  int32_t EngineSoundID() const { return record_.get_engine_sound_id(); }

  // The stock part of each slot.
  int32_t ApexSealsID() const { return record_.get_apex_seals_id(); }
  int32_t AxleID() const { return record_.get_axle_id(); }
  int32_t BlowOffValveID() const { return record_.get_blow_off_valve_id(); }
  int32_t CamGearID() const { return record_.get_cam_gear_id(); }
  int32_t CamShaftID() const { return record_.get_cam_shaft_id(); }
  int32_t CarburetorID() const { return record_.get_carburetor_id(); }
  int32_t CatalyticConverterID() const { return record_.get_catalytic_converter_id(); }
  int32_t ClutchID() const { return record_.get_clutch_id(); }
  int32_t ConnectingRodsID() const { return record_.get_connecting_rods_id(); }
  int32_t CornerAndSideSealsID() const { return record_.get_corner_and_side_seals_id(); }
  int32_t CrankShaftID() const { return record_.get_crank_shaft_id(); }
  int32_t DifferentialID() const { return record_.get_differential_id(); }
  int32_t DisplacementID() const { return record_.get_displacement_id(); }
  int32_t EccentricShaftID() const { return record_.get_eccentric_shaft_id(); }
  int32_t EngineHeadID() const { return record_.get_engine_head_id(); }
  int32_t ExhaustPipeAndMufflerID() const { return record_.get_exhaust_pipe_and_muffler_id(); }
  int32_t FlyWheelID() const { return record_.get_fly_wheel_id(); }
  int32_t FuelSystemPistonID() const { return record_.get_fuel_system_piston_id(); }
  int32_t FuelSystemRotaryID() const { return record_.get_fuel_system_rotary_id(); }
  int32_t HeaderID() const { return record_.get_header_id(); }
  int32_t IntakeKitID() const { return record_.get_intake_kit_id(); }
  int32_t IntakeManifoldID() const { return record_.get_intake_manifold_id(); }
  int32_t IntercoolerID() const { return record_.get_intercooler_id(); }
  int32_t NosBottleID() const { return record_.get_nos_bottle_id(); }
  int32_t PistonsID() const { return record_.get_pistons_id(); }
  int32_t PulleyID() const { return record_.get_pulley_id(); }
  int32_t RotorHousingID() const { return record_.get_rotor_housing_id(); }
  int32_t RotorID() const { return record_.get_rotor_id(); }
  int32_t SideHousingID() const { return record_.get_side_housing_id(); }
  int32_t SuperChargerID() const { return record_.get_super_charger_id(); }
  int32_t SuperChargerKitID() const { return record_.get_super_charger_kit_id(); }
  int32_t ThrottleBodyID() const { return record_.get_throttle_body_id(); }
  int32_t TransmissionID() const { return record_.get_transmission_id(); }
  int32_t TurboChargerID() const { return record_.get_turbo_charger_id(); }
  int32_t TurboDownPipeID() const { return record_.get_turbo_down_pipe_id(); }
  int32_t TurboExhaustManifoldID() const { return record_.get_turbo_exhaust_manifold_id(); }
  int32_t TurboKitID() const { return record_.get_turbo_kit_id(); }
  int32_t TurboPipingID() const { return record_.get_turbo_piping_id(); }
  int32_t ValvesAndValveSpringsID() const { return record_.get_valves_and_valve_springs_id(); }

  // Slot ids held by the object, not the record.
  int32_t CustomGearBoxID = 0;
  int32_t EngineBlockID = 0;
  int32_t FuelCellID = 0;
  int32_t FuelInjectorID = 0;
  int32_t FuelPumpID = 0;
  int32_t FuelRailID = 0;
  int32_t GearBoxID = 0;
  int32_t HeadGasketID = 0;
  int32_t NosJetsAndCoreID = 0;

  // The last of the cars using this engine, in store-file order; null when none.
  std::shared_ptr<::Car> Car() const;
  // The torque library's own list of this engine's rows, in store-file order: read afresh on
  // every call and kept in the member. Never null; empty when the engine has no rows.
  const EngineTorqueList& TorqueCurve();
  // Replaced by the library's list on the next read.
  void SetTorqueCurve(EngineTorqueList curve);
  // The same list as TorqueCurve, without keeping it.
  std::shared_ptr<const EngineTorqueList> GetTorqueCurveByEngineID() const;
  // The gear library's own list of this engine's rows, in store-file order; never null.
  std::shared_ptr<const GearRatioList> GearRatios() const;

 private:
  MiniDataTypes::MiniEngine record_;
  std::shared_ptr<const EngineTorqueList> torqueCurve_;
};

}  // namespace model

class EngineTorque {
 public:
  EngineTorque() = default;
  explicit EngineTorque(const MiniDataTypes::MiniEngineTorque& record) : record_(record) {}

  const MiniDataTypes::MiniEngineTorque& Record() const { return record_; }
  int32_t EngineID() const { return record_.get_engine_id(); }
  int32_t Rpm() const { return record_.get_rpm(); }
  // Pound-feet at Rpm.
  double Torque() const { return record_.get_torque(); }

  // Nothing in the catalogue sets it.
  std::weak_ptr<model::Engine> Engine;

 private:
  MiniDataTypes::MiniEngineTorque record_;
};

class GearRatio {
 public:
  GearRatio() = default;
  explicit GearRatio(const MiniDataTypes::MiniGearRatio& record) : record_(record) {}

  const MiniDataTypes::MiniGearRatio& Record() const { return record_; }
  int32_t EngineID() const { return record_.get_engine_id(); }
  int32_t Gear() const { return record_.get_gear(); }
  double Ratio() const { return record_.get_ratio(); }

  // Nothing in the catalogue sets it.
  std::weak_ptr<model::Engine> Engine;

 private:
  MiniDataTypes::MiniGearRatio record_;
};
