#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "staticdata/static_data_libraries.h"
#include "tests/staticdata/store_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace storefixture;
using MiniDataTypes::MiniCarClass;

std::string ClassFileName() {
  return std::string(records::StoreFileNameOf<MiniCarClass>());
}

std::vector<int32_t> SortOrders(const CarClassStaticDataLibrary& library) {
  std::vector<int32_t> orders;
  if (const auto* rows = library.GetVectorOfAllMinis()) {
    for (const MiniCarClass& row : *rows) orders.push_back(row.get_sort_order());
  }
  return orders;
}

class StoreFileTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseTempDataFolder();
    Debug::SetConsoleEnabled(false);
  }
  // Loads the file's bytes into a library that already holds one record (id 1, sort order 100).
  std::optional<Error> LoadOverOne(const std::string& bytes) {
    WriteStore(std::vector{CarClassRecord(1, 100)});
    EXPECT_FALSE(library.DataPopulator()->PopulateLibraryFromLocalFile().has_value());
    WriteFile(ClassFileName(), bytes);
    return library.DataPopulator()->PopulateLibraryFromLocalFile();
  }

  CarClassStaticDataLibrary library{"CarClass", ClassFileName()};
};

struct StoreFileCase {
  const char* name;
  std::string bytes;
  std::optional<std::vector<int32_t>> sortOrders;  // none: the read fails
};

void PrintTo(const StoreFileCase& c, std::ostream* out) {
  *out << c.name;
}

class StoreFileCasesTest : public StoreFileTest,
                           public testing::WithParamInterface<StoreFileCase> {};

TEST_P(StoreFileCasesTest, Reads) {
  const StoreFileCase& c = GetParam();
  const std::optional<Error> error = LoadOverOne(c.bytes);
  if (c.sortOrders) {
    ASSERT_FALSE(error.has_value()) << error->ToString();
    EXPECT_EQ(SortOrders(library), *c.sortOrders);
  } else {
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->ErrorDomain(), StaticDataErrorDomain);
    EXPECT_EQ(error->IntValue(), StaticDataErrorCode::BadStoreFile);
    // The failed read leaves the records and their index as they were.
    EXPECT_EQ(SortOrders(library), std::vector<int32_t>{100});
    ASSERT_NE(library.GetMiniObjectFromUniqueID(1), nullptr);
    EXPECT_EQ(library.GetMiniObjectFromUniqueID(1)->get_sort_order(), 100);
  }
}

const std::string kTwo = StoreFile(std::vector{CarClassRecord(7, 1), CarClassRecord(8, 2)});

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreFileCasesTest,
    testing::Values(
        StoreFileCase{"Empty", "", std::vector<int32_t>{}},
        StoreFileCase{"TwoBytes", std::string("\x01\x02", 2), std::vector<int32_t>{}},
        StoreFileCase{"HeaderOnly", Prefix(0), std::vector<int32_t>{}},
        StoreFileCase{"TwoRecords", kTwo, std::vector<int32_t>{1, 2}},
        StoreFileCase{"ZeroLengthRecordHasDefaults", Prefix(1) + Prefix(0),
                      std::vector<int32_t>{0}},
        StoreFileCase{"TopBitEndsTheRecords", kTwo + Prefix(0x80000000u) + "junk that is ignored",
                      std::vector<int32_t>{1, 2}},
        StoreFileCase{"LengthPrefixCutAfterTwoBytes", kTwo + std::string("\x05\x00", 2),
                      std::nullopt},
        StoreFileCase{"LengthBeyondTheBytesLeft", kTwo + Prefix(0x7fffffffu) + "ab", std::nullopt},
        StoreFileCase{"RecordCutShort", kTwo.substr(0, kTwo.size() - 1), std::nullopt},
        // Field 1 with wire type 7, which no field has.
        StoreFileCase{"RecordThatDoesNotDecode", kTwo + Prefix(2) + std::string("\x0f\x01", 2),
                      std::nullopt}),
    [](const testing::TestParamInfo<StoreFileCase>& info) { return std::string(info.param.name); });

