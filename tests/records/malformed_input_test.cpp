// Inputs that break the wire format or the store-file layout end the read with an error, never
// a crash or a read past the input (the sanitizers watch every case).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/my_serializer.h"
#include "records/record_codec.h"
#include "records/store_file.h"
#include "tests/records/bytes_helpers.h"

namespace {

using namespace MiniDataTypes;
using testrecords::Span;
using testrecords::Unhex;

// One broken input. The key picks the type that Deserialize reads, so the same bytes can be wrong
// for one type and fine for another; bytes is hex text for Unhex.
struct BadInput {
  const char* what;
  int key;
  const char* bytes;
};

constexpr int kCar = records::MySerializer::GetKey<MiniCar>();
constexpr int kMission = records::MySerializer::GetKey<MiniMission>();
constexpr int kHeader = records::MySerializer::GetKey<SocketMessages::SocketMessageHeader>();
constexpr int kBalance = records::MySerializer::GetKey<MiniCarPartBalance>();

// A tag is the field number times 8 plus the wire type, sent as a varint of 7-bit groups, low
// group first. BA 03 is 0x3A + 3 * 128 = 442 = 55 * 8 + 2, so field 55 with a length, and the 05
// after it promises five bytes where two follow. In the same way AE 03, AB 03 and AC 03 are field
// 53 with wire types 6, 3 (start of group) and 4 (end of group). A byte with its top bit set, such
// as 80, says that another one follows.
const BadInput kBadInputs[] = {
    {"varint cut short", kCar, "08 80"},
    {"tag cut short", kCar, "80"},
    {"varint longer than ten bytes", kCar, "08 FF FF FF FF FF FF FF FF FF FF 01"},
    {"field number 0", kCar, "00 01"},
    {"tag beyond 32 bits", kCar, "80 80 80 80 80 01"},
    {"fixed64 cut short", kCar, "19 00 00 00"},
    {"fixed32 cut short", kCar, "0D 01 02"},
    {"string length past the end", kCar, "BA 03 05 61 62"},
    {"string length of four gigabytes", kCar, "BA 03 FF FF FF FF 0F 61"},
    {"string as a varint", kCar, "BA 03 01"},
    {"int32 as a length-delimited run", kCar, "0A 01 05"},
    {"double as a varint", kCar, "18 01"},
    {"float as a varint", kBalance, "08 01"},
    {"int32 from a 64-bit value beyond 32 bits", kCar, "09 00 00 00 00 01 00 00 00"},
    {"bool 2", kCar, "10 02"},
    {"bool from fixed32 7", kCar, "15 07 00 00 00"},
    {"float from a double beyond the float range", kBalance, "09 9C 75 00 88 3C E4 37 7E"},
    {"packed run with a cut varint", kMission, "3A 02 01 80"},
    {"packed run longer than the input", kMission, "3A 09 01"},
    {"unknown field with wire type 6", kCar, "AE 03"},
    {"unknown length past the end", kCar, "AA 03 10 00"},
    {"unknown group never closed", kCar, "AB 03 08 01"},
    {"stray end of group", kCar, "AC 03"},
    {"bytes length past the end", kHeader, "4A 03 01"},
    {"enum field outside its members",
     records::MySerializer::GetKey<SocketMessages::SocketMessageRaceData>(), "08 06"},
};

// The value starts empty, so a refusal comes from the bytes and not from a value of another type
// already held. A failed status must also carry a message.
TEST(MalformedInput, EndsTheReadWithAnError) {
  for (const BadInput& c : kBadInputs) {
    SCOPED_TRACE(c.what);
    // Exactly sized copies, so that a read past the end is caught by the sanitizer.
    const std::string bytes = Unhex(c.bytes);
    // This vector is what gets read. The string has a terminator after its last byte and may keep
    // short text inside itself, so an overrun of one byte there could go unnoticed.
    const std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
    std::optional<records::SerializerValue> value;
    const records::CodecStatus status = records::MySerializer::Deserialize(c.key, value, exact);
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.message().empty());
  }
}

// Each AB 03 opens a group inside the one before, so 200 bytes ask for 100 levels, and no group is
// closed. The read has to end with an error.
TEST(MalformedInput, NestedUnknownGroupsAreBounded) {
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += Unhex("AB 03");  // field 53 start group
  MiniCar car;
  EXPECT_FALSE(records::ReadRecord(Span(deep), car).ok());
}

// A cut between two fields leaves a shorter but valid message, so success is allowed there. Car 42
// is 08 2A: cut after one byte, the tag lacks its value and the read fails; cut after two, a car
// with nothing but its id is read. The four fields get non-default values so that losing one of
// them shows in the comparison.
TEST(MalformedInput, EveryCutOfAValidRecordFailsOrReadsAPrefix) {
  MiniCar car;
  car.set_car_id(42);
  car.set_model("Raptor");
  car.set_curb_weight(3700.5);
  car.set_start_date(-5);
  std::string bytes;
  ASSERT_TRUE(records::WriteRecord(car, bytes).ok());
  // The full length is left out, since reading all bytes gives back an equal car. Length 0 is
  // included and reads as a default car.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + length);
    MiniCar read;
    const records::CodecStatus status = records::ReadRecord(std::span(cut), read);
    if (status.ok()) {
      EXPECT_FALSE(read == car) << "cut at " << length;
    }
  }
}

