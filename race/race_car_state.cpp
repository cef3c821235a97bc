/*
 * Renders a RaceCarState as one comma-separated line, with the overloads of Append choosing the
 * text form by field type.
 */
#include "race/race_car_state.h"

#include <charconv>

namespace {

void Append(std::string& out, double value) {
  // The shortest text that reads back as the same double takes at most 24 characters, so to_chars
  // can't run out of room here.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
  out += ", ";
}

void Append(std::string& out, int32_t value) {
  out += std::to_string(value);
  out += ", ";
}

void Append(std::string& out, bool value) {
  out += value ? "True, " : "False, ";
}

}  // namespace

std::string RaceCarState::prettyPrint() const {
  std::string out;
  out.reserve(400);
  // The values carry no names, so only their position identifies them; a new field belongs here at
  // its declared place.
  Append(out, WheelSpeed);
  Append(out, FreeRevSpeed);
  Append(out, Distance);
  Append(out, Velocity);
  Append(out, Acceleration);
  Append(out, StepDistance);
  Append(out, Mph);
  Append(out, NitrousHp);
  Append(out, NitrousEngaged);
  Append(out, Hp);
  Append(out, BoostFraction);
  Append(out, Slipping);
  Append(out, Rpm);
  Append(out, DisplayRpm);
  Append(out, Gear);
  Append(out, NitrousRemaining);
  Append(out, Torque);
  Append(out, EngineBraking);
  Append(out, Shifting);
  Append(out, ShiftTime);
  Append(out, WasShifting);
  Append(out, ShiftTargetRpm);
  return out;
}
