// The live race's message link: the dictionary form and its malformed inputs, what the link sends
// (kinds, fields, addressee, signature) through a recording sender, what it lets through to the
// receivers (only the opponent's well-formed messages) and the live predictor's best time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/player_services.h"
#include "model/user.h"
#include "race/live_race_services.h"
#include "race/live_racing_communications_helper.h"
#include "race/player_race_car_model.h"
#include "race/race_cheat_prevention_helper.h"
#include "race/race_live_racing_helper.h"
#include "race/race_message.h"
#include "tests/support/log_capture.h"
#include "tests/support/race_test_car.h"

namespace {

using Json = nlohmann::ordered_json;
using SocketMessages::RaceMessageType;
using SocketMessages::SocketMessageRaceData;
namespace K = RaceMessageKeys;

// Works from the message form up to the predictor. Messages are first turned into dictionaries and
// back; then a link is driven between a recording sender and a recording receiver, so that what
// goes out and what is let in are both checked as recorded calls. The fixture must install the
// player store and set the user id before it builds the link, because the link copies that id at
// construction. The last tests take the predictor alone, on hand-built curves and on the street
// car's physics.
std::vector<std::string> Keys(const Json& dictionary) {
  std::vector<std::string> keys;
  for (const auto& item : dictionary.items()) keys.push_back(item.key());
  return keys;
}

// Fields other than the type keep their defaults, which lets a test show what is written or left
// out when a field was not set.
SocketMessageRaceData Message(RaceMessageType type) {
  SocketMessageRaceData message;
  message.set_messageType(type);
  return message;
}

// --- The dictionary form ------------------------------------------------------------------------

TEST(RaceMessageDictionaryTest, UpdateCarriesItsFiveFieldsEvenWhenZeroOthersOnlyWhenSet) {
  auto update = Message(RaceMessageType::Update);
  update.set_carID(7);
  update.set_elapsedTime(3.5);
  // The ordered Json type keeps insertion order, so this checks the order of the keys too. The
  // five keys from "wsd" to "vel" appear though none was set; "carID" and "et" appear because they
  // hold non-zero values.
  EXPECT_EQ(Keys(RaceMessage::DictionaryForTransmission(update)),
            (std::vector<std::string>{"mt", "wsd", "ett", "ptt", "pos", "vel", "carID", "et"}));

  auto start = Message(RaceMessageType::CrossedStartingLine);
  start.set_carID(7);
  // Zero equals the default, so the key "rt" is left out even though the field was set. Nothing is
  // lost, because an absent key reads back as 0.0.
  start.set_reactionTime(0.0);
  start.set_wheelSpinDuration(1.0);  // not an update: left out
  const Json dictionary = RaceMessage::DictionaryForTransmission(start);
  EXPECT_EQ(Keys(dictionary), (std::vector<std::string>{"mt", "carID"}));
  const auto back = RaceMessage::RaceMessageFromDictionary(dictionary);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get_reactionTime(), 0.0);
  EXPECT_EQ(back->get_messageType(), RaceMessageType::CrossedStartingLine);

  auto finish = Message(RaceMessageType::CrossedFinishLine);
  finish.set_reactionTime(0.25);
  finish.set_elapsedTime(11.5);
  finish.set_trapSpeed(112.0);
  finish.set_sixtyFeetTime(1.75);
  finish.set_mph(110.0);
  finish.set_userID("u-1");
  EXPECT_EQ(Keys(RaceMessage::DictionaryForTransmission(finish)),
            (std::vector<std::string>{"mt", "rt", "et", "ts", "sft", "mph", "userID"}));
  // The fields set here are all ones that a finish message writes, so the copy read back can equal
  // the original in full.
  EXPECT_EQ(RaceMessage::RaceMessageFromDictionary(RaceMessage::DictionaryForTransmission(finish)),
            finish);
}

