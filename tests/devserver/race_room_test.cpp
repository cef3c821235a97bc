// The double's race rooms, spoken to by raw clients: race data relayed to its target in the
// sender's room under the sender's logged-in id (a forged sender is overwritten, the session key
// never passes on), the staged message once both racers have pinged, challenge RPCs with their
// sync sequence or the pending-race refusal, completed races recorded, and the times a room's
// computer racer is rated by.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <span>
#include <thread>
#include <variant>

#include "devserver/scripted_challenger.h"
#include "records/record_codec.h"
#include "records/socket_messages.h"
#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

using SocketMessages::RaceMessageType;
using SocketMessages::SocketMessageHeader;
using SocketMessages::SocketMessageRaceData;

class DoubleRaceRoomTest : public DevServerTest {
 protected:
  // A logged-in race connection in a room.
  struct Racer {
    Session session;
    std::shared_ptr<WsClient> ws = std::make_shared<WsClient>();
    Json users;  // the room's users as the log-in reply listed them
    Json room;   // the log-in reply's data
  };

  // The race log-in to the room; `more` adds entries (the racer's name, avatar version, car).
  Racer Join(const std::string& device, const std::string& room, const Json& more = Json::object()) {
    Racer racer;
    racer.session = Login(device);
    const Session& s = racer.session;
    EXPECT_TRUE(racer.ws->Connect(port(), "race?userID=" + s.userId));
    const Shared shared = Shared::FromSettings();
    const std::string stamp = "1798761601000";
    Json login{{"userID", s.userId}, {"token", LoginToken(shared, stamp, s.userId, s.sessionKey)},
               {"timeStamp", stamp}, {"roomID", room}};
    for (const auto& item : more.items()) login[item.key()] = item.value();
    racer.ws->SendText(TextFrame(51, 1, Json::array({login}), s.sessionKey, true, s.userId));
    const auto reply = racer.ws->Read();
    EXPECT_TRUE(reply);
    if (reply) {
      EXPECT_EQ(reply->Frame()["data"][0]["data"]["roomKey"], room);
      racer.users = reply->Frame()["data"][0]["data"]["users"];
      racer.room = reply->Frame()["data"][0]["data"];
    }
    // Each racer already in the room hears of the newcomer first (54, with its room entry).
    auto& inRoom = joined_[room];
    for (const std::weak_ptr<WsClient>& weak : inRoom) {
      const auto earlier = weak.lock();
      if (!earlier) continue;
      const auto heard = earlier->Read();
      EXPECT_TRUE(heard && !heard->binary) << "no arrival notice of " << s.userId;
      if (!heard || heard->binary) continue;
      const Json frame = heard->Frame();
      EXPECT_EQ(frame["a"], 54) << frame.dump();
      EXPECT_EQ(frame["data"][0]["userID"], s.userId) << frame.dump();
    }
    inRoom.push_back(racer.ws);
    return racer;
  }
  std::map<std::string, std::vector<std::weak_ptr<WsClient>>> joined_;

  static std::string Binary(const std::string& target, const std::string& claimedSender,
                            const std::string& sessionKey, RaceMessageType type,
                            const std::string& signature = "") {
    SocketMessageRaceData message;
    message.set_messageType(type);
    message.set_carID(7);
    message.set_reactionTime(0.25);
    std::string payload;
    records::WriteRecord(message, payload);
    SocketMessageHeader header;
    header.set_a(36);
    header.set_tid(target);
    header.set_u(claimedSender);
    header.set_sk(sessionKey);
    header.set_h(signature);
    header.set_id(5);
    header.set_data(records::Bytes(payload.begin(), payload.end()));
    std::string bytes;
    records::WriteRecord(header, bytes);
    return bytes;
  }

  static std::optional<std::pair<SocketMessageHeader, SocketMessageRaceData>> ReadRaceData(
      WsClient& ws, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto message = ws.Read(timeout);
    if (!message || !message->binary) return std::nullopt;
    SocketMessageHeader header;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(message->bytes.data());
    if (!records::ReadRecord(std::span<const std::uint8_t>(bytes, message->bytes.size()), header))
      return std::nullopt;
    SocketMessageRaceData data;
    if (!header.get_data() ||
        !records::ReadRecord(std::span<const std::uint8_t>(header.get_data()->data(),
                                                           header.get_data()->size()),
                             data))
      return std::nullopt;
    return std::make_pair(header, data);
  }

  // The double answers every ping, after whatever the connection sent before it; so once a racer
  // has read the answer, the double is done with the racer's earlier frames.
  static void Ping(Racer& racer, int packetId) {
    racer.ws->SendText(TextFrame(0, packetId, Json::array({Json{{"timeStamp", "1798761600000"}}}),
                                 racer.session.sessionKey, false, ""));
  }

  // Pings and expects the answer as the next frame: nothing was sent to the racer before it.
  static void ExpectNothingButThePingAnswer(Racer& racer, int packetId) {
    Ping(racer, packetId);
    const auto got = racer.ws->Read();
    ASSERT_TRUE(got) << "no answer to the ping";
    ASSERT_FALSE(got->binary) << "a binary frame arrived before the ping's answer";
    const Json frame = got->Frame();
    EXPECT_EQ(frame["a"], 0) << "another frame arrived before the ping's answer: " << frame.dump();
    EXPECT_EQ(frame["id"], packetId);
  }

  // A presence report (binary action 13) of the user.
  static std::string Presence(const std::string& userId, int value) {
    SocketMessages::SocketMessageUserStatusUpdate update;
    update.set_u(userId);
    update.set_s(static_cast<SocketMessages::SSUserPresence>(value));
    std::string payload;
    records::WriteRecord(update, payload);
    SocketMessageHeader header;
    header.set_a(13);
    header.set_id(9);
    header.set_data(records::Bytes(payload.begin(), payload.end()));
    std::string bytes;
    records::WriteRecord(header, bytes);
    return bytes;
  }

  // The next frame when it is a presence update: its user and value.
  static std::optional<std::pair<std::string, SocketMessages::SSUserPresence>> ReadPresence(WsClient& ws) {
    const auto heard = ws.Read();
    if (!heard || !heard->binary) return std::nullopt;
    SocketMessageHeader header;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(heard->bytes.data());
    if (!records::ReadRecord(std::span<const std::uint8_t>(bytes, heard->bytes.size()), header) ||
        header.get_a() != 13 || !header.get_data()) {
      return std::nullopt;
    }
    SocketMessages::SocketMessageUserStatusUpdate update;
    if (!records::ReadRecord(
            std::span<const std::uint8_t>(header.get_data()->data(), header.get_data()->size()), update)) {
      return std::nullopt;
    }
    return std::make_pair(update.get_u(), update.get_s());
  }

  // A completed-race report: the racer's own times, the opponent's as it saw them, its foul.
  static void Report(Racer& racer, int action, const std::string& race, double rt, double et,
                     bool fouled) {
    racer.ws->SendText(TextFrame(action, 7,
                                 Json::array({Json{{"userID", racer.session.userId},
                                                   {"raceID", race},
                                                   {"playerRT", rt},
                                                   {"et", et},
                                                   {"opponentRT", 0.5},
                                                   {"opponentET", 12.0},
                                                   {"playerFouled", fouled}}}),
                                 racer.session.sessionKey, false, ""));
  }

  static Json RaceDataPayload(const std::string& target, Json data,
                              const std::string& claimedSender) {
    return Json::array({Json{{"raceData", std::move(data)}, {"targetUserID", target},
                             {"roomID", "r-1"}, {"userID", claimedSender}}});
  }
};

TEST_F(DoubleRaceRoomTest, BinaryRaceDataReachesItsTargetUnderTheSendersLoggedInId) {
  Racer a = Join("device-a", "r-1");
  Racer b = Join("device-b", "r-1");
  Racer c = Join("device-c", "r-1");
  // c claims to be a; the double names c, and the session key stays behind.
  c.ws->SendBinary(Binary(b.session.userId, a.session.userId, c.session.sessionKey,
                          RaceMessageType::Fouled, "0123abcd"));
  const auto got = ReadRaceData(*b.ws);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->first.get_u(), c.session.userId);
  EXPECT_EQ(got->first.get_tid(), b.session.userId);
  EXPECT_EQ(got->first.get_rid(), "r-1");
  EXPECT_EQ(got->first.get_h(), "0123abcd");
  EXPECT_TRUE(got->first.get_sk().empty());
  EXPECT_EQ(got->second.get_messageType(), RaceMessageType::Fouled);
  EXPECT_EQ(got->second.get_carID(), 7);
  // Nobody else hears it: once c's frames are handled, a's next frame is its own ping's answer.
  ExpectNothingButThePingAnswer(c, 90);
  ExpectNothingButThePingAnswer(a, 91);
}

TEST_F(DoubleRaceRoomTest, TextRaceDataIsRelayedWithTheUserIdOverwrittenAndOnlyInTheRoom) {
  Racer a = Join("device-ta", "r-1");
  Racer b = Join("device-tb", "r-1");
  Racer elsewhere = Join("device-tc", "r-2");
  a.ws->SendText(TextFrame(36, 8, RaceDataPayload(b.session.userId, Json{{"mt", 1}},
                                                  "someone-else"),
                           a.session.sessionKey, false, ""));
  const auto got = b.ws->Read();
  ASSERT_TRUE(got);
  const Json frame = got->Frame();
  EXPECT_EQ(frame["a"], 36);
  EXPECT_EQ(frame["data"][0]["userID"], a.session.userId);
  EXPECT_EQ(frame["data"][0]["raceData"]["mt"], 1);
  // A target in another room hears nothing.
  elsewhere.ws->SendText(TextFrame(36, 9, RaceDataPayload(b.session.userId,
                                                          Json{{"mt", 1}}, ""),
                                   elsewhere.session.sessionKey, false, ""));
  ExpectNothingButThePingAnswer(elsewhere, 90);
  ExpectNothingButThePingAnswer(b, 91);
}

