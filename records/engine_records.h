// Catalogue records of engines: the engine with its stock figures, its torque curve points
// and its gear ratios.
// Plain values: one member per wire field, read and written by MySerializer through the field
// table each type declares. Not thread-safe; a record belongs to one thread at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "records/record.h"

namespace MiniDataTypes {

// Key: `engine_id`. Wrapped by `Engine`. Field numbers 2, 3, 8, 9, 18, 43 and 57 are not used.
class MiniEngine : public records::Record {
 public:
  std::int32_t get_engine_id() const { return engine_id_; }
  void set_engine_id(std::int32_t value) { engine_id_ = value; }
  double get_final_gear_ratio() const { return final_gear_ratio_; }
  void set_final_gear_ratio(double value) { final_gear_ratio_ = value; }
  std::int32_t get_apex_seals_id() const { return apex_seals_id_; }
  void set_apex_seals_id(std::int32_t value) { apex_seals_id_ = value; }
  std::int32_t get_axle_id() const { return axle_id_; }
  void set_axle_id(std::int32_t value) { axle_id_ = value; }
  std::int32_t get_blow_off_valve_id() const { return blow_off_valve_id_; }
  void set_blow_off_valve_id(std::int32_t value) { blow_off_valve_id_ = value; }
  std::int32_t get_cam_gear_id() const { return cam_gear_id_; }
  void set_cam_gear_id(std::int32_t value) { cam_gear_id_ = value; }
  std::int32_t get_cam_shaft_id() const { return cam_shaft_id_; }
  void set_cam_shaft_id(std::int32_t value) { cam_shaft_id_ = value; }
  std::int32_t get_carburetor_id() const { return carburetor_id_; }
  void set_carburetor_id(std::int32_t value) { carburetor_id_ = value; }
  std::int32_t get_catalytic_converter_id() const { return catalytic_converter_id_; }
  void set_catalytic_converter_id(std::int32_t value) { catalytic_converter_id_ = value; }
  std::int32_t get_clutch_id() const { return clutch_id_; }
  void set_clutch_id(std::int32_t value) { clutch_id_ = value; }
  std::int32_t get_connecting_rods_id() const { return connecting_rods_id_; }
  void set_connecting_rods_id(std::int32_t value) { connecting_rods_id_ = value; }
  std::int32_t get_corner_and_side_seals_id() const { return corner_and_side_seals_id_; }
  void set_corner_and_side_seals_id(std::int32_t value) { corner_and_side_seals_id_ = value; }
  std::int32_t get_crank_shaft_id() const { return crank_shaft_id_; }
  void set_crank_shaft_id(std::int32_t value) { crank_shaft_id_ = value; }
  std::int32_t get_differential_id() const { return differential_id_; }
  void set_differential_id(std::int32_t value) { differential_id_ = value; }
  std::int32_t get_displacement_id() const { return displacement_id_; }
  void set_displacement_id(std::int32_t value) { displacement_id_ = value; }
  std::int32_t get_dyno_hpdiff() const { return dyno_hpdiff_; }
  void set_dyno_hpdiff(std::int32_t value) { dyno_hpdiff_ = value; }
  std::int32_t get_dyno_torque() const { return dyno_torque_; }
  void set_dyno_torque(std::int32_t value) { dyno_torque_ = value; }
  std::int32_t get_eccentric_shaft_id() const { return eccentric_shaft_id_; }
  void set_eccentric_shaft_id(std::int32_t value) { eccentric_shaft_id_ = value; }
  std::int32_t get_engine_head_id() const { return engine_head_id_; }
  void set_engine_head_id(std::int32_t value) { engine_head_id_ = value; }
  std::int32_t get_exhaust_pipe_and_muffler_id() const { return exhaust_pipe_and_muffler_id_; }
  void set_exhaust_pipe_and_muffler_id(std::int32_t value) { exhaust_pipe_and_muffler_id_ = value; }
  std::int32_t get_fly_wheel_id() const { return fly_wheel_id_; }
  void set_fly_wheel_id(std::int32_t value) { fly_wheel_id_ = value; }
  std::int32_t get_fuel_system_piston_id() const { return fuel_system_piston_id_; }
  void set_fuel_system_piston_id(std::int32_t value) { fuel_system_piston_id_ = value; }
  std::int32_t get_fuel_system_rotary_id() const { return fuel_system_rotary_id_; }
  void set_fuel_system_rotary_id(std::int32_t value) { fuel_system_rotary_id_ = value; }
  std::int32_t get_full_wraps_id() const { return full_wraps_id_; }
  void set_full_wraps_id(std::int32_t value) { full_wraps_id_ = value; }
  std::int32_t get_header_id() const { return header_id_; }
  void set_header_id(std::int32_t value) { header_id_ = value; }
  std::int32_t get_intake_kit_id() const { return intake_kit_id_; }
  void set_intake_kit_id(std::int32_t value) { intake_kit_id_ = value; }
  std::int32_t get_intake_manifold_id() const { return intake_manifold_id_; }
  void set_intake_manifold_id(std::int32_t value) { intake_manifold_id_ = value; }
  std::int32_t get_intercooler_id() const { return intercooler_id_; }
  void set_intercooler_id(std::int32_t value) { intercooler_id_ = value; }
  std::int32_t get_max_hp_diff() const { return max_hp_diff_; }
  void set_max_hp_diff(std::int32_t value) { max_hp_diff_ = value; }
  std::int32_t get_max_stress() const { return max_stress_; }
  void set_max_stress(std::int32_t value) { max_stress_ = value; }
  std::int32_t get_max_weight_diff() const { return max_weight_diff_; }
  void set_max_weight_diff(std::int32_t value) { max_weight_diff_ = value; }
  std::int32_t get_nos_bottle_id() const { return nos_bottle_id_; }
  void set_nos_bottle_id(std::int32_t value) { nos_bottle_id_ = value; }
  std::int32_t get_pistons_id() const { return pistons_id_; }
  void set_pistons_id(std::int32_t value) { pistons_id_ = value; }
  std::int32_t get_pulley_id() const { return pulley_id_; }
  void set_pulley_id(std::int32_t value) { pulley_id_ = value; }
  std::int32_t get_rotor_housing_id() const { return rotor_housing_id_; }
  void set_rotor_housing_id(std::int32_t value) { rotor_housing_id_ = value; }
  std::int32_t get_rotor_id() const { return rotor_id_; }
  void set_rotor_id(std::int32_t value) { rotor_id_ = value; }
  std::int32_t get_side_housing_id() const { return side_housing_id_; }
  void set_side_housing_id(std::int32_t value) { side_housing_id_ = value; }
  std::int32_t get_super_charger_id() const { return super_charger_id_; }
  void set_super_charger_id(std::int32_t value) { super_charger_id_ = value; }
  std::int32_t get_super_charger_kit_id() const { return super_charger_kit_id_; }
  void set_super_charger_kit_id(std::int32_t value) { super_charger_kit_id_ = value; }
  std::int32_t get_throttle_body_id() const { return throttle_body_id_; }
  void set_throttle_body_id(std::int32_t value) { throttle_body_id_ = value; }
  std::int32_t get_transmission_id() const { return transmission_id_; }
  void set_transmission_id(std::int32_t value) { transmission_id_ = value; }
  std::int32_t get_turbo_charger_id() const { return turbo_charger_id_; }
  void set_turbo_charger_id(std::int32_t value) { turbo_charger_id_ = value; }
  std::int32_t get_turbo_down_pipe_id() const { return turbo_down_pipe_id_; }
  void set_turbo_down_pipe_id(std::int32_t value) { turbo_down_pipe_id_ = value; }
  std::int32_t get_turbo_exhaust_manifold_id() const { return turbo_exhaust_manifold_id_; }
  void set_turbo_exhaust_manifold_id(std::int32_t value) { turbo_exhaust_manifold_id_ = value; }
  std::int32_t get_turbo_kit_id() const { return turbo_kit_id_; }
  void set_turbo_kit_id(std::int32_t value) { turbo_kit_id_ = value; }
  std::int32_t get_turbo_piping_id() const { return turbo_piping_id_; }
  void set_turbo_piping_id(std::int32_t value) { turbo_piping_id_ = value; }
  std::int32_t get_valves_and_valve_springs_id() const { return valves_and_valve_springs_id_; }
  void set_valves_and_valve_springs_id(std::int32_t value) { valves_and_valve_springs_id_ = value; }
  std::int32_t get_boost_type() const { return boost_type_; }
  void set_boost_type(std::int32_t value) { boost_type_ = value; }
  std::int32_t get_detune_hp() const { return detune_hp_; }
  void set_detune_hp(std::int32_t value) { detune_hp_ = value; }
  std::int32_t get_engine_flow() const { return engine_flow_; }
  void set_engine_flow(std::int32_t value) { engine_flow_ = value; }
  std::int32_t get_hp() const { return hp_; }
  void set_hp(std::int32_t value) { hp_ = value; }
  std::int32_t get_num_cylinders() const { return num_cylinders_; }
  void set_num_cylinders(std::int32_t value) { num_cylinders_ = value; }
  std::int32_t get_num_valves() const { return num_valves_; }
  void set_num_valves(std::int32_t value) { num_valves_ = value; }
  std::int32_t get_red_line() const { return red_line_; }
  void set_red_line(std::int32_t value) { red_line_ = value; }
  std::int32_t get_rev_limiter() const { return rev_limiter_; }
  void set_rev_limiter(std::int32_t value) { rev_limiter_ = value; }
  std::int32_t get_stock_boost() const { return stock_boost_; }
  void set_stock_boost(std::int32_t value) { stock_boost_ = value; }
  std::int32_t get_torque() const { return torque_; }
  void set_torque(std::int32_t value) { torque_ = value; }
  bool get_is_purchasable() const { return is_purchasable_; }
  void set_is_purchasable(bool value) { is_purchasable_ = value; }
  const std::string& get_name() const { return name_; }
  void set_name(std::string value) { name_ = std::move(value); }
  std::int32_t get_engine_sound_id() const { return engine_sound_id_; }
  void set_engine_sound_id(std::int32_t value) { engine_sound_id_ = value; }