TEST(RaceMessageDictionaryTest, UpdateFieldsCountOnlyForTypeThreeAndIntsReadAsDoubles) {
  // Type 2 is not an update, so "ett" and "pos" are ignored and stay 0.0 without the message being
  // refused. "rt" counts for this type, and its integer 1 reads as 1.0.
  const Json fouled = {{"mt", 2}, {"carID", 9}, {"ett", 12.0}, {"pos", 100}, {"rt", 1}};
  const auto message = RaceMessage::RaceMessageFromDictionary(fouled);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->get_expectedTotalTime(), 0.0);
  EXPECT_EQ(message->get_position(), 0.0);
  EXPECT_EQ(message->get_reactionTime(), 1.0);
  EXPECT_EQ(message->get_carID(), 9);

  const Json update = {{"mt", 3}, {"ett", 12}, {"ptt", 11.5}, {"pos", 100}, {"vel", 80.25}};
  const auto read = RaceMessage::RaceMessageFromDictionary(update);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->get_expectedTotalTime(), 12.0);
  EXPECT_EQ(read->get_potentialTotalTime(), 11.5);
  EXPECT_EQ(read->get_position(), 100.0);
  EXPECT_EQ(read->get_velocity(), 80.25);
  EXPECT_EQ(read->get_wheelSpinDuration(), 0.0);  // absent keeps its default
}

TEST(RaceMessageDictionaryTest, MalformedDictionariesAreRefusedWithAWarning) {
  const double inf = std::numeric_limits<double>::infinity();
  // The integer fields are stricter than the double ones: 3.0 is refused as a message type
  // although it is a whole number, while an integer is accepted where a double is expected. A null
  // is refused too, unlike a missing key, which keeps its default. Infinity can be held in a Json
  // value in memory, so it needs its own check.
  const std::vector<std::pair<const char*, Json>> cases = {
      {"not a dictionary", Json::array({1, 2})},
      {"no message type", Json{{"carID", 3}}},
      {"message type as text", Json{{"mt", "3"}}},
      {"message type as double", Json{{"mt", 3.0}}},
      {"message type beyond 32 bits", Json{{"mt", int64_t{1} << 40}}},
      {"car id as double", Json{{"mt", 1}, {"carID", 3.5}}},
      {"car id as text", Json{{"mt", 1}, {"carID", "3"}}},
      {"user id as number", Json{{"mt", 1}, {"userID", 5}}},
      {"reaction time as text", Json{{"mt", 1}, {"rt", "0.2"}}},
      {"reaction time as bool", Json{{"mt", 1}, {"rt", true}}},
      {"elapsed time null", Json{{"mt", 4}, {"et", nullptr}}},
      {"update position as list", Json{{"mt", 3}, {"pos", Json::array()}}},
      {"update velocity infinite", Json{{"mt", 3}, {"vel", inf}}},
  };
  for (const auto& [name, dictionary] : cases) {
    // A new capture for each case, so a warning from an earlier one cannot satisfy the check.
    testsupport::LogCapture log;
    EXPECT_FALSE(RaceMessage::RaceMessageFromDictionary(dictionary)) << name;
    EXPECT_FALSE(log.Warnings().empty()) << name;
  }
}

// --- The link -----------------------------------------------------------------------------------

class RecordingSender : public LiveRaceSocketSender {
 public:
  // One record type serves both ways of sending: the flag tells which was used, and the payload of
  // the other stays empty. Keeping them in one list preserves the order across both.
  struct Sent {
    bool binary = false;
    SocketMessageRaceData message;
    Json data;
    std::string target;
    std::string raceID;
    std::string signature;
  };
  std::vector<Sent> sent;
  // What both send methods return. A refused message is recorded all the same.
  bool accept = true;

  bool SendGameDataBinary(const SocketMessageRaceData& message, const std::string& target,
                          const std::string& raceID, const PlayerRaceCarModel&,
                          const std::string& signature) override {
    sent.push_back({true, message, Json(), target, raceID, signature});
    return accept;
  }
  bool SendGameData(const Json& data, const std::string& target, const std::string& raceID,
                    const PlayerRaceCarModel&) override {
    sent.push_back({false, {}, data, target, raceID, ""});
    return accept;
  }
};

