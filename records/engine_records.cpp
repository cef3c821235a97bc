/*
 * Defines the tables that tie each engine record's wire numbers to its C++ members. A serializer
 * asks a record type for its `Fields()` and gets rows of number, name, write rule and member
 * pointer, through which it can read or set a field in any instance of that type. The number, name
 * and rule of a row also stand in the field list in the header, so a change to one has to be made
 * in the other. The tables hold no record data and are constant, so all records of a type share
 * one.
 */
#include "records/engine_records.h"

namespace MiniDataTypes {

using records::WriteRule;

// Sixty rows in ascending number order, but position and number are different things because the
// numbering has gaps: number 4 sits at index 1, number 10 at index 5 and number 67 at index 59. A
// lookup therefore has to compare the number in the row and must not use it as an index.
std::span<const records::Field<MiniEngine>> MiniEngine::Fields() {
  // The array has to be `static`: the returned span only points at it, and an ordinary local would
  // be gone once the function returns. A row names no value type; that comes from the member
  // pointer, a double for `final_gear_ratio_`, a bool for `is_purchasable_`, a string for `name_`
  // and an int32 for the rest.
  static constexpr records::Field<MiniEngine> kFields[] = {
      {1, "engine_id", WriteRule::kAlways, &MiniEngine::engine_id_},
      {4, "final_gear_ratio", WriteRule::kWhenNotDefault, &MiniEngine::final_gear_ratio_},
      {5, "apex_seals_id", WriteRule::kWhenNotDefault, &MiniEngine::apex_seals_id_},
      {6, "axle_id", WriteRule::kWhenNotDefault, &MiniEngine::axle_id_},
      {7, "blow_off_valve_id", WriteRule::kWhenNotDefault, &MiniEngine::blow_off_valve_id_},
      {10, "cam_gear_id", WriteRule::kWhenNotDefault, &MiniEngine::cam_gear_id_},
      {11, "cam_shaft_id", WriteRule::kWhenNotDefault, &MiniEngine::cam_shaft_id_},
      {12, "carburetor_id", WriteRule::kWhenNotDefault, &MiniEngine::carburetor_id_},
      {13, "catalytic_converter_id", WriteRule::kWhenNotDefault,
       &MiniEngine::catalytic_converter_id_},
      {14, "clutch_id", WriteRule::kWhenNotDefault, &MiniEngine::clutch_id_},
      {15, "connecting_rods_id", WriteRule::kWhenNotDefault, &MiniEngine::connecting_rods_id_},
      {16, "corner_and_side_seals_id", WriteRule::kWhenNotDefault,
       &MiniEngine::corner_and_side_seals_id_},
      {17, "crank_shaft_id", WriteRule::kWhenNotDefault, &MiniEngine::crank_shaft_id_},
      {19, "differential_id", WriteRule::kWhenNotDefault, &MiniEngine::differential_id_},
      {20, "displacement_id", WriteRule::kWhenNotDefault, &MiniEngine::displacement_id_},
      {21, "dyno_hpdiff", WriteRule::kWhenNotDefault, &MiniEngine::dyno_hpdiff_},
      {22, "dyno_torque", WriteRule::kWhenNotDefault, &MiniEngine::dyno_torque_},
      {23, "eccentric_shaft_id", WriteRule::kWhenNotDefault, &MiniEngine::eccentric_shaft_id_},
      {24, "engine_head_id", WriteRule::kWhenNotDefault, &MiniEngine::engine_head_id_},
      {25, "exhaust_pipe_and_muffler_id", WriteRule::kWhenNotDefault,
       &MiniEngine::exhaust_pipe_and_muffler_id_},
      {26, "fly_wheel_id", WriteRule::kWhenNotDefault, &MiniEngine::fly_wheel_id_},
      {27, "fuel_system_piston_id", WriteRule::kWhenNotDefault,
       &MiniEngine::fuel_system_piston_id_},
      {28, "fuel_system_rotary_id", WriteRule::kWhenNotDefault,
       &MiniEngine::fuel_system_rotary_id_},
      {29, "full_wraps_id", WriteRule::kWhenNotDefault, &MiniEngine::full_wraps_id_},
      {30, "header_id", WriteRule::kWhenNotDefault, &MiniEngine::header_id_},
      {31, "intake_kit_id", WriteRule::kWhenNotDefault, &MiniEngine::intake_kit_id_},
      {32, "intake_manifold_id", WriteRule::kWhenNotDefault, &MiniEngine::intake_manifold_id_},
      {33, "intercooler_id", WriteRule::kWhenNotDefault, &MiniEngine::intercooler_id_},
      {34, "max_hp_diff", WriteRule::kWhenNotDefault, &MiniEngine::max_hp_diff_},
      {35, "max_stress", WriteRule::kWhenNotDefault, &MiniEngine::max_stress_},
      {36, "max_weight_diff", WriteRule::kWhenNotDefault, &MiniEngine::max_weight_diff_},
      {37, "nos_bottle_id", WriteRule::kWhenNotDefault, &MiniEngine::nos_bottle_id_},
      {38, "pistons_id", WriteRule::kWhenNotDefault, &MiniEngine::pistons_id_},
      {39, "pulley_id", WriteRule::kWhenNotDefault, &MiniEngine::pulley_id_},
      {40, "rotor_housing_id", WriteRule::kWhenNotDefault, &MiniEngine::rotor_housing_id_},
      {41, "rotor_id", WriteRule::kWhenNotDefault, &MiniEngine::rotor_id_},
      {42, "side_housing_id", WriteRule::kWhenNotDefault, &MiniEngine::side_housing_id_},
      {44, "super_charger_id", WriteRule::kWhenNotDefault, &MiniEngine::super_charger_id_},
      {45, "super_charger_kit_id", WriteRule::kWhenNotDefault, &MiniEngine::super_charger_kit_id_},
      {46, "throttle_body_id", WriteRule::kWhenNotDefault, &MiniEngine::throttle_body_id_},
      {47, "transmission_id", WriteRule::kWhenNotDefault, &MiniEngine::transmission_id_},
      {48, "turbo_charger_id", WriteRule::kWhenNotDefault, &MiniEngine::turbo_charger_id_},
      {49, "turbo_down_pipe_id", WriteRule::kWhenNotDefault, &MiniEngine::turbo_down_pipe_id_},
      {50, "turbo_exhaust_manifold_id", WriteRule::kWhenNotDefault,
       &MiniEngine::turbo_exhaust_manifold_id_},
      {51, "turbo_kit_id", WriteRule::kWhenNotDefault, &MiniEngine::turbo_kit_id_},
      {52, "turbo_piping_id", WriteRule::kWhenNotDefault, &MiniEngine::turbo_piping_id_},
      {53, "valves_and_valve_springs_id", WriteRule::kWhenNotDefault,
       &MiniEngine::valves_and_valve_springs_id_},
      {54, "boost_type", WriteRule::kWhenNotDefault, &MiniEngine::boost_type_},
      {55, "detune_hp", WriteRule::kWhenNotDefault, &MiniEngine::detune_hp_},
      {56, "engine_flow", WriteRule::kWhenNotDefault, &MiniEngine::engine_flow_},
      {58, "hp", WriteRule::kWhenNotDefault, &MiniEngine::hp_},
      {59, "num_cylinders", WriteRule::kWhenNotDefault, &MiniEngine::num_cylinders_},
      {60, "num_valves", WriteRule::kWhenNotDefault, &MiniEngine::num_valves_},
      {61, "red_line", WriteRule::kWhenNotDefault, &MiniEngine::red_line_},
      {62, "rev_limiter", WriteRule::kWhenNotDefault, &MiniEngine::rev_limiter_},
      {63, "stock_boost", WriteRule::kWhenNotDefault, &MiniEngine::stock_boost_},
      {64, "torque", WriteRule::kWhenNotDefault, &MiniEngine::torque_},
      {65, "is_purchasable", WriteRule::kWhenNotDefault, &MiniEngine::is_purchasable_},
      {66, "name", WriteRule::kWhenNotDefault, &MiniEngine::name_},
      {67, "engine_sound_id", WriteRule::kWhenNotDefault, &MiniEngine::engine_sound_id_},
  };
  // The span takes its length from the array, so a row added above is picked up with no count to
  // update.
  return kFields;
}

// Here number 1 is the measured value and not the key, whose two parts are numbers 2 and 3. Since
// the key parts are also left out when 0, a point with engine 12, rpm 0 and torque 0 is written as
// `engine_id` alone, and the missing `rpm` has to be taken as 0.
std::span<const records::Field<MiniEngineTorque>> MiniEngineTorque::Fields() {
  // `torque_` is a double in this type, while the member of the same name in `MiniEngine` is an
  // int32 under number 64, so the two rows cannot be exchanged.
  static constexpr records::Field<MiniEngineTorque> kFields[] = {
      {1, "torque", WriteRule::kWhenNotDefault, &MiniEngineTorque::torque_},
      {2, "engine_id", WriteRule::kWhenNotDefault, &MiniEngineTorque::engine_id_},
      {3, "rpm", WriteRule::kWhenNotDefault, &MiniEngineTorque::rpm_},
  };
  return kFields;
}

// Has the same shape as the torque table: a double under 1 and int32 values under 2 and 3. Field
// numbers and value types alone thus cannot tell the two records apart; the code that reads one
// has to know which type it expects.
std::span<const records::Field<MiniGearRatio>> MiniGearRatio::Fields() {
  // Gear 0 is left out like any other 0, so a written record without `gear` means gear 0.
  static constexpr records::Field<MiniGearRatio> kFields[] = {
      {1, "ratio", WriteRule::kWhenNotDefault, &MiniGearRatio::ratio_},
      {2, "engine_id", WriteRule::kWhenNotDefault, &MiniGearRatio::engine_id_},
      {3, "gear", WriteRule::kWhenNotDefault, &MiniGearRatio::gear_},
  };
  return kFields;
}

}  // namespace MiniDataTypes
