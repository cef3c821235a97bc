/*
 * Exercises the conversion of a race between two users to and from its JSON record, and then the
 * answers derived from it, such as the winner, the deciding times and the opponent of a user. The
 * fixture registers two users in the session before a race is read, because reading turns ids into
 * the user objects found there. Conversion tests start from one complete record text and alter
 * single entries. Derived-value tests build the race by hand with times that all differ, so a
 * returned number shows which field it came from.
 */
#include "model/ss_race.h"

#include <gtest/gtest.h>

#include "model/live_race_record_error.h"
#include "tests/model/live_race_world.h"
#include "tests/support/jq_keys.h"
#include "tests/support/log_capture.h"

namespace {

using namespace liveracetest;

// The car entry of both sides. Its null physics array reads as no physics data and is written as
// null again, so the text survives a round trip unchanged.
constexpr const char* kCarText =
    R"({"messageVersion":1,"carID":70,"userCarID":9,"imgVersion":0,"speedRating":12.5,)"
    R"("bodyColorID":2,"wrapID":0,"raceCarData":null,"userCarParts":[1,2],"userEngineParts":[3],)"
    R"("userForcedInductionKit":0,"tireID":5,"wheelID":6,"diameter":17})";

// A race as its writer writes it, every optional entry present.
std::string RaceText() {
  // The order of the keys matters, since tests compare dump() with this text character by
  // character. The loser, the state and the race times have no entry here because the writer
  // leaves them out. The balances 12 and -12 differ in sign, so a swap of the two sides would
  // show.
  return std::string(R"({"raceID":"r-1","challengeUserID":"u1","ssUserCar":)") + kCarText +
         R"(,"beingChallengedUserID":"u2","beingChallengedSSUserCar":)" + kCarText +
         R"(,"roomID":"room-9","bettingPoolAmount":400,"raiseAmount":100,"callAmount":50,)"
         R"("pinkSlipCount":2,"currentBettor":"u2","clientRaceID":"c-77","winner":"u1",)"
         R"("challengeUserSC":12,"beingChallengedUserSC":-12,"challengeUserCarCount":3,)"
         R"("beingChallengedUserCarCount":4,"roomType":2,"tie":true,"bothLose":true,)"
         R"("messageVersion":3,"friend":true})";
}

// A null result means that the read failed, with the reason left in error. Callers pass a fresh,
// empty error for each read, so a value found in it belongs to that read.
std::shared_ptr<SSRace> Read(const Json& dictionary, std::optional<Error>& error) {
  return SSRace::DictionaryToObject(dictionary, error);
}

// Both users must be in the session before a test reads a race: the record names them by id, and
// the read hands back the registered objects. The pointers are kept so that tests can compare
// identity, not just equal contents.
class SSRaceTest : public LiveRaceTest {
 public:
  SSRaceTest() {
    challenger = session.Add("u1", "Nina");
    challenged = session.Add("u2", "Dex");
  }
  std::shared_ptr<SSUser> challenger, challenged;
};

TEST_F(SSRaceTest, RaceReadsFromItsTextAndWritesTheSameTextInTheSameOrder) {
  std::optional<Error> error;
  const auto race = Read(Json::parse(RaceText()), error);
  ASSERT_NE(race, nullptr) << error->ToString();
  // The room's users are shared, not copied.
  EXPECT_EQ(race->ChallengeUser, challenger);
  EXPECT_EQ(race->BeingChallengedUser, challenged);
  EXPECT_EQ(race->RaceID, "r-1");
  EXPECT_EQ(race->RoomID, "room-9");
  EXPECT_EQ(race->PinkSlipCount, 2);
  EXPECT_EQ(race->CurrentBettor, "u2");
  EXPECT_EQ(race->BeingChallengedUserSC, -12);
  EXPECT_TRUE(race->Tie && race->BothLose && race->Friend);
  EXPECT_EQ(race->MessageVersion, 3);
  ASSERT_NE(race->BeingChallengedSSUserCar, nullptr);
  EXPECT_EQ(race->BeingChallengedSSUserCar->Diameter, 17);

  const Json written = race->ObjectToDictionary();
  // Comparing text is stricter than comparing Json values, where 12 and 12.0 are equal, so this
  // also catches a number written in another kind.
  EXPECT_EQ(written.dump(), RaceText());
  // The keys are spelled out here once more, so a changed order still fails if RaceText() is
  // altered together with the writer.
  EXPECT_EQ(testsupport::JqKeysUnsorted(written),
            R"(["raceID","challengeUserID","ssUserCar","beingChallengedUserID",)"
            R"("beingChallengedSSUserCar","roomID","bettingPoolAmount","raiseAmount",)"
            R"("callAmount","pinkSlipCount","currentBettor","clientRaceID","winner",)"
            R"("challengeUserSC","beingChallengedUserSC","challengeUserCarCount",)"
            R"("beingChallengedUserCarCount","roomType","tie","bothLose","messageVersion",)"
            R"("friend"])");
}

// The nine numbers from BettingPoolAmount to RoomType are set to 1 through 9, so two entries
// exchanged by the writer or the reader cannot cancel out unnoticed. BothLose and the challenged
// car are left at their defaults to cover the unset case too.
TEST_F(SSRaceTest, RaceReadsBackAllItWrites) {
  SSRace race;
  race.ChallengeUser = challenger;
  race.BeingChallengedUser = challenged;
  race.ChallengeSSUserCar = std::make_shared<SSUserCar>();
  race.ChallengeSSUserCar->UserCarID = 31;
  race.ChallengeSSUserCar->RaceCarData = SampleRaceCarData();
  race.ChallengeSSUserCar->SetCarPartsFromArray(std::vector<int32_t>{1});
  // An empty list is not the same as an absent one; setting it here takes that distinction through
  // the round trip, where the dictionary comparison at the end covers it.
  race.ChallengeSSUserCar->SetEnginePartsFromArray(std::vector<int32_t>{});
  race.RaceID = "r-5";
  race.RoomID = "room-1";
  race.BettingPoolAmount = 1;
  race.RaiseAmount = 2;
  race.CallAmount = 3;
  race.PinkSlipCount = 4;
  race.CurrentBettor = "u1";
  race.ClientRaceID = "c-1";
  race.Winner = "u2";
  race.ChallengeUserSC = 5;
  race.BeingChallengedUserSC = 6;
  race.ChallengeUserCarCount = 7;
  race.BeingChallengedUserCarCount = 8;
  race.RoomType = 9;
  race.Tie = true;
  race.Friend = true;
  race.MessageVersion = 2;

  std::optional<Error> error;
  // Going through text gives the reader the number kinds that the parser chooses, not the ones the
  // writer stored in memory.
  const auto back = Read(Json::parse(race.ObjectToDictionary().dump()), error);
  ASSERT_NE(back, nullptr) << error->ToString();
  EXPECT_EQ(back->ChallengeUser, challenger);
  EXPECT_EQ(back->BeingChallengedUser, challenged);
  ASSERT_NE(back->ChallengeSSUserCar, nullptr);
  EXPECT_EQ(back->ChallengeSSUserCar->UserCarID, 31);
  EXPECT_EQ(back->ChallengeSSUserCar->RaceCarData->GearRatios, SampleRaceCarData().GearRatios);
  // The side without a car gets no entry in the dictionary, and a missing car entry reads as null.
  EXPECT_EQ(back->BeingChallengedSSUserCar, nullptr);
  EXPECT_EQ(back->RaceID, race.RaceID);
  EXPECT_EQ(back->RoomID, race.RoomID);
  EXPECT_EQ(back->BettingPoolAmount, 1);
  EXPECT_EQ(back->RaiseAmount, 2);
  EXPECT_EQ(back->CallAmount, 3);
  EXPECT_EQ(back->PinkSlipCount, 4);
  EXPECT_EQ(back->CurrentBettor, race.CurrentBettor);
  EXPECT_EQ(back->ClientRaceID, race.ClientRaceID);
  EXPECT_EQ(back->Winner, race.Winner);
  EXPECT_EQ(back->ChallengeUserSC, 5);
  EXPECT_EQ(back->BeingChallengedUserSC, 6);
  EXPECT_EQ(back->ChallengeUserCarCount, 7);
  EXPECT_EQ(back->BeingChallengedUserCarCount, 8);
  EXPECT_EQ(back->RoomType, 9);
  EXPECT_TRUE(back->Tie);
  EXPECT_FALSE(back->BothLose);
  EXPECT_TRUE(back->Friend);
  EXPECT_EQ(back->MessageVersion, 2);
  // Writing the second race again covers what has no expectation of its own above, such as the
  // part lists of the car.
  EXPECT_EQ(back->ObjectToDictionary(), race.ObjectToDictionary());
}

TEST_F(SSRaceTest, EmptyBettorAndClientRaceIdAreWrittenAsZeroAndReadBackAsNull) {
  SSRace race;
  race.CurrentBettor = "";
  const Json written = race.ObjectToDictionary();
  // These two entries are written as the number 0 when there is no text to write, instead of being
  // left out or null. The reader turns that 0 back into an unset value, so a second write gives
  // the same dictionary.
  EXPECT_EQ(written.at(SSRace::kCurrentBettorKey), Json(0));
  EXPECT_EQ(written.at(SSRace::kClientRaceIDKey), Json(0));
  std::optional<Error> error;
  const auto back = Read(Json::parse(written.dump()), error);
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->CurrentBettor.has_value());
  EXPECT_FALSE(back->ClientRaceID.has_value());
  EXPECT_EQ(back->ObjectToDictionary(), written);
  // Only that 0 stands for no text.
  for (const Json& value : {Json(1), Json(0.0), Json(false)}) {
    // 0.0 is tried because the JSON library finds Json(0) and Json(0.0) equal: a reader that
    // compared by value alone would accept it. The kind has to be checked as well.
    std::optional<Error> failed;
    EXPECT_EQ(Read(Json{{SSRace::kCurrentBettorKey, value}}, failed), nullptr) << value.dump();
    EXPECT_TRUE(failed.has_value());
  }
}

