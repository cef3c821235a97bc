/*
 * Checks the conversion between model objects and JSON, using a small family of classes: a car
 * that owns an engine with kits, a set of wheels, a part and a rival car. RegisterClasses ties
 * JSON names to members and has to run before any mapping, which the fixture sees to.
 * NetworkUtility builds the class named by "__type" and writes objects back as dictionaries, while
 * JSONHelper goes to and from text. Failures come back as null, empty or false results, and
 * several tests also count the reports made on the way.
 */
#include "foundation/network_utility.h"

#include <gtest/gtest.h>

#include "foundation/json_helper.h"
#include "tests/support/report_capture.h"

namespace {

using Json = nlohmann::ordered_json;

// The numbers have gaps and do not start at 0, so a value taken by name, by number or as the
// lowest fallback can be told apart from a list position.
enum class Finish { Matte = 2, Gloss = 5, Chrome = 9 };

// Owners and parts point at each other, so these names are needed before the classes are complete.
class CarModel;
class EngineModel;
class WheelsModel;

class KitModel : public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(UserKit)
  int32_t KitID = 0;
  // Weak because the engine owns its kits through UserKits; a shared pointer back would keep both
  // alive for ever.
  std::weak_ptr<EngineModel> UserEngine;
  std::weak_ptr<CarModel> UserCar;
};

class EngineModel : public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(UserEngine)
  int32_t EngineID = 0;
  std::weak_ptr<CarModel> UserCar;
  std::vector<std::shared_ptr<KitModel>> UserKits;
};

class WheelModel : public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(Wheel)
  int32_t WheelID = 0;
  // Links from a part to its owner are weak, while the owner holds the part by shared pointer.
  std::weak_ptr<WheelsModel> WheelAndTireConfiguration;
  std::weak_ptr<CarModel> UserCar;
};

class WheelsModel : public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(WheelAndTireConfiguration)
  std::vector<int32_t> OwnedTires;
  std::shared_ptr<WheelModel> InstalledWheels;
  std::vector<std::shared_ptr<WheelModel>> OwnedWheelsList;
  std::weak_ptr<CarModel> UserCar;
};

// A player part: written as its catalogue part's id.
class PartModel : public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(UserCarPart)
  int32_t CarPartID = 0;
};

class CarModel : public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(UserCar)
  void MarkInitialised() override { initialised = true; }
  int32_t CarID = 0;
  int64_t Value = 0;
  std::string Name;
  bool IsFavourite = false;
  double Mileage = 0;
  // The default differs from the lowest value, Matte, so a test can tell the fallback for an
  // unknown name from a member left untouched.
  Finish Paint = Finish::Gloss;
  GameTimer::DateTime Bought;
  // Optional, so that a JSON null can stay distinct from a rank of 0.
  std::optional<int32_t> Rank;
  std::shared_ptr<EngineModel> UserEngine;
  std::shared_ptr<WheelsModel> WheelAndTireConfiguration;
  std::shared_ptr<PartModel> Spoiler;
  // A strong link, unlike the links back to an owner: two cars that name each other keep each
  // other alive until one link is reset.
  std::shared_ptr<CarModel> Rival;
  // Not registered as a property, so JSON cannot set it; true means that MarkInitialised was
  // called.
  bool initialised = false;
};

// An object with public fields for the value copy.
class SettingsModel : public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(Settings)
  int32_t Volume = 0;
  std::string Language;
  std::vector<int32_t> Hints;
  float Brightness = 0;
};

