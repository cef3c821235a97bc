// The results of a resolved race: the record's users and flags by side, the coins and car of
// each location, the player's flags, the result type, the completed winner and loser, and the
// report of a finished computer race.
#include <gtest/gtest.h>

#include "race/computer_playable_race.h"
#include "race/race_results_helper.h"
#include "tests/race/log_capture.h"
#include "tests/race/race_loop_fixture.h"
#include "tests/race/race_results_fixture.h"
#include "tests/support/race_player_script.h"

namespace {

using namespace race_results_test;

// Starts from a race that the player, as challenger, has won by 11.9 + 0.42 against 12.4 + 0.5.
// Tests then change just the part they examine. The race's winning car and the record's winner are
// set separately, so a test that turns the result around may have to change both.
class RaceResultsTest : public ::testing::Test {
 protected:
  // The member order matters: player is declared before installed_, so it exists when it is
  // installed and is still alive when the installation ends.
  RaceResultsTest() : installed_(ServiceSlot<RaceResultsPlayerInfo>::InstallScoped(player)) {
    race.winner = &race.player;
    race.loser = &race.opponent;
    race.player.LineState = RaceCarLineState::Finished;
    race.player.ElapsedTime = 11.9;
    race.player.ReactionTime = 0.42;
    race.player.TrapSpeed = 114.25;
    race.player.SixtyFeetTime = 1.8;
    race.opponent.LineState = RaceCarLineState::Finished;
    race.opponent.ElapsedTime = 12.4;
    race.opponent.ReactionTime = 0.5;
    record.Winner = "u-player";
    record.Loser = "u-other";
  }

  RecordingPlayerInfo player;
  FakePlayableRace race;
  SSRace record = PlayerChallengesOther();