TEST_F(DoubleRaceRoomTest, BothRacersGetTheStagedMessageFromTheOtherOnceBothPinged) {
  Racer a = Join("device-sa", "r-1");
  Racer b = Join("device-sb", "r-1");
  const auto ping = [&](Racer& racer) {
    racer.ws->SendText(TextFrame(36, 3,
                                 RaceDataPayload(racer.session.userId,
                                                 Json{{"mt", 5}}, racer.session.userId),
                                 racer.session.sessionKey, false, ""));
  };
  ping(a);
  // The ping comes back to its sender (it is addressed to the sender); the staged message waits
  // for the other ping, so it is the next thing a hears.
  const auto echo = a.ws->Read();
  ASSERT_TRUE(echo);
  EXPECT_FALSE(echo->binary);
  EXPECT_EQ(echo->Frame()["data"][0]["userID"], a.session.userId);
  ping(b);
  ASSERT_TRUE(b.ws->Read());  // b's echo
  const auto toB = ReadRaceData(*b.ws);
  const auto toA = ReadRaceData(*a.ws);
  ASSERT_TRUE(toA);
  ASSERT_TRUE(toB);
  EXPECT_EQ(toA->second.get_messageType(), RaceMessageType::Staged);
  EXPECT_EQ(toA->first.get_u(), b.session.userId);
  EXPECT_EQ(toB->first.get_u(), a.session.userId);
}

TEST_F(DoubleRaceRoomTest, ChallengeRpcsAreAnsweredWithASyncSequenceOrThePendingRace) {
  Racer a = Join("device-ca", "r-1");
  const auto challenge = [&](int code, int packetId, bool withRoom = true) {
    Json payload{{"userID", a.session.userId}, {"targetUserID", "u-x"}, {"race", Json::object()},
                 {"messageCode", code}, {"flag", false}};
    if (withRoom) payload["roomID"] = "r-1";
    a.ws->SendText(TextFrame(48, packetId, Json::array({payload}), a.session.sessionKey, true,
                             a.session.userId));
    const auto reply = a.ws->Read();
    return reply ? reply->Frame() : Json();
  };
  Json first = challenge(0, 21);
  EXPECT_EQ(first["a"], 201);
  EXPECT_EQ(first["data"][0]["a"], 200);
  EXPECT_EQ(first["data"][0]["errorCode"], 0);
  const int64_t seq = first["data"][0]["data"][0]["syncSequence"].get<int64_t>();
  EXPECT_EQ(challenge(1, 22)["data"][0]["data"][0]["syncSequence"], seq + 1);

  server_->WithState([&](devserver::StateStore& state) { state.SetPendingRace(a.session.userId, "R-9"); });
  Json refused = challenge(0, 23);
  EXPECT_EQ(refused["data"][0]["errorCode"], 266);
  EXPECT_EQ(refused["data"][0]["errorDetails"]["raceID"], "R-9");
  // Only a challenge is refused; an accept still goes through.
  EXPECT_EQ(challenge(1, 24)["data"][0]["errorCode"], 0);
  // The claim clears it.
  EXPECT_EQ(As(a.session, "race/claim", Json{{"raceID", "R-9"}}).ErrorCode(), 0);
  EXPECT_EQ(challenge(0, 25)["data"][0]["errorCode"], 0);
  // A challenge without a room is refused as malformed.
  EXPECT_EQ(challenge(0, 26, false)["data"][0]["errorCode"], 611);
  // A plain challenge message (not an RPC) gets no answer.
  a.ws->SendText(TextFrame(48, 27, Json::array({Json{{"messageCode", 2}, {"roomID", "r-1"}}}),
                           a.session.sessionKey, false, ""));
  ExpectNothingButThePingAnswer(a, 90);
}

TEST_F(DoubleRaceRoomTest, ALeaveTakesTheRacerOutOfItsOwnRoomOnly) {
  Racer a = Join("device-la", "r-1");
  Racer b = Join("device-lb", "r-1");
  const auto leave = [&](const std::string& user, const std::string& room, int packetId) {
    Json payload{{"userID", user}, {"roomID", room}, {"username", "Ada"}, {"reason", 1}};
    a.ws->SendText(TextFrame(55, packetId, Json::array({payload}), a.session.sessionKey, true,
                             a.session.userId));
    const auto reply = a.ws->Read();
    return reply ? reply->Frame()["data"][0] : Json();
  };
  EXPECT_EQ(leave(a.session.userId, "r-2", 41)["errorCode"], 611) << "not the racer's room";
  EXPECT_EQ(leave(b.session.userId, "r-1", 42)["errorCode"], 611) << "not the racer itself";
  const Json left = leave(a.session.userId, "r-1", 43);
  EXPECT_EQ(left["errorCode"], 0);
  EXPECT_EQ(left["a"], 55);
  EXPECT_EQ(left["data"], Json::array());
  EXPECT_EQ(leave(a.session.userId, "r-1", 44)["errorCode"], 611) << "already out of the room";

  // Out of the room, race data from the other racer no longer reaches it.
  b.ws->SendText(TextFrame(36, 45, RaceDataPayload(a.session.userId, Json{{"mt", 1}}, ""),
                           b.session.sessionKey, false, ""));
  ExpectNothingButThePingAnswer(a, 46);
}

TEST_F(DoubleRaceRoomTest, CompletedRacesAreRecordedByRaceAndPlayer) {
  Racer a = Join("device-da", "r-1");
  for (const auto& [action, race] : std::vector<std::pair<int, std::string>>{
           {30, "R-1"}, {33, "R-2"}, {31, "R-1"}, {32, ""}}) {
    a.ws->SendText(TextFrame(action, 40 + action,
                             Json::array({Json{{"userID", a.session.userId}, {"raceID", race},
                                               {"et", 11.5}}}),
                             a.session.sessionKey, false, ""));
  }
  ASSERT_TRUE(Logged("without a race id"));
  std::vector<devserver::StateStore::CompletedRace> races;
  server_->WithState([&](devserver::StateStore& state) { races = state.CompletedRaces(a.session.userId); });
  ASSERT_EQ(races.size(), 2u);
  EXPECT_EQ(races[0].raceId, "R-2");
  EXPECT_EQ(races[0].action, 33);
  EXPECT_EQ(races[1].raceId, "R-1");
  EXPECT_EQ(races[1].action, 31);  // the second report replaced the first
  EXPECT_EQ(Json::parse(races[1].payload)["et"], 11.5);
}

// A room's computer racer runs the quarter mile in the larger of the room's value and a time near
// the rating of the player's car: the log-in's cars carry their stock car's fastest time, and a
// room's value is a time below it (a value in another unit, or a car without its rating, leaves
// the computer racer a time no race lasts).
TEST_F(DoubleRaceRoomTest, TheCarsRatingAndTheRoomsValueAreTimesAComputerRacerCanRun) {
  std::ifstream rows(std::string(VELOCARE_SOURCE_DIR) + "/data/sample/car.json");
  const Json cars = Json::parse(rows);
  Racer beginner = Join("device-rating", "room-1");
  Racer open = Join("device-rating-2", "room-2");
  const Json& user = beginner.session.payload["user"];
  const Json* current = nullptr;
  for (const Json& car : user["cars"]) {
    if (car["userCarID"] == user["currentUserCarID"]) current = &car;
  }
  ASSERT_TRUE(current) << user.dump();
  double minEt = 0;
  for (const Json& row : cars) {
    if (row["car_id"] == (*current)["carID"]) minEt = row["min_et"].get<double>();
  }
  ASSERT_GT(minEt, 0);
  EXPECT_DOUBLE_EQ((*current)["speedRating"].get<double>(), minEt);
  EXPECT_EQ(beginner.room["roomType"], 0);
  EXPECT_DOUBLE_EQ(beginner.room["roomValue"].get<double>(), 16.5);
  EXPECT_EQ(open.room["roomType"], 1);
  EXPECT_DOUBLE_EQ(open.room["roomValue"].get<double>(), 8.0);
  for (const Json& row : cars) {
    EXPECT_LT(open.room["roomValue"].get<double>(), row["min_et"].get<double>())
        << "car " << row["car_id"] << " is faster than an open room lets a computer racer be";
  }
}

class LiveOutcomeTest : public DoubleRaceRoomTest {};

TEST_F(LiveOutcomeTest, LiveRaceIsDecidedFromBothReportsAndSentToBoth) {
  struct Case {
    double rtA, etA;
    bool foulA;
    double rtB, etB;
    bool foulB;
    int actionA, actionB;
  };
  const Case cases[] = {
      {0.2, 11.0, false, 0.3, 11.0, false, 34, 35},      // a's total is lower
      {0.2, 11.001, false, 0.2, 11.0, false, 35, 34},    // a millisecond decides
      {0.25, 11.0, false, 0.5, 10.75, false, 344, 344},  // equal totals
      {0.2, 10.0, true, 0.3, 12.0, false, 35, 34},       // a fouled
      {0.2, 10.0, true, 0.3, 12.0, true, 355, 355},      // both fouled
      {0.3, 9000, false, 0.3, 9000, false, 344, 344},    // neither finished, equal reactions
      {0.2, 9000, false, 0.3, 9000, false, 34, 35},      // neither finished: the quicker reaction
  };
  Racer a = Join("device-la", "r-live");
  Racer b = Join("device-lb", "r-live");
  int n = 0;
  for (const Case& c : cases) {
    const std::string race = "L-" + std::to_string(++n);
    Report(a, c.actionA == 34 ? 30 : 31, race, c.rtA, c.etA, c.foulA);
    Report(b, 31, race, c.rtB, c.etB, c.foulB);
    const auto toA = a.ws->Read();
    const auto toB = b.ws->Read();
    ASSERT_TRUE(toA && toB) << race;
    EXPECT_EQ(toA->Frame()["a"], c.actionA) << race;
    EXPECT_EQ(toB->Frame()["a"], c.actionB) << race;
    const Json dataA = toA->Frame()["data"][0];
    EXPECT_EQ(dataA["raceID"], race);
    EXPECT_EQ(dataA["et"], c.etA);
    EXPECT_EQ(dataA["opponentET"], c.etB);
    EXPECT_EQ(dataA["playerFouled"], c.foulA);
    EXPECT_EQ(dataA["opponentFouled"], c.foulB);
    EXPECT_EQ(toB->Frame()["data"][0]["opponentRT"], c.rtA);
    // The race finish answers the decided record.
    const HttpResult finish =
        Post(port(), "race/finish", Json{{"userID", b.session.userId}, {"raceID", race}},
             b.session.sessionKey);
    const Json record = finish.payload["race"];
    if (c.actionA == 34) {
      EXPECT_EQ(record["winner"], a.session.userId) << race;
    }
    if (c.actionB == 34) {
      EXPECT_EQ(record["winner"], b.session.userId) << race;
    }
    EXPECT_EQ(record.value("tie", false), c.actionA == 344) << race;
    EXPECT_EQ(record.value("bothLose", false), c.actionA == 355) << race;
  }
  // A third report of a decided race changes nothing and sends nothing.
  Report(a, 30, "L-1", 0.1, 5.0, false);
  ExpectNothingButThePingAnswer(a, 90);
}

