// A race as the results builder sees it, with cars whose line states and times a test sets, the
// race record of its two users, and a signed-in player answered by a recording double.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "model/model_services.h"
#include "model/ss_race.h"
#include "race/i_playable_race.h"
#include "race/i_race.h"
#include "race/player_race_car_model.h"
#include "race/race_results_services.h"

namespace race_results_test {

// Hands out whatever a test has stored in its public fields and computes nothing. Line states,
// Winner flags and the winner and loser pointers are independent of one another, so a test must
// set each one it relies on.
class FakeRace : public IRace {
 public:
  PlayerRaceCarModel player;
  RaceCarModel opponent;
  // Normally points to one of the two cars above; null stands for a race without a result. A
  // copied race would still point to the cars of the original.
  RaceCarModel* winner = nullptr;
  RaceCarModel* loser = nullptr;
  // False makes PlayerCarModel return null, as in a watched race, while RaceCar1 still returns the
  // same car.
  bool hasPlayer = true;
  int32_t type = 1;
  int32_t shifts = 0;
  bool perfectLaunch = false, nitrous = false;
  double fps = 0;

  // The interface's getter is const but returns a car that can be changed, hence the cast. It is
  // well defined as long as the race object itself isn't declared const.
  PlayerRaceCarModel* PlayerCarModel() const override {
    return hasPlayer ? const_cast<PlayerRaceCarModel*>(&player) : nullptr;
  }
  RaceCarModel* OpponentCarModel() const override { return const_cast<RaceCarModel*>(&opponent); }
  RaceCarModel* RaceCar1() const override {
    return const_cast<PlayerRaceCarModel*>(&player);
  }
  RaceCarModel* RaceCar2() const override { return OpponentCarModel(); }
  RaceCarModel* WinningCar() const override { return winner; }
  RaceCarModel* LosingCar() const override { return loser; }
  // Stays false even when both line states are Fouled, so code that finds a double foul with this
  // race must have read the states.
  bool BothCarsFouled() const override { return false; }
  bool BothCarsDisqualified() const override { return false; }
  int32_t RaceType() const override { return type; }
  void SetRaceType(int32_t t) override { type = t; }
  ::RaceControlsView* RaceControlsView() const override { return nullptr; }
  void SetRaceControlsView(::RaceControlsView*) override {}
  int32_t NumOfPerfectShifts() const override { return shifts; }
  void SetNumOfPerfectShifts(int32_t c) override { shifts = c; }
  bool GotPerfectLaunch() const override { return perfectLaunch; }
  void SetGotPerfectLaunch(bool v) override { perfectLaunch = v; }
  bool UsedNitrous() const override { return nitrous; }
  void SetUsedNitrous(bool v) override { nitrous = v; }
  double FpsDuringRace() const override { return fps; }
  void SetFpsDuringRace(double v) override { fps = v; }
  // The loop functions do nothing: times and states change when a test or the code under test
  // writes them.
  void OnUpdate() override {}
  void Step() override {}
  void StartRaceEngine() override {}
  void StartRaceCountdown() override {}
  void StopRaceEngineWithFade(bool) override {}
  void CleanUp() override {}
};

// Adds the three launch flags, which a watched race lacks. They are plain switches, not derived
// from the cars' times.
class FakePlayableRace : public FakeRace, public IPlayableRace {
 public:
  bool slipped = false, bogged = false, late = false;
  bool PlayerCarSlipped() const override { return slipped; }
  void SetPlayerCarSlipped(bool v) override { slipped = v; }
  bool PlayerCarBogged() const override { return bogged; }
  void SetPlayerCarBogged(bool v) override { bogged = v; }
  bool PlayerCarLateLaunch() const override { return late; }
  void SetPlayerCarLateLaunch(bool v) override { late = v; }
  std::shared_ptr<::LiveRacingCommunicationsHelper> LiveRacingCommunicationsHelper()
      const override {
    // There is no live connection, and the setter below drops what it is given.
    return nullptr;
  }
  void SetLiveRacingCommunicationsHelper(std::shared_ptr<::LiveRacingCommunicationsHelper>) override {}
};

// Answers from fields that a test can change at any moment, since they are read again on each
// call.
class RecordingPlayerInfo : public RaceResultsPlayerInfo {
 public:
  std::optional<std::string> userID = "u-player";
  int32_t xp = 4200;
  int32_t carClassID = 3;
  // Empty means that no tournament is current; the round below works the same way.
  std::optional<int32_t> tournament;
  std::optional<RoundMission> round;
  // Filled when the dialog text is asked for. Still being empty proves that no text was requested.
  std::optional<int32_t> dialogMission;
  std::optional<bool> dialogWon;

  std::optional<std::string> SignedInUserID() override { return userID; }
  int32_t Xp() override { return xp; }
  int32_t CurrentCarClassID() override { return carClassID; }
  std::optional<int32_t> CurrentTournamentOrderBy() override { return tournament; }
  std::optional<RoundMission> CurrentRound() override { return round; }
  std::string CampaignRaceResultsDialogMessage(int32_t missionID, bool won) override {
    dialogMission = missionID;
    dialogWon = won;
    // Two different texts, so the result shows which outcome was passed in.
    return won ? "You beat me this time" : "Come back with a faster car";
  }
};

// Gives the user a car with a known id, so that tests can tell by the id whose car was chosen.
inline std::shared_ptr<SSUser> User(const std::string& id, int32_t userCarID) {
  auto user = std::make_shared<SSUser>();
  user->UserID = id;
  user->SsUserCar = std::make_shared<SSUserCar>();
  user->SsUserCar->UserCarID = userCarID;
  return user;
}

// The player challenges "u-other"; the sides' cars are their users' cars.
inline SSRace PlayerChallengesOther() {
  SSRace record;
  record.RaceID = "race-1";
  record.ChallengeUser = User("u-player", 11);
  record.BeingChallengedUser = User("u-other", 22);
  // Shares the user's car and doesn't copy it, so a change made through the record's side is also
  // seen through the user. Copies of the returned record share the same users and cars.
  record.ChallengeSSUserCar = record.ChallengeUser->SsUserCar;
  record.BeingChallengedSSUserCar = record.BeingChallengedUser->SsUserCar;
  return record;
}

}  // namespace race_results_test