TEST_F(StoreFileTest, BeforeTheFirstLoadThereIsNoRecordList) {
  EXPECT_EQ(library.GetVectorOfAllMinis(), nullptr);
  EXPECT_EQ(library.MiniCount(), 0u);
  EXPECT_EQ(library.GetMiniObjectFromUniqueID(1), nullptr);
}

TEST_F(StoreFileTest, AnAbsentFileIsSkippedAndTheRecordsStay) {
  EXPECT_FALSE(library.DataPopulator()->PopulateLibraryFromLocalFile().has_value());
  EXPECT_EQ(library.GetVectorOfAllMinis(), nullptr);
  WriteStore(std::vector{CarClassRecord(1, 100)});
  ASSERT_FALSE(library.DataPopulator()->PopulateLibraryFromLocalFile().has_value());
  std::filesystem::remove(DataFolder::Path() / ClassFileName());
  EXPECT_FALSE(library.DataPopulator()->PopulateLibraryFromLocalFile().has_value());
  EXPECT_EQ(SortOrders(library), std::vector<int32_t>{100});
}

TEST_F(StoreFileTest, DuplicateIdsKeepBothRecordsAndTheLaterWinsTheIndex) {
  ASSERT_FALSE(LoadOverOne(StoreFile(std::vector{CarClassRecord(5, 1), CarClassRecord(6, 2), CarClassRecord(5, 3)}))
                   .has_value());
  EXPECT_EQ(SortOrders(library), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(library.GetMiniObjectFromUniqueID(5)->get_sort_order(), 3);
  // The record of the earlier load is gone from the index too.
  EXPECT_EQ(library.GetMiniObjectFromUniqueID(1), nullptr);
  const std::any untyped = library.GetMiniFromIntUniqueID(5);
  ASSERT_TRUE(untyped.has_value());
  EXPECT_EQ(std::any_cast<const MiniCarClass*>(untyped), library.GetMiniObjectFromUniqueID(5));
  EXPECT_FALSE(library.GetMiniFromStringUniqueID("5").has_value());
}

TEST_F(StoreFileTest, TheLibraryAnswersOnlyToItsExactObjectName) {
  EXPECT_TRUE(library.CanHandleJSONObjectName("CarClass"));
  EXPECT_FALSE(library.CanHandleJSONObjectName("carclass"));
  EXPECT_FALSE(library.CanHandleJSONObjectName("CarClass "));
  EXPECT_EQ(library.DataPopulator()->GetTemporaryLocalFileName(), ClassFileName() + ".tmp");
}

TEST_F(StoreFileTest, CompositeKeysJoinTheTwoIdsWithAnUnderscore) {
  std::vector<MiniDataTypes::MiniEngineTorque> rows(2);
  rows[0].set_engine_id(12);
  rows[0].set_rpm(3500);
  rows[0].set_torque(310.5);
  rows[1].set_engine_id(1);
  rows[1].set_rpm(23500);
  WriteStore(rows);
  EngineTorqueStaticDataLibrary torque(
      "EngineTorque", std::string(records::StoreFileNameOf<MiniDataTypes::MiniEngineTorque>()));
  ASSERT_FALSE(torque.DataPopulator()->PopulateLibraryFromLocalFile().has_value());
  EXPECT_EQ(MiniEngineTorqueLibrary::GetCompositeID(12, 3500), "12_3500");
  ASSERT_NE(torque.GetMiniObjectFromUniqueID("12_3500"), nullptr);
  EXPECT_EQ(torque.GetMiniObjectFromUniqueID("12_3500")->get_torque(), 310.5);
  EXPECT_NE(torque.GetMiniObjectFromUniqueID("1_23500"), nullptr);
  EXPECT_EQ(torque.GetMiniObjectFromUniqueID("123_500"), nullptr);
  EXPECT_TRUE(torque.GetMiniFromStringUniqueID("12_3500").has_value());
  EXPECT_FALSE(torque.GetMiniFromIntUniqueID(12).has_value());
}

// A catalogue class for the object side of the template: it copies what it keeps.
struct ClassObject {
  explicit ClassObject(const MiniCarClass& record) : id(record.get_car_class_id()) {}
  int32_t id;
};
using ClassObjectLibrary = AbstractStaticDataLibrary<MiniCarClassLibrary, ClassObject>;

TEST_F(StoreFileTest, AllObjectsAreBuiltOnceAndRebuiltAfterClearing) {
  ClassObjectLibrary objects("CarClass", ClassFileName());
  WriteStore(std::vector{CarClassRecord(3), CarClassRecord(4)});
  ASSERT_FALSE(objects.DataPopulator()->PopulateLibraryFromLocalFile().has_value());
  const ClassObjectLibrary::ObjectList* first = objects.SlowAndDiscouragedGetAllObjects();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->size(), 2u);
  const std::shared_ptr<ClassObject> kept = (*first)[0];
  EXPECT_EQ(objects.SlowAndDiscouragedGetAllObjects(), first);

  // A reload without clearing keeps the objects of the earlier records.
  WriteStore(std::vector{CarClassRecord(9)});
  ASSERT_FALSE(objects.DataPopulator()->PopulateLibraryFromLocalFile().has_value());
  EXPECT_EQ((*objects.SlowAndDiscouragedGetAllObjects())[0], kept);

  objects.ClearAllData();
  const ClassObjectLibrary::ObjectList* rebuilt = objects.SlowAndDiscouragedGetAllObjects();
  ASSERT_EQ(rebuilt->size(), 1u);
  EXPECT_EQ((*rebuilt)[0]->id, 9);
  EXPECT_EQ(kept->id, 3);  // a caller's object outlives the records it was built from
  // Records survive clearing.
  EXPECT_NE(objects.GetMiniObjectFromUniqueID(9), nullptr);
}