TEST_F(LiveOutcomeTest, AReporterWhoseOpponentNeverReportsWinsAfterTheTimeOut) {
  Racer a = Join("device-ta", "r-time");
  Racer b = Join("device-tb", "r-time");
  Report(a, 30, "T-1", 0.2, 11.0, false);
  // Before the time-out the race finish answers no record and nobody hears of an outcome.
  HttpResult finish =
      Post(port(), "race/finish", Json{{"userID", a.session.userId}, {"raceID", "T-1"}},
           a.session.sessionKey);
  EXPECT_FALSE(finish.payload.contains("race"));
  ExpectNothingButThePingAnswer(a, 90);
}

TEST_F(LiveOutcomeTest, ADecidedRaceIsListedForItsRoomWithItsRacersAndTheirCars) {
  const auto car = [](int userCarId) {
    return Json{{"messageVersion", 1}, {"carID", 1}, {"userCarID", userCarId}, {"wheelID", 4001}};
  };
  Racer a = Join("device-ra", "r-replay", {{"username", "Ana"}, {"imgVersion", 3}, {"car", car(11)}});
  Racer b = Join("device-rb", "r-replay", {{"username", "Bo"}, {"imgVersion", 4}, {"car", car(12)}});
  // The race is stored on the server's clock, the one the clients' since-times come from.
  server_->AdvanceClock(3600);
  // Ana reports first (her ping's answer follows her report), so she is the race's challenger.
  Report(a, 30, "R-1", 0.2, 11.0, false);
  ExpectNothingButThePingAnswer(a, 90);
  Report(b, 31, "R-1", 0.3, 11.5, false);
  ASSERT_TRUE(a.ws->Read() && b.ws->Read());
  const double aMinuteAgo =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() +
      3600 - 60;
  const HttpResult last =
      Post(port(), "race/last/id-r-replay/" + std::to_string(static_cast<int64_t>(aMinuteAgo)),
           Json{{"userID", a.session.userId}}, a.session.sessionKey);
  ASSERT_TRUE(last.payload.is_array()) << last.payload.dump();
  ASSERT_EQ(last.payload.size(), 1u) << last.payload.dump();
  const Json& record = last.payload[0];
  EXPECT_EQ(record["raceID"], "R-1");
  EXPECT_EQ(record["roomID"], "id-r-replay");
  EXPECT_EQ(record["messageVersion"], 1) << "a version the client reads";
  EXPECT_EQ(record["winner"], a.session.userId);
  EXPECT_EQ(record["challengeUserID"], a.session.userId);
  EXPECT_EQ(record["challengeUserNickName"], "Ana");
  EXPECT_EQ(record["imgVersion"], 3);
  EXPECT_EQ(record["ssUserCar"], car(11));
  EXPECT_EQ(record["challengeET"], 11.0);
  EXPECT_EQ(record["beingChallengedUserNickName"], "Bo");
  EXPECT_EQ(record["beingChallengedImgVersion"], 4);
  EXPECT_EQ(record["beingChallengedSSUserCar"], car(12));
  EXPECT_EQ(record["beingChallengedRT"], 0.3);
  // Another room lists none of it.
  const HttpResult other = Post(port(), "race/last/id-r-other", Json{{"userID", a.session.userId}},
                                a.session.sessionKey);
  EXPECT_EQ(other.payload, Json::array());
}

TEST_F(LiveOutcomeTest, RoomRacesOfTheFixtureAreListedInFileOrderAndABadFixtureStopsTheStart) {
  testsupport::TempDir dir;
  const auto write = [&](const std::string& name, const std::string& text) {
    const std::filesystem::path file = dir.path() / name;
    std::ofstream(file) << text;
    return file;
  };
  const auto race = [](const std::string& id, const std::string& room) {
    return Json{{"messageVersion", 1}, {"raceID", id}, {"roomID", room},
                {"challengeUserID", "u-ana"}, {"beingChallengedUserID", "u-bo"}};
  };
  const Json races = Json::array({race("F-2", "id-r-fixture"), race("F-1", "id-r-fixture"),
                                  race("F-3", "id-r-elsewhere")});
  const auto fixture = write("races.json", races.dump());
  StartServer([&](devserver::DevServerOptions& o) { o.roomRacesFixture = fixture; });
  const Session s = Login("device-fixture");
  const HttpResult last =
      Post(port(), "race/last/id-r-fixture", Json{{"userID", s.userId}}, s.sessionKey);
  EXPECT_EQ(last.payload, (Json::array({races[0], races[1]}))) << "as stored, in file order";
  // A racer's own races, whatever their room.
  const HttpResult own = Post(port(), "race/last/u-bo", Json{{"userID", s.userId}}, s.sessionKey);
  EXPECT_EQ(own.payload.size(), 3u);

  const std::pair<const char*, std::string> bad[] = {
      {"not a list", R"({"raceID": "F-1"})"},
      {"not JSON", "[{"},
      {"no race id", R"([{"challengeUserID": "a", "beingChallengedUserID": "b", "roomID": "r"}])"},
      {"one racer", R"([{"raceID": "F-1", "challengeUserID": "a", "roomID": "r"}])"},
      {"no room", R"([{"raceID": "F-1", "challengeUserID": "a", "beingChallengedUserID": "b"}])"},
      {"one race twice",
       R"([{"raceID": "F-1", "challengeUserID": "a", "beingChallengedUserID": "b", "roomID": "r"},
           {"raceID": "F-1", "challengeUserID": "b", "beingChallengedUserID": "a", "roomID": "r"}])"},
      {"not a record", R"([7])"},
  };
  for (const auto& [what, text] : bad) {
    SCOPED_TRACE(what);
    auto options = Options();
    options.database = dir.path() / (std::string(what) + ".sqlite");
    options.roomRacesFixture = write("bad.json", text);
    devserver::DevServer server(options);
    const auto error = server.Start();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(options.roomRacesFixture.string()), std::string::npos) << *error;
  }
}

class ShortTimeOutRaceRoomTest : public LiveOutcomeTest {
 protected:
  void SetUp() override {
    StartServer(
        [](devserver::DevServerOptions& o) { o.raceWonTimeout = std::chrono::milliseconds(0); });
  }
};

TEST_F(ShortTimeOutRaceRoomTest, TheReporterWinsOnceTheTimeOutHasPassed) {
  Racer a = Join("device-sa", "r-short");
  Racer b = Join("device-sb", "r-short");
  Report(a, 32, "S-1", 0.2, 11.0, false);
  const auto toA = a.ws->Read();
  ASSERT_TRUE(toA);
  EXPECT_EQ(toA->Frame()["a"], 34);
  EXPECT_EQ(toA->Frame()["data"][0]["opponentET"], 12.0);
  ExpectNothingButThePingAnswer(b, 90);  // the double does not know b raced
  const HttpResult finish =
      Post(port(), "race/finish", Json{{"userID", a.session.userId}, {"raceID", "S-1"}},
           a.session.sessionKey);
  EXPECT_EQ(finish.payload["race"]["winner"], a.session.userId);
  // b's late report is ignored: the race is decided.
  Report(b, 30, "S-1", 0.1, 10.0, false);
  ExpectNothingButThePingAnswer(b, 91);
}

// On a session's clock the race's time-out passes with the session's time, not the wall clock's:
// a finish before the clock has moved by it decides nothing, one after gives the race to the
// reporter.
class SessionClockRaceRoomTest : public LiveOutcomeTest {
 protected:
  void SetUp() override {
    StartServer([](devserver::DevServerOptions& o) {
      o.sessionClock = true;
      o.raceWonTimeout = std::chrono::milliseconds(15000);
    });
  }
};

TEST_F(SessionClockRaceRoomTest, TheReporterWinsOnceTheSessionsClockHasPassedTheTimeOut) {
  Racer a = Join("device-ca", "r-clock");
  Report(a, 32, "C-1", 0.2, 11.0, false);
  ExpectNothingButThePingAnswer(a, 92);  // the report is taken before the clock moves
  const auto finish = [&] {
    return Post(port(), "race/finish", Json{{"userID", a.session.userId}, {"raceID", "C-1"}},
                a.session.sessionKey);
  };
  server_->AdvanceClock(14.5);
  EXPECT_FALSE(finish().payload.contains("race")) << "decided before the time-out";
  server_->AdvanceClock(0.5);
  const HttpResult decided = finish();
  ASSERT_TRUE(decided.payload.contains("race")) << decided.body;
  EXPECT_EQ(decided.payload["race"]["winner"], a.session.userId);
}

// ---- The challenge role: ledger, relay, back-out settlement and claims ---------------------------

