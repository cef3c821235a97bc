/*
 * Exercises a user's car as a JSON record, the positional array that carries its race physics, and
 * the tolerant number readers of the helper. The entries of the car itself are strict about their
 * kind, while several positions of the array accept other kinds or fall back to 0 or an empty
 * list. Tests of the record alter one entry of a complete text, and tests of the array replace one
 * position of a sample. Reading an array also consults the catalogue by engine id and car id, so
 * those tests depend on the small catalogue of the fixture.
 */
#include "model/ss_user_car.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "model/car_part.h"
#include "model/live_race_record_error.h"
#include "model/socket_server_serialization_helper.h"
#include "tests/model/live_race_world.h"
#include "tests/support/jq_keys.h"
#include "tests/support/log_capture.h"

namespace {

using namespace liveracetest;
using Helper = SocketServerSerializationHelper;

// A car as the writer writes it: every entry, in order, its race physics in positional form.
constexpr const char* kCarText =
    R"({"messageVersion":1,"carID":70,"userCarID":4411,"imgVersion":3,"speedRating":11.25,)"
    R"("bodyColorID":12,"wrapID":5,"raceCarData":[7,305.5,3800.25,6800,6900,7000,3.08,true,70,)"
    R"(5.5,14.5,-12.5,15.25,40.75,2.5,210.5,2,1,true,false,0.25,75.5,3.5,1.5,)"
    R"([2.97,2.07,1.43,1.0,0.84,0.56],-4.5],"userCarParts":[510,520],"userEngineParts":[700,710],)"
    R"("userForcedInductionKit":90,"tireID":3,"wheelID":4,"diameter":17})";

std::shared_ptr<SSUserCar> ReadCar(const Json& dictionary, std::optional<Error>& error) {
  return SSUserCar::DictionaryToObject(dictionary, error);
}

// value() throws when the list is absent, so a test that expects parts fails here and cannot
// mistake an absent list for an empty one.
std::vector<int32_t> Ids(const std::optional<std::vector<SSUserCarPart>>& parts) {
  std::vector<int32_t> ids;
  for (const auto& part : parts.value()) ids.push_back(part.PartID);
  return ids;
}

class SSUserCarTest : public LiveRaceTest {};

TEST_F(SSUserCarTest, CarReadsFromItsTextAndWritesTheSameTextInTheSameOrder) {
  std::optional<Error> error;
  const auto car = ReadCar(Json::parse(kCarText), error);
  ASSERT_NE(car, nullptr) << error->ToString();
  EXPECT_FALSE(error.has_value());
  EXPECT_EQ(car->CarID, 70);
  EXPECT_EQ(car->UserCarID, 4411);
  EXPECT_EQ(car->ImgVersion, 3);
  EXPECT_EQ(car->SpeedRating, 11.25);
  EXPECT_EQ(car->BodyColorID, 12);
  EXPECT_EQ(car->WrapID, 5);
  EXPECT_EQ(Ids(car->UserCarParts), (std::vector<int32_t>{510, 520}));
  ASSERT_TRUE(car->UserEngineParts.has_value());
  EXPECT_EQ(car->UserEngineParts->at(1).PartID, 710);
  EXPECT_EQ(car->UserForcedInductionKit, 90);
  EXPECT_EQ(car->TireID, 3);
  EXPECT_EQ(car->WheelID, 4);
  EXPECT_EQ(car->Diameter, 17);
  ASSERT_TRUE(car->RaceCarData.has_value());
  // The array carries every value but the catalogue's torque table and launch rpm.
  const RaceCarData expected = SampleRaceCarData();
  // Both sides are compared in array form, which leaves out the two catalogue values; those get
  // their own checks below.
  EXPECT_EQ(Helper::RaceCarDataToArray(&*car->RaceCarData), Helper::RaceCarDataToArray(&expected));
  EXPECT_EQ(car->RaceCarData->TqArray, SortedTorques());
  EXPECT_EQ(car->RaceCarData->StockPerfectLaunchRPM, kStockPerfectLaunchRPM);
  EXPECT_EQ(car->ThumbCar().UserCarID(), 4411);
  EXPECT_EQ(car->ThumbCar().WrapID(), 5);

  const Json written = car->ObjectToDictionary();
  // The text has to match in number kind too: the gear ratio 1.0 must be written as 1.0 and not as
  // 1.
  EXPECT_EQ(written.dump(), kCarText);
  EXPECT_EQ(testsupport::JqKeysUnsorted(written),
            R"(["messageVersion","carID","userCarID","imgVersion","speedRating","bodyColorID",)"
            R"("wrapID","raceCarData","userCarParts","userEngineParts","userForcedInductionKit",)"
            R"("tireID","wheelID","diameter"])");
}

TEST_F(SSUserCarTest, EmptyDictionaryGivesTheDefaultsAndAbsentPartLists) {
  std::optional<Error> error;
  const auto car = ReadCar(Json::object(), error);
  ASSERT_NE(car, nullptr);
  // A car without a version entry takes this constant, whereas a race without one reads as version
  // 0.
  EXPECT_EQ(car->MessageVersion, SSConstants::CarRecordMessageVersion);
  EXPECT_EQ(car->WrapID, 0);
  EXPECT_EQ(car->UserForcedInductionKit, 0);
  EXPECT_FALSE(car->UserCarParts.has_value());
  EXPECT_FALSE(car->UserEngineParts.has_value());
  EXPECT_FALSE(car->RaceCarData.has_value());
}

TEST_F(SSUserCarTest, AbsentPartListsAreWrittenAsNullAndReadBackAbsent) {
  SSUserCar car;
  car.CarID = 70;
  // Absent lists and absent physics are written as null entries and not left out. The reader
  // accepts null for these three keys, though it refuses null for an integer such as the car id.
  const Json written = car.ObjectToDictionary();
  EXPECT_TRUE(written.at(SSUserCar::kUserCarPartsKey).is_null());
  EXPECT_TRUE(written.at(SSUserCar::kUserEnginePartsKey).is_null());
  EXPECT_TRUE(written.at(SSUserCar::kRaceCarDataKey).is_null());
  // The capture begins after the write, so only messages of the read are counted.
  testsupport::LogCapture log;
  std::optional<Error> error;
  const auto back = ReadCar(Json::parse(written.dump()), error);
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->UserCarParts.has_value());
  EXPECT_FALSE(back->UserEngineParts.has_value());
  // A null physics array reads as no RaceCarData, logged.
  EXPECT_FALSE(back->RaceCarData.has_value());
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(back->ObjectToDictionary(), written);
}