// Implements both receiving interfaces and writes to one list, so the order of calls can be
// checked across them. std::to_string prints doubles with six decimals, which is why 0.5 is
// expected as "0.500000".
class RecordingReceiver : public LiveRacingMessageReceiverProtocol,
                          public LiveRacingStagingMessageHandlerProtocol {
 public:
  std::vector<std::string> calls;
  void ReceivedCrossedStartingLineMessageForCarID(int carID, double reactionTime) override {
    calls.push_back("start " + std::to_string(carID) + " " + std::to_string(reactionTime));
  }
  void ReceivedUpdateMessageForCarID(int carID, double expected, double zero,
                                     double potential) override {
    calls.push_back("update " + std::to_string(carID) + " " + std::to_string(expected) + " " +
                    std::to_string(zero) + " " + std::to_string(potential));
  }
  void ReceivedFouledMessageForCarID(int carID) override {
    calls.push_back("fouled " + std::to_string(carID));
  }
  void ReceivedCrossedFinishLineMessageForCarID(int carID, double reactionTime,
                                                double elapsedTime) override {
    calls.push_back("finish " + std::to_string(carID) + " " + std::to_string(reactionTime) + " " +
                    std::to_string(elapsedTime));
  }
  void ReceivedStagedMessage() override { calls.push_back("staged"); }
};

class PlayerStore : public PlayerStoreService {
 public:
  std::shared_ptr<User> user = std::make_shared<User>();
  std::shared_ptr<User> SignedInUser() override { return user; }
};

class LiveRaceLinkTest : public ::testing::Test {
 protected:
  LiveRaceLinkTest() {
    // Has to precede the construction of the link, which reads the id once.
    store.user->UserID = "me-1";
    // This call fills the strings, which the car model then shares; the model is therefore built
    // after it.
    RaceCarData data = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(
        race_test::StreetCarInputs(), strings.get());
    car = std::make_unique<PlayerRaceCarModel>(data, strings);
    // Updates take their car id from the model, whereas the start, foul and finish calls are given
    // one as an argument.
    car->CarID = 101;
    link = std::make_unique<LiveRacingCommunicationsHelper>("them-2");
    link->RaceID = "race-77";
    // The link does not keep the receiver alive: the fixture's shared pointer owns it, and
    // dropping that pointer is how a later test makes the staging handler vanish.
    link->LiveRacingMessageReceiver = receiver;
    link->LiveRacingStagingMessageHandler = receiver;
  }

  // Members are destroyed in reverse order, so each slot installation must be declared after the
  // object it installs. The slot is then released while the object still exists.
  PlayerStore store;
  SlotInstallation<PlayerStoreService> storeSlot =
      ServiceSlot<PlayerStoreService>::InstallScoped(store);
  RecordingSender sender;
  SlotInstallation<LiveRaceSocketSender> senderSlot =
      ServiceSlot<LiveRaceSocketSender>::InstallScoped(sender);
  std::shared_ptr<CheatDetectionStrings> strings = std::make_shared<CheatDetectionStrings>();
  std::unique_ptr<PlayerRaceCarModel> car;
  std::shared_ptr<RecordingReceiver> receiver = std::make_shared<RecordingReceiver>();
  std::unique_ptr<LiveRacingCommunicationsHelper> link;
};

TEST_F(LiveRaceLinkTest, TakesThePlayersIdAtConstruction) {
  EXPECT_EQ(link->MyUserID, "me-1");
  EXPECT_EQ(link->OpponentUserID, "them-2");
  // A changed account must not alter the id of a link already made, since that id enters the
  // signatures.
  store.user->UserID = "changed";
  EXPECT_EQ(link->MyUserID, "me-1");
}

