// Two-id keys are indexed by their pair of ids. Over the sample catalogue, every library with such
// a key must answer each text, and each pair, exactly as a table of the texts written by
// CompositeKey would: the same record or none, for the catalogue's own keys, for texts that only
// look like them, and for the pairs around them.
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log.h"
#include "staticdata/composite_key.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_package.h"
#include "tests/staticdata/store_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, with no error raised here.
std::string ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

class CompositeIndexTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseTempDataFolder();
    Debug::SetConsoleEnabled(false);
    const std::string package = ReadAll(VELOCARE_SAMPLE_PACKAGE);
    ASSERT_FALSE(
        StaticDataPackage::PopulateAllLibraries(manager, storefixture::Bytes(package)).has_value());
  }
  StaticDataLibraryManager manager;
};

// What a table of texts keyed by CompositeKey holds: each key's last record in file order.
template <class Mini>
using TextTable = std::unordered_map<std::string, const Mini*>;

// The table points into records, so the vector must outlive it unchanged. The getters are passed
// in the order in which CompositeKey writes the ids.
template <class Mini, class First, class Second>
TextTable<Mini> TextTableOf(const std::vector<Mini>& records, First first, Second second) {
  TextTable<Mini> table;
  for (const Mini& record : records) {
    // Assigning through operator[] overwrites, where emplace would keep the first: of two records
    // with the pair (2, 500), "2_500" ends up naming the later.
    table[CompositeKey(std::invoke(first, record), std::invoke(second, record))] = &record;
  }
  return table;
}

template <class Mini>
const Mini* Find(const TextTable<Mini>& table, const std::string& text) {
  const auto it = table.find(text);
  return it == table.end() ? nullptr : it->second;
}

// The catalogue's keys and texts that differ from them by a character or a spelling.
template <class Mini>
std::vector<std::string> Probes(const TextTable<Mini>& table) {
  // Half keys, a negative zero, a leading zero, a third part, and numbers on both sides of the
  // 32-bit limits: 2147483647 fits where 2147483648 does not.
  std::vector<std::string> probes = {"",      "_",     "0_",          "_0",          "0_0",
                                     "-0_0",  "1__2",  "00_0",        "2147483648_0", "0_-2147483649",
                                     "1_2_3", "abc",   "-2147483648_0", "0_2147483647"};
  for (const auto& [text, record] : table) {
    // Each half is altered alone: "12_3500" gives "12-3500", "12_03500" and "12 _3500", among
    // others. A probe such as "12_350", cut by one digit, may be the key of another record, so the
    // expected answer is looked up and not assumed to be none.
    const std::size_t separator = text.find(CompositeKeySeparator);
    probes.insert(probes.end(),
                  {text, "0" + text, "+" + text, " " + text, text + " ", "-" + text, text + "0",
                   text + "_0", text.substr(0, text.size() - 1), text.substr(1),
                   text.substr(0, separator) + "-" + text.substr(separator + 1),
                   text.substr(0, separator + 1) + "0" + text.substr(separator + 1),
                   text.substr(0, separator + 1) + "+" + text.substr(separator + 1),
                   text.substr(0, separator) + " _" + text.substr(separator + 1)});
  }
  return probes;
}

template <class Library, class First, class Second>
void ExpectThePairIndexAnswersAsTheTexts(const Library& library, First first, Second second,
                                         const char* name) {
  using Mini = typename Library::Mini;
  SCOPED_TRACE(name);
  const std::vector<Mini>* records = library.GetVectorOfAllMinis();
  ASSERT_NE(records, nullptr);
  // Keeps a library without records from passing with nothing compared. A failed ASSERT leaves
  // only this helper; the caller goes on with the next library.
  ASSERT_FALSE(records->empty());
  const TextTable<Mini> table = TextTableOf(*records, first, second);

  for (const std::string& text : Probes(table)) {
    const Mini* expected = Find(table, text);
    // Pointers are compared, not contents, so a duplicate key that resolved to an equal but
    // earlier record would still fail.
    EXPECT_EQ(library.GetMiniObjectFromUniqueID(text), expected) << '"' << text << '"';
    const std::any untyped = library.GetMiniFromStringUniqueID(text);
    // An empty any stands for no record. The cast names the exact type stored, const Mini*; with
    // another type any_cast would throw.
    EXPECT_EQ(untyped.has_value() ? std::any_cast<const Mini*>(untyped) : nullptr, expected)
        << '"' << text << '"';
  }
  for (const Mini& record : *records) {
    // Nine pairs per record, its own included: for (12, 3500) the ids run from 11 to 13 and from
    // 3499 to 3501. A neighbour may be a record too, so hits as well as misses are compared.
    for (int32_t d1 = -1; d1 <= 1; ++d1) {
      for (int32_t d2 = -1; d2 <= 1; ++d2) {
        const int32_t a = std::invoke(first, record) + d1;
        const int32_t b = std::invoke(second, record) + d2;
        EXPECT_EQ(library.MiniLibrary().GetMiniObjectFromIDs(a, b),
                  Find(table, CompositeKey(a, b)))
            << a << ", " << b;
      }
    }
  }
}