TEST_F(SSUserCarTest, EachStrictEntryOfAnotherKindFailsTheWholeRead) {
  struct Case {
    const char* key;
    Json value;
  };
  // Strictness works both ways: 70.0 is no integer and 11 is no double. 1 << 33 and 1 << 40 are
  // integers but exceed 32 bits. One bad element spoils a whole part list, so 510 followed by the
  // text "520" fails the car and does not yield a list with 510 alone.
  const Case cases[] = {
      {SSUserCar::kMessageVersionKey, "1"},
      {SSUserCar::kCarIDKey, 70.0},
      {SSUserCar::kCarIDKey, int64_t{1} << 33},
      {SSUserCar::kCarIDKey, nullptr},
      {SSUserCar::kUserCarIDKey, "4411"},
      {SSUserCar::kImgVersionKey, true},
      {SSUserCar::kSpeedRatingKey, 11},
      {SSUserCar::kSpeedRatingKey, "11.25"},
      {SSUserCar::kBodyColorIDKey, Json::array()},
      {SSUserCar::kWrapIDKey, Json::object()},
      {SSUserCar::kRaceCarDataKey, "7,305.5"},
      {SSUserCar::kRaceCarDataKey, Json::object()},
      {SSUserCar::kUserCarPartsKey, "510"},
      {SSUserCar::kUserCarPartsKey, Json::array({510, "520"})},
      {SSUserCar::kUserEnginePartsKey, Json::array({700.5})},
      {SSUserCar::kUserEnginePartsKey, Json::array({int64_t{1} << 40})},
      {SSUserCar::kUserForcedInductionKitKey, false},
      {SSUserCar::kTireIDKey, "3"},
      {SSUserCar::kWheelIDKey, 4.0},
      {SSUserCar::kDiameterKey, nullptr},
  };
  for (const Case& c : cases) {
    Json dictionary = Json::parse(kCarText);
    dictionary[c.key] = c.value;
    std::optional<Error> error;
    EXPECT_EQ(ReadCar(dictionary, error), nullptr) << c.key << " = " << c.value.dump();
    ASSERT_TRUE(error.has_value()) << c.key;
    EXPECT_EQ(error->ErrorDomain(), LiveRaceRecordError::Domain);
    EXPECT_EQ(error->IntValue(), LiveRaceRecordError::InvalidType) << c.key;
  }
}