class DoubleChallengeRoleTest : public DoubleRaceRoomTest {
 protected:
  // A challenge RPC of the racer; the reply's entry (null when none came).
  Json Say(Racer& from, const Racer& to, int code, Json race) {
    return Say(from, to.session.userId, code, std::move(race));
  }
  Json Say(Racer& from, const std::string& to, int code, Json race, const std::string& room = "r-1") {
    Json payload{{"userID", from.session.userId}, {"roomID", room},
                 {"targetUserID", to}, {"race", std::move(race)},
                 {"messageCode", code}, {"flag", false}};
    from.ws->SendText(TextFrame(48, ++packet_, Json::array({payload}), from.session.sessionKey, true,
                                from.session.userId));
    const Json reply = Next(from, 201);
    return reply.is_null() ? reply : reply["data"][0];
  }
  // The next frame of the action that reaches the racer (others skipped); null when none comes.
  static Json Next(Racer& racer, int action) {
    for (int i = 0; i < 20; ++i) {
      const auto got = racer.ws->Read();
      if (!got) return Json();
      if (got->binary) continue;
      const Json frame = got->Frame();
      if (frame["a"] == action) return frame;
    }
    return Json();
  }
  // The next challenge message (action 48) the racer gets: its code and race.
  static std::pair<int, Json> Heard(Racer& racer) {
    const Json frame = Next(racer, 48);
    if (frame.is_null()) return {-1, Json()};
    const Json& message = frame["data"][0];
    return {message["messageCode"].get<int>(), message["race"]};
  }
  static Json Stakes(int64_t pot, int64_t call, int64_t raise, int64_t pinkSlips = 0) {
    return Json{{"clientRaceID", "c-9"}, {"bettingPoolAmount", pot}, {"callAmount", call},
                {"raiseAmount", raise}, {"pinkSlipCount", pinkSlips}};
  }
  int packet_ = 100;
};

TEST_F(DoubleChallengeRoleTest, AChallengeIsRelayedBookedAndSettledWhenARacerBacksOut) {
  Racer a = Join("device-ra", "r-1");
  Racer b = Join("device-rb", "r-1");
  const int64_t coinsA = Coins(a.session.userId), coinsB = Coins(b.session.userId);
  ASSERT_GE(coinsA, 500);
  ASSERT_GE(coinsB, 500);

  // The challenge: its race id in the reply and, as code 12, to both; the challenge goes to B.
  const Json opened = Say(a, b, 0, Stakes(0, 0, 0));
  ASSERT_EQ(opened["errorCode"], 0);
  const std::string raceId = opened["data"][0]["raceID"].get<std::string>();
  EXPECT_FALSE(raceId.empty());
  auto [code, race] = Heard(a);
  EXPECT_EQ(code, 12);
  EXPECT_EQ(race["raceID"], raceId);
  std::tie(code, race) = Heard(b);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(race["raceID"], raceId);
  EXPECT_EQ(Heard(b).first, 12);

  // B accepts paying an opening call of 100; A hears the pot.
  ASSERT_EQ(Say(b, a, 1, Stakes(0, 100, 0))["errorCode"], 0);
  std::tie(code, race) = Heard(a);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(race["bettingPoolAmount"], 100);
  EXPECT_EQ(Coins(b.session.userId), coinsB - 100);

  // Stakes that disagree with the ledger or the purse, and hostile values, are refused.
  struct Refusal {
    const char* name;
    Json stakes;
  };
  const std::vector<Refusal> refusals = {
      {"another pot", Stakes(90, 0, 50)},
      {"another call", Stakes(100, 30, 50)},
      {"a negative raise", Stakes(100, 0, -50)},
      {"five pink slips", Stakes(100, 0, 0, 5)},
      {"more than the purse", Stakes(100, 0, coinsA + 1)},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Say(a, b, 4, r.stakes)["errorCode"], 267);
  }
  EXPECT_EQ(Coins(a.session.userId), coinsA);

  // A raises 200: B hears the new pot and what it owes; B calls it.
  ASSERT_EQ(Say(a, b, 4, Stakes(100, 0, 200))["errorCode"], 0);
  std::tie(code, race) = Heard(b);
  EXPECT_EQ(code, 4);
  EXPECT_EQ(race["bettingPoolAmount"], 300);
  EXPECT_EQ(race["callAmount"], 200);
  EXPECT_EQ(Coins(a.session.userId), coinsA - 200);

  // While the race is in play its claim is refused with the race.
  const HttpResult early = As(a.session, "race/claim", Json{{"raceID", raceId}});
  EXPECT_EQ(early.ErrorCode(), 159);
  EXPECT_EQ(early.payload["race"]["bettingPoolAmount"], 300);

  // B backs out: A wins the pot, B hears the verdict with its penalty, A the back-out.
  ASSERT_EQ(Say(b, a, 6, Stakes(300, 200, 0))["errorCode"], 0);
  std::tie(code, race) = Heard(b);
  EXPECT_EQ(code, 9);
  EXPECT_EQ(race["beingChallengedUserSC"], -5);
  std::tie(code, race) = Heard(a);
  EXPECT_EQ(code, 6);
  EXPECT_EQ(Coins(a.session.userId), coinsA - 200 + 300);
  EXPECT_EQ(Coins(b.session.userId), coinsB - 100);

  // A's claim answers the settled race with A's balance.
  const HttpResult claim = As(a.session, "race/claim", Json{{"raceID", raceId}});
  ASSERT_EQ(claim.ErrorCode(), 0);
  EXPECT_EQ(claim.payload["race"]["winner"], a.session.userId);
  EXPECT_EQ(claim.payload["race"]["bettingPoolAmount"], 300);
  EXPECT_EQ(claim.payload["coins"], coinsA + 100);
}

// ---- The scripted opponent: seated in the room, answering after its delays ----------------------

// The live race of a booked challenge is decided as the challenge's sides (whoever reports first),
// pays the pot to the winner and each racer the room prize of its car's class (the sample's
// Street class: 400 won, 100 lost).
TEST_F(DoubleChallengeRoleTest, ABookedRaceKeepsTheChallengesSidesAndPaysThePotAndTheClassPrizes) {
  Racer a = Join("device-pa", "r-1");
  Racer b = Join("device-pb", "r-1");
  const int64_t coinsA = Coins(a.session.userId), coinsB = Coins(b.session.userId);
  const Json opened = Say(a, b, 0, Stakes(0, 0, 0));
  const std::string raceId = opened["data"][0]["raceID"].get<std::string>();
  ASSERT_EQ(Say(b, a, 1, Stakes(0, 0, 0))["errorCode"], 0);
  ASSERT_EQ(Say(b, a, 4, Stakes(0, 0, 200))["errorCode"], 0);
  ASSERT_EQ(Say(a, b, 5, Stakes(200, 200, 0))["errorCode"], 0);
  EXPECT_EQ(Coins(a.session.userId), coinsA - 200);
  EXPECT_EQ(Coins(b.session.userId), coinsB - 200);

  // The challenged racer reports first, and wins.
  Report(b, 30, raceId, 0.5, 11.0, false);
  Report(a, 31, raceId, 0.5, 11.5, false);
  EXPECT_FALSE(Next(b, 34).is_null()) << "b hears it won";
  EXPECT_FALSE(Next(a, 35).is_null()) << "a hears it lost";
  EXPECT_EQ(Coins(b.session.userId), coinsB - 200 + 400 + 400);
  EXPECT_EQ(Coins(a.session.userId), coinsA - 200 + 100);
  const HttpResult finish = As(a.session, "race/finish", Json{{"raceID", raceId}});
  const Json record = finish.payload["race"];
  EXPECT_EQ(record["challengeUserID"], a.session.userId);
  EXPECT_EQ(record["beingChallengedUserID"], b.session.userId);
  EXPECT_EQ(record["challengeET"], 11.5);
  EXPECT_EQ(record["winner"], b.session.userId);
  EXPECT_EQ(record["bettingPoolAmount"], 400);
}

// The room hears of a booked race when the last call starts it and when it is decided, under the
// racers' names as the room lists them: a win, a tie and both fouled. A racer of another room
// hears nothing.
TEST_F(DoubleChallengeRoleTest, ABookedRaceIsAnnouncedInItsRoomAtItsStartAndItsResult) {
  struct Case {
    const char* what;
    double etA, etB;
    bool foulA, foulB;
    const char* result;
  };
  int n = 0;
  for (const Case c : {Case{"the challenged wins", 11.5, 11.0, false, false, "Bob beat Ann"},
                       Case{"a tie", 11.0, 11.0, false, false, "Ann and Bob tied"},
                       Case{"both foul", 11.0, 11.0, true, true, "Ann and Bob both fouled"}}) {
    SCOPED_TRACE(c.what);
    // The room the messages name, as the other cases' racers, who have left it by now.
    const std::string room = "r-1";
    ++n;
    Racer a = Join("device-ta-" + std::to_string(n), room, Json{{"username", "Ann"}});
    Racer b = Join("device-tb-" + std::to_string(n), room, Json{{"username", "Bob"}});
    Racer watcher = Join("device-tw-" + std::to_string(n), room);
    Racer elsewhere = Join("device-te-" + std::to_string(n), "r-2");
    Json stakes = Stakes(0, 0, 0);
    stakes["clientRaceID"] = "c-told-" + std::to_string(n);
    const Json opened = Say(a, b, 0, stakes);
    const std::string raceId = opened["data"][0].value("raceID", std::string());
    ASSERT_FALSE(raceId.empty()) << opened.dump();
    ASSERT_EQ(Say(b, a, 1, stakes)["errorCode"], 0);
    Json raise = Stakes(0, 0, 200);
    raise["clientRaceID"] = stakes["clientRaceID"];
    ASSERT_EQ(Say(b, a, 4, raise)["errorCode"], 0);
    Json call = Stakes(200, 200, 0);
    call["clientRaceID"] = stakes["clientRaceID"];
    ASSERT_EQ(Say(a, b, 5, call)["errorCode"], 0);
    for (Racer* racer : {&a, &b, &watcher}) {
      const Json started = Next(*racer, 61);
      ASSERT_FALSE(started.is_null()) << racer->session.userId;
      EXPECT_EQ(started["data"][0]["announcement"], "Ann races Bob");
      EXPECT_EQ(started["data"][0]["announcementType"], 3);
      EXPECT_EQ(started["data"][0]["raceID"], raceId);
    }
    Report(a, 30, raceId, 0.5, c.etA, c.foulA);
    Report(b, 30, raceId, 0.5, c.etB, c.foulB);
    for (Racer* racer : {&a, &b, &watcher}) {
      const Json result = Next(*racer, 61);
      ASSERT_FALSE(result.is_null()) << racer->session.userId;
      EXPECT_EQ(result["data"][0]["announcement"], c.result);
      EXPECT_EQ(result["data"][0]["announcementType"], 4);
      EXPECT_EQ(result["data"][0]["raceID"], raceId);
    }
    // Sent to its room at once, so that by now another room would have heard it too.
    EXPECT_FALSE(elsewhere.ws->Read(std::chrono::milliseconds(200))) << "another room hears nothing";
  }
}

