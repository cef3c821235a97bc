/*
 * Builds the car models of a race by kind and answers lookups on them. InitWithRaceCars fills
 * RaceCarArray through CreateRaceCarModel, and the queries then scan that array or take its first
 * two places. A place can be null, so the queries test each pointer before reading it. The raw
 * pointers they return belong to the array and last only as long as it holds the models.
 */
#include "race/race_car_models_for_race.h"

#include <string>

#include "foundation/juv_log.h"
#include "race/computer_race_car_model.h"

void RaceCarModelsForRace::InitWithRaceCars(
    const RaceCarData& car1Data, RaceCarKind car1Kind, double car1ElapsedTime,
    double car1ReactionTime, const RaceCarData& car2Data, RaceCarKind car2Kind,
    double car2ElapsedTime, double car2ReactionTime,
    const std::shared_ptr<CheatDetectionStrings>& cheatStrings) {
  auto car1 =
      CreateRaceCarModel(car1Data, car1Kind, car1ElapsedTime, car1ReactionTime, cheatStrings);
  auto car2 =
      CreateRaceCarModel(car2Data, car2Kind, car2ElapsedTime, car2ReactionTime, cheatStrings);
  if (car1) car1->CarID = 1;
  if (car2) car2->CarID = 2;
  // A null model is pushed too, so that car 2 stays at index 1, where RaceCar2() looks for it.
  // Nothing is cleared first: a second call would append two more places and leave RaceCar1() and
  // RaceCar2() on the first pair.
  RaceCarArray.push_back(std::move(car1));
  RaceCarArray.push_back(std::move(car2));
}

std::unique_ptr<RaceCarModel> RaceCarModelsForRace::CreateRaceCarModel(
    const RaceCarData& data, RaceCarKind kind, double elapsedTime, double reactionTime,
    const std::shared_ptr<CheatDetectionStrings>& cheatStrings) {
  std::unique_ptr<RaceCarModel> model;
  switch (kind) {
    case RaceCarKind::Player:
      model = std::make_unique<PlayerRaceCarModel>(data, cheatStrings);
      break;
    case RaceCarKind::HumanOpponent:
      model = std::make_unique<HumanOpponentRaceCarModel>();
      break;
    case RaceCarKind::Computer: {
      auto computer = std::make_unique<ComputerRaceCarModel>(data, elapsedTime, reactionTime);
      computer->GenerateRun();
      model = std::move(computer);
      break;
    }
    default:
      JUVLog::Error("RaceCarModelsForRace: no car model for kind " +
                    std::to_string(static_cast<int32_t>(kind)));
      return nullptr;
  }
  // PlayerCarModel and OpponentCarModel tell the cars apart by this field alone, so it is set for
  // whichever class was made.
  model->CarKind = kind;
  return model;
}

PlayerRaceCarModel* RaceCarModelsForRace::PlayerCarModel() const {
  for (const auto& car : RaceCarArray) {
    // The static_cast relies on CreateRaceCarModel pairing the Player kind with a
    // PlayerRaceCarModel. Code that changes CarKind or fills the array itself must keep that
    // pairing.
    if (car && car->CarKind == RaceCarKind::Player) return static_cast<PlayerRaceCarModel*>(car.get());
  }
  return nullptr;
}

RaceCarModel* RaceCarModelsForRace::OpponentCarModel() const {
  for (const auto& car : RaceCarArray) {
    if (car && car->CarKind != RaceCarKind::Player) return car.get();
  }
  return nullptr;
}

RaceCarModel* RaceCarModelsForRace::WinningCar() const {
  for (const auto& car : RaceCarArray) {
    if (car && car->Winner) return car.get();
  }
  return nullptr;
}

// Null when every car present has Winner set, or when no car is present.
RaceCarModel* RaceCarModelsForRace::LosingCar() const {
  for (const auto& car : RaceCarArray) {
    if (car && !car->Winner) return car.get();
  }
  return nullptr;
}

// A missing car makes the answer false, so a race with one model never counts as both fouled,
// disqualified or finished. The test is a plain function pointer, so a lambda passed here can't
// capture anything.
bool RaceCarModelsForRace::Both(bool (*test)(const RaceCarModel&)) const {
  const RaceCarModel* car1 = RaceCar1();
  const RaceCarModel* car2 = RaceCar2();
  return car1 && car2 && test(*car1) && test(*car2);
}

bool RaceCarModelsForRace::BothCarsFouled() const {
  return Both([](const RaceCarModel& c) { return c.LineState == RaceCarLineState::Fouled; });
}

bool RaceCarModelsForRace::BothCarsDisqualified() const {
  return Both([](const RaceCarModel& c) { return c.Disqualified; });
}

bool RaceCarModelsForRace::BothCarsFinished() const {
  return Both([](const RaceCarModel& c) { return c.LineState == RaceCarLineState::Finished; });
}

bool RaceCarModelsForRace::EitherCarFouled() const {
  for (const RaceCarModel* car : {RaceCar1(), RaceCar2()}) {
    if (car && car->LineState == RaceCarLineState::Fouled) return true;
  }
  return false;
}

// Matches the CarID field, not the array index: after InitWithRaceCars, id 2 is the car at index
// 1.
RaceCarModel* RaceCarModelsForRace::RaceCarModelByCarID(int32_t id) const {
  for (const auto& car : RaceCarArray) {
    if (car && car->CarID == id) return car.get();
  }
  return nullptr;
}