TEST_F(SSUserCarTest, NullOrNonDictionaryIsAssertedAndFails) {
  // Passing anything but a dictionary counts as a failed assertion, which is logged once. It does
  // not stop the program: the read still returns null with an error that the caller can handle.
  for (const Json& value : {Json(nullptr), Json("car"), Json::array({1})}) {
    testsupport::LogCapture log;
    std::optional<Error> error;
    EXPECT_EQ(ReadCar(value, error), nullptr);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->IntValue(), LiveRaceRecordError::InvalidType);
    // ASSERT is needed because the next line takes the first element.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Errors()[0].starts_with("Assertion failed: "));
  }
}

TEST_F(SSUserCarTest, ShortPhysicsArrayFailsTheCarWithIndexOutOfRange) {
  Json dictionary = Json::parse(kCarText);
  // The array has 26 positions, 0 to 25. Removing the last leaves 25, and a missing position is an
  // error here, not a reason to use a default.
  dictionary[SSUserCar::kRaceCarDataKey].erase(25);
  std::optional<Error> error;
  EXPECT_EQ(ReadCar(dictionary, error), nullptr);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->IntValue(), LiveRaceRecordError::IndexOutOfRange);
}

TEST_F(SSUserCarTest, NonFiniteDoublesAreWrittenAsZeroWithAWarning) {
  SSUserCar car;
  car.SpeedRating = std::numeric_limits<double>::quiet_NaN();
  RaceCarData data = SampleRaceCarData();
  data.MaxET = std::numeric_limits<double>::infinity();
  data.GearRatios = {2.5, -std::numeric_limits<double>::infinity()};
  car.RaceCarData = data;
  testsupport::LogCapture log;
  const Json written = car.ObjectToDictionary();
  // Three values are not finite, the speed rating, MaxET and the second gear ratio, and each gives
  // its own warning.
  EXPECT_EQ(log.Warnings().size(), 3u);
  // JSON has no form for NaN or infinity, and the library would dump them as null, which the
  // strict speed rating refuses on reading. Parsing the text again shows that the replacement is
  // 0.0, still a double. Position 10 holds MaxET and position 24 the gear ratios, where the finite
  // 2.5 beside the replaced value is kept.
  const Json reread = Json::parse(written.dump());
  EXPECT_TRUE(reread.at(SSUserCar::kSpeedRatingKey).is_number_float());
  EXPECT_EQ(reread.at(SSUserCar::kSpeedRatingKey).get<double>(), 0.0);
  EXPECT_EQ(reread.at(SSUserCar::kRaceCarDataKey).at(10).get<double>(), 0.0);
  EXPECT_EQ(reread.at(SSUserCar::kRaceCarDataKey).at(24), Json::parse("[2.5,0.0]"));
}

