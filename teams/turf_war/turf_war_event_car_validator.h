// Decides whether a car may race in a turf-war leg: the player's own cars by their catalogue car
// and the installed parts of their engine, catalogue cars by their stock engine. The rules are
// TurfWarCarRules'; this class only gathers a car's facts from the catalogue. Process-wide,
// created on first use; main thread only.
#pragma once

#include <optional>

#include "model/turf_war_car_rules.h"

class Car;
class TurfWarEventLeg;
class UserCar;
class UserEngine;

class TurfWarEventCarValidator {
 public:
  static TurfWarEventCarValidator& SharedInstance();

  // True when the owned car passes every rule of the leg. A null car or leg, and a car whose
  // catalogue car is unknown, are refused.
  bool validateUserCar(const UserCar* userCar, const TurfWarEventLeg* leg) const;
  // The same for a catalogue car, judged by the catalogue engine of its EngineID.
  bool validateCar(const Car* car, const TurfWarEventLeg* leg) const;

  // An owned car's facts: its catalogue car and the installed parts of its engine, each with its
  // stage and its category's parent. An installed part whose catalogue part or category is
  // unknown counts for no rule (a warning). None, with a warning, for an unknown catalogue car.
  static std::optional<TurfWarCarFacts> FactsOfUserCar(const UserCar& userCar);
  static std::vector<TurfWarCarFacts::InstalledEnginePart> InstalledEngineParts(
      const UserEngine* engine);

 private:
  TurfWarEventCarValidator() = default;
};