 private:
  SlotInstallation<RaceResultsPlayerInfo> installed_;
};

// Only a count of 2 makes a pink slip; with 1 the race is an ordinary one. The player's win then
// yields car 22, the loser's, while a lost race gives car 11.
TEST_F(RaceResultsTest, RoomRaceTakesThePoolAndTheLosersCarOnlyInAPinkSlip) {
  record.BettingPoolAmount = 900;
  struct Case {
    int32_t pinkSlips;
    const char* winner;
    int32_t expectedCar;
  };
  const Case cases[] = {
      {0, "u-player", 11}, {2, "u-player", 22}, {2, "u-other", 11}, {1, "u-other", 11}};
  for (const auto& c : cases) {
    // The record is reused and its Loser stays "u-other" in all rows, also where that user is the
    // winner. The expected car 11 in row three therefore can't come from the Loser field.
    record.PinkSlipCount = c.pinkSlips;
    record.Winner = c.winner;
    const RaceResults r =
        RaceResultsHelper::GenerateRaceResults(race, record, RaceLocationType::Room, nullptr);
    SCOPED_TRACE(std::to_string(c.pinkSlips) + c.winner);
    EXPECT_EQ(r.Coins, 900);
    EXPECT_EQ(r.WasPinkSlip, c.pinkSlips == 2);
    ASSERT_NE(r.SsUserCar, nullptr);
    EXPECT_EQ(r.SsUserCar->UserCarID, c.expectedCar);
    EXPECT_EQ(r.Points, 0);
  }
}

// Turns the result around so that the winner is the challenged side. Times and line states must
// come from the winning and losing car, nitrous and traction loss from the record's flags for the
// side each user is on.
TEST_F(RaceResultsTest, WinnerAndLoserValuesComeFromTheirCarsAndTheirSidesFlags) {
  record.Winner = "u-other";
  record.Loser = "u-player";
  record.ChallengedUsedNOS = true;
  record.ChallengerHadTractionLoss = true;
  race.winner = &race.opponent;
  race.loser = &race.player;
  race.player.LineState = RaceCarLineState::Fouled;
  race.player.Disqualified = true;
  race.shifts = 3;
  race.perfectLaunch = true;
  // Sets the player's own UsedNitrous value. The record has no nitrous flag for the challenger, so
  // LoserUsedNOS is still false below although the same player lost.
  race.nitrous = true;
  race.bogged = true;
  race.slipped = true;
  const RaceResults r =
      RaceResultsHelper::GenerateRaceResults(race, record, RaceLocationType::Tutorial, nullptr);
  EXPECT_EQ(r.Winner->UserID, "u-other");
  EXPECT_TRUE(r.WinnerUsedNOS);
  EXPECT_FALSE(r.LoserUsedNOS);
  EXPECT_FALSE(r.WinnerHadTractionLoss);
  EXPECT_TRUE(r.LoserHadTractionLoss);
  EXPECT_EQ(r.WinnerET, 12.4);
  EXPECT_EQ(r.LoserET, 11.9);
  EXPECT_EQ(r.LoserRT, 0.42);
  EXPECT_EQ(r.LoserTS, 114.25);
  EXPECT_EQ(r.LoserRaceCarState, static_cast<int32_t>(RaceCarLineState::Fouled));
  EXPECT_TRUE(r.LoserFouled);
  EXPECT_TRUE(r.LoserDisqualified);
  EXPECT_TRUE(r.PlayerFouled);
  // The opponent's car finished, so a foul by the player alone isn't a double foul.
  EXPECT_FALSE(r.BothPlayersFouled);
  EXPECT_TRUE(r.PlayerCarBogged);
  EXPECT_TRUE(r.PlayerCarSlipped);
  EXPECT_FALSE(r.PlayerCarLateLaunch);
  EXPECT_EQ(r.TotalPerfectShifts, 3);
  EXPECT_TRUE(r.WasPerfectLaunch);
  EXPECT_TRUE(r.UsedNitrous);
  EXPECT_EQ(r.Xp, 4200);
  EXPECT_EQ(r.UserCarClassID, 3);
  EXPECT_EQ(r.RaceType, 1);
  EXPECT_EQ(r.raceLocationType, RaceLocationType::Tutorial);
  EXPECT_EQ(r.SsUserCar->UserCarID, 11);
  // The player lost, which alone would give 1; the foul makes it 2.
  EXPECT_EQ(r.ResultType(), 2);
}

// The result type is 0 for a win, 1 for a loss and 2 as soon as the player has fouled, even if the
// record names the player as winner.
TEST_F(RaceResultsTest, AFouledPlayerNamedWinnerStillHasResultTypeTwo) {
  EXPECT_EQ(
      RaceResultsHelper::GenerateRaceResults(race, record, RaceLocationType::Room, nullptr).ResultType(),
      0);
  race.player.LineState = RaceCarLineState::Fouled;
  race.opponent.LineState = RaceCarLineState::Fouled;
  const RaceResults r =
      RaceResultsHelper::GenerateRaceResults(race, record, RaceLocationType::Room, nullptr);
  EXPECT_EQ(r.Winner->UserID, "u-player");
  EXPECT_TRUE(r.BothPlayersFouled);
  EXPECT_EQ(r.ResultType(), 2);
  // With the foul taken back, the same race gives 1 once the record names the other user, although
  // the opponent's car is still fouled.
  race.player.LineState = RaceCarLineState::Finished;
  record.Winner = "u-other";
  record.Loser = "u-player";
  EXPECT_EQ(
      RaceResultsHelper::GenerateRaceResults(race, record, RaceLocationType::Room, nullptr).ResultType(),
      1);
}

// The tournament and the round are read independently. Without a round, the round number is 0, the
// text is empty and the player info isn't even asked for one.
TEST_F(RaceResultsTest, CampaignRaceReadsTheTournamentAndOnlyARoundGivesADialog) {
  player.tournament = 4;
  RaceResults r =
      RaceResultsHelper::GenerateRaceResults(race, record, RaceLocationType::Campaign, nullptr);
  EXPECT_EQ(r.CurrentTournament, 4);
  EXPECT_EQ(r.CurrentRound, 0);
  EXPECT_EQ(r.CampaignDialog, "");
  EXPECT_FALSE(player.dialogMission.has_value());

  // The round's position in its order and its mission id are different numbers: the result carries
  // 2, and the dialog is looked up with 77.
  player.round = RaceResultsPlayerInfo::RoundMission{.OrderBy = 2, .MissionID = 77};
  r = RaceResultsHelper::GenerateRaceResults(race, record, RaceLocationType::Campaign, nullptr);
  EXPECT_EQ(r.CurrentRound, 2);
  EXPECT_EQ(player.dialogMission, 77);
  EXPECT_EQ(player.dialogWon, true);
  EXPECT_EQ(r.CampaignDialog, "You beat me this time");
  EXPECT_EQ(r.Coins, 0);

  player.tournament.reset();
  // Only the record changes here; the race's winner still points to the player's car. The dialog
  // is asked for with a loss, so it follows the record.
  record.Winner = "u-other";
  r = RaceResultsHelper::GenerateRaceResults(race, record, RaceLocationType::Campaign, nullptr);
  EXPECT_EQ(r.CurrentTournament, 0);
  EXPECT_EQ(player.dialogWon, false);
}

// Prize and stages come from the challenge passed in. Without one, the coins are 0 and a warning
// is logged, but results are still produced.
TEST_F(RaceResultsTest, DriversChallengeTakesThePrizeAndStages) {
  DriversChallengeInfo challenge;
  challenge.SetPrize(2500);
  challenge.StageNumber = 2;
  challenge.NumOfStages = 5;
  const RaceResults r = RaceResultsHelper::GenerateRaceResults(
      race, record, RaceLocationType::DriversChallenge, &challenge);
  EXPECT_EQ(r.Coins, 2500);
  EXPECT_EQ(r.DriversChallengeCurrentStage, 2);
  EXPECT_EQ(r.DriversChallengeTotalStages, 5);
  EXPECT_EQ(r.SsUserCar->UserCarID, 11);
  // Created after the first call, so the count covers just the call with the null challenge.
  race_test::LogCapture log;
  EXPECT_EQ(RaceResultsHelper::GenerateRaceResults(race, record, RaceLocationType::DriversChallenge,
                                                   nullptr)
                .Coins,
            0);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
}

// When the record names nobody, the users are found from the winning and losing car: the player's
// car belongs to the signed-in user and the opponent's to the other user in the record.
TEST_F(RaceResultsTest, MissingWinnerAndLoserAreTheUsersOfTheCarsThatWonAndLost) {
  record.Winner.reset();
  record.Loser.reset();
  RaceResults r =
      RaceResultsHelper::GenerateRaceResults(race, record, RaceLocationType::Room, nullptr);
  ASSERT_NE(r.Winner, nullptr);
  ASSERT_NE(r.Loser, nullptr);
  EXPECT_EQ(r.Winner->UserID, "u-player");
  EXPECT_EQ(r.Loser->UserID, "u-other");

  // The player as the challenged user: the opponent is the challenger.
  std::swap(record.ChallengeUser, record.BeingChallengedUser);
  // Now the signed-in user is on the challenged side. The opponent's car must lead to "u-other"
  // again, so the car can't be tied to a fixed side of the record.
  race.winner = &race.opponent;
  race.loser = &race.player;
  r = RaceResultsHelper::GenerateRaceResults(race, record, RaceLocationType::Room, nullptr);
  EXPECT_EQ(r.Winner->UserID, "u-other");
  EXPECT_EQ(r.Loser->UserID, "u-player");
}

// With no player car there is no way from a car to a user, so a record without names gives null
// for both and doesn't guess.
TEST_F(RaceResultsTest, SpectatorRaceLeavesThePlayersFlagsAndNullUsersAlone) {
  FakeRace spectator;
  spectator.hasPlayer = false;
  spectator.type = 3;
  spectator.winner = &spectator.player;
  spectator.loser = &spectator.opponent;
  // Car 1 is fouled on purpose: PlayerFouled must stay false, as this car isn't the signed-in
  // player's.
  spectator.player.LineState = RaceCarLineState::Fouled;
  record.Winner.reset();
  record.Loser.reset();
  const RaceResults r =
      RaceResultsHelper::GenerateRaceResults(spectator, record, RaceLocationType::Room, nullptr);
  EXPECT_EQ(r.RaceType, 3);
  EXPECT_FALSE(r.PlayerFouled);
  EXPECT_FALSE(r.PlayerCarSlipped || r.PlayerCarBogged || r.PlayerCarLateLaunch);
  EXPECT_EQ(r.Winner, nullptr);
  EXPECT_EQ(r.Loser, nullptr);
  EXPECT_TRUE(r.LoserFouled == false);
}

// Null winning and losing cars must not be dereferenced. The times fall back to 0 and at least one
// error is logged, although the record still names both users.
TEST_F(RaceResultsTest, AnUnresolvedRaceGivesZerosAndAnErrorInsteadOfACrash) {
  race.winner = nullptr;
  race.loser = nullptr;
  race_test::LogCapture log;
  const RaceResults r =
      RaceResultsHelper::GenerateRaceResults(race, record, RaceLocationType::Room, nullptr);
  EXPECT_EQ(r.WinnerET, 0.0);
  EXPECT_EQ(r.LoserET, 0.0);
  EXPECT_GE(log.Count(LogType::Error), 1);
}

// Runs a real computer race in the loop fixture instead of a fake one. As above, the player info
// is declared before its installation and so outlives it.
class RaceResultsOfAComputerRace : public race_loop_test::RaceLoopTest {
 protected:
  RaceResultsOfAComputerRace()
      : installed_(ServiceSlot<RaceResultsPlayerInfo>::InstallScoped(player)) {}
  RecordingPlayerInfo player;