TEST_F(SSUserCarTest, PartListSettersAndTheCatalogueCar) {
  SSUserCar car;
  // Absent input leaves the lists absent, while the empty vector further down gives a list that is
  // present and empty.
  car.SetCarPartsFromArray(std::nullopt);
  car.SetEnginePartsFromArray(std::nullopt);
  car.SetCarPartsFromCarPartArray(nullptr);
  EXPECT_FALSE(car.UserCarParts.has_value());
  EXPECT_FALSE(car.UserEngineParts.has_value());
  // Order and duplicates are kept as given.
  car.SetCarPartsFromArray(std::vector<int32_t>{3, 1, 3});
  EXPECT_EQ(Ids(car.UserCarParts), (std::vector<int32_t>{3, 1, 3}));
  car.SetEnginePartsFromArray(std::vector<int32_t>{});
  EXPECT_TRUE(car.UserEngineParts.has_value() && car.UserEngineParts->empty());

  MiniDataTypes::MiniCarPart brakes, springs;
  brakes.set_part_id(601);
  springs.set_part_id(602);
  // std::map iterates by ascending key, so 12 comes before 21 whatever the order of insertion. The
  // resulting list holds the part ids 601 and 602, not these keys.
  const std::map<int32_t, std::shared_ptr<CarPart>> parts = {
      {21, std::make_shared<CarPart>(springs)}, {12, std::make_shared<CarPart>(brakes)}};
  car.SetCarPartsFromCarPartArray(&parts);
  EXPECT_EQ(Ids(car.UserCarParts), (std::vector<int32_t>{601, 602}));

  car.CarID = kCarID;
  EXPECT_NE(car.Car(), nullptr);
  EXPECT_EQ(car.CarClass(), nullptr);  // the small catalogue has no classes
  // The catalogue is consulted with the current CarID on each call, so changing the id is enough
  // to turn Car() from a car into null.
  car.CarID = 9999;
  EXPECT_EQ(car.Car(), nullptr);
  EXPECT_EQ(car.CarClass(), nullptr);
}

// --- The RaceCarData array ----------------------------------------------------------------

Json SampleArray() {
  // Gives each test its own valid array to alter. Dereferencing the result is correct only because
  // the input pointer is not null; for a null pointer the helper returns no array.
  const RaceCarData data = SampleRaceCarData();
  return *Helper::RaceCarDataToArray(&data);
}