TEST_F(SSRaceTest, EdgeCases) {
  {
    // Without a version entry the race is of version 0, unsupported; a new race is of 1.
    std::optional<Error> error;
    // No entry is required: an empty dictionary reads as a race with defaults and not as a
    // failure.
    const auto race = Read(Json::object(), error);
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->MessageVersion, 0);
    EXPECT_FALSE(race->IsSupportedMessageVersion());
    EXPECT_EQ(SSRace().MessageVersion, 1);
    EXPECT_TRUE(SSRace().IsSupportedMessageVersion());
    // Version 0 is written as the current version.
    EXPECT_EQ(race->ObjectToDictionary().at(SSRace::kMessageVersionKey), 1);
    // With neither an id nor a name in the record there is nothing to build a user from, so both
    // sides stay null.
    EXPECT_EQ(race->ChallengeUser, nullptr);
    EXPECT_EQ(race->BeingChallengedUser, nullptr);
  }
  {
    // A challenger outside the room with a name is a new user with an avatar address.
    std::optional<Error> error;
    // Neither id is known to the session, so the users are built from the nickname and image
    // version in the record. The id is escaped in the address: "x 1" with version 3 ends in
    // avatars/x%201?v=3.
    const auto race = Read(Json::parse(R"({"challengeUserID":"x 1","challengeUserNickName":"Kit",
      "imgVersion":3,"beingChallengedUserID":"u9","beingChallengedUserNickName":"Ray",
      "beingChallengedImgVersion":5})"),
                           error);
    ASSERT_NE(race, nullptr);
    ASSERT_NE(race->ChallengeUser, nullptr);
    EXPECT_EQ(race->ChallengeUser->UserID, "x 1");
    EXPECT_EQ(race->ChallengeUser->NickName, "Kit");
    EXPECT_EQ(race->ChallengeUser->ImgVersion, 3);
    EXPECT_EQ(race->ChallengeUser->Avatar, std::string(kAssetBase) + "avatars/x%201?v=3");
    ASSERT_NE(race->BeingChallengedUser, nullptr);
    EXPECT_EQ(race->BeingChallengedUser->ImgVersion, 5);
    EXPECT_EQ(race->BeingChallengedUser->Avatar, std::string(kAssetBase) + "avatars/u9?v=5");
    // Each id is looked up once, the challenger's first.
    EXPECT_EQ(session.asked, (std::vector<std::string>{"x 1", "u9"}));
  }
  {
    // A name without an id; an id outside the room without a name; an empty name.
    std::optional<Error> error;
    // A name alone is enough to build a user. Its address then has nothing in the place of the id
    // and uses version 0, as the record gives no imgVersion. An id unknown to the session is not
    // enough without a usable name, so the challenged side stays null.
    const auto race = Read(Json::parse(R"({"challengeUserNickName":"Kit",
      "beingChallengedUserID":"u9","beingChallengedUserNickName":""})"),
                           error);
    ASSERT_NE(race, nullptr);
    ASSERT_NE(race->ChallengeUser, nullptr);
    EXPECT_FALSE(race->ChallengeUser->UserID.has_value());
    EXPECT_EQ(race->ChallengeUser->Avatar, std::string(kAssetBase) + "avatars/?v=0");
    EXPECT_EQ(race->BeingChallengedUser, nullptr);
  }
}