// Pins the numbering of the keys: records run up to 62, the socket message types follow from 63 to
// 67, and a type without a key gives -1. Keys are also positions in SerializerValue, so moving an
// alternative there changes them.
TEST(SerializerKeys, LookUpAndDispatch) {
  using records::MySerializer;
  EXPECT_EQ(MySerializer::GetKeyImpl(typeid(MiniBoostPackage)), 0);
  EXPECT_EQ(MySerializer::GetKeyImpl(typeid(MiniWheelToCar)), 62);
  EXPECT_EQ(MySerializer::GetKeyImpl(typeid(SocketMessages::RaceMessageType)), 63);
  EXPECT_EQ(MySerializer::GetKeyImpl(typeid(SocketMessages::SocketMessageHeader)), 64);
  EXPECT_EQ(MySerializer::GetKeyImpl(typeid(SocketMessages::SSUserPresence)), 67);
  EXPECT_EQ(MySerializer::GetKeyImpl(typeid(int)), -1);
  EXPECT_EQ(MySerializer::GetKeyImpl(typeid(records::Record)), -1);
  EXPECT_EQ(MySerializer::TypeName(2), "MiniCar");
  EXPECT_EQ(MySerializer::KeyForTypeName("MiniTireToCar"), 47);

  // Keys outside the table read and write nothing.
  const std::string bytes = Unhex("08 01");
  // These are the nearest keys on either side of the valid range 0 to 67. The calls succeed, yet
  // the value stays empty and no byte is written, so a caller can't tell an unknown key from the
  // status alone.
  for (const int key : {-1, 68}) {
    std::optional<records::SerializerValue> value;
    EXPECT_TRUE(MySerializer::Deserialize(key, value, Span(bytes)).ok());
    EXPECT_FALSE(value.has_value());
    std::string out;
    EXPECT_TRUE(MySerializer::Serialize(key, records::SerializerValue(MiniCar()), out).ok());
    EXPECT_TRUE(out.empty());
  }

  // A value of another type than its key's is refused.
  std::optional<records::SerializerValue> car = records::SerializerValue(MiniCar());
  // An optional that already holds a value is read into as it is, so its type has to match the
  // key. With an empty one there is nothing to conflict with.
  EXPECT_FALSE(MySerializer::Deserialize(kMission, car, Span(bytes)).ok());
  std::string out;
  // Dereferencing car relies on the refused read above having left its value in place.
  EXPECT_FALSE(MySerializer::Serialize(kMission, *car, out).ok());
  EXPECT_TRUE(out.empty());
}

// An enumeration on its own travels as a message with the value in field 1. Its zero is written,
// so Offline gives 08 00, whereas a zero enumeration inside a message is left out.
TEST(SerializerKeys, StandAloneEnumerationsWriteFieldOneAndCheckMembers) {
  using records::MySerializer;
  const int key = MySerializer::GetKey<SocketMessages::SSUserPresence>();
  std::string out;
  ASSERT_TRUE(MySerializer::Serialize(key, SocketMessages::SSUserPresence::Offline, out).ok());
  EXPECT_EQ(testrecords::Hex(out), "08 00");
  std::optional<records::SerializerValue> value;
  const std::string busy = Unhex("08 02");
  ASSERT_TRUE(MySerializer::Deserialize(key, value, Span(busy)).ok());
  EXPECT_EQ(std::get<SocketMessages::SSUserPresence>(*value), SocketMessages::SSUserPresence::Busy);
  const std::string five = Unhex("08 05");
  // The value now holds Busy, which has the right type for the key, so the refusal is due to 5,
  // one past the last member InChallenge.
  EXPECT_FALSE(MySerializer::Deserialize(key, value, Span(five)).ok());
  // Emptied first because the 08 00 written earlier is still there, and the check below is that a
  // failed write adds nothing.
  out.clear();
  EXPECT_FALSE(
      MySerializer::Serialize(key, static_cast<SocketMessages::SSUserPresence>(9), out).ok());
  EXPECT_TRUE(out.empty());
}

// Store files: 4 skipped bytes, then [length LE32][record]...
std::string StoreFile(std::initializer_list<std::string> items,
                      std::string header = "00 00 00 00") {
  // The header is hex text, but the items are raw bytes that the caller has already put through
  // Unhex. With the default header, one item 08 01 gives 00 00 00 00 02 00 00 00 08 01.
  std::string file = Unhex(header);
  for (const std::string& item : items) {
    // The length counts the record's bytes alone, without the four bytes of the prefix itself.
    records::AppendFixed32(file, static_cast<std::uint32_t>(item.size()));
    file += item;
  }
  return file;
}