// ---- The room races' prizes: the daily limits and the team's perks -----------------------------

// The double on the sample rows with daily limits of two wins and two losses and a prize day that
// starts twelve hours after the hour now (so that the wall clock never crosses it in a test), its
// players starting in car 4 (the sample's Muscle class: 1500 won, 350 lost).
class RoomPrizeTest : public DoubleChallengeRoleTest {
 protected:
  static constexpr int64_t kWin = 1500;
  static constexpr int64_t kLoss = 350;

  void SetUp() override {
    rows_ = dir_.path() / "rows";
    std::filesystem::create_directories(rows_);
    const auto sample = std::filesystem::path(VELOCARE_SOURCE_DIR) / "data" / "sample";
    for (const auto& file : std::filesystem::directory_iterator(sample)) {
      if (file.path().extension() == ".json") {
        std::filesystem::copy_file(file.path(), rows_ / file.path().filename());
      }
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    resetHour_ = (seconds / 3600 + 12) % 24;
    const auto settingsFile = rows_ / "game_settings.json";
    std::ifstream in(settingsFile);
    Json settings = Json::parse(in);
    in.close();
    for (Json& row : settings) {
      const Json name = row["property_name"];
      if (name == "dailyWinLimit" || name == "dailyLoseLimit") row["property_value"] = 2;
      if (name == "dcResetHourInUTC") row["property_value"] = resetHour_;
    }
    std::ofstream(settingsFile) << settings.dump();
    Start();
  }
  void Start() {
    joined_.clear();
    StartServer([this](devserver::DevServerOptions& options) {
      options.catalogueRows = rows_;
      options.startingCarIds = {4};
    });
  }
  // The server clock half a minute before the next prize day starts.
  void ToTheDaysLastHalfMinute() {
    const double now = server_->ServerTime();
    const double offset = static_cast<double>(resetHour_ * 3600);
    const double next = std::floor((now - offset) / 86400) * 86400 + offset + 86400;
    server_->AdvanceClock(next - 30 - now);
  }

  // A booked challenge of the winner against the loser, raced in r-1: the coins each gained.
  std::pair<int64_t, int64_t> Race(Racer& winner, Racer& loser, bool loserFouled) {
    const int64_t winnerBefore = Coins(winner.session.userId);
    const int64_t loserBefore = Coins(loser.session.userId);
    Json stakes = Stakes(0, 0, 0);
    stakes["clientRaceID"] = "c-prize-" + std::to_string(++races_);
    const Json opened = Say(winner, loser, 0, stakes);
    EXPECT_EQ(opened["errorCode"], 0) << opened.dump();
    const std::string raceId = opened["data"][0].value("raceID", std::string());
    EXPECT_EQ(Say(loser, winner, 1, stakes)["errorCode"], 0);
    Report(winner, 30, raceId, 0.5, 11.0, false);
    Report(loser, 31, raceId, 0.5, 11.5, loserFouled);
    EXPECT_FALSE(Next(winner, 34).is_null()) << "the winner hears it won";
    EXPECT_FALSE(Next(loser, 35).is_null()) << "the loser hears it lost";
    return {Coins(winner.session.userId) - winnerBefore, Coins(loser.session.userId) - loserBefore};
  }

  // A race of a against b and what each must have gained by it.
  struct Step {
    const char* what;
    bool aWins;
    bool loserFouled;
    int64_t a;
    int64_t b;
  };
  void Run(Racer& a, Racer& b, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      if (step.aWins) {
        EXPECT_EQ(Race(a, b, step.loserFouled), std::make_pair(step.a, step.b));
      } else {
        EXPECT_EQ(Race(b, a, step.loserFouled), std::make_pair(step.b, step.a));
      }
    }
  }
  static std::pair<Json, Json> Counters(const Racer& racer) {
    const Json& extras = racer.session.payload["extraLoginInfo"];
    return {extras["dpWins"], extras["dpLosses"]};
  }

  std::filesystem::path rows_;
  int64_t resetHour_ = 0;
  int races_ = 0;
};

TEST_F(RoomPrizeTest, PrizesStopAtTheDailyLimitsOutlastARestartAndComeBackWithTheNextPrizeDay) {
  Racer a = Join("device-la", "r-1");
  Racer b = Join("device-lb", "r-1");
  EXPECT_EQ(Counters(a), std::make_pair(Json(0), Json(0)));
  Run(a, b,
      {{"a's first win, b's first loss", true, false, kWin, kLoss},
       {"a's second win; b fouled: paid nothing, not counted", true, true, kWin, 0},
       {"a's third win, over the limit; b's second loss", true, false, 0, kLoss},
       {"b's first win, a's first loss", false, false, kLoss, kWin},
       {"a's fourth win, b's third loss", true, false, 0, 0}});

  // The counts are the state file's: a restart of the double on it keeps them, and the log-in
  // tells them.
  server_.reset();
  Start();
  a = Join("device-la", "r-1");
  b = Join("device-lb", "r-1");
  EXPECT_EQ(Counters(a), std::make_pair(Json(4), Json(1)));
  EXPECT_EQ(Counters(b), std::make_pair(Json(1), Json(3)));
  Run(a, b, {{"after the restart", true, false, 0, 0}});

  // The prize day ends at the reset hour, not a day after the first race.
  ToTheDaysLastHalfMinute();
  Run(a, b, {{"the day's last half minute", true, false, 0, 0}});
  server_->AdvanceClock(60);
  Run(a, b, {{"the next prize day", true, false, kWin, kLoss}});
  EXPECT_EQ(Counters(Join("device-la", "r-2")), std::make_pair(Json(1), Json(0)));
}

// A room race against a computer racer, reported by the player alone, pays as one against a player
// does: the class's win prize, its lose prize, nothing for a lost race the player fouled, and
// nothing beyond the day's limits, whichever kind of race filled them.
TEST_F(RoomPrizeTest, AComputerRacersRoomRacePaysAsTheClientCountsItWithinTheSameLimits) {
  const Session player = Login("device-ai");
  const int64_t car = player.payload["user"]["currentUserCarID"].get<int64_t>();
  struct Case {
    const char* what;
    int won;
    bool fouled;
    int64_t prize;
  };
  double reportTime = 1798761600.5;
  for (const Case& c : {Case{"the first win", 1, false, kWin}, Case{"the first loss", 0, false, kLoss},
                        Case{"a fouled loss: not counted", 0, true, 0}, Case{"the second win", 1, true, kWin},
                        Case{"a third win, over the limit", 1, false, 0}}) {
    SCOPED_TRACE(c.what);
    const int64_t before = Coins(player.userId);
    const Json result{{"userID", player.userId}, {"userCarID", car}, {"won", c.won},
                      {"fouled", c.fouled}, {"reportTime", reportTime += 60}};
    const HttpResult answer = Post(port(), "race/finish_ai", result, player.sessionKey);
    ASSERT_EQ(answer.ErrorCode(), 0) << answer.body.substr(0, 300);
    EXPECT_EQ(Coins(player.userId) - before, c.prize);
  }
}

// A racer whose team owns cities of the prize perks gets its prizes raised by the first such city
// in the team-cities reply's order (rounded up), as the client raises them; a teamless racer does
// not.
TEST_F(RoomPrizeTest, TheTeamsFirstCityOfAPrizesPerkRaisesItsRacersPrize) {
  Racer a = Join("device-ta", "r-1");
  Racer b = Join("device-tb", "r-1");
  server_->WithState(
      [&](devserver::StateStore& state) { state.SetTeam(a.session.userId, "team-perk"); });
  const auto city = [](int id, int perkType, int value, const char* team) {
    return Json{{"TurfWarCityID", id}, {"PerkType", perkType}, {"Value", value},
                {"owner", {{"TeamID", team}}}};
  };
  const Json cities{city(301, 3, 50, "team-perk"), city(302, 8, 7, "team-perk"),
                    city(303, 8, 90, "team-perk"), city(304, 1, 3, "team-perk"),
                    city(305, 1, 40, "team-other")};
  ASSERT_FALSE(server_->SetTurfWarSeason(Json{{"cities", cities}}));
  const HttpResult owned = As(a.session, "turfwar/team_cities", Json::object());
  ASSERT_EQ(owned.payload["cities"].size(), 4u) << owned.body;
  EXPECT_EQ(owned.payload["cities"][1]["perkType"], 8);
  EXPECT_EQ(owned.payload["cities"][1]["value"], 7) << "the client reads the perk's size here";
  Run(a, b,
      {{"a wins: 7% more", true, false, 1605, kLoss},
       {"a loses: 3% more, rounded up", false, false, 361, kWin}});
}