// Each key is combined with each wrong value listed for its kind, in a record that is otherwise
// valid. One mismatch has to fail the whole race with InvalidType; a default left silently in the
// field would not pass.
TEST_F(SSRaceTest, EachStrictEntryOfAnotherKindFailsTheWholeRead) {
  // The last action time is held to the same 32-bit limit as the counters, since 1 << 32 is among
  // the values refused for this whole list.
  const char* integers[] = {SSRace::kMessageVersionKey,
                            SSRace::kBettingPoolAmountKey,
                            SSRace::kRaiseAmountKey,
                            SSRace::kCallAmountKey,
                            SSRace::kPinkSlipCountKey,
                            SSRace::kChallengeUserSCKey,
                            SSRace::kBeingChallengedUserSCKey,
                            SSRace::kChallengeUserCarCountKey,
                            SSRace::kBeingChallengedUserCarCountKey,
                            SSRace::kRoomTypeKey,
                            SSRace::kLastActionTimeKey,
                            SSRace::kStateKey,
                            SSRace::kChallengeImgVersionKey,
                            SSRace::kBeingChallengedImgVersionKey,
                            SSRace::kChallengerEPKey,
                            SSRace::kChallengeeEPKey,
                            SSRace::kChallengerPinkslipBonusKey,
                            SSRace::kChallengeePinkslipBonusKey};
  // The current bettor and the client race id also accept the number 0 in place of a text, so the
  // integer tried on this list is 5.
  const char* texts[] = {SSRace::kRaceIDKey,
                         SSRace::kChallengeUserIDKey,
                         SSRace::kChallengeUserNickNameKey,
                         SSRace::kBeingChallengedUserIDKey,
                         SSRace::kBeingChallengedUserNickNameKey,
                         SSRace::kCurrentBettorKey,
                         SSRace::kClientRaceIDKey,
                         SSRace::kWinnerKey,
                         SSRace::kLoserKey,
                         SSRace::kRoomIDKey};
  // Doubles are strict in the other direction: the integer 12 is refused, so a sender has to write
  // 12.0 for a whole number of seconds.
  const char* doubles[] = {SSRace::kChallengeETKey,
                           SSRace::kChallengeRTKey,
                           SSRace::kChallengeSimulatedETKey,
                           SSRace::kChallengeSimulatedRTKey,
                           SSRace::kBeingChallengedETKey,
                           SSRace::kBeingChallengedRTKey,
                           SSRace::kBeingChallengedSimulatedETKey,
                           SSRace::kBeingChallengedSimulatedRTKey,
                           SSRace::kChallengeTSKey,
                           SSRace::kChallengeSFKey,
                           SSRace::kBeingChallengedTSKey,
                           SSRace::kBeingChallengedSFKey};
  // Flags take no numbers or texts in place of a boolean: neither 1 nor "true" passes.
  const char* flags[] = {SSRace::kFriendKey,
                         SSRace::kTieKey,
                         SSRace::kBothLoseKey,
                         SSRace::kChallengeFouledKey,
                         SSRace::kChallengeDisqualifiedKey,
                         SSRace::kBeingChallengedFouledKey,
                         SSRace::kBeingChallengedDisqualifiedKey,
                         SSRace::kChallengerHadTractionLossKey,
                         SSRace::kChallengedHadTractionLossKey,
                         SSRace::kChallengerUsedNOSKey,
                         SSRace::kChallengedUsedNOSKey};
  // A null car is refused, so a side without a car must leave the key out, which is what the
  // writer does.
  const char* cars[] = {SSRace::kChallengeSSUserCarKey, SSRace::kBeingChallengedSSUserCarKey};
  // Keys that share one expected kind, with the values of other kinds or ranges that each of them
  // must refuse.
  struct Kind {
    std::vector<const char*> keys;
    std::vector<Json> others;
  };
  // Json keeps the kind of each literal, so 5.0 stays a double and is no integer here although its
  // value is whole. 1 << 32 = 4294967296 is an integer but one more than an unsigned 32-bit field
  // can hold.
  const Kind kinds[] = {
      {{std::begin(integers), std::end(integers)}, {"5", 5.0, int64_t{1} << 32, true, nullptr}},
      {{std::begin(texts), std::end(texts)}, {5, 1.5, true, Json::object()}},
      {{std::begin(doubles), std::end(doubles)}, {12, "12.5", false, nullptr}},
      {{std::begin(flags), std::end(flags)}, {1, "true", nullptr}},
      {{std::begin(cars), std::end(cars)}, {nullptr, "car", Json::array()}},
  };
  for (const Kind& kind : kinds) {
    for (const char* key : kind.keys) {
      for (const Json& value : kind.others) {
        // The record is parsed anew for each value, so an earlier wrong entry cannot be the cause
        // of a later failure. The assignment replaces a key that RaceText() has and appends one
        // that it lacks, such as the loser.
        Json dictionary = Json::parse(RaceText());
        dictionary[key] = value;
        std::optional<Error> error;
        EXPECT_EQ(Read(dictionary, error), nullptr) << key << " = " << value.dump();
        // This has to be ASSERT, not EXPECT, because the lines below dereference the error.
        ASSERT_TRUE(error.has_value()) << key;
        EXPECT_EQ(error->ErrorDomain(), LiveRaceRecordError::Domain);
        EXPECT_EQ(error->IntValue(), LiveRaceRecordError::InvalidType) << key;
      }
    }
  }
  // A null text is a text.
  Json dictionary = Json::parse(RaceText());
  dictionary[SSRace::kWinnerKey] = nullptr;
  std::optional<Error> error;
  ASSERT_NE(Read(dictionary, error), nullptr);
}