TEST(StoreFile, ReadsRecordsInFileOrder) {
  // The FF header shows that reading does not take the first four bytes as a count or check them.
  // The middle item is a prefix of zero with no bytes after it, and it still yields a record.
  const std::string file =
      StoreFile({Unhex("08 01 12 01 61"), Unhex(""), Unhex("08 03")}, "FF FF FF FF");
  std::vector<MiniCarMake> makes;
  ASSERT_TRUE(records::ReadStoreFile(Span(file), makes).ok());
  ASSERT_EQ(makes.size(), 3u);
  EXPECT_EQ(makes[0].get_name(), "a");
  EXPECT_EQ(makes[1].get_make_id(), 0);  // a zero length gives a record of defaults
  EXPECT_EQ(makes[2].get_make_id(), 3);
}

// These layouts end the list without an error, in contrast to the corrupt ones in the next test. A
// header of 05 00 00 00 with nothing behind it means no records, not five missing ones. Lengths
// are signed: FF FF FF FF is -1 and stops the read after the one good record, so the bytes 99 99
// are never parsed.
TEST(StoreFile, ShortHeadersAndNegativeLengthsEndTheRecords) {
  struct Case {
    const char* what;
    std::string file;
    std::size_t records;
  };
  const Case cases[] = {
      {"empty file", "", 0},
      {"header cut short", Unhex("01 02"), 0},
      {"header only", Unhex("05 00 00 00"), 0},
      {"negative length: the rest is ignored",
       StoreFile({Unhex("08 01")}) + Unhex("FF FF FF FF 99 99"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<MiniCarMake> makes;
    ASSERT_TRUE(records::ReadStoreFile(Span(c.file), makes).ok());
    EXPECT_EQ(makes.size(), c.records);
  }
}

// Three of the files begin with the complete store file in good, and the fourth also has a valid
// first record, so the reader has already parsed one record when it meets the damage. That record
// must not reach the caller: the result is replaced as a whole or not at all.
TEST(StoreFile, CorruptFilesFailAndKeepThePreviousRecords) {
  const std::string good = StoreFile({Unhex("08 01")});
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"length prefix cut short", good + Unhex("02 00")},
      {"record longer than the file", good + Unhex("05 00 00 00 08 01")},
      {"length of almost two gigabytes", good + Unhex("FF FF FF 7F 08")},
      {"record that is not a valid message", StoreFile({Unhex("08 01"), Unhex("12 07 61")})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Two records to begin with, since the valid part of each file holds one: a partial result
    // would change the size.
    std::vector<MiniCarMake> makes(2);
    const std::vector<std::uint8_t> exact(c.file.begin(), c.file.end());
    EXPECT_FALSE(records::ReadStoreFile(std::span(exact), makes).ok());
    EXPECT_EQ(makes.size(), 2u);

    // The overload that takes a key and fills a list of SerializerValue must refuse the same
    // files.
    std::vector<records::SerializerValue> values;
    EXPECT_FALSE(
        records::ReadStoreFile(records::MySerializer::GetKey<MiniCarMake>(), exact, values).ok());
  }
}

TEST(StoreFile, WrittenFilesReadBack) {
  std::vector<MiniEngineTorque> rows(3);
  for (int i = 0; i < 3; ++i) {
    // The rows share an engine and differ in rpm (1000, 1100, 1200) and torque (0, 251.5, 252.5).
    // The zero torque checks that a field at its default survives the round trip.
    rows[i].set_engine_id(7);
    rows[i].set_rpm(1000 + 100 * i);
    rows[i].set_torque(i == 0 ? 0.0 : 250.5 + i);
  }
  std::string file;
  ASSERT_TRUE(records::WriteStoreFile(std::span<const MiniEngineTorque>(rows), file).ok());
  // Writing puts the number of rows in the first four bytes, low byte first, although reading
  // skips them.
  EXPECT_EQ(testrecords::Hex(file.substr(0, 4)), "03 00 00 00");  // the record count
  std::vector<MiniEngineTorque> read;
  ASSERT_TRUE(records::ReadStoreFile(Span(file), read).ok());
  EXPECT_EQ(read, rows);
}

// The way back from name to key also proves the names unique: if two keys shared a name, the
// lookup could return just one of them and the other would fail here. Key 63, a socket message
// type, has an empty name, and an unknown name gives -1.
TEST(StoreFile, NamesAreUniqueAndMapBackToTheirKeys) {
  for (int key = 0; key < records::MySerializer::kRecordTypeCount; ++key) {
    const std::string_view name = records::StoreFileName(key);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(records::KeyForStoreFileName(name), key) << name;
  }
  EXPECT_EQ(records::StoreFileNameOf<MiniCar>(), "car.records");
  EXPECT_TRUE(records::StoreFileName(63).empty());
  EXPECT_EQ(records::KeyForStoreFileName("nothing.records"), -1);
}

}  // namespace