TEST(ScriptedChallengeSteps, StartOptionsReadAsStepsOrAreRefused) {
  using Action = devserver::ScriptedChallengeStep::Action;
  const auto read = devserver::ParseScriptedChallengeSteps("accept@0.5,bet:200:1,call@2,backout@0,silent");
  ASSERT_TRUE(std::holds_alternative<std::vector<devserver::ScriptedChallengeStep>>(read));
  const auto& steps = std::get<std::vector<devserver::ScriptedChallengeStep>>(read);
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].action, Action::Accept);
  EXPECT_EQ(steps[0].delay, std::chrono::milliseconds(500));
  EXPECT_EQ(steps[1].action, Action::Bet);
  EXPECT_EQ(steps[1].raise, 200);
  EXPECT_EQ(steps[1].pinkSlips, 1);
  EXPECT_EQ(steps[1].delay, std::chrono::milliseconds(1000));  // the default
  EXPECT_EQ(steps[2].delay, std::chrono::milliseconds(2000));
  EXPECT_EQ(steps[3].action, Action::BackOut);
  EXPECT_EQ(steps[3].delay, std::chrono::milliseconds(0));
  EXPECT_EQ(steps[4].action, Action::Silent);
  for (const char* refused : {"wave", "bet", "bet:-5", "bet:200:3", "bet:99999999999", "call:5",
                              "accept@-1", "accept@4000", "accept@x", "accept,,call", "bet:1:2:3"}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(devserver::ParseScriptedChallengeSteps(refused)))
        << refused;
  }
}

class DoubleScriptedOpponentTest : public DoubleChallengeRoleTest {
 protected:
  static constexpr const char* kOpponent = "scripted-racer";

  void SetUp() override {
    StartServer(
        [](devserver::DevServerOptions& o) { o.raceWonTimeout = std::chrono::milliseconds(0); });
  }
  void Seat(const std::string& steps, int64_t coins = 1000000) {
    devserver::ScriptedChallenger opponent;
    opponent.steps = std::get<std::vector<devserver::ScriptedChallengeStep>>(
        devserver::ParseScriptedChallengeSteps(steps));
    opponent.coins = coins;
    server_->SetScriptedChallenger(opponent);
  }
  // The challenge of the scripted opponent with an opening call of 100; the race id.
  std::string Challenge(Racer& racer) {
    const Json opened = Say(racer, kOpponent, 0, Stakes(0, 100, 0));
    EXPECT_EQ(opened["errorCode"], 0);
    EXPECT_EQ(Heard(racer).first, 12);
    return opened["data"][0].value("raceID", std::string());
  }
  // The pot the ledger holds for a race in play (the claim's refusal shows it); -1 when settled.
  int64_t LedgerPot(const Racer& racer, const std::string& raceId) {
    const HttpResult claim = As(racer.session, "race/claim", Json{{"raceID", raceId}});
    if (claim.ErrorCode() != 159) return -1;
    return claim.payload["race"]["bettingPoolAmount"].get<int64_t>();
  }
};

TEST_F(DoubleScriptedOpponentTest, ItIsListedAcceptsBetsAndCallsAfterItsDelaysAndLosesOnTheTimeOut) {
  Seat("accept@0.3,bet:200@0.1,call@0.1");
  Racer a = Join("device-so", "r-1");
  ASSERT_EQ(a.users.size(), 2u);
  EXPECT_EQ(a.users[0]["userID"], kOpponent);
  EXPECT_EQ(a.users[0]["presence"], 3);
  EXPECT_EQ(a.users[0]["ssUserCar"]["carID"], 1);
  const int64_t coins = Coins(a.session.userId);

  const auto start = std::chrono::steady_clock::now();
  const std::string raceId = Challenge(a);
  auto [code, race] = Heard(a);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_EQ(code, 1);
  EXPECT_EQ(race["raceID"], raceId);
  EXPECT_EQ(race["bettingPoolAmount"], 100);
  EXPECT_EQ(race["beingChallengedSSUserCar"]["carID"], 1);
  // Having accepted it moves first: a raise of 200, which the player owes.
  std::tie(code, race) = Heard(a);
  EXPECT_EQ(code, 4);
  EXPECT_EQ(race["bettingPoolAmount"], 300);
  EXPECT_EQ(race["callAmount"], 200);
  EXPECT_EQ(LedgerPot(a, raceId), 300);

  // The player calls 200 and raises 100; the opponent calls the 100.
  ASSERT_EQ(Say(a, kOpponent, 4, Stakes(300, 200, 100))["errorCode"], 0);
  std::tie(code, race) = Heard(a);
  EXPECT_EQ(code, 5);
  EXPECT_EQ(race["bettingPoolAmount"], 700);
  EXPECT_EQ(race["callAmount"], 0);
  EXPECT_EQ(Coins(a.session.userId), coins - 300);
  EXPECT_EQ(LedgerPot(a, raceId), 700);
  // Its call starts the race: the room hears of it.
  const Json started = Next(a, 61);
  ASSERT_FALSE(started.is_null());
  EXPECT_EQ(started["data"][0]["announcementType"], 3);
  EXPECT_EQ(started["data"][0]["raceID"], raceId);

  // Staged at once against it.
  a.ws->SendText(TextFrame(36, 60,
                           RaceDataPayload(kOpponent, Json{{"mt", 5}}, a.session.userId),
                           a.session.sessionKey, false, ""));
  const auto staged = ReadRaceData(*a.ws);
  ASSERT_TRUE(staged);
  EXPECT_EQ(staged->first.get_u(), kOpponent);
  EXPECT_EQ(staged->second.get_messageType(), RaceMessageType::Staged);

  // It never reports: the player's report wins by the time-out, and the pot is the player's.
  a.ws->SendText(TextFrame(30, 61,
                           Json::array({Json{{"userID", a.session.userId}, {"raceID", raceId},
                                             {"playerRT", 0.2}, {"et", 11.0}}}),
                           a.session.sessionKey, false, ""));
  EXPECT_EQ(Next(a, 34)["data"][0]["raceID"], raceId);
  const HttpResult claim = As(a.session, "race/claim", Json{{"raceID", raceId}});
  ASSERT_EQ(claim.ErrorCode(), 0);
  EXPECT_EQ(claim.payload["race"]["winner"], a.session.userId);
  EXPECT_EQ(claim.payload["race"]["bettingPoolAmount"], 700);
  // The pot, and the Street class's win prize of a room race.
  EXPECT_EQ(claim.payload["coins"], coins - 300 + 700 + 400);
}

// Its car is listed with the catalogue car's stock set-up (a client loads the car from it), and it
// reports itself free to a player only once that player reports itself free in the room: never
// after a delay of its own, never for a busy report or one on the main socket.
TEST_F(DoubleScriptedOpponentTest, ItsStockCarIsListedAndItIsFreeOnceThePlayerIs) {
  Seat("accept");
  Racer a = Join("device-sf", "r-1");
  ASSERT_EQ(a.users.size(), 2u);
  const Json& car = a.users[0]["ssUserCar"];
  EXPECT_EQ(car["wheelID"], 4001);
  EXPECT_EQ(car["diameter"], 15);
  EXPECT_EQ(car["tireID"], 5001);
  EXPECT_TRUE(car["bodyColorID"].is_number_integer());

  a.ws->SendBinary(Presence(a.session.userId, 2));
  ExpectNothingButThePingAnswer(a, 70);

  a.ws->SendBinary(Presence(a.session.userId, 1));
  const auto heard = ReadPresence(*a.ws);
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->first, kOpponent);
  EXPECT_EQ(heard->second, SocketMessages::SSUserPresence::Online);
}

TEST_F(DoubleScriptedOpponentTest, ItsBetIsBookedAndItsBackOutSettlesThePotForThePlayer) {
  Seat("accept@0,bet:300:1@0,backout@0");
  Racer a = Join("device-sb", "r-1");
  const int64_t coins = Coins(a.session.userId);
  const std::string raceId = Challenge(a);
  EXPECT_EQ(Heard(a).first, 1);
  // Its bet: a raise of 300 with a pink slip over the opening 100.
  auto [code, race] = Heard(a);
  EXPECT_EQ(code, 4);
  EXPECT_EQ(race["bettingPoolAmount"], 400);
  EXPECT_EQ(race["callAmount"], 300);
  EXPECT_EQ(race["raiseAmount"], 300);
  EXPECT_EQ(race["pinkSlipCount"], 1);
  // A bet at another pot, or by a third racer, is refused; the call with a raise of 50 is
  // booked, and it backs out.
  EXPECT_EQ(Say(a, kOpponent, 4, Stakes(500, 300, 50, 1))["errorCode"], 267);
  Racer third = Join("device-st", "r-1");
  EXPECT_EQ(Say(third, kOpponent, 4, Stakes(400, 300, 50, 1))["errorCode"], 267);
  ASSERT_EQ(Say(a, kOpponent, 4, Stakes(400, 300, 50, 1))["errorCode"], 0);
  std::tie(code, race) = Heard(a);
  EXPECT_EQ(code, 6);
  EXPECT_EQ(race["winner"], a.session.userId);
  EXPECT_EQ(race["loser"], kOpponent);
  EXPECT_EQ(race["bettingPoolAmount"], 750);
  const HttpResult claim = As(a.session, "race/claim", Json{{"raceID", raceId}});
  ASSERT_EQ(claim.ErrorCode(), 0);
  EXPECT_EQ(claim.payload["race"]["winner"], a.session.userId);
  EXPECT_EQ(claim.payload["coins"], coins - 350 + 750);
}