TEST_F(SSRaceTest, CarFaultsFailTheRace) {
  Json dictionary = Json::parse(RaceText());
  // A physics array of one element is too short. The car's read fails with IndexOutOfRange, and
  // the race reports that same code instead of replacing it with InvalidType.
  dictionary[SSRace::kBeingChallengedSSUserCarKey][SSUserCar::kRaceCarDataKey] = Json::array({1});
  std::optional<Error> error;
  EXPECT_EQ(Read(dictionary, error), nullptr);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->IntValue(), LiveRaceRecordError::IndexOutOfRange);
  // The record itself must be a dictionary. An empty array is refused although it holds no wrong
  // entry, while an empty dictionary reads as a valid race.
  for (const Json& value : {Json(nullptr), Json("race"), Json::array()}) {
    std::optional<Error> failed;
    EXPECT_EQ(Read(value, failed), nullptr);
    EXPECT_TRUE(failed.has_value());
  }
}

TEST_F(SSRaceTest, TimesAndFlagsAreReadButNeverWritten) {
  Json dictionary = Json::parse(RaceText());
  // None of these keys is in RaceText(), so update() only adds entries. If the writer put out one
  // of them, the comparison at the end would fail.
  dictionary.update(Json::parse(R"({"loser":"u2","lastActionTime":1800000000,"state":513,
    "challengeET":11.5,"challengeRT":0.25,"challengeSimulatedET":11.75,"challengeSimulatedRT":0.5,
    "challengeFouled":true,"challengeDisqualified":true,"beingChallengedET":12.5,
    "beingChallengedRT":0.125,"beingChallengedSimulatedET":12.25,"beingChallengedSimulatedRT":0.3,
    "beingChallengedFouled":true,"beingChallengedDisqualified":true,"challengeTS":112.5,
    "challengeSF":1.75,"beingChallengedTS":108.5,"beingChallengedSF":1.85,
    "challengerHadTractionLoss":true,"challengedHadTractionLoss":true,"challengerUsedNOS":true,
    "challengedUsedNOS":true,"challengerEP":30,"challengeeEP":10,"challengerPinkslipBonus":5,
    "challengeePinkslipBonus":6})"));
  std::optional<Error> error;
  const auto race = Read(dictionary, error);
  ASSERT_NE(race, nullptr) << error->ToString();
  EXPECT_EQ(race->Loser, "u2");
  EXPECT_EQ(race->LastActionTime, 1800000000);
  // The state is a set of flags: 513 = 512 + 1 has two bits set, and both named flags must be
  // found in it. Comparing the masked value with the flag itself, rather than with zero, demands
  // that the flag is present in full.
  EXPECT_EQ(race->State & SSRace::StateBetCalled, SSRace::StateBetCalled);
  EXPECT_EQ(race->State & SSRace::StateRacing, SSRace::StateRacing);
  EXPECT_EQ(race->ChallengeSimulatedRT, 0.5);
  EXPECT_EQ(race->BeingChallengedRT, 0.125);
  EXPECT_TRUE(race->ChallengeDisqualified && race->BeingChallengedFouled);
  EXPECT_EQ(race->BeingChallengedSF, 1.85);
  EXPECT_TRUE(race->ChallengedUsedNOS && race->ChallengerHadTractionLoss);
  EXPECT_EQ(race->ChallengeePinkslipBonus, 6);
  EXPECT_EQ(race->ObjectToDictionary().dump(), RaceText());
}