// Names are given here as the members spell them, such as CarID, while the dictionaries use carID.
// This runs before each fixture test, so within one process the same classes are registered again.
void RegisterClasses() {
  ModelClassBuilder<KitModel>("UserKit")
      .Property("KitID", &KitModel::KitID)
      .Property("UserEngine", &KitModel::UserEngine)
      .Property("UserCar", &KitModel::UserCar)
      .Register();
  ModelClassBuilder<EngineModel>("UserEngine")
      .Property("EngineID", &EngineModel::EngineID)
      .Property("UserCar", &EngineModel::UserCar)
      .Property("UserKits", &EngineModel::UserKits)
      .Register();
  ModelClassBuilder<WheelModel>("Wheel")
      .Property("WheelID", &WheelModel::WheelID)
      .Property("WheelAndTireConfiguration", &WheelModel::WheelAndTireConfiguration)
      .Property("UserCar", &WheelModel::UserCar)
      .Register();
  ModelClassBuilder<WheelsModel>("WheelAndTireConfiguration")
      .Property("OwnedTires", &WheelsModel::OwnedTires)
      .Property("InstalledWheels", &WheelsModel::InstalledWheels)
      .Property("OwnedWheelsList", &WheelsModel::OwnedWheelsList)
      .Property("UserCar", &WheelsModel::UserCar)
      .Register();
  // CatalogueId supplies the number that stands for the whole part in a written dictionary: a
  // spoiler with CarPartID 314 becomes 314, not an object.
  ModelClassBuilder<PartModel>("UserCarPart")
      .Property("CarPartID", &PartModel::CarPartID)
      .CatalogueId([](const PartModel& p) { return p.CarPartID; })
      .Register();
  // The name and number pairs given for Paint must match Finish, since mapping goes by this list:
  // "Chrome" and 9 both lead to Finish::Chrome.
  ModelClassBuilder<CarModel>("UserCar")
      .Property("CarID", &CarModel::CarID)
      .Property("Value", &CarModel::Value)
      .Property("Name", &CarModel::Name)
      .Property("IsFavourite", &CarModel::IsFavourite)
      .Property("Mileage", &CarModel::Mileage)
      .Enum("Paint", &CarModel::Paint, {{"Matte", 2}, {"Gloss", 5}, {"Chrome", 9}})
      .Property("Bought", &CarModel::Bought)
      .Property("Rank", &CarModel::Rank)
      .Property("UserEngine", &CarModel::UserEngine)
      .Property("WheelAndTireConfiguration", &CarModel::WheelAndTireConfiguration)
      .Property("Spoiler", &CarModel::Spoiler)
      .Property("Rival", &CarModel::Rival)
      .Register();
  // Mixes both ways of registering a member, Field and Property; the value copy has to reach
  // members of either kind.
  ModelClassBuilder<SettingsModel>("Settings")
      .Field("Volume", &SettingsModel::Volume)
      .Field("Hints", &SettingsModel::Hints)
      .Property("Language", &SettingsModel::Language)
      .Property("Brightness", &SettingsModel::Brightness)
      .Register();
}

// A car with uneven input on purpose: a flag given as 1, a whole number for a double, an enum name
// in lower case, a date in seconds, a value beyond 32 bits, keys without a member and one kit
// without a type. It has no back links, so any that are found later were set by the mapping.
Json CarDictionary() {
  return Json::parse(R"({
    "__type": "UserCar", "carID": 7, "value": 5000000000, "name": "Falcon", "isFavourite": 1,
    "mileage": 12, "paint": "chrome", "bought": 86400, "rank": null, "unknownKey": 3,
    "syncSequence": 99,
    "userEngine": {"__type": "UserEngine", "engineID": 3,
                   "userKits": [{"__type": "UserKit", "kitID": 1}, {"kitID": 2},
                                {"__type": "UserKit", "kitID": 3}]},
    "wheelAndTireConfiguration": {"__type": "WheelAndTireConfiguration", "ownedTires": [1, 2],
                   "installedWheels": {"__type": "Wheel", "wheelID": 10},
                   "ownedWheelsList": [{"__type": "Wheel", "wheelID": 11}]}
  })");
}

class NetworkUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterClasses(); }
};

TEST_F(NetworkUtilityTest, BuildsAModelByPropertyName) {
  std::string failure;
  const auto car =
      NetworkUtility::DictionaryToManagedObject<CarModel>(CarDictionary(), nullptr, &failure);
  ASSERT_TRUE(car) << failure;
  EXPECT_EQ(car->CarID, 7);
  EXPECT_EQ(car->Value, 5000000000);
  EXPECT_EQ(car->Name, "Falcon");
  EXPECT_TRUE(car->IsFavourite);
  EXPECT_EQ(car->Mileage, 12.0);
  EXPECT_EQ(car->Paint, Finish::Chrome);
  // 86400 seconds after the epoch is exactly one day.
  EXPECT_EQ(car->Bought - GameTimer::Epoch(), std::chrono::hours(24));
  EXPECT_FALSE(car->Rank.has_value());
  EXPECT_TRUE(car->initialised);
  ASSERT_TRUE(car->UserEngine);
  ASSERT_EQ(car->UserEngine->UserKits.size(), 2u);  // the kit without a type is left out
  // Kit 2 was skipped without leaving a gap, so index 1 holds kit 3.
  EXPECT_EQ(car->UserEngine->UserKits[1]->KitID, 3);
  EXPECT_EQ(car->WheelAndTireConfiguration->OwnedTires, (std::vector<int32_t>{1, 2}));
}