TEST_F(DoubleScriptedOpponentTest, ItsSilenceEndsByTheTimeOutForThePlayerAtTheClaimOrCodeSeven) {
  struct Case {
    const char* name;
    const char* steps;
    int64_t purse;
    bool timeOutMessage;  // the player sends its time-out (code 7) before claiming
    int64_t pot;
  };
  const Case cases[] = {
      {"silent", "silent", 1000000, false, 0},
      {"out of steps", "", 1000000, true, 0},
      {"an accept its purse cannot pay", "accept@0", 50, false, 0},
      {"silent after its accept", "accept@0,silent", 1000000, true, 100},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seat(c.steps, c.purse);
    Racer a = Join("device-ss" + std::to_string(++n), "r-1");
    const int64_t coins = Coins(a.session.userId);
    const std::string raceId = Challenge(a);
    if (c.pot > 0) {
      EXPECT_EQ(Heard(a).first, 1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ExpectNothingButThePingAnswer(a, 70 + n);
    if (c.timeOutMessage) {
      Say(a, kOpponent, 7, Stakes(c.pot, 0, 0));
      ASSERT_TRUE(Logged("the scripted opponent timed out, " + a.session.userId));
    }
    const HttpResult claim = As(a.session, "race/claim", Json{{"raceID", raceId}});
    ASSERT_EQ(claim.ErrorCode(), 0);
    EXPECT_EQ(claim.payload["race"]["winner"], a.session.userId);
    EXPECT_EQ(claim.payload["race"]["bettingPoolAmount"], c.pot);
    EXPECT_EQ(claim.payload["coins"], coins + c.pot);
  }
  EXPECT_TRUE(Logged("refused: the payer cannot pay 100"));
  // Seated in one room only: another room does not list it.
  devserver::ScriptedChallenger elsewhere;
  elsewhere.room = "r-2";
  server_->SetScriptedChallenger(elsewhere);
  EXPECT_EQ(Join("device-sr", "r-3").users.size(), 1u);
  EXPECT_EQ(Join("device-sr2", "r-2").users[0]["userID"], kOpponent);
}

// A pink slip it stakes and loses in a turf-war room, raced to the end: its accept carries the
// race physics of the challenger's car of the same catalogue car, a binary staging ping to it is
// answered staged, the player's report wins by the time-out, and the decided record names the
// pink slips, the race's event points and the car's trade-in value; the winner's finish answers
// the car won, a new car of the player's, which the trade-in takes for its points. Its profile
// answers as the room lists it.
TEST_F(DoubleScriptedOpponentTest, APinkSlipItLosesInATurfWarRoomIsTheWinnersCarWithTheEventPoints) {
  Seat("accept@0,bet:0:1@0");
  Racer a = Join("device-sp", "tw-41-1");
  Json challenge = Stakes(0, 100, 0);
  challenge["ssUserCar"] = Json{{"carID", 1}, {"userCarID", 1}, {"raceCarData", Json::array({1, 2, 3})}};
  const Json opened = Say(a, kOpponent, 0, challenge, "tw-41-1");
  ASSERT_EQ(opened["errorCode"], 0);
  EXPECT_EQ(Heard(a).first, 12);
  const std::string raceId = opened["data"][0].value("raceID", std::string());
  auto [code, race] = Heard(a);
  ASSERT_EQ(code, 1);
  EXPECT_EQ(race["beingChallengedSSUserCar"]["raceCarData"], Json::array({1, 2, 3}));
  std::tie(code, race) = Heard(a);
  ASSERT_EQ(code, 4);
  EXPECT_EQ(race["pinkSlipCount"], 1);
  ASSERT_EQ(Say(a, kOpponent, 5, Stakes(100, 0, 0, 2), "tw-41-1")["errorCode"], 0);
  // The call starts the race: the room hears of it.
  const Json started = Next(a, 61);
  ASSERT_FALSE(started.is_null());
  EXPECT_EQ(started["data"][0]["raceID"], raceId);

  a.ws->SendBinary(Binary(kOpponent, a.session.userId, a.session.sessionKey, RaceMessageType::StagingPing));
  const auto staged = ReadRaceData(*a.ws);
  ASSERT_TRUE(staged);
  EXPECT_EQ(staged->first.get_u(), kOpponent);
  EXPECT_EQ(staged->second.get_messageType(), RaceMessageType::Staged);

  int64_t ownCar = 0;
  server_->WithState([&](devserver::StateStore& state) { ownCar = state.Player(a.session.userId)->currentCar; });
  a.ws->SendText(TextFrame(30, 62,
                           Json::array({Json{{"userID", a.session.userId}, {"raceID", raceId},
                                             {"playerRT", 0.2}, {"et", 11.0}}}),
                           a.session.sessionKey, false, ""));
  EXPECT_EQ(Next(a, 34)["data"][0]["raceID"], raceId);
  const HttpResult finish =
      Post(port(), "race/finish", Json{{"userID", a.session.userId}, {"raceID", raceId}}, a.session.sessionKey);
  ASSERT_EQ(finish.ErrorCode(), 0) << finish.body;
  ASSERT_TRUE(finish.payload.contains("race") && finish.payload.contains("UserCar")) << finish.payload.dump();
  const Json decided = finish.payload["race"];
  EXPECT_EQ(decided["winner"], a.session.userId);
  EXPECT_EQ(decided["loser"], kOpponent);
  EXPECT_EQ(decided["pinkSlipCount"], 2);
  EXPECT_EQ(decided["challengerEP"], 100);
  EXPECT_EQ(decided["challengerPinkslipBonus"], 1250);
  EXPECT_FALSE(decided.contains("challengeeEP"));
  const Json won = finish.payload["UserCar"];
  EXPECT_EQ(won["carID"], 1);
  const int64_t wonId = won["userCarID"].get<int64_t>();
  EXPECT_NE(wonId, ownCar);
  server_->WithState([&](devserver::StateStore& state) {
    const auto car = state.Car(wonId);
    ASSERT_TRUE(car);
    EXPECT_EQ(car->userId, a.session.userId);
  });
  // The claim answers the same car; the trade-in takes it for its points.
  EXPECT_EQ(As(a.session, "race/claim", Json{{"raceID", raceId}}).payload["UserCar"]["userCarID"], wonId);
  const HttpResult traded = As(a.session, "turfwar/event_points",
                               Json{{"userCarID", wonId}, {"eventID", 41}, {"cityID", 201}, {"raceID", raceId}});
  ASSERT_EQ(traded.ErrorCode(), 0) << traded.body;
  EXPECT_EQ(traded.payload["eventPoints"], 1250);
  server_->WithState([&](devserver::StateStore& state) { EXPECT_FALSE(state.Car(wonId)); });

  const HttpResult profile = As(a.session, "user/with_cars/scripted-racer", Json::object());
  ASSERT_EQ(profile.ErrorCode(), 0) << profile.body;
  EXPECT_EQ(profile.payload["username"], "Scripted Racer");
  EXPECT_EQ(profile.payload["cars"][0]["userCarID"], 1);
  EXPECT_EQ(profile.payload["cars"][0]["carID"], 1);
}

}  // namespace
}  // namespace rawclient

namespace rawclient {
namespace {

// Room chat (56) goes to every other racer of the sender's room under the sender's logged-in id
// and stored name with the server time, never to another room; a racer in no room, or a message
// without a text, is dropped.
TEST_F(DoubleRaceRoomTest, RoomChatReachesTheOthersOfTheSendersRoomUnderItsOwnName) {
  Racer a = Join("device-a", "r-1");
  Racer b = Join("device-b", "r-1");
  Racer c = Join("device-c", "r-2");
  const Json claimed{{"userID", c.session.userId}, {"roomID", "r-2"}, {"subject", "raceRoom"},
                     {"username", "Somebody Else"}, {"message", "green light"}};
  a.ws->SendText(TextFrame(56, 7, Json::array({claimed}), a.session.sessionKey, false, ""));
  const auto heard = b.ws->Read();
  ASSERT_TRUE(heard);
  const Json frame = heard->Frame();
  EXPECT_EQ(frame["a"], 56);
  const Json& data = frame["data"][0];
  EXPECT_EQ(data["userID"], a.session.userId);
  EXPECT_EQ(data["message"], "green light");
  EXPECT_NE(data["username"], "Somebody Else");
  EXPECT_TRUE(data["timeStamp"].is_number_integer());
  // Not back to the sender, not to the other room.
  ExpectNothingButThePingAnswer(a, 8);
  ExpectNothingButThePingAnswer(c, 9);

  b.ws->SendText(TextFrame(56, 10, Json::array({Json{{"message", ""}}}), b.session.sessionKey, false, ""));
  ExpectNothingButThePingAnswer(a, 11);
  // After leaving its room a racer's chat goes nowhere.
  a.ws->SendText(TextFrame(55, 12, Json::array({Json{{"roomID", "r-1"}, {"userID", a.session.userId}}}),
                           a.session.sessionKey, true, a.session.userId));
  ASSERT_TRUE(a.ws->Read());
  const auto left = b.ws->Read();
  ASSERT_TRUE(left);
  EXPECT_EQ(left->Frame()["a"], 55) << "the room hears that it left";
  a.ws->SendText(TextFrame(56, 13, Json::array({Json{{"message", "anyone?"}}}), a.session.sessionKey, false, ""));
  ExpectNothingButThePingAnswer(b, 14);
}

// The others in a room (and only they) hear of a racer coming in (checked by Join), of its presence
// changes, which its room entry keeps for later arrivals, and of its going, by a leave or a closed
// connection.
TEST_F(DoubleRaceRoomTest, TheOthersInARoomHearOfARacerComingInItsPresenceAndItsGoing) {
  Racer a = Join("device-pa", "r-1");
  Racer b = Join("device-pb", "r-1");
  Racer elsewhere = Join("device-pc", "r-2");
  b.ws->SendBinary(Presence(b.session.userId, 1));
  const auto heard = ReadPresence(*a.ws);
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->first, b.session.userId);
  EXPECT_EQ(heard->second, SocketMessages::SSUserPresence::Online);
  ExpectNothingButThePingAnswer(b, 20);
  ExpectNothingButThePingAnswer(elsewhere, 21);

  Racer late = Join("device-pd", "r-1");
  ASSERT_EQ(late.users.size(), 3u);
  EXPECT_EQ(late.users[0]["presence"], 3) << "a never reported itself free";
  EXPECT_EQ(late.users[1]["userID"], b.session.userId);
  EXPECT_EQ(late.users[1]["presence"], 1);