TEST_F(SSUserCarTest, ArrayEntriesOfTheTolerantKindsAndTheirEdgeCases) {
  struct Case {
    const char* name;
    size_t index;
    Json value;
    // Checks the read; nullptr when the read must fail with InvalidType.
    std::function<void(const RaceCarData&)> check;
  };
  // The index picks the position: 0 engine id, 2 stock weight, 7 launch control, 16 drive type, 24
  // gear ratios, 25 power loss. Tolerance differs between them. A null drive type fails the read,
  // a null power loss is skipped, and a null gear list reads as empty although a null inside the
  // list fails.
  const Case cases[] = {
      {"drive type name, lower case", 16, "awd",
       [](const RaceCarData& d) { EXPECT_EQ(d.driveType, DriveType::AllWheel); }},
      {"drive type name, mixed case", 16, "fWd",
       [](const RaceCarData& d) { EXPECT_EQ(d.driveType, DriveType::FrontWheel); }},
      {"drive type name", 16, "RWD",
       [](const RaceCarData& d) { EXPECT_EQ(d.driveType, DriveType::RearWheel); }},
      {"drive type integer", 16, 1,
       [](const RaceCarData& d) { EXPECT_EQ(d.driveType, DriveType::FrontWheel); }},
      {"drive type other text", 16, "4WD", nullptr},
      {"drive type double", 16, 2.0, nullptr},
      {"drive type null", 16, nullptr, nullptr},
      {"gear ratios of integers, through their text", 24, Json::array({3, 2, 1}),
       [](const RaceCarData& d) {
         EXPECT_EQ(d.GearRatios, (std::vector<double>{3, 2, 1}));
       }},
      {"gear ratios of texts", 24, Json::array({"2.97", " 1.5 ", "+1e0", 0.84}),
       [](const RaceCarData& d) {
         // Spaces around the number, a leading plus and an exponent are all accepted in a text, so
         // "+1e0" gives 1.0. Texts and numbers may be mixed in one list.
         EXPECT_EQ(d.GearRatios, (std::vector<double>{2.97, 1.5, 1.0, 0.84}));
       }},
      {"gear ratio text in another locale's form", 24, Json::array({"1,5"}), nullptr},
      {"gear ratio text that is no number", 24, Json::array({"fast"}), nullptr},
      {"gear ratio text of an infinity", 24, Json::array({"inf"}), nullptr},
      {"gear ratio null", 24, Json::array({1.5, nullptr}), nullptr},
      {"gear ratio flag", 24, Json::array({true}), nullptr},
      {"gear ratios null", 24, nullptr,
       [](const RaceCarData& d) { EXPECT_TRUE(d.GearRatios.empty()); }},
      {"gear ratios text", 24, "2.97,2.07",
       [](const RaceCarData& d) { EXPECT_TRUE(d.GearRatios.empty()); }},
      {"power loss null is skipped", 25, nullptr,
       [](const RaceCarData& d) { EXPECT_EQ(d.HpReduction, 0.0); }},
      {"power loss as an integer", 25, -3,
       [](const RaceCarData& d) { EXPECT_EQ(d.HpReduction, -3.0); }},
      {"engine id as a double is truncated", 0, 7.9,
       [](const RaceCarData& d) { EXPECT_EQ(d.EngineID, 7); }},
      {"launch control as an integer", 7, 0,
       [](const RaceCarData& d) { EXPECT_FALSE(d.LaunchControl); }},
      {"weight as text reads as 0", 2, "3800.25",
       [](const RaceCarData& d) { EXPECT_EQ(d.StockWeight, 0.0); }},
  };
  for (const Case& c : cases) {
    Json array = SampleArray();
    array[c.index] = c.value;
    std::optional<Error> error;
    const std::optional<RaceCarData> data = Helper::ArrayToRaceCarData(array, error);
    // A std::function made from nullptr tests as false, which is how a row says that its read must
    // fail.
    if (c.check) {
      ASSERT_TRUE(data.has_value()) << c.name << ": " << error->ToString();
      c.check(*data);
    } else {
      EXPECT_FALSE(data.has_value()) << c.name;
      ASSERT_TRUE(error.has_value()) << c.name;
      EXPECT_EQ(error->IntValue(), LiveRaceRecordError::InvalidType) << c.name;
    }
  }
}

TEST_F(SSUserCarTest, ArrayLengthAndNullness) {
  {
    Json array = SampleArray();
    array.erase(25);
    std::optional<Error> error;
    EXPECT_FALSE(Helper::ArrayToRaceCarData(array, error).has_value());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->IntValue(), LiveRaceRecordError::IndexOutOfRange);
  }
  {
    Json array = SampleArray();
    // Entries after the 26th are ignored whatever their kind, so a longer array is still readable.
    array.push_back("ignored");
    array.push_back(Json::object());
    std::optional<Error> error;
    EXPECT_TRUE(Helper::ArrayToRaceCarData(array, error).has_value());
    EXPECT_FALSE(error.has_value());
  }
  {
    testsupport::LogCapture log;
    std::optional<Error> error;
    // Null is a case of its own: it gives no data and no error, only a log line. A caller that
    // looks just at the error cannot tell it from success. The text tried further down is refused
    // with InvalidType.
    EXPECT_FALSE(Helper::ArrayToRaceCarData(nullptr, error).has_value());
    EXPECT_FALSE(error.has_value());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(Helper::RaceCarDataToArray(nullptr).has_value());
    // The same capture is still running, so the count includes the message from the read above.
    EXPECT_EQ(log.Errors().size(), 2u);
  }
  {
    std::optional<Error> error;
    EXPECT_FALSE(Helper::ArrayToRaceCarData("[7,305.5]", error).has_value());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->IntValue(), LiveRaceRecordError::InvalidType);
  }
}