TEST_F(LiveRaceLinkTest, SendsEachKindSignedToTheOpponentAndThePingToItself) {
  // SendUpdate has no arguments for elapsed time, position and velocity; the link reads them from
  // the model, so they are set before sending.
  car->ElapsedTime = 4.25;
  car->State.Distance = 210.5;
  car->State.Velocity = 95.0;
  EXPECT_TRUE(link->SendStagingPing(*car));
  EXPECT_TRUE(link->SendStagedMessage(*car));
  EXPECT_TRUE(link->SendCrossedStartingLineMessageReactionTimePlayerRaceCar(101, 0.31, *car));
  EXPECT_TRUE(link->SendFouledMessage(101, *car));
  EXPECT_TRUE(link->SendUpdate(12.5, 12.25, 0.0, *car));
  EXPECT_TRUE(link->SendCrossedFinishLineMessage(101, 0.31, 11.9, 113.0, 112.5, 1.8, *car));
  // Stops the test here if a message is absent, as the code below indexes the list up to 5.
  ASSERT_EQ(sender.sent.size(), 6u);

  // The ping differs from the other five in three ways: it goes out as a dictionary, it is
  // addressed to the player's own id, and it carries no signature.
  const auto& ping = sender.sent[0];
  EXPECT_FALSE(ping.binary);
  EXPECT_EQ(ping.target, "me-1");
  EXPECT_EQ(ping.data, (Json{{"mt", 5}}));
  EXPECT_EQ(ping.raceID, "race-77");

  const RaceMessageType kinds[] = {RaceMessageType::Staged, RaceMessageType::CrossedStartingLine,
                                   RaceMessageType::Fouled, RaceMessageType::Update,
                                   RaceMessageType::CrossedFinishLine};
  // Starts at 1 to pass over the ping, so message i matches kinds[i - 1].
  for (size_t i = 1; i < sender.sent.size(); ++i) {
    const auto& sent = sender.sent[i];
    EXPECT_TRUE(sent.binary);
    EXPECT_EQ(sent.target, "them-2");
    EXPECT_EQ(sent.message.get_messageType(), kinds[i - 1]);
    // The sender's id is not put in the message, although the signature is computed with it.
    EXPECT_TRUE(sent.message.get_userID().empty());
    // The digest is computed again from the recorded message, so a field changed after signing
    // would show. The model has to stay unchanged between sending and this point. MD5 gives 128
    // bits, or 32 hexadecimal digits.
    EXPECT_EQ(sent.signature,
              RaceCheatPreventionHelper::MD5HashCar(*car, "race-77", "me-1", sent.message, true));
    EXPECT_EQ(sent.signature.size(), 32u);
  }
  const auto& update = sender.sent[4].message;
  EXPECT_EQ(update.get_carID(), 101);
  EXPECT_EQ(update.get_elapsedTime(), 4.25);
  EXPECT_EQ(update.get_position(), 210.5);
  EXPECT_EQ(update.get_velocity(), 95.0);
  EXPECT_EQ(update.get_expectedTotalTime(), 12.5);
  EXPECT_EQ(update.get_potentialTotalTime(), 12.25);
  const auto& finish = sender.sent[5].message;
  // The three figures have different values, so arguments passed on in the wrong order would be
  // caught.
  EXPECT_EQ(finish.get_trapSpeed(), 113.0);
  EXPECT_EQ(finish.get_mph(), 112.5);
  EXPECT_EQ(finish.get_sixtyFeetTime(), 1.8);
  // Another value, another digest.
  EXPECT_NE(sender.sent[2].signature, sender.sent[3].signature);
}

TEST_F(LiveRaceLinkTest, ReportsWhatTheSenderRefused) {
  // The sender's answer has to come back through both ways of sending: the foul goes out in binary
  // form and the ping as a dictionary.
  sender.accept = false;
  EXPECT_FALSE(link->SendFouledMessage(101, *car));
  EXPECT_FALSE(link->SendStagingPing(*car));
}

