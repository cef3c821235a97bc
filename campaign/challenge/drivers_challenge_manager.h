// DriversChallengeManager: the daily drivers' challenge. It owns the day's challenge (its car,
// picked from the catalogue by the day number within the challenge's class, so every player of a
// class races the same car on the same day), builds both drivers' race-car records stage by
// stage, works out the computer driver's target times and advances the stage after a won race.
// The day changes at the configured reset hour (UTC, on the server clock). One process-wide
// manager, configured at start-up once the log-in data is in; it answers the race's and the
// lobby's IDriversChallengeManager. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>

#include "campaign/challenge/drivers_challenge_records.h"
#include "engine/random.h"
#include "race/post_race_services.h"
#include "race/race_results.h"

class AIManager;
class Car;
class GameTimer;
class StaticDataManager;

class DriversChallengeManager : public IDriversChallengeManager {
 public:
  static constexpr double kSecondsPerDay = 86400.0;

  DriversChallengeManager() = default;
  static DriversChallengeManager& SharedInstance();

  // Only the first call has an effect.
  void ConfigureWithStaticDataManager(StaticDataManager* staticData, AIManager* ai, GameTimer* timer);
  bool IsConfigured() const { return configured_; }

  // Refreshes the challenge when its day is over and builds the stage's race records; null
  // before the manager is configured.
  DriversChallengeInfo* GetCurrentChallengeInfo();
  // A copy of the above for the race and the lobby.
  std::optional<DriversChallengeInfo> GetDriversChallengeCurrentChallengeInfo() override;
  DriversChallengeRaceInfo GetRaceInfoForCurrentChallenge(const std::optional<DriversChallengeInfo>& challenge,
                                                          int32_t engineInfo) override;
  DriversChallengeRaceInfo GetRaceInfoForCurrentChallenge(const DriversChallengeInfo& challenge, const DCEngineInfo* engine,
                                                          DriversChallengeGetRaceErrorCode* error);
  // After a won race: the next stage, or the day's challenge complete after the last.
  void FinishedStage() override;
  std::shared_ptr<Car> CurrentChallengeCar();
  int32_t CurrentChallengeStage() const { return current_ ? current_->StageNumber : 0; }
  bool IsCurrentChallengeDifferentThanChallengeInfo(const DriversChallengeInfo& other);

  // The steps, public for the start-up and the tests.
  void SetTimeValues();
  void SetInitialDriversChallengeInfoWithNumOfStages(int32_t numStages, int32_t stage, int32_t carClassID);
  // True when a new challenge was made.
  bool UpdateChallengeInfoIfNecessary();
  int32_t GetCurrentCarID();
  std::optional<DCCarInfo> GetDCCarInfoAfterUpgradingCarToStage(int32_t stage);
  std::map<int32_t, std::shared_ptr<CarPart>> GetUpgradedCarPartsDictionaryForStage(int32_t stage);
  std::shared_ptr<WheelToCar> GetUpgradedWheelForStage(int32_t stage);
  std::shared_ptr<TireToCar> GetUpgradedTireForStage(int32_t stage);
  DCEngineInfo GetUpgradedEnginePartsToStage(int32_t stage);

  // The reaction-time draws (the engine's seedable generator; clock-seeded by default).
  RandomSource& Random() { return random_; }

  double TimeCurrentChallengeExpires = 0;
  int32_t HourDriversChallengeResets = 0;
  int32_t RacesPerDay = 0;
  uint32_t CarDeterminatorNumberToBeModded = 0;

 private:
  StaticDataManager& Catalogue() const;
  double Now() const;

  StaticDataManager* staticDataManager_ = nullptr;
  AIManager* aiManager_ = nullptr;
  GameTimer* gameTimer_ = nullptr;
  std::optional<DriversChallengeInfo> current_;
  bool configured_ = false;
  RandomSource random_{static_cast<uint32_t>(std::random_device{}())};
};