// --- Derived properties ------------------------------------------------------------------

class SSRaceDerivedTest : public SSRaceTest {
 public:
  // Builds a race with both sides present and leaves only the outcome to the caller. Simulated
  // times lie 0.5 and 0.05 above the real ones, for example 11.5 against 11.0 for the challenger,
  // and the challenged side's are all higher again. Only the challenger has fouled and only the
  // challenged user is disqualified, so the flags also tell which side a result came from.
  SSRace RaceWith(std::optional<std::string> winner, std::optional<std::string> loser) {
    SSRace race;
    race.ChallengeUser = challenger;
    race.BeingChallengedUser = challenged;
    race.ChallengeSSUserCar = std::make_shared<SSUserCar>();
    race.BeingChallengedSSUserCar = std::make_shared<SSUserCar>();
    race.Winner = std::move(winner);
    race.Loser = std::move(loser);
    race.ChallengeET = 11.0;
    race.ChallengeRT = 0.1;
    race.ChallengeSimulatedET = 11.5;
    race.ChallengeSimulatedRT = 0.15;
    race.ChallengeFouled = true;
    race.BeingChallengedET = 12.0;
    race.BeingChallengedRT = 0.2;
    race.BeingChallengedSimulatedET = 12.5;
    race.BeingChallengedSimulatedRT = 0.25;
    race.BeingChallengedDisqualified = true;
    return race;
  }
};