  static constexpr int kKey = 14;
  static constexpr const char* kTypeName = "MiniEngine";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniEngine>> Fields();
  friend bool operator==(const MiniEngine&, const MiniEngine&) = default;

 private:
  std::int32_t engine_id_ = 0;
  double final_gear_ratio_ = 0;
  std::int32_t apex_seals_id_ = 0;
  std::int32_t axle_id_ = 0;
  std::int32_t blow_off_valve_id_ = 0;
  std::int32_t cam_gear_id_ = 0;
  std::int32_t cam_shaft_id_ = 0;
  std::int32_t carburetor_id_ = 0;
  std::int32_t catalytic_converter_id_ = 0;
  std::int32_t clutch_id_ = 0;
  std::int32_t connecting_rods_id_ = 0;
  std::int32_t corner_and_side_seals_id_ = 0;
  std::int32_t crank_shaft_id_ = 0;
  std::int32_t differential_id_ = 0;
  std::int32_t displacement_id_ = 0;
  std::int32_t dyno_hpdiff_ = 0;
  std::int32_t dyno_torque_ = 0;
  std::int32_t eccentric_shaft_id_ = 0;
  std::int32_t engine_head_id_ = 0;
  std::int32_t exhaust_pipe_and_muffler_id_ = 0;
  std::int32_t fly_wheel_id_ = 0;
  std::int32_t fuel_system_piston_id_ = 0;
  std::int32_t fuel_system_rotary_id_ = 0;
  std::int32_t full_wraps_id_ = 0;
  std::int32_t header_id_ = 0;
  std::int32_t intake_kit_id_ = 0;
  std::int32_t intake_manifold_id_ = 0;
  std::int32_t intercooler_id_ = 0;
  std::int32_t max_hp_diff_ = 0;
  std::int32_t max_stress_ = 0;
  std::int32_t max_weight_diff_ = 0;
  std::int32_t nos_bottle_id_ = 0;
  std::int32_t pistons_id_ = 0;
  std::int32_t pulley_id_ = 0;
  std::int32_t rotor_housing_id_ = 0;
  std::int32_t rotor_id_ = 0;
  std::int32_t side_housing_id_ = 0;
  std::int32_t super_charger_id_ = 0;
  std::int32_t super_charger_kit_id_ = 0;
  std::int32_t throttle_body_id_ = 0;
  std::int32_t transmission_id_ = 0;
  std::int32_t turbo_charger_id_ = 0;
  std::int32_t turbo_down_pipe_id_ = 0;
  std::int32_t turbo_exhaust_manifold_id_ = 0;
  std::int32_t turbo_kit_id_ = 0;
  std::int32_t turbo_piping_id_ = 0;
  std::int32_t valves_and_valve_springs_id_ = 0;
  std::int32_t boost_type_ = 0;
  std::int32_t detune_hp_ = 0;
  std::int32_t engine_flow_ = 0;
  std::int32_t hp_ = 0;
  std::int32_t num_cylinders_ = 0;
  std::int32_t num_valves_ = 0;
  std::int32_t red_line_ = 0;
  std::int32_t rev_limiter_ = 0;
  std::int32_t stock_boost_ = 0;
  std::int32_t torque_ = 0;
  bool is_purchasable_ = false;
  std::string name_;
  std::int32_t engine_sound_id_ = 0;
};

// Key: the pair (`engine_id`, `rpm`), combined by the catalogue's torque library into one composite
// key. One record is the engine's `torque` at `rpm`; the records of one engine form its torque
// curve. No field is always written: a record whose fields are all 0 is written as nothing.
class MiniEngineTorque : public records::Record {
 public:
  double get_torque() const { return torque_; }
  void set_torque(double value) { torque_ = value; }
  std::int32_t get_engine_id() const { return engine_id_; }
  void set_engine_id(std::int32_t value) { engine_id_ = value; }
  std::int32_t get_rpm() const { return rpm_; }
  void set_rpm(std::int32_t value) { rpm_ = value; }