  const auto expectLeft = [](Racer& racer, const std::string& userId) {
    const auto got = racer.ws->Read();
    ASSERT_TRUE(got && !got->binary) << "no leave of " << userId;
    EXPECT_EQ(got->Frame()["a"], 55);
    EXPECT_EQ(got->Frame()["data"][0]["userID"], userId);
  };
  b.ws->Drop();
  expectLeft(a, b.session.userId);
  expectLeft(late, b.session.userId);
  ExpectNothingButThePingAnswer(elsewhere, 22);
}

TEST_F(DoubleRaceRoomTest, RoomInfoListsTheUsersOfTheAskersRoomAndNoneOnceItHasLeft) {
  Racer a = Join("device-ia", "r-1");
  Racer b = Join("device-ib", "r-1");
  Racer elsewhere = Join("device-ic", "r-2");
  const auto info = [](Racer& racer, int packetId) {
    racer.ws->SendText(TextFrame(591, packetId, Json::array({Json::object()}),
                                 racer.session.sessionKey, true, racer.session.userId));
    const auto reply = racer.ws->Read();
    EXPECT_TRUE(reply && !reply->binary) << "no room info for " << racer.session.userId;
    if (!reply || reply->binary) return Json();
    EXPECT_EQ(reply->Frame()["a"], 592) << reply->Frame().dump();
    EXPECT_EQ(reply->Frame()["id"], packetId) << reply->Frame().dump();
    return reply->Frame()["data"][0]["users"];
  };
  const Json users = info(b, 31);
  ASSERT_EQ(users.size(), 2u) << users.dump();
  EXPECT_EQ(users[0]["userID"], a.session.userId);
  EXPECT_EQ(users[1]["userID"], b.session.userId);
  ASSERT_EQ(info(elsewhere, 32).size(), 1u);

  Json leave{{"userID", a.session.userId}, {"roomID", "r-1"}};
  a.ws->SendText(TextFrame(55, 33, Json::array({leave}), a.session.sessionKey, true,
                           a.session.userId));
  ASSERT_TRUE(a.ws->Read());
  EXPECT_EQ(info(a, 34), Json::array()) << "out of every room";
}

// ---- A racer whose client was killed mid-race, and a decision whose writes fail ------------------

class KilledRacerTest : public DoubleChallengeRoleTest {
 protected:
  void SetUp() override {
    StartServer(
        [](devserver::DevServerOptions& o) { o.raceWonTimeout = std::chrono::milliseconds(0); });
  }
  // A challenge of a to b, accepted, in the room: its race id.
  std::string Booked(Racer& a, Racer& b, const std::string& clientRaceId) {
    Json stakes = Stakes(0, 0, 0);
    stakes["clientRaceID"] = clientRaceId;
    const Json opened = Say(a, b, 0, stakes);
    EXPECT_EQ(opened["errorCode"], 0) << opened.dump();
    EXPECT_EQ(Say(b, a, 1, stakes)["errorCode"], 0);
    return opened["data"][0].value("raceID", std::string());
  }
};

// The race is decided for the racer who reported; the record names the killed one too, as the
// loser, and the killed racer's own race list (race/last, by the stored sides) holds the race.
TEST_F(KilledRacerTest, TheRecordNamesTheRacerWhoNeverReportedAsTheLoser) {
  struct Case {
    const char* what;
    bool booked;           // a challenge of the ledger; else a record stored before names the sides
    bool challengerKilled;
  };
  int n = 0;
  for (const Case c : {Case{"the challenger killed", true, true}, Case{"the challenged killed", true, false},
                       Case{"no challenge, a stored record's challenger killed", false, true}}) {
    SCOPED_TRACE(c.what);
    const std::string room = "r-killed-" + std::to_string(++n);
    Racer a = Join("device-ka-" + std::to_string(n), room);
    Racer b = Join("device-kb-" + std::to_string(n), room);
    std::string raceId = "K-" + std::to_string(n);
    if (c.booked) {
      raceId = Booked(a, b, "c-killed-" + std::to_string(n));
    } else {
      server_->WithState([&](devserver::StateStore& state) {
        state.StoreRace(raceId, a.session.userId, b.session.userId,
                        Json{{"raceID", raceId}, {"challengeUserID", a.session.userId},
                             {"beingChallengedUserID", b.session.userId}}
                            .dump(),
                        server_->ServerTime());
      });
    }
    Racer& killed = c.challengerKilled ? a : b;
    Racer& reporter = c.challengerKilled ? b : a;
    killed.ws->Drop();
    Report(reporter, 30, raceId, 0.4, 11.0, false);
    EXPECT_FALSE(Next(reporter, 34).is_null()) << "the reporter hears it won";
    const HttpResult finish = As(reporter.session, "race/finish", Json{{"raceID", raceId}});
    const Json record = finish.payload["race"];
    EXPECT_EQ(record["challengeUserID"], a.session.userId) << record.dump();
    EXPECT_EQ(record["beingChallengedUserID"], b.session.userId) << record.dump();
    EXPECT_EQ(record["winner"], reporter.session.userId);
    EXPECT_EQ(record["loser"], killed.session.userId);
    // Gone from the room, the killed racer is named as the state knows it.
    std::string killedName;
    server_->WithState([&](devserver::StateStore& state) {
      if (const auto player = state.Player(killed.session.userId)) killedName = player->username;
    });
    EXPECT_FALSE(killedName.empty());
    EXPECT_EQ(record.value(c.challengerKilled ? "challengeUserNickName" : "beingChallengedUserNickName", ""),
              killedName)
        << record.dump();
    const HttpResult listed =
        As(killed.session, "race/last/" + killed.session.userId, Json::object());
    ASSERT_TRUE(listed.payload.is_array()) << listed.body;
    ASSERT_EQ(listed.payload.size(), 1u) << "the killed racer's races: " << listed.body;
    EXPECT_EQ(listed.payload[0]["raceID"], raceId);
  }
}

// The pot, the room prizes, the day's counts and the record are written together: when the record
// cannot be stored (the state file refuses the write), nobody is paid and nothing is counted.
TEST_F(DoubleChallengeRoleTest, ADecisionWhoseRecordCannotBeStoredPaysAndCountsNothing) {
  Racer a = Join("device-ta", "r-1");
  Racer b = Join("device-tb", "r-1");
  const Json opened = Say(a, b, 0, Stakes(0, 0, 0));
  const std::string raceId = opened["data"][0].value("raceID", std::string());
  ASSERT_EQ(Say(b, a, 1, Stakes(0, 0, 0))["errorCode"], 0);
  ASSERT_EQ(Say(b, a, 4, Stakes(0, 0, 200))["errorCode"], 0);
  ASSERT_EQ(Say(a, b, 5, Stakes(200, 200, 0))["errorCode"], 0);
  const int64_t coinsA = Coins(a.session.userId), coinsB = Coins(b.session.userId);
  // Another connection to the state file makes every stored race fail, as a full disk would.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_.path() / "state.sqlite").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER no_races BEFORE INSERT ON races "
                         "BEGIN SELECT RAISE(ABORT, 'the race cannot be written'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  Report(a, 30, raceId, 0.5, 11.0, false);
  Report(b, 31, raceId, 0.5, 11.5, false);
  ASSERT_TRUE(Logged("the race cannot be written"));
  EXPECT_EQ(Coins(a.session.userId), coinsA) << "the pot or the prize was paid";
  EXPECT_EQ(Coins(b.session.userId), coinsB) << "the prize was paid";
  server_->WithState([&](devserver::StateStore& state) {
    for (const Racer* racer : {&a, &b}) {
      const auto counts = state.RoomRaceCounts(racer->session.userId);
      EXPECT_EQ(counts.wins + counts.losses, 0) << "the race was counted for " << racer->session.userId;
    }
    EXPECT_FALSE(state.RaceRecord(raceId));
  });
}

// The scripted opponent's steps are bounded: a script of more is refused, read from the command
// line, at the start and when a test seats it, and the opponent seated before stays.
TEST_F(DoubleRaceRoomTest, AScriptedOpponentOfMoreStepsThanTheBoundIsRefused) {
  const auto script = [](size_t steps) {
    std::string text = "accept@0";
    for (size_t i = 1; i < steps; ++i) text += ",call@0";
    return text;
  };
  const std::string refusal = "the scripted opponent takes at most 100 steps, not 101";
  struct Case {
    size_t steps;
    bool taken;
  };
  for (const Case c : {Case{1, true}, Case{100, true}, Case{101, false}, Case{5000, false}}) {
    SCOPED_TRACE(c.steps);
    const auto read = devserver::ParseScriptedChallengeSteps(script(c.steps));
    ASSERT_EQ(std::holds_alternative<std::vector<devserver::ScriptedChallengeStep>>(read), c.taken);
    if (c.taken) {
      EXPECT_EQ(std::get<std::vector<devserver::ScriptedChallengeStep>>(read).size(), c.steps);
    } else {
      EXPECT_EQ(std::get<std::string>(read),
                "the scripted opponent takes at most 100 steps, not " + std::to_string(c.steps));
    }
  }
  devserver::ScriptedChallenger tooLong;
  tooLong.steps.resize(101);
  {
    auto options = Options();
    options.database = dir_.path() / "too-long.sqlite";
    options.scriptedChallenger = tooLong;
    devserver::DevServer server(options);
    EXPECT_EQ(server.Start(), refusal);
  }
  devserver::ScriptedChallenger seated;
  seated.steps.resize(100);
  EXPECT_FALSE(server_->SetScriptedChallenger(seated));
  EXPECT_EQ(server_->SetScriptedChallenger(tooLong), refusal);
  Racer racer = Join("device-bound", "r-1");
  ASSERT_FALSE(racer.users.empty());
  EXPECT_EQ(racer.users[0]["userID"], "scripted-racer") << "the opponent seated before went";
}

}  // namespace
}  // namespace rawclient