TEST_F(CompositeIndexTest, EveryTwoIdLibraryAnswersEachTextAndPairAsTheTextTableDid) {
  using namespace MiniDataTypes;
  // Each call passes the getters in the key's own order, first id then second. Swapped, the table
  // would hold "3500_12" where the library knows "12_3500".
  ExpectThePairIndexAnswersAsTheTexts(manager.EngineTorqueLibrary(), &MiniEngineTorque::get_engine_id,
                                      &MiniEngineTorque::get_rpm, "engine torque");
  ExpectThePairIndexAnswersAsTheTexts(manager.GearRatioLibrary(), &MiniGearRatio::get_engine_id,
                                      &MiniGearRatio::get_gear, "gear ratio");
  ExpectThePairIndexAnswersAsTheTexts(manager.TireToCarLibrary(), &MiniTireToCar::get_tire_id,
                                      &MiniTireToCar::get_car_id, "tyre to car");
  ExpectThePairIndexAnswersAsTheTexts(manager.WheelToCarLibrary(), &MiniWheelToCar::get_wheel_id,
                                      &MiniWheelToCar::get_car_id, "wheel to car");
  ExpectThePairIndexAnswersAsTheTexts(
      manager.DriversChallengeRewardLibrary(), &MiniDriversChallengeReward::get_car_class_id,
      &MiniDriversChallengeReward::get_round_id, "drivers' challenge reward");
}

// The rows handed out per engine and by (engine, rpm or gear) wrap the record the text key named.
template <class Library, class Second, class All, class One>
void ExpectTheRowsOfTheTextKeys(Library& library, Second second, All all, One one) {
  using Mini = typename Library::Mini;
  const std::vector<Mini>& records = *library.GetVectorOfAllMinis();
  const TextTable<Mini> table = TextTableOf(records, &Mini::get_engine_id, second);
  std::unordered_map<int32_t, std::vector<const Mini*>> expectedRows;
  for (const Mini& record : records) {
    const int32_t engine = record.get_engine_id();
    const Mini* keyed = Find(table, CompositeKey(engine, std::invoke(second, record)));
    // One entry per record in file order, but the entry is the record its key names. Two records
    // with one key therefore give two entries that both point to the later one.
    expectedRows[engine].push_back(keyed);
    const auto row = std::invoke(one, library, engine, std::invoke(second, record));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Record(), *keyed);
    // The next rpm or gear must be present or absent in step with the table; only null or not null
    // is compared here.
    EXPECT_EQ(std::invoke(one, library, engine, std::invoke(second, record) + 1) != nullptr,
              Find(table, CompositeKey(engine, std::invoke(second, record) + 1)) != nullptr);
  }
  for (const auto& [engine, rows] : expectedRows) {
    const auto handedOut = std::invoke(all, library, engine);
    ASSERT_EQ(handedOut->size(), rows.size()) << engine;
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ((*handedOut)[i]->Record(), *rows[i]);
    // Asking again must give back the same list, not a new one with equal rows.
    EXPECT_EQ(std::invoke(all, library, engine), handedOut);
  }
}

TEST_F(CompositeIndexTest, TorqueAndGearRowsWrapTheRecordsOfTheirTextKeys) {
  using namespace MiniDataTypes;
  ExpectTheRowsOfTheTextKeys(manager.EngineTorqueLibrary(), &MiniEngineTorque::get_rpm,
                             &EngineTorqueStaticDataLibrary::GetAllEngineTorquesForEngineIDNumber,
                             &EngineTorqueStaticDataLibrary::GetEngineTorqueByEngineID);
  ExpectTheRowsOfTheTextKeys(manager.GearRatioLibrary(), &MiniGearRatio::get_gear,
                             &GearRatioStaticDataLibrary::GetAllGearRatiosByEngineIDNumber,
                             &GearRatioStaticDataLibrary::GetGearRatioByEngineIDGear);
}

TEST(CompositeKeyTest, OnlyTheTextCompositeKeyWritesReadsBackToItsPair) {
  // The smallest int32_t is written as -2147483647 - 1 because 2147483648 alone does not fit an
  // int.
  for (const auto& [first, second] : std::vector<std::pair<int32_t, int32_t>>{
           {12, 3500}, {0, 0}, {-1, 7}, {2147483647, -2147483647 - 1}, {5, 0}}) {
    EXPECT_EQ(ParseCompositeKey(CompositeKey(first, second)), MakeCompositeID(first, second));
  }
  // Parsing has to be as strict as writing. "-0_1" could be read as (0, 1), but CompositeKey
  // writes that pair as "0_1", so accepting it would find a record that the text table does not
  // have.
  for (const char* text : {"012_3500", "12_03500", "+12_3500", "12_+3500", " 12_3500", "12_3500 ",
                           "-0_1", "1_-0", "12-3500", "12__3500", "12_3500_", "_", "", "12_",
                           "_3500", "2147483648_0", "0_-2147483649", "1e3_2", "0x1_2"}) {
    EXPECT_EQ(ParseCompositeKey(text), std::nullopt) << '"' << text << '"';
  }
}

}  // namespace