// The winning side is judged by its real times and the losing side by its simulated ones. With
// "u1" as the winner, the challenger keeps 11.0 and 0.1 while the challenged side gets 12.5 and
// 0.25. Without an outcome, or with a winner of neither side, both sides keep their real times.
TEST_F(SSRaceDerivedTest, WinnerAndTheTimesThatDecidedTheRace) {
  struct Case {
    const char* name;
    std::optional<std::string> winner, loser;
    std::optional<std::string> winnerId;
    int winnerUser, loserUser;  // 0 none, 1 challenger, 2 challenged
    double challengeET, challengeRT, challengedET, challengedRT;
  };
  // Without a stated winner its id is derived from the loser: "u1" as the loser gives "u2", and
  // another loser gives "u1", because only the challenger's id is compared. WinnerSSUser() does
  // not follow this derivation and stays null in the loser-only rows. Likewise LoserSSUser() needs
  // a stated loser, so "challenger won" has none.
  const Case cases[] = {
      {"challenger won", "u1", std::nullopt, "u1", 1, 0, 11.0, 0.1, 12.5, 0.25},
      {"challenged won", "u2", "u1", "u2", 2, 1, 11.5, 0.15, 12.0, 0.2},
      {"loser only: the challenger", "", "u1", "u2", 0, 1, 11.5, 0.15, 12.0, 0.2},
      {"loser only: the challenged", std::nullopt, "u2", "u1", 0, 2, 11.0, 0.1, 12.5, 0.25},
      {"loser of neither side counts as the challenged", "", "u7", "u1", 0, 0, 11.0, 0.1, 12.5,
       0.25},
      {"no outcome", "", "", std::nullopt, 0, 0, 11.0, 0.1, 12.0, 0.2},
      {"winner of neither side", "u7", std::nullopt, "u7", 0, 0, 11.0, 0.1, 12.0, 0.2},
  };
  const auto user = [&](int which) {
    return which == 1 ? challenger : which == 2 ? challenged : nullptr;
  };
  for (const Case& c : cases) {
    const SSRace race = RaceWith(c.winner, c.loser);
    EXPECT_EQ(race.WinnerUserID(), c.winnerId) << c.name;
    EXPECT_EQ(race.WinnerSSUser(), user(c.winnerUser)) << c.name;
    EXPECT_EQ(race.LoserSSUser(), user(c.loserUser)) << c.name;
    // Exact comparison of doubles works here because the methods return a stored time without
    // calculating with it.
    EXPECT_EQ(race.ChallengeETUsedToDetermineRace(), c.challengeET) << c.name;
    EXPECT_EQ(race.ChallengeRTUsedToDetermineRace(), c.challengeRT) << c.name;
    EXPECT_EQ(race.BeingChallengedETUsedToDetermineRace(), c.challengedET) << c.name;
    EXPECT_EQ(race.BeingChallengedRTUsedToDetermineRace(), c.challengedRT) << c.name;
  }
}