TEST_F(LiveRaceLinkTest, DispatchesOnlyTheOpponentsMessages) {
  auto start = Message(RaceMessageType::CrossedStartingLine);
  start.set_carID(5);
  start.set_reactionTime(0.5);
  link->ReceivedSocketDataOpponentUserID(start, "me-1");     // the ping's echo, our own id
  link->ReceivedSocketDataOpponentUserID(start, "third-3");  // a third party
  link->ReceivedSocketDataOpponentUserID(start, "");
  // The filter on the sender's id must hold for the dictionary overload as well as for the binary
  // one.
  link->ReceivedSocketDataOpponentUserID(Json{{"mt", 1}, {"carID", 5}}, "third-3");
  EXPECT_TRUE(receiver->calls.empty());

  link->ReceivedSocketDataOpponentUserID(start, "them-2");
  auto update = Message(RaceMessageType::Update);
  update.set_carID(5);
  update.set_expectedTotalTime(12.0);
  update.set_potentialTotalTime(11.0);
  // Set to a non-zero value to show that it is not passed on: the receiver's third number is still
  // 0.000000 in the expected call.
  update.set_wheelSpinDuration(0.75);
  link->ReceivedSocketDataOpponentUserID(update, "them-2");
  link->ReceivedSocketDataOpponentUserID(Json{{"mt", 2}, {"carID", 5}}, "them-2");
  link->ReceivedSocketDataOpponentUserID(Json{{"mt", 0}}, "them-2");
  link->ReceivedSocketDataOpponentUserID(Json{{"mt", 4}, {"carID", 5}, {"rt", 0.5}, {"et", 11}},
                                         "them-2");
  // The ping and any later type do nothing.
  link->ReceivedSocketDataOpponentUserID(Json{{"mt", 5}}, "them-2");
  // A well-formed message of an unknown type passes the reader, so it must be ignored at dispatch
  // and not reach a receiver.
  link->ReceivedSocketDataOpponentUserID(Json{{"mt", 9}, {"carID", 5}}, "them-2");
  link->ReceivedSocketDataOpponentUserID(Message(RaceMessageType::StagingPing), "them-2");
  EXPECT_EQ(receiver->calls,
            (std::vector<std::string>{"start 5 0.500000", "update 5 12.000000 0.000000 11.000000",
                                      "fouled 5", "staged", "finish 5 0.500000 11.000000"}));
}

// The first two messages fail when the dictionary is read. The other three are already typed
// messages and do not pass through that reader, so the link has to check their numbers itself.
// With the right sender id on all five, the id filter cannot be what stops them.
TEST_F(LiveRaceLinkTest, DropsMalformedAndNonFiniteMessagesWithAWarning) {
  testsupport::LogCapture log;
  link->ReceivedSocketDataOpponentUserID(Json{{"carID", 5}}, "them-2");
  link->ReceivedSocketDataOpponentUserID(Json{{"mt", "1"}}, "them-2");
  auto update = Message(RaceMessageType::Update);
  update.set_expectedTotalTime(std::numeric_limits<double>::quiet_NaN());
  link->ReceivedSocketDataOpponentUserID(update, "them-2");
  auto finish = Message(RaceMessageType::CrossedFinishLine);
  finish.set_elapsedTime(-std::numeric_limits<double>::infinity());
  link->ReceivedSocketDataOpponentUserID(finish, "them-2");
  // Not finite in a field the receiver does not read still marks a hostile peer.
  auto start = Message(RaceMessageType::CrossedStartingLine);
  start.set_velocity(std::numeric_limits<double>::infinity());
  link->ReceivedSocketDataOpponentUserID(start, "them-2");
  EXPECT_TRUE(receiver->calls.empty());
  // A lower bound, at least one warning per message on average; more are allowed.
  EXPECT_GE(log.Warnings().size(), 5u);
}