// The back links are weak, so the test keeps car alive while it locks them. Kits are linked to
// both engine and car, and wheels are reached whether installed or merely owned.
TEST_F(NetworkUtilityTest, UserCarLinksItsPartsBack) {
  const auto car = NetworkUtility::DictionaryToManagedObject<CarModel>(CarDictionary());
  ASSERT_TRUE(car);
  EXPECT_EQ(car->UserEngine->UserCar.lock(), car);
  for (const auto& kit : car->UserEngine->UserKits) {
    EXPECT_EQ(kit->UserEngine.lock(), car->UserEngine);
    EXPECT_EQ(kit->UserCar.lock(), car);
  }
  const auto& wheels = car->WheelAndTireConfiguration;
  EXPECT_EQ(wheels->UserCar.lock(), car);
  EXPECT_EQ(wheels->InstalledWheels->WheelAndTireConfiguration.lock(), wheels);
  EXPECT_EQ(wheels->InstalledWheels->UserCar.lock(), car);
  EXPECT_EQ(wheels->OwnedWheelsList[0]->UserCar.lock(), car);
}

TEST_F(NetworkUtilityTest, UserCarWithoutEngineOrWheelsAsserts) {
  testsupport::ReportCapture capture;
  const auto car =
      NetworkUtility::DictionaryToManagedObject<CarModel>({{"__type", "UserCar"}, {"carID", 1}});
  ASSERT_TRUE(car);
  // One report for the missing engine and one for the missing wheels; the car is returned all the
  // same.
  EXPECT_EQ(capture.reports().size(), 2u);
}

// Each case puts one value under one key of an otherwise empty car and looks at the resulting
// member.
TEST_F(NetworkUtilityTest, ValueConversions) {
  struct Case {
    Json value;
    const char* property;
    std::function<bool(const CarModel&)> check;
  };
  // A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Numbers may come as text or
  // flags, and an unknown enum name gives the lowest value, Matte, rather than the default Gloss.
  const std::vector<Case> cases = {
      {2.5, "carID", [](const CarModel& c) { return c.CarID == 2; }},  // halves to even
      {3.5, "carID", [](const CarModel& c) { return c.CarID == 4; }},
      {"12", "carID", [](const CarModel& c) { return c.CarID == 12; }},
      {true, "carID", [](const CarModel& c) { return c.CarID == 1; }},
      {42, "name", [](const CarModel& c) { return c.Name == "42"; }},
      {"TRUE", "isFavourite", [](const CarModel& c) { return c.IsFavourite; }},
      {"Matte", "paint", [](const CarModel& c) { return c.Paint == Finish::Matte; }},
      {9, "paint", [](const CarModel& c) { return c.Paint == Finish::Chrome; }},
      {"Rusty", "paint", [](const CarModel& c) { return c.Paint == Finish::Matte; }},  // lowest
      {5, "rank", [](const CarModel& c) { return c.Rank == 5; }},
      {nullptr, "carID", [](const CarModel& c) { return c.CarID == 0; }},  // left unchanged
  };
  for (const Case& c : cases) {
    // The JSON library reads a braced list as an object when its elements are pairs that start
    // with a string.
    Json dictionary = {{"__type", "UserCar"}, {c.property, c.value}};
    std::string failure;
    const auto car =
        NetworkUtility::DictionaryToManagedObject<CarModel>(dictionary, nullptr, &failure);
    ASSERT_TRUE(car) << dictionary.dump() << " " << failure;
    EXPECT_TRUE(c.check(*car)) << dictionary.dump();
  }
}