TEST_F(SSRaceDerivedTest, LookUpsByIdCompareWithTheChallengerOnly) {
  const SSRace race = RaceWith("u1", std::nullopt);
  struct Case {
    std::optional<std::string> id;
    bool isChallenger;
  };
  // An id that is not the challenger's is answered with the challenged side, even "u7" or no id.
  // The opponent look-up is the mirror image, so the opponent of "u7" is the challenger. A user
  // returned here is therefore no proof that the id takes part in the race.
  for (const Case& c :
       {Case{"u1", true}, Case{"u2", false}, Case{"u7", false}, Case{std::nullopt, false}}) {
    const std::string name = c.id.value_or("(null)");
    EXPECT_EQ(race.GetSSUserByUserID(c.id), c.isChallenger ? challenger : challenged) << name;
    EXPECT_EQ(race.GetSSUserForOpponentOfUserID(c.id), c.isChallenger ? challenged : challenger)
        << name;
    EXPECT_EQ(race.GetSSUserCarByUserID(c.id),
              c.isChallenger ? race.ChallengeSSUserCar : race.BeingChallengedSSUserCar)
        << name;
  }
  EXPECT_EQ(race.ChallengeUserID(), "u1");
  EXPECT_EQ(race.BeingChallengedUserID(), "u2");
  EXPECT_FALSE(SSRace().ChallengeUserID().has_value());
  EXPECT_FALSE(race.AiRace());
  // The race shares this user object with the fixture, so the flag set now is visible through the
  // const race built earlier. GoogleTest makes a new fixture for each test, which keeps the change
  // out of the others.
  challenged->Ai = true;
  EXPECT_TRUE(race.AiRace());
  EXPECT_FALSE(SSRace().AiRace());
}

