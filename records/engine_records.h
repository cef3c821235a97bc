// Catalogue records of engines: the engine with its stock figures, its torque curve points
// and its gear ratios.
// Plain values. Each type's wire fields are declared once, in the list above its class, from
// which VELOCARE_RECORD (records/record.h) makes the members, accessors and the field table that
// MySerializer reads and writes them through. Not thread-safe; a record belongs to one thread at
// a time.
#pragma once

#include "records/record.h"

namespace MiniDataTypes {

// Key: `engine_id`. Wrapped by `Engine`. Field numbers 2, 3, 8, 9, 18, 43 and 57 are not used.
// clang-format off
#define VELOCARE_MINI_ENGINE_FIELDS(X) \
  X(1, engine_id, int32, kAlways) \
  X(4, final_gear_ratio, double, kWhenNotDefault) \
  X(5, apex_seals_id, int32, kWhenNotDefault) \
  X(6, axle_id, int32, kWhenNotDefault) \
  X(7, blow_off_valve_id, int32, kWhenNotDefault) \
  X(10, cam_gear_id, int32, kWhenNotDefault) \
  X(11, cam_shaft_id, int32, kWhenNotDefault) \
  X(12, carburetor_id, int32, kWhenNotDefault) \
  X(13, catalytic_converter_id, int32, kWhenNotDefault) \
  X(14, clutch_id, int32, kWhenNotDefault) \
  X(15, connecting_rods_id, int32, kWhenNotDefault) \
  X(16, corner_and_side_seals_id, int32, kWhenNotDefault) \
  X(17, crank_shaft_id, int32, kWhenNotDefault) \
  X(19, differential_id, int32, kWhenNotDefault) \
  X(20, displacement_id, int32, kWhenNotDefault) \
  X(21, dyno_hpdiff, int32, kWhenNotDefault) \
  X(22, dyno_torque, int32, kWhenNotDefault) \
  X(23, eccentric_shaft_id, int32, kWhenNotDefault) \
  X(24, engine_head_id, int32, kWhenNotDefault) \
  X(25, exhaust_pipe_and_muffler_id, int32, kWhenNotDefault) \
  X(26, fly_wheel_id, int32, kWhenNotDefault) \
  X(27, fuel_system_piston_id, int32, kWhenNotDefault) \
  X(28, fuel_system_rotary_id, int32, kWhenNotDefault) \
  X(29, full_wraps_id, int32, kWhenNotDefault) \
  X(30, header_id, int32, kWhenNotDefault) \
  X(31, intake_kit_id, int32, kWhenNotDefault) \
  X(32, intake_manifold_id, int32, kWhenNotDefault) \
  X(33, intercooler_id, int32, kWhenNotDefault) \
  X(34, max_hp_diff, int32, kWhenNotDefault) \
  X(35, max_stress, int32, kWhenNotDefault) \
  X(36, max_weight_diff, int32, kWhenNotDefault) \
  X(37, nos_bottle_id, int32, kWhenNotDefault) \
  X(38, pistons_id, int32, kWhenNotDefault) \
  X(39, pulley_id, int32, kWhenNotDefault) \
  X(40, rotor_housing_id, int32, kWhenNotDefault) \
  X(41, rotor_id, int32, kWhenNotDefault) \
  X(42, side_housing_id, int32, kWhenNotDefault) \
  X(44, super_charger_id, int32, kWhenNotDefault) \
  X(45, super_charger_kit_id, int32, kWhenNotDefault) \
  X(46, throttle_body_id, int32, kWhenNotDefault) \
  X(47, transmission_id, int32, kWhenNotDefault) \
  X(48, turbo_charger_id, int32, kWhenNotDefault) \
  X(49, turbo_down_pipe_id, int32, kWhenNotDefault) \
  X(50, turbo_exhaust_manifold_id, int32, kWhenNotDefault) \
  X(51, turbo_kit_id, int32, kWhenNotDefault) \
  X(52, turbo_piping_id, int32, kWhenNotDefault) \
  X(53, valves_and_valve_springs_id, int32, kWhenNotDefault) \
  X(54, boost_type, int32, kWhenNotDefault) \
  X(55, detune_hp, int32, kWhenNotDefault) \
  X(56, engine_flow, int32, kWhenNotDefault) \
  X(58, hp, int32, kWhenNotDefault) \
  X(59, num_cylinders, int32, kWhenNotDefault) \
  X(60, num_valves, int32, kWhenNotDefault) \
  X(61, red_line, int32, kWhenNotDefault) \
  X(62, rev_limiter, int32, kWhenNotDefault) \
  X(63, stock_boost, int32, kWhenNotDefault) \
  X(64, torque, int32, kWhenNotDefault) \
  X(65, is_purchasable, bool, kWhenNotDefault) \
  X(66, name, string, kWhenNotDefault) \
  X(67, engine_sound_id, int32, kWhenNotDefault)
// clang-format on
class MiniEngine : public records::Record {
  VELOCARE_RECORD(MiniEngine, 14, VELOCARE_MINI_ENGINE_FIELDS);
};

// Key: the pair (`engine_id`, `rpm`), combined by the catalogue's torque library into one composite
// key. One record is the engine's `torque` at `rpm`; the records of one engine form its torque
// curve. No field is always written: a record whose fields are all 0 is written as nothing.
// clang-format off
#define VELOCARE_MINI_ENGINE_TORQUE_FIELDS(X) \
  X(1, torque, double, kWhenNotDefault) \
  X(2, engine_id, int32, kWhenNotDefault) \
  X(3, rpm, int32, kWhenNotDefault)
// clang-format on
class MiniEngineTorque : public records::Record {
  VELOCARE_RECORD(MiniEngineTorque, 17, VELOCARE_MINI_ENGINE_TORQUE_FIELDS);
};

// Key: the pair (`engine_id`, `gear`), combined by the catalogue's gear-ratio library into one
// composite key. One record is the stock `ratio` of gear number `gear` of the engine. No field is
// always written.
// clang-format off
#define VELOCARE_MINI_GEAR_RATIO_FIELDS(X) \
  X(1, ratio, double, kWhenNotDefault) \
  X(2, engine_id, int32, kWhenNotDefault) \
  X(3, gear, int32, kWhenNotDefault)
// clang-format on
class MiniGearRatio : public records::Record {
  VELOCARE_RECORD(MiniGearRatio, 21, VELOCARE_MINI_GEAR_RATIO_FIELDS);
};

}  // namespace MiniDataTypes