TEST_F(NetworkUtilityTest, MappingFailuresGiveNullAndAReason) {
  testsupport::ReportCapture capture;
  // In turn: text that is no number, a number too large for 32 bits, a list for a text, an object
  // for a number, a list with a bare number among its kits, a list element of the wrong class, and
  // an empty key. One bad element fails the whole object, unlike a kit that merely lacks its type.
  const std::vector<Json> cases = {
      {{"__type", "UserCar"}, {"carID", "seven"}},
      {{"__type", "UserCar"}, {"carID", 5000000000}},
      {{"__type", "UserCar"}, {"name", Json::array({1, 2})}},
      {{"__type", "UserCar"}, {"carID", Json::object({{"__type", "Wheel"}})}},
      {{"__type", "UserEngine"},
       {"userKits", Json::array({Json::object({{"__type", "UserKit"}}), 3})}},
      {{"__type", "UserEngine"}, {"userKits", Json::array({Json::object({{"__type", "Wheel"}})})}},
      {{"__type", "UserCar"}, {"", 1}},
  };
  for (const Json& dictionary : cases) {
    std::string failure;
    EXPECT_EQ(NetworkUtility::DictionaryToManagedObject(dictionary, nullptr, &failure), nullptr)
        << dictionary.dump();
    EXPECT_FALSE(failure.empty()) << dictionary.dump();
  }
  // Without a known class there is nothing to build, and that is no failure.
  for (const Json& dictionary : {Json::object({{"carID", 1}}), Json({{"__type", "Spaceship"}})}) {
    // The result is null here as well, so only the failure text lets a caller tell "nothing to
    // build" from "could not be built".
    std::string failure;
    EXPECT_EQ(NetworkUtility::DictionaryToManagedObject(dictionary, nullptr, &failure), nullptr);
    EXPECT_TRUE(failure.empty());
  }
}

TEST_F(NetworkUtilityTest, AReplyNestedWithoutEndIsAFailureNotAStackOverflow) {
  testsupport::ReportCapture capture;
  // Each car names its rival, deeper than any stack holds.
  Json value = {{"__type", "UserCar"}, {"carID", 1}};
  // Builds from the inside out and moves the value at each step; copying would clone the whole
  // nest 200000 times.
  for (int i = 0; i < 200000; ++i) {
    Json outer = {{"__type", "UserCar"}};
    outer["rival"] = std::move(value);
    value = std::move(outer);
  }
  std::string failure;
  EXPECT_EQ(NetworkUtility::DictionaryToManagedObject(value, nullptr, &failure), nullptr);
  EXPECT_NE(failure.find("nested"), std::string::npos) << failure;
}

TEST_F(NetworkUtilityTest, TypedMappingOfAnotherClassIsLoggedAndNull) {
  testsupport::ReportCapture capture;
  EXPECT_EQ(NetworkUtility::DictionaryToManagedObject<CarModel>({{"__type", "Wheel"}}), nullptr);
  ASSERT_EQ(capture.reports().size(), 1u);
  // The message names the class that was asked for, not just the one that was found.
  EXPECT_NE(capture.reports()[0].message.find("UserCar"), std::string::npos);
}

TEST_F(NetworkUtilityTest, SerialisesWithLowerFirstNamesOnce) {
  auto car = std::make_shared<CarModel>();
  car->CarID = 7;
  car->IsFavourite = true;
  car->Name = "Falcon";
  car->Spoiler = std::make_shared<PartModel>();
  car->Spoiler->CarPartID = 314;
  auto rival = std::make_shared<CarModel>();
  rival->CarID = 8;
  car->Rival = rival;
  rival->Rival = car;  // a cycle
  car->UserEngine = std::make_shared<EngineModel>();
  car->UserEngine->EngineID = 3;
  car->UserEngine->UserCar = car;
  const Json out = NetworkUtility::ManagedObjectToDictionary(car.get());
  // Breaks the cycle of strong links once the output exists, or neither car would ever be freed.
  rival->Rival.reset();
  EXPECT_EQ(out["__type"], "UserCar");
  EXPECT_EQ(out["carID"], 7);
  // Flags are written as 1, the form the reading test also starts from.
  EXPECT_EQ(out["isFavourite"], 1);
  EXPECT_EQ(out["spoiler"], 314);
  EXPECT_FALSE(out.contains("paint"));   // enums are not written
  EXPECT_FALSE(out.contains("bought"));  // nor dates
  EXPECT_EQ(out["rival"]["carID"], 8);
  // The first car is already being written, so the link back to it is left out instead of being
  // followed again. The same holds for the engine's userCar below.
  EXPECT_FALSE(out["rival"].contains("rival"));
  EXPECT_EQ(out["userEngine"]["engineID"], 3);
  EXPECT_FALSE(out["userEngine"].contains("userCar"));
  // An empty list is written as a list, not left out.
  EXPECT_EQ(out["userEngine"]["userKits"], Json::array());
  EXPECT_TRUE(NetworkUtility::ManagedObjectToDictionary(nullptr).is_null());
  // What the writer produces maps back, but for the part id that stands for a part.
  Json written = out;
  written.erase("spoiler");
  const auto back = NetworkUtility::DictionaryToManagedObject<CarModel>(written);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Rival->CarID, 8);
}