TEST_F(StoreFileTest, EachObjectBuildGivesAFreshObject) {
  ClassObjectLibrary objects("CarClass", ClassFileName());
  WriteStore(std::vector{CarClassRecord(3)});
  ASSERT_FALSE(objects.DataPopulator()->PopulateLibraryFromLocalFile().has_value());
  const MiniCarClass* record = objects.GetMiniObjectFromUniqueID(3);
  EXPECT_EQ(objects.CreateAndPopulateStaticObjectFromMini(nullptr), nullptr);
  const auto a = objects.CreateAndPopulateStaticObjectFromMini(record);
  const auto b = objects.CreateAndPopulateStaticObjectFromMini(record);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->id, 3);
  // Through the untyped interface.
  const IStaticDataLibrary& untyped = objects;
  const std::any object = untyped.CreateAndPopulateStaticObjectFromMini(std::any(record));
  EXPECT_EQ(std::any_cast<std::shared_ptr<ClassObject>>(object)->id, 3);
  EXPECT_FALSE(untyped.CreateAndPopulateStaticObjectFromMini(std::any()).has_value());
}

TEST_F(StoreFileTest, ARecordOfAnotherTypeBuildsNothingAndIsLogged) {
  testsupport::LogCapture log;
  const MiniDataTypes::MiniCar car;
  const IStaticDataLibrary& untyped = library;
  EXPECT_FALSE(untyped.CreateAndPopulateStaticObjectFromMini(std::any(&car)).has_value());
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(StoreFileTest, ARecordOnlyLibraryHasNoObjectList) {
  testsupport::LogCapture log;
  // A library of records without a catalogue class.
  AbstractStaticDataLibrary<MiniInventoryLimitLibrary> recordsOnly{"InventoryLimit",
                                                                   "inventory_limit_test"};
  EXPECT_EQ(recordsOnly.SlowAndDiscouragedGetAllObjects(), nullptr);
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