TEST_F(SSRaceDerivedTest, ShortResultsOfAUserAreItsSidesRealTimes) {
  // The challenged user won, so the challenger's simulated times decided the race; the short
  // results still carry the real ones.
  const SSRace race = RaceWith("u2", std::nullopt);
  // These two checks make the test meaningful: if the short result followed the deciding times,
  // "u1" would get 11.5 below and not 11.0.
  ASSERT_TRUE(race.UseSimulatedResultForRole(RaceRole::Challenger));
  ASSERT_FALSE(race.UseSimulatedResultForRole(RaceRole::Challenged));
  // The playerWon argument must make no difference, so the same values are expected for both.
  for (const bool playerWon : {true, false}) {
    const ShortRaceResults mine =
        race.GetShortRaceResultUsedToDetermineRaceForUserIDPlayerWon("u1", playerWon);
    EXPECT_EQ(mine.ElapsedTime, 11.0);
    EXPECT_EQ(mine.ReactionTime, 0.1);
    EXPECT_TRUE(mine.Fouled);
    EXPECT_FALSE(mine.Disqualified);
    // An id of neither side gets the challenged user's result, by the same rule as the look-ups by
    // id.
    const ShortRaceResults other =
        race.GetShortRaceResultUsedToDetermineRaceForUserIDPlayerWon("u7", playerWon);
    EXPECT_EQ(other.ElapsedTime, 12.0);
    EXPECT_EQ(other.ReactionTime, 0.2);
    EXPECT_FALSE(other.Fouled);
    EXPECT_TRUE(other.Disqualified);
  }
  // Here the caller names the role and passes true for simulated times, so 12.5 and 0.25 come back
  // instead of the real 12.0 and 0.2.
  const ShortRaceResults simulated =
      race.GetShortRaceResultsForRaceRole(RaceRole::Challenged, true);
  EXPECT_EQ(simulated.ElapsedTime, 12.5);
  EXPECT_EQ(simulated.ReactionTime, 0.25);
}

}  // namespace

namespace {

TEST_F(SSRaceDerivedTest, RaceMissingASideOrIdsAnswersWithoutAUser) {
  SSRace race = RaceWith(std::nullopt, "u1");
  race.BeingChallengedUser.reset();
  race.BeingChallengedSSUserCar.reset();
  // The loser "u1" points to the challenged side as the winner, but that side has no user and so
  // no id to give.
  EXPECT_FALSE(race.WinnerUserID().has_value());
  EXPECT_EQ(race.WinnerSSUser(), nullptr);
  EXPECT_EQ(race.LoserSSUser(), challenger);
  // "u7" is not the challenger, so the look-up goes to the challenged side and returns its null
  // pointer.
  EXPECT_EQ(race.GetSSUserByUserID("u7"), nullptr);
  EXPECT_EQ(race.GetSSUserForOpponentOfUserID("u1"), nullptr);
  EXPECT_EQ(race.GetSSUserCarByUserID("u7"), nullptr);
  EXPECT_FALSE(race.AiRace());
  // The challenger is the stated loser, yet no winner id can be derived, so it is not judged by
  // simulated times. It keeps 11.0, where the same loser in a complete race gives 11.5.
  EXPECT_FALSE(race.UseSimulatedResultForRole(RaceRole::Challenger));
  EXPECT_EQ(race.ChallengeETUsedToDetermineRace(), 11.0);
  // A missing user or car leaves its key out altogether; a null car would be refused when read
  // back. The loser is set here and still not written.
  const Json written = race.ObjectToDictionary();
  EXPECT_FALSE(written.contains(SSRace::kBeingChallengedUserIDKey));
  EXPECT_FALSE(written.contains(SSRace::kBeingChallengedSSUserCarKey));
  EXPECT_FALSE(written.contains(SSRace::kLoserKey));

  // Users without ids and a race without an outcome: no side is the winner.
  SSRace anonymous = RaceWith(std::nullopt, std::nullopt);
  // New users have no id, and this race has no winner. Two empty optionals compare equal in C++,
  // so comparing the ids alone would declare a side the winner; an absent winner has to be ruled
  // out first.
  anonymous.ChallengeUser = std::make_shared<SSUser>();
  anonymous.BeingChallengedUser = std::make_shared<SSUser>();
  EXPECT_EQ(anonymous.WinnerSSUser(), nullptr);
  EXPECT_EQ(anonymous.LoserSSUser(), nullptr);
  EXPECT_FALSE(anonymous.UseSimulatedResultForRole(RaceRole::Challenger));
  EXPECT_FALSE(anonymous.UseSimulatedResultForRole(RaceRole::Challenged));
  EXPECT_EQ(anonymous.BeingChallengedRTUsedToDetermineRace(), 0.2);
}

}  // namespace