// This writer keeps the registered spelling, EngineID instead of engineID. The caller owns the
// visited set, and it carries over from one call to the next.
TEST_F(NetworkUtilityTest, CollectionSerialiserVisitsEachObjectOnce) {
  auto engine = std::make_shared<EngineModel>();
  engine->EngineID = 4;
  auto kit = std::make_shared<KitModel>();
  kit->KitID = 9;
  engine->UserKits = {kit, kit};
  std::set<std::string> visited;
  const Json out =
      NetworkUtility::ManagedObjectToDictionaryTheObjectsInCollection(engine.get(), visited);
  EXPECT_EQ(out["__type"], "UserEngine");
  EXPECT_EQ(out["EngineID"], 4);
  // The same kit is in the list twice but is written once.
  ASSERT_EQ(out["UserKits"].size(), 1u);
  EXPECT_EQ(out["UserKits"][0]["KitID"], 9);
  // Friends appears as an empty list although EngineModel has no such member.
  EXPECT_EQ(out["Friends"], Json::array());
  // The engine is still in the visited set, so a second call with that set gives null.
  EXPECT_TRUE(NetworkUtility::ManagedObjectToDictionaryTheObjectsInCollection(engine.get(), visited)
                  .is_null());
  auto part = std::make_shared<PartModel>();
  part->CarPartID = 12;
  // A set of its own, so nothing from the engine's calls affects the part, whose id is written as
  // partID.
  std::set<std::string> fresh;
  EXPECT_EQ(
      NetworkUtility::ManagedObjectToDictionaryTheObjectsInCollection(part.get(), fresh)["partID"],
      12);
}

// Keys match members whatever their case, so VOLUME reaches Volume. A whole number is accepted for
// a float, but text for a number makes the copy fail.
TEST_F(NetworkUtilityTest, TransferValuesOnlyCopiesValuesOfTheMembersTypes) {
  SettingsModel settings;
  settings.Hints = {1};
  std::string failure;
  EXPECT_TRUE(NetworkUtility::TransferValuesOnly(
      {{"VOLUME", 7}, {"language", "fr"}, {"hints", Json::array({5})}, {"brightness", 2}}, settings,
      &failure))
      << failure;
  EXPECT_EQ(settings.Volume, 7);
  EXPECT_EQ(settings.Language, "fr");
  EXPECT_EQ(settings.Hints, std::vector<int32_t>{1});  // lists are left alone
  EXPECT_EQ(settings.Brightness, 2.0f);
  EXPECT_FALSE(NetworkUtility::TransferValuesOnly({{"volume", "loud"}}, settings, &failure));
  // Both keys mean the same member, and such a clash is refused. The failure text is optional.
  EXPECT_FALSE(NetworkUtility::TransferValuesOnly({{"Volume", 1}, {"volume", 2}}, settings));
  EXPECT_EQ(NetworkUtility::LowercaseFirstLetter("CarID"), "carID");
}

TEST(JSONHelperTest, ReadsAndWritesText) {
  testsupport::ReportCapture capture;
  const auto value = JSONHelper::ToObject(R"({"b":1,"a":[1,2.5,"x"],"big":5000000000})");
  ASSERT_TRUE(value);
  // Keys come back in the order they were read, b before a, so the text is identical.
  EXPECT_EQ(JSONHelper::ToJson(*value), R"({"b":1,"a":[1,2.5,"x"],"big":5000000000})");
  EXPECT_EQ(JSONHelper::ToObject("{nope"), std::nullopt);
  EXPECT_EQ(capture.reports().size(), 1u);
  // The byte 0xFF never occurs in valid UTF-8, so the text cannot be written; the result is empty
  // and a second report is made.
  EXPECT_EQ(JSONHelper::ToJson(Json("bad \xFF utf8")), "");
  EXPECT_EQ(capture.reports().size(), 2u);
}