TEST_F(LiveRaceLinkTest, WithoutReceiversEachTypeLeavesItsBreadcrumb) {
  // Clears one link field directly, while the next line drops the owner behind the other. Both
  // routes must end in a breadcrumb, not in a call through an empty pointer.
  link->LiveRacingMessageReceiver.reset();
  receiver.reset();  // the staging handler is gone too
  testsupport::LogCapture log;
  for (const auto type :
       {RaceMessageType::Staged, RaceMessageType::CrossedStartingLine, RaceMessageType::Fouled,
        RaceMessageType::Update, RaceMessageType::CrossedFinishLine}) {
    link->ReceivedSocketDataOpponentUserID(Message(type), "them-2");
  }
  const auto crumbs = log.breadcrumbs();
  for (const char* text :
       {LiveRacingTexts::NoStagingHandler, LiveRacingTexts::NoReceiverStartingLine,
        LiveRacingTexts::NoReceiverFouled, LiveRacingTexts::NoReceiverUpdate,
        LiveRacingTexts::NoReceiverFinishLine}) {
    // The position of a breadcrumb is left open, so others may be recorded in between.
    EXPECT_NE(std::find(crumbs.begin(), crumbs.end(), text), crumbs.end()) << text;
  }
}

// --- The live predictor -------------------------------------------------------------------------

TEST(RaceLiveRacingHelperTest, BestTimeIsMinusTwoTenthsBeforeAnyUpdateAndFollowsUpdates) {
  RaceLiveRacingHelper::Curves curves;
  RacePositionalData start, end;
  end.Time = 10.0;
  end.Velocity = 300.0;
  end.Distance = 1500.0;
  // Two points are enough for a curve, and the same curve serves all four roles, since the best
  // time checked here depends on the updates alone.
  const std::vector<RacePositionalData> line = {start, end};
  curves.playerNormal = curves.playerIdealNoNitrous = curves.playerIdealAllNitrous =
      curves.opponentNoNitrous = line;
  RaceLiveRacingHelper helper(curves);
  // With no update yet the stored potential time counts as 0, and the fixed 0.2 s is still taken
  // off: 0 - 0.2 = -0.2. Callers can therefore get a negative time before the first update.
  EXPECT_DOUBLE_EQ(helper.OpponentBestPossibleTimeFromLastUpdate(), -0.2);
  // The last argument, the potential time, decides the result: 12.25 - 0.2 = 12.05. Using the
  // expected time of 12.5 would give 12.3.
  helper.UpdateOpponentDataWithCurrentPosition(100.0, 3.0, 12.5, 12.25);
  EXPECT_DOUBLE_EQ(helper.OpponentBestPossibleTimeFromLastUpdate(), 12.05);
}

TEST(RaceLiveRacingHelperTest, PredictsTheStreetCarNearItsOwnRun) {
  auto strings = std::make_shared<CheatDetectionStrings>();
  const RaceCarData data = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(
      race_test::StreetCarInputs(), strings.get());
  // Player and opponent get the same physics, so both sets of curves come from one car.
  RaceLiveRacingHelper helper(data, data);
  PlayerRaceCarModel car(data, strings);
  // At the line, standing: the ideal run without nitrous, about 12 s.
  const double predicted = helper.GetPlayerPredictedFinishTime(0.0, car);
  EXPECT_GT(predicted, 10.0);
  EXPECT_LT(predicted, 15.0);
  // The best time uses its own calculation, so it is held near the prediction and not equal to it.
  EXPECT_NEAR(helper.GetPlayerBestFinishTime(0.0, car), predicted, 2.0);
  // The opponent's resolver runs forward from the line once it has a reaction time.
  helper.UpdateOpponentDataWithReactionTime(0.3);
  // At 0.2 s the reaction time of 0.3 s has not yet passed. The comparison allows equality and
  // fixes no position for that moment; the next line requires real progress by 5 s.
  EXPECT_LE(helper.GetOpponentPositionAtTime(0.2), helper.GetOpponentPositionAtTime(5.0));
  EXPECT_GT(helper.GetOpponentPositionAtTime(5.0), 0.0);
}

}  // namespace