 private:
  SlotInstallation<RaceResultsPlayerInfo> installed_;
};

TEST_F(RaceResultsOfAComputerRace, AFinishedRaceFillsTheReportFromTheRaceAndThePlayersCar) {
  auto race = MakeRace<ComputerPlayableRace>(14.5, 0.5);
  RaceControlsView* hud = MakeHud(race.get());
  race->SetRaceControlsView(hud);
  // The script drives the player's car from the frame hook, so the finish and its times come from
  // the running race and aren't set by hand.
  race_test::PlayerScript script;
  script.launchDelay = 0.3;
  race_test::ScriptedPlayer driver(*race, hud, script);
  onFrame = [&] { driver.OnFrame(); };
  race->StartRaceEngine();
  race->StartRaceCountdown();
  // Asserted, as the comparisons below would mean nothing for a race that hasn't completed.
  ASSERT_TRUE(RunUntil([&] { return completions > 0; }, 60 * 60));
  const PlayerRaceCarModel* car = race->PlayerCarModel();
  ASSERT_EQ(car->LineState, RaceCarLineState::Finished);

  SSRace record = PlayerChallengesOther();
  // Gives the challenger's car one part, so the report's part list has a known size.
  record.ChallengeSSUserCar->UserCarParts = std::vector<SSUserCarPart>{SSUserCarPart{.PartID = 510}};
  // Set by hand: ChallengerWon follows this name, whichever car was faster in the simulated race.
  record.Winner = "u-player";
  // Here the room type comes before the number of spectators, the opposite of the computer race
  // resolver's ResolveRace.
  const AIMultiplayerRaceResults r =
      RaceResultsHelper::AIMultiplayerRaceResultsForRace(*race, record, 2, 4);
  EXPECT_EQ(r.UserID, "u-player");
  EXPECT_EQ(r.UserCarID, 11);
  // The report holds a pointer to the race's own car, not a copy, so it must not be used after the
  // race is gone.
  EXPECT_EQ(r.CarModel, car);
  EXPECT_EQ(r.ChallengerWon, 1);
  EXPECT_EQ(r.ElapsedTime, car->ElapsedTime);
  // The comparison above would also hold if both times were 0; this bound shows that a real run
  // was timed.
  EXPECT_GT(r.ElapsedTime, 9.0);
  EXPECT_EQ(r.ReactionTime, car->ReactionTime);
  EXPECT_EQ(r.Weight, car->Weight);
  EXPECT_EQ(r.HorsepowerIncrease, car->HorsepowerIncrease);
  EXPECT_EQ(r.BoostHPIncrease, car->BoostHPIncrease);
  EXPECT_EQ(r.PerfectShifts, race->NumOfPerfectShifts());
  EXPECT_EQ(r.PerfectLaunch, race->GotPerfectLaunch());
  EXPECT_EQ(r.FramesPerSecond, race->FpsDuringRace());
  EXPECT_GT(r.FramesPerSecond, 0.0);
  EXPECT_EQ(r.RoomType, 2);
  EXPECT_EQ(r.NumSpectators, 4);
  EXPECT_EQ(r.Zero, 0);
  EXPECT_FALSE(r.Fouled);
  ASSERT_EQ(r.CarParts.size(), 1u);
  EXPECT_TRUE(r.EngineParts.is_array());
  // Comes last, after the checks that still read the race and its car.
  race->CleanUp();
}

}  // namespace