TEST(JSONHelperTest, DictionaryTextIsNestedAtMost500Deep) {
  testsupport::ReportCapture capture;
  // Counts the outermost object as level 1: nested(1) is {} and nested(2) is {"n":{}}, so
  // nested(500) is exactly at the limit.
  auto nested = [](int depth) {
    Json value = Json::object();
    for (int i = 1; i < depth; ++i) value = Json{{"n", value}};
    return value;
  };
  EXPECT_TRUE(JSONHelper::DictionaryToJsonString(nested(500)).has_value());
  EXPECT_EQ(JSONHelper::DictionaryToJsonString(nested(501)), std::nullopt);
  EXPECT_EQ(JSONHelper::DictionaryToJsonString({{"k", "v"}, {"a", 1}}), R"({"k":"v","a":1})");
}

// There are three outcomes: a list with one entry per dictionary, a list with a single entry
// without a value when the text cannot be parsed, and no list at all for a bare number or an empty
// array.
TEST(JSONHelperTest, JsonToDictionaryShapes) {
  testsupport::ReportCapture capture;
  const auto empty = JSONHelper::JsonToDictionary("{}");
  ASSERT_TRUE(empty);
  ASSERT_EQ(empty->size(), 1u);
  EXPECT_EQ(*(*empty)[0], Json::object());
  const auto unreadable = JSONHelper::JsonToDictionary("not json");
  ASSERT_TRUE(unreadable);
  ASSERT_EQ(unreadable->size(), 1u);
  EXPECT_FALSE((*unreadable)[0].has_value());
  const auto list = JSONHelper::JsonToDictionary(R"([{"a":1},{"b":2}])");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 2u);
  EXPECT_EQ(JSONHelper::JsonToDictionary("42"), std::nullopt);
  EXPECT_EQ(JSONHelper::JsonToDictionary("[]"), std::nullopt);
}

}  // namespace

namespace {

// The text form differs from the dictionary form: names as registered, flags as true or false,
// enums as numbers, dates as ISO text and absent objects as null.
TEST_F(NetworkUtilityTest, PlainObjectsAsJsonTextAndBack) {
  testsupport::ReportCapture capture;
  auto car = std::make_shared<CarModel>();
  car->CarID = 3;
  car->Name = "Dart";
  car->IsFavourite = true;
  car->Paint = Finish::Matte;
  car->Bought = GameTimer::GetDateTimeFromEpoch(86400);
  const std::string text = JSONHelper::ToJson(*car);
  const Json parsed = Json::parse(text);
  EXPECT_EQ(parsed["CarID"], 3);
  EXPECT_EQ(parsed["IsFavourite"], true);
  EXPECT_EQ(parsed["Paint"], 2);
  EXPECT_EQ(parsed["Bought"], "1970-01-02T00:00:00Z");
  EXPECT_TRUE(parsed["UserEngine"].is_null());
  // Without "__type", the classes of nested objects follow from the member types. The missing
  // wheels cause no report here, unlike when a UserCar dictionary is mapped.
  const auto back = JSONHelper::ToObject<CarModel>(R"({"CarID": 9, "Name": "Bolt",
      "UserEngine": {"EngineID": 4, "UserKits": [{"KitID": 1}]}})");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->CarID, 9);
  EXPECT_EQ(back->UserEngine->UserKits.at(0)->KitID, 1);
  EXPECT_TRUE(capture.reports().empty());
  // A cycle cannot be written; text of the wrong shape cannot be read.
  car->Rival = car;
  EXPECT_EQ(JSONHelper::ToJson(*car), "");
  // The car pointed at itself and would otherwise never be freed.
  car->Rival.reset();
  EXPECT_EQ(JSONHelper::ToObject<CarModel>(R"({"CarID": "many"})"), nullptr);
  EXPECT_EQ(JSONHelper::ToObject<CarModel>("[1]"), nullptr);
  // One report each for the cycle, the text in place of a number and the array in place of an
  // object.
  EXPECT_EQ(capture.reports().size(), 3u);
}

}  // namespace