TEST_F(SSUserCarTest, ArrayTakesTheTorqueTableAndLaunchRpmFromTheCatalogue) {
  struct Case {
    const char* name;
    int32_t engineId, carId;
    std::vector<double> torques;
    int32_t launchRpm;
  };
  // Both ids have to be known. If either is not, the two values fall back together: the torque
  // table is empty and the launch rpm is the default, even though the other id is in the
  // catalogue.
  const Case cases[] = {
      {"both known: torques by rpm, ties in row order", kEngineID, kCarID, SortedTorques(),
       kStockPerfectLaunchRPM},
      {"engine unknown", 999, kCarID, {}, Helper::DefaultStockPerfectLaunchRPM},
      {"car unknown", kEngineID, 999, {}, Helper::DefaultStockPerfectLaunchRPM},
  };
  for (const Case& c : cases) {
    Json array = SampleArray();
    // Position 0 is the engine id and position 8 the car id, the two keys for the catalogue.
    array[0] = c.engineId;
    array[8] = c.carId;
    std::optional<Error> error;
    const std::optional<RaceCarData> data = Helper::ArrayToRaceCarData(array, error);
    ASSERT_TRUE(data.has_value()) << c.name;
    EXPECT_EQ(data->TqArray, c.torques) << c.name;
    EXPECT_EQ(data->StockPerfectLaunchRPM, c.launchRpm) << c.name;
  }
}

TEST(SocketServerSerializationHelper, TolerantReadersOverEveryKind) {
  struct Case {
    Json value;
    int32_t asInt;
    double asDouble;
    bool asBool;
    int errors;  // of the three reads
  };
  // Doubles are cut toward zero, so -2.9 gives -2, and 1e12 is limited to the largest 32-bit
  // integer. An integer too wide for 32 bits is not limited but refused: 1 << 40 reads as 0 in all
  // three readers. The boolean reader takes no double, hence one error for 2.9, and true is usable
  // only as a boolean, hence two.
  const Case cases[] = {
      {7, 7, 7.0, true, 0},
      {0, 0, 0.0, false, 0},
      {-2.9, -2, -2.9, false, 1},
      {2.9, 2, 2.9, false, 1},
      {1e12, std::numeric_limits<int32_t>::max(), 1e12, false, 1},
      {true, 0, 0.0, true, 2},
      {int64_t{1} << 40, 0, 0.0, false, 3},
      {uint64_t{1} << 63, 0, 0.0, false, 3},
      {"5", 0, 0.0, false, 3},
      {nullptr, 0, 0.0, false, 3},
      {Json::object(), 0, 0.0, false, 3},
      {Json::array({1}), 0, 0.0, false, 3},
  };
  for (const Case& c : cases) {
    testsupport::LogCapture log;
    EXPECT_EQ(Helper::IntValue(c.value), c.asInt) << c.value.dump();
    EXPECT_EQ(Helper::DoubleValue(c.value), c.asDouble) << c.value.dump();
    EXPECT_EQ(Helper::BoolValue(c.value), c.asBool) << c.value.dump();
    const std::vector<std::string> errors = log.Errors();
    EXPECT_EQ(static_cast<int>(errors.size()), c.errors) << c.value.dump();
    // An unusable value gives the same message from all three readers, so the log does not tell
    // which of them refused it.
    for (const std::string& line : errors) EXPECT_EQ(line, Helper::UnusableValueError);
  }
}

}  // namespace
