// Exact wire bytes of records with chosen fields, and what reading those bytes gives back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "records/my_serializer.h"
#include "records/record_codec.h"
#include "tests/records/bytes_helpers.h"

namespace {

using namespace MiniDataTypes;
using namespace SocketMessages;
using records::SerializerValue;
using testrecords::Hex;
using testrecords::Unhex;

// One record and its exact bytes. There is no key, since the test takes it from the variant's
// index.
struct WriteCase {
  const char* what;
  std::function<SerializerValue()> make;
  const char* bytes;  // hexadecimal, spaces ignored
};

template <class R>
std::function<SerializerValue()> Make(std::function<void(R&)> fill = {}) {
  // The lambda keeps its own copy of fill, as it is called long after Make has returned. The
  // record is thus built when the test runs and not while the table is initialised.
  return [fill]() {
    R record;
    // Make without an argument passes an empty function, and calling that would throw. The record
    // then stays at its defaults.
    if (fill) fill(record);
    return SerializerValue(record);
  };
}

// Which fields appear at their default differs by type: a default car writes its key as 08 00, a
// default make writes nothing. Two encodings recur below. A negative int32 is extended to 64 bits
// first, so -1 takes ten groups of seven bits; its tag 88 03 is 8 + 3 * 128 = 392 = 49 * 8, field
// 49. And 300 is AC 02, that is 44 + 2 * 128.
const WriteCase kWriteCases[] = {
    {"default car: its always-written key", Make<MiniCar>(), "08 00"},
    {"default make: nothing", Make<MiniCarMake>(), ""},
    {"car 12 purchasable", Make<MiniCar>([](auto& r) {
       r.set_car_id(12);
       r.set_is_purchasable(true);
     }),
     "08 0C 10 01"},
    {"car curb weight double", Make<MiniCar>([](auto& r) { r.set_curb_weight(3200.5); }),
     "08 00 19 00 00 00 00 00 01 A9 40"},
    {"negative int32 takes ten bytes", Make<MiniCar>([](auto& r) { r.set_year(-1); }),
     "08 00 88 03 FF FF FF FF FF FF FF FF FF 01"},
    {"-0.0 double is not written", Make<MiniWheelToCar>([](auto& r) { r.set_weight(-0.0); }),
     "08 00 10 00"},
    {"NaN double is written",
     Make<MiniTireToCar>([](auto& r) { r.set_weight(std::numeric_limits<double>::quiet_NaN()); }),
     "08 00 10 00 21 00 00 00 00 00 00 F8 7F"},
    {"tyre-to-car weight 0.25", Make<MiniTireToCar>([](auto& r) { r.set_weight(0.25); }),
     "08 00 10 00 21 00 00 00 00 00 00 D0 3F"},
    {"empty strings and false flags are not written", Make<MiniUnityAsset>([](auto& r) {
       r.set_type("");
       // Setting a field to its default leaves no trace in the bytes: nothing but the key in field
       // 1 remains.
       r.set_background_load(false);
     }),
     "08 00"},
    {"tyre start date 300", Make<MiniTire>([](auto& r) { r.set_start_date(300); }),
     "08 00 48 AC 02"},
    {"default engine", Make<MiniEngine>(), "08 00"},
    {"torque row of engine 5 at 0 rpm", Make<MiniEngineTorque>([](auto& r) { r.set_engine_id(5); }),
     "10 05"},
    {"gear ratio 3.5 of gear 1", Make<MiniGearRatio>([](auto& r) {
       // The setters may come in any order, as the bytes follow the field numbers. Tag 09 is field
       // 1 with eight bytes, low byte first; tag 18 is field 3.
       r.set_ratio(3.5);
       r.set_gear(1);
     }),
     "09 00 00 00 00 00 00 0C 40 18 01"},
    {"default car part and engine part: nothing", Make<MiniCarPart>(), ""},
    {"default kit", Make<MiniKit>(), "08 00"},
    {"engine part key in field 3", Make<MiniEnginePart>([](auto& r) { r.set_part_id(7); }),
     "18 07"},
    {"balance 1.5 float", Make<MiniCarPartBalance>([](auto& r) { r.set_percent_hp_gain(1.5f); }),
     "0D 00 00 C0 3F"},
    {"balance -0.0 float", Make<MiniCarPartBalance>([](auto& r) { r.set_percent_hp_gain(-0.0f); }),
     ""},
    {"mission class ids unpacked", Make<MiniMission>([](auto& r) {
       // The getter gives access to the list itself, so it can be assigned to. Each element gets a
       // tag of its own (38 is field 7 as a varint) instead of one packed run.
       r.get_car_class_ids() = {3, 300};
     }),
     "08 00 38 03 38 AC 02"},
    {"list element 0 is written", Make<MiniMission>([](auto& r) { r.get_car_class_ids() = {0}; }),
     "08 00 38 00"},
    {"level with 2^32 xp", Make<MiniLevel>([](auto& r) { r.set_xp(4294967296); }),
     "08 80 80 80 80 10"},
    {"default level: nothing", Make<MiniLevel>(), ""},
    {"tournament round match time 0.5",
     Make<MiniTournamentRound>([](auto& r) { r.set_match_time(0.5f); }), "0D 00 00 00 3F"},
    {"award multiplier 1.5",
     Make<MiniMissionAward>([](auto& r) { r.set_base_value_multiplier(1.5); }),
     "08 00 31 00 00 00 00 00 00 F8 3F"},
    {"drivers' challenge reward keys", Make<MiniDriversChallengeReward>(), "08 00 10 00"},
    {"order package price 0.99", Make<MiniOrderPackage>([](auto& r) { r.set_usd_price(0.99f); }),
     "08 00 15 A4 70 7D 3F"},
    {"order package active and hidden", Make<MiniOrderPackage>([](auto& r) {
       // Tags 30 and 50 are fields 6 and 10 (6 * 8 and 10 * 8), each with the value 1 for true.
       r.set_active(true);
       r.set_hidden(true);
     }),
     "08 00 30 01 50 01"},
    {"inventory limit", Make<MiniInventoryLimit>(), "08 00 10 00"},
    {"default order package override: nothing", Make<MiniOrderPackageOverride>(), ""},
    {"upgrade package kits last", Make<MiniUpgradePackage>([](auto& r) {
       // The name is field 2 and the kits are field 9 (48 is 72 = 9 * 8), so the list comes last
       // with one tag per kit.
       r.set_name("a");
       r.get_kits() = {7, 8};
     }),
     "08 00 12 01 61 48 07 48 08"},
    {"default chat room type: nothing", Make<MiniChatroomType>(), ""},
    {"filtered word empty but present",
     Make<MiniFilteredWord>([](auto& r) { r.set_regex_word(std::string()); }), "0A 00"},
    {"filtered word absent: nothing", Make<MiniFilteredWord>(), ""},
    {"room level", Make<MiniRoomLevel>(), "08 00"},
    {"rank permission without key", Make<MiniTeamRankPermission>([](auto& r) {
       r.set_permission_id(2);
       r.set_rank_id(3);
     }),
     "08 02 10 03"},
    {"chat room type class filter", Make<MiniChatroomType>([](auto& r) {
       // No 08 00 comes before the list, since this type does not write its first field at zero.
       r.get_car_class_filter_ids() = {1, 2};
     }),
     "30 01 30 02"},
    {"default leaderboard", Make<MiniLeaderboard>(), "08 00 10 00"},
    {"turf war event start date", Make<MiniTurfWarEvent>([](auto& r) {
       r.set_turf_war_event_id(5);
       // In groups of seven bits, low first, 1400000000 is 0, 28, 73, 27, 5. All but the last get
       // the top bit added, which gives 80 9C C9 9B 05.
       r.set_start_date(1400000000);
     }),
     "08 05 18 80 9C C9 9B 05"},
    {"turf war city value 0.25", Make<MiniTurfWarCity>([](auto& r) { r.set_value(0.25f); }),
     "08 00 2D 00 00 80 3E"},
    {"turf war reward car", Make<MiniTurfWarEventRewardCar>(), "08 00"},
    {"default game settings row: nothing", Make<MiniGameSettings>(), ""},
    {"hidden game settings row",
     Make<MiniGameSettings>([](auto& r) { r.set_hide_from_client(true); }), "10 01"},
    {"game constant empty name", Make<MiniGameConstant>([](auto& r) { r.set_property_name(""); }),
     "0A 00"},
    {"game constant absent name", Make<MiniGameConstant>(), ""},
    {"offline notification", Make<MiniOfflineNotification>(), "08 00"},
    {"staged race data: nothing", Make<SocketMessageRaceData>(), ""},
    {"update without wheel spin", Make<SocketMessageRaceData>([](auto& r) {
       r.set_messageType(RaceMessageType::Update);
       r.set_carID(4);
       // A zero set by hand is the same as one never set: the bytes hold just the type Update (3)
       // and the car.
       r.set_wheelSpinDuration(0);
     }),
     "08 03 10 04"},
    {"offline presence: only the user",
     Make<SocketMessageUserStatusUpdate>([](auto& r) { r.set_u("x"); }), "0A 01 78"},
    {"header with empty data",
     Make<SocketMessageHeader>([](auto& r) { r.set_data(records::Bytes{}); }), "4A 00"},
    {"header without data", Make<SocketMessageHeader>(), ""},
};

// Each case is written and compared with the expected bytes, then those bytes are read and written
// once more.
TEST(RecordBytes, WritesTheExpectedBytesAndReadsThemBack) {
  for (const WriteCase& c : kWriteCases) {
    SCOPED_TRACE(c.what);
    const SerializerValue value = c.make();
    // The position in the variant is the key, which is what Serialize requires of a value.
    const int key = static_cast<int>(value.index());
    std::string out;
    ASSERT_TRUE(records::MySerializer::Serialize(key, value, out).ok());
    // Passing the expected text through Unhex and Hex gives both sides the same spacing, and a
    // failure prints readable bytes.
    EXPECT_EQ(Hex(out), Hex(Unhex(c.bytes)));

    std::optional<SerializerValue> read;
    const std::string bytes = Unhex(c.bytes);
    ASSERT_TRUE(records::MySerializer::Deserialize(key, read, testrecords::Span(bytes)).ok());
    std::string again;
    ASSERT_TRUE(records::MySerializer::Serialize(key, *read, again).ok());
    // Bytes are compared and not records because NaN is not equal to itself, and because -0.0 was
    // never written and so reads back as a plain zero.
    EXPECT_EQ(Hex(again), Hex(out));
  }
}

// An empty input is a valid message. It keeps apart the two kinds of text: a plain one becomes "",
// an optional one stays absent. An enumeration takes its zero member.
TEST(RecordBytes, ReadingNothingGivesDefaults) {
  MiniCarMake make;
  ASSERT_TRUE(records::ReadRecord({}, make).ok());
  EXPECT_EQ(make.get_make_id(), 0);
  EXPECT_EQ(make.get_name(), "");
  MiniFilteredWord word;
  ASSERT_TRUE(records::ReadRecord({}, word).ok());
  EXPECT_FALSE(word.get_regex_word().has_value());
  SocketMessageRaceData race;
  ASSERT_TRUE(records::ReadRecord({}, race).ok());
  EXPECT_EQ(race.get_messageType(), RaceMessageType::Staged);
}

// Field 1 occurs twice and the second value, 2, replaces the first. Field 7 comes in both list
// forms: 3A (7 * 8 + 2) starts a packed run of three bytes that holds 3 and 300, while 38 (7 * 8 +
// 0) carries one element.
TEST(RecordBytes, LaterScalarWinsAndListsAppendInInputOrder) {
  MiniMission mission;
  // field 1 twice, then car_class_ids packed (3, 300) and unpacked (5) (7)
  const std::string bytes = Unhex("08 01 08 02 3A 03 03 AC 02 38 05 38 07");
  ASSERT_TRUE(records::ReadRecord(testrecords::Span(bytes), mission).ok());
  EXPECT_EQ(mission.get_mission_id(), 2);
  EXPECT_EQ(mission.get_car_class_ids(), (std::vector<std::int32_t>{3, 300, 5, 7}));
}

// ReadRecord does not clear its target, so the name missing from the input survives. A caller who
// wants nothing but the input must pass a fresh record.
TEST(RecordBytes, ReadingMergesIntoTheGivenRecord) {
  MiniCarClass car_class;
  car_class.set_name("Street");
  car_class.set_sort_order(4);
  const std::string bytes = Unhex("28 09");  // sort_order 9
  ASSERT_TRUE(records::ReadRecord(testrecords::Span(bytes), car_class).ok());
  EXPECT_EQ(car_class.get_name(), "Street");
  EXPECT_EQ(car_class.get_sort_order(), 9);
}

// Bytes and text behave differently when repeated. The two runs of field 9 (4A) are joined to 1,
// 2, 3 even with other fields between them, whereas for field 3 (1A) the later "b" replaces "a".
TEST(RecordBytes, RepeatedBytesFieldJoinsItsRuns) {
  SocketMessageHeader header;
  const std::string bytes = Unhex("4A 02 01 02 1A 01 61 1A 01 62 4A 01 03");
  ASSERT_TRUE(records::ReadRecord(testrecords::Span(bytes), header).ok());
  EXPECT_EQ(header.get_data(), (records::Bytes{1, 2, 3}));
  EXPECT_EQ(header.get_tid(), "b");
}

// Fields that the type does not know are kept as raw bytes and written back after the known ones,
// in their input order. Whether a field is known depends on the type: for MiniPartCategory field
// 12 (60) is known and field 6 (30) is not, so 30 01 moves behind 60 05. Where the input lacks an
// always-written key, 08 00 is added in front.
TEST(RecordBytes, UnknownFieldsAreKeptAndWrittenAfterTheKnownOnes) {
  struct Case {
    int key;
    const char* input;
    const char* written;
  };
  const Case cases[] = {
      // field 53 of a car, before field 1 and 70
      {records::MySerializer::GetKey<MiniCar>(), "A8 03 07 08 01 B0 04 02",
       "08 01 B0 04 02 A8 03 07"},
      {records::MySerializer::GetKey<MiniCarClass>(), "12 02 68 69 08 03", "08 03 12 02 68 69"},
      {records::MySerializer::GetKey<MiniEngine>(), "CD 03 01 02 03 04", "08 00 CD 03 01 02 03 04"},
      {records::MySerializer::GetKey<MiniPartCategory>(), "30 01 60 05", "08 00 60 05 30 01"},
      {records::MySerializer::GetKey<MiniMission>(), "10 09 88 01 01", "08 00 10 09 88 01 01"},
      // an unknown group with a nested field survives whole
      {records::MySerializer::GetKey<MiniCarMake>(), "23 08 01 24 18 01", "18 01 23 08 01 24"},
      {records::MySerializer::GetKey<SocketMessageHeader>(), "A2 01 01 7A 10 02",
       "10 02 A2 01 01 7A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::optional<SerializerValue> value;
    const std::string input = Unhex(c.input);
    ASSERT_TRUE(records::MySerializer::Deserialize(c.key, value, testrecords::Span(input)).ok());
    std::string out;
    ASSERT_TRUE(records::MySerializer::Serialize(c.key, *value, out).ok());
    EXPECT_EQ(Hex(out), Hex(Unhex(c.written)));
  }
}

TEST(RecordBytes, CopiesKeepTheirOwnUnknownFields) {
  MiniCar read;
  const std::string input = Unhex("08 01 A8 03 07");  // car 1 and an unknown field 53
  ASSERT_TRUE(records::ReadRecord(testrecords::Span(input), read).ok());
  MiniCar copy = read;
  EXPECT_EQ(copy, read);
  // Changes the raw unknown bytes of the copy. If the two records shared them, both would change
  // and still compare equal.
  copy.GetExtensionObject(true)->push_back('\x01');
  EXPECT_NE(copy, read);
  // Assignment has to replace the altered unknown bytes, not add to them.
  copy = read;
  EXPECT_EQ(copy, read);
  std::string out;
  ASSERT_TRUE(records::WriteRecord(copy, out).ok());
  // Equal to the input because that already had its known field first and the unknown one after
  // it.
  EXPECT_EQ(Hex(out), Hex(input));

  // Unknown fields that are absent differ from present but empty ones.
  MiniCar plain;
  MiniCar empty;
  // Asking with true creates the empty store even though nothing is put in it, and equality counts
  // that as a difference.
  empty.GetExtensionObject(true);
  EXPECT_NE(plain, empty);
  // Moving must carry the unknown bytes along, or the result would differ from read. It comes last
  // because copy is not used again.
  EXPECT_EQ(MiniCar(std::move(copy)), read);
}

// A number is accepted in wire forms other than the one its field is written in, as long as the
// value fits.
TEST(RecordBytes, AcceptsTheOtherNumericWireForms) {
  MiniCar car;
  // car_id as fixed32 -2, curb_weight as a float 1.5, is_purchasable as fixed64 1
  const std::string bytes = Unhex("0D FE FF FF FF 1D 00 00 C0 3F 11 01 00 00 00 00 00 00 00");
  ASSERT_TRUE(records::ReadRecord(testrecords::Span(bytes), car).ok());
  EXPECT_EQ(car.get_car_id(), -2);
  EXPECT_EQ(car.get_curb_weight(), 1.5);
  EXPECT_TRUE(car.get_is_purchasable());

  MiniCarPartBalance balance;  // a float sent as a double, narrowed
  const std::string wide = Unhex("09 00 00 00 00 00 00 F8 3F");
  ASSERT_TRUE(records::ReadRecord(testrecords::Span(wide), balance).ok());
  // 1.5 is exact in both widths, so narrowing loses nothing and a plain comparison will do.
  EXPECT_EQ(balance.get_percent_hp_gain(), 1.5f);

  MiniLevel level;  // int64 from a 32-bit value is sign-extended
  const std::string fixed = Unhex("0D FF FF FF FF");
  ASSERT_TRUE(records::ReadRecord(testrecords::Span(fixed), level).ok());
  // Widened without its sign, the same four bytes would give 4294967295.
  EXPECT_EQ(level.get_xp(), -1);
}

// The members run from 0 to 5 for the race message type and from 0 to 4 for the presence; values
// outside are refused both when writing and when reading.
TEST(RecordBytes, EnumerationsOutsideTheirMembersFailBothWays) {
  SocketMessageRaceData race;
  race.set_messageType(static_cast<RaceMessageType>(6));
  std::string out = "kept";
  EXPECT_FALSE(records::WriteRecord(race, out).ok());
  // A failed write leaves the output as it was, so a caller who has collected earlier bytes there
  // does not lose them.
  EXPECT_EQ(out, "kept");

  SocketMessageUserStatusUpdate status;
  // Checks the lower end: -1 has to be refused as well as values that are too large.
  status.set_s(static_cast<SSUserPresence>(-1));
  EXPECT_FALSE(records::WriteRecord(status, out).ok());

  const std::string six = Unhex("08 06");
  EXPECT_FALSE(records::ReadRecord(testrecords::Span(six), race).ok());
  const std::string five = Unhex("10 05");
  EXPECT_FALSE(records::ReadRecord(testrecords::Span(five), status).ok());
  // The last member itself is still accepted, so the upper limit is inclusive.
  const std::string four = Unhex("10 04");
  ASSERT_TRUE(records::ReadRecord(testrecords::Span(four), status).ok());
  EXPECT_EQ(status.get_s(), SSUserPresence::InChallenge);
}

}  // namespace

// List elements that follow one another must give the same result however they are split up or
// encoded, and must leave other fields alone.
TEST(RecordBytes, ListRunsStopAtOtherFieldsAndMergeIntoTheList) {
  struct Case {
    const char* input;
    // What the list holds before the read; the elements read are added behind it.
    std::vector<std::int32_t> before;
    std::vector<std::int32_t> car_class_ids;
    std::vector<std::int32_t> car_ids;
  };
  // Field 7 fills car_class_ids and field 8 (40) car_ids. In the first case 40 09 stands between
  // two elements: the 9 must go to the other list and the 2 must still follow the 1. In the
  // second, 3D is field 7 with four bytes. The ten-byte varint is the 64-bit form of -1 and fits
  // an int32.
  const Case cases[] = {
      {"38 01 40 09 38 02", {}, {1, 2}, {9}},                // a run broken by another field
      {"38 01 3D 02 00 00 00 38 03", {}, {1, 2, 3}, {}},        // a 32-bit element amid varints
      {"38 FF FF FF FF FF FF FF FF FF 01 38 05", {}, {-1, 5}, {}},  // a ten-byte negative
      {"38 05 3A 02 06 07", {4}, {4, 5, 6, 7}, {}},              // appended to what is there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    MiniMission mission;
    mission.get_car_class_ids() = c.before;
    const std::string bytes = Unhex(c.input);
    ASSERT_TRUE(records::ReadRecord(testrecords::Span(bytes), mission).ok());
    EXPECT_EQ(mission.get_car_class_ids(), c.car_class_ids);
    EXPECT_EQ(mission.get_car_ids(), c.car_ids);
  }
  // Errors after good elements: a tag without a value, an element whose varint goes on past the
  // end, and a packed run of two bytes that ends inside its second varint. The elements read
  // before do not turn the result into a success.
  for (const char* cut : {"38 01 38 02 38", "38 01 38 80", "3A 02 01 80"}) {
    MiniMission mission;
    const std::string bytes = Unhex(cut);
    EXPECT_FALSE(records::ReadRecord(testrecords::Span(bytes), mission).ok()) << cut;
  }
}
