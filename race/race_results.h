// RaceResults: what a resolved race gives the results screens, the race notifications and the
// post-race bookkeeping; AIMultiplayerRaceResults: the result of a race against a computer
// opponent in a race room, as the computer-race report sends it. RaceLocationType names where a
// race was started from; DriversChallengeInfo is the drivers' challenge stage a race belongs to.
// Plain records; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class PlayerRaceCarModel;
class SSUser;
class SSUserCar;
class SSUserCarAI;
class UserCar;

enum class RaceLocationType : int32_t { Room = 0, Campaign = 1, Tutorial = 2, DriversChallenge = 3 };

// The day's drivers' challenge: its car bought for the computer user, both drivers' race-car
// records of the current stage, the class and car, the stage and its prize.
class DriversChallengeInfo {
 public:
  // 0: the challenge car is not yet bought for the computer user; 1: bought, the stage records
  // are to be (re)built; 2: the stage records are built.
  enum class CarInfoState : int32_t { NotBought = 0, Bought = 1, Built = 2 };

  std::shared_ptr<UserCar> userCar;
  std::shared_ptr<SSUserCarAI> UserSSUserCar;
  std::shared_ptr<SSUserCarAI> OpponentSSUserCar;
  int32_t CarClassID = 0;
  int32_t CarID = 0;
  int32_t StageNumber = 0;  // 1-based
  int32_t NumOfStages = 0;
  bool Complete = false;    // every stage of the day is done
  double StartDate = 0;     // seconds since 1970 on the server clock
  CarInfoState carInfoState = CarInfoState::NotBought;

  // The stored stage prize raised by the player's team perk of type 7, truncated.
  int32_t Prize() const;
  int32_t StoredPrize() const { return prize_; }
  void SetPrize(int32_t prize) { prize_ = prize; }

 private:
  int32_t prize_ = 0;
};

class RaceResults {
 public:
  int32_t UserCarClassID = 0;
  std::shared_ptr<SSUser> Winner;
  std::shared_ptr<SSUser> Loser;
  double WinnerET = 0, WinnerRT = 0, WinnerTS = 0, Winner60FeetTime = 0;
  int32_t WinnerRaceCarState = 0;  // RaceCarLineState
  bool WinnerUsedNOS = false, WinnerHadTractionLoss = false;
  double LoserET = 0, LoserRT = 0, LoserTS = 0, Loser60FeetTime = 0;
  int32_t LoserRaceCarState = 0;
  bool LoserUsedNOS = false, LoserHadTractionLoss = false;
  int32_t Coins = 0;
  int32_t Points = 0;
  int32_t Xp = 0;
  int32_t StreetCred = 0;
  std::shared_ptr<SSUserCar> SsUserCar;
  int32_t EventPoints = 0;
  int32_t RaceType = 0;
  RaceLocationType raceLocationType = RaceLocationType::Room;
  int32_t CurrentTournament = 0, CurrentRound = 0;
  int32_t CurrentCampaignMissionID = 0;
  int32_t DriversChallengeCurrentStage = 0, DriversChallengeTotalStages = 0;
  int32_t TotalPerfectShifts = 0;
  bool WasPerfectLaunch = false;
  bool UsedNitrous = false;
  bool WasPinkSlip = false;
  bool LoserDisqualified = false;
  bool LoserFouled = false;
  bool PlayerFouled = false;
  bool BothPlayersFouled = false;
  bool PlayerCarSlipped = false, PlayerCarBogged = false, PlayerCarLateLaunch = false;
  std::string CampaignDialog;
  int32_t EventPointsForPinkSlippedCar = 0;
  int32_t PinkSlippedUserCarID = 0;

  // 2 when the player fouled; else 0 when Winner is the signed-in player; else 1.
  int32_t ResultType() const;
};

struct AIMultiplayerRaceResults {
  std::string UserID;
  nlohmann::ordered_json CarParts = nlohmann::ordered_json::array();
  nlohmann::ordered_json EngineParts = nlohmann::ordered_json::array();
  // The player's car model; read (for the race signature) only while the report is built.
  const PlayerRaceCarModel* CarModel = nullptr;
  int32_t UserCarID = 0;
  int32_t ChallengerWon = 0;
  bool UsedNitrous = false;
  double Weight = 0, HorsepowerIncrease = 0, BoostHPIncrease = 0;
  int32_t PerfectShifts = 0;
  bool PerfectLaunch = false;
  double ElapsedTime = 0, ReactionTime = 0;
  int32_t Zero = 0;
  int32_t RoomType = 0;
  int32_t NumSpectators = 0;
  double FramesPerSecond = 0;
  bool Fouled = false;
};
