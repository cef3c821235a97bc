// RaceCarModelsForRace: the two car models of one race, car 1 first, with the winner, loser,
// foul and finish questions the race and its readers ask of them. Owns the models. Main thread
// only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/race_car_data.h"
#include "race/cheat_detection_strings.h"
#include "race/player_race_car_model.h"
#include "race/race_car_model.h"

class RaceCarModelsForRace {
 public:
  std::vector<std::unique_ptr<RaceCarModel>> RaceCarArray;

  // Builds both models (car ids 1 and 2) and appends them in that order; a kind no model is
  // made for leaves its place empty (null).
  void InitWithRaceCars(const RaceCarData& car1Data, RaceCarKind car1Kind, double car1ElapsedTime,
                        double car1ReactionTime, const RaceCarData& car2Data,
                        RaceCarKind car2Kind, double car2ElapsedTime, double car2ReactionTime,
                        const std::shared_ptr<CheatDetectionStrings>& cheatStrings);
  // Player: a physics model; opponent: an empty live model; computer: a replay whose run is
  // generated at once. Null for any other kind (an error is logged).
  static std::unique_ptr<RaceCarModel> CreateRaceCarModel(
      const RaceCarData& data, RaceCarKind kind, double elapsedTime, double reactionTime,
      const std::shared_ptr<CheatDetectionStrings>& cheatStrings);

  PlayerRaceCarModel* PlayerCarModel() const;
  RaceCarModel* OpponentCarModel() const;
  RaceCarModel* RaceCar1() const { return At(0); }
  RaceCarModel* RaceCar2() const { return At(1); }
  RaceCarModel* WinningCar() const;
  // The first car that did not win: car 1 when neither won.
  RaceCarModel* LosingCar() const;
  bool BothCarsFouled() const;
  bool BothCarsDisqualified() const;
  bool BothCarsFinished() const;
  bool EitherCarFouled() const;
  RaceCarModel* RaceCarModelByCarID(int32_t id) const;

 private:
  RaceCarModel* At(size_t index) const {
    return index < RaceCarArray.size() ? RaceCarArray[index].get() : nullptr;
  }
  bool Both(bool (*test)(const RaceCarModel&)) const;
};
