// Challenge messages from the game-server double (action-48 frames over the race socket, through
// the landed incoming handlers) driving the challenge manager: the code table, the stale filter,
// the codes that only touch the current race, and the resynchronisation from a race record.
#include <gtest/gtest.h>

#include "foundation/game_timer.h"
#include "tests/lobby/challenge_double_fixture.h"

namespace lobbytest {
namespace {

using MessagesTest = ChallengeDoubleTest;

TEST_F(MessagesTest, EachCodeQueuesItsStateForTheMessageRace) {
  struct Row {
    int code;
    std::string state;  // empty: nothing is queued
  };
  const std::vector<Row> rows = {
      {0, "JUVRaceChallengeRecievedNewChallengeState"},
      {1, "JUVRaceChallengeReceivedChallengeAcceptState"},
      {2, "JUVRaceChallengeReceivedChallengeRejectedState"},
      {3, ""},
      {4, "JUVRaceChallengeReceivedBetState"},
      {5, "JUVRaceChallengeReceivedCallState"},
      {6, "JUVRaceChallengeReceivedChickenOutState"},
      {7, "JUVRaceChallengeReceivedTimeOutState"},
      {8, "JUVRaceChallengeReceivedCancelState"},
      {9, "JUVRaceChallengeReceivedChickenOutResultsState"},
      {10, "JUVRaceChallengeReceivedRaceClaimedState"},
      {11, ""},
      {12, ""},
      {13, "JUVRaceChallengeErrorState"},
      {14, "JUVRaceChallengeErrorState"},
      {15, ""},
      {99, ""},
      {-1, ""},
  };
  const auto current = Race("c-1");
  // A challenge the recorder refuses is answered with a Reject, which needs the room.
  manager().raceRoomKey = "room-1";
  for (const Row& row : rows) {
    SCOPED_TRACE("code " + std::to_string(row.code));
    manager().SetChallengeCurrentRace(current);
    auto recorder = RecordProposals();
    ASSERT_TRUE(PushChallenge(row.code, RaceRecord("c-1"), {{"extra", row.code}}));
    // A bet from the sentinel race marks the end of this row's handling.
    ASSERT_TRUE(PushChallenge(4, RaceRecord("sentinel")));
    ASSERT_TRUE(Pump([&] {
      return !recorder->proposals.empty() &&
             recorder->proposals.back()->Race->ClientRaceID == "sentinel";
    }));
    const auto names = recorder->Names();
    ASSERT_EQ(names.size(), row.state.empty() ? 1u : 2u);
    if (row.state.empty()) continue;
    const auto& state = recorder->proposals.front();
    EXPECT_EQ(names.front(), row.state);
    EXPECT_TRUE(state->IsNetworkRequest);
    if (row.code == 8) {
      EXPECT_EQ(state->Race, current) << "a cancel is about the current race";
    } else {
      EXPECT_EQ(state->Race->ClientRaceID, "c-1");
    }
    if (row.code == 10) {
      EXPECT_EQ(state->Message.value("extra", 0), 10) << "the whole message is kept";
    }
  }
}

TEST_F(MessagesTest, NoticeCancelAndRaceIdForAnotherRaceChangeNothing) {
  const auto current = Race("c-1");
  manager().SetChallengeCurrentRace(current);
  auto recorder = RecordProposals();
  int ready = 0;
  struct Watch : NotificationObserver {
    int* count;
    void On() { ++*count; }
  } watch;
  watch.count = &ready;
  NSNotificationCenter::DefaultCenter().AddObserver<&Watch::On>(
      &watch, RaceChallengeManager::OpponentDisplayReadyNotification);
  for (const int code : {3, 8, 12}) {
    ASSERT_TRUE(PushChallenge(code, RaceRecord("c-other", {{SSRace::kRaceIDKey, "r-9"}})));
  }
  ASSERT_TRUE(PushChallenge(4, RaceRecord("sentinel")));
  ASSERT_TRUE(Pump([&] { return !recorder->proposals.empty(); }));
  EXPECT_EQ(recorder->Names(), std::vector<std::string>{"JUVRaceChallengeReceivedBetState"});
  EXPECT_FALSE(manager().OpponentDisplayIsReady);
  EXPECT_EQ(ready, 0);
  EXPECT_FALSE(current->RaceID);
  // The same three for the current race: ready, a cancel of the current race, its id.
  for (const int code : {3, 12}) {
    ASSERT_TRUE(PushChallenge(code, RaceRecord("c-1", {{SSRace::kRaceIDKey, "r-1"}})));
  }
  ASSERT_TRUE(Pump([&] { return current->RaceID == "r-1"; }));
  EXPECT_TRUE(manager().OpponentDisplayIsReady);
  EXPECT_EQ(ready, 1);
}

TEST_F(MessagesTest, AllInForAnotherRaceStillSetsTheCurrentRaceAndTheCoins) {
  player().SetCoins(500);
  const auto current = Race("c-1", {{SSRace::kRaiseAmountKey, 40}, {SSRace::kCallAmountKey, 40}});
  manager().SetChallengeCurrentRace(current);
  ASSERT_TRUE(PushChallenge(
      11,
      RaceRecord("c-other", {{SSRace::kBettingPoolAmountKey, 900}, {SSRace::kCallAmountKey, 300}}),
      {{"coins", 120}}));
  ASSERT_TRUE(Pump([&] { return manager().OpponentAllIn; }));
  EXPECT_EQ(player().Coins(), 120);
  EXPECT_EQ(current->BettingPoolAmount, 900);
  EXPECT_EQ(current->RaiseAmount, 300);
  EXPECT_EQ(current->CallAmount, 0);
  // Without a current race only the coins and the flag change; a coins entry of another kind is
  // not read.
  manager().SetChallengeCurrentRace(nullptr);
  manager().OpponentAllIn = false;
  ASSERT_TRUE(PushChallenge(11, RaceRecord("c-1"), {{"coins", "lots"}}));
  ASSERT_TRUE(Pump([&] { return manager().OpponentAllIn; }));
  EXPECT_EQ(player().Coins(), 120);
}

TEST_F(MessagesTest, StaleMessagesAreDroppedOnlyAfterAResynchronisation) {
  const auto current = Race("c-1", {{SSRace::kLastActionTimeKey, 1000}});
  manager().SetChallengeCurrentRace(current);
  auto recorder = RecordProposals();
  const auto sameStamp = [&] { return RaceRecord("c-1", {{SSRace::kLastActionTimeKey, 1000}}); };
  ASSERT_TRUE(PushChallenge(4, sameStamp()));
  ASSERT_TRUE(Pump([&] { return recorder->proposals.size() == 1; }));

  manager().dropStaleMessages = true;
  ASSERT_TRUE(PushChallenge(4, sameStamp()));
  ASSERT_TRUE(PushChallenge(5, RaceRecord("c-1", {{SSRace::kLastActionTimeKey, 999}})));
  ASSERT_TRUE(PushChallenge(7, RaceRecord("c-1", {{SSRace::kLastActionTimeKey, 1001}})));
  ASSERT_TRUE(Pump([&] { return recorder->proposals.size() == 2; }));
  EXPECT_EQ(recorder->Names().back(), "JUVRaceChallengeReceivedTimeOutState");
  EXPECT_EQ(current->LastActionTime, 1001) << "a message that passes moves the current stamp";
}

// A socket error naming the opponent's car as locked (264) ends the challenge through the
// notification the socket handler posts; the manager observes it while set up.
TEST_F(MessagesTest, AnOpponentCarLockedErrorQueuesTheIdleStateForTheCurrentRace) {
  const auto current = Race("c-1");
  manager().SetChallengeCurrentRace(current);
  manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeRacingState>());
  const Json frame{{"a", 301}, {"data", Json::array({{{"errorCode", 264}}})}, {"id", 0}};
  ASSERT_EQ(server->PushFrame(userId, "race", frame.dump(), false), 1);
  ASSERT_TRUE(Pump([&] {
    return State::IsExactly<JUVRaceChallengeNotRacingState>(manager().raceChallengeState());
  }));
  EXPECT_FALSE(manager().challengeCurrentRace()) << "the idle state resets the challenge";
  // After clean-up the manager no longer hears it.
  manager().cleanUp();
  manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeRacingState>());
  ASSERT_EQ(server->PushFrame(userId, "race", frame.dump(), false), 1);
  ASSERT_TRUE(PushChallenge(4, RaceRecord("sentinel")));
  auto recorder = RecordProposals();
  ASSERT_TRUE(Pump([&] { return !recorder->proposals.empty(); }));
  EXPECT_EQ(recorder->Names(), std::vector<std::string>{"JUVRaceChallengeReceivedBetState"});
}

}  // namespace
}  // namespace lobbytest