  static constexpr int kKey = 17;
  static constexpr const char* kTypeName = "MiniEngineTorque";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniEngineTorque>> Fields();
  friend bool operator==(const MiniEngineTorque&, const MiniEngineTorque&) = default;

 private:
  double torque_ = 0;
  std::int32_t engine_id_ = 0;
  std::int32_t rpm_ = 0;
};

// Key: the pair (`engine_id`, `gear`), combined by the catalogue's gear-ratio library into one
// composite key. One record is the stock `ratio` of gear number `gear` of the engine. No field is
// always written.
class MiniGearRatio : public records::Record {
 public:
  double get_ratio() const { return ratio_; }
  void set_ratio(double value) { ratio_ = value; }
  std::int32_t get_engine_id() const { return engine_id_; }
  void set_engine_id(std::int32_t value) { engine_id_ = value; }
  std::int32_t get_gear() const { return gear_; }
  void set_gear(std::int32_t value) { gear_ = value; }

  static constexpr int kKey = 21;
  static constexpr const char* kTypeName = "MiniGearRatio";
  // The wire fields in ascending number.
  static std::span<const records::Field<MiniGearRatio>> Fields();
  friend bool operator==(const MiniGearRatio&, const MiniGearRatio&) = default;

 private:
  double ratio_ = 0;
  std::int32_t engine_id_ = 0;
  std::int32_t gear_ = 0;
};

}  // namespace MiniDataTypes
